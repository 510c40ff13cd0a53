// Item M1, the Medicare levy reduction or exemption (screens 7401-7417). The number of dependent
// children gives the family reduction; the days in the exemption categories, and the conditions
// met on those days, give the days of full exemption (114 = 531 + 532) and of half exemption
// (116). Every way out of the item goes to the surcharge item M2 at 7501.

#include "Accessibility.h"
#include "AppMessages.h"
#include "ControlMessages.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "MedicareScreens.h"
#include "RecalcDerivedFields.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TextLbl.h"

#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// A move to this number does not prove that the item is complete. NextGoesToCheck and the No
// answer of 7404 ask for it even when the user has to stay, and the screen's own CheckValid then
// refuses the move. A new screen that sends the user here must therefore make its checks in
// CheckValid, not rely on the move.
constexpr int kSurcharge = 7501;

// The list differs from kExemptionFields by 113 alone. A No at 7401 therefore covers the number of
// children too, while a No at 7404 leaves it, because the family reduction can stand without an
// exemption category. A new condition or day field belongs in both lists, or its value outlives a
// No answer.
const int kM1Fields[] = {113, 406, 407, 517, 518, 519, 520, 521, 522, 531, 532,
                         871, 872, 873, 874, 875, 876, 877, 878, 879, 880};
const int kExemptionFields[] = {406, 407, 517, 518, 519, 520, 521, 522, 531, 532,
                                871, 872, 873, 874, 875, 876, 877, 878, 879, 880};

// A day count above 0: more than the entered-zero marker, so a typed 0 is no days.
bool Above0(double days) { return days > ENTERED_ZERO; }
// The two fields are tested one at a time, not as a sum. A typed 0 is held as a marker above zero,
// so two typed zeros would add up to more than ENTERED_ZERO and pass for days; tested singly,
// neither does.
bool Category2HasDays() { return Above0(GetFieldVal(519)) || Above0(GetFieldVal(520)); }
bool Category3HasDays() { return Above0(GetFieldVal(521)) || Above0(GetFieldVal(522)); }
// Asked only after HasSpouse() has been found true. It then splits a spouse for the full year
// (7406, 7409, 7410) from a spouse for part of it (7407, 7411, 7412).
bool SpouseFullYear() { return FieldChecked(266); }
// Field n as the screens' texts show it (0 shows as nothing).
QString DisplayDays(double days) { return std::fabs(days) < 0.001 ? QString() : QString::number(std::trunc(days)); }

// The screens of the item: day boxes and the values of their texts.
class TM1Screen : public TKitScreen {
 public:
  // Each number in `dayFields` needs a control of its own in the screen's declaration, because the
  // boxes are used here without a null test. The order matters as well: after a refused total
  // CheckDays puts the focus in the box of the first field.
  TM1Screen(const TKitDeclaration& d, QWidget* owner, std::vector<int> dayFields)
      : TKitScreen(d, owner), FDays(std::move(dayFields)) {
    for (int f : FDays) {
      MakeDayEdit(EditFor(f));
      // A day box asks a number of days; the condition or category beside it says which days.
      NameAfter(EditFor(f), QStringLiteral("Number of days: ") + EditFor(f)->accessibleName());
    }
    // Labels are numbered from 0 and the loop stops at the first number that has none. The
    // callback goes through the virtual Tag, so a derived screen changes the figures in its texts
    // by overriding Tag and needs no wiring of its own.
    for (int i = 0; TextLabel(i); ++i) TextLabel(i)->TagEvents().onScreenTag = [this](int id) { return Tag(id); };
  }

 protected:
  // The value of a field as this screen shows it: its box when it has one, else the field.
  double ShownValue(int field) const {
    // While the screen is open its box can be ahead of the stored field, so a route chosen by this
    // value follows what the user sees. A field without a box here is read as an earlier screen
    // left it.
    TTaxEdit* e = EditFor(field);
    return e ? e->NumValue() : GetFieldVal(field);
  }
  // The whole part of the sum of the screen's day boxes.
  double DaysEntered() const {
    double sum = 0;
    for (int f : FDays) sum += ShownValue(f);
    // The cut comes after the adding, so fractions count together: 10.5 and 20.5 give 31, where
    // cutting each box first would give 30.
    return std::trunc(sum);
  }
  // Qt sends textEdited for the user's typing but not for clear(), so emptying the boxes here does
  // not start the handlers that the derived screens connect to that signal.
  void ZeroDays() {
    for (int f : FDays) EditFor(f)->clear();
  }
  // The value of a <Vn> tag of the texts.
  virtual QString Tag(int id) const { return DisplayDays(GetFieldVal(id)); }
  // The screen's days may not exceed `limit`: otherwise a beep, the message, the boxes emptied.
  bool CheckDays(double limit, const QString& message) {
    // Going back passes with whatever is typed. The limit itself is allowed: with a limit of 120,
    // 120 days pass and 121 are refused.
    if (Frame().MovingBack() || DaysEntered() <= limit) return true;
    ControlBeep();
    ShowInformation(message);
    ZeroDays();
    if (!FDays.empty()) EditFor(FDays.front())->setFocus();
    return false;
  }

