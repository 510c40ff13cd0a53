#pragma once
// The reader of the documents the menu bar and the navigators are built from (UIMENUSECTIONS,
// UIMAINMENU, UINAVIGATORQIVO, UINAVIGATORCGT): trees of "Section" elements, each with a few
// attributes. The menu bar is built before the first screen is shown, so the documents are read
// by this reader of their own, in one pass over the text: Qt's stream reader took longer for them
// than the rest of the menu bar together.
//
// It reads well-formed XML 1.0 as far as these documents use it, and refuses the rest whole:
// an XML declaration (naming UTF-8, or no encoding), comments and processing instructions
// anywhere, elements with attributes in single or double quotes, XML's five entities and
// character references, text between elements (skipped), one document element. A document type,
// a CDATA section, an unknown entity, a "<" in an attribute, an end tag that does not close the
// open element, a name given twice on one element, text that is not UTF-8 and elements nested
// deeper than kMaxSectionDepth are refused with the line and column where the reader stopped.

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <utility>
#include <vector>

// One "Section" element: its attributes in document order (values with their references
// resolved) and the "Section" elements directly inside it, in document order. Other elements,
// and what they hold, are passed over.
struct TSectionElement {
  std::vector<std::pair<QString, QString>> attributes;
  std::vector<TSectionElement> sections;

  // The value of the attribute Name; empty when the element has none.
  QString Attr(QLatin1StringView Name) const;
};

inline constexpr int kMaxSectionDepth = 64;

// The "Section" elements under the document element of Text. Throws EQivoXMLResourceError naming
// DocumentName when the text is not a document this reader takes.
std::vector<TSectionElement> ReadSectionElements(QByteArrayView Text, const QString& DocumentName);
