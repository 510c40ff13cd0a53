// Item T8, the zone tax offset and the overseas forces tax offset (page 62). The first half
// decides whether the taxpayer qualifies (183 days in a remote area, or with last year's or the
// first year's days) and asks the days in each zone, the remote area allowance and the days of
// overseas service; the second half asks what the base amount needs: the notional offsets for
// dependent children or students, spouse, child-housekeeper, housekeeper and sole parent, and the
// parent or invalid relative offset of item T10. The components and the offset are worked out by
// the tax calculation; each is shown on its own result screen.

#include "AdjustedTaxableIncome.h"
#include "DependantOffsets.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "FormatSettings.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "OffsetScreens.h"
#include "ProgramIdentity.h"
#include "RecalcDerivedFields.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TableLayouts.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

using namespace Offsets;

namespace {
// Runs the questions of item T8 as a chain of screens that hand over by screen number through Go,
// with the return's fields as their shared memory: a screen reads its own edits for the answer
// just typed and stored fields for what earlier screens left. The zone questions end with
// kZoneClaimed on or off, and the overseas questions use that flag to decide whether the base
// amount follows. The base amount screens then gather or clear the inputs of the components, and
// the result screens recalculate when shown. Branches that rule something out clear fields as they
// go, because later screens decide by what is stored.
enum : int {
  kSoleParentComponent = 101,
  kFirstYearDays = 427,
  // The stored sum of kADFLocality and kADFRemote, rewritten by TQ38_07::StoreDerivedFields and
  // not typed on that screen; kUNDays is the same for the other force.
  kADFDays = 424,
  kUNDays = 430,
  kADFLocality = 454,
  kADFRemote = 455,
  kUNLocality = 456,
  kUNRemote = 457,
  kSpouseATI = 464,
  kBecameResident = 467,
  kCeasedResident = 468,
  kChildHousekeeperATI = 470,
  kOtherDependant = 471,
  kChildHousekeeperDays = 472,
  kHousekeeperDays = 476,
  kSoleParentATI = 478,
  kSoleCareDays = 479,
  kRemoteDays = 486,
  kLastYearDays = 487,
  kZoneA = 488,
  kZoneB = 489,
  kSpecialAreas = 490,
  kRemoteAllowance = 491,
  kDependants = 492,
  kHousekeeperStatus = 817,
  kChildHousekeeperStatus = 818,
  kSpouseStatus = 819,
  kNotionalSpouse = 888,
  kNotionalChildHousekeeper = 889,
  kNotionalHousekeeper = 890,
  // The day total that the three zone boxes must reach. TZoneDaysScreen::Shown writes it so that
  // <V927> in the screen texts can show it.
  kExpectedDays = 927,
  // Turned on by a Yes to the remote area question and off by NotEligible. The overseas screens
  // read it to choose between going on to the base amount and leaving the item.
  kZoneClaimed = 1461,
  // Set by the question about dependent children and read several screens later, where it decides
  // whether the sole parent questions at 6235 are asked.
  kHadDependants = 2444,
  kZoneHold = 2752,
  kSpouseChanged = 2755,
};
constexpr int kLeaveItem = 6301;
// A total of 183 qualifies and 182 does not, whether it comes from one year or from two added
// together.
constexpr int kQualifyingDays = 183;
// The highest child's income that still leads to the sole care question. The texts show 1786, the
// first whole amount refused, which is written out in TQ37_02 and TQ38_18 and has to move together
// with this limit.
constexpr double kSoleParentLimit = 1785;

// The fields deleted by a No to the whole item. Those shared with item T1, such as kSpouseATI and
// kHousekeeperDays, are not in the list because TQT7_00 clears them only under conditions.
const std::vector<int> kItemFields{427, 486, 487, 488, 489, 490, 424, 430, 454, 455, 456, 457, 1461,
                                   491, 857, 858, 492, 478, 479, 855, 859, 888, 889, 890, 101, 220};
// kZoneClaimed is not in this list, so whoever deletes these fields has to turn the flag off as
// well.
const std::vector<int> kZoneDayFields{427, 486, 487, 488, 489, 490, 491};
const std::vector<int> kOverseasFields{424, 430, 454, 455, 456, 457};
const std::vector<int> kBaseAmountFields{101, 220, 478, 479, 492, 854, 855, 857, 858, 859, 888, 889, 890, 891, 892};

void Go(int screen) { SetPositionToScreen(screen); }
// A day count as typed: whole days, a blank edit none.
int64_t DaysIn(TKitScreen& s, int field) { return static_cast<int64_t>(std::trunc(s.EditFor(field)->NumValue())); }
// Reads what is stored in the return, where DaysIn reads the boxes of the open screen. Both cut
// off fractions, so 182.9 counts as 182 and falls short of 183.
int64_t StoredDays(int field) { return static_cast<int64_t>(std::trunc(GetFieldVal(field, true))); }
// Withdraws the zone claim and nothing else: day fields that no longer apply are cleared by the
// caller, and the overseas questions still follow.
void NotEligible() { SetFieldUnchecked(kZoneClaimed); }

// ---- 6201-6209: the eligibility chain ------------------------------------------------------------

class TQT7_00 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override { Go(6202); }
  void NoClicked() override {
    // The clearing and marking below depend on DeleteItemData returning true; the jump out of the
    // item happens either way.
    if (DeleteItemData(kItemFields, true)) {
      MarkReviewed(QStringLiteral("TQT7_00"));
      SetFieldUnchecked(kSpouseChanged);
      // Both bounds count as inside: with 1 to 5, a status of 5 keeps the shared fields, while 0
      // or 6 clears them.
      auto codeIn = [](int field, int from, int to) {
        const double v = GetFieldVal(field);
        return v >= from && v <= to;
      };
      // Item T1 keeps the details it uses itself.
      if (!codeIn(kSpouseStatus, 1, 5))
        for (int f : {kSpouseATI, kBecameResident, kCeasedResident}) ClearField(f);
      if (!codeIn(kChildHousekeeperStatus, 1, 3))
        for (int f : {kChildHousekeeperATI, kOtherDependant, kChildHousekeeperDays}) ClearField(f);
      if (!codeIn(kHousekeeperStatus, 1, 4)) ClearField(kHousekeeperDays);
    }
    Go(kLeaveItem);
  }
};

class TQT7_01 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override {
    // The claim counts as made from here on; the day screens that follow withdraw it through
    // NotEligible if the days do not qualify.
    SetFieldChecked(kZoneClaimed);
    Go(6203);
  }
  // A No here ends the zone part but not the item: the overseas question at 6214 still comes, and
  // finds kZoneClaimed off.
  void NoClicked() override {
    DeleteItemData(kZoneDayFields, true);
    NotEligible();
    Go(6214);
  }
};

// A day edit screen of the chain.
class TZoneDaysQuestion : public TKitScreen {
 public:
  // The field must be one that the screen's declaration gives an edit for, since the edit is
  // looked up by it right here.
  TZoneDaysQuestion(const TKitDeclaration& declaration, QWidget* owner, int field)
      : TKitScreen(declaration, owner), FField(field) {
    MakeDayEdit(EditFor(field));
  }

 protected:
  // Takes the number from the edit and not from the stored field, so the derived screens judge
  // what is typed now.
  int64_t Days() { return DaysIn(*this, FField); }

 private:
  int FField;
};

