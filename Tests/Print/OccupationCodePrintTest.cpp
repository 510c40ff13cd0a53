// The occupation code as the papers carry it: chosen on the occupation screen (503) with its real
// lists, the screen keeps it as a number; the printed return, the return's XML document and the
// lodgment text then carry the same code.

#include "ELSText.h"
#include "PrintTestSupport.h"

#include <QComboBox>

namespace {

class OccupationCodePrint : public FrameTest {
 protected:
  QComboBox* List(int level) const {
    return frame->CurrentScreen()->findChild<QComboBox*>(QStringLiteral("OccupationLevel%1ComboBox").arg(level));
  }
  // Chooses in a list by typing the first letters of the entry, as the keyboard does.
  void Choose(int level, const QString& typed, const QString& expected) {
    QComboBox* list = List(level);
    ASSERT_NE(list, nullptr);
    list->setFocus();
    QTest::keyClicks(list, typed);
    Settle();
    ASSERT_EQ(list->currentText(), expected);
  }

  // The code the lodgment text carries (its ^JDN line); empty when it has none.
  static QString Lodged() {
    for (const QString& line : BuildELSText())
      if (line.startsWith(QLatin1String("^JDN"))) return line.mid(4);
    return {};
  }
  // The occupation code of the return's XML document as the printed forms receive it, and whether
  // the document marks it as having no answer.
  static std::pair<QString, bool> InDocument() {
    TPrintedFormsData data;
    data.LoadAllData();
    data.RefreshXMLData();
    const QDomElement code = data.Document()
                                 ->ToDomDocument()
                                 .documentElement()
                                 .firstChildElement(QStringLiteral("TQivoData"))
                                 .firstChildElement(QStringLiteral("Salary"))
                                 .firstChildElement(QStringLiteral("OccupationCode"));
    return {code.text(), code.attribute(QStringLiteral("IsNull")) == QLatin1String("true")};
  }
  // Every page of the return's form pages, as text.
  QString Printed() {
    TPrintSelection selection;
    selection.returnForms = {QStringLiteral("Taxreturnpages")};
    const QString file = dir.filePath(QStringLiteral("return.pdf"));
    QString error;
    EXPECT_TRUE(WriteReportPdf(PrintItems(selection), file, &error)) << error.toStdString();
    QString text;
    for (int page = 1; page <= PdfInfo(file).pages; ++page) text += Squeezed(PdfText(file, page));
    return text;
  }
  // The code agrees on the three papers.
  void ExpectEverywhere(const QString& code) {
    EXPECT_EQ(Lodged(), code);
    const auto [inDocument, isNull] = InDocument();
    EXPECT_EQ(inDocument, code);
    EXPECT_FALSE(isNull);
    const QString printed = Printed();
    EXPECT_TRUE(printed.contains(QStringLiteral("Occupation code JDN ") + code + QLatin1Char('\n')) ||
                printed.contains(QStringLiteral("Occupation code JDN ") + code + QLatin1Char(' ')))
        << printed.toStdString();
  }

  QTemporaryDir dir;
};

TEST_F(OccupationCodePrint, TheOccupationChosenOnItsScreenIsPrintedAndListedWithTheCodeLodged) {
  struct Case {
    const char* typed;
    const char* occupation;
    const char* particularTyped;  // null: an occupation without particular ones
    const char* particular;
    const char* code;
  };
  for (const Case& c : {Case{"Accou", "Accountant", nullptr, nullptr, "221111"},
                        Case{"Admin", "Administrator", "-", "- arts", "139911"}}) {
    SCOPED_TRACE(c.occupation);
    ResetFieldStoreForTest();
    Jump(503);
    ASSERT_EQ(ShownName(), QStringLiteral("TQ03_03a"));
    Choose(1, QString::fromLatin1(c.typed), QString::fromLatin1(c.occupation));
    if (c.particular) Choose(2, QString::fromLatin1(c.particularTyped), QString::fromLatin1(c.particular));
    Click(frame->BtnNext);
    ASSERT_EQ(CurrentScreenNo, 504);
    ASSERT_EQ(GetFieldType(38), dtNumeric);  // the screen keeps the code as a number
    ExpectEverywhere(QString::fromLatin1(c.code));
  }
}

// A code kept by a file of another version: as text, or a number of fewer than four digits.
TEST_F(OccupationCodePrint, ACodeKeptAsTextOrShortIsPrintedAsItIsLodged) {
  struct Case {
    const char* name;
    void (*keep)();
    const char* code;
  };
  for (const Case& c : {Case{"text", [] { SetFieldStr(38, QStringLiteral("221111")); }, "221111"},
                        Case{"short number", [] { SetFieldInt(38, 123); }, "0123"},
                        Case{"short text", [] { SetFieldStr(38, QStringLiteral("123")); }, "0123"}}) {
    SCOPED_TRACE(c.name);
    ResetFieldStoreForTest();
    SetFieldStr(39, QStringLiteral("Accountant"));
    c.keep();
    ExpectEverywhere(QString::fromLatin1(c.code));
  }
}

}  // namespace
