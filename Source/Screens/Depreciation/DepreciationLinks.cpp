/*
 * Gives the depreciation screens their common rules for where they are and where they lead. The
 * current page and the chosen list yield a worksheet kind, and the kind decides the caption and
 * the way back. Two global numbers carry state from one screen to another and return to 0 when the
 * session is reset. Going back to a rental schedule takes two steps: BackFromDepreciation marks
 * the frame and returns true, and the screen calls FinishBackToRentalSchedule as it is destroyed.
 */
#include "DepreciationLinks.h"

#include "ChildForm.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "LodgedReturn.h"
#include "Money.h"
#include "ReturnItems.h"
#include "ScreenControls.h"
#include "ScreenNavigationConfig.h"
#include "TaxEdit.h"
#include "WorksheetTotals.h"
#include "Worksheets.h"

#include <QWidget>
#include <algorithm>
#include <cstdlib>

int IndexationWorksheetNumber = 0;
int LowValuePoolReturnScreen = 0;
// The comma expression registers the reset while globals are initialised and then yields true; the
// constant exists only to make that call happen.
[[maybe_unused]] const bool g_depreciationChainReset = (RegisterSessionReset([] {
                                                          IndexationWorksheetNumber = 0;
                                                          LowValuePoolReturnScreen = 0;
                                                        }),
                                                        true);

// DepreciationWorksheetKind may hold a kind that does not belong to the page: page 17 then falls
// back to 12, while page 24 gives 0.
int DepreciationKindOfPage(int page) {
  switch (page) {
    case 40: return 10;
    case 17: return DepreciationWorksheetKind == 11 ? 11 : 12;
    case 24: return IsRentalAssetKind(DepreciationWorksheetKind) ? DepreciationWorksheetKind : 0;
    default: return 0;
  }
}

bool OnBusinessPage() { return CurrentPage == 17 && CurrentSubScreen >= 1 && CurrentSubScreen <= 53; }

// The order of the tests matters: the business page wins over any kind, and a kind 11 or 12 with a
// null text falls through to other, being below the first rental kind.
QString DepreciationCaption(int kind, const char* decline, const char* primary, const char* nonPrimary,
                            const char* other, const char* rental) {
  if (OnBusinessPage()) return QString::fromUtf8(ItemScreenCaption("15"));
  if (kind == 10) return QString::fromUtf8(decline);
  if (kind == 11 && primary) return QString::fromUtf8(primary);
  if (kind == 12 && nonPrimary) return QString::fromUtf8(nonPrimary);
  if (kind < FIRST_RENTAL_DEPRECIATION_KIND) return QString::fromUtf8(other);
  return QString::fromUtf8(rental);
}

QString DepreciationFollowCaption(int kind) {
  return DepreciationCaption(kind, "Decline in value", "Depreciation – Business – Primary production",
                             "Depreciation – Business – Non-primary production", "Depreciation",
                             "Depreciation – Rental property");
}

// A screen number is the page times 100 plus the sub-screen, so 1708 is sub-screen 8 of page 17.
// The history is searched from the newest entry: 1745 is skipped (45 is not below 44), 1743 is
// accepted.
int BusinessSummaryCaller() {
  if (ReturnScreenNumber > 0) return ReturnScreenNumber;
  // The depreciation screens of the item (1720 and 1744 to 1753) are passed over.
  for (auto it = ScreenHistory.crbegin(); it != ScreenHistory.crend(); ++it)
    if (*it / 100 == 17 && *it % 100 != 20 && *it % 100 < 44) return *it;
  return 1708;
}

bool BackFromDepreciation(int kind) {
  if (CurrentPage == 17) {
    SetPositionToScreen(1745);
    return false;
  }
  if (!IsRentalAssetKind(kind) || ScreenHistory.isEmpty() || ScreenHistory.last() != 2403) return false;
  InterviewFrame()->SetReturningFromDepreciation(true);
  return true;
}

void FinishBackToRentalSchedule(int kind) {
  if (IsRentalAssetKind(kind)) RecalcWorksheetTotals(kind);
}

void ChainStopsByPosition(QList<QWidget*> stops, QWidget* lead) {
  std::stable_sort(stops.begin(), stops.end(), [](const QWidget* a, const QWidget* b) {
    if (std::abs(a->y() - b->y()) < 12) return a->x() < b->x();
    return a->y() < b->y();
  });
  // Added after the sort, so that its own position on the screen does not count.
  if (lead) stops.prepend(lead);
  for (qsizetype i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

QString WholeDollarText(double amount) {
  return QStringLiteral("$") + FormatFloat(QStringLiteral("###,###,##0"), RoundEven(amount));
}

TOneWorksheetScreen::TOneWorksheetScreen(const TKitDeclaration& declaration, QWidget* owner, int kind, int number)
    : TKitScreen(declaration, owner), FKind(kind), FNumber(number) {
  auto* name = new TTaxEdit(this);
  name->setObjectName(QStringLiteral("WorksheetNameEdit"));
  name->hide();
  SetFieldTag(name, WORKSHEET_NAME_FIELD);
}

void TOneWorksheetScreen::FormShow(QObject* sender) {
  if (!sender && !FOpened) {
    FOpened = true;
    Frame().OpenWorksheet(FKind, FNumber);  // shows the screen for it
    Frame().SetWorksheetPickListVisible(false);
    return;
  }
  TKitScreen::FormShow(sender);
}

void TOneWorksheetScreen::BackClicked() { BackFromDepreciation(FKind); }

void MakePoolShareEdit(TTaxEdit* edit) {
  edit->SetNumericType(ntCPI);
  edit->SetDecimals(3);
  // Seven characters are just enough for the longest value, 100.000.
  edit->setMaxLength(7);
  edit->SetMinVal(0);
  edit->SetMaxVal(100);
  edit->SetValidate(true);
}