class TQ38_01 : public TZoneDaysQuestion {
 public:
  TQ38_01(const TKitDeclaration& d, QWidget* o) : TZoneDaysQuestion(d, o, kRemoteDays) {}

 protected:
  // There are three ways on. From 1 to 182 days, last year's days are needed too (6204); 183 or
  // more qualify alone (6212); under 1 the zone claim ends (6209). So 100 goes to 6204, 183 to
  // 6212 and a blank to 6209.
  void NextClicked() override {
    const int64_t days = Days();
    if (days >= 1 && days < kQualifyingDays) {
      Go(6204);
      return;
    }
    // Earlier years play no part in either remaining case, so days from a former answer, say 90
    // for last year, must not stay in the return.
    ClearField(kLastYearDays);
    ClearField(kFirstYearDays);
    if (days < 1) {
      NotEligible();
      Go(6209);
    } else {
      Go(6212);
    }
  }
};

class TQ38_01a : public TZoneDaysQuestion {
 public:
  TQ38_01a(const TKitDeclaration& d, QWidget* o) : TZoneDaysQuestion(d, o, kLastYearDays) {}

 protected:
  // Exactly 365 days last year leads to the question about a continuous period. Otherwise last
  // year's days must be below 183 and bring the two-year sum to at least 183: 100 stored and 90
  // typed make 190 and go to 6205, while 100 and 80 make 180 and go to 6209. Last-year days from
  // 183 to 364 go to 6209 as well.
  void NextClicked() override {
    const int64_t days = Days();
    if (days == 365) {
      Go(6206);
    } else if (days >= 1 && days < kQualifyingDays && StoredDays(kRemoteDays) + days >= kQualifyingDays) {
      Go(6205);
    } else {
      // Needed on this branch alone: TQ38_02 clears the field itself on either answer, and the
      // 365-day branch may go on to ask for it.
      ClearField(kFirstYearDays);
      NotEligible();
      Go(6209);
    }
  }
};

class TQ38_01b : public TZoneDaysQuestion {
 public:
  TQ38_01b(const TKitDeclaration& d, QWidget* o) : TZoneDaysQuestion(d, o, kFirstYearDays) {}

 protected:
  void NextClicked() override {
    const int64_t days = Days();
    // Zero needs no test of its own. TQ38_01 lets 1 to 182 days through to this path, so a typed 0
    // leaves the sum under 183 and is refused. With 100 days stored, 83 is the least that passes.
    if (days < kQualifyingDays && StoredDays(kRemoteDays) + days >= kQualifyingDays) {
      Go(6208);
    } else {
      NotEligible();
      Go(6209);
    }
  }
};

// ---- 6210-6212: the days in each zone -------------------------------------------------------------

class TZoneDaysScreen : public TKitScreen {
 public:
  // The screen filters the events of its three boxes, so that the running total and the limit are
  // checked while the user types.
  TZoneDaysScreen(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    for (int f : {kZoneA, kZoneB, kSpecialAreas}) {
      MakeDayEdit(EditFor(f));
      EditFor(f)->installEventFilter(this);
    }
    // The tag number in a text is used as a field number, which is how <V927> comes to show
    // kExpectedDays.
    ShowInTags(*this, [](int tag) { return GetFieldAsText(tag); });
    // The wording a screen reader reads out.
    if (VisionImpairedMode) SetCaption(kZoneA, QStringLiteral("Number of days in <C12;J831>zone. A<.>"));
  }

 protected:
  // The days the zones must add up to.
  virtual int64_t ExpectedDays() const = 0;
  // The text must contain %1, which CheckValid fills with the expected total.
  virtual QString NotEqualMessage() const = 0;
  // A screen that returns true here is held to the exact total even when the user moves back.
  virtual bool ComparesWhileGoingBack() const { return false; }

  // The target is worked out at each showing because the answers behind it may have changed. It
  // has to be stored before RefreshTexts, which reads it back for the text, and set before ShowSum
  // switches the key check on.
  void Shown() override {
    // Caps the target at one year: stored days of 200 and 200 would ask for 365, not 400.
    FExpected = std::min<int64_t>(ExpectedDays(), 365);
    SetFieldInt(kExpectedDays, FExpected);
    RefreshTexts(*this);
    ShowSum();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Before the first ShowSum the expected total is still 0 and any day typed would exceed it, so
    // FShownOnce holds the check back until then.
    if (event->type() == QEvent::KeyRelease && FShownOnce) {
      ShowSum();
      // An excess resets all three boxes, not just the one being typed in: with 190 expected, 150
      // and 50 make 200 and both are lost. A total that is too low passes here, since the user may
      // still be typing; CheckValid deals with it.
      if (Sum() > FExpected) {
        QApplication::beep();
        ShowInformation(TooManyMessage());
        Zero();
      }
    }
    return TKitScreen::eventFilter(watched, event);
  }

  // The excess is tested first and resets the boxes, so on the way forward the equality test meets
  // nothing but shortfalls. Moving back skips both tests, unless ComparesWhileGoingBack returns
  // true; a wrong total is then refused with the typed days left in place.
  bool CheckValid() override {
    const bool back = Frame().MovingBack();
    if (!back && Sum() > FExpected) {
      ShowInformation(TooManyMessage());
      Zero();
      EditFor(kZoneA)->setFocus();
      return false;
    }
    if ((!back || ComparesWhileGoingBack()) && Sum() != FExpected)
      return Refuse(NotEqualMessage().arg(FExpected), EditFor(kZoneA));
    return TKitScreen::CheckValid();
  }

  void NextClicked() override { Go(6213); }

 private:
  // Each box is cut to whole days before it is added, so 1.5 and 1.5 count as 2.
  int64_t Sum() {
    int64_t sum = 0;
    for (int f : {kZoneA, kZoneB, kSpecialAreas}) sum += DaysIn(*this, f);
    return sum;
  }
  QString TooManyMessage() const {
    return QStringLiteral("The total number of days is greater than %1. Correct before continuing.").arg(FExpected);
  }
  // Text set by code brings no key release, so the total line has to be refreshed here.
  void Zero() {
    for (int f : {kZoneA, kZoneB, kSpecialAreas}) EditFor(f)->setText(QStringLiteral("0"));
    ShowSum();
  }
  // Also switches on the key check through FShownOnce, so it must not run before FExpected is set.
  // The total line is looked up by the name NoDays that ZoneDayRows gives it; without such a line
  // nothing is shown.
  void ShowSum() {
    FShownOnce = true;
    if (auto* l = Named<TTextLbl>("NoDays")) l->SetText(QStringLiteral("Total number of days entered: %1").arg(Sum()));
  }

  int64_t FExpected = 0;
  bool FShownOnce = false;
};

class TQ38_03 : public TZoneDaysScreen {
 public:
  using TZoneDaysScreen::TZoneDaysScreen;

 protected:
  // This year's days plus those of the first year of the continuous period: 100 and 90 ask the
  // user to spread 190 days over the zones.
  int64_t ExpectedDays() const override { return StoredDays(kRemoteDays) + StoredDays(kFirstYearDays); }
  QString NotEqualMessage() const override {
    return QStringLiteral("The total number of days entered should be equal to %1. Correct before continuing.");
  }
};
class TQ38_03a : public TZoneDaysScreen {
 public:
  using TZoneDaysScreen::TZoneDaysScreen;

