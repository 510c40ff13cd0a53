// The depreciating assets of each item, entered through the worksheet screen as a user enters them,
// printed to PDF: each asset's decline in value is on the printed worksheet of its item.

#include "../Screens/ScreenTestSupport.h"
#include "PrintTestSupport.h"
#include "ScreenKit.h"
#include "Worksheets.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

class DepreciationPrint : public ScreenTest {
 protected:
  void TearDown() override {
    ScreenTest::TearDown();
    DepreciationWorksheetKind = 0;
  }
  TKitScreen* Shown() const { return qobject_cast<TKitScreen*>(frame->CurrentScreen()); }
  void Enter(int field, const QString& text) {
    Type(Shown()->EditFor(field), text);
    QTest::keyClick(Shown()->EditFor(field), Qt::Key_Tab);
    Settle();
  }
  void TickBox(int field) {
    Tick(qobject_cast<QCheckBox*>(Shown()->ControlFor(field)));
    Settle();
  }
  // An asset on the worksheet shown: prime cost by its effective life.
  void EnterAsset(const char* name, const char* acquired, const char* cost, const char* life, bool heldBefore) {
    Enter(710, QString::fromLatin1(name));
    Enter(711, QString::fromLatin1(acquired));
    Enter(746, QString::fromLatin1(cost));
    Choose(Shown()->Named<QComboBox>("AssetTypeComboBox"), QStringLiteral("Ot"),
           QStringLiteral("Other than motor vehicles"));
    TickBox(745);
    Enter(1120, QString::fromLatin1(life));
    if (heldBefore) {
      TickBox(1126);
      Enter(715, QString::fromLatin1(cost));
      Enter(716, QString::fromLatin1(cost));
    } else {
      TickBox(1128);
    }
  }
  QTemporaryDir dir;
};

TEST_F(DepreciationPrint, AnAssetOfEachItemIsPrintedWithItsDeclineInValue) {
  // D5: 2,000 over 4 years from 1 January 2010: 2000 × 25 % × 181 / 365 = 247.95, 248.
  Jump(4003);
  EnterAsset("Laptop", "01/01/2010", "2000", "4", false);
  ExpectNextChecked(nullptr, "", 4003, 4005);
  // Item 15: a lathe held all year, 10,000 over 10 years: 1,000, all primary production.
  Jump(1751);
  EnterAsset("Lathe", "01/07/2007", "10000", "10", true);
  Enter(1141, QStringLiteral("100"));
  Enter(1142, QStringLiteral("0"));
  ExpectNextChecked(nullptr, "", 1751, 1753);
  // A rental property's oven: 4,000 over 10 years from 1 January 2010: 198.
  SelectWorksheet(4, 1);
  SetFieldStr(710, QStringLiteral("12 Beach Rd"));
  SetFieldStr(745, QStringLiteral("100.00%"));
  SetFieldVal(744, 1725);
  SetFieldChecked(741);
  StoreWorksheet(4, 1);
  DepreciationWorksheetKind = 1725;
  frame->SetRentalWorksheetToReopen(1);
  Jump(2404);
  EnterAsset("Oven", "01/01/2010", "4000", "10", false);
  ExpectNextChecked(nullptr, "", 2404, 2406);
  Jump(4001);
  ASSERT_EQ(GetWorksheetFieldVal(10, 0, 725), 248);
  ASSERT_EQ(GetWorksheetFieldVal(12, 0, 725), 1000);
  ASSERT_EQ(GetWorksheetFieldVal(1725, 0, 725), 198);

  TPrintSelection selection;
  selection.otherItems = {"DepreciationWorksheets"};
  TPrintedFormsData data;
  data.QivoRvSystem.DefaultDest = TReportDestination::None;
  QString error;
  ASSERT_TRUE(RunPrintScreenJob(data, selection, &error)) << error.toStdString();
  const QString file = dir.filePath(QStringLiteral("depreciation.pdf"));
  ASSERT_TRUE(WriteReportPdf(data.QivoRvSystem.LastDocument(), file, &error)) << error.toStdString();
  const QString text = Squeezed(PdfText(file));
  for (const char* expected : {"Depreciation worksheet – business", "Depreciation worksheet – rental properties",
                               "Depreciation worksheet – work-related deductions", "Laptop", "Lathe", "Oven"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  // Each asset's worksheet carries its decline in value (the deductible amount) and closing values.
  for (const char* expected : {"Asset description Lathe Cost less adjustments 10,000",
                               "Less deductible amount 1,000 Closing written down "
                               "value 9,000",
                               "Asset description Oven", "Less deductible amount 198 Closing written down value 3,802",
                               "Decline in value – your share 198", "Asset description Laptop",
                               "Less deductible amount 248 Closing written down value 1,752"})
    EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(expected))) << expected;
  // The line of the method's decline in value prints the decline, not the opening adjustable
  // value it is worked out from (2,000, 10,000 and 4,000).
  for (const char* expected : {"Decline in value – prime cost method 248", "Decline in value – prime cost method 1,000",
                               "Decline in value – prime cost method 198"})
    EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(expected))) << expected;
  for (const char* wrong : {"Decline in value – prime cost method 2,000", "Decline in value – prime cost method 10,000",
                            "Decline in value – prime cost method 4,000"})
    EXPECT_FALSE(text.simplified().contains(QString::fromUtf8(wrong))) << wrong;
}

}  // namespace
