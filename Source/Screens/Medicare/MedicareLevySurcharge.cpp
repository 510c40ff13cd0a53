// Item M2, the Medicare levy surcharge (screens 7501-7510). With cover for the whole year the
// policies must cover all 365 days (7502); otherwise the taxpayer gives the number of dependent
// children and either counts the days not liable by hand (7506) or lets the program count them
// from the policies (7507). Policies of another insurer ("OTH") get the insurer's name on 7509.
// The policies are list field 972, which the pre-fill may fill; every way out goes to 7601.

#include "AppMessages.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "FormatSettings.h"
#include "JumpSetters.h"
#include "LodgmentSchedules.h"
#include "MedicareLevy.h"
#include "MedicareScreens.h"
#include "MessageService.h"
#include "PrefilledGrids.h"
#include "RecalcDerivedFields.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TableLayouts.h"
#include "TableView.h"
#include "TextLbl.h"
#include "ValidationPredicates.h"
#include "XGrid.h"

#include <QLabel>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <functional>

namespace {

using P = TSurchargeCoverTable;
constexpr int kSummary = 7601;
// These are the names of the three screens that show the same policies: 7502, 7506 and 7507.
// Storing any one marks all three as reviewed, and a No at 7501 treats downloaded policies as
// unseen only while all three still need review.
const QStringList kReviewItems = {QStringLiteral("TQM2_02"), QStringLiteral("TQM2_11"), QStringLiteral("TQM2_13")};

// The return counts as changed only when the field was not yet checked. Screens call this each
// time they are shown, and merely looking at one should not mark the return as modified.
void Check(int field) {
  if (!FieldChecked(field)) DataModified = true;
  SetFieldChecked(field);
}
void Uncheck(int field) { SetFieldUnchecked(field); }

// The lodged policies (910-918, 523-528, lists 973 and 974) rebuilt from the stored rows, after
// `first` has run; the return counts as changed only when they come out different.
QStringList LodgedPolicies() {
  // A snapshot of 17 texts: nine fields, six fields and two lists. The cells of a list are joined
  // with a separator character, so moving text from one cell to the next shows as a difference. A
  // field that is not a list, or has none, gives an empty text and is not dereferenced.
  QStringList out;
  for (int f = 910; f <= 918; ++f) out << GetFieldStr(f);
  for (int f = 523; f <= 528; ++f) out << GetFieldStr(f);
  for (int f : {973, 974})
    out << (GetFieldType(f) == dtList && GetFieldLst(f) ? GetFieldLst(f)->join(QChar(0x1f)) : QString());
  return out;
}
// The snapshot and the flag are taken before `first` runs, since `first` may clear the very fields
// that are compared. When the rebuilt policies are the same, the flag goes back to its earlier
// value and not to false, so a change made before this call is still known.
void RebuildLodgedPolicies(const std::function<void()>& first = {}) {
  const QStringList before = LodgedPolicies();
  const bool modified = DataModified;
  if (first) first();
  BuildHealthInsuranceGrid();
  if (LodgedPolicies() == before) DataModified = modified;
}

// The policy table of 7502, 7506 and 7507.
TKitTable PolicyTable(const char* downloadedTitle, const char* selectTitle, std::vector<int> widths) {
  // The order of the columns has to match the column numbers in P, because the checks address the
  // cells of a row by those numbers and the rows are kept as one flat list. The two titles are
  // passed in because the screens break them into lines differently.
  return TKitTable{
      .field = P::Layout.field,
      .columns = {"Start\rdate|2|2|10|0|F|F|0|||||-1|0|F|F|F|", "End\rdate|2|2|10|0|F|F|0|||||-1|0|F|F|F|",
                  "Type of\rcover|2|0|1|0|F|F|1|C,H,c,h||||-1|0|F|F|F|",
                  "Health insurer\rID|2|0|3|0|F|F|1|A..Z,a..z||||-1|0|F|F|F|",
                  "Membership\rnumber|2|0|15|0|F|F|0|A..Z,a..z,0..9,!,@,$,%,&,(,),-,=,[,],;,:,',\",.,?,/,*, "
                  ",,||||-1|0|F|F|F|",
                  "Other fund\rdetails|2|0|30|0|T|F|0|||||-1|0|F|F|F|", downloadedTitle,
                  "Source|2|0|8|0|T|F|0|||||-1|0|F|F|F|", selectTitle},
      .widths = std::move(widths),
      .rows = 6,
      .titleLines = 2,
      .selectColumn = P::SelectToDelete,
      .keyColumn = P::StartDate,
      .flagColumn = P::Downloaded,
      .sourceColumn = P::Source,
      .prefilledNotice = "<X8>Some policies were downloaded. You can delete a downloaded policy but not change it.",
      .protectedColumn = P::Downloaded,
      .keyPressSteps = false,
      .manualRowLastColumn = P::MembershipNo,
      .enterAnyColumn = true,
      .alwaysArmed = true};
}
// One width for each of the nine columns of PolicyTable. The other fund's details and the
// downloaded mark have width 0: they stay part of the stored row without taking room on the
// screen.
const std::vector<int> kPolicyWidths = {82, 82, 60, 95, 120, 0, 0, 100, 60};

// The policies a table screen shows, and the check of field 962 for another insurer's policy.
class TPolicyScreen : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // This sets the mark and does not take it away. The policy screens uncheck 962 when they are
  // shown, so the mark describes the rows seen since then.
  void MarkOtherInsurers() {
    for (const TTableRow& row : Table()->View())
      if (IsOtherInsurer(row.Text(P::InsurerID))) Check(962);
  }
  // Whatever route stores the screen (Next, Back, the navigator, a save), the rows are in 972 by
  // now: the mark of another insurer's policy follows them and the lodged policies are rebuilt.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    MarkOtherInsurers();
    RebuildLodgedPolicies();
  }
  // Has to run before a screen chooses its next step by 962. Saving the screen brings the rows
  // into 972 and, through StoreDerivedFields, sets the mark for them.
  void StorePolicies() {
    for (const QString& item : kReviewItems) MarkReviewed(item);
    Frame().SaveScreenFields();
  }
  void FocusRow(int row) { FocusCell(Table(), P::StartDate, row); }
  // The checks of 7506 and 7507 after the insurer codes: the date order, then each row's dates
  // kept in the year and the row complete.
  bool CheckRows() {
    // The checks stop at the first failure, so the user gets one message at a time. Rows count
    // from 1 because row 0 holds the titles. A row's dates are brought into the year before the
    // row is tested for completeness, so the second test sees the dates as they will be kept.
    if (!CheckPolicyDateOrder(Table())) {
      Table()->setFocus();
      return false;
    }
    for (int r = 1; r < Table()->RowCount(); ++r) {
      if (!ClampPolicyDates(Table(), r)) {
        FocusRow(r);
        return false;
      }
      if (PolicyRowIncomplete(Table(), r)) {
        return Refuse(IncompletePolicyRowMessage(r), Table(), P::StartDate, r);
      }
    }
    return true;
  }
  void TableCellEntered(int col, int row) override {
    // The dates are brought into the year as soon as the user moves between cells, not just on
    // leaving the screen. The result is not used here; CheckRows is where a bad date holds the
    // user.
    ClampPolicyDates(Table(), row);
    ShowColumnHelp(col);
  }
  virtual void ShowColumnHelp(int col) {
    // The help text has one section for each of the first six columns, counted from 1, so column 0
    // shows section 1 and the details column section 6. Beyond that there is no section and the
    // note is hidden.
    NoteLabel(0)->setVisible(col <= P::Details);
    NoteLabel(0)->SetCurrentSection(col + 1);
  }
};

