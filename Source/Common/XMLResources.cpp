#include "XMLResources.h"

#include "ResourceFiles.h"

#include <QFile>
#include <QStringConverter>
#include <QTextStream>

QString TQivoXMLResource::LoadTextResource(const QString& Name) {
  const QString path = FindResourcePath(Name);
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
    throw EQivoXMLResourceError(QStringLiteral("Resource %1 not found").arg(Name).toStdString());
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);  // a byte-order mark at the start is dropped
  QString text;
  QString line;
  while (in.readLineInto(&line)) text += line + QStringLiteral("\r\n");
  return text;
}

TQivoXMLResource::TQivoXMLResource(const QString& NameOrXML, bool FromResource) {
  const QString xml = FromResource ? LoadTextResource(NameOrXML) : NameOrXML;
  const QString documentName = FromResource ? NameOrXML : QStringLiteral("XML text");
  // A text from outside (a return's copy of a configuration) passes the program's bounded reader
  // before the document is built: what it refuses never reaches the DOM, whose work grows
  // faster than the text.
  if (!FromResource) {
    bool refused = false;
    try {
      CheckBoundedXml(xml, kKeptConfigurationLimits);
    } catch (const EXmlRefused&) {
      refused = true;
    }
    if (refused)
      throw EQivoXMLResourceError(
          QStringLiteral("The XML document %1 is refused: it is too large or nested too deeply, or holds too many "
                         "elements, attributes or namespace declarations, too long a name or a document type.")
              .arg(documentName)
              .toStdString());
  }
  QString error;
  int line = 0;
  int column = 0;
  if (!FDocument.setContent(xml, &error, &line, &column))
    throw EQivoXMLResourceError(QStringLiteral("The XML document %1 is not valid: %2 (line %3, column %4)")
                                    .arg(documentName, error)
                                    .arg(line)
                                    .arg(column)
                                    .toStdString());
}

QStringList TQivoXMLResource::KeptLines() const {
  const QString text = FDocument.toString(1);
  try {
    CheckBoundedXml(text, kKeptConfigurationLimits);
  } catch (const EXmlRefused&) {
    throw EKeptDocumentTooLarge();
  }
  return text.split(QLatin1Char('\n'));
}

QDomElement TQivoXMLResource::FindNode(const QString& Name) const {
  const QDomElement root = FDocument.documentElement();
  if (Name.isEmpty() || root.isNull()) return root;
  return root.firstChildElement(Name);
}

QString TQivoXMLResource::GetAttribute(const QDomElement& Node, const QString& Name) { return Node.attribute(Name); }

const TQivoXMLResource& ScreenNavigationDocument() {
  static const TQivoXMLResource document(QStringLiteral("ScreenNavigation"), true);
  return document;
}
