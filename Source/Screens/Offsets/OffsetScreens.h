#pragma once
// What the tax offset screens share: the interview page they are shown on, the captions of the
// screens that item T8 shows again on its own page, day counts and amounts shown in texts, and
// the checks of a day count.

#include "ScreenKit.h"

#include <QString>
#include <initializer_list>

namespace Offsets {

constexpr double kIncomeLimit = 150000;
constexpr int kDaysInYear = 365;

// Item T8 shows some screens of item T1 again on page 62.
bool OnZonePage();

// "1 day", "12 days".
QString DaysText(qint64 days);
// An amount as currency without cents ("$1,645").
QString WholeMoney(double value);

// The screen's texts shown again with the values of their tags.
void RefreshTexts(TKitScreen& screen);
// Every value tag of the screen's texts shows `text()`.
void ShowInTags(TKitScreen& screen, std::function<QString(int tag)> text);

// The screen with a fixed caption on page 62 (item T8) and its declared one elsewhere.
class TSharedWithZoneScreen : public TKitScreen {
 public:
  TSharedWithZoneScreen(const TKitDeclaration& declaration, QWidget* owner);
};

// Day counts of 0 to 365: up to 3 digits.
void MakeDayEdit(TTaxEdit* edit);
// The day count must be given and at most 365: above, it is reset to 365; blank, `blankMessage`.
bool CheckDays(TKitScreen& screen, int field, const QString& blankMessage, const QString& separator = "\r\n");

// The taxpayer's own adjusted taxable income is complete and over the limit; with a spouse, the
// family's (the spouse's share by days).
bool TaxpayerOverLimit();
bool FamilyOverLimit();

}  // namespace Offsets
