// The private health insurance, Medicare, other-item and education refund screens in the
// program's real window: a walk by Next through T5, T6, M1, M2, A1-A3 and C1 typing into the
// real widgets, saved and opened again with the same levy, surcharge and amounts; each table and
// entry screen left by Next, Back, File > Save and the close box storing the same; and a pre-fill
// download from the revenue office's stand-in that fills the T5 table.

#include "PrefillOffice.h"
#include "StandInFixture.h"
#include "WalkTestSupport.h"

#include "FileDialogService.h"
#include "IdentityRoutines.h"
#include "LodgedReturn.h"
#include "PrefillDownload.h"
#include "RecalcDerivedFields.h"
#include "SaveOpen.h"
#include "SmallWindows.h"
#include "TableLayouts.h"
#include "TableView.h"
#include "TaxEdit.h"
#include "TaxEstimate.h"
#include "TextLbl.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <map>

using namespace walk;
using namespace prefill;

namespace {

// The Medicare walk's fresh program state leaves the worksheet position as it finds it, and its
// File > Save As checks that the file is there.
class MedicareWalk : public TWalkTest {
 protected:
  bool ResetsWorksheetPosition() const override { return false; }
  void SaveAs(const QString& fileName) {
    ASSERT_NO_FATAL_FAILURE(TWalkTest::SaveAs(fileName));
    ASSERT_TRUE(QFileInfo::exists(fileName)) << Said();
  }
};

// The amounts the items store and the estimate: levy, surcharge, offsets, result.
const int kAmounts[] = {106, 113, 114, 116, 117, 118, 107, 123, 226, 2601, 2602, 2603, 695, 661, 662, 666, 671, 91};

TEST_F(MedicareWalk, TheItemsAreWalkedByNextSavedAndReopenedWithTheSameEstimate) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  for (int n : {2808, 6101, 7251, 7801}) StandIn(n);  // screens of other items
  SetFieldStr(1, kTFN);
  SetFieldStr(7, QStringLiteral("Citizen"));
  SetFieldStr(8, QStringLiteral("Alex"));
  SetFieldStr(27, QStringLiteral("15/03/1970"));
  SetFieldChecked(2);
  SetFieldLst(404, {"11111111111", "Employer", "100000", "", "R", "", "25000", "", "N", "2", "", ""});
  for (int f : {2728, 2729, 2732, 2733}) SetFieldChecked(f);

  Show(501);  // the income items: the navigator is shown from here on
  // ---- T5: one policy with a gross premium of 1000 at a share of 100.
  Show(5801);
  ASSERT_EQ(Shown(), QStringLiteral("TQR6_10"));
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQr6_13"));
  TypeRow(1, {"H", "NIB", "A123", "", "1000", "", "", "100"});
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQEDU_01")) << Said();
  EXPECT_EQ(GetFieldVal(106), 300);

  // ---- T6: one student, one expense.
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQEDU_02"));
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQEDU_03"));
  TypeRow(1, {"Anna", "P", "200"});
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQEDU_04")) << Said();
  TypeRow(1, {"Books", "300"});
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQEDU_05")) << Said();
  No();
  ASSERT_EQ(Position(), 2808) << Said();
  EXPECT_EQ(GetFieldVal(2602), 150);

  // ---- M1: one dependent child, no exemption category. (The refund result screen belongs to
  // another item; the walk jumps on from it.)
  JumpToScreen(7401);
  Settle();
  ASSERT_EQ(Shown(), QStringLiteral("TQ48_01")) << Said();
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQ48_02"));
  TypeField(113, QStringLiteral("1"));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ48_03a")) << Said();
  No();

  // ---- M2: not covered; the program counts the days of a policy from 1 January.
  ASSERT_EQ(Shown(), QStringLiteral("TQM2_01")) << Said();
  No();
  ASSERT_EQ(Shown(), QStringLiteral("TQM2_03")) << Said();
  TypeField(118, QStringLiteral("0"));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQM2_02A")) << Said();
  No();
  ASSERT_EQ(Shown(), QStringLiteral("TQM2_13")) << Said();
  TypeRow(1, {"01/01/2010", "30/06/2010", "H", "NIB", "A123"});
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQM2_15")) << Said();
  EXPECT_EQ(GetFieldVal(117), 181);
  Next();
  ASSERT_EQ(Position(), 7601) << Said();