  std::vector<int> FDays;
};

// 7401: Yes goes on to the number of children; No clears the item (after the question when it
// holds data), records the answer in 2002 and goes on to M2 whatever the answer.
class TQ48_01 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override {
    RecalcDerivedFields();
    // 2002 holds a No given on an earlier visit; a Yes has to take it back, or both answers would
    // stand.
    ClearScreenFields({2002});
    SetPositionToScreen(7402);
  }
  // 2002 is cleared first and checked last, after the deletion, so the recorded No does not depend
  // on what became of the data. The result of DeleteItemDataList is left unused here, unlike at
  // 7404, where it decides whether the user may leave.
  void NoClicked() override {
    RecalcDerivedFields();
    ClearScreenFields({2002});
    DeleteItemDataList(kM1Fields, std::size(kM1Fields), true);
    if (GetFieldType(2002) != dtCheckbox) SetFieldType(2002, dtCheckbox);
    SetFieldChecked(2002);
    DataModified = true;
    SetPositionToScreen(kSurcharge);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQ48_01, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("M1"),
                             .help = 42,
                             .texts = {"<T1>Were you a low-income earner or were you in one of the <C12;J853>Medicare "
                                       "levy reduction<.;T1> or <C12;J851>Medicare levy exemption<.;T1> "
                                       "categories?<.>"},
                         });

// 7402: the number of dependent children for the family reduction.
class TQ48_02 : public TM1Screen {
 public:
  // The base class is given no day fields because 113 counts children. In FDays it would be
  // announced as a number of days, and it would be added up and emptied with the day boxes.
  TQ48_02(const TKitDeclaration& d, QWidget* owner) : TM1Screen(d, owner, {}) { MakeDayEdit(EditFor(113), 2); }

 protected:
  // The move is relative: from 7402 one step leads to 7403 when there is a spouse, and two steps
  // lead to 7404 when there is none. The screen is marked reviewed in either case, but the step is
  // taken only when NextButtonPressed() says so.
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    if (NextButtonPressed()) MoveSubScreenBy(Frame().HasSpouse() ? 1 : 2);
  }
  // The text is tested and not the value, since a typed 0 is a proper answer while an empty box is
  // none. Spaces alone count as empty.
  bool CheckValid() override {
    if (Frame().MovingBack() || !EditFor(113)->text().trimmed().isEmpty()) return true;
    return Refuse(QStringLiteral("You must enter the number of your dependent children or students.\r\rIf you have no "
                                 "dependent children, enter '0'."),
                  EditFor(113));
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ48_02, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("M1"),
        .help = 853,
        .texts = {"To be eligible for a reduced Medicare levy based on family income, you must be in one of the "
                  "following categories:<.>",
                  "•  you had a spouse on <@EndTaxYear_Long>\n•  you had a spouse who died during the year\n•  you "
                  "were a sole parent\n•  you were entitled to the child-housekeeper or housekeeper tax offset",
                  "<X30>Enter the number of your <C12;J1451>dependent children<.> during <@IncomeYear> for Medicare "
                  "levy reduction purposes.<.>"},
        .controls = {Amount(113, "Number of dependent children", ntNumeric).Named("TaxEdit2")},
    });

// 7404: was the taxpayer in an exemption category? No clears the categories (asking first) and
// goes on to M2; a user who keeps the data stays here.
class TQ48_03a : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override {
    SetFieldChecked(2771);
    DataModified = true;
    SetPositionToScreen(7405);
  }
  void NoClicked() override {
    SetFieldUnchecked(2771);
    // DeleteItemDataList returns false when the user chooses to keep the data. The move below is
    // asked for all the same, and FStay makes the check of this screen refuse it.
    FStay = !DeleteItemDataList(kExemptionFields, std::size(kExemptionFields), true);
    SetPositionToScreen(kSurcharge);
  }
  // The exchange hands out the flag and resets it in one step, so a refusal holds for a single
  // attempt. Without the reset a user who kept the data could not leave by Yes or Back afterwards.
  bool CheckValid() override { return !std::exchange(FStay, false); }

 private:
  bool FStay = false;
};
QIVO_REGISTER_KIT_SCREEN(TQ48_03a, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("M1"),
                             .help = 851,
                             .texts = {"<T1>Were you in a Medicare levy exemption category at any time during the "
                                       "period <@StartTaxYear_Long> to <@EndTaxYear_Long>?<T0>"},
                             .showBack = false,
                         });

// 7405: the days in each exemption category; together at most the 365 days of the year.
class TQ48_03 : public TM1Screen {
 public:
  TQ48_03(const TKitDeclaration& d, QWidget* owner) : TM1Screen(d, owner, {517, 518, 519, 520, 521, 522}) {
    // The total is tested at each edit, not just on leaving. With 300 in one box, typing 66 in
    // another passes at the first 6 (306) and fails at the second (366).
    for (int f : FDays) connect(EditFor(f), &QLineEdit::textEdited, this, [this] { CheckTotal(); });
    ReadTextsInTabOrder(*this);
  }

