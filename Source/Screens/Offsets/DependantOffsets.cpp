// Item T1, the tax offset for a dependent spouse, a child-housekeeper or a housekeeper (page 55).
// The screens record which offset is pursued in the status codes 819 (spouse), 818
// (child-housekeeper) and 817 (housekeeper); the offsets themselves are worked out by the
// derived-field recalculation. Some screens are shown again by item T8 (page 62) for its
// notional components: there they take the T8 caption, write no T1 status code and lead on
// within page 62.

#include "AdjustedTaxableIncome.h"
#include "AppMessages.h"
#include "ControlMessages.h"
#include "DateText.h"
#include "EntryPaste.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "OffsetScreens.h"
#include "RecalcDerivedFields.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "ValidationPredicates.h"
#include "VariableManager.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Offsets;

namespace {
// An unscoped enum, so the names pass as plain int field numbers to the field store and can stand
// beside raw numbers. The lists further down use the bare numbers for the same fields (470 there
// is kChildHousekeeperATI here), so a field that is renumbered has to change in both places.
enum : int {
  kNotResident = 3,
  kT1Total = 99,
  kClaimCode = 100,
  kSpouseFrom = 268,
  kSpouseTo = 269,
  kFTBDays = 465,
  kBecameResident = 467,
  kCeasedResident = 468,
  kSpouseOffset = 469,
  kChildHousekeeperATI = 470,
  kOtherDependant = 471,
  kChildHousekeeperDays = 472,
  kChildHousekeeperOffset = 473,
  kHousekeeperChild = 475,
  kHousekeeperDays = 476,
  kHousekeeperOffset = 477,
  kSpecialCircumstances = 553,
  kChildHousekeeperFTBDays = 816,
  kHousekeeperStatus = 817,
  kChildHousekeeperStatus = 818,
  kSpouseStatus = 819,
  kHousekeeperFTBDays = 829,
  kNotionalSpouse = 888,
  kNotionalChildHousekeeper = 889,
  kNotionalHousekeeper = 890,
  kResidentSpouseDays = 927,
  kRecalcHold = 2753,
  kFullYearChanged = 2754,
};
// TQ36_11a::Answer compares the child-housekeeper's income with the first limit when there is no
// other dependant and with the second when there is one. The question and notice texts spell out
// their dollar amounts separately, so a new year's figures have to be entered there as well.
constexpr double kChildHousekeeperLimit = 7594, kChildHousekeeperLimitWithOther = 9041;

// The three T1 lists are for a No to the whole item at 5501. Each holds 97, 99 and 100 besides the
// fields of its own part.
const std::vector<int> kSpouseFields{97, 99, 100, 273, 464, 465, 467, 468, 469};
const std::vector<int> kChildHousekeeperFieldsT1{97, 99, 100, 470, 471, 472, 473, 816};
const std::vector<int> kHousekeeperFieldsT1{97, 99, 100, 475, 476, 477, 553, 829};
// The per-part lists leave out 97, 99 and 100, which the T1 lists of all three parts contain, so
// dropping one dependant does not clear what the other two parts still use.
const std::vector<int> kSpouseOffsetFields{273, 464, 465, 467, 468, 469};
// Used when the notional spouse component is ticked. It spares 464, 467 and 468; the last two are
// the residency dates that TQ36_07 and TQ36_08 also handle for page 62.
const std::vector<int> kSpouseOffsetFieldsNotShared{273, 465, 469};
const std::vector<int> kChildHousekeeperFields{470, 471, 472, 473, 816};
// Spares the income (470), the other-dependant answer (471) and the days (472), which are entered
// on screens shared with page 62. The offset and the FTB days belong to T1 alone and still go.
const std::vector<int> kChildHousekeeperFieldsNotShared{473, 816};
const std::vector<int> kHousekeeperFields{475, 476, 477, 553, 829};
// Spares the housekeeper days (476), because TQ36_17b takes them on page 62 too.
const std::vector<int> kHousekeeperFieldsNotShared{475, 477, 553, 829};

void Go(int screen) { SetPositionToScreen(screen); }

// The days of a day field as the status tests read them.
int64_t Days(int field) { return GetFieldRounded(field); }

// ---- 5501: the entry question ------------------------------------------------------------------

class TQ36_00 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override { RecalcDerivedFields(); }
  void YesClicked() override {
    SetFieldUnchecked(kRecalcHold);
    SetFieldUnchecked(kFullYearChanged);
    // Without a spouse the whole spouse part is passed over, including the income test that
    // chooses between 5534 and 5502, and the interview goes straight to the child-housekeeper part
    // at 5511.
    if (!Frame().HasSpouse())
      Go(5511);
    else
      Go(TaxpayerOverLimit() ? 5534 : 5502);
  }
  void NoClicked() override {
    // DeleteItemData returns false when the user keeps the data. Then no status code changes and
    // the other two parts stay as they are, but the interview still moves on to 5601. The answer
    // given for the spouse fields decides for the two later deletions, whose results are not
    // tested.
    if (DeleteItemData(kSpouseFields, true)) {
      SetFieldInt(kSpouseStatus, 6);
      SetFieldUnchecked(kFullYearChanged);
      DeleteItemData(kChildHousekeeperFieldsT1, false);
      DeleteItemData(kHousekeeperFieldsT1, false);
      // For a No, the housekeeper and child-housekeeper statuses take 4 while the spouse status
      // takes 6. The same codes are written when No is answered in the separate parts.
      SetFieldInt(kHousekeeperStatus, 4);
      SetFieldInt(kChildHousekeeperStatus, 4);
    }
    Go(5601);
  }
};

// ---- the spouse part ---------------------------------------------------------------------------

class TQ36_01 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override {
    // The status is stored before the recalculation so that whatever is derived there sees the new
    // answer. The test of the taxpayer's income comes last and picks the next screen: 5503 if it
    // is complete, 5535 if not.
    SetFieldInt(kSpouseStatus, 1);
    RecalcDerivedFields();
    Go(IsTaxpayerATIComplete() ? 5503 : 5535);
  }
  void NoClicked() override {
    // With the notional spouse component ticked, page 62 still needs the shared spouse answers, so
    // the shorter list is deleted. Using the full list here would wipe the residency dates behind
    // T8.
    const auto& fields = FieldChecked(kNotionalSpouse) ? kSpouseOffsetFieldsNotShared : kSpouseOffsetFields;
    if (!DeleteItemData(fields, true)) {
      Go(5502);  // the user keeps the data: the question stays
      return;
    }
    SetFieldInt(kSpouseStatus, 6);
    RecalcDerivedFields();
    Go(5511);
  }
};

