#pragma once
// The reader of the documents the menu bar and the navigators are built from (UIMENUSECTIONS,
// UIMAINMENU, UINAVIGATORQIVO, UINAVIGATORCGT): trees of "Section" elements, each with a few
// attributes. The menu bar is built before the first screen is shown, so the documents are read in
// one pass over the text by the program's tag reader (ReadXmlTags, XMLResources.h), which says
// what it takes and what it refuses: Qt's stream reader took longer for them than the rest of the
// menu bar together. Elements nested deeper than kMaxSectionDepth are refused too.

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