 protected:
  // The only tag in this screen's text is V1, which stands for the length of the year. The number
  // is therefore ignored; the base version would look up field 1 instead.
  QString Tag(int) const override { return QStringLiteral("365"); }
  // The route depends on which categories have days. Category 1 days come first and lead to 7406,
  // 7407 or 7408 by the spouse, and categories 2 and 3 are then taken up after those screens.
  // Without category 1, 365 days of category 2 alone give 7415, 200 days of category 2 alone give
  // 7416, and 200 days of category 2 with 100 of category 3 give 7417. The boxes are read, not the
  // fields, so the route agrees with what is typed.
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    const double cat2 = ShownValue(519) + ShownValue(520);
    const bool has2 = Above0(ShownValue(519)) || Above0(ShownValue(520));
    const bool has3 = Above0(ShownValue(521)) || Above0(ShownValue(522));
    // This one test counts a typed 0 as category 1 days.
    if (ShownValue(517) + ShownValue(518) > 0) {
      if (!Frame().HasSpouse()) {
        // 873 to 875 are conditions about a spouse and have no box on 7408. A value left from an
        // earlier answer has to go, because a stored 875 above 0 later counts as a family
        // agreement and leads to 7414.
        ClearScreenFields({873, 874, 875});
        SetPositionToScreen(7408);
      } else if (SpouseFullYear()) {
        // 871 is the condition of having had no dependants. 7406 does not ask it of someone with a
        // spouse for the full year, so an earlier figure is set to 0 here.
        SetFieldVal(871, 0);
        SetPositionToScreen(7406);
      } else {
        SetPositionToScreen(7407);
      }
      return;
    }
    // Without category 1 days nothing from 7406 to 7414 applies: the conditions for full and half
    // exemption, the fully exempt days in 531 and the names on the family agreement are dropped
    // together. 879, 880 and 532 stay for now because 7415 to 7417 still deal with them.
    ClearScreenFields({871, 872, 873, 874, 875, 531, 876, 877, 878, 406, 407});
    if (!has2 && !has3) {
      ClearScreenFields({879, 880, 532});
      SetPositionToScreen(kSurcharge);
    } else if (has2 && has3) {
      SetPositionToScreen(7417);
    } else if (has2) {
      // Rounding lets a sum that is a small fraction off 365 still count as the whole year. A
      // higher total does not get through, since CheckTotal refuses it when the screen is left.
      SetPositionToScreen(std::round(cat2) == 365 ? 7415 : 7416);
    } else {
      SetPositionToScreen(7416);
    }
  }
  bool CheckValid() override { return CheckTotal(); }

 private:
  // One routine serves the typing and the leaving of the screen, and it makes no exception for
  // going back. An excess such as 200 + 100 + 66 = 366 empties all six boxes, not just the last
  // one typed; the total is then 0, so the same excess is not reported twice.
  bool CheckTotal() {
    if (DaysEntered() <= 365) return true;
    ControlBeep();
    ShowInformation(QStringLiteral("Total Days are greater than ") + QStringLiteral("365") +
                    QStringLiteral(". Please correct before continuing"));
    ZeroDays();
    return false;
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ48_03, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("M1"),
        .captionWidth = 430,
        .help = 851,
        .texts = {"Listed below are the Medicare levy <C12;J851>exemption categories<.>. If any of these apply to "
                  "you, enter the total number of days that you were in each category during <@IncomeYear>. If for "
                  "a full year, enter <V1>. If none of the categories apply, leave all fields blank and click "
                  "<T1>Next<.>."},
        .controls =
            {Paragraph("<T1>Category 1: Medical<.>"),
             Amount(517, "Blind pensioners and people receiving sickness allowance", ntNumeric).Named("TaxEdit1"),
             Amount(518,
                    "People entitled to full free medical treatment under defence force, veterans' or "
                    "repatriation arrangements",
                    ntNumeric)
                 .Named("TaxEdit2"),
             Paragraph("<T1>Category 2: Foreign residents and residents of Norfolk Island<.>"),
             Amount(519, "Foreign residents", ntNumeric).Named("TaxEdit3"),
             Amount(520, "Residents of Norfolk Island", ntNumeric).Named("TaxEdit4"),
             Paragraph("<T1>Category 3: Not entitled to Medicare benefits<.>"),
             Amount(521, "Members of a diplomatic mission or consular post, or their family members", ntNumeric)
                 .Named("TaxEdit5"),
             Amount(522, "People with a certificate that they are not entitled to Medicare benefits", ntNumeric)
                 .Named("TaxEdit6")},
    });

const char* const kDaysTooMany1 =
    "Days entered are greater than days entered for Category\r1 and 2. Please correct days entered before "
    "continuing";

