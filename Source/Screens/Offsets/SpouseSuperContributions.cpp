// Item T7, the tax offset for super contributions on behalf of a spouse (page 61): 18% of the
// contributions up to 3,000, the limit reduced as the spouse's income goes above 10,800; no
// offset above 13,800.

#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "OffsetScreens.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "TaxEdit.h"
#include "TextLbl.h"

#include <cmath>

using namespace Offsets;

namespace {
// The last three numbers are the spouse-details family's fields of the same names, so the amounts
// its screens store are the ones this item reads. They must stay equal to the numbers in
// SpouseDetailsFamily.h.
enum : int {
  kContributions = 218,
  kOffset = 219,
  kAssessableIncome = 856,
  kFringeBenefits = 808,
  kEmployerSuper = 2716
};
// The fields a No answer empties. 856 is among them although the spouse-details screens share it;
// 808 and 2716 are not, so this list leaves those amounts alone.
const std::vector<int> kItemFields{218, 219, 856};
constexpr int kZoneItem = 6201;

class TQr6_03 : public TKitScreen {
 public:
  TQr6_03(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    EditFor(kContributions)->setMaxLength(6);
  }

 protected:
  bool CheckValid() override {
    // A zero has to be typed, so that it can be told from a question left unanswered. Going back
    // skips this test and meets the base check only.
    if (!Frame().MovingBack() && EditFor(kContributions)->text().trimmed().isEmpty())
      return Refuse(QStringLiteral("Enter the total contributions you have made.  If it is zero, enter '0'"),
                    EditFor(kContributions));
    return TKitScreen::CheckValid();
  }
};

class TQr6_04 : public TKitScreen {
 public:
  TQr6_04(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // The text takes its amount from field 219 each time it is refreshed, not from a value kept
    // here, so Shown has to store the offset first.
    ShowInTags(*this, [](int) { return WholeMoney(GetFieldVal(kOffset)); });
  }

  // The offset for the spouse's income and the contributions paid.
  static double Offset(double spouseIncome, double contributions) {
    const double c = std::nearbyint(contributions);
    // Exactly 13,800 falls through to the next branch, where the limit has shrunk to 0, so the
    // offset reaches 0 without a jump.
    if (spouseIncome > 13800) return 0;
    // Each dollar above 10,800 takes a dollar off the 3,000 limit. An income of 12,000 leaves
    // 1,800: contributions of 2,500 are cut to that and give 324, while contributions of 1,000
    // stay below it and give 180.
    if (spouseIncome > 10800) {
      const double limit = 3000 - (spouseIncome - 10800);
      return (c >= limit ? limit : c) * 18 / 100;
    }
    return c >= 3000 ? 540 : c * 18 / 100;
  }

 protected:
  void Shown() override {
    // Worked out anew at each showing, so a change made to the spouse's amounts or the
    // contributions counts as soon as the user comes back here.
    const double income =
        GetFieldVal(kAssessableIncome, true) + GetFieldVal(kEmployerSuper, true) + GetFieldVal(kFringeBenefits, true);
    // Adding 0.5 before cutting rounds to the nearest dollar: contributions of 2,505 at a low
    // income give 450.9, stored as 451. The store must precede RefreshTexts, or the text would
    // show the earlier offset.
    SetFieldVal(kOffset, std::trunc(Offset(income, GetFieldVal(kContributions, true)) + 0.5));
    RefreshTexts(*this);
  }
};
}  // namespace

QIVO_KIT_SCREEN(
    TYesNoScreen, TQr6_01,
    {.caption = ItemScreenCaption("T7"),
     .help = 824,
     .texts = {"<T1>Did you make contributions to a complying super fund or retirement savings account on behalf of "
               "your spouse who was earning a low income or was not working?<.>"},
     .deletion = {218, 219, 856},
     .onYes = GoToScreen(6102),
     .onNo = [](TKitScreen&) {
       DeleteItemData(kItemFields, true);
       SetPositionToScreen(kZoneItem);
     }});
QIVO_KIT_SCREEN(
    TYesNoScreen, TQr6_02,
    {.caption = ItemScreenCaption("T7"),
     .help = 825,
     .texts = {"<T1>Did you satisfy all of the following conditions:",
               "<*>the sum of your spouse's assessable income, reportable fringe benefits and reportable employer "
               "superannuation contributions was less than $13,800",
               "<*>you did not claim a deduction for the contributions",
               "<*>the contributions were made to a complying super fund or retirement savings account",
               "<*>you and your spouse were both Kelvandian residents when the contributions were made, and",
               "<*>you and your spouse were not living separately and apart on a permanent basis?<.>"},
     .onYes = GoToScreen(6103),
     .onNo = [](TKitScreen&) {
       // The contributions and the offset go together, so no offset stays in the store for
       // conditions the user has said were not met.
       for (int f : kItemFields) ClearField(f);
       SetPositionToScreen(kZoneItem);
     }});
QIVO_REGISTER_KIT_SCREEN(TQr6_03, TKitKind::Entry,
                         {.caption = ItemScreenCaption("T7"),
                          .captionWidth = 360,
                          .help = 824,
                          .controls = {Amount(kContributions,
                                              "Enter the total contributions you made on behalf of your spouse")
                                           .Named("TaxEdit2")},
                          .onNext = GoToScreen(6105)});
QIVO_REGISTER_KIT_SCREEN(
    TQr6_04, TKitKind::Information,
    {.caption = ItemScreenCaption("T7"),
     .help = 824,
     .texts = {"<T1>Based on your answers, <@qivo> has worked out that you are entitled to a tax offset of: "
               "<T1><V1><.>"},
     .onNext = GoToScreen(kZoneItem)});
QIVO_KIT_SCREEN(TInfoScreen, TQr6_05,
                {.caption = ItemScreenCaption("T7"),
                 .help = 824,
                 .texts = {"You cannot claim this tax offset, as the sum of your spouse's assessable income, "
                           "reportable fringe benefits and reportable employer superannuation contributions "
                           "was $13,800 or more."},
                 .onNext = GoToScreen(kZoneItem)});