// The sections follow the order of the table's columns, and ShowColumnHelp finds one by column
// number plus 1. A column put in between needs a section at the same place.
const char* const kColumnHelp =
    "<s1>The date your cover under this policy started, or 01/07/2009 when it started earlier.<s2>The date your "
    "cover ended, or 30/06/2010 when it continued.<s3>H for hospital cover, C for combined hospital and general "
    "cover.<s4>The three-letter code of your health insurer shown on your statement; OTH for an insurer not on "
    "the list.<s5>Your membership number as shown on your statement.<s6>The name of the other insurer is entered "
    "on a later screen.";

// 7501: covered for the whole year? The answer given is kept, so that a changed answer resets
// the counts that depend on it.
class TQM2_01 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // 2625 and 2626 remember a Yes and a No. The counts in 117 and 118 are reset only when the other
  // answer was given before; clicking Yes again keeps them.
  void YesClicked() override {
    if (FieldChecked(2626)) {
      SetFieldVal(118, 0);
      SetFieldVal(117, 0);
      // Whether the income for surcharge purposes was below the threshold is asked only of a
      // person without whole-year cover: the answer given after No goes with it.
      Uncheck(924);
      Uncheck(925);
      Uncheck(2626);
    }
    Check(2625);
    // 119 and 120 are kept as opposites: 120 stands for cover for the whole year, 119 for less.
    // Every branch that checks one unchecks the other, and 7502 and 7507 may still turn them round
    // once the policy dates are known.
    Uncheck(119);
    Check(120);
    Check(585);
    Uncheck(860);
    SetPositionToScreen(7502);
  }
  void NoClicked() override {
    if (FieldChecked(2625)) {
      SetFieldVal(118, 0);
      SetFieldVal(117, 0);
      Uncheck(2625);
    }
    Check(2626);
    // Freshly downloaded policies nobody has looked at lose their dates: they are asked again.
    if (NeedsReview(kReviewItems[0]) && NeedsReview(kReviewItems[1]) && NeedsReview(kReviewItems[2]) &&
        GetFieldType(P::Layout.field) == dtList && GetFieldLst(P::Layout.field)) {
      // The work is done on a copy, which is written back only if a row changed. The cells of all
      // rows lie in one list, Layout.width to a row, and the loop takes whole rows only: if the
      // width were 9, a list of 20 cells would give rows at 0 and 9 and the last two cells would
      // be left alone.
      QStringList list = *GetFieldLst(P::Layout.field);
      bool changed = false;
      for (qsizetype r = 0; r + P::Layout.width <= list.size(); r += P::Layout.width)
        if (list[r + P::Source] == QLatin1String("0") &&
            !(list[r + P::StartDate].isEmpty() && list[r + P::EndDate].isEmpty())) {
          list[r + P::StartDate].clear();
          list[r + P::EndDate].clear();
          changed = true;
        }
      // Rows whose dates are already empty do not count as changed, so answering No a second time
      // neither rewrites the list nor marks the return as modified.
      if (changed) {
        SetFieldLst(P::Layout.field, list);
        DataModified = true;
      }
    }
    Uncheck(120);
    Check(119);
    Uncheck(585);
    Uncheck(860);
    SetPositionToScreen(7503);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQM2_01, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("M2"),
                             .help = 860,
                             .texts = {"<T1>Were you and all your <C12;J861>dependants<.;T1>, including your "
                                       "<C12;J440>spouse<.;T1>, covered by an appropriate level of private patient "
                                       "hospital cover for the whole of <@IncomeYear>?<.>",
                                       "<T1>This item is compulsory.<.>"},
                         });