// A screen of days within a limit: the days are stored as they are typed while they stay
// within it, and are checked against it when the screen is left.
class TLimitedDaysScreen : public TM1Screen {
 public:
  // The handlers call Limit and StoreDays, which are pure virtual in this class. That works
  // because they run on the user's typing, when the derived screen is fully built; calling either
  // directly in this constructor would not.
  TLimitedDaysScreen(const TKitDeclaration& d, QWidget* owner, std::vector<int> dayFields)
      : TM1Screen(d, owner, std::move(dayFields)) {
    for (int f : FDays)
      connect(EditFor(f), &QLineEdit::textEdited, this, [this] {
        // While the total is over the limit the stored figure stays at the last one that fitted.
        // With a limit of 100, typing 120 stores 1, then 12, and leaves 12 in place when the 0 is
        // added.
        if (DaysEntered() <= Limit()) StoreDays();
      });
    ReadTextsInTabOrder(*this);
  }

 protected:
  // Worked out afresh at each call from the fields of earlier screens, so that a changed day count
  // on 7405 takes effect without any value being carried over.
  virtual double Limit() const = 0;
  // Called at each accepted edit, by Next and by the check on leaving, often several times with
  // the same boxes. An override must therefore set totals and never add to them.
  virtual void StoreDays() = 0;
  // Next marks the screen reviewed; with more days than the limit it goes on to the check, which
  // keeps the user here with its message, and says so.
  bool NextGoesToCheck() {
    // A caller must return at once when this gives true, before it stores or clears anything. The
    // target of the move does not matter then: CheckValid finds the same excess and refuses, so
    // the message comes from one place.
    MarkReviewed(GetScreenName());
    if (DaysEntered() <= Limit()) return false;
    SetPositionToScreen(kSurcharge);
    return true;
  }
};

// 7406-7408: the category 1 days that are fully exempt; the rest may be half exempt. The days
// stored follow what is typed, so that every way off the screen stores the same.
class TFullExemptionScreen : public TLimitedDaysScreen {
 public:
  using TLimitedDaysScreen::TLimitedDaysScreen;

 protected:
  // 927 is not read as a field here: it stands for all category 1 days. With 100 in 517 and 20 in
  // 518 the text shows 120, the same figure that Limit allows.
  QString Tag(int id) const override {
    return id == 927 ? DisplayDays(GetFieldVal(517) + GetFieldVal(518)) : TM1Screen::Tag(id);
  }
  double Limit() const override { return double(GetFieldRounded(517) + GetFieldRounded(518)); }
  bool CheckValid() override {
    if (!CheckDays(Limit(), QString::fromUtf8(kDaysTooMany1))) return false;
    StoreDays();
    return true;
  }
  // Compares the fully exempt days with all category 1 days. With 120 category 1 days and 70
  // entered, 50 are left and the half exemption screens follow: 7413 without a spouse, 7409 or
  // 7410 with a spouse for the full year, 7411 or 7412 with a spouse for part of it. With all 120
  // entered there is nothing left to halve, and the route goes to the family agreement, to
  // categories 2 and 3, or to M2.
  void NextClicked() override {
    if (NextGoesToCheck()) return;
    StoreDays();
    // 7408 has no box for 875, so the answer there is 0 whatever the field holds. On 7406 and 7407
    // the box is read.
    const bool agreement = Above0(EditFor(875) ? ShownValue(875) : 0);
    if (DaysEntered() < GetFieldVal(517) + GetFieldVal(518)) {
      if (!Frame().HasSpouse()) {
        // Here and in the branches below, the fields cleared are the half exemption conditions
        // that the next screen does not ask. 7413 asks 876 alone, 7410 asks 877 alone, 7409 asks
        // 877 and 878, 7412 asks 876 and 877, and 7411 asks all three, so nothing is cleared for
        // it. A screen that gains or loses a box needs the matching change here.
        ClearScreenFields({877, 878});
        SetPositionToScreen(7413);
      } else if (SpouseFullYear()) {
        if (agreement)
          ClearScreenFields({876, 878});
        else
          ClearScreenFields({876});
        SetPositionToScreen(agreement ? 7410 : 7409);
      } else {
        if (agreement) ClearScreenFields({878});
        SetPositionToScreen(agreement ? 7412 : 7411);
      }
    } else if (agreement) {
      // With every category 1 day fully exempt no half exemption condition can apply. 406 and 407
      // are kept in this branch alone, because 7414 is about to show the names they hold.
      ClearScreenFields({876, 877, 878});
      SetPositionToScreen(7414);
    } else if (!Category2HasDays() && !Category3HasDays()) {
      ClearScreenFields({876, 877, 878, 406, 407, 879, 880, 532});
      SetPositionToScreen(kSurcharge);
    } else {
      ClearScreenFields({876, 877, 878, 406, 407});
      SetPositionToScreen(Category2HasDays() && Category3HasDays() ? 7417 : 7416);
    }
  }