// Asks whether the spouse's residency changed in the year. Yes leads to the dates in TQ36_08; No
// skips them. The same two answers serve page 62, with 6224 and 6225 in place of 5505 and 5506.
class TQ36_07 : public TSharedWithZoneScreen {
 public:
  using TSharedWithZoneScreen::TSharedWithZoneScreen;

 protected:
  void YesClicked() override { Go(OnZonePage() ? 6224 : 5505); }
  void NoClicked() override {
    // Old dates have to go on a No, because ResidentSpouseDays reads them from the field store
    // whatever was answered here. Once they are empty it falls back to the first and last day of
    // the year.
    ClearField(kBecameResident);
    ClearField(kCeasedResident);
    Go(OnZonePage() ? 6225 : 5506);
  }
};

// Takes the dates on which the spouse became and ceased to be a resident. Either may stay blank,
// and ResidentSpouseDays then puts the year's own bound in its place.
class TQ36_08 : public TSharedWithZoneScreen {
 public:
  TQ36_08(const TKitDeclaration& declaration, QWidget* owner) : TSharedWithZoneScreen(declaration, owner) {
    for (int field : {int(kBecameResident), int(kCeasedResident)})
      connect(EditFor(field), &TCustomNumEdit::exited, this, [this, field] {
        TTaxEdit* edit = EditFor(field);
        if (edit->text().trimmed().isEmpty()) return;
        SetFieldStr(field, edit->text());
        edit->setText(GetFieldStr(field));
      });
  }

 protected:
  void NextClicked() override { Go(OnZonePage() ? 6225 : 5506); }
  bool CheckValid() override {
    // Going back skips the date checks, so a half-typed date does not hold the user on this
    // screen. The base class check still runs.
    if (Frame().MovingBack()) return TKitScreen::CheckValid();
    const QDate start(2009, 7, 1), end(2010, 6, 30);
    // Gives no value for a blank box or an untouched date mask, and otherwise the parsed date,
    // which may be invalid. The callers therefore have to tell two cases apart: no date, which
    // passes, and a date that cannot be read, which is refused.
    auto date = [this](int field) {
      const QString text = EditFor(field)->text();
      return text.trimmed().isEmpty() || text == BLANK_DATE_MASK ? std::optional<QDate>()
                                                                 : ParseShortDate(text.trimmed());
    };
    const QString startText = FormatShortDate(start), endText = FormatShortDate(end);
    if (auto d = date(kBecameResident)) {
      // An unreadable date is refused here together with one that is too early, and gets the same
      // message. The bounds themselves are allowed: 1 July 2009 passes and 30 June 2009 does not.
      if (!d->isValid() || *d < start)
        return Refuse("The date your spouse became a Kelvandian resident cannot be before " + startText + ".",
                      EditFor(kBecameResident));
      if (*d > end)
        return Refuse("The date your spouse became a Kelvandian resident cannot be after " + endText + ".",
                      EditFor(kBecameResident));
    }
    if (auto d = date(kCeasedResident)) {
      // The validity test keeps an unreadable date out of this message. It falls through to the
      // next test, which refuses it. 30 June 2010 still passes and 1 July 2010 does not.
      if (d->isValid() && *d > end)
        return Refuse("The date your spouse ceased to be a Kelvandian resident cannot be after " + endText + ".",
                      EditFor(kCeasedResident));
      if (!d->isValid() || *d < start)
        return Refuse("The date your spouse ceased to be a Kelvandian resident cannot be before " + startText + ".",
                      EditFor(kCeasedResident));
    }
    return TKitScreen::CheckValid();
  }
};

// 5507: the days in the year with a spouse who was a resident. Periods that do not overlap still
// give a count, the days from the one to the other.
class TQ36_06 : public TKitScreen {
 public:
  // The tag text is worked out when the label is drawn, not here, so it shows the FDays of that
  // moment. Tag 1 is the number of days with a spouse; other tags show the field of their own
  // number.
  TQ36_06(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    MakeDayEdit(EditFor(kFTBDays));
    ShowInTags(*this, [this](int tag) { return tag == 1 ? DaysText(FDays) : GetFieldAsText(tag); });
  }

  // Intersects three periods: the income year, the spouse's residency and the time with the
  // spouse. It depends on the stored fields alone, so it needs no screen object.
  static qint64 ResidentSpouseDays() {
    // An empty or unreadable stored date counts as no limit on that side, because the caller
    // passes in the matching end of the year.
    auto read = [](int field, const QDate& fallback) {
      const QDate d = ParseShortDate(GetFieldStr(field).trimmed());
      return d.isValid() ? d : fallback;
    };
    // These are the same bounds as in TQ36_08::CheckValid. The two have to change together, or
    // dates accepted there would be cut off or stretched here.
    const QDate yearStart(2009, 7, 1), yearEnd(2010, 6, 30);
    // The latest of the starts and the earliest of the ends bound the overlap. A spouse from 1
    // September 2009 who ceased to be a resident on 30 November 2009 gives those two dates.
    const QDate start = std::max(read(kBecameResident, yearStart), read(kSpouseFrom, yearStart));
    const QDate end = std::min(read(kCeasedResident, yearEnd), read(kSpouseTo, yearEnd));
    // The added 1 counts both end days: 1 July 2009 to 30 June 2010 is 364 days apart and gives
    // 365. For periods that miss each other the difference is negative: a start of 1 March 2010
    // and an end of 31 December 2009 give -60 + 1, so 59 after abs.
    return std::abs(start.daysTo(end) + 1);
  }

 protected:
  void Shown() override {
    // Counted again at each showing, because the user may have gone back and changed a date. The
    // count is also stored in 927, and the label is refreshed last since its tag reads FDays.
    FDays = ResidentSpouseDays();
    SetFieldInt(kResidentSpouseDays, FDays);
    if (TTextLbl* l = TextLabel(0)) l->Refresh();
  }
  // The offset's status follows the days typed, whichever way the screen is left.
  void StoreDerivedFields() override {
    // The base class stores first, then the status is set from the number in the box. With 91 days
    // with a spouse, 90 typed gives status 1 and 91 gives status 3.
    TKitScreen::StoreDerivedFields();
    SetFieldInt(kSpouseStatus, KeepsOffset() ? 1 : 3);
  }
  void NextClicked() override {
    // Storing before the move makes the status code agree with the route taken: 1 with the result
    // at 5510, 3 with the notice at 5509.
    StoreDerivedFields();
    Go(KeepsOffset() ? 5510 : 5509);
  }

