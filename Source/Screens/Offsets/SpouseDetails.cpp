// The spouse-details family at each item that needs the spouse: T1 (5503, 5537, 5539), T2
// (5606), T3 (5304), T7 (6103), T8 (6222, 6248, 6250), T10 (6408), M1 (7403) and M2 (7505). Each
// member asks the shared details with the amounts its item needs, checks them in its own order and
// leads back into its item.

#include "AdjustedTaxableIncome.h"
#include "DependantOffsets.h"
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "OffsetAmounts.h"
#include "ProgramIdentity.h"
#include "RecalcDerivedFields.h"
#include "ReturnItems.h"
#include "SpouseDetailsFamily.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QCheckBox>
#include <cmath>
#include <vector>

using namespace SpouseFamily;

namespace {
const char* const kPeriod =
    "If you did not have a spouse for the full year, enter the dates you had a spouse between "
    "<@StartTaxYear_Long> and <@EndTaxYear_Long>.";
const char* const kPeriodNoStop =
    "If you did not have a spouse for the full year, enter the dates you had a spouse between "
    "<@StartTaxYear_Long> and <@EndTaxYear_Long>";
const char* const kPeriodT7 =
    "If you did not have a spouse for the full year, enter the dates you had a spouse between 1 July <V99998> and "
    "30 June <V99999>";
const TKitControl kFullYearAmountsLine = Paragraph("Enter your spouse's amounts for the full income year");
// The spouse's income-test amounts that items T1, T8 and T10 ask.
const std::vector<int> kIncomeTestAmounts = {kTaxableIncome,     kFringeBenefits,  kExemptPension,
                                             kReportableSuper,   kTaxFreePensions, kTargetForeignIncome,
                                             kNetInvestmentLoss, kChildSupportPaid};
// The rows of the T1 and T8 details: the period, then the spouse's amounts for the full year and
// the screen's `more` amounts after them.
std::vector<TKitControl> FullYearAmountRows(std::vector<int> more = {}) {
  std::vector<int> amounts = kIncomeTestAmounts;
  amounts.insert(amounts.end(), more.begin(), more.end());
  return MemberRows(
      {.boxName = "CheckBox1", .period = kPeriod, .middle = {kFullYearAmountsLine}, .amounts = std::move(amounts)});
}
// The spouse's amounts that the senior and pensioner offsets of items T2 and T3 ask.
const std::vector<int> kPensionerAmounts = {kTaxableIncome, kTrustIncome,     kFringeBenefits,   kPensions,
                                            kExemptPension, kReportableSuper, kNetInvestmentLoss};
// What a check says when the spouse's taxable income is left empty.
const QString kNoTaxableIncome = QStringLiteral("Enter your spouse's taxable income. If it is zero, enter '0'.");
const QString kNoTrustIncome = QStringLiteral("Enter your spouse's share of trust income. If it is zero, enter '0'.");
const QString kNoPensions = QStringLiteral(
    "Enter the amount of Kelvandian government pensions received by your spouse. If it is zero, enter '0'.");
const QString kNoExemptPension = QStringLiteral("Enter your spouse's exempt pension income. If it is zero, enter '0'.");
// The name, the answer on the period and the dates, in the order of items T1 and T8.
const std::initializer_list<TCheck> kNameAndPeriodChecks = {TCheck::N,  TCheck::P,  TCheck::D1, TCheck::D2,
                                                            TCheck::D3, TCheck::D4, TCheck::D5};

bool VisionImpaired() { return VisionImpairedMode; }
std::vector<TKitControl> BirthAndSexRows() {
  return {Paragraph("Vision Impaired users may require assistance in completing this screen")
              .Named("stxVIWarningMsg")
              .OnlyWhen(VisionImpaired),
          DateEntry(kDateOfBirth, "Your spouse's date of birth").Named("DOBEdit"),
          Check(kMale, "Spouse's sex", "Male").Named("chkMale"),
          Check(kFemale, "", "Female").Named("chkFemale").Beside(),
          // The sex answered in the personal details, in words a screen reader reads out.
          Paragraph(kSpouseSexText).Named("stxSpouseSex").OnlyWhen(VisionImpaired)};
}
std::vector<TKitControl> LivedApartRows() {
  std::vector<TKitControl> rows = BirthAndSexRows();
  rows.push_back(Check(kLivedApart,
                       "Tick this box if you and your spouse <C12;J980>had to live apart due to illness<.> or because "
                       "one of you was in a nursing home during <@IncomeYear>.",
                       "Live apart")
                     .Named("CheckBox2"));
  return rows;
}
std::vector<TKitControl> SpouseDiedRows() {
  return {
      Paragraph("<X0>If your spouse died during the year and you did not have another spouse before the end of "
                "the year, you are considered to have had a spouse on <@EndTaxYear_Long>  for the purpose of "
                "calculating any Medicare levy reductions based on family  income. Either tick the full year box "
                "if they were your spouse at the start of the year or enter <@EndTaxYear_Date> in the <T1>To<.> "
                "field.<L8>"),
      Check(kSpouseDied, "", "My spouse died during the year").Named("chbSpouseDied").OnlyWhen([] { return false; })};
}
// A member's declaration: its item's caption, its rows and the notes below them.
TScreenSpec MemberSpec(const char* caption, std::vector<TKitControl> rows, std::vector<const char*> notes = {}) {
  return {
      .caption = caption, .captionWidth = 330, .help = 1230, .controls = std::move(rows), .notes = std::move(notes)};
}
}  // namespace