  // ---- A1 (an adult), A2 (a resident from 15 March 2010).
  ChooseInNavigator(7001);
  ASSERT_EQ(Shown(), QStringLiteral("TQ46_03")) << Said();
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ47_01")) << Said();
  Yes();
  TypeField(513, QStringLiteral("15/03/2010"));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ47_02b")) << Said();
  No();
  ASSERT_EQ(Shown(), QStringLiteral("TQ47_02a")) << Said();
  Next();
  ASSERT_EQ(Position(), 7801);
  EXPECT_EQ(GetFieldVal(123), 4);

  // ---- A3 and C1.
  ChooseInNavigator(7201);
  ASSERT_EQ(Shown(), QStringLiteral("TQA5_01")) << Said();
  Yes();
  TypeField(129, QStringLiteral("2000"));
  TypeField(130, QStringLiteral("500"));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ45_01")) << Said();
  Yes();
  TypeRow(1, {"01/07/2009", "30/06/2010", "10000"});
  Next();
  ASSERT_EQ(Position(), 7251) << Said();
  EXPECT_DOUBLE_EQ(GetFieldVal(226), 363.18);
  EXPECT_EQ(GetFieldVal(107), 1500);
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << UnexpectedMessages().join(QStringLiteral(" | ")).toStdString();

  // The estimate follows what was entered: the offset, the surcharge on the income and the family
  // trust amount for the 184 days without cover, the credit.
  RecalcDerivedFields();
  CalcTaxEstimate();
  std::vector<double> amounts;
  for (int f : kAmounts) amounts.push_back(GetFieldVal(f, true));
  EXPECT_NEAR(GetFieldVal(666, true), (100000 + 1500) / 100.0 * 184 / 365, 0.01);  // the trust amount counts

  // ---- Saved, and opened again in a fresh window: the same amounts.
  const QString fileName = home.filePath(QStringLiteral("medicare.tax"));
  SaveAs(fileName);
  CloseWindow();
  FreshProgramState();
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  Open(fileName);
  RecalcDerivedFields();
  CalcTaxEstimate();
  for (size_t i = 0; i < std::size(kAmounts); ++i)
    EXPECT_EQ(std::llround(GetFieldVal(kAmounts[i], true) * 100), std::llround(amounts[i] * 100))
        << "field " << kAmounts[i];
}