// 7502: the policies that covered the whole year.
class TQM2_02 : public TPolicyScreen {
 public:
  using TPolicyScreen::TPolicyScreen;

 protected:
  void Shown() override {
    // The lodged policies are cleared and at once rebuilt from the stored rows: they agree with
    // the table while it is shown (a return reopened here keeps them).
    RebuildLodgedPolicies([] { ClearScreenFields({910, 911, 912, 913, 914, 915, 916, 917, 918}); });
    // A mark left by an earlier visit goes here; storing the screen sets it again if a policy of
    // another insurer is still in the table.
    Uncheck(962);
    ShowColumnHelp(0);
  }
  // The note ends at the membership number on this screen, one column earlier than in the base
  // version.
  void ShowColumnHelp(int col) override {
    NoteLabel(0)->setVisible(col <= P::MembershipNo);
    NoteLabel(0)->SetCurrentSection(col + 1);
  }
  // With another insurer's policy the way leads through 7508, which goes on to 7509 while 962 is
  // checked. If the check below finds that the year is not covered and the user accepts that, its
  // redirect to 7503 replaces this target.
  void NextClicked() override {
    StorePolicies();
    SetPositionToScreen(FieldChecked(962) ? 7508 : kSummary);
  }
  bool CheckValid() override {
    TXGrid* g = Table();
    // Rows without their leading cells are removed before anything is counted or tested, so an
    // abandoned row neither affects the days covered nor brings up a message.
    DeleteRowsMissingLeadingCells(g, P::StartDate, P::MembershipNo);
    const TM2DatesStatus status = CountCoveredDays(g->View());
    QString problem;
    int problemRow = 0;
    // Only the first problem is kept, and within a row the order of the tests decides: a row with
    // a wrong fund code and no membership number is reported for the code. A missing type of cover
    // comes first, but only when both dates are filled in. The message itself waits until it is
    // known that the user is not going back.
    for (const TTableRow& row : g->View()) {
      if (row.IsBlank()) continue;
      const QString id = row.Text(P::InsurerID).trimmed();
      if (row.Blank(P::TypeOfCover) && row.Filled(P::StartDate) && row.Filled(P::EndDate))
        problem = QStringLiteral("Enter the type of cover for this policy.");
      else if (id.isEmpty())
        problem = QStringLiteral("Health fund ID must be entered.");
      else if (!IsHealthInsurerCode(id))
        problem = id + QStringLiteral(" is an incorrect health fund identification code.\r") +
                  QStringLiteral("Check details of the health fund ID and enter the correct code.");
      else if (row.Blank(P::MembershipNo))
        problem = QStringLiteral("Enter the membership number for this policy.");
      else if (row.Blank(P::StartDate) || row.Blank(P::EndDate))
        problem = IncompletePolicyRowMessage(row.Number());
      if (!problem.isEmpty()) {
        problemRow = row.Number();
        break;
      }
    }
    if (!Frame().MovingBack()) {
      if (!problem.isEmpty()) {
        SetFieldVal(118, 0);
        ShowInformation(problem);
        FocusRow(problemRow);
        return false;
      }
      // The fields are first set as for a whole year: 120 checked and 365 days not liable in 117.
      // If the dates leave a gap and the user confirms it, the block below turns 119 and 120 round
      // and sets 117 back to 0.
      Check(120);
      Uncheck(119);
      SetFieldVal(117, 365);
      Check(2671);
      if (!status.FullYear) {
        const int answer = AppMessageDlg(
            QStringLiteral("The details of private patient hospital cover entered do not cover the full year.\rCheck "
                           "details entered. If you did not have private patient hospital cover \rfor the full year, "
                           "click Yes to continue or else click No to make a correction."),
            DLG_CONFIRMATION, mbYesNo);
        // Yes means that there was no cover for the full year, so the move goes on, but to the
        // questions of the No answer. Anything else keeps the user at the table to correct the
        // dates.
        if (answer != mrYes) {
          g->setFocus();
          return false;
        }
        Uncheck(120);
        Check(119);
        SetFieldVal(117, 0);
        Frame().RedirectMove(7503);  // the questions of the No answer follow
      }
    }
    // The number of children is kept in one case only: complete policies that do not cover the
    // year. 7503 then asks for that number and can show what was given before.
    if (!problem.isEmpty() || status.FullYear) SetFieldVal(118, 0);
    return TKitScreen::CheckValid();
  }
};
QIVO_REGISTER_KIT_SCREEN(TQM2_02, TKitKind::PrefilledTable,
                         {
                             .caption = ItemScreenCaption("M2"),
                             .help = 920,
                             .texts = {"As you have answered that you and all your <C12;J861>dependants<.>, "
                                       "including your <C12;J440>spouse<.>, were covered by an <C12;J858>appropriate "
                                       "level of private patient hospital cover<.> for the whole of <@IncomeYear>, "
                                       "you will need to complete the following information."},
                             .table = PolicyTable("Down- loaded|2|0|1|0|T|F|0|||||-1|0|F|F|F|",
                                                  "Select to\r  delete|0|0|2|0|F|T|0|||||3|0|F|F|F|", kPolicyWidths),
                             .notes = {kColumnHelp},
                             .showBack = false,
                         });