 protected:
  int64_t ExpectedDays() const override { return StoredDays(kRemoteDays) + StoredDays(kLastYearDays); }
  QString NotEqualMessage() const override {
    return QStringLiteral("The total number of days should be equal to %1. Correct before continuing.");
  }
  // The total must match in both directions here: with 190 expected and 180 entered, a move back
  // is refused too.
  bool ComparesWhileGoingBack() const override { return true; }
};
class TQ38_03b : public TZoneDaysScreen {
 public:
  using TZoneDaysScreen::TZoneDaysScreen;

 protected:
  // No earlier year is added, because this path is taken when the current year reaches 183 days by
  // itself.
  int64_t ExpectedDays() const override { return StoredDays(kRemoteDays); }
  QString NotEqualMessage() const override {
    return QStringLiteral("The total number of days should be equal to %1. Correct before continuing.");
  }
};

// ---- 6214-6217: overseas forces ---------------------------------------------------------------------

void ClearBaseAmount() {
  // For use when no claim is left that a base amount could belong to. The review mark is set only
  // if DeleteItemData returns true.
  if (DeleteItemData(kBaseAmountFields, true)) MarkReviewed(QStringLiteral("TQ38_05"));
}

class TQT7_02 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override { Go(6215); }
  // A standing zone claim still needs its base amount, so the user goes on to 6217. Without one
  // nothing in the item is left to claim, and the base amount data is removed before leaving.
  void NoClicked() override {
    DeleteItemData(kOverseasFields, true);
    if (FieldChecked(kZoneClaimed)) {
      Go(6217);
      return;
    }
    ClearBaseAmount();
    Go(kLeaveItem);
  }
};

// 6215: the days of overseas service. A force's remote-area days are asked only once its days in
// the overseas locality are given, and the two together cannot exceed the year. Days that exceed it
// are refused as they are typed, and by every move and save while they stand: the boxes keep what
// was typed for the user to correct, and the return keeps the force's days it held before.
class TQ38_07 : public TKitScreen {
 public:
  TQ38_07(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    for (int f : {kADFLocality, kADFRemote, kUNLocality, kUNRemote}) {
      MakeDayEdit(EditFor(f));
      EditFor(f)->installEventFilter(this);
    }
    // textChanged also fires for text set by code, so a locality box filled from the return opens
    // its remote box without a key press. The call after the loop settles the state for boxes that
    // start out blank.
    for (int f : {kADFLocality, kUNLocality})
      connect(EditFor(f), &QLineEdit::textChanged, this, [this] { ApplyEnabling(); });
    ApplyEnabling();
  }

 protected:
  // Copies what the return holds before the user types. StoreDerivedFields falls back on this
  // copy, which keeps a blank field apart from a 0.
  void Shown() override {
    ApplyEnabling();
    for (int f : {kADFLocality, kADFRemote, kUNLocality, kUNRemote}) FHeld[f] = {FieldEmpty(f), GetFieldVal(f)};
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease) {
      // A key in either box of a force tests that force alone. The limit of 365 applies to each
      // force by itself; the days of the two forces are not added together for it.
      if (watched == EditFor(kADFLocality) || watched == EditFor(kADFRemote)) CheckForce(kADFLocality, kADFRemote);
      if (watched == EditFor(kUNLocality) || watched == EditFor(kUNRemote)) CheckForce(kUNLocality, kUNRemote);
    }
    return TKitScreen::eventFilter(watched, event);
  }

  // A click on a closed remote-area box says what to give first.
  void mousePressEvent(QMouseEvent* event) override {
    // Qt passes a press on a disabled child on to its parent, so it arrives here and the closed
    // box is recognised by its geometry.
    const QPoint at = event->position().toPoint();
    if (!EditFor(kADFRemote)->isEnabled() && EditFor(kADFRemote)->geometry().contains(at))
      ShowInformation(QStringLiteral(
          "You must enter the number of days during the tax year (excluding those days for which your Kelvandian "
          "Defence Force income was exempt from income tax) you were in a prescribed overseas locality before this "
          "field can be accessed."));
    else if (!EditFor(kUNRemote)->isEnabled() && EditFor(kUNRemote)->geometry().contains(at))
      ShowInformation(QStringLiteral(
          "You must enter the number of days during the tax year (excluding those days for which your United Nations "
          "armed force income was exempt from income tax) you were in a prescribed overseas locality as a member of a "
          "United Nations armed force before this field can be accessed."));
    TKitScreen::mousePressEvent(event);
  }

  // The year limit stops a move unless it goes back. On the way back the base class check alone
  // decides, and StoreDerivedFields keeps the excess days out of the return.
  bool CheckValid() override {
    if (!Frame().MovingBack())
      for (auto [locality, remote] : kForces)
        if (Exceeds(locality, remote)) {
          return Refuse(kTooManyDays, EditFor(locality));
        }
    return TKitScreen::CheckValid();
  }
  void NextClicked() override {
    // A single day in one of the four boxes is enough to go on to the base amount at 6217; if all
    // are blank or 0, the user goes to 6216.
    const double all = Value(kADFLocality) + Value(kADFRemote) + Value(kUNLocality) + Value(kUNRemote);
    Go(all > 0.5 ? 6217 : 6216);
  }
  // The day totals are stored however the screen is left; a force whose days exceed the year keeps
  // the days the return held before.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    for (auto [locality, remote] : kForces)
      for (int f : {locality, remote}) {
        if (!Exceeds(locality, remote)) {
          // Days that fit become the new copy, so a later excess falls back to the last days that
          // fitted and not to those of the first showing.
          FHeld[f] = {FieldEmpty(f), GetFieldVal(f)};
          continue;
        }
        // With 200 and 50 held and 300 and 100 typed, the sum of 400 is over 365 and the fields go
        // back to 200 and 50. A field held as blank is cleared instead of set to 0, and a field
        // with no copy is treated as blank.
        const THeld held = FHeld.value(f, THeld{true, 0});
        held.empty ? ClearField(f) : SetFieldVal(f, held.value);
      }
    // Added up after the loop and from the fields, not the boxes, so the total agrees with
    // restored days: held days of 200 and 50 store 250 even while the boxes add up to 400.
    SetFieldVal(kADFDays, GetFieldVal(kADFLocality) + GetFieldVal(kADFRemote));
    SetFieldVal(kUNDays, GetFieldVal(kUNLocality) + GetFieldVal(kUNRemote));
  }

 private:
  // The locality comes first in each pair: the remote box depends on it, and it gets the focus
  // when the days are refused.
  static constexpr std::pair<int, int> kForces[] = {{kADFLocality, kADFRemote}, {kUNLocality, kUNRemote}};
  static inline const QString kTooManyDays = QStringLiteral(
      "Check the number of days entered. The total number of days cannot exceed 365. Correct before continuing.");
  struct THeld {
    bool empty;
    double value;
  };

  // A blank box is taken as 0 here, whatever NumValue would give for it.
  double Value(int field) { return EditFor(field)->text().trimmed().isEmpty() ? 0 : EditFor(field)->NumValue(); }
  // The same as a sum over 365: 300 and 65 pass, 300 and 66 do not. With the remote box blank, 366
  // days in the locality are over by themselves.
  bool Exceeds(int locality, int remote) { return Value(remote) > 365 - Value(locality); }

  // Emptying a locality box also discards its remote days, because the user could no longer edit
  // them in a closed box. This is connected to the locality boxes alone, so clearing a remote box
  // does not call it again.
  void ApplyEnabling() {
    for (auto [locality, remote] : kForces) {
      const bool open = Value(locality) > ENTERED_ZERO;
      TTaxEdit* edit = EditFor(remote);
      if (!open && !edit->text().isEmpty()) edit->clear();
      edit->setEnabled(open);
      edit->SetLostFocusedColor(open ? QColor(Qt::white) : QColor(192, 192, 192));
    }
  }

  // Days that exceed the year are refused as they are typed: the user is told once for what was
  // typed, and the locality box takes the focus to correct it.
  void CheckForce(int locality, int remote) {
    if (!Exceeds(locality, remote)) {
      // Once the days fit, the refusal is forgotten, so typing the same excess again brings the
      // message again.
      FRefused.remove(locality);
      return;
    }
    // The bar keeps the two boxes apart; without it 366 with 12 and 36 with 612 would both read
    // 36612.
    const QString typed = EditFor(locality)->text() + QLatin1Char('|') + EditFor(remote)->text();
    // Every key release in the boxes leads here, even from a key that changes nothing, so without
    // this test the message would come back for the same days.
    if (FRefused.value(locality) == typed) return;
    FRefused[locality] = typed;
    QApplication::beep();
    ShowInformation(kTooManyDays);
    EditFor(locality)->setFocus();
    EditFor(locality)->selectAll();
  }

  QHash<int, THeld> FHeld;
  QHash<int, QString> FRefused;  // per force, the days last refused as typed
};

