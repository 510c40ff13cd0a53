// Item D5: other work-related expenses (page 40). The question and the table of expenses, which
// may hold rows of last year's deductions that pre-fill wrote. The table's total, the decline in
// value (typed, or given by the decline-in-value worksheets) and the car item's balancing
// adjustment deduction make up the item's amount (88).

#include "AppMessages.h"
#include "DeductionScreens.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "Money.h"
#include "QivoMath.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "TextLbl.h"
#include "WordRoom.h"
#include "WorksheetTotals.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr int kKind = 10;  // the decline-in-value worksheets of D5
constexpr int kWorksheetScreen = 4003;
const QString kReviewKey = QStringLiteral("D5.Depn");

// The worksheets give a decline in value: one of them holds a positive amount.
bool WorksheetsGiveDeclineInValue() {
  for (int i = 0; i < GetWorksheetCount(kKind); ++i)
    for (int f : {719, 1121, 1123, 728, 1122, 720, 725, 1106, 1103})
      if (GetWorksheetValue(kKind, i, f).toDouble() > 0) return true;
  return false;
}

TMoneyUnits ItemUnits(TMoneyUnits expenses) {
  return RoundUpWholeDollars(expenses + ToUnits(GetFieldVal(590, true)) + ToUnits(GetFieldVal(562, true)));
}

class TQ25_03 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override { SetUpOccupationLabel(*this); }
  // The decline-in-value worksheets belong to the item: the question is asked whenever any of the
  // item's fields or worksheets holds something, and Yes deletes them with the rest.
  void NoClicked() override {
    if (DeleteItemData(Spec().deletion, true)) MarkReviewed(GetScreenName());
    RecalcWorksheetTotals(kKind);
    SetPositionToScreen(4101);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQ25_03, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("D5"),
                             .help = 55,
                             .texts = {"<T1>Did you have any other work-related expenses?<T0>",
                                       "For example union fees, work-related telephone calls, tools and equipment, "
                                       "and the decline in value of work-related depreciating assets."},
                             .deletion = {453, 549, 591, 951, WORKSHEET_LIST_BASE + kKind},
                             .onYes = OccupationFirst(7, 2),
                         });

class TQ25_04 : public TDeductionScreen {
 public:
  TQ25_04(const TKitDeclaration& d, QWidget* owner) : TDeductionScreen(d, owner) {
    RecalcWorksheetTotals(kKind);
    TTaxEdit* depreciation = EditFor(951);
    depreciation->setObjectName(QStringLiteral("edDepreciation"));
    depreciation->setMaxLength(8);
    FWorksheets = WorksheetsGiveDeclineInValue();
    depreciation->setReadOnly(FWorksheets);
    auto* button = new QPushButton(QStringLiteral("Decline in value"), this);
    button->setObjectName(QStringLiteral("DepnButton"));
    connect(button, &QPushButton::clicked, this, [this] { DepreciationClicked(); });
    connect(depreciation, &QLineEdit::textChanged, this, [this] { ShowTotal(); });
    connect(Table(), &QTableWidget::itemChanged, this, [this] { ShowTotal(); });
    for (QWidget* w : {static_cast<QWidget*>(depreciation), ControlFor(562)}) w->installEventFilter(this);
    // The button stands at the right of its line of text.
    auto* lead = Named<TTextLbl>("DepnButtonLbl");
    button->move(button->x(), lead->y() - 2);
    PlaceButtonAfterCaption(lead, button, width() - 8, 130, 24, 10);
    TextLabel(1)->TagEvents().onScreenTag = [this](int) { return FTotalText; };
  }

 protected:
  void Shown() override {
    TReviewLabel* label = GetReviewLabel();
    label->hide();
    if (AnyWorksheetRequiresSave(kKind, kReviewKey)) {
      label->SetUseDefaultText(false);
      label->SetText(QStringList{QStringLiteral(
          "<X8>Depreciation worksheet(s) exist for this item. Click 'Decline in value' and review all depreciation "
          "worksheets before proceeding.")});
      ShowReviewLabel();
    }
    ShowTotal();
  }
  void TableCellEntered(int col, int row) override {
    Q_UNUSED(col)
    Q_UNUSED(row)
    ShowTotal();
  }
  void TableEdited(int col, int row) override {
    BlankCellWithoutKey(Table(), col, row);
    ShowTotal();
  }
  void DeleteClicked() override {
    TDeductionScreen::DeleteClicked();
    ShowTotal();
  }
  void Store() override {
    SetFieldVal(591, FromUnits(ExpenseUnits()));
    SetFieldVal(88, FromUnits(ItemUnits(ExpenseUnits())));
  }
  void NextClicked() override {
    if (!AnyWorksheetRequiresSave(kKind, kReviewKey)) MarkReviewed(GetScreenName());
    SetPositionToScreen(4101);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      DepreciationClicked();
      return true;
    }
    return TDeductionScreen::eventFilter(watched, event);
  }

 private:
  // The table's total and the decline in value, as typed.
  TMoneyUnits ExpenseUnits() const {
    return ToUnits(Table()->ColumnTotal(1)) + ToUnits(WholeDollarsOf(EditFor(951)->GetNumValue()));
  }
  void ShowTotal() {
    FTotalText = WholeCurrencyText(FromUnits(ItemUnits(ExpenseUnits())));
    TextLabel(1)->Refresh();
  }
  void DepreciationClicked() {
    if (EditFor(951)->GetNumValue() > ENTERED_ZERO && !EditFor(951)->isReadOnly()) {
      ShowInformation(QStringLiteral(
          "Manual figures have been entered; unable to process depreciation worksheet.\rDelete manual input."));
      return;
    }
    OpenDeclineInValueWorksheet(kWorksheetScreen);
  }

  QString FTotalText = QStringLiteral("$0");
  bool FWorksheets = false;
};
QIVO_REGISTER_KIT_SCREEN(
    TQ25_04, TKitKind::PrefilledTable,
    {
        .caption = ItemScreenCaption("D5"),
        .help = 55,
        .texts = {"<T1>Show the amount of any other work-related expenses, including any decline in value of "
                  "work-related depreciating assets, in the table below.<T0>",
                  "Based on the details you entered, the total amount for the other work-related expenses you are "
                  "claiming is:  <T1><V99990><T0>"},
        .controls = {Amount(951, "Show any decline in value"),
                     Paragraph("Click this button to access the decline in value worksheet").Named("DepnButtonLbl"),
                     FieldDisplay(562,
                                  "Balancing adjustment deduction you entered at item D1 – Work-related car "
                                  "expenses")
                         .Named("edDeduction")},
        .table = PrefilledDeductionTable(453, "Description\r(Not sent to the ZRV)|2|0|30|1800|F|F|0|||||-1|0|F|F|F|",
                                         "Amount\rclaimed|2|1|8|1801|F|F|2|F|0|100000||-1|0|F|F|F|",
                                         "Downloaded|2|0|10|0|T|F|0|||||-1|0|F|F|F|"),
    });

}  // namespace