 private:
  void StoreDays() override {
    // 531 has to be set before 114, which reads it back. 532 may already hold days of categories 2
    // and 3 from an earlier visit: 70 here and 30 there make 114 equal to 100.
    SetFieldVal(531, DaysEntered());
    SetFieldVal(114, GetFieldVal(531) + GetFieldVal(532));
  }
};

// 7406, for a spouse of the full year: 871 is not asked, so it is neither summed nor emptied here.
class TQ48_04 : public TFullExemptionScreen {
 public:
  TQ48_04(const TKitDeclaration& d, QWidget* owner) : TFullExemptionScreen(d, owner, {872, 873, 874, 875}) {}
};
// 7407, for a spouse of part of the year: having no dependants is possible for the rest of it, so
// all five conditions are asked and share one limit.
class TQ48_04a : public TFullExemptionScreen {
 public:
  TQ48_04a(const TKitDeclaration& d, QWidget* owner) : TFullExemptionScreen(d, owner, {871, 872, 873, 874, 875}) {}
};
// 7408, without a spouse: the three conditions about a spouse are left out, and the days of 871
// and 872 alone make up the total.
class TQ48_04b : public TFullExemptionScreen {
 public:
  TQ48_04b(const TKitDeclaration& d, QWidget* owner) : TFullExemptionScreen(d, owner, {871, 872}) {}
};

// A macro because `link` is joined to its neighbours as adjacent string literals, which works for
// a literal but not for a variable. 7406 passes an extra style code for the link; 7407 and 7408
// pass an empty literal.
#define M1_FULL_TEXT(link)                                                                                     \
  "You have indicated that you were in <C12;" link                                                             \
  "J1449>exemption category 1<.> for <T1><V927><.> days during "                                               \
  "<@IncomeYear>. You will qualify for a full exemption from the Medicare levy for the number of days during " \
  "that period that you also satisfied one or more of the following conditions."
constexpr const char* k873 =
    "Your only dependant was your spouse who was not in an exemption category and had to pay the Medicare levy.";
constexpr const char* k874 =
    "You had dependent children who were not in an exemption category but who were also dependants of your spouse "
    "who had to pay the Medicare levy.";
constexpr const char* k875 =
    "You had dependent children who were not in an exemption category but who were also dependants of your spouse "
    "who was in exemption category 1, and you make a <C12;T4;J610>family agreement<.> stating that your spouse will "
    "pay the half levy for your joint dependants.";
// The declaration of an exemption screen of item M1: its text above the conditions it asks.
TScreenSpec ExemptionSpec(const char* text, std::vector<TKitControl> conditions) {
  return {.caption = ItemScreenCaption("M1"),
          .captionWidth = 430,
          .help = 1449,
          .texts = {text},
          .controls = std::move(conditions)};
}
// The rows of 7406 and 7407 (`rows`), then the conditions met with a spouse (873 to 875).
std::vector<TKitControl> WithSpouseConditions(std::vector<TKitControl> rows) {
  // The control names carry on from TaxEdit1 and TaxEdit2, so the rows passed in may use those two
  // names but not the three added here. The rows keep their order and the spouse conditions come
  // below them.
  rows.push_back(Amount(873, k873, ntNumeric).Named("TaxEdit3"));
  rows.push_back(Amount(874, k874, ntNumeric).Named("TaxEdit4"));
  rows.push_back(Amount(875, k875, ntNumeric).Named("TaxEdit5"));
  return rows;
}

QIVO_REGISTER_KIT_SCREEN(
    TQ48_04, TKitKind::Entry,
    {ExemptionSpec(M1_FULL_TEXT("T4;"),
                   WithSpouseConditions({Amount(872,
                                                "<Y0>Each of your dependants (including your spouse) was in one of the "
                                                "exemption categories or had to pay the Medicare levy.",
                                                ntNumeric)
                                             .Named("TaxEdit2")}))});
QIVO_REGISTER_KIT_SCREEN(
    TQ48_04a, TKitKind::Entry,
    {ExemptionSpec(
        M1_FULL_TEXT(""),
        WithSpouseConditions(
            {Amount(871, "<Y0>You had no <C12;T4;J1509>dependants<.>.", ntNumeric).Named("TaxEdit1"),
             Amount(872,
                    "Each of your dependants (including your spouse) was in one of the exemption categories or had to "
                    "pay the Medicare levy.",
                    ntNumeric)
                 .Named("TaxEdit2")}))});
QIVO_REGISTER_KIT_SCREEN(
    TQ48_04b, TKitKind::Entry,
    {ExemptionSpec(M1_FULL_TEXT(""),
                   {Amount(871, "You had no <C12;T4;J1509>dependants<.>.", ntNumeric).Named("TaxEdit1"),
                    Amount(872,
                           "Each of your dependants was in one of the exemption categories or had to pay the "
                           "Medicare levy.",
                           ntNumeric)
                        .Named("TaxEdit2")})});

// 7409-7413: the category 1 days not fully exempt that are half exempt.
class THalfExemptionScreen : public TLimitedDaysScreen {
 public:
  using TLimitedDaysScreen::TLimitedDaysScreen;