// 7503: the number of dependent children; then the income tests are reviewed once.
class TQM2_03 : public TKitScreen {
 public:
  TQM2_03(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) { MakeDayEdit(EditFor(118), 2); }

 protected:
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    // 7511 comes first as long as the income tests have not been reviewed; after that 7503 goes
    // straight to 7504. The move is made only if the Next button was pressed, while the review
    // mark is set in any case.
    if (NextButtonPressed()) SetPositionToScreen(IncomeTestsReviewed() ? 7504 : 7511);
  }
  // An empty box is refused but a typed 0 is accepted, so that having no children is an answer the
  // user gives and not one that is assumed.
  bool CheckValid() override {
    if (Frame().MovingBack() || !EditFor(118)->text().trimmed().isEmpty()) return true;
    return Refuse(
        QStringLiteral("Dependent children must have a value.\r\rIf you have no dependent children, enter '0'."),
        EditFor(118));
  }
};
QIVO_REGISTER_KIT_SCREEN(TQM2_03, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("M2"),
                             .help = 860,
                             .texts = {"<@QivoCapitalized> will now ask further questions to determine whether or not "
                                       "you are liable for the Medicare levy surcharge for all or part of "
                                       "<@IncomeYear>.",
                                       "<X20>Enter the number of dependent children you had during <@IncomeYear>."},
                             .controls = {Amount(118,
                                                 "Enter the number of dependent children you had at any time during "
                                                 "2009-2010 here",
                                                 ntNumeric)
                                              .Named("TaxEdit2")},
                             .showBack = false,
                         });

