// Screen 3199: the summary of the income tests. Each item's number opens its help, its caption
// leads to its question screen; its amount is shown, in bold when the item has data. Next goes
// on to the Medicare items (7304).

#include "FieldStore.h"
#include "JumpSetters.h"
#include "ScreenNavigationConfig.h"
#include "ScreenTable.h"
#include "SectionSummary.h"

namespace {

const TSummaryItem kItems[] = {
    {"FringeBenefits", "IT1", 664, "Total reportable fringe benefits amounts", 3111, 126},
    {"EmployerSuperContributions", "IT2", 666, "Reportable employer superannuation contributions", 3121, 2680},
    {"TaxFreeGovtPensions", "IT3", 1224, "Tax-free government pensions", 3131, 2681},
    {"TargetForeignIncome", "IT4", 1223, "Target foreign income", 3141, 2682},
    {"NetFinInvLoss", "IT5", 1225, "Net financial investment loss", 3151, 2683},
    {"NetRentalPropertyLoss", "IT6", 1226, "Net rental property loss", 3161, 2684},
    {"ChildSupport", "IT7", 1227, "Child support you paid", 3171, 2685},
};

QStringList SummaryLines() { return SummaryItemLines(40, 50, 700, kItems); }

class TQIncomeTestsSummary_01 : public TSectionSummaryScreen {
 public:
  explicit TQIncomeTestsSummary_01(QWidget* parent)
      : TSectionSummaryScreen(QStringLiteral("Income tests summary"), 29, SummaryLines(), parent) {
    TChildForm::HelpContext = 29;
    ShowCloseButton = false;
    PutLines();
  }
  // Its own name (the class has no meta-object of its own): the screen table's and the review
  // registry's key.
  QString GetScreenName() const override { return QStringLiteral("TQIncomeTestsSummary_01"); }

  // A non-zero amount as "###,###,###.##", otherwise the field's display text.
  QString SummaryTextLblScreenTag(int field) override {
    const double amount = GetFieldVal(field, true);
    return amount != 0 ? FormatFloat(QStringLiteral("###,###,###.##"), amount) : GetFieldAsText(field);
  }

 protected:
  void RegisterHooks() override {
    RegisterNextHook([](QObject*) { SetScreen7304(); });
  }
};

}  // namespace

QIVO_REGISTER_SCREEN(TQIncomeTestsSummary_01);