 private:
  // Fewer days with FTB Part B than with a spouse keep the offset.
  bool KeepsOffset() const { return std::trunc(EditFor(kFTBDays)->NumValue()) < FDays; }

  // Holds 0 until Shown has run. Until then KeepsOffset is false for any count of zero or more.
  qint64 FDays = 0;
};

// 5508 and 5509: the spouse offset is not available.
class TQ36_09a : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override {
    // The recalculation comes before the status is read, so the section goes by the code that
    // stands after it.
    RecalcDerivedFields();
    const int code = static_cast<int>(GetFieldVal(kSpouseStatus));
    // The tests run in order, so a status of 2 picks section 1 even on 5509. Otherwise 5509 gives
    // section 2, and a screen with neither number goes by the status: 3 gives section 2 and the
    // rest section 1. Section 1 is the income reason, section 2 the FTB reason.
    const int section = (CurrentScreenNumber() == 5508 || code == 2)   ? 1
                        : (CurrentScreenNumber() == 5509 || code == 3) ? 2
                                                                       : 1;
    TextLabel(0)->SetCurrentSection(section);
  }
  void NextClicked() override {
    RecalcDerivedFields();
    Go(5511);
  }
};

// A result notice: its tag shows the offset worked out.
class TOffsetResult : public TKitScreen {
 public:
  // The tag function takes no notice of which tag is asked for and returns the amount in FOffset,
  // so a derived screen has to name just its offset field and its next screen.
  TOffsetResult(const TKitDeclaration& declaration, QWidget* owner, int offset, int next)
      : TKitScreen(declaration, owner), FOffset(offset), FNext(next) {
    ShowInTags(*this, [this](int) { return WholeMoney(GetFieldVal(FOffset)); });
  }

 protected:
  void Shown() override {
    // Recalculating first and redrawing second matters here: the tags read the stored offset, and
    // the other order would show the amount from before the latest answers.
    RecalcDerivedFields();
    RefreshTexts(*this);
  }
  void NextClicked() override {
    // For the spouse offset the figures are worked out once more on leaving, before the
    // child-housekeeper part begins at 5511. The other two results rely on the recalculation in
    // Shown.
    if (FOffset == kSpouseOffset) RecalcDerivedFields();
    Go(FNext);
  }

 private:
  int FOffset, FNext;
};
class TQ36_09 : public TOffsetResult {
 public:
  TQ36_09(const TKitDeclaration& d, QWidget* o) : TOffsetResult(d, o, kSpouseOffset, 5511) {}
};
class TQ36_12b : public TOffsetResult {
 public:
  TQ36_12b(const TKitDeclaration& d, QWidget* o) : TOffsetResult(d, o, kChildHousekeeperOffset, 5521) {}
};
class TQ36_17 : public TOffsetResult {
 public:
  TQ36_17(const TKitDeclaration& d, QWidget* o) : TOffsetResult(d, o, kHousekeeperOffset, 5601) {}
};

// The end of the item for a taxpayer who is not a resident. Showing the notice is enough to clear
// field 99; the user need not press Next for that.
class TQ36_NON : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override { ClearField(kT1Total); }
  void NextClicked() override { Go(5601); }
};

// ---- the child-housekeeper part ----------------------------------------------------------------

class TQ36_10 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override {
    // The claim is recorded first and the incomes are tested after the recalculation. The
    // taxpayer's own income comes first (5536), then the spouse's if there is one (5537). 5512,
    // where the child-housekeeper's income is asked, is reached when neither is incomplete.
    SetFieldInt(kChildHousekeeperStatus, 1);
    RecalcDerivedFields();
    if (!IsTaxpayerATIComplete())
      Go(5536);
    else if (Frame().HasSpouse() && !IsSpouseATIComplete())
      Go(5537);
    else
      Go(5512);
  }
  void NoClicked() override {
    // Both lists are long-lived constants of the same type, so the reference binds to the chosen
    // one without a copy. The shorter list keeps the income, other-dependant and days answers for
    // the notional component on page 62.
    const auto& fields =
        FieldChecked(kNotionalChildHousekeeper) ? kChildHousekeeperFieldsNotShared : kChildHousekeeperFields;
    // If the user keeps the data, the status stays as it was. The recalculation and the move to
    // 5521 follow in both cases, so unlike TQ36_01 the question is not put again.
    if (DeleteItemData(fields, true)) SetFieldInt(kChildHousekeeperStatus, 4);
    RecalcDerivedFields();
    Go(5521);
  }
};

// Takes the child-housekeeper's income, which TQ36_11a then measures against the limits. Both
// pages write the same field, 470.
class TQ36_11 : public TSharedWithZoneScreen {
 public:
  TQ36_11(const TKitDeclaration& declaration, QWidget* owner) : TSharedWithZoneScreen(declaration, owner) {
    EditFor(kChildHousekeeperATI)->setMaxLength(8);
    // The note about the hyperlink is for page 62. The label is tested first because the screen
    // may have no note label.
    if (TTextLbl* note = NoteLabel(0)) note->setVisible(OnZonePage());
  }

 protected:
  void NextClicked() override {
    // Page 62 leaves before the status is written, so entering a notional component does not open
    // a T1 claim.
    if (OnZonePage()) {
      Go(6228);
      return;
    }
    // Sets the claim back to 1 for now. TQ36_11a replaces it with 2 or 3 if the income turns out
    // too high.
    SetFieldInt(kChildHousekeeperStatus, 1);
    Go(5513);
  }
  bool CheckValid() override {
    // The box's text is tested, not its number, because a blank would be hard to tell from a real
    // income of zero, which is a valid answer but has to be typed.
    if (!Frame().MovingBack() && EditFor(kChildHousekeeperATI)->text().trimmed().isEmpty()) {
      ShowAppError(TVariableManager::ReplaceVariables(
          QStringLiteral("Enter your child-housekeeper’s adjusted taxable income for <@IncomeYear>.\r\rIf it is zero, "
                         "enter '0'.")));
      EditFor(kChildHousekeeperATI)->setFocus();
      return false;
    }
    return TKitScreen::CheckValid();
  }
};

// Asks about another dependent child or student, which raises the income the child-housekeeper may
// have. The limits are applied here and not on the income screen because the answer decides which
// one counts.
class TQ36_11a : public TSharedWithZoneScreen {
 public:
  using TSharedWithZoneScreen::TSharedWithZoneScreen;

 protected:
  void Shown() override { TextLabel(0)->SetCurrentSection(OnZonePage() ? 2 : 1); }
  void YesClicked() override { Answer(true); }
  void NoClicked() override { Answer(false); }

