// The worked example of docs/changes.md for a printed line: item D10 on the return's pages, as
// its model value and its line stand (Source/Model/DeductionSections.h, ReturnFormPages.cpp),
// read back from the PDF file. A new line is made the same way.

#include "../Model/ModelFixtures.h"
#include "PrintRequest.h"
#include "PrintRun.h"
#include "PrintTestSupport.h"

namespace {

class PrintedLineExample : public PdfTest {
 protected:
  // Every page of the return's form pages, as text.
  QString ReturnPagesText() {
    TPrintSelection selection;
    selection.returnForms = {QStringLiteral("Taxreturnpages")};
    const QString file = Write(PrintItems(selection));
    QString text;
    for (int page = 1; page <= PdfInfo(file).pages; ++page) text += Squeezed(PdfText(file, page));
    return text;
  }
};

TEST_F(PrintedLineExample, ItemD10PrintsItsAmountInItsBoxUnderItsNumber) {
  const QString item = QStringLiteral("D10 Cost of managing tax affairs"),
                box = QStringLiteral("Cost of managing tax affairs BMA 1,250.00");
  ModelFixtures::SalaryEarner();
  ClearField(93);
  const QString blank = ReturnPagesText();
  EXPECT_TRUE(blank.contains(item));  // the item's number and caption, and no box without an amount
  EXPECT_FALSE(blank.contains(QStringLiteral("Cost of managing tax affairs BMA"))) << blank.toStdString();
  SetFieldVal(93, 1250);
  const QString text = ReturnPagesText();
  EXPECT_GT(text.indexOf(box), text.indexOf(item)) << text.toStdString();  // its box, after them
  EXPECT_GE(text.indexOf(item), 0);
}

}  // namespace