// ---- 6218-6241: the base amount ---------------------------------------------------------------------

// 6219: the notional tax offset of each dependent child or student; the child with the largest
// amount is counted at the first child's rate.
class TQ38_05 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;
  using Z = TZoneDependantsTable;

  // Amounts for a full 365 days. A dependant who is not a student is worth 282, or 376 when
  // counted as the first child.
  static constexpr double kStudentRate = 376, kChildRate = 282, kFirstChildRate = 376;

  // Scales the yearly rate by the days, takes off the income reduction, rounds, and stops at zero.
  // For 365 days at 376 with an ati of 290, the reduction is 8 / 4 = 2 and the result 374.
  static double NotionalOffset(int64_t days, double rate, int64_t ati) {
    double offset = days * rate / 365;
    // The reduction starts above 286 but is measured from 282, so it sets in with a step: 286
    // takes off nothing and 287 takes off 1.25. Dividing by 4.0 keeps the quarters that
    // whole-number division would drop.
    if (ati > 286) offset -= (ati - 282) / 4.0;
    // nearbyint follows the current rounding mode, and the default one sends halves to even: an
    // ati of 288 takes 1.5 off 376, and 374.5 becomes 374.
    offset = std::nearbyint(offset);  // halves to even
    // At 376 for the full year, an ati of 1786 takes off 1504 / 4 = 376 and leaves nothing; a
    // higher one would turn the offset negative.
    return offset < 0 ? 0 : offset;
  }

 protected:
  void Shown() override {
    TextLabel(1)->SetCurrentSection(1);
    Recompute();
  }
  void TableCellEntered(int col, int) override {
    // Section numbers run one ahead of column numbers, so a cell in column 4 highlights <s5> of
    // the instructions. Columns 5 and 6, which are worked out, leave the highlight where it was.
    if (col >= 0 && col <= 4) TextLabel(1)->SetCurrentSection(col + 1);
    Recompute();
  }
  void TableEdited(int col, int row) override {
    // A row has to start with its name: an entry in another column is wiped again while the name
    // is blank.
    if (col != Z::Name && Table()->Cells(Z::Name, row).trimmed().isEmpty()) Table()->SetCells(col, row, QString());
  }
  void NextClicked() override {
    MarkReviewed(QStringLiteral("TQ38_05"));
    // The order matters: the offsets are worked out, then saved, then the derived fields are
    // recalculated. Otherwise the calculation could run on offsets from before the last edit.
    Recompute();
    Frame().SaveScreenFields();
    RecalcDerivedFields();
    Go(6220);
  }
  // The offsets are the table's own: whichever way the screen is left they are worked out first.
  bool CheckValid() override {
    Recompute();
    return TKitScreen::CheckValid();
  }

 private:
  // Text that is not a whole number, such as a blank or 12.5, counts as 0. Spaces are trimmed
  // first, so the padded figures written by Cell can be read back.
  static int64_t WholeNumber(const QString& text) {
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
  }
  static QString Cell(double amount) { return QStringLiteral("%1").arg(static_cast<qint64>(amount), 8); }

  // Works in two passes, since the largest first-child amount is known only when the rows have
  // been gone through. Two children who are not students, each with 365 days and no income, get
  // 282 each at first, with 376 as first-child amount; the second pass lifts one of them to 376,
  // making 658 in all. The first pass rewrites the offsets, which undoes an earlier lift, so the
  // method can be run again and again.
  void Recompute() {
    TXGrid* g = Table();
    double largest = 0;
    for (int r = 1; r < g->RowCount(); ++r) {
      const int64_t age = WholeNumber(g->Cells(Z::Age, r)), ati = WholeNumber(g->Cells(Z::ATI, r)),
                    days = WholeNumber(g->Cells(Z::Days, r));
      const bool student = g->Cells(Z::Student, r).contains(QLatin1Char('Y'), Qt::CaseInsensitive);
      const bool named = !g->Cells(Z::Name, r).trimmed().isEmpty();
      // The age limits are inclusive: a student of 25 gets 376 and one of 26 nothing; a child of
      // 21 who is not a student gets 282 and one of 22 nothing. A blank age reads as 0 and so
      // falls within the limit.
      const double rate = student && age <= 25 ? kStudentRate : !student && age <= 21 ? kChildRate : 0;
      // A row without a name gets a blank cell and not a 0.
      g->SetCells(Z::NotionalOffset, r, named ? Cell(NotionalOffset(days, rate, ati)) : QString());
      if (!student && age <= 21) {
        const double first = NotionalOffset(days, kFirstChildRate, ati);
        g->SetCells(Z::FirstChildAmount, r, named ? Cell(first) : QString());
        largest = std::max(largest, first);
      } else {
        g->SetCells(Z::FirstChildAmount, r, QString());
      }
    }
    for (int r = 1; r < g->RowCount(); ++r) {
      const bool student = g->Cells(Z::Student, r).contains(QLatin1Char('Y'), Qt::CaseInsensitive);
      // The amount is read back from the cell for this comparison. NotionalOffset has already
      // rounded it, so the cast to a whole number loses nothing.
      if (student || g->Cells(Z::FirstChildAmount, r).isEmpty() ||
          WholeNumber(g->Cells(Z::FirstChildAmount, r)) != static_cast<int64_t>(largest))
        continue;
      g->SetCells(Z::NotionalOffset, r, g->Cells(Z::Name, r).trimmed().isEmpty() ? QString() : Cell(largest));
      // Stops at the first match, so of several rows with the same largest amount only the topmost
      // is lifted.
      break;
    }
  }
};

// A result screen: it works the components out again when shown and shows one of them.
class TComponentResult : public TKitScreen {
 public:
  TComponentResult(const TKitDeclaration& declaration, QWidget* owner, int field)
      : TKitScreen(declaration, owner), FField(field) {
    // The tag number is ignored: a value tag in the text of such a screen shows the one field it
    // was built for.
    ShowInTags(*this, [this](int) { return WholeMoney(GetFieldVal(FField)); });
  }