 private:
  void Answer(bool other) {
    // Stored before the page test, since both T1 and page 62 use this answer.
    other ? SetFieldChecked(kOtherDependant) : SetFieldUnchecked(kOtherDependant);
    if (OnZonePage()) {
      Go(6229);
      return;
    }
    const double ati = GetFieldVal(kChildHousekeeperATI);
    // Code 1 keeps the claim, 2 is too much income without another dependant and 3 too much with
    // one. An income of 8,000 gives code 2 on No but 1 on Yes, as it lies between 7,594 and 9,041;
    // 9,500 gives 2 on No and 3 on Yes.
    int code = 1;
    if (!other && ati > kChildHousekeeperLimit)
      code = 2;
    else if (other && ati > kChildHousekeeperLimitWithOther)
      code = 3;
    SetFieldInt(kChildHousekeeperStatus, code);
    // Codes 2 and 3 lead to their own notices in TQ36_12a, at 5517 and 5518. Code 1 goes on to the
    // number of days at 5514.
    Go(code == 2 ? 5517 : code == 3 ? 5518 : 5514);
  }
};

// 5514 / 6229 and 5526 / 6233: the days with a child-housekeeper or a housekeeper.
class TDaysScreen : public TSharedWithZoneScreen {
 public:
  TDaysScreen(const TKitDeclaration& declaration, QWidget* owner, int field, const char* whom)
      : TSharedWithZoneScreen(declaration, owner), FField(field), FWhom(whom) {
    // The constructor sets up the box of the field it is given, so the declaration of a derived
    // screen must contain an entry for that same field.
    MakeDayEdit(EditFor(field));
  }

 protected:
  bool CheckValid() override {
    // The day check is skipped on the way back. On the way forward a failed check stops here, and
    // the base class check runs when it has passed.
    if (!Frame().MovingBack() &&
        !CheckDays(*this, FField,
                   QStringLiteral("You must enter the number of days you had ") + QString::fromUtf8(FWhom) +
                       QStringLiteral(".\r\nIf it was zero, enter '0'. If it was for the full year, enter '365'.")))
      return false;
    return TKitScreen::CheckValid();
  }
  // Reads the box, not the stored field. Anything below 1, such as 0 or 0.5, counts as no days.
  bool NoDays() { return EditFor(FField)->NumValue() < 1; }

 private:
  int FField;
  // The pointer is kept and the text is not copied, so it has to outlive the screen. The derived
  // classes pass string literals, which last as long as the program.
  const char* FWhom;
};
class TQ36_12 : public TDaysScreen {
 public:
  TQ36_12(const TKitDeclaration& d, QWidget* o)
      : TDaysScreen(d, o, kChildHousekeeperDays, "a dependant child-housekeeper") {}

 protected:
  // With no days there is no period to compare with FTB Part B, so T1 skips those questions and
  // goes directly to the result at 5520. Page 62 goes to 6230 whatever the number.
  void NextClicked() override { Go(OnZonePage() ? 6230 : NoDays() ? 5520 : 5515); }
};
class TQ36_17b : public TDaysScreen {
 public:
  TQ36_17b(const TKitDeclaration& d, QWidget* o) : TDaysScreen(d, o, kHousekeeperDays, "a housekeeper") {}

 protected:
  // The same pattern for the housekeeper: no days leads to the result at 5531, one or more to the
  // FTB question at 5527, and page 62 goes to 6234.
  void NextClicked() override { Go(OnZonePage() ? 6234 : NoDays() ? 5531 : 5527); }
};

// 5516 and 5528: the days entitled to FTB Part B within the days with the child-housekeeper or
// housekeeper; as many days or more take the offset away.
class TFTBDaysScreen : public TKitScreen {
 public:
  // Needs two fields: the days entered earlier, which are just read for the text and the
  // comparison, and the FTB days, which are typed here.
  TFTBDaysScreen(const TKitDeclaration& declaration, QWidget* owner, int daysField, int ftbField)
      : TKitScreen(declaration, owner), FDaysField(daysField), FFTBField(ftbField) {
    MakeDayEdit(EditFor(ftbField));
    ShowInTags(*this, [this](int tag) { return tag == 1 ? DaysText(Days(FDaysField)) : GetFieldAsText(tag); });
  }

 protected:
  // Compares the typed number, cut to whole days, with the rounded stored days. Against 200 days
  // with a housekeeper, 199 FTB days keep the offset and 200 take it away.
  bool Keeps() { return std::trunc(EditFor(FFTBField)->NumValue()) < Days(FDaysField); }

 private:
  int FDaysField, FFTBField;
};
class TQ36_06a : public TFTBDaysScreen {
 public:
  TQ36_06a(const TKitDeclaration& d, QWidget* o)
      : TFTBDaysScreen(d, o, kChildHousekeeperDays, kChildHousekeeperFTBDays) {}

 protected:
  void NextClicked() override {
    const bool keeps = Keeps();
    // The losing code is 4, the same one that a No in TQ36_10 writes; the housekeeper's
    // counterpart in TQ36_06b is 3. The two status fields do not share one code table, so the
    // codes cannot be carried over from one to the other.
    SetFieldInt(kChildHousekeeperStatus, keeps ? 1 : 4);
    Go(keeps ? 5520 : 5519);
  }
};
class TQ36_06b : public TFTBDaysScreen {
 public:
  TQ36_06b(const TKitDeclaration& d, QWidget* o) : TFTBDaysScreen(d, o, kHousekeeperDays, kHousekeeperFTBDays) {}

 protected:
  void NextClicked() override {
    const bool keeps = Keeps();
    // Here 3 stands for an offset lost to FTB Part B, as it does in the spouse status. Code 2 is
    // written by TQ36_13 when the conditions are not met, and 4 when there was no housekeeper.
    SetFieldInt(kHousekeeperStatus, keeps ? 1 : 3);
    Go(keeps ? 5531 : 5529);
  }
};

// A notice in sections chosen by the screen number.
class TSectionNotice : public TKitScreen {
 public:
  // The pairs are screen number and section number. One class can so serve several screens that
  // differ in their wording but share the way out.
  TSectionNotice(const TKitDeclaration& declaration, QWidget* owner, std::vector<std::pair<int, int>> sections,
                 int next, bool recalc)
      : TKitScreen(declaration, owner), FSections(std::move(sections)), FNext(next), FRecalc(recalc) {}