// 7504: an exemption category or part-year dependants? Yes: the days are counted by hand (7506);
// No: the program counts them (7507); the spouse's details come first when there is a spouse.
class TQM2_02A : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override {
    SetPositionToScreen(Frame().HasSpouse() ? 7505 : 7506);
    Check(585);
    Check(924);
    Uncheck(925);
    Check(2669);
    // 2670 remembers an earlier No, under which 117 was counted from the policies. That figure
    // must not appear on 7506 as if the user had worked it out, so it is reset when the answer
    // changes.
    if (FieldChecked(2670)) {
      SetFieldVal(117, 0);
      Uncheck(2670);
    }
  }
  // A change from Yes to No needs no reset of 117: the check on 7507 sets it again from the
  // policies before the user can go on.
  void NoClicked() override {
    SetPositionToScreen(Frame().HasSpouse() ? 7505 : 7507);
    Uncheck(585);
    Uncheck(925);
    Uncheck(924);
    Check(2670);
    Uncheck(2669);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQM2_02A, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("M2"),
                             .help = 860,
                             .texts = {"<T1>Were you or any of your <C12;J861>dependants<.><T1> in a "
                                       "<C12;J852>Medicare levy exemption<.> <T1>category at any time during "
                                       "<@IncomeYear>, or did you have <C12;J861>dependants<.><T1> who were only your "
                                       "dependants for part of <@IncomeYear>?<.>"},
                         });

// 7506: the days not liable counted by hand, and the policies.
class TQM2_11 : public TPolicyScreen {
 public:
  TQM2_11(const TKitDeclaration& d, QWidget* owner) : TPolicyScreen(d, owner) {
    MakeDayEdit(EditFor(117), 8);
    EditFor(117)->SetMaxVal(365);
  }