// Screens 5537, 5539, 6248 and 6250: the spouse's details asked by the child-housekeeper and
// housekeeper parts of item T1 and the matching components of item T8 when the spouse's
// income-test amounts are missing. Next leads back into the part that asked.
namespace {
class TQSpouseDetails : public TSpouseDetailsScreen {
 public:
  TQSpouseDetails(const TKitDeclaration& declaration, QWidget* owner) : TSpouseDetailsScreen(declaration, owner) {
    switch (CurrentScreenNumber()) {
      case 5537: setWindowTitle(QString::fromUtf8(ItemScreenCaption("T1", "Child-housekeeper"))); break;
      case 5539: setWindowTitle(QString::fromUtf8(ItemScreenCaption("T1", "Housekeeper"))); break;
      default: setWindowTitle(QString::fromUtf8(ItemScreenCaption("T8"))); break;
    }
  }

 protected:
  TProfile Profile() const override { return {.validDatesOnly = true}; }

  bool RunChecks() override {
    if (!PassesAll(kNameAndPeriodChecks)) return false;
    return PartYearSkip() || AmountGiven(kTaxableIncome, kNoTaxableIncome);
  }

  void WriteMemberAnswers() override {
    SetFieldChecked(kIncomeTestsGiven);
    Frame().SaveScreenFields();  // the income tests below read them
  }

  void ChooseNext() override {
    const bool familyOver = CalcFamilyATI(false) > FAMILY_INCOME_LIMIT;
    switch (FShownNumber) {
      case 5537: SetPositionToScreen(5512); break;
      case 5539: SetPositionToScreen(5523); break;
      case 6248: SetPositionToScreen(familyOver ? 6242 : 6227); break;
      default: {
        const bool over = Frame().HasSpouse() ? familyOver : CalcTaxpayerATI() > FAMILY_INCOME_LIMIT;
        SetPositionToScreen(over ? 6242 : 6232);
        break;
      }
    }
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TQSpouseDetails, TKitKind::Entry,
                         {MemberSpec(ItemScreenCaption("T1", "Child-housekeeper"), FullYearAmountRows())});

// Screens 5503 and 6222: the spouse's details for the spouse offset of item T1 (page 55) and
// the notional spouse component of item T8 (page 62). Next works out the spouse's adjusted
// taxable income; above 9,254 the spouse offset is not available.
namespace {
constexpr double kSpouseATILimit = 9254;

class TQR1_02 : public TSpouseDetailsScreen {
 public:
  TQR1_02(const TKitDeclaration& declaration, QWidget* owner) : TSpouseDetailsScreen(declaration, owner) {
    if (CurrentPage != 55) setWindowTitle(QString::fromUtf8(ItemScreenCaption("T8")));
  }

 protected:
  TProfile Profile() const override { return {.validDatesOnly = true, .changeFlags = false}; }

