#include "SectionDocument.h"

#include "XMLResources.h"

QString TSectionElement::Attr(QLatin1StringView Name) const {
  for (const auto& [name, value] : attributes)
    if (name == Name) return value;
  return {};
}

namespace {
const QLatin1StringView kSection("Section");
// More than any element of the documents has; a start tag beyond it is refused, so that the check
// for a name given twice stays short.
constexpr int kMaxAttributes = 64;
}  // namespace

std::vector<TSectionElement> ReadSectionElements(QByteArrayView Text, const QString& DocumentName) {
  std::vector<TSectionElement> result;
  // Where the "Section" children of each open element go; null for one passed over.
  std::vector<std::vector<TSectionElement>*> open;
  // The documents use a handful of attribute names on every element: each is kept once.
  std::vector<QString> names;
  const auto sharedName = [&names](QStringView name) -> QString {
    for (const QString& known : names)
      if (known == name) return known;
    return names.emplace_back(name.toString());
  };
  ReadXmlTags(
      Text, DocumentName, {.maxDepth = kMaxSectionDepth, .maxAttributes = kMaxAttributes},
      [&](const TXmlTag& tag) {
        std::vector<TSectionElement>* into = nullptr;
        if (open.empty()) {
          into = &result;  // the document element: its sections are the document's
        } else if (open.back() && tag.Name() == kSection) {
          TSectionElement& e = open.back()->emplace_back();
          e.attributes.reserve(size_t(tag.AttributeCount()));
          for (qsizetype i = 0; i < tag.AttributeCount(); ++i)
            e.attributes.emplace_back(sharedName(tag.AttributeName(i)), tag.AttributeValue(i));
          into = &e.sections;  // stays in place: nothing is added to its parent while it is open
        }
        open.push_back(into);
      },
      [&](int) { open.pop_back(); });
  return result;
}