 protected:
  void Shown() override {
    // Field 220 is the offset itself and needs CalcZoneOffset, while the components come from
    // RecalcDerivedFields. Either has to run before RefreshTexts, or the text would show the
    // amount from before the recalculation.
    if (FField == 220)
      CalcZoneOffset();
    else
      RecalcDerivedFields();
    RefreshTexts(*this);
  }

 private:
  int FField;
};

// After the sole parent component: the relative component, unless the income is over the limit.
void AfterSoleParent() {
  // A filled field 262 selects the test on family income, a blank one the test on the taxpayer's
  // income alone.
  const bool over = FieldNotEmpty(262) ? FamilyOverLimit() : TaxpayerOverLimit();
  Go(over ? 6243 : 6239);
}

class TQ38_12 : public TComponentResult {
 public:
  TQ38_12(const TKitDeclaration& d, QWidget* o) : TComponentResult(d, o, 855) {}

 protected:
  void NextClicked() override {
    // Without a spouse the spouse question is passed over, and the child-housekeeper question at
    // 6226 comes next. In both cases a taxpayer over the limit is sent to another screen instead,
    // 6245 or 6242.
    if (Frame().HasSpouse())
      Go(TaxpayerOverLimit() ? 6245 : 6221);
    else
      Go(TaxpayerOverLimit() ? 6242 : 6226);
    RecalcDerivedFields();
  }
};
class TQ38_11 : public TComponentResult {
 public:
  TQ38_11(const TKitDeclaration& d, QWidget* o) : TComponentResult(d, o, 854) {}

 protected:
  void NextClicked() override {
    RecalcDerivedFields();
    Go(6226);
  }
};
class TQ38_14 : public TComponentResult {
 public:
  TQ38_14(const TKitDeclaration& d, QWidget* o) : TComponentResult(d, o, 891) {}

 protected:
  void NextClicked() override { Go(6231); }
};
class TQ38_16 : public TComponentResult {
 public:
  TQ38_16(const TKitDeclaration& d, QWidget* o) : TComponentResult(d, o, 892) {}

 protected:
  // The sole parent questions at 6235 are asked only of someone who had dependent children or
  // students; others jump to 6239.
  void NextClicked() override { Go(FieldChecked(kHadDependants) ? 6235 : 6239); }
};
class TQ37_04b : public TComponentResult {
 public:
  TQ37_04b(const TKitDeclaration& d, QWidget* o) : TComponentResult(d, o, kSoleParentComponent) {}

 protected:
  void NextClicked() override { AfterSoleParent(); }
};
class TQ38_17 : public TComponentResult {
 public:
  TQ38_17(const TKitDeclaration& d, QWidget* o) : TComponentResult(d, o, 483) {}

 protected:
  void NextClicked() override { Go(6241); }
};
// The offset's result. The helpdesk build also shows the components and the day counts it was
// worked out from.
class TQ38_09 : public TComponentResult {
 public:
  // The panel is built in either mode and made visible only in helpdesk mode. Its labels are
  // children of rowsPanel, so Qt deletes them along with it, and FValues merely points to them.
  TQ38_09(const TKitDeclaration& d, QWidget* o) : TComponentResult(d, o, 220) {
    auto* rowsPanel = new TKitGridPanel("CalcRows", this);
    // The days flag picks the format in ShowComponents: a plain figure for day counts, money for
    // the rest.
    const struct {
      const char* caption;
      int field;
      bool days;
    } rows[] = {{"Zone", 857, false},
                {"Defence force", 858, false},
                {"United Nations", 859, false},
                {"Notional dependants", 855, false},
                {"Child-housekeeper", 891, false},
                {"Sole parent", 101, false},
                {"Spouse", 854, false},
                {"Housekeeper", 892, false},
                {"Invalid relative", 483, false},
                {"Days in zone A", 488, true},
                {"Days in zone B", 489, true},
                {"Days in special areas", 490, true},
                {"Days with the defence force", 424, true},
                {"Days with the United Nations", 430, true}};
    for (const auto& row : rows) {
      auto* value = new QLabel(rowsPanel);
      value->setObjectName(QStringLiteral("CalcPanel%1").arg(row.field));
      value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Room for a figure of twelve digits: the panel is laid out before its figures are shown.
      value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("$99,999,999,999.00")));
      rowsPanel->AddRow(QString::fromLatin1(row.caption), {value});
      FValues.push_back({value, row.field, row.days});
    }
    const TTextLbl* text = TextLabel(0);
    QWidget* panel = FramedGridPanel(rowsPanel, QString(), "CalcPanel", kCalcPanelWidth);
    panel->move(text->x(), text->y() + text->height() + 12);
    panel->setVisible(HelpdeskMode);
    if (HelpdeskMode) {
      // The offset is calculated first, because ShowComponents only reads fields and would
      // otherwise show old figures.
      CalcZoneOffset();
      ShowComponents();
    }
  }

 protected:
  void Shown() override {
    // The base class recalculates and must come first, or the panel would lag behind the offset
    // shown above it.
    TComponentResult::Shown();
    if (HelpdeskMode) ShowComponents();
  }
  void NextClicked() override { Go(kLeaveItem); }

 private:
  void ShowComponents() {
    for (const TValue& v : FValues)
      v.label->setText(v.days ? FormatFixed(GetFieldVal(v.field), 2) : FormatMoney(GetFieldVal(v.field), 2));
  }
  struct TValue {
    QLabel* label;
    int field;
    bool days;
  };
  static constexpr int kCalcPanelWidth = 400;
  std::vector<TValue> FValues;
};

// The notional child-housekeeper (6226) and housekeeper (6231) questions: the income tests decide
// where a Yes goes.
TScreenMove ComponentYes(int flag, int taxpayerReview, int spouseDetails, int details) {
  // Captures by value, because the returned function is run by the screen after this call has
  // ended and its parameters are gone. Incomplete incomes are sent to be filled in before anything
  // is compared with the limit, and with a spouse the family income is what counts. An income
  // equal to kIncomeLimit still goes to the details; anything above goes to 6242.
  return [=](TKitScreen& s) {
    // The Yes is recorded first, so it stands even if the income then turns out to be over the
    // limit.
    SetFieldChecked(flag);
    if (!IsTaxpayerATIComplete())
      Go(taxpayerReview);
    else if (s.Frame().HasSpouse())
      Go(!IsSpouseATIComplete() ? spouseDetails : CalcFamilyATI(false) > kIncomeLimit ? 6242 : details);
    else
      Go(CalcTaxpayerATI() > kIncomeLimit ? 6242 : details);
  };
}
// The flag must be the one given to ComponentYes on the same screen, so that a changed answer
// undoes the earlier one.
TScreenMove ComponentNo(int flag, int next) {
  return [=](TKitScreen&) {
    SetFieldUnchecked(flag);
    Go(next);
  };
}

class TQ37_02 : public TKitScreen {
 public:
  TQ37_02(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    EditFor(kSoleParentATI)->setMaxLength(8);
    ShowInTags(*this, [](int) { return WholeMoney(1786); });
  }