 protected:
  void Shown() override {
    // A screen number that is not in the list leaves the label's section as it was, so a new
    // screen registered for the class needs a pair of its own.
    for (const auto& [screen, section] : FSections)
      if (screen == CurrentScreenNumber()) TextLabel(0)->SetCurrentSection(section);
  }
  void NextClicked() override {
    if (FRecalc) RecalcDerivedFields();
    Go(FNext);
  }

 private:
  std::vector<std::pair<int, int>> FSections;
  int FNext;
  bool FRecalc;
};
class TQ36_12a : public TSectionNotice {
 public:
  // 5517 and 5518 are the two income refusals from TQ36_11a, and 5519 the FTB refusal from
  // TQ36_06a. The three sections of the text have to stay in that order.
  TQ36_12a(const TKitDeclaration& d, QWidget* o)
      : TSectionNotice(d, o, {{5517, 1}, {5518, 2}, {5519, 3}}, 5521, true) {}
};
class TQ36_17a : public TSectionNotice {
 public:
  // The section numbers run against the screen numbers: 5529, the FTB refusal from TQ36_06b, shows
  // section 2, and 5530, reached by a No in TQ36_13, shows the general section 1.
  TQ36_17a(const TKitDeclaration& d, QWidget* o) : TSectionNotice(d, o, {{5529, 2}, {5530, 1}}, 5601, false) {}
};

// ---- the housekeeper part ----------------------------------------------------------------------

class TQ36_13a : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override {
    // Yes writes no status yet. That follows later, from HousekeeperAnswer or from the No branch
    // of TQ36_13.
    RecalcDerivedFields();
    Go(5522);
  }
  void NoClicked() override {
    // When the notional housekeeper is ticked, the housekeeper days are kept for page 62. If the
    // user refuses the deletion the status is left alone, and the interview moves on to 5601
    // either way.
    const auto& fields = FieldChecked(kNotionalHousekeeper) ? kHousekeeperFieldsNotShared : kHousekeeperFields;
    if (DeleteItemData(fields, true)) SetFieldInt(kHousekeeperStatus, 4);
    RecalcDerivedFields();
    Go(5601);
  }
};

// Asks whether the conditions for a housekeeper are met. On T1 the answer opens or closes the
// claim; on page 62 it ticks or unticks the notional housekeeper, the flag that TQ36_13a consults
// before it deletes anything.
class TQ36_13 : public TSharedWithZoneScreen {
 public:
  using TSharedWithZoneScreen::TSharedWithZoneScreen;

 protected:
  void Shown() override { TextLabel(0)->SetCurrentSection(OnZonePage() ? 2 : 1); }
  void YesClicked() override {
    // The tests form one chain, so a single move is made. Page 62 comes first and skips the income
    // tests; on T1 the taxpayer's income is tested before the spouse's, and 5523 needs both to be
    // complete where there is a spouse.
    if (OnZonePage()) {
      SetFieldChecked(kNotionalHousekeeper);
      Go(6233);
    } else if (!IsTaxpayerATIComplete()) {
      Go(5538);
    } else if (Frame().HasSpouse() && !IsSpouseATIComplete()) {
      Go(5539);
    } else {
      Go(5523);
    }
  }
  void NoClicked() override {
    if (OnZonePage()) {
      SetFieldUnchecked(kNotionalHousekeeper);
      Go(6234);
      return;
    }
    // The fields are reset one by one without going through DeleteItemData, so the user is not
    // asked whether to keep them. Status 2 then records that the conditions were not met.
    SetFieldUnchecked(kHousekeeperChild);
    SetFieldVal(kHousekeeperDays, 0);
    SetFieldVal(kHousekeeperOffset, 0);
    SetFieldStr(kClaimCode, QString());
    ClearField(kSpecialCircumstances);
    ClearField(kHousekeeperFTBDays);
    SetFieldInt(kHousekeeperStatus, 2);
    Go(5530);  // the notice that the answers give no housekeeper offset, then item T2
  }
};

// 5524: the special circumstances, lodged as additional information.
class TQ36_15 : public TKitScreen {
 public:
  TQ36_15(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // The filter sees the memo's events before the memo does. That is how a character can be
    // stopped before it reaches the text.
    Memo()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == Memo()) {
      // The type is tested before the cast because static_cast does not check it.
      if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Just single characters are looked at, so keys without text, such as the arrows, pass
        // through. Returning true swallows the key press, and the note tells the user why nothing
        // appeared.
        if (text.size() == 1 && QStringLiteral("#+<>\\^_`{|}~").contains(text[0])) {
          ControlBeep();
          ShowEntryNote(Memo(), QStringLiteral("This box does not take %1.").arg(TypedCharacterName(text[0])));
          return true;
        }
        // The character DEL is no text (the Delete key, whose text it is here, deletes as always).
        if (text == QString(QChar(127)) && key->key() != Qt::Key_Delete) return true;
      } else if (event->type() == QEvent::FocusOut && HasInvalidChars(MemoText())) {
        ShowAppError(
            QStringLiteral("The text you have entered contains invalid characters. Valid characters are: "
                           "\rA...Z a...z 0...9 ! @ $ % & ( ) - = [ ] ; : ' \" . ? / * , and the space "
                           "character."));
        Memo()->setFocus();
      }
    }
    // Events that were not swallowed go on to the base class, so ordinary typing and the loss of
    // focus still take their normal course.
    return TKitScreen::eventFilter(watched, event);
  }
  void NextClicked() override { Go(5525); }
  bool CheckValid() override {
    // Going forward needs some text. Line breaks are removed and spaces trimmed first, so a memo
    // with nothing but blank lines is refused.
    if (!Frame().MovingBack() && MemoText().trimmed().isEmpty())
      return Refuse(QStringLiteral("Enter the details of the special circumstances that apply to you."), Memo());
    return TKitScreen::CheckValid();
  }

 private:
  // The cast gives null if the control is not a plain text editor, and the other methods use the
  // result without a test. The declaration must therefore keep field 553 as a memo.
  QPlainTextEdit* Memo() const { return qobject_cast<QPlainTextEdit*>(ControlFor(kSpecialCircumstances)); }
  // Line breaks are taken out so that a text of several lines is not judged by its break
  // characters in the invalid-character test.
  QString MemoText() const { return Memo()->toPlainText().remove(QLatin1Char('\r')).remove(QLatin1Char('\n')); }
};

