/*
 * Adjusts the interview's shared position (CurrentPage, CurrentSubScreen and CurrentScreenNo) to
 * the state of the return. ApplyPositionRules works on page and sub-screen, ApplyScreenNumberRules
 * on the screen number, and ChooseScreenClass picks the class for a table entry, often moving the
 * position along with it. The rules consult fields, review marks and the frame's services. They
 * run in sequence on the same globals, so a later rule sees what an earlier one left and their
 * order matters.
 */
#include "RedirectRules.h"

#include "AdjustedTaxableIncome.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "Navigation.h"
#include "PositionEngine.h"
#include "ReviewManager.h"
#include "ScreenTable.h"
#include "Worksheets.h"

#include <QDate>
#include <cmath>

namespace {
constexpr double IncomeLimit = 150000;

// Calling an empty std::function throws, so a service that is not installed gives the answer
// passed in absent.
bool ServiceTrue(const std::function<bool()>& service, bool absent) { return service ? service() : absent; }

void RedirectToSubScreen(int sub) {
  // The number is derived from page and sub-screen, so a caller that changes the page must do so
  // first.
  CurrentSubScreen = sub;
  CurrentScreenNo = CurrentScreenNumber();
}
}  // namespace

bool ReturnHasSpouse() { return !GetFieldStr(262).isEmpty(); }

void ApplyPositionRules(TPositionRuleResult& r, bool visionImpaired) {
  // 1. Welcome page.
  if (CurrentPage == 0) {
    if (CurrentSubScreen == 1 || CurrentSubScreen == 2) r.recordHistory = false;
    if (CurrentSubScreen == 41) r.recordHistory = true;
    if (visionImpaired && (CurrentSubScreen == 6 || CurrentSubScreen == 7)) CurrentSubScreen = 8;
  }
  // 2. Spouse.
  if (CurrentScreenNumber() == 228 && !ReturnHasSpouse()) SetPositionToScreen(231);
  // 3. Alerts.
  const int n3 = CurrentScreenNumber();
  // Uses the number from before the next redirect; 390 and 391 are both in the range, so alerts
  // stay off either way.
  r.alertsEnabled = !(n3 >= 390 && n3 <= 395);
  if (n3 == 390 && ServiceTrue(FrameServices().prefillHasClientDetails, false)) SetPositionToScreen(391);
  // 4. Deductions gate.
  const bool gatedPage = (CurrentPage >= 36 && CurrentPage <= 52) || CurrentPage == 59 ||
                         (CurrentPage == 35 && (CurrentSubScreen == -2 || CurrentSubScreen == -12));
  if (gatedPage && NeedsReview(QStringLiteral("TQPlad"))) {
    // Keeps the page and sub-screen the user was heading for, before the redirect to 3502
    // overwrites them.
    SetFieldInt(2336, CurrentPage);
    SetFieldInt(2337, CurrentSubScreen);
    SetPositionToScreen(3502);
  }
  // 5. HELP screens.
  if (CurrentScreenNumber() == 7901) {
    if (NeedsReview(QStringLiteral("TQDownloadedHELPSFSSData")))
      SetPositionToScreen(7906);
    else if (FieldChecked(2341))
      SetPositionToScreen(7907);
  }
  // 6. Pre-fill not attempted yet.
  if (CurrentScreenNumber() == 324 && !ServiceTrue(FrameServices().hasPrefillBeenAttempted, false))
    SetPositionToScreen(310);
  // 7. Pre-fill and Summary buttons.
  r.prefillEnabled = CurrentScreenNumber() != 310;
  r.summaryEnabled = CurrentScreenNumber() != 350;
  // 8.
  if (CurrentScreenNumber() == 1501) SetPositionToScreen(1502);
  // 9. Pages without screens.
  while (CurrentPage == 33 || CurrentPage == 34 || CurrentPage == 60) ++CurrentPage;
  // 10. Last-sub-screen clamp.
  ClampToLastSubScreen(CurrentPage, CurrentSubScreen);
}