 protected:
  // 928 is the part of the category 1 days that 7406 to 7408 left over. With 120 days in 517 and
  // 518 together and 70 in 531, the text shows 120 and 50.
  QString Tag(int id) const override {
    const double cat1 = GetFieldVal(517) + GetFieldVal(518);
    if (id == 927) return DisplayDays(cat1);
    if (id == 928) return DisplayDays(double(GetFieldRounded(517) + GetFieldRounded(518) - GetFieldRounded(531)));
    return TM1Screen::Tag(id);
  }
  // The same sum as for tag 928, so the limit enforced is the figure the user has just read.
  // Change the two together.
  double Limit() const override { return double(GetFieldRounded(517) + GetFieldRounded(518) - GetFieldRounded(531)); }
  // Half exempt days have a total of their own in 116 and are not added to 114, which holds the
  // days of full exemption.
  void StoreDays() override { SetFieldVal(116, DaysEntered()); }
  bool CheckValid() override {
    if (!CheckDays(Limit(), QString::fromUtf8(kDaysTooMany1))) return false;
    StoreDays();
    return true;
  }
  void NextClicked() override {
    if (NextGoesToCheck()) return;
    StoreDays();
    // The screens that ask 878 (the user's own family agreement) go on to it by their box.
    const bool ownAgreement = EditFor(878) && Above0(ShownValue(878));
    // Either agreement leads to 7414. 878 is asked on this group of screens and is read from its
    // box, while 875 was asked on 7406 or 7407 and comes from the field.
    if (ownAgreement || Above0(GetFieldVal(875))) {
      SetPositionToScreen(7414);
    } else if (Category2HasDays() || Category3HasDays()) {
      // No agreement was made, so names left from an earlier one are removed before the route goes
      // on. In the last branch the results of categories 2 and 3 go as well, since no days remain
      // for them.
      ClearScreenFields({406, 407});
      SetPositionToScreen(Category2HasDays() && Category3HasDays() ? 7417 : 7416);
    } else {
      ClearScreenFields({406, 407, 879, 880, 532});
      SetPositionToScreen(kSurcharge);
    }
  }
};
// The five screens differ only in the conditions they ask, one day box each.
template <int... Days>
class THalfExemption : public THalfExemptionScreen {
 public:
  // The field numbers of the template become the list of day boxes in the order written. Two
  // aliases with the same numbers would be one and the same type, so each screen needs a list of
  // its own.
  THalfExemption(const TKitDeclaration& d, QWidget* owner) : THalfExemptionScreen(d, owner, {Days...}) {}
};
using TQ48_06 = THalfExemption<877, 878>;
using TQ48_06a = THalfExemption<877>;
using TQ48_06b = THalfExemption<876, 877, 878>;
using TQ48_06c = THalfExemption<876, 877>;
using TQ48_06d = THalfExemption<876>;

constexpr const char* kHalfText =
    "You have indicated that you were in <C12;J1449>exemption category 1<.> for <T1><V927><T0> days during "
    "<@IncomeYear>, and <@qivo> has worked out you did not qualify for a full levy exemption for <T1><V928><T0> days "
    "of that period. You will, however, qualify for a half levy exemption if you satisfied any of the following "
    "conditions during that period you did not qualify for the full exemption.";
constexpr const char* k876 =
    "You did not have a spouse but you had at least one dependant who was not in an exemption category and who did "
    "not have to pay the Medicare levy.";
constexpr const char* k877Indented =
    "<X15>You had a spouse – with or without dependent children for that period – who was not in an exemption "
    "category and who did not have to pay the Medicare levy.";
constexpr const char* k877 =
    "You had a spouse – with or without dependent children for that period – who was not in an exemption category "
    "and who did not have to pay the Medicare levy.";
constexpr const char* k878Marked =
    "<X15>You had a spouse who met at least one of the category 1 medical conditions and you had a child who was not "
    "in an exemption category and was dependent on both of you, and you make a <C12;T4;J610>family agreement<.> "
    "stating that you will pay the half levy for your joint dependants.";
constexpr const char* k878 =
    "You had a spouse who met at least one of the category 1 medical conditions and you had a child who was not in "
    "an exemption category and was dependent on both of you, and you make a family agreement stating that you will "
    "pay the half levy for your joint dependants.";

// A condition's day box: 876 is TaxEdit1, 877 TaxEdit2 and 878 TaxEdit3.
TKitControl HalfCondition(int field, const char* text) {
  // The index is the distance from 876, so 878 takes entry 2, TaxEdit3. There is no range check: a
  // field outside 876 to 878 would read past the array. The name follows the field and not the
  // position, so the single box of 7410 is still TaxEdit2.
  static const char* const kNames[] = {"TaxEdit1", "TaxEdit2", "TaxEdit3"};
  return Amount(field, text, ntNumeric).Named(kNames[field - 876]);
}

