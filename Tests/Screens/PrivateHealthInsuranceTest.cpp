// Item T5, the private health insurance tax offset: each policy's offset worked by hand, the
// total in whole dollars, the editing rules of G, the checks as a table of cases with their exact
// messages, and the routing through the other-insurer screen.

#include "ControlSeams.h"
#include "Medicare/MedicareScreens.h"
#include "MedicareScreenTestSupport.h"
#include "ReviewManager.h"
#include "TableLayouts.h"
#include "TableView.h"

#include <QPointer>
#include <QUrl>

namespace {

using T = THealthInsuranceOffsetTable;

TEST(HealthInsuranceRowOffset, FollowsGElseTheGrossPremium) {
  const auto d = [](double dollars) { return ToUnits(dollars); };
  struct Case {
    double g, gross, rebate, reduction, share, offset;
  } const cases[] = {
      {500, 0, 0, 0, 100, 500},        // G alone
      {0, 1000, 0, 0, 50, 150},        // (1000 x 30 / 100) x 50 / 100
      {500, 1000, 100, 50, 100, 350},  // G wins over the gross premium
      {0, 1000, 100, 50, 100, 150},    // 300 - 50 - 100
      {0, 0, 100, 0, 100, 0},          // neither G nor gross
      {301, 0, 0, 0, 50, 150.5},       // cents kept
      {100, 0, 200, 0, 100, -100},     // negative: shown as nothing by the screen
      {500, 0, 0, 0, 50.75, 250},      // the share's cents are cut
  };
  for (const Case& c : cases)
    EXPECT_EQ(HealthInsuranceRowOffset(d(c.g), d(c.gross), d(c.rebate), d(c.reduction), d(c.share)), d(c.offset))
        << c.g << " " << c.gross << " " << c.share;
}

class PrivateHealthInsurance : public MedicareScreenTest {};

TEST_F(PrivateHealthInsurance, OffsetsOfTheRowsMakeTheWholeDollarTotal) {
  StandIn({2801});
  Jump(5803);
  ASSERT_EQ(ShownName(), QStringLiteral("TQr6_13"));
  TypeRow(1, {"H", "NIB", "123", "301", "", "0", "", "50"});
  TypeRow(2, {"A", "HCF", "456", "", "1000", "200", "", "100"});
  EXPECT_EQ(Table()->Cells(T::TaxOffset, 1).trimmed(), QStringLiteral("150.50"));
  EXPECT_EQ(Table()->Cells(T::TaxOffset, 2).trimmed(), QStringLiteral("100.00"));
  EXPECT_EQ(GetFieldVal(106), 250);  // 250.50 goes to the even dollar
  EXPECT_TRUE(PressNext().isEmpty()) << LastMessage().toStdString();
  EXPECT_EQ(Position(), 2801);
  EXPECT_EQ(GetFieldVal(106), 250);
  const TTableView stored(T::Layout);
  ASSERT_EQ(stored.Rows(), 2);
  EXPECT_EQ(stored.Text(0, T::Downloaded), QStringLiteral("N"));
  EXPECT_EQ(stored.Text(0, T::Source), QStringLiteral("2"));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQr6_13")));
  // The lodged policies are built from the table.
  const TTableView lodged(TTableLayout{973, 5});
  ASSERT_EQ(lodged.Rows(), 2);
  EXPECT_EQ(QStringList({lodged.Text(0, 0), lodged.Text(1, 0)}).join('|').size(), 7);
  EXPECT_TRUE(lodged.Text(0, 0) == QLatin1String("NIB") || lodged.Text(1, 0) == QLatin1String("NIB"));
}

TEST_F(PrivateHealthInsurance, GTakesThePlaceOfTheGrossPremiumAndTheReduction) {
  StandIn({2801});
  Jump(5803);
  TypeRow(1, {"H", "NIB", "123", "", "1000", "0", "50", "100"});
  EXPECT_EQ(Table()->Cells(T::TaxOffset, 1).trimmed(), QStringLiteral("250.00"));
  TypeCell(T::G, 1, QStringLiteral("400"));
  EXPECT_TRUE(Table()->Cells(T::GrossPremium, 1).isEmpty());
  EXPECT_TRUE(Table()->Cells(T::Reduction, 1).isEmpty());
  EXPECT_EQ(Table()->Cells(T::TaxOffset, 1).trimmed(), QStringLiteral("400.00"));
  // Moving into the gross premium while G holds an amount is turned aside with the message.
  Messages().Clear();
  ClickCell(T::G, 1);
  QTest::keyClick(Table()->Editor()->isVisible() ? static_cast<QWidget*>(Table()->Editor()) : Table(), Qt::Key_Tab);
  Settle();
  EXPECT_EQ(Messages().Texts(),
            QStringList{QStringLiteral("As you have entered an amount shown at 'G', gross premium is not required.")});
  EXPECT_EQ(Table()->Col(), T::MedicareRebate);
}

TEST_F(PrivateHealthInsurance, ChecksKeepTheUserWithTheirMessages) {
  StandIn({2801, 5804});
  struct Case {
    std::initializer_list<const char*> row;
    const char* message;
  } const cases[] = {
      {{"H", "XYZ", "1", "100", "", "", "", "100"},
       "XYZ is an incorrect health insurer identification code.\rCheck the details of the health insurer ID and enter "
       "the correct code."},
      {{"H", "NIB", "1", "100"}, "You must enter the Share %. Valid values are between 0 and 100."},
      {{"H", "NIB", "1", "", "", "10", "", "100"}, "You must enter an amount in either 'G' or 'Gross premium'."},
      {{"", "NIB", "1", "100", "", "", "", "100"}, "Cover type must be entered."},
      {{"H", "NIB", "", "100", "", "", "", "100"}, "Membership number must be entered."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Leave();
    ClearField(813);
    Jump(5803);
    TypeRow(1, c.row);
    QPointer<TChildForm> shown = frame->CurrentScreen();
    EXPECT_EQ(PressNext(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(frame->CurrentScreen(), shown.data());
    EXPECT_EQ(Position(), 5803);
  }
}

TEST_F(PrivateHealthInsurance, AnOtherInsurerTypedInLowerCaseIsNamedOnTheNextScreen) {
  StandIn({2801});
  Jump(5803);
  TypeRow(1, {"H", "oth", "77", "200", "", "", "", "100"});
  EXPECT_EQ(Table()->Cells(T::InsurerID, 1), QStringLiteral("OTH"));
  EXPECT_TRUE(PressNext().isEmpty()) << LastMessage().toStdString();
  ASSERT_EQ(Position(), 5804);
  EXPECT_TRUE(FieldChecked(962));
  // Its rows belong to the policy table: Ctrl+Delete deletes none of them and says where to go.
  const int rows = Table()->RowCount();
  EXPECT_EQ(PressCtrlDelete(T::OtherFundDetails, 1), QStringList{RowDeletionRefused()});
  EXPECT_EQ(Table()->RowCount(), rows);
  EXPECT_EQ(Table()->Cells(T::InsurerID, 1), QStringLiteral("OTH"));
  EXPECT_EQ(PressNext(),
            QStringList{QStringLiteral("Enter the name of the private health insurer in the 'Other insurer details' "
                                       "column.\rIf you wish to change or delete any details in this table, click "
                                       "'Back' to go to the original data screen.")});
  EXPECT_EQ(Position(), 5804);
  TypeCell(T::OtherFundDetails, 1, QStringLiteral("Small Fund"));
  EXPECT_TRUE(PressNext().isEmpty()) << LastMessage().toStdString();
  EXPECT_EQ(Position(), 2801);
  EXPECT_EQ(TTableView(T::Layout).Text(0, T::OtherFundDetails), QStringLiteral("Small Fund"));
  // The insurer's name goes with the lodged policy.
  EXPECT_EQ(TTableView(TTableLayout{974, 2}).Text(0, 1), QStringLiteral("Small Fund"));
}

TEST_F(PrivateHealthInsurance, TheQuestionRoutesAndNoClearsTheItem) {
  StandIn({2801});
  Jump(5801);
  Click(frame->BtnYes);
  EXPECT_EQ(Position(), 5803);
  Jump(5801);
  SetFieldLst(813, {"H", "NIB", "1", "400", "", "", "", "100", "400.00", "", "N", "2", ""});
  SetFieldVal(106, 400);
  Messages().answers = {mrYes};
  Click(frame->BtnNo);
  EXPECT_EQ(Position(), 2801);
  EXPECT_TRUE(FieldEmpty(106));
  EXPECT_EQ(Messages().Texts().size(), 1);  // the data-exists question
}

// An unknown insurer code holds the user on Back too; the total follows what is typed on every
// route that leaves.
TEST_F(PrivateHealthInsurance, BackKeepsABadInsurerCodeAndStoresTheTotal) {
  StandIn({2801});
  Jump(5801);
  Click(frame->BtnYes);
  ASSERT_EQ(Position(), 5803);
  TypeRow(1, {"H", "XYZ", "1", "100", "", "", "", "100"});
  ScreenHistory = {5801, 5803};
  Messages().Clear();
  Click(frame->BtnPrev);
  EXPECT_EQ(Position(), 5803);
  EXPECT_EQ(Messages().Texts().size(), 1);
  TypeCell(T::InsurerID, 1, QStringLiteral("NIB"));
  ScreenHistory = {5801, 5803};
  Messages().Clear();
  Click(frame->BtnPrev);
  EXPECT_EQ(Position(), 5801) << LastMessage().toStdString();
  EXPECT_EQ(GetFieldVal(106), 100);
  EXPECT_EQ(TTableView(T::Layout).Rows(), 1);
}

}  // namespace

namespace {

// The council's link on the question opens its web site in the browser; the screen stays.
TEST_F(PrivateHealthInsurance, TheCouncilLinkOpensItsWebSite) {
  QList<QUrl> opened;
  ControlSeams().openUrl = [&opened](const QUrl& url) { opened << url; };
  Jump(5801);
  TTextLbl* text = Screen()->TextLabel(1);
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->GetPlainText().contains(QStringLiteral("Private Health Insurance Council")));
  EXPECT_TRUE(ClickFirstLink(text));
  Settle();
  ControlSeams().openUrl = nullptr;
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
  EXPECT_EQ(opened[0].host(), QStringLiteral("www.phic.gov.kv"));
  EXPECT_EQ(Position(), 5801);
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

}  // namespace
