// Item T9, the 20% tax offset on net medical expenses over the threshold (page 63). The
// expenses are entered on the table that follows; the offset is worked out by the tax
// calculation.

#include "AdjustedTaxableIncome.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "OffsetScreens.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TextLbl.h"

#include <QLocale>

using namespace Offsets;

namespace {
// Asks whether there were net medical expenses over the threshold and routes the answer. Yes
// records the answer and opens the table at 6302; No deletes the item's fields and picks the next
// screen from residency and the income limits. A separate information screen clears the offset for
// non-residents.
enum : int { kResident = 2, kOffset = 221, kAnswered = 2118 };
const std::vector<int> kItemFields{221, 500};

class TQT8_01 : public TKitScreen {
 public:
  TQT8_01(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // Tag 99990 stands for the threshold, not a field, so <V99990> reads 1,500. The table screen
    // formats its own 1500, so change both together.
    ShowInTags(*this,
               [](int tag) { return tag == 99990 ? QLocale(QLocale::English).toString(1500) : GetFieldAsText(tag); });
  }

 protected:
  void YesClicked() override {
    SetFieldInt(kAnswered, 1);
    SetPositionToScreen(6302);
  }
  void NoClicked() override {
    // The question counts as reviewed here only when DeleteItemData returns true.
    if (DeleteItemData(kItemFields, true)) MarkReviewed(QStringLiteral("TQT8_01"));
    // Without the residency mark the limits are not tested. Otherwise a spouse selects the family
    // limit, and being over it leads to 6407, the same choice Next makes on the table screen.
    if (FieldNotChecked(kResident))
      SetPositionToScreen(6401);
    else
      SetPositionToScreen((Frame().HasSpouse() ? FamilyOverLimit() : TaxpayerOverLimit()) ? 6407 : 6401);
  }
};

class TQ40_02 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // Clearing on show rather than on Next drops the offset however the screen is left.
  void Shown() override { ClearField(kOffset); }
  void NextClicked() override { SetPositionToScreen(6406); }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(TQT8_01, TKitKind::YesNo,
                         {.caption = ItemScreenCaption("T9"),
                          .help = 47,
                          .texts = {"<T1>Did you have <C12;J47>net medical expenses<.;T1> over $<V99990> in "
                                    "<@IncomeYear>?<.>",
                                    "Net medical expenses are the medical expenses you paid less any refunds from "
                                    "Medicare or a private health insurer."}});
QIVO_REGISTER_KIT_SCREEN(TQ40_02, TKitKind::Information,
                         {.caption = ItemScreenCaption("T9"),
                          .help = 47,
                          .texts = {"As you were not a Kelvandian resident for tax purposes, you cannot claim the "
                                    "medical expenses tax offset."}});