  void FullYearApplied(bool fullYear, bool) override { EditFor(kPartYearATI)->setEnabled(!fullYear); }

  bool RunChecks() override {
    if (!PassesAll(kNameAndPeriodChecks)) return false;
    if (EditFor(kPartYearATI)->isEnabled() && !PassesAll({TCheck::Z1, TCheck::Z2, TCheck::Z3})) return false;
    return PartYearSkip() || AmountGiven(kTaxableIncome, kNoTaxableIncome);
  }

  // The spouse's adjusted taxable income: the full year's amounts less child support paid, or
  // the amount given for the part of the year; nothing or less is the entered zero.
  double SpouseATI() {
    if (!FullYearBox()->isChecked()) {
      const double v = EditFor(kPartYearATI)->NumValue();
      return v;
    }
    int64_t sum = 0;
    for (int f : {int(kTaxableIncome), int(kFringeBenefits), int(kExemptPension), int(kReportableSuper),
                  int(kTaxFreePensions), int(kTargetForeignIncome), int(kNetInvestmentLoss)})
      sum += static_cast<int64_t>(std::trunc(EditFor(f)->NumValue()));
    sum -= static_cast<int64_t>(std::trunc(EditFor(kChildSupportPaid)->NumValue()));
    return sum <= 0 ? ENTERED_ZERO : static_cast<double>(sum);
  }

  void WriteMemberAnswers() override { SetFieldChecked(kIncomeTestsGiven); }
  void WriteDerivedAmounts() override {
    const double ati = SpouseATI();
    SetFieldVal(kSpouseATICopy, ati);
    SetFieldVal(kSpouseATI, ati);
  }

  void ChooseNext() override {
    if (CurrentPage != 55) {
      SetPositionToScreen(6223);
      return;
    }
    const bool tooHigh = GetFieldVal(kSpouseATI) > kSpouseATILimit;
    SetFieldInt(kSpouseOffsetCode, tooHigh ? 2 : 1);
    SetPositionToScreen(tooHigh ? 5508 : 5504);
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TQR1_02, TKitKind::Entry,
                         {MemberSpec(ItemScreenCaption("T1", "Spouse"), FullYearAmountRows({kPartYearATI}))});

// Screen 5304: the spouse's details for the pensioner offset of item T3.
namespace {
class TQ02_04A : public TSpouseDetailsScreen {
 public:
  using TSpouseDetailsScreen::TSpouseDetailsScreen;

 protected:
  TProfile Profile() const override { return {.datesExit = false, .wording = TDateWording::Indented}; }

  bool RunChecks() override {
    if (!FromChecks() || !ToChecks()) return false;
    if (RecordWhenMovingBack()) return true;
    if (!PassesAll({TCheck::S1, TCheck::S2, TCheck::P})) return false;
    if (PartYearSkip()) return true;
    return Passes(TCheck::B) && AmountGiven(kTaxableIncome, kNoTaxableIncome) &&
           AmountGiven(kTrustIncome, kNoTrustIncome) && AmountGiven(kPensions, kNoPensions) &&
           AmountGiven(kExemptPension, kNoExemptPension);
  }

  void ChooseNext() override { SetPositionToScreen(5305); }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TQ02_04A, TKitKind::Entry,
                         {MemberSpec(ItemScreenCaption("T3"), MemberRows({.boxName = "spouseFullYearCheckBox",
                                                                          .period = kPeriod,
                                                                          .middle = BirthAndSexRows(),
                                                                          .amounts = kPensionerAmounts}))});

// Screen 5606: the spouse's details for the senior offset of item T2. Next tells by the
// combined incomes whether the senior offset can be claimed; otherwise the pensioner questions
// of item T3 follow.
namespace {
constexpr int kSeniorProgress = 815, kSeniorBoxes = 853, kSeniorCode = 103, kVeteranCode = 1311;

class TQ41_02B : public TSpouseDetailsScreen {
 public:
  using TSpouseDetailsScreen::TSpouseDetailsScreen;

 protected:
  TProfile Profile() const override { return {.boxBound = true, .wording = TDateWording::Indented}; }

