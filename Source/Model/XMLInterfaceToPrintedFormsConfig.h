#pragma once
// The printed worksheet and schedule layouts of the compiled-in document PRINTEDFORMSCONFIG:
// one DataItem per printable table, in print order, each with its header texts, columns and
// footer texts. Attribute values follow the document's rules: an attribute that is present
// but empty counts as absent (the title text excepted).

#include "ReportPages.h"

#include <QDomElement>
#include <QString>
#include <QStringList>
#include <vector>

inline constexpr const char* kWorksheetsSection = "Worksheets";
inline constexpr const char* kAdditionalInformationSection = "AdditionalInformationSchedules";

struct TPrintedFormsText {
  QString text;  // lines separated by "|"; "#tag=N#" markers stand for the text of field N
  bool bold = false;
  double size = 8;
};

struct TPrintedFormsColumn {
  bool hasId = false;
  int id = 0;  // grid mode: the cell within the row; worksheet mode: the window field
  double width = 1;
  TJustify justify = TJustify::Left;
  bool total = false;
  bool drawLine = false;
  bool format = false;   // the total as "0.00"
  bool roundUp = false;  // a grid total rounded to a whole number first
  bool asterisk = false;
  // A cell the program works out from the row instead of reading it ("carCentsPerKm",
  // "carCentsPerKmClaim"); empty for a cell of the list.
  QString calc;
  QString heading;  // lines separated by "|"
};

struct TPrintedFormsItem {
  int gridTag = 0;
  int gridColumns = 1;
  int worksheetId = 0;
  QString printInSection;
  QString titleText = QStringLiteral("Unknown Section");
  double titleSize = 13;
  double indentTotal = 0;
  bool hasPrevHeading = false;
  int usePrevHeading = 0;
  std::vector<TPrintedFormsText> headerTexts;
  std::vector<TPrintedFormsColumn> columns;
  std::vector<TPrintedFormsText> footerTexts;
};

// Reads the items of a PRINTEDFORMSCONFIG document. A number attribute that is not a number
// throws EConvertError naming the attribute.
std::vector<TPrintedFormsItem> ReadPrintedFormsConfig(const QDomElement& root);
// The compiled-in document's items (read once).
const std::vector<TPrintedFormsItem>& PrintedFormsConfig();

// "right", "center" or anything else (left).
TJustify JustifyFromText(const QString& text);
// The pieces between the "|" separators, blanks kept.
QStringList SplitAtDelimiter(const QString& text);