// Each table and entry screen stores the same fields and totals whichever way it is left.
TEST_F(MedicareWalk, EveryRouteOffAScreenStoresTheSame) {
  for (int n : {2808, 6101, 7251, 7801, 7403}) StandIn(n);
  // (The navigator is shown beside each item's first screen, not beside these: the walk above
  // chooses items in it.)
  enum TRoute { Next, Back, Save, CloseBox };
  struct TScreenCase {
    int from;  // the question before it, answered Yes
    int screen;
    std::function<void()> type;
    std::vector<int> fields;
    std::function<void()> before = {};  // what earlier screens stored
  };
  const TScreenCase screens[] = {
      {5801,
       5803,
       [] {
         TypeRow(1, {"H", "NIB", "A1", "", "1000", "", "", "50"});
       },
       {106, 813}},
      {2802,
       2804,
       [] {
         TypeRow(1, {"Books", "300", "50"});
       },
       {2595, 2601, 2602}},
      {2802,
       2803,
       [] {
         TypeRow(1, {"Anna", "S", "200"});
       },
       {2594, 2604}},
      {7201, 7202, [] { TypeField(129, QStringLiteral("900")); }, {129, 107}},
      {6901,
       6902,
       [] {
         TypeRow(1, {"01/07/2009", "30/06/2010", "10000"});
       },
       {509, 226, 2674}},
      // 60 of 100 category 1 days fully exempt, with a spouse all year.
      {7404,
       7406,
       [] { TypeField(872, QStringLiteral("60")); },
       {872, 531, 114},
       [] {
         SetFieldVal(518, 100);
         SetFieldStr(262, QStringLiteral("Citizen"));
         SetFieldChecked(266);
       }},
  };
  for (const TScreenCase& s : screens)
    for (TRoute route : {Next, Back, Save, CloseBox}) {
      SCOPED_TRACE(std::to_string(s.screen) + " route " + std::to_string(route));
      FreshProgramState();
      ASSERT_NO_FATAL_FAILURE(StartProgram());
      SetFieldStr(1, kTFN);
      if (s.before) s.before();
      const QString fileName = home.filePath(QStringLiteral("routes.tax"));
      CurrentFileName = fileName;
      dialogs.answer = fileName;
      Show(s.from);
      Yes();
      if (Position() != s.screen) Show(s.screen);
      ASSERT_EQ(Position(), s.screen) << Said();
      s.type();
      Messages().Clear();
      switch (route) {
        case Next: walk::Next(); break;
        case Back: Click(FrameWnd->BtnPrev); break;
        case Save: {
          QAction* save = form->FindMenuAction(QStringLiteral("save"));
          ASSERT_NE(save, nullptr);
          EXPECT_TRUE(save->isEnabled());
          save->trigger();
          break;
        }
        case CloseBox:
          Messages().answers = {mrYes};  // save the changes
          form->close();
          break;
      }
      Settle();
      if (route != Save && route != CloseBox) {
        EXPECT_NE(Position(), s.screen) << Said();
      }
      if (route == CloseBox) {  // the window is gone: what was saved is opened again
        EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Do you wish to save your current file?")});
        CloseWindow();
        FreshProgramState();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        Open(fileName);
      }
      std::vector<QString> stored;
      for (int f : s.fields) stored.push_back(GetFieldAsText(f) + QLatin1Char('|') + GetFieldLstText(f));
      static std::map<int, std::vector<QString>> byNext;
      if (route == Next)
        byNext[s.screen] = stored;
      else
        EXPECT_EQ(stored, byNext[s.screen]) << Said();
      for (const QString& v : stored) EXPECT_NE(v, QStringLiteral("|")) << "nothing stored";
      CloseWindow();
    }
}

// Every screen of these items fits its texts and table headings at the window's default size, and
// no two of its controls overlap.
TEST_F(MedicareWalk, EveryScreenFitsItsTextsWithoutOverlaps) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  SetFieldStr(27, QStringLiteral("01/07/1995"));  // a minor: 7001 asks its question
  const int screens[] = {5801, 5803, 5804, 2801, 2802, 2803, 2804, 2805, 2806, 2807, 7401, 7402, 7404, 7405, 7406, 7407,
                         7408, 7409, 7410, 7411, 7412, 7413, 7414, 7415, 7416, 7417, 7501, 7502, 7503, 7504, 7506, 7507,
                         7508, 7509, 7510, 6901, 6902, 7001, 7002, 7003, 7101, 7102, 7103, 7105, 7201, 7202};
  for (int screen : screens) {
    SCOPED_TRACE(screen);
    FrameWnd->SkipValidationOnce();
    Show(screen);
    QWidget* shown = FrameWnd->CurrentScreen();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(Position(), screen) << Said();
    QList<QWidget*> controls;
    for (QWidget* w : shown->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->isVisibleTo(shown) && w->width() > 0 && w->height() > 0) controls << w;
    for (TTextLbl* label : shown->findChildren<TTextLbl*>()) {
      if (!label->isVisibleTo(shown) || label->AllowResizing()) continue;
      label->Refresh();
      const QFontMetrics fm(MarkupQFont(label->MarkupFont()));
      for (const QString& line : label->PrintText()) {
        TTextLbl plain;
        plain.resize(4000, 20);
        plain.SetText(line);
        plain.Refresh();
        EXPECT_LE(fm.horizontalAdvance(plain.GetPlainText()), label->width() - 3)
            << label->objectName().toStdString() << ": " << line.toStdString();
      }
      EXPECT_GE(label->height(), static_cast<int>(label->PrintText().size()) * fm.height())
          << label->objectName().toStdString();
    }
    for (int i = 0; i < controls.size(); ++i)
      for (int j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
            << controls[i]->objectName().toStdString() << " overlaps " << controls[j]->objectName().toStdString();
    if (auto* grid = shown->findChild<TXGrid*>(QStringLiteral("Table"))) {
      QHeaderView* header = grid->horizontalHeader();
      const QFontMetrics fm(header->font());
      for (int c = 0; c < grid->ColCount(); ++c) {
        if (grid->isColumnHidden(c) || header->sectionSize(c) == 0) continue;
        const QStringList lines = grid->Cells(c, 0).split(QRegularExpression(QStringLiteral("[\\r\\n]")));
        for (const QString& line : lines)
          EXPECT_LE(fm.horizontalAdvance(line) + 8, header->sectionSize(c)) << line.toStdString();
        EXPECT_LE(static_cast<int>(lines.size()) * fm.lineSpacing(), header->height() - 4);
      }
    }
  }
}

