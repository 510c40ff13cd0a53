/*
 * Formats amounts and day counts for the texts of the offset screens, gives those texts a callback
 * for their value tags, and limits and checks day counts. ShowInTags just installs the callback,
 * so a screen that later changes a shown value has to call RefreshTexts itself. The helpers keep
 * no state of their own.
 */
#include "OffsetScreens.h"

#include "AdjustedTaxableIncome.h"
#include "FieldStore.h"
#include "FormatSettings.h"
#include "InterviewPosition.h"
#include "ReturnItems.h"
#include "TaxEdit.h"
#include "TextLbl.h"

namespace Offsets {

bool OnZonePage() { return CurrentPage == 62; }

QString DaysText(qint64 days) {
  return QStringLiteral("%1 day").arg(days) + (days == 1 ? QString() : QStringLiteral("s"));
}

QString WholeMoney(double value) { return FormatMoney(value, 0); }

void RefreshTexts(TKitScreen& screen) {
  for (TTextLbl* l : screen.findChildren<TTextLbl*>()) l->Refresh();
}

void ShowInTags(TKitScreen& screen, std::function<QString(int tag)> text) {
  for (TTextLbl* l : screen.findChildren<TTextLbl*>()) l->TagEvents().onScreenTag = text;
}

TSharedWithZoneScreen::TSharedWithZoneScreen(const TKitDeclaration& declaration, QWidget* owner)
    : TKitScreen(declaration, owner) {
  if (OnZonePage()) setWindowTitle(QString::fromUtf8(ItemScreenCaption("T8")));
}

void MakeDayEdit(TTaxEdit* edit) {
  if (!edit) return;
  edit->setMaxLength(3);
  edit->SetMaxVal(kDaysInYear);
}

bool CheckDays(TKitScreen& screen, int field, const QString& blankMessage, const QString& separator) {
  TTaxEdit* edit = screen.EditFor(field);
  if (edit->text().trimmed().isEmpty()) return screen.Refuse(blankMessage, edit);
  if (edit->NumValue() > kDaysInYear) {
    const QString max = QString::number(kDaysInYear);
    screen.ShowInformation(QStringLiteral("You entered a number of days greater than ") + max + QStringLiteral(".") +
                           separator + QStringLiteral("The value will be reset to ") + max + QStringLiteral("."));
    // The reset value still needs a second Next: 400 becomes 365 and the check fails, then 365
    // passes when it is checked again.
    edit->SetNumValue(kDaysInYear);
    edit->setFocus();
    return false;
  }
  return true;
}

// Exactly 150,000 is not over the limit. False can also mean that the income is not complete yet,
// so it does not prove an income within the limit.
bool TaxpayerOverLimit() { return IsTaxpayerATIComplete() && CalcTaxpayerATI() > kIncomeLimit; }
bool FamilyOverLimit() { return IsFamilyATIComplete() && CalcFamilyATI(false) > kIncomeLimit; }

}  // namespace Offsets
