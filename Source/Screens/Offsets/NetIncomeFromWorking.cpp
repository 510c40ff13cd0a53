// Item T12, net income from working (screen 6510): whether the taxpayer qualifies for the mature
// age worker tax offset. The net income from working and the offset are worked out by the tax
// calculation; the entrepreneurs' tax offset follows.

#include "FieldRoutines.h"
#include "FieldStore.h"
#include "JumpSetters.h"
#include "OffsetScreens.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "TextLbl.h"

using namespace Offsets;

namespace {
constexpr int kNetIncomeFromWorking = 2051;

class TMAWTO_01 : public TKitScreen {
 public:
  TMAWTO_01(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowInTags(*this, [](int tag) {
      return tag == 1 ? WholeMoney(GetFieldVal(kNetIncomeFromWorking, true)) : GetFieldAsText(tag);
    });
  }

  static int Section() {
    if (!IsResident()) return 1;
    if (GetAgeAtYearEnd() < 55) return 2;
    const double income = GetFieldVal(kNetIncomeFromWorking, true);
    if (income < 1 || income >= 63000) return 3;
    return 4;
  }

 protected:
  // The help behind More follows the notice: why the offset is not open to the user, or how the
  // net income from working counts.
  void Shown() override {
    const int section = Section();
    TextLabel(0)->SetCurrentSection(section);
    HelpContext = section <= 2 ? 291 : 543;
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TMAWTO_01, TKitKind::Information,
    {.caption = ItemScreenCaption("T12", "Net income from working"),
     .help = 543,
     .texts = {"<s1>As you were not a Kelvandian resident for tax purposes, you are not entitled to the mature age "
               "worker tax offset."
               "<s2>You are not entitled to the mature age worker tax offset, as you were not 55 years old or older "
               "on <@EndTaxYear_Long>."
               "<s3>Your net income from working is <V1>. You are not entitled to the mature age worker tax offset, "
               "as your net income from working must be more than $0 and less than $63,000."
               "<s4>Your net income from working is <V1>. You are eligible for the mature age worker tax offset; it "
               "is worked out for you in the tax estimate."},
     .onNext = GoToScreen(6551)});