QIVO_REGISTER_KIT_SCREEN(TQ48_06, TKitKind::Entry,
                         {ExemptionSpec(kHalfText,
                                        {HalfCondition(877, k877Indented), HalfCondition(878, k878Marked)})});
QIVO_REGISTER_KIT_SCREEN(TQ48_06a, TKitKind::Entry, {ExemptionSpec(kHalfText, {HalfCondition(877, k877Indented)})});
QIVO_REGISTER_KIT_SCREEN(TQ48_06b, TKitKind::Entry,
                         {ExemptionSpec(kHalfText, {HalfCondition(876, k876), HalfCondition(877, k877),
                                                    HalfCondition(878, k878)})});
QIVO_REGISTER_KIT_SCREEN(TQ48_06c, TKitKind::Entry,
                         {ExemptionSpec(kHalfText, {HalfCondition(876, k876), HalfCondition(877, k877Indented)})});
QIVO_REGISTER_KIT_SCREEN(TQ48_06d, TKitKind::Entry, {ExemptionSpec(kHalfText, {HalfCondition(876, k876)})});

// Categories 2 and 3 after category 1, or after the family agreement.
void GoToCategories2And3() {
  // One category with days leads to 7416 and both lead to 7417. With neither, results left from an
  // earlier visit are cleared before the item ends, so that 532 does not keep days that no longer
  // have a category.
  if (Category2HasDays() || Category3HasDays()) {
    SetPositionToScreen(Category2HasDays() && Category3HasDays() ? 7417 : 7416);
  } else {
    ClearScreenFields({879, 880, 532});
    SetPositionToScreen(kSurcharge);
  }
}

// 7414: the names on the family agreement printed with the return.
class TQ48_07 : public TKitScreen {
 public:
  TQ48_07(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) { ReadTextsInTabOrder(*this); }

 protected:
  void Shown() override {
    const QString yours = GetFieldStr(8) + QLatin1Char(' ') + GetFieldStr(7);
    // Cut to 40 characters, the length of the two text boxes on this screen. The user's own name
    // is stored and shown in full, and is cut only where it goes into a box.
    const QString spouse = (GetFieldStr(263) + QLatin1Char(' ') + GetFieldStr(262)).left(40);
    SetFieldStr(397, yours);
    if (auto* l = Named<QLabel>("sttYourName")) l->setText(yours);
    EditFor(406)->setText(spouse);
    // The person who claims depends on the agreement: under 875 the spouse pays the half levy and
    // is named, under 878 the user pays and is named, and with neither the box is empty. 875 is
    // tested first, so it decides if both have days.
    EditFor(407)->setText(Above0(GetFieldVal(875)) ? spouse : Above0(GetFieldVal(878)) ? yours.left(40) : QString());
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    GoToCategories2And3();
  }
};
QIVO_REGISTER_KIT_SCREEN(TQ48_07, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("M1"),
                             .help = 856,
                             .texts = {"Enter the following information so that <@qivo> can complete the "
                                       "<C12;J610>family agreement<.> that will be printed at the conclusion of this "
                                       "interview for signing."},
                             .controls = {FieldDisplay(397, "Your name").Named("sttYourName"),
                                          TextEntry(406, "Your spouse's name", 40).Named("tedSpouseName"),
                                          TextEntry(407, "Name of the person claiming the half levy exemption", 40)
                                              .Named("tedClaimingPersonName")},
                         });

// 7415: category 2 for the whole year: fully exempt whatever the dependants.
class TQ48_05 : public TM1Screen {
 public:
  TQ48_05(const TKitDeclaration& d, QWidget* owner) : TM1Screen(d, owner, {}) {}

 protected:
  QString Tag(int id) const override {
    return id == 927 ? DisplayDays(GetFieldVal(519) + GetFieldVal(520)) : TM1Screen::Tag(id);
  }
  // With a whole year in category 2 the dependants make no difference, so the two conditions about
  // them are cleared. The days are stored as soon as the screen is shown, and again on the check
  // and on Next, so the result is the same however the user leaves.
  void Shown() override {
    ClearScreenFields({879, 880});
    Store();
  }
  bool CheckValid() override {
    Store();
    return true;
  }
  void NextClicked() override {
    Store();
    SetPositionToScreen(kSurcharge);
  }

 private:
  static void Store() {
    // 532 has to be set before 114, which reads it back. Coming from 7405 with 365 days of
    // category 2, 531 has been cleared, so both become 365. There are then no days in 522, and 115
    // is emptied.
    SetFieldVal(532, GetFieldVal(519) + GetFieldVal(520));
    SetFieldVal(114, GetFieldVal(531) + GetFieldVal(532));
    SetFieldStr(115, Above0(GetFieldVal(522)) ? QStringLiteral("C") : QString());
  }
};
QIVO_REGISTER_KIT_SCREEN(TQ48_05, TKitKind::Information,
                         {
                             .caption = ItemScreenCaption("M1"),
                             .help = 1013,
                             .texts = {"You have indicated that you were in <C12;J1013>exemption category 2<.> for "
                                       "<T1><V927><T0> days during <@IncomeYear>. ",
                                       "You will qualify for a full exemption from the Medicare levy for the period "
                                       "you were in the exemption category, regardless of whether or not you had any "
                                       "<C12;J1509>dependants.<.>"},
                         });

