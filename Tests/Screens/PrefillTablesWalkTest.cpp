// From the download to the tables: the revenue office's stand-in answers with payment summaries,
// government payments, bank interest and dividends; the program's own sections write them into
// the return, the item screens show the rows as downloaded and refuse to change them, and the
// tax estimate counts them.

#include "PrefillOffice.h"
#include "StandInFixture.h"
#include "WalkTestSupport.h"

#include "About.h"
#include "FieldStore.h"
#include "FrameWnd.h"
#include "IdentityRoutines.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "LodgedReturn.h"
#include "MainForm.h"
#include "PrefillDownload.h"
#include "ProgramWiring.h"
#include "ReviewManager.h"
#include "SaveOpen.h"
#include "ScreenTable.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "XGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace prefill;

namespace {

std::optional<MonetaryItemType> Money(const char* decimal) { return MonetaryItem(QString::fromLatin1(decimal)); }
std::optional<prefill::StringItemType> Text(const char* text) { return prefill::StringItem(QString::fromLatin1(text)); }

QString ShownScreen() {
  return FrameWnd && FrameWnd->CurrentScreen() ? FrameWnd->CurrentScreen()->GetScreenName() : QString();
}
void Click(QAbstractButton* b) {
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
  QTest::mouseClick(b, Qt::LeftButton);
  Settle();
}

// What the office holds for the taxpayer: a salary, a government allowance, an account and a
// dividend statement.
PrefillProxyResponse OfficeAnswer() {
  ITRDataType data;
  const auto updated = DateItem(QDate(2010, 7, 3));
  IndividualNonBusinessPaymentSummaryType salary;
  salary.PaymentSummaryType = Text("I");
  salary.PayerName = Text("Acme Pty Ltd");
  salary.PayerABN = Text("51824753556");
  salary.TotalAmtTaxPaid = Money("9000");
  salary.IncomeType = Text("S");
  salary.GrossPaymentAmt = Money("50000");
  data.IndividualNonBusinessPaymentSummary = std::vector{salary};
  data.IndividualNonBusinessLastUpdatedDate = updated;
  GovtPaymentSummaryType allowance;
  allowance.BenefitTypeDescription = Text("Newstart");
  allowance.BenefitTypeCode = Text("NSA");
  allowance.GroupTypeCode = Text("G1");
  allowance.TaxReturnLabel = Text("5");
  allowance.PaymentPeriodStartDate = DateItem(QDate(2009, 7, 1));
  allowance.PaymentPeriodEndDate = DateItem(QDate(2009, 12, 31));
  allowance.TaxableIncomeAmt = Money("2000");
  allowance.TaxWithheldAmt = Money("100");
  data.GovtPaymentSummary = std::vector{allowance};
  data.GovtPaymentSummaryLastUpdatedDate = updated;
  BankInterestType account;
  account.FinancialInstitutionName = Text("Kelv Bank");
  account.BankDetail = BankAccountType{std::nullopt, Text("0012"), std::nullopt};
  account.NumberOfInvestors = prefill::PositiveInt(1);
  account.ApportionedInterestAmt = account.GrossInterestAmt = Money("1000.00");
  data.BankInterest = std::vector{account};
  data.BankInterestLastUpdatedDate = updated;
  ShareDividendType dividend;
  dividend.FinancialInstitutionName = Text("Kelv Mining");
  dividend.BankDetail = BankAccountType{std::nullopt, Text("X1"), std::nullopt};
  dividend.NumberOfInvestors = prefill::PositiveInt(1);
  dividend.ApportFrankedDividend = dividend.FrankedDividend = Money("700");
  dividend.ApportFranking = dividend.TotalFranking = Money("300");
  data.ShareDividend = std::vector{dividend};
  data.ShareDividendLastUpdatedDate = updated;
  PrefillProxyResponse r;
  GetPreFillAdviceResponse advice;
  advice.ITRData = std::move(data);
  r.ITRResponse = std::move(advice);
  return r;
}

class PrefillTablesWalk : public TServiceFixture {
 protected:
  void SetUp() override {
    TServiceFixture::SetUp();
    walk::ResetInterview(dir);
    state = std::make_shared<TPrefillOffice>();
    state->response = OfficeAnswer();
    InstallPrefillOperations(*office, state);
    oldRunner = SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });
    walk::OpenMainWindow(form);  // the program's wiring registers the sections
    SetFieldStr(1, QStringLiteral("123 456 782"));
    SetSessionPIC(QStringLiteral("PIC4711X"));
    CurrentFileName = dir.filePath(QStringLiteral("walk.tax"));
    ASSERT_TRUE(SaveReturnFile(CurrentFileName, false, false));
  }
  void TearDown() override {
    walk::CloseMainWindow(form);
    SetModalRunner(oldRunner);
    SetSessionPIC(QString());
    CurrentFileName.clear();
    TServiceFixture::TearDown();
  }

  static void Jump(int n) {
    JumpToScreen(n);
    Settle();
  }
  static TXGrid* Table() { return FrameWnd->CurrentScreen()->findChild<TXGrid*>(QStringLiteral("Table")); }
  // The table's data rows as the screen shows them, cells joined by "|" up to `lastCol`.
  static QStringList ShownRows(int lastCol) {
    QStringList rows;
    TXGrid* grid = Table();
    for (int r = 1; r < grid->RowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c <= lastCol; ++c) cells << grid->Cells(c, r);
      if (cells.join(QString()).trimmed().isEmpty()) continue;
      rows << cells.join(QLatin1Char('|'));
    }
    return rows;
  }
  // Clicks a cell of a downloaded row and types over it; the row must stay as downloaded.
  static void TryToChange(int row, int col) {
    TXGrid* grid = Table();
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
    QWidget* target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
    QTest::keyClicks(target, QStringLiteral("99"));
    QTest::keyClick(target, Qt::Key_Tab);
    Settle();
  }

  std::shared_ptr<TPrefillOffice> state;
  TMainForm* form = nullptr;
  TModalRunner oldRunner;
};