 protected:
  void NextClicked() override {
    // An income of 1785 goes on to the sole care question, 1786 does not. On refusal the care days
    // and the component are cleared, while the income itself stays for the user to see or correct.
    if (EditFor(kSoleParentATI)->NumValue() > kSoleParentLimit) {
      ClearField(kSoleCareDays);
      ClearField(kSoleParentComponent);
      Go(6240);
    } else {
      Go(6237);
    }
  }
};

class TQ37_04 : public TKitScreen {
 public:
  TQ37_04(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    MakeDayEdit(EditFor(kSoleCareDays));
  }

 protected:
  bool CheckValid() override {
    // The day count is demanded when moving on; a user who goes back may leave it unanswered.
    if (!Frame().MovingBack() &&
        !CheckDays(*this, kSoleCareDays,
                   QStringLiteral("You must enter the number of days.\r\nIf it was zero, enter '0'. If it was for the "
                                  "full year, enter '365'."),
                   QStringLiteral(" ")))
      return false;
    return TKitScreen::CheckValid();
  }
  void NextClicked() override {
    RecalcDerivedFields();
    Go(6238);
  }
};

class TQ38_18 : public TKitScreen {
 public:
  TQ38_18(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowInTags(*this, [](int) { return WholeMoney(1786); });
  }

 protected:
  void NextClicked() override { AfterSoleParent(); }
};

// ---- the notices of a lost component --------------------------------------------------------------

class TQT8_SpouseOffsetNotEntitled : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // Losing these components does not end the chain: with dependants the sole parent questions
  // still follow, and otherwise the income test decides between 6243 and 6239.
  void NextClicked() override {
    if (FieldChecked(kHadDependants))
      Go(6235);
    else
      Go((Frame().HasSpouse() ? FamilyOverLimit() : TaxpayerOverLimit()) ? 6243 : 6239);
  }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQT7_00, TKitKind::YesNo,
    {.caption = ItemScreenCaption("T8"),
     .help = 45,
     .texts = {"<T1>Are you entitled to claim a zone tax offset or an overseas forces tax offset?<.>",
               "You may be entitled to a zone tax offset if you lived or worked in a remote or isolated area, and to "
               "an overseas forces tax offset if you served in a specified overseas locality."}});
QIVO_REGISTER_KIT_SCREEN(
    TQT7_01, TKitKind::YesNo,
    {.caption = ItemScreenCaption("T8"),
     .help = 827,
     .texts = {"<T1>Are you entitled to claim a zone tax offset for living or working in a <C12;J45>remote or isolated "
               "area<.;T1> of Kelvandia, not including an offshore oil or gas rig?<.>"}});
QIVO_REGISTER_KIT_SCREEN(
    TQ38_01, TKitKind::Entry,
    {.caption = ItemScreenCaption("T8"),
     .captionWidth = 400,
     .help = 827,
     .controls = {Amount(kRemoteDays,
                         "How many days did you live or work in a remote area between <@StartTaxYear_Long> and "
                         "<@EndTaxYear_Long> (the <@IncomeYear> income year)?",
                         ntNumeric)
                      .Named("TaxEdit1")}});
QIVO_REGISTER_KIT_SCREEN(
    TQ38_01a, TKitKind::Entry,
    {.caption = ItemScreenCaption("T8"),
     .captionWidth = 400,
     .help = 827,
     .controls = {
         Amount(kLastYearDays,
                "How many days did you live or work in a remote area in the <@PreviousIncomeYear> income year? "
                "Do not include days you used for an overseas forces tax offset that year.",
                ntNumeric)
             .Named("TaxEdit1")}});
// Only a No keeps the zone claim going. Both answers clear the first-year days, since the total
// that follows a No rests on this year and last year alone.
QIVO_KIT_SCREEN(TYesNoScreen, TQ38_02,
                {.caption = ItemScreenCaption("T8"),
                 .help = 827,
                 .texts = {"<T1>Were you entitled to a zone tax offset for the <@PreviousIncomeYear> income year?<T0>"},
                 .onYes =
                     [](TKitScreen&) {
                       ClearField(kFirstYearDays);
                       NotEligible();
                       Go(6209);
                     },
                 .onNo =
                     [](TKitScreen&) {
                       ClearField(kFirstYearDays);
                       Go(6211);
                     }});
// Follows 365 days in the year before. A Yes does not qualify yet: 6207 asks for the days in the
// first year of the period, which must bring the sum to 183.
QIVO_KIT_SCREEN(TYesNoScreen, TQ38_02b,
                {.caption = ItemScreenCaption("T8"),
                 .help = 827,
                 .texts = {"<T1>Have you lived or worked continuously in a remote area for less than five years, where "
                           "<@StartLastYear_Long> is included in the continuous period?<T0>"},
                 .onYes = GoToScreen(6207),
                 .onNo = [](TKitScreen&) {
                   NotEligible();
                   ClearField(kFirstYearDays);
                   Go(6209);
                 }});
QIVO_REGISTER_KIT_SCREEN(
    TQ38_01b, TKitKind::Entry,
    {.caption = ItemScreenCaption("T8"),
     .captionWidth = 400,
     .help = 827,
     .controls = {Amount(kFirstYearDays,
                         "How many days did you live or work in a remote area in the first income year of that "
                         "continuous period? Do not include days you used for an overseas forces tax offset that year.",
                         ntNumeric)
                      .Named("TaxEdit1")}});
// The last test on the first-year path: a Yes withdraws the claim although the days reached 183,
// and a No goes on to dividing the days between the zones.
QIVO_KIT_SCREEN(TYesNoScreen, TQ38_02c,
                {.caption = ItemScreenCaption("T8"),
                 .help = 827,
                 .texts = {"<T1>Were you entitled to a zone tax offset in the first income year?<T0>"},
                 .onYes =
                     [](TKitScreen&) {
                       NotEligible();
                       Go(6209);
                     },
                 .onNo = GoToScreen(6210)});
QIVO_KIT_SCREEN(TInfoScreen, TQ38_02a,
                {.caption = ItemScreenCaption("T8"),
                 .help = 827,
                 .texts = {"Based on your answers, you are not eligible for a zone tax offset."},
                 .onNext = [](TKitScreen&) {
                   // This matters beyond this screen: TQ38_08 adds up the three zone fields, so
                   // days left from an earlier answer could still carry a refused claim on to the
                   // base amount.
                   for (int f : {kZoneA, kZoneB, kSpecialAreas, kRemoteAllowance}) ClearField(f);
                   NotEligible();
                   Go(6214);
                 }});

namespace {
// Shared by the three zone day screens, whose base class relies on these fields and on the name
// NoDays. The 0 in the last row is a starting text that ShowSum replaces.
std::vector<TKitControl> ZoneDayRows() {
  return {Amount(kZoneA, "Number of days in <C12;J831>zone A<.>", ntNumeric).Named("TaxEdit1"),
          Amount(kZoneB, "Number of days in <C12;J832>zone B<.>", ntNumeric).Named("TaxEdit2"),
          Amount(kSpecialAreas, "Number of days in a <C12;J833>special area<.>", ntNumeric).Named("TaxEdit3"),
          Paragraph("Total number of days entered: 0").Named("NoDays")};
}
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQ38_03, TKitKind::Entry,
    {.caption = ItemScreenCaption("T8"),
     .captionWidth = 300,
     .help = 827,
     .texts = {"Enter the number of days you lived or worked in each zone during <@IncomeYear> and the first income "
               "year. The days must add up to <V927>."},
     .controls = ZoneDayRows()});
