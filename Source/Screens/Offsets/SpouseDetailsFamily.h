#pragma once
// The spouse-details family: eight screen classes that ask for the same spouse details (name,
// the full year or a period within it, the income amounts an item needs) for the items that
// need the spouse (T1, T2, T3, T7, T8, T10, M1, M2). Every member reads and writes one shared
// set of fields; each tells its caller by the number it is shown at and leads back into it.
//
// A member is a TSpouseDetailsScreen with its profile (which box is bound, which texts and
// messages it shows, which amounts) and its own check order and next screen. What Next writes
// is written again on every route that leaves the screen with the check passed; a Next that the
// check refuses leaves the store as it was before the press.

#include "FieldStore.h"
#include "ScreenKit.h"

#include <QDate>
#include <initializer_list>
#include <memory>
#include <vector>

class QCheckBox;
class TTextLbl;

namespace SpouseFamily {

// The shared fields.
enum : int {
  kFamilyName = 262,
  kGivenNames = 263,
  kDateOfBirth = 265,
  kFullYear = 266,
  kPartYear = 267,
  kDateFrom = 268,
  kDateTo = 269,
  kTaxableIncome = 270,
  kPensions = 271,
  kExemptPension = 272,
  kSpouseATI = 273,
  kSpouseATICopy = 464,
  kLivedApart = 463,
  kFirstName = 580,
  kOtherNames = 581,
  kFringeBenefits = 808,
  kTrustIncome = 809,
  kFamilyTrustDistributions = 810,
  kSpouseOffsetCode = 819,
  kAssessableIncome = 856,
  kNotionalSpouse = 888,
  kSpouseDied = 1312,
  kEmployerSuper = 2716,
  kReportableSuper = 2687,
  kTaxFreePensions = 2688,
  kTargetForeignIncome = 2689,
  kNetInvestmentLoss = 2690,
  kChildSupportPaid = 2691,
  kLumpSumZeroRate = 2692,
  kPartYearATI = 2750,
  kIncomeTestsGiven = 2746,
  kMedicareHold1 = 2751,
  kMedicareHold2 = 2752,
  kMedicareHold3 = 2753,
  kFullYearChangedOffset = 2754,
  kFullYearChangedZone = 2755,
  kMale = 250,
  kFemale = 251,
};

// The wordings of the four date messages; the members use five sets.
enum class TDateWording { Plain, Indented, Quoted, Short, Medicare };

// The check building blocks of the family.
enum class TCheck { N, P, D1, D2, D3, D4, D5, S1, S2, B, Z1, Z2, Z3, L };

// Whole-dollar amount rows of the family: the label of each field.
TKitControl SpouseAmount(int field);

// The rows of a member: the lead-in, the names, the full-year box (bound to 266 or not) and the
// period, then the member's own rows, then its amounts.
struct TMemberLayout {
  bool typographic = false;  // the lead-in writes "spouse’s"
  const char* boxName = "";
  bool boxBound = false;
  const char* period = "";
  std::vector<TKitControl> middle;
  std::vector<int> amounts;
};
std::vector<TKitControl> MemberRows(const TMemberLayout& layout);

// The full-year box's text.
extern const char* const kFullYearCaption;
// The text that tells a screen reader the spouse's sex (filled in as the screen shows it).
extern const char* const kSpouseSexText;

// A copy of the whole field store, to put back when a Next is refused.
class TStoreSnapshot {
 public:
  TStoreSnapshot();
  void Restore() const;

 private:
  std::vector<TFieldCell> FCells;
  bool FModified = false;
};

class TSpouseDetailsScreen : public TKitScreen {
 public:
  TSpouseDetailsScreen(const TKitDeclaration& declaration, QWidget* owner);
  ~TSpouseDetailsScreen() override;

  QCheckBox* FullYearBox() const;
  TTaxEdit* DateFrom() const { return EditFor(kDateFrom); }
  TTaxEdit* DateTo() const { return EditFor(kDateTo); }

 protected:
  // ---- what a member is --------------------------------------------------------------------------
  struct TProfile {
    bool boxBound = false;        // the frame loads and stores the box (266)
    bool datesExit = true;        // a date left with a text is stored at once
    bool validDatesOnly = false;  // a date counts as entered when it is a valid date
    TDateWording wording = TDateWording::Plain;
    bool changeFlags = true;          // 2754/2755 when the full-year answer changed
    bool medicareFlags = false;       // 2751-2753 when the period comes to reach 30 June
    bool flagsOnNext = false;         // the change flags are set by Next only (not by Back)
    bool emptyDateToOnOrder = false;  // Date To is emptied by the order message (also in the Medicare wording)
  };
  virtual TProfile Profile() const = 0;
  // The member's checks in its order; true lets the user go.
  virtual bool RunChecks() = 0;
  // What the member's Next writes besides the common writes (also on the other routes).
  virtual void WriteMemberAnswers() {}
  // What the member works out from its controls alone (an amount made of others): written
  // whenever the screen's controls are stored, however the screen is left.
  virtual void WriteDerivedAmounts() {}
  // The member's next screen (Next only); it may write status codes.
  virtual void ChooseNext() = 0;
  // The full-year state was applied (member-specific controls).
  virtual void FullYearApplied(bool fullYear, bool showing) {
    Q_UNUSED(fullYear)
    Q_UNUSED(showing)
  }

  void Shown() override;
  void NextClicked() override;
  bool CheckValid() override;
  // The answers the controls define (266, 267, 263) and the member's derived amounts: every route
  // off the screen, the close box's included, stores them alike.
  void StoreDerivedFields() override;

  // ---- the building blocks ---------------------------------------------------------------------
  // A check that fails shows its message, puts the focus on its control and returns false.
  bool Passes(TCheck check);
  // The checks in the order given; the first that fails stops them.
  bool PassesAll(std::initializer_list<TCheck> checks);
  bool AmountGiven(int field, const QString& message);
  // The amount checks of a part year are skipped when Date To holds no valid date.
  bool PartYearSkip() const;
  bool DateEntered(const QString& text) const;
  bool FromEntered() const { return DateEntered(DateFrom()->text()); }
  bool ToEntered() const { return DateEntered(DateTo()->text()); }
  static bool ValidDate(const QString& text, QDate* date = nullptr);
  // The date checks of the pensioner and senior members: Date From, then Date To.
  bool FromChecks();
  bool ToChecks();
  // R: going back records a period; true when the remaining checks are to be skipped.
  bool RecordWhenMovingBack();
  // The same-sex answer given on this screen.
  bool FSameSexConfirmed = false;
  // The zero warning of the part-year ATI was given on this screen.
  bool FZeroWarned = false;
  // The number the screen is shown at.
  int FShownNumber = 0;
  bool FFullYearWhenShown = false;
  QString FDateToWhenShown;

  QCheckBox* Male() const;
  QCheckBox* Female() const;
  // The text of the period beside the dates.
  TTextLbl* PeriodLabel() const;

 private:
  void ApplyFullYearState(bool showing);
  // In the mode for vision-impaired users, the sex answered in the personal details in words.
  void ShowSexText();
  void FullYearClicked();
  void DateLeft(int field);
  // 266, 267 and 263 from the controls, then the member's own writes.
  void WriteAnswers();
  void WriteControlAnswers();
  void SetChangeFlags();
  QString DateMessage(TCheck check) const;

  std::unique_ptr<TStoreSnapshot> FBeforeNext;
  bool FLeft = false;
  bool FDatesConnected = false;
};

}  // namespace SpouseFamily