 protected:
  void Shown() override {
    Uncheck(962);
    // 860 is unchecked by both answers on 7501 and checked when 7506 or 7507 is shown, so it tells
    // that one of these two tables was reached.
    Check(860);
    NoteLabel(0)->hide();
  }
  void ShowColumnHelp(int col) override {
    NoteLabel(0)->setVisible(col != P::Source);
    NoteLabel(0)->SetCurrentSection(col + 1);
  }
  void NextClicked() override {
    StorePolicies();
    const double days = EditFor(117)->NumValue();
    // Only a count from above the entered-zero marker up to 365 is written here: 120 is, while a
    // typed 0 and 366 are not.
    if (days > ENTERED_ZERO && days <= 365) SetFieldVal(117, days);
    // More than 365 days: the check keeps the user here with its message.
    SetPositionToScreen(FieldChecked(962) ? 7509 : kSummary);
  }
  // The rows are cleaned and marked first, then the fund codes, the rows and last the day count
  // are checked. A wrong code or a bad day count does not stop the user from going back, but
  // CheckRows applies in both directions.
  bool CheckValid() override {
    TXGrid* g = Table();
    DeleteRowsMissingLeadingCells(g, P::StartDate, P::MembershipNo);
    MarkOtherInsurers();
    QString code;
    if (!InsurerCodesValid(g, code) && !Frame().MovingBack()) {
      ShowAppMessage(code + QStringLiteral(" is an incorrect health fund identification code.") + QStringLiteral("\r") +
                     QStringLiteral("Check the details of the health fund ID and enter the correct code."));
      g->setFocus();
      return false;
    }
    if (!CheckRows()) return false;
    TTaxEdit* days = EditFor(117);
    if (!Frame().MovingBack()) {
      // An empty box and a typed 0 are different: 0 says that the user is liable for the whole
      // year and is accepted, while empty means that the days were not worked out.
      if (days->text().trimmed().isEmpty()) {
        ShowAppMessage(
            QStringLiteral("Number of days you do not have to pay the Medicare levy surcharge must have a value."));
        days->setFocus();
        return false;
      }
      if (days->NumValue() > 365) return Refuse(QStringLiteral("The number of days cannot be more than 365."), days);
    }
    return TKitScreen::CheckValid();
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQM2_11, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption("M2"),
        .captionWidth = 420,
        .help = 442,
        .texts = {"As you or your <C12;J861>dependants<.> were in a Medicare exemption category during <@IncomeYear> "
                  "or you had dependants who were only your dependants for part of <@IncomeYear>, you will have to "
                  "manually work out the number of days for which you are <T1>NOT<T0>  liable for the Medicare "
                  "levy surcharge."},
        .controls = {Amount(117, "Enter the number of days during <@IncomeYear> for which you are <T1>NOT<T0> liable",
                            ntNumeric)
                         .Named("TaxEdit2")},
        .table = PolicyTable("Down -loaded|2|0|1|0|T|F|0|||||-1|0|F|F|F|",
                             "Select to delete|0|0|2|0|F|T|0|||||3|0|F|F|F|", kPolicyWidths),
        .notes = {kColumnHelp},
    });

// 7507: the policies; the program counts the days they cover.
class TQM2_13 : public TPolicyScreen {
 public:
  using TPolicyScreen::TPolicyScreen;

