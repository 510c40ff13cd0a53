// Item D16: other deductions (page 50): the question, and the table of claims by expense type
// with the election expenses. The item's sums by type are worked out by the tax calculation.

#include "DeductionScreens.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "RecalcDerivedFields.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "XGrid.h"

#include <utility>

namespace {

using D = TOtherDeductionsTable;

QIVO_KIT_SCREEN(TYesNoScreen, TQ33_01,
                {
                    .caption = ItemScreenCaption("D16"),
                    .help = 66,
                    .texts = {"<T1>Did you have any other expenses that you have not been able "
                              "to claim at items D1 to D15 or elsewhere on your tax return?<T0>"},
                    .deletion = {462, 215, 216, 217, 2061, 2062, 2063, 2064, 2053},
                    .onNo = DeleteItemThen(GoToScreen(5101)),
                });

class TQ33_02 : public TDeductionScreen {
 public:
  TQ33_02(const TKitDeclaration& d, QWidget* owner) : TDeductionScreen(d, owner) {
    EditFor(216)->setObjectName(QStringLiteral("TaxEdit1"));
    EditFor(216)->setMaxLength(8);
    // Leaving a description the user blanked takes the row's type and amount away.
    Table()->OnKeyPress = [this](TXGrid* grid, QChar&) {
      if (grid->Col() == D::Description) FDescriptionEdited = true;
    };
    Table()->OnExitCell = [this](TXGrid* grid, int col, int row, int&, int&) {
      if (col == D::Description && std::exchange(FDescriptionEdited, false) &&
          grid->Cells(D::Description, row).trimmed().isEmpty()) {
        grid->SetCells(D::ExpenseType, row, QString());
        grid->SetCells(D::Amount, row, QString());
      }
      return true;
    };
  }

 protected:
  void Shown() override {
    EditFor(216)->setToolTip(TVariableManager::ReplaceVariables(
        QStringLiteral("Enter the total of your allowable election expenses. Any reimbursement or refund in "
                       "<@IncomeYear> of any election expenses must be shown at item 24 – Other income.")));
  }
  void TableCellEntered(int col, int row) override {
    Q_UNUSED(row)
    NoteLabel(0)->SetCurrentSection(col + 1);
  }

  bool ChecksOnBack() const override { return true; }
  // A begun row needs its description and its amount; the expense type may be left blank.
  bool Checks() override {
    for (const TTableRow& row : Table()->View()) {
      if (row.Blank(D::Description) && row.Blank(D::ExpenseType) && row.Blank(D::Amount)) continue;
      const int missing = row.Blank(D::Description) ? D::Description : row.Blank(D::Amount) ? D::Amount : -1;
      if (missing < 0) continue;
      return Refuse(QString::fromLatin1(missing == D::Description ? "Description of claim for" : "Amount of") +
                        QStringLiteral(" other deductions required."),
                    Table(), missing, row.Number());
    }
    return true;
  }
  void Store() override {
    SetFieldVal(217, Table()->ColumnTotal(D::Amount));
    const QString second = Table()->RowCount() > 2 ? Table()->Cells(D::Description, 2).trimmed() : QString();
    SetFieldStr(215, second.isEmpty() ? Table()->Cells(D::Description, 1) : QStringLiteral("See Attachments"));
    Frame().SaveScreenFields();
    RecalcDerivedFields();
  }
  void Route() override { SetPositionToScreen(5101); }

 private:
  bool FDescriptionEdited = false;
};
QIVO_REGISTER_KIT_SCREEN(
    TQ33_02, TKitKind::Table,
    {
        .caption = ItemScreenCaption("D16"),
        .help = 794,
        .texts = {"<T1>Enter the details of the expenses you are entitled to claim in the table below.<T0>"},
        .controls = {Amount(216, "If you have any election expenses, enter them here")},
        .table = TKitTable{.field = D::Layout.field,
                           .columns = {"Description of claim\r(sent to the ZRV)|2|0|36|1760|F|F|0|||||-1|0|F|F|F|",
                                       "Expense type|2|0|1|0|F|F|1||||6|1|6| |I – income protection, sickness and "
                                       "accident insurance premiums|S – section 40-880 deductions relating to 'income "
                                       "from working' |P – net personal services income loss of a personal services "
                                       "entity that related to your personal services income|D – debt deductions "
                                       "incurred in earning your assessable income|O – other deductions.|T|F|F|",
                                       "Amount|2|1|8|1761|F|F|0|F||||-1|0|F|F|F|"},
                           .widths = {280, 100, 110},
                           .rows = 6,
                           .titleLines = 2,
                           .totals = true},
        .notes = {"<s1>Describe the claim; the description is sent to the ZRV.<s2>Choose the type of the "
                  "expense: I income protection, sickness and accident insurance premiums; S section 40-880 "
                  "deductions; P a net personal services income loss; D debt deductions; O other deductions.<s3>Enter "
                  "the amount you claim, in whole dollars."},
    });

}  // namespace