// Builds the handler for one button. The values are captured by copy because the handler runs long
// after this call has returned. Either answer sets the housekeeper status to 1; field 475 is
// written only when setsChild is true, and otherwise the answer shows in the next screen alone.
TScreenMove HousekeeperAnswer(bool yes, int next, bool setsChild) {
  return [=](TKitScreen&) {
    SetFieldInt(kHousekeeperStatus, 1);
    if (setsChild) yes ? SetFieldChecked(kHousekeeperChild) : SetFieldUnchecked(kHousekeeperChild);
    Go(next);
  };
}

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQ36_00, TKitKind::YesNo,
    {.caption = ItemScreenCaption("T1", "Dependant tax offsets"),
     .help = 797,
     .texts = {"<T1>Did you have a dependent spouse, child-housekeeper or housekeeper for any part of the year?<.>",
               "A spouse is a person you lived with as a couple. A housekeeper worked full time keeping house for "
               "you and caring for your children or an invalid relative. A child-housekeeper is your child who "
               "kept house for you full time. If you shared the care of a dependant, you share the tax offset."}});
QIVO_REGISTER_KIT_SCREEN(
    TQ36_01, TKitKind::YesNo,
    {.caption = ItemScreenCaption("T1", "Spouse"),
     .help = 1077,
     .texts = {"<T1>Did you have a <C12;T5;J1077>dependent<.;T1> spouse?<.>", "You cannot claim this tax offset if:",
               "<*>your <C12;J234>adjusted taxable income<.> (ATI) for <@IncomeYear> was more than $150,000",
               "<*>your spouse's ATI for <@IncomeYear> was $9,254 or more.",
               "You can claim only for a spouse who was a resident and whom you maintained, and only while no "
               "dependent child or student was in your care."},
     .showBack = false});
QIVO_REGISTER_KIT_SCREEN(TQ36_07, TKitKind::YesNo,
                         {.caption = ItemScreenCaption("T1", "Spouse"),
                          .help = 1174,
                          .texts = {"<T1>During <@IncomeYear>, did your spouse become or cease to be an "
                                    "<C12;T5;J841>Kelvandian resident for tax purposes<.;T1>?<.>"}});
QIVO_REGISTER_KIT_SCREEN(
    TQ36_08, TKitKind::Entry,
    {.caption = ItemScreenCaption("T1", "Spouse"),
     .captionWidth = 330,
     .help = 1174,
     .texts = {"Enter the date during <@IncomeYear> your spouse:"},
     .controls = {
         DateEntry(kBecameResident, "• became a Kelvandian resident for tax purposes").Named("TaxEdit1"),
         DateEntry(kCeasedResident, "• ceased to be a Kelvandian resident for tax purposes").Named("TaxEdit2")}});
QIVO_KIT_SCREEN(
    TYesNoScreen, TQ36_04,
    {.caption = ItemScreenCaption("T1", "Spouse"),
     .help = 1175,
     .texts = {"So that <@qivo> can work out if you are eligible for a spouse tax offset, it needs to know if you or "
               "your spouse were entitled to family tax benefit (FTB) Part B.",
               "<T1>If you had a <C12;T5;J230>dependent<.;T1> child for any part of the year, were you or your spouse "
               "entitled to FTB Part B at any time during the period you had a spouse?"},
     .onYes = GoToScreen(5507),
     .onNo = [](TKitScreen&) {
       // On a No there are no FTB days to compare, so an earlier count is removed, the status is
       // set to 1 here and the entry screen 5507 is skipped.
       ClearField(kFTBDays);
       SetFieldInt(kSpouseStatus, 1);
       Go(5510);
     }});
// V1 in the text is tag 1 of the constructor's tag function, so it shows FDays in words and not
// the content of a field numbered 1.
QIVO_REGISTER_KIT_SCREEN(
    TQ36_06, TKitKind::Entry,
    {.caption = ItemScreenCaption("T1", "Spouse"),
     .captionWidth = 330,
     .help = 1175,
     .texts = {"<@qivoCapitalized> has calculated that during <@IncomeYear> you had a spouse for <V1>. "
               "<C12;J1175>Calculate the number of days<.> during that period that you or your spouse were entitled "
               "to FTB Part B."},
     .controls = {Amount(kFTBDays, "Number of days entitled to FTB Part B", ntNumeric).Named("FTBPartBDaysEdit")}});
// The s1 and s2 parts are the sections that Shown chooses between, the income reason first and the
// FTB reason second. Changing their order would swap the reasons.
QIVO_REGISTER_KIT_SCREEN(
    TQ36_09a, TKitKind::Information,
    {.caption = ItemScreenCaption("T1", "Spouse"),
     .help = 202,
     .texts = {"<s1>You are not eligible for a spouse tax offset, as your spouse's adjusted taxable income was $9,254 "
               "or more.<s2>You are not eligible for a spouse tax offset, as you were entitled to FTB Part B for the "
               "whole period you had a spouse during <@IncomeYear>.",
               "If you want to see how the dependent spouse tax offset is worked out, click <T1>More<.>."}});
QIVO_REGISTER_KIT_SCREEN(
    TQ36_09, TKitKind::Information,
    {.caption = ItemScreenCaption("T1", "Spouse"),
     .help = 202,
     .texts = {"<@QivoCapitalized> has worked out the amount of dependent spouse tax offset you are entitled to.",
               "<T1>Your dependent spouse tax offset is: <V99990><.>",
               "If you want to see how the dependent spouse tax offset is worked out, click <T1>More<.>."}});
QIVO_REGISTER_KIT_SCREEN(TQ36_NON, TKitKind::Information,
                         {.caption = ItemScreenCaption("T1", "Dependant tax offsets"),
                          .help = 797,
                          .texts = {"As you are not a Kelvandian resident for tax purposes, you cannot claim a "
                                    "dependant tax offset."}});
// This notice covers all three offsets and so leaves the item for 5601. The next one refuses the
// spouse offset alone and goes on to the child-housekeeper part at 5511.
QIVO_KIT_SCREEN(
    TInfoScreen, TQT1_IncomeExceeds,
    {.caption = ItemScreenCaption("T1", "Dependant tax offsets"),
     .help = 840,
     .texts = {"You are not eligible to claim the:",
               "<X10>•<X20>spouse tax offset as your <C12;J234>adjusted taxable income<.> is over "
               "<@AdjustedTaxableIncome>, or",
               "<X10>•<X20>child-housekeeper or housekeeper tax offset as your adjusted taxable income or combined "
               "adjusted taxable income (if you had a spouse) is over <@AdjustedTaxableIncome>."},
     .onNext = GoToScreen(5601)});
QIVO_KIT_SCREEN(
    TInfoScreen, TQNoEntSpouseTaxOffset,
    {.caption = ItemScreenCaption("T1", "Spouse"),
     .help = 840,
     .texts = {"You are not eligible to claim the spouse tax offset as your <C12;J234>adjusted taxable income<.> is "
               "over <@AdjustedTaxableIncome>."},
     .onNext = GoToScreen(5511)});