void ApplyScreenNumberRules() {
  if (CurrentScreenNo == 0 && NoTaxFilesInDocuments()) {
    CurrentPage = 0;
    RedirectToSubScreen(1);
  }
  if (CurrentScreenNo == 5701) {
    CurrentPage = 57;
    RedirectToSubScreen(GetWorksheetCount(1675) != 0 ? 6 : 8);
  }
}

QString ChooseScreenClass(const TScreenTableEntry& entry) {
  if (entry.classes.size() == 1) return entry.classes.first();
  const bool spouse = ReturnHasSpouse();
  switch (entry.number) {
    case 5301:
      // Only the screen number changes here; page and sub-screen stay as they were.
      if (FieldNotEmpty(103)) {
        CurrentScreenNo = 5309;
        return QStringLiteral("TQT3_09");
      }
      CurrentScreenNo = 5601;
      return QStringLiteral("TQ41_01");
    case 5501: {
      if (FieldChecked(3)) {
        RedirectToSubScreen(32);
        return QStringLiteral("TQ36_NON");
      }
      // With a spouse, both the taxpayer's own and the family income must exceed the limit, and
      // exactly 150000 does not exceed it. Incomplete income details never count as exceeding.
      const bool exceeds =
          spouse ? IsFamilyATIComplete() && CalcTaxpayerATI() > IncomeLimit && CalcFamilyATI(false) > IncomeLimit
                 : IsTaxpayerATIComplete() && CalcTaxpayerATI() > IncomeLimit;
      if (exceeds) {
        RedirectToSubScreen(33);
        return QStringLiteral("TQT1_IncomeExceeds");
      }
      RedirectToSubScreen(1);
      return QStringLiteral("TQ36_00");
    }
    case 5708:
      if (FieldNotEmpty(2426) || FieldNotEmpty(2431)) {
        RedirectToSubScreen(6);
        return QStringLiteral("TQ39_03");
      }
      return QStringLiteral("TQ39_04b");
    case 6101:
      if (spouse) return QStringLiteral("TQr6_01");
      RedirectToSubScreen(7);
      return QStringLiteral("TQR6_01_NOSPOUSE");
    case 6301:
      if (FieldChecked(3)) {
        CurrentScreenNo = 6303;
        return QStringLiteral("TQ40_02");
      }
      return QStringLiteral("TQT8_01");
    case 6401: {
      // With a spouse only the family income counts here: 140000 own and 160000 family exceeds the
      // limit for 6401, but not for 5501.
      const bool exceeds = spouse ? IsFamilyATIComplete() && CalcFamilyATI(false) > IncomeLimit
                                  : IsTaxpayerATIComplete() && CalcTaxpayerATI() > IncomeLimit;
      if (exceeds) {
        RedirectToSubScreen(7);
        return QStringLiteral("TQT10_NotEntitled");
      }
      RedirectToSubScreen(1);
      return QStringLiteral("TQ42_01");
    }
    case 7001:
      // Age on 30 June 2010 in whole years: 17.9 counts as 17 and stays with the under-18 class,
      // while 18 moves on to page 70, sub-screen 3.
      if (std::trunc(GetTaxpayerAgeAt(QDate(2010, 6, 30))) < 18) return QStringLiteral("TQ46_01");
      CurrentPage = 70;
      RedirectToSubScreen(3);
      return QStringLiteral("TQ46_03");
    case 7701:
      if (spouse) return QStringLiteral("TSpouseScr1");
      RedirectToSubScreen(3);
      return QStringLiteral("TSpouseScr1_NOSPOUSE");
    case 7801:
      if (ServiceTrue(FrameServices().isEligibleForSCC, false)) return QStringLiteral("TQSuperCoContribution_02");
      CurrentScreenNo = 7821;
      return QStringLiteral("TQSuperCoContribution_22");
    default: return entry.classes.first();
  }
}