// 7416 and 7417: the days of categories 2 and 3 without dependants, or with exempt dependants.
class TCategory23Screen : public TLimitedDaysScreen {
 public:
  // 880 comes before 879 because it is the upper box on both screens, and the first field gets the
  // focus when the days are refused.
  TCategory23Screen(const TKitDeclaration& d, QWidget* owner) : TLimitedDaysScreen(d, owner, {880, 879}) {}

 protected:
  // The two screens use the tags the other way round: on 7416 tag 928 is category 2 and 927 is
  // category 3, on 7417 927 is category 2 and 928 is category 3. DisplayDays gives nothing for no
  // days, so 0 is put in; 7416 is shown when one category has no days, and its sentence would
  // otherwise have a gap.
  QString Tag(int id) const override {
    const bool only23 = GetScreenName() == QLatin1String("TQ48_05a");
    const double cat2 = GetFieldVal(519) + GetFieldVal(520), cat3 = GetFieldVal(521) + GetFieldVal(522);
    QString text;
    if (id == 927)
      text = DisplayDays(only23 ? cat3 : cat2);
    else if (id == 928)
      text = DisplayDays(only23 ? cat2 : cat3);
    else
      return TM1Screen::Tag(id);
    return text.isEmpty() ? QStringLiteral("0") : text;
  }
  // The two conditions share all days of categories 2 and 3 and are not limited one by one. With
  // 200 and 100 days, 250 and 50 pass together while 250 and 51 are refused.
  double Limit() const override { return GetFieldVal(521) + GetFieldVal(522) + GetFieldVal(519) + GetFieldVal(520); }
  bool CheckValid() override {
    if (!CheckDays(Limit(), QStringLiteral("Days entered are greater than days entered for Category 3 and 4 \rand "
                                           "Category 5 and 6. Please correct days entered before continuing")))
      return false;
    StoreDays();
    return true;
  }
  void NextClicked() override {
    if (NextGoesToCheck()) return;
    StoreDays();
    SetPositionToScreen(kSurcharge);
  }

 private:
  void StoreDays() override {
    // Both conditions give full exemption, so they form one total. With 200 days in 519, 100 in
    // 522 and 150 entered here, 532 becomes 150; with 40 in 531, 114 becomes 190. 115 is C because
    // days are claimed and 522 has days; without either it is emptied.
    const double d = DaysEntered();
    SetFieldVal(532, d);
    SetFieldVal(114, GetFieldVal(531) + GetFieldVal(532));
    SetFieldStr(115, d > 0 && Above0(GetFieldVal(522)) ? QStringLiteral("C") : QString());
  }
};
// The class adds nothing but its name, yet it is needed: Tag compares the screen name with
// TQ48_05a to decide which category each tag shows.
class TQ48_05a : public TCategory23Screen {
 public:
  using TCategory23Screen::TCategory23Screen;
};
class TQ48_05b : public TCategory23Screen {
 public:
  using TCategory23Screen::TCategory23Screen;
};
QIVO_REGISTER_KIT_SCREEN(
    TQ48_05a, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("M1"),
        .captionWidth = 430,
        .help = 1013,
        .texts = {"You have indicated that you were in <C12;J1013>exemption category 2<.> for <T1><V928><T0> days "
                  "during <@IncomeYear> or you were in <C12;J1510>exemption category 3<.> for <T1><V927><T0> days "
                  "during <@IncomeYear>."},
        .controls = {Amount(880, "You did not have any <C12;T4;J1509>dependants<.> for that period.", ntNumeric)
                         .Named("taxedt1"),
                     Amount(879, "All your dependants were in an exemption category for that period.", ntNumeric)
                         .Named("taxedt2")},
        .notes = {"<X0>If you do not meet either of these conditions, you are not entitled to an exemption."},
    });
QIVO_REGISTER_KIT_SCREEN(
    TQ48_05b, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("M1"),
        .captionWidth = 430,
        .help = 1013,
        .texts = {"You have indicated that you were in <C12;J1013>exemption category 2<.> for <T1><V927><T0> days "
                  "during <@IncomeYear>.",
                  "You have also indicated you were in <C12;J1510>exemption category 3<.> for <T1><V928><T0> days "
                  "during <@IncomeYear>."},
        .controls = {Amount(880, "All your <C12;T4;J1509>dependants<.> were in an exemption category for that period.",
                            ntNumeric)
                         .Named("taxedt1"),
                     Amount(879, "You did not have any <C12;T4;J1509>dependants<.> for that period.", ntNumeric)
                         .Named("taxedt2")},
        .notes = {"<X0>If you do not meet either of these conditions you are not entitled to an exemption."},
    });

}  // namespace