QIVO_REGISTER_KIT_SCREEN(
    TQ36_10, TKitKind::YesNo,
    {.caption = ItemScreenCaption("T1", "Child-housekeeper"),
     .help = 815,
     .texts = {"<T1>Did you have a <C12;T5;J230>dependent<.;T1> child-housekeeper?<.>",
               "You cannot claim this tax offset if your adjusted taxable income, or your combined adjusted taxable "
               "income if you had a spouse, was more than $150,000, or if your child-housekeeper's adjusted taxable "
               "income was $7,594 or more, or $9,042 or more if you had another dependent child or student."}});
QIVO_REGISTER_KIT_SCREEN(
    TQ36_11, TKitKind::Entry,
    {.caption = ItemScreenCaption("T1", "Child-housekeeper"),
     .captionWidth = 330,
     .help = 815,
     .controls = {Amount(kChildHousekeeperATI,
                         "Enter your child-housekeeper's <C12;J234>adjusted taxable income<.> (ATI) for <@IncomeYear>.")
                      .Named("TaxEdit1")},
     .notes = {"Make sure you click on the adjusted taxable income hyperlink to check how to work out your "
               "child-housekeeper's adjusted taxable income."}});
// Section 1 is shown for T1 and section 2 for page 62. Both carry the question in full, so a
// change of wording has to be made twice.
QIVO_REGISTER_KIT_SCREEN(
    TQ36_11a, TKitKind::YesNo,
    {.caption = ItemScreenCaption("T1", "Child-housekeeper"),
     .help = 815,
     .texts = {"<s1><T1>Did you have another dependent child under <@DependentChildAgeLimit> years old or student "
               "under <@DependentStudentAgeLimit> years old and was the <C12;T5;J234>adjusted taxable income<.;T1> "
               "(ATI) of that dependent child or student less than <@MaximumSNIForChild_Plus1>?<.>"
               "<s2><T1>Did you have another dependent child under <@DependentChildAgeLimit> years old or student "
               "under <@DependentStudentAgeLimit> years old and was the <C12;J234>adjusted taxable income<.;T1> "
               "(ATI) of that dependent child or student less than <@MaximumSNIForChild_Plus1>?<.>",
               "Answer Yes if such a child or student was in your care; otherwise answer No."}});
QIVO_REGISTER_KIT_SCREEN(
    TQ36_12, TKitKind::Entry,
    {.caption = ItemScreenCaption("T1", "Child-housekeeper"),
     .captionWidth = 330,
     .help = 797,
     .texts = {"If you had a child-housekeeper for only part of the year, you are only entitled to part of the tax "
               "offset. "},
     .controls = {Amount(kChildHousekeeperDays,
                         "Enter the number of days during <@IncomeYear> you had a <C12;J234>dependent<.> "
                         "child-housekeeper",
                         ntNumeric)
                      .Named("TaxEdit1")},
     .notes = {"If you had a child-housekeeper for the full year, enter '<@TaxYearDayCount>'."}});
QIVO_KIT_SCREEN(
    TYesNoScreen, TQ36_04a,
    {.caption = ItemScreenCaption("T1", "Child-housekeeper"),
     .help = 797,
     .texts = {"So that <@qivo> can work out if you are eligible for a child-housekeeper tax offset, it needs to know "
               "if you were entitled to family tax benefit (FTB) Part B at any time during the period you had a "
               "child-housekeeper.",
               "<T1>Were you  entitled to FTB Part B at any time during the period you had a child-housekeeper?<.>"},
     .onYes = GoToScreen(5516),
     .onNo = [](TKitScreen&) {
       // Removes a count left from an earlier Yes, so that it does not remain beside an answer
       // that says there were no such days.
       ClearField(kChildHousekeeperFTBDays);
       Go(5520);
     }});
QIVO_REGISTER_KIT_SCREEN(
    TQ36_06a, TKitKind::Entry,
    {.caption = ItemScreenCaption("T1", "Child-housekeeper"),
     .captionWidth = 330,
     .help = 1176,
     .texts = {"During <@IncomeYear>, you had a child-housekeeper for <V1>. <C12;J1175>Calculate the number of "
               "days<.> during that period that you were entitled to FTB Part B. "},
     .controls = {Amount(kChildHousekeeperFTBDays, "Number of days entitled to FTB Part B", ntNumeric)
                      .Named("FTBPartBDaysEdit")}});
// Sections s1 to s3 belong to 5517, 5518 and 5519 through the pairs in the constructor. The
// amounts and the order have to follow the limits and codes in TQ36_11a.
QIVO_REGISTER_KIT_SCREEN(
    TQ36_12a, TKitKind::Information,
    {.caption = ItemScreenCaption("T1", "Child-housekeeper"),
     .help = 205,
     .texts = {"<s1>You cannot claim a child-housekeeper tax offset, as the adjusted taxable income of your "
               "child-housekeeper was $7,594 or more and you did not have another dependent child under "
               "<@DependentChildAgeLimit> years old or dependent student under <@DependentStudentAgeLimit> years "
               "old.<s2>You cannot claim a child-housekeeper tax offset, as the adjusted taxable income of your "
               "child-housekeeper was $9,042 or more and you did have another dependent child under "
               "<@DependentChildAgeLimit> years old or dependent student under <@DependentStudentAgeLimit> years "
               "old.<s3>You cannot claim a child-housekeeper tax offset, as you were entitled to FTB Part B for the "
               "whole period you had a child-housekeeper during <@IncomeYear>.",
               "If you want to know how your child-housekeeper tax offset is worked out, click <T1>More<.>."}});
QIVO_REGISTER_KIT_SCREEN(
    TQ36_12b, TKitKind::Information,
    {.caption = ItemScreenCaption("T1", "Child-housekeeper"),
     .help = 205,
     .texts = {"<@QivoCapitalized> has worked out that you are entitled to a child-housekeeper tax offset.",
               "<T1>Based on your answers, you are entitled to a tax offset of: <T1><V99990><.>",
               "If you want to know how your child-housekeeper tax offset is worked out, click <T1>More<.>."}});
QIVO_REGISTER_KIT_SCREEN(
    TQ36_13a, TKitKind::YesNo,
    {.caption = ItemScreenCaption("T1", "Housekeeper"),
     .help = 206,
     .texts = {"<T1>Did you have a <C12;T5;J206>housekeeper<.;T1>?<.>",
               "You cannot claim this tax offset if your adjusted taxable income, or your combined adjusted taxable "
               "income if you had a spouse, was more than $150,000. The housekeeper must have worked full time "
               "keeping house for you and caring for your child, student or invalid relative."}});