QIVO_REGISTER_KIT_SCREEN(
    TQ38_03a, TKitKind::Entry,
    {.caption = ItemScreenCaption("T8"),
     .captionWidth = 300,
     .help = 827,
     .texts = {"Enter the number of days you lived or worked in each zone from <@StartLastYear_Long> to "
               "<@EndTaxYear_Long>. The days must add up to <V927>."},
     .controls = ZoneDayRows()});
QIVO_REGISTER_KIT_SCREEN(
    TQ38_03b, TKitKind::Entry,
    {.caption = ItemScreenCaption("T8"),
     .captionWidth = 300,
     .help = 827,
     .texts = {"Enter the number of days you lived or worked in each zone during <@IncomeYear>. The days must add up "
               "to <V927>."},
     .controls = ZoneDayRows()});
QIVO_KIT_SCREEN(TEntryScreen, TQ38_06,
                {.caption = ItemScreenCaption("T8"),
                 .captionWidth = 300,
                 .help = 836,
                 .texts = {"<T1>Remote area allowance<.>",
                           "Enter the remote area allowance you received. It reduces your zone tax offset."},
                 .controls = {[] {
                   // Built in a lambda that is called on the spot, so that the length limit can be
                   // set on the control before it goes into the list.
                   TKitControl c = Amount(kRemoteAllowance, "Remote area allowance received").Named("TaxEdit1");
                   c.maxLength = 8;
                   return c;
                 }()},
                 .onNext = GoToScreen(6214)});
QIVO_REGISTER_KIT_SCREEN(
    TQT7_02, TKitKind::YesNo,
    {.caption = ItemScreenCaption("T8"),
     .help = 837,
     .texts = {"<T1>Are you entitled to claim an overseas forces tax offset for <C12;J837>serving in a specified "
               "overseas locality<.;T1> as a member of the Kelvandian Defence Force or a United Nations armed "
               "force?<.>"}});
// All four edits have to be declared here, because the constructor of TQ38_07 looks each of them
// up by field number.
QIVO_REGISTER_KIT_SCREEN(
    TQ38_07, TKitKind::Entry,
    {.caption = ItemScreenCaption("T8"),
     .captionWidth = 420,
     .help = 837,
     .texts = {"Enter the number of days of your overseas service during <@IncomeYear>."},
     .controls = {
         Paragraph("<T1>Kelvandian Defence Force<.>"),
         Amount(kADFLocality,
                "Days in a prescribed overseas locality (excluding days your income was exempt from income tax)",
                ntNumeric)
             .Named("TaxEdit1"),
         Amount(kADFRemote, "Days in a remote area while on Kelvandian Defence Force service", ntNumeric)
             .Named("TaxEdit2"),
         Paragraph("<T1>United Nations armed force<.>"),
         Amount(kUNLocality, "Days in a prescribed overseas locality as a member of a United Nations armed force",
                ntNumeric)
             .Named("TaxEdit3"),
         Amount(kUNRemote, "Days in a remote area while a member of a United Nations armed force", ntNumeric)
             .Named("TaxEdit4")}});
QIVO_KIT_SCREEN(TInfoScreen, TQ38_08,
                {.caption = ItemScreenCaption("T8"),
                 .help = 837,
                 .texts = {"Based on your answers, you are not eligible for an overseas forces tax offset."},
                 .onNext = [](TKitScreen&) {
                   // Decides by the stored zone days: 100 in zone A and 90 in zone B make 190, so
                   // the base amount is still needed without overseas service. Below 183 the user
                   // leaves the item.
                   if (StoredDays(kZoneA) + StoredDays(kZoneB) + StoredDays(kSpecialAreas) >= kQualifyingDays) {
                     Go(6217);
                     return;
                   }
                   // The base amount data is dropped only if the zone claim is off too.
                   if (!FieldChecked(kZoneClaimed)) ClearBaseAmount();
                   Go(kLeaveItem);
                 }});
QIVO_KIT_SCREEN(TInfoScreen, TQ38_04a,
                {.caption = ItemScreenCaption("T8"),
                 .help = 834,
                 .texts = {"<T1>Working out the base amount<T0>",
                           "Your zone or overseas forces tax offset includes a base amount made up of the "
                           "notional tax offsets for your dependants. The next screens ask about them."},
                 .onNext = GoToScreen(6218)});

QIVO_KIT_SCREEN(
    TYesNoScreen, TQ38_04,
    {.caption = ItemScreenCaption("T8"),
     .help = 834,
     .texts = {"<T1>Did you have <C12;J234>dependent children or students<.;T1> during the period <@StartTaxYear_Long> "
               "to <@EndTaxYear_Long>?<.>"},
     .onYes =
         [](TKitScreen&) {
           SetFieldChecked(kHadDependants);
           Go(6219);
         },
     .onNo =
         [](TKitScreen&) {
           // Removes the table along with the flag, so that dependants entered under an earlier
           // Yes do not stay in the return.
           ClearField(kDependants);
           SetFieldUnchecked(kHadDependants);
           MarkReviewed(QStringLiteral("TQ38_04"));
           Go(6220);
         }});
// The order of the columns must agree with TZoneDependantsTable, through which TQ38_05 addresses
// the cells. The seven widths match the seven columns, and the last one is 0, so MaxRebate takes
// up no room on the screen.
QIVO_REGISTER_KIT_SCREEN(
    TQ38_05, TKitKind::Table,
    {.caption = ItemScreenCaption("T8"),
     .help = 835,
     .texts = {"Complete the following table for each of your <C12;J234>dependent children or students<.>.",
               "<s1>Enter the name of the child or student; it is not sent to the ZRV.<s2>Enter the age at the end of "
               "the period you maintained them.<s3>Enter their adjusted taxable income for the period.<s4>Enter Y for "
               "a full-time student.<s5>Enter the number of days you maintained them."},
     .table = TKitTable{
         .field = kDependants,
         .columns = {"Name of dependant\r(Not sent to ZRV)|0|0|30|0|F|F|||||||0|0|F|F|",
                     "Age|2|1|8|0|F|F|0|F||||-1|0|T|F|F|", "ATI|2|1|8|0|F|F|0|F||||-1|0|T|F|F|",
                     "Student|2|0|1|0|F|T|1|Y,N|||2|1|2|Y|N|T|F|F|", "Days|2|1|3|0|F|F|0|F|1|365||-1|0|T|F|F|",
                     "Notional tax\roffset|2|1|30|0|T|F|0|F||||-1|0|F|F|F|",
                     "MaxRebate|2|1|8|0|T|F|0|F||||-1|0|T|F|F|"},
         .widths = {220, 50, 80, 60, 50, 100, 0},
         .rows = 8,
         .titleLines = 2}});
QIVO_REGISTER_KIT_SCREEN(TQ38_12, TKitKind::Information,
                         {.caption = ItemScreenCaption("T8"),
                          .help = 9343,
                          .texts = {"<T1>Your total notional tax offset for dependent children or students is: "
                                    "<V1><.>"}});