  bool RunChecks() override {
    if (!FromChecks() || !ToChecks()) return false;
    if (RecordWhenMovingBack()) return true;
    if (!PassesAll({TCheck::S1, TCheck::S2, TCheck::P})) return false;
    if (!EditFor(kFamilyName)->text().trimmed().isEmpty() &&
        !(Passes(TCheck::B) && AmountGiven(kTaxableIncome, kNoTaxableIncome) &&
          AmountGiven(kTrustIncome, kNoTrustIncome)))
      return false;
    if (PartYearSkip()) return true;
    return AmountGiven(kPensions, kNoPensions) && AmountGiven(kExemptPension, kNoExemptPension);
  }

  // The eligibility test reads the spouse's incomes as typed.
  void WriteMemberAnswers() override { Frame().SaveScreenFields(); }

  // Not eligible: the pensioner offset questions of item T3.
  void ChooseNext() override {
    if (IsSeniorOffsetEligible()) {
      SetFieldInt(kSeniorProgress, 1);
      SetPositionToScreen(5607);
      return;
    }
    for (int f : {kSeniorBoxes, kSeniorCode, kVeteranCode}) ClearField(f);
    SetFieldInt(kSeniorProgress, 2);
    SetPositionToScreen(5302);
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TQ41_02B, TKitKind::Entry,
                         {MemberSpec(ItemScreenCaption("T2"), MemberRows({.typographic = true,
                                                                          .boxName = "spouseFullYearCheckBox",
                                                                          .boxBound = true,
                                                                          .period = kPeriod,
                                                                          .middle = LivedApartRows(),
                                                                          .amounts = kPensionerAmounts}))});

// Screen 6408: the spouse's details for item T10, the parent, spouse's parent or invalid
// relative offset. Next goes on to the relatives table.
namespace {
class TQ42_08 : public TSpouseDetailsScreen {
 public:
  using TSpouseDetailsScreen::TSpouseDetailsScreen;

 protected:
  TProfile Profile() const override { return {.boxBound = true, .datesExit = false}; }

  // Every check also runs while going back; going back then records the period.
  bool RunChecks() override {
    if (!Passes(TCheck::N) || !Passes(TCheck::P)) return false;
    if (FromEntered() && (!Passes(TCheck::D2) || !Passes(TCheck::D1))) return false;
    if (ToEntered() && (!Passes(TCheck::D4) || !Passes(FromEntered() ? TCheck::D5 : TCheck::D3))) return false;
    if (!AmountGiven(kTaxableIncome, kNoTaxableIncome)) return false;
    RecordWhenMovingBack();
    return true;
  }

  void WriteMemberAnswers() override { SetFieldChecked(kIncomeTestsGiven); }
  void ChooseNext() override { SetPositionToScreen(6402); }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TQ42_08, TKitKind::Entry,
                         {MemberSpec(ItemScreenCaption("T10"), MemberRows({.typographic = true,
                                                                           .boxName = "spouseFullYearCheckBox",
                                                                           .boxBound = true,
                                                                           .period = kPeriod,
                                                                           .amounts = kIncomeTestAmounts}))});

// Screen 6103: the spouse's details for item T7, the offset for super contributions on behalf
// of a spouse. A spouse whose income reaches more than 13,800 gives no offset.
namespace {
constexpr double kSpouseIncomeLimit = 13800;
constexpr int kContributions = 218, kOffset = 219;

class TQR6_02a : public TSpouseDetailsScreen {
 public:
  TQR6_02a(const TKitDeclaration& declaration, QWidget* owner) : TSpouseDetailsScreen(declaration, owner) {
    for (TTextLbl* l : findChildren<TTextLbl*>())
      l->TagEvents().onScreenTag = [](int id) {
        return id == 99998 ? QStringLiteral("2009") : id == 99999 ? QStringLiteral("2010") : QString();
      };
  }

 protected:
  TProfile Profile() const override { return {.wording = TDateWording::Quoted}; }