// Just the first text has sections; the conditions below it are the same for T1 and page 62.
QIVO_REGISTER_KIT_SCREEN(
    TQ36_13, TKitKind::YesNo,
    {.caption = ItemScreenCaption("T1", "Housekeeper"),
     .help = 206,
     .texts = {"<s1><@QivoCapitalized> will now help you to determine if you qualify for a housekeeper tax offset."
               "<s2><@QivoCapitalized> will now help you to determine if you qualify for a notional housekeeper tax "
               "offset.",
               "The housekeeper cared for: a dependent child under 21 or student, a child of yours who was an "
               "invalid, or your spouse who received a disability support pension.",
               "Click <T1>Yes<T0> if you meet any of the above conditions.",
               "Click <T1>No<T0> if you do not meet any of the above conditions."}});
// Both answers keep the claim going and leave field 475 alone. Yes takes in the memo at 5524
// first, while No goes directly to 5525, where the memo screen also leads.
QIVO_KIT_SCREEN(
    TYesNoScreen, TQ36_14,
    {.caption = ItemScreenCaption("T1", "Housekeeper"),
     .help = 206,
     .texts = {"You can only claim a housekeeper tax offset for a period when you had a spouse if your spouse received "
               "a disability support pension or <C12;T4;J203>special circumstances<.> apply.",
               "<X0><T1>Do you need to have special circumstances considered?<.>"},
     .onYes = HousekeeperAnswer(true, 5524, false),
     .onNo = HousekeeperAnswer(false, 5525, false)});
QIVO_REGISTER_KIT_SCREEN(
    TQ36_15, TKitKind::Entry,
    {.caption = ItemScreenCaption("T1", "Housekeeper"),
     .help = 177,
     .texts = {"In the space below, describe the special circumstances<L11> that you feel qualify you for the tax "
               "offset.<.>"},
     .controls = {Memo(kSpecialCircumstances, "").Named("Memo1").Width(560)},
     .notes = {"<X10>If we do not consider that special circumstances applied, we will advise you."}});
// Both answers lead to the days at 5526. What differs is field 475, which is ticked on Yes and
// unticked on No because setsChild is true here.
QIVO_KIT_SCREEN(
    TYesNoScreen, TQ36_16a,
    {.caption = ItemScreenCaption("T1", "Housekeeper"),
     .help = 206,
     .texts = {"<T1>Did you have a dependent child under <@DependentChildAgeLimit> years old or a dependent student "
               "under <@DependentStudentAgeLimit> years old, and was the <C12;J234>adjusted taxable income<.;T1> of "
               "that child or student less than <@MaximumSNIForChild_Plus1> or the total of "
               "<@SNIPortionNotIncludedInReduction> plus <@DependentsAllowableWeeklySNI> for each week you "
               "maintained them?"},
     .onYes = HousekeeperAnswer(true, 5526, true),
     .onNo = HousekeeperAnswer(false, 5526, true)});
QIVO_REGISTER_KIT_SCREEN(
    TQ36_17b, TKitKind::Entry,
    {.caption = ItemScreenCaption("T1", "Housekeeper"),
     .captionWidth = 330,
     .help = 206,
     .texts =
         {"If you had the housekeeper for only part of the year, you are only entitled to part of the tax offset."},
     .controls = {Amount(kHousekeeperDays,
                         "Enter the number of days during <@IncomeYear> you had a full-time housekeeper", ntNumeric)
                      .Named("TaxEdit1")},
     .notes = {"If you had a housekeeper for the full year, enter '<@TaxYearDayCount>'."}});
QIVO_KIT_SCREEN(
    TYesNoScreen, TQ36_04b,
    {.caption = ItemScreenCaption("T1", "Housekeeper"),
     .help = 797,
     .texts = {"So that <@qivo> can work out if you are eligible for a housekeeper tax offset, it needs to know if you "
               "were entitled to family tax benefit (FTB) Part B at any time during the period you had a housekeeper.",
               "<T1>Were you entitled to FTB Part B at any time during the period you had a housekeeper?<.>"},
     .onYes = GoToScreen(5528),
     .onNo = [](TKitScreen&) {
       // As in the child-housekeeper part, an earlier count of FTB days is dropped before the
       // result at 5531 is shown.
       ClearField(kHousekeeperFTBDays);
       Go(5531);
     }});
QIVO_REGISTER_KIT_SCREEN(
    TQ36_06b, TKitKind::Entry,
    {.caption = ItemScreenCaption("T1", "Housekeeper"),
     .captionWidth = 330,
     .help = 797,
     .texts = {"During <@IncomeYear>, you had a housekeeper for <V1>. <C12;J1175>Calculate the number of days<.> "
               "during that period that you were entitled to FTB Part B. "},
     .controls =
         {Amount(kHousekeeperFTBDays, "Number of days entitled to FTB Part B", ntNumeric).Named("FTBPartBDaysEdit")},
     .notes = {"<X0>Do not include in the days that you were entitled to FTB Part B any days where your  spouse "
               "received a disability support pension.",
               "If your spouse received a disability support pension, you are eligible to claim a housekeeper tax "
               "offset even if you are also entitled to FTB Part B."}});
// The s1 text is the general refusal for 5530 and s2 the FTB refusal for 5529, so the order here
// is the reverse of the screen numbers.
QIVO_REGISTER_KIT_SCREEN(
    TQ36_17a, TKitKind::Information,
    {.caption = ItemScreenCaption("T1", "Housekeeper"),
     .help = 206,
     .texts = {"<s1>Based on your answers, <@qivo> has determined that you are not eligible to claim a housekeeper tax "
               "offset.<s2>You cannot claim a housekeeper tax offset, as you were entitled to FTB Part B for the whole "
               "period you had a housekeeper during <@IncomeYear>.",
               "If you want to know why you are not entitled to a housekeeper tax offset, click <T1>More<.>."}});
QIVO_REGISTER_KIT_SCREEN(
    TQ36_17, TKitKind::Information,
    {.caption = ItemScreenCaption("T1", "Housekeeper"),
     .help = 207,
     .texts = {"<@QivoCapitalized> has worked out that you are entitled to a housekeeper tax offset.",
               "<T1>Based on your answers, you are entitled to a tax offset of: <V99990><.>",
               "If you want to know how your housekeeper tax offset was worked out, click <bold>More</bold>."}});
