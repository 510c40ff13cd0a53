// Item T6, the education tax refund: the result (screen 2808). The refund is worked out from the
// students and the periods entered on the item's earlier screens, capped at the limit that the
// year's expenses allow, and shown with the excess expenses that carry forward. The lodged refund
// (2628) and the carried-forward excess (2597) are written whenever the screen is shown or
// stored, whether or not its text was ever painted.

#include "EducationTaxRefund.h"
#include "FieldStore.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TableLayouts.h"
#include "TableView.h"
#include "TextLbl.h"

#include <algorithm>

namespace {
enum : int { kRefund = 2596, kExcess = 2597, kExpenses = 2601, kLimit = 2602, kLodgedRefund = 2628 };

class TQEDU_08 : public TKitScreen {
 public:
  TQEDU_08(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    for (TTextLbl* l : findChildren<TTextLbl*>())
      l->TagEvents().onScreenTag = [this](int tag) { return TextLbl1ScreenTag(tag); };
  }

  // The refund and the excess, written into their fields; the texts show them.
  void CalculateETR() {
    FHasStudents = TTableView(TETRStudentsTable::Layout).Rows() > 0;
    CalcEducationTaxRefund();
    // The refund, capped at the limit of the expenses.
    const int64_t limit = GetFieldRounded(kLimit);
    if (GetFieldVal(kRefund) > GetFieldVal(kLimit)) {
      FRefund = limit;
      SetFieldInt(kRefund, limit, true);
    } else {
      FRefund = GetFieldRounded(kRefund);
    }
    SetFieldInt(kLodgedRefund, FRefund, true);
    // The excess expenses carried forward.
    if (GetFieldVal(kRefund) >= GetFieldVal(kLimit) || !FHasStudents)
      FExcess = 0;
    else
      FExcess = std::min<int64_t>(GetFieldRounded(kExpenses), 2 * limit - 2 * GetFieldRounded(kRefund));
    SetFieldInt(kExcess, FExcess, true);
  }

 protected:
  void Shown() override {
    CalculateETR();
    for (TTextLbl* l : findChildren<TTextLbl*>()) l->Refresh();
  }
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    CalculateETR();
  }
  void NextClicked() override {
    for (const char* screen : {"TQEDU_01", "TQEDU_02", "TQEDU_03", "TQEDU_04"})
      MarkReviewed(QString::fromLatin1(screen));
    SetPositionToScreen(6101);
  }

 private:
  QString TextLbl1ScreenTag(int tag) const {
    switch (tag) {
      case 1: return TextLbl3ScreenTag();
      case 2: return TextLbl4ScreenTag();
      default: return QString();
    }
  }
  QString TextLbl3ScreenTag() const { return QStringLiteral("$") + QString::number(FRefund); }
  QString TextLbl4ScreenTag() const { return QStringLiteral("$") + QString::number(FExcess); }

  bool FHasStudents = false;
  int64_t FRefund = 0;
  int64_t FExcess = 0;
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQEDU_08, TKitKind::Information,
    {.caption = ItemScreenCaption("T6"),
     .help = 867,
     .texts = {"<T1>Based on your answers, you are entitled to an education tax refund of: <bold><V1></bold><.>",
               "Provided you are still eligible to claim the education tax refund next year, you are able to carry "
               "forward the following <J437>excess eligible education expenses<.> to next year’s claim: "
               "<bold><V2></bold>",
               "If you want to know how your education tax refund is worked out, click <bold>More</bold>."}});