 protected:
  void Shown() override {
    Uncheck(962);
    Check(860);
    ShowColumnHelp(0);
  }
  void NextClicked() override {
    StorePolicies();
    // Unlike 7506, this screen goes to 7508 whatever the insurers are, because the user has yet to
    // see the number of days the program counted. 7508 then looks at 962.
    SetPositionToScreen(7508);
  }
  bool CheckValid() override {
    TXGrid* g = Table();
    DeleteRowsMissingLeadingCells(g, P::StartDate, P::MembershipNo);
    MarkOtherInsurers();
    const TM2DatesStatus status = CountCoveredDays(g->View());
    QString code;
    bool valid = true;
    if (!InsurerCodesValid(g, code)) {
      ShowInformation(code + QStringLiteral(" is an incorrect health fund identification code.") +
                      QStringLiteral("\r") +
                      QStringLiteral("Check the details of the health fund ID and enter the correct code."));
      g->setFocus();
      valid = false;
    }
    // The tests are chained so that a later one is skipped once an earlier one has failed, which
    // keeps it to one message. There is no early return, because 117, 119 and 120 below are set
    // even when the screen is refused.
    valid = valid && CheckRows() && TKitScreen::CheckValid();
    if (status.FullYear) {
      Check(120);
      Uncheck(119);
    } else {
      Check(119);
      Uncheck(120);
    }
    // The count from the policies is used only when the screen is valid and the cover has a gap:
    // 200 covered days give 117 = 200. For full cover or a refused screen
    // SetSurchargeDaysNotLiable settles the figure.
    if (valid && !status.FullYear)
      SetFieldVal(117, status.Days);
    else
      SetSurchargeDaysNotLiable();
    return valid;
  }
};
QIVO_REGISTER_KIT_SCREEN(TQM2_13, TKitKind::PrefilledTable,
                         {
                             .caption = ItemScreenCaption("M2"),
                             .help = 860,
                             .texts = {"Show the details of the health insurance policy or policies which provided "
                                       "private patient hospital cover for you and all your non-exempt dependants – "
                                       "if any – during <@IncomeYear>."},
                             .table = PolicyTable("Down -loaded|2|0|1|0|T|F|0|||||-1|0|F|F|F|",
                                                  "Select to delete|0|0|2|0|F|T|0|||||3|0|F|F|F|", kPolicyWidths),
                             .notes = {kColumnHelp},
                         });

// 7508: the days not liable as the program counted them.
class TQM2_15 : public TKitScreen {
 public:
  TQM2_15(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    // The text has a single tag, so the number passed in is ignored. The count is rounded to a
    // whole day, 199.6 to 200, and written in the English way whatever the language settings of
    // the computer.
    TextLabel(0)->TagEvents().onScreenTag = [](int) {
      return QLocale(QLocale::English).toString(qlonglong(std::llround(GetFieldVal(117, true))));
    };
  }

 protected:
  void Shown() override {
    // The recalculation has to come before the refresh, or the text would still show the count
    // from before it.
    RecalcDerivedFields();
    TextLabel(0)->Refresh();
  }
  void NextClicked() override { SetPositionToScreen(FieldChecked(962) ? 7509 : kSummary); }
};
QIVO_REGISTER_KIT_SCREEN(TQM2_15, TKitKind::Information,
                         {
                             .caption = ItemScreenCaption("M2"),
                             .help = 860,
                             .texts = {"<T1>Based on your answers, <@qivo> has worked out the number of days that you "
                                       "are not liable for the Medicare levy surcharge to be:<X400;T1><V117><T0;X0>"},
                         });

// 7509: the names of the other insurers.
class TQM2_07 : public TKitScreen {
 public:
  TQM2_07(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    // Rows without any of the first five cells go before the table is shown.
    if (GetFieldType(P::Layout.field) == dtList && GetFieldLst(P::Layout.field)) {
      QStringList list = *GetFieldLst(P::Layout.field);
      const qsizetype before = list.size();
      // The loop runs from the last row to the first, so removing a row does not shift the ones
      // still to be looked at. If the width were 9, a list of 27 cells would give rows at 18, 9
      // and 0. For an empty list the start is negative and the loop does not run, which relies on
      // qsizetype being signed.
      for (qsizetype r = (list.size() / P::Layout.width - 1) * P::Layout.width; r >= 0; r -= P::Layout.width) {
        bool blank = true;
        for (int c = P::StartDate; c <= P::MembershipNo; ++c) blank = blank && list[r + c].trimmed().isEmpty();
        if (blank) list.remove(r, P::Layout.width);
      }
      if (list.size() != before) SetFieldLst(P::Layout.field, list);
    }
    // Rows are deleted on the policy screen itself, which the user reaches with Back; this table
    // is there to add the insurers' names.
    RefuseRowDeletion(Table());
  }