  // One Next may show two messages: the name or a date, then the period.
  bool RunChecks() override {
    bool ok = Passes(TCheck::N);
    if (ok) ok = FromChecks() && ToChecks();
    if (RecordWhenMovingBack()) return ok;
    if (!Passes(TCheck::P)) return false;
    if (!ok) return false;
    if (PartYearSkip()) return true;
    return AmountGiven(kTaxableIncome, kNoTaxableIncome) &&
           AmountGiven(kFringeBenefits, QStringLiteral("Enter your spouse's total reportable fringe benefits amounts. "
                                                       "If it is zero, enter '0'.")) &&
           AmountGiven(kAssessableIncome,
                       QStringLiteral("Enter spouse's assessable income. If it is zero, enter '0'."));
  }

  void ChooseNext() override {
    double income = 0;
    for (int f : {int(kAssessableIncome), int(kFringeBenefits), int(kEmployerSuper)})
      income += std::trunc(EditFor(f)->NumValue());
    if (income > kSpouseIncomeLimit) {
      ClearField(kContributions);
      ClearField(kOffset);
      SetPositionToScreen(6106);
      return;
    }
    SetFieldVal(kAssessableIncome, EditFor(kAssessableIncome)->NumValue());
    SetPositionToScreen(6104);
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQR6_02a, TKitKind::Entry,
    {MemberSpec(ItemScreenCaption("T7"),
                MemberRows({.boxName = "cbxSpouseFullYear",
                            .period = kPeriodT7,
                            .amounts = {kTaxableIncome, kFringeBenefits, kEmployerSuper, kAssessableIncome}}))});

// Screen 7403: the spouse's details for item M1, the Medicare levy reduction or exemption.
// A spouse period that comes to reach the end of the year holds the calculations that depend on
// the spouse until their items are seen again.
namespace {
class TQ48_02a : public TSpouseDetailsScreen {
 public:
  using TSpouseDetailsScreen::TSpouseDetailsScreen;

 protected:
  TProfile Profile() const override {
    return {.boxBound = true, .datesExit = false, .wording = TDateWording::Short, .medicareFlags = true};
  }

  void Shown() override {
    TSpouseDetailsScreen::Shown();
    EditFor(kTaxableIncome)
        ->setToolTip(TVariableManager::ReplaceVariables(QStringLiteral(
            "Only enter your spouse's taxable income if you had a spouse\non <@EndTaxYear_Long>, or your spouse died "
            "during <@IncomeYear> and\nyou did not have another spouse before the end of the year.")));
  }

  void FullYearApplied(bool fullYear, bool showing) override {
    if (showing && !fullYear) SetFieldChecked(kPartYear);
  }

  // The Date To checks and the lump-sum test run even after an earlier message, so one Next
  // may show up to three.
  bool RunChecks() override {
    bool ok = FromChecks();
    if (ToEntered()) ok = (FromEntered() ? Passes(TCheck::D4) && Passes(TCheck::D5) : Passes(TCheck::D3)) && ok;
    if (!Passes(TCheck::L) || !ok) return false;
    if (RecordWhenMovingBack()) return true;
    if (!Passes(TCheck::P)) return false;
    if (!PartYearSkip() && !AmountGiven(kTaxableIncome, kNoTaxableIncome)) return false;
    return Passes(TCheck::N);
  }

  void ChooseNext() override { SetPositionToScreen(7404); }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TQ48_02a, TKitKind::Entry,
                         {MemberSpec(ItemScreenCaption("M1"),
                                     MemberRows({.typographic = true,
                                                 .boxName = "spouseFullYearCheckBox",
                                                 .boxBound = true,
                                                 .period = kPeriodNoStop,
                                                 .middle = SpouseDiedRows(),
                                                 .amounts = {kTaxableIncome, kLumpSumZeroRate}}))});

// Screen 7505: the spouse's details for item M2, the Medicare levy surcharge. The income
// amounts are asked only for a spouse of the full year.
namespace {
constexpr int kCoveredWholeYear = 585, kSurchargeDays = 814, kBelowThresholdNo = 924, kBelowThresholdYes = 925;
const int kIncomeBlock[] = {kTaxableIncome,   kTrustIncome,       kFamilyTrustDistributions, kFringeBenefits,
                            kReportableSuper, kNetInvestmentLoss, kLumpSumZeroRate};

class TQM2_04 : public TSpouseDetailsScreen {
 public:
  TQM2_04(const TKitDeclaration& declaration, QWidget* owner) : TSpouseDetailsScreen(declaration, owner) {
    if (VisionImpairedMode)
      SetCaption(kTrustIncome, QStringLiteral("Enter your spouse's share of any trust income on which the trustee is "
                                              "assessed under section 98 and which has not been included in your "
                                              "spouse's taxable income."));
    DateFrom()->setToolTip(
        QStringLiteral("Enter the date you had a spouse from in dd/mm/yyyy format.  If Date From completed, Date To "
                       "must be completed as well."));
    DateTo()->setToolTip(
        QStringLiteral("Enter the date you had a spouse to in dd/mm/yyyy format.  If Date To completed, Date From "
                       "must be completed as well."));
  }