QIVO_KIT_SCREEN(
    TYesNoScreen, TQ38_10,
    {.caption = ItemScreenCaption("T8"),
     .help = 834,
     .texts = {"<T1>Did you have a dependent spouse whose spouse tax offset at item T1 was reduced or refused because "
               "you or your spouse were entitled to family tax benefit Part B?<.>"},
     .onYes =
         [](TKitScreen&) {
           SetFieldUnchecked(kZoneHold);
           SetFieldUnchecked(kSpouseChanged);
           SetFieldChecked(kNotionalSpouse);
           // The taxpayer's adjusted taxable income has to be complete before the spouse component
           // can go on to 6222; if it is not, 6246 comes first.
           Go(IsTaxpayerATIComplete() ? 6222 : 6246);
         },
     .onNo =
         [](TKitScreen&) {
           SetFieldUnchecked(kNotionalSpouse);
           SetFieldUnchecked(kSpouseChanged);
           Go(6225);
         }});
QIVO_REGISTER_KIT_SCREEN(TQ38_11, TKitKind::Information,
                         {.caption = ItemScreenCaption("T8"),
                          .help = 9344,
                          .texts = {"<T1>Your dependent spouse component is: <V1><.>"}});
// The numbers given to ComponentYes are the flag, then the screens for an incomplete taxpayer
// income, for an incomplete spouse income, and for the details once the income test is passed.
QIVO_KIT_SCREEN(
    TYesNoScreen, TQ38_13,
    {.caption = ItemScreenCaption("T8"),
     .help = 834,
     .texts = {"<T1>Did you have a dependent child-housekeeper whose tax offset claim at item T1 was reduced or "
               "refused because you were entitled to family tax benefit Part B?<.>"},
     .onYes = ComponentYes(kNotionalChildHousekeeper, 6247, 6248, 6227),
     .onNo = ComponentNo(kNotionalChildHousekeeper, 6230)});
QIVO_REGISTER_KIT_SCREEN(TQ38_14, TKitKind::Information,
                         {.caption = ItemScreenCaption("T8"),
                          .help = 9345,
                          .texts = {"<T1>Your child-housekeeper component is: <V1><.>"}});
// Works like the child-housekeeper question with a flag and screens of its own; an income over the
// limit leads to 6242 in both.
QIVO_KIT_SCREEN(
    TYesNoScreen, TQ38_15,
    {.caption = ItemScreenCaption("T8"),
     .help = 834,
     .texts = {"<T1>Did you have a housekeeper whose tax offset claim at item T1 was reduced or refused because you "
               "were entitled to family tax benefit Part B?<.>"},
     .onYes = ComponentYes(kNotionalHousekeeper, 6249, 6250, 6232),
     .onNo = ComponentNo(kNotionalHousekeeper, 6234)});
QIVO_REGISTER_KIT_SCREEN(TQ38_16, TKitKind::Information,
                         {.caption = ItemScreenCaption("T8"),
                          .help = 467,
                          .texts = {"<T1>Your housekeeper component is: <V1><.>"}});
QIVO_KIT_SCREEN(
    TYesNoScreen, TQ37_01,
    {.caption = ItemScreenCaption("T8"),
     .help = 1178,
     .texts = {"<T1>Were you a <C12;J1178>sole parent<.;T1> or do <C12;J1180>special circumstances<.;T1> exist?<T0>"},
     .onYes = GoToScreen(6236),
     .onNo = [](TKitScreen&) {
       // A No also clears the child's income, which the refusal in TQ37_02 leaves in place.
       for (int f : {kSoleParentATI, kSoleCareDays, kSoleParentComponent}) ClearField(f);
       Go(6238);
     }});
QIVO_REGISTER_KIT_SCREEN(
    TQ37_02, TKitKind::Entry,
    {.caption = ItemScreenCaption("T8"),
     .captionWidth = 400,
     .help = 1178,
     .texts = {"Enter the adjusted taxable income of the dependent child or student with the lowest adjusted taxable "
               "income. If it is <V1> or more, you are not eligible for the notional sole parent tax offset."},
     .controls = {Amount(kSoleParentATI,
                         "Enter the amount of the dependent child or student's separate net income for <@IncomeYear> "
                         "or for the period you had sole care.")
                      .Named("TaxEdit1")}});
QIVO_REGISTER_KIT_SCREEN(
    TQ37_04, TKitKind::Entry,
    {.caption = ItemScreenCaption("T8"),
     .captionWidth = 400,
     .help = 1178,
     .controls = {Amount(kSoleCareDays, "Enter the number of days during <@IncomeYear> you had sole care of the child",
                         ntNumeric)
                      .Named("TaxEdit1")},
     .notes = {"If you had sole care for the full year, enter '<@TaxYearDayCount>'."}});
QIVO_REGISTER_KIT_SCREEN(TQ37_04b, TKitKind::Information,
                         {.caption = ItemScreenCaption("T8"),
                          .help = 467,
                          .texts = {"<T1>Your sole parent component is: <V1><.>"}});
QIVO_REGISTER_KIT_SCREEN(TQ38_17, TKitKind::Information,
                         {.caption = ItemScreenCaption("T8"),
                          .help = 834,
                          .texts = {"<T1>Your parent, spouse's parent or invalid relative component is: <V1><.>"}});
QIVO_REGISTER_KIT_SCREEN(TQ38_18, TKitKind::Information,
                         {.caption = ItemScreenCaption("T8"),
                          .help = 467,
                          .texts = {"You are not eligible for the notional sole parent tax offset.",
                                    "The dependent child or student's separate net income was <V1> or more."}});
// TQ38_09 places its helpdesk panel below the label it finds with TextLabel(0), so the position
// and height of that text decide where the panel goes.
QIVO_REGISTER_KIT_SCREEN(
    TQ38_09, TKitKind::Information,
    {.caption = ItemScreenCaption("T8"),
     .help = 467,
     .texts = {"<T1>Based on your answers, <@qivo> has worked out that you are entitled to a zone or overseas forces "
               "tax offset of: <V1><.>"}});

QIVO_REGISTER_KIT_SCREEN(
    TQT8_SpouseOffsetNotEntitled, TKitKind::Information,
    {.caption = ItemScreenCaption("T8"),
     .help = 467,
     .texts = {"You are not eligible for the child-housekeeper or housekeeper tax offset component as your adjusted "
               "taxable income or combined <C12;J234>adjusted taxable income<.> (if you had a spouse) is over "
               "<@AdjustedTaxableIncome>."}});
QIVO_KIT_SCREEN(
    TInfoScreen, TQT8_ParentOffsetNotEntitled,
    {.caption = ItemScreenCaption("T8"),
     .help = 467,
     .texts = {"You are not eligible for the parent, spouse's parent or invalid relative tax offset component as your "
               "<C12;J234>adjusted taxable income<.> or combined adjusted taxable income (if you had a spouse) is over "
               "<@AdjustedTaxableIncome>."},
     .onNext = GoToScreen(6241)});
// Losing the spouse component leaves the next one open: the family income decides whether the
// child-housekeeper question at 6226 is asked or the user goes to 6242.
QIVO_KIT_SCREEN(
    TInfoScreen, TQT8_SpouseComponentNotEntitled,
    {.caption = ItemScreenCaption("T8"),
     .help = 467,
     .texts = {"You are not eligible for the spouse tax offset component as your <C12;J234>adjusted taxable income<.> "
               "is over <@AdjustedTaxableIncome>."},
     .onNext = [](TKitScreen&) { Go(FamilyOverLimit() ? 6242 : 6226); }});