// ---- the pre-fill download -----------------------------------------------------------------------

std::optional<MonetaryItemType> Money(const char* decimal) { return MonetaryItem(QString::fromLatin1(decimal)); }
std::optional<prefill::StringItemType> Text(const char* text) { return prefill::StringItem(QString::fromLatin1(text)); }

PHIRebateType Rebate(const char* insurer, const char* number, const char* maximum, const char* medicare) {
  PHIRebateType r;
  r.MaxRebateAfterReductionsAmt = Money(maximum);
  r.MedicareRebateAmt = Money(medicare);
  r.PolicyDetails = PHIPolicyDetailType{};
  r.PolicyDetails->CoverType = Text("H");
  r.PolicyDetails->PolicyIdentityCode = Text(insurer);
  r.PolicyDetails->PolicyNumber = Text(number);
  return r;
}

class MedicarePrefillWalk : public TServiceFixture {
 protected:
  void SetUp() override {
    TServiceFixture::SetUp();
    walk::ResetInterview(dir);
    state = std::make_shared<TPrefillOffice>();
    ITRDataType data;
    data.PHIRebates = std::vector{Rebate("NIB", "N100", "600", "0"), Rebate("HCF", "H200", "400", "100")};
    data.PHIRebatesLastUpdatedDate = DateItem(QDate(2010, 7, 3));
    GetPreFillAdviceResponse advice;
    advice.ITRData = std::move(data);
    state->response.ITRResponse = std::move(advice);
    InstallPrefillOperations(*office, state);
    oldRunner = SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });
    walk::OpenMainWindow(form);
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
  std::shared_ptr<TPrefillOffice> state;
  TMainForm* form = nullptr;
  TModalRunner oldRunner;
};

TEST_F(MedicarePrefillWalk, TwoDownloadedPoliciesFillTheOffsetTable) {
  using T = THealthInsuranceOffsetTable;
  JumpToScreen(322);
  Settle();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TMedicareDownload"));
  walk::Click(FrameWnd->CurrentScreen()->findChild<QCheckBox*>(QStringLiteral("chkbxYes")));
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQPrePopConfirmation")) << Messages().Texts().join('\n').toStdString();
  JumpToScreen(5803);
  Settle();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQr6_13"));
  auto* grid = FrameWnd->CurrentScreen()->findChild<TXGrid*>(QStringLiteral("Table"));
  QStringList rows;
  for (int r = 1; r < grid->RowCount(); ++r)
    if (!grid->Cells(T::InsurerID, r).isEmpty())
      rows << grid->Cells(T::InsurerID, r) + QLatin1Char('|') + grid->Cells(T::Downloaded, r) + QLatin1Char('|') +
                  grid->Cells(T::Source, r);
  rows.sort();
  EXPECT_EQ(rows, (QStringList{"HCF|Y|PRE-FILL", "NIB|Y|PRE-FILL"}));
  // The share is the user's to give; then the offsets are the downloaded G less the rebate.
  for (int r = 1; r <= 2; ++r) {
    const QRect cell = grid->visualRect(grid->model()->index(r - 1, T::SharePercent));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
    QWidget* target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
    QTest::keyClicks(target, QStringLiteral("100"));
    QTest::keyClick(target, Qt::Key_Tab);
    Settle();
  }
  Messages().Clear();
  walk::Next();
  EXPECT_EQ(walk::Position(), 2801) << Messages().Texts().join('\n').toStdString();
  EXPECT_EQ(GetFieldVal(106), 900);  // 600 + (400 - 100)
  const TTableView stored(T::Layout);
  ASSERT_EQ(stored.Rows(), 2);
  EXPECT_EQ(stored.Text(0, T::Source), QStringLiteral("0"));
}

}  // namespace