 protected:
  TProfile Profile() const override {
    return {.boxBound = true, .wording = TDateWording::Medicare, .medicareFlags = true, .flagsOnNext = true};
  }

  // The income amounts show only while the box is ticked; a screen reader reaches the period's
  // text only while the period is to be entered.
  void FullYearApplied(bool fullYear, bool) override {
    for (int f : kIncomeBlock) {
      EditFor(f)->setVisible(fullYear);
      if (auto* l = Named<TTextLbl>(QStringLiteral("Field%1Lbl").arg(f).toLatin1().constData()))
        l->setVisible(fullYear);
    }
    NoteLabel(0)->setVisible(fullYear);  // the note on lump sums in arrears goes with the amounts
    if (VisionImpairedMode)
      if (TTextLbl* period = PeriodLabel()) period->setFocusPolicy(fullYear ? Qt::NoFocus : Qt::TabFocus);
  }

  bool RunChecks() override {
    if (!FromChecks() || !ToChecks() || !Passes(TCheck::L)) return false;
    if (RecordWhenMovingBack()) return true;
    if (!Passes(TCheck::P)) return false;
    if (!FullYearBox()->isChecked()) return true;
    const QString all = QStringLiteral("All spouse income fields need to be completed. If it is zero, enter '0'.");
    return AmountGiven(kTaxableIncome, kNoTaxableIncome) && AmountGiven(kTrustIncome, all) &&
           AmountGiven(kFamilyTrustDistributions, all) && AmountGiven(kFringeBenefits, all);
  }

  void WriteMemberAnswers() override {
    SetFieldStr(kDateFrom, DateFrom()->text());
    SetFieldStr(kDateTo, DateTo()->text());
    for (int f : {kTaxableIncome, kTrustIncome, kFamilyTrustDistributions, kFringeBenefits})
      if (EditFor(f)->text().trimmed().isEmpty())
        ClearField(f);
      else
        SetFieldVal(f, EditFor(f)->NumValue());
  }

  void ChooseNext() override {
    RecalcDerivedFields();
    if (FieldChecked(kCoveredWholeYear)) {
      SetPositionToScreen(7506);
    } else {
      SetPositionToScreen(7507);
      const bool days = GetFieldVal(kSurchargeDays) > 0;
      days ? SetFieldChecked(kBelowThresholdNo) : SetFieldUnchecked(kBelowThresholdNo);
      days ? SetFieldUnchecked(kBelowThresholdYes) : SetFieldChecked(kBelowThresholdYes);
    }
    // A date typed means a part of the year (an empty mask is no date).
    if (FromEntered() || ToEntered()) {
      SetFieldUnchecked(kFullYear);
      SetFieldChecked(kPartYear);
    }
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQM2_04, TKitKind::Entry,
    {MemberSpec(
        ItemScreenCaption("M2"),
        MemberRows(
            {.boxName = "chkSpouseFullYear",
             .boxBound = true,
             .period = kPeriodNoStop,
             .middle = {Paragraph(
                 "If your spouse died during <@IncomeYear> and you did not have another spouse before the end of "
                 "<@IncomeYear>, you are considered to have had a spouse until the end of <@IncomeYear>.")},
             .amounts = {kIncomeBlock, kIncomeBlock + std::size(kIncomeBlock)}}),
        {"<X0><T1>Lump sums in arrears<.> If your spouse's taxable income includes a lump sum in arrears "
         "(a back payment of salary, wages, a pension or compensation that relates to earlier income "
         "years), reduce the taxable income you show here by the part of that payment that relates to "
         "earlier income years."})});