 protected:
  void TableEdited(int col, int row) override {
    // A name belongs only to a row with another insurer's code. Text typed in the details of a
    // different row is removed at once, so it cannot get into the lodged policies.
    if (col == P::Details && !IsOtherInsurer(Table()->Cells(P::InsurerID, row))) Table()->SetCells(col, row, {});
  }
  bool CheckValid() override {
    if (Frame().MovingBack()) return true;
    // One such row without a name is enough to refuse the move, and rows of listed insurers are
    // passed over. Going back is allowed with names still open.
    for (const TTableRow& row : Table()->View())
      if (IsOtherInsurer(row.Text(P::InsurerID)) && row.Blank(P::Details)) {
        ShowInformation(QStringLiteral(
            "Enter the name of the private health insurer in the 'Other insurer details' column. \rIf you wish to "
            "change or delete any details in this table, click 'Back' to go to the original data screen."));
        FocusCell(Table(), P::Details, 1);
        return false;
      }
    return true;
  }
  // Whatever route stores the screen, the insurers' names go into the lodged policies.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    RebuildLodgedPolicies();
  }
  void NextClicked() override {
    Frame().SaveScreenFields();
    SetPositionToScreen(kSummary);
  }
};
// The table reads the same field as PolicyTable, so it keeps the same nine columns in the same
// order. Here the details column gets the room and is the one to type in, while the last three
// columns have width 0.
QIVO_REGISTER_KIT_SCREEN(TQM2_07, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("M2"),
                             .help = 451,
                             .texts = {"You have entered a registered health insurer identification code of OTH.",
                                       "Enter the name of each other insurer in the 'Other insurer details' column."},
                             .table = TKitTable{.field = P::Layout.field,
                                                .columns = {"Start\rdate|2|0|10|0|T|F|0|||||-1|0|F|F|F|",
                                                            "End\rdate|2|0|10|0|T|F|0|||||-1|0|F|F|F|",
                                                            "Type of\rcover|2|0|1|0|T|F|0|||||-1|0|F|F|F|",
                                                            "Health insurer\rID|2|0|3|0|T|F|0|||||-1|0|F|F|F|",
                                                            "Membership\rnumber|2|0|15|0|T|F|0|||||-1|0|F|F|F|",
                                                            "Other insurer\rdetails|2|0|30|0|F|F|0|A..Z,a..z,0..9, "
                                                            "||||-1|0|F|F|F|",
                                                            "Down- loaded|2|0|1|0|T|F|0|||||-1|0|F|F|F|",
                                                            "Source|2|0|8|0|T|F|0|||||-1|0|F|F|F|",
                                                            "Select|2|0|2|0|T|F|0|||||-1|0|F|F|F|"},
                                                .widths = {78, 78, 55, 90, 110, 200, 0, 0, 0},
                                                .rows = 6,
                                                .titleLines = 2,
                                                .enterColumn = P::Details},
                         });

// 7510: the taxable income for surcharge purposes was under the threshold.
QIVO_KIT_SCREEN(TInfoScreen, TQM2_06,
                {
                    .caption = ItemScreenCaption("M2"),
                    .help = 860,
                    .texts = {"<@QivoCapitalized> has determined that your <C12;J917>taxable "
                              "income for MLS purposes<.> was less than the <C12;J859>relevant "
                              "income threshold<.>. "},
                    .onNext =
                        [](TKitScreen&) {
                          // The derived fields are brought up to date before the item is left, so
                          // that what follows at 7601 starts from current figures. The screen has
                          // no input and no check, so this step is all it needs and no class is
                          // written for it.
                          RecalcDerivedFields();
                          SetPositionToScreen(kSummary);
                        },
                });

}  // namespace