TEST_F(PrefillTablesWalk, DownloadedRowsAreShownProtectedAndCounted) {
  Jump(322);
  ASSERT_EQ(ShownScreen(), QStringLiteral("TMedicareDownload"));
  Click(FrameWnd->CurrentScreen()->findChild<QCheckBox*>(QStringLiteral("chkbxYes")));  // no Medicare statement
  Click(FrameWnd->BtnNext);
  ASSERT_EQ(ShownScreen(), QStringLiteral("TQPrePopConfirmation")) << Messages().Texts().join('\n').toStdString();
  auto* status = FrameWnd->CurrentScreen()->findChild<QTableWidget*>(QStringLiteral("PrePopStatusGrid"));
  QStringList downloaded;
  for (int r = 0; r < status->rowCount(); ++r)
    if (status->item(r, 1)->text() == QLatin1String("Data downloaded")) downloaded << status->item(r, 0)->text();
  EXPECT_EQ(downloaded, (QStringList{"Bank interest", "Government payments", "Individual non-business payment summary",
                                     "Public company dividends"}));

  // Each table shows its downloaded row and refuses to change what identifies it: the salary
  // screen its source (a payment summary may be amended), the others the description that the
  // lodgment's summary finds the record by (an amended amount is reported as changed).
  struct TTableCase {
    int screen;
    int lastCol;
    QString row;
    int field;
    std::vector<int> protectedCols;
  };
  const TTableCase tables[] = {
      {504, 9, "51824753556||50000|0||0|9000||Y|PRE-FILL", 404, {9}},
      {802, 3, "Newstart from 01/07/2009 to 31/12/2009|2000|100|Y", 401, {0}},
      {1302, 3, "Kelv Bank 0012|1000.00|0.00|Y", 409, {0}},
      {1402, 5, "Kelv Mining X1|0.00|700.00|300.00|0.00|Y", 508, {0}},
  };
  SetFieldStr(587, QStringLiteral("Clerk"));  // the occupation that the salary screen asks for
  for (const TTableCase& t : tables) {
    Jump(t.screen);
    ASSERT_NE(Table(), nullptr) << t.screen << " " << ShownScreen().toStdString();
    EXPECT_EQ(ShownRows(t.lastCol), QStringList{t.row}) << t.screen;
    const QStringList stored = *GetFieldLst(t.field);
    Messages().Clear();
    for (int col : t.protectedCols) TryToChange(1, col);
    EXPECT_EQ(ShownRows(t.lastCol), QStringList{t.row}) << t.screen << ": a downloaded cell was changed";
    EXPECT_FALSE(Messages().Texts().isEmpty()) << t.screen << ": the refusal is told";
    Messages().Clear();
    Click(FrameWnd->BtnNext);
    EXPECT_NE(CurrentScreenNo, t.screen) << Messages().Texts().join('\n').toStdString();
    // (the salary screen stores the payer's ABN in its printed form)
    EXPECT_EQ(GetFieldLst(t.field)->mid(1), stored.mid(1)) << t.screen;
  }

  // The estimate counts the downloaded income: salary, allowance, interest and the grossed-up
  // dividend.
  Jump(8101);
  EXPECT_EQ(ShownScreen(), QStringLiteral("TAssessScr1"));
  EXPECT_EQ(GetFieldVal(695, true), 50000.0 + 2000 + 1000 + 700 + 300);
}

}  // namespace
