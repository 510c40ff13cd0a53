/*
 * Builds a fixed 500 by 420 screen whose controls are placed so that the base form's layout,
 * variable and markup handling can be observed. The constructor creates and fills the controls and
 * then calls Loaded, after which tests read and change them through the public pointers.
 * Positions, texts and column widths are part of what the tests expect, so a change here can break
 * them.
 */
#pragma once
// A small question screen built on the base form with one of each control, used by the tests.

#include "ChildForm.h"
#include "SmallControls.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QLabel>

// The tests register review entries under this class name as a string, so renaming the class means
// changing them too.
class TDemoScreen : public TChildForm {
  Q_OBJECT
 public:
  explicit TDemoScreen(QWidget* parent = nullptr) : TChildForm(parent) {
    resize(500, 420);
    QuestionLbl = new TTextLbl(this);
    QuestionLbl->setObjectName(QStringLiteral("QuestionLbl"));
    // 484 leaves a margin of 8 on both sides of the 500 wide screen.
    QuestionLbl->setGeometry(8, 8, 484, 20);
    QuestionLbl->SetText(QStringLiteral("<T1>Did you receive any income from working?<.> See <J119>help<.>."));
    SideLbl = new TTextLbl(this);
    SideLbl->setObjectName(QStringLiteral("SideLbl"));
    SideLbl->setGeometry(8, 60, 300, 40);
    SideLbl->SetText(QStringLiteral("Amount of the payment"));
    AmountEdit = new TTaxEdit(this);
    AmountEdit->setObjectName(QStringLiteral("AmountEdit"));
    // Stands beside SideLbl: the label ends at x 308 and spans y 60 to 100, the edit starts at x
    // 320 and spans y 65 to 87. That overlap in height is what keeps the label from being resized.
    AmountEdit->setGeometry(320, 65, 100, 22);
    AmountEdit->SetNumericType(ntCurrency);
    AmountEdit->setToolTip(QStringLiteral("Amount for <@TaxYear>"));
    YearLbl = new QLabel(QStringLiteral("<@TaxYear>"), this);
    YearLbl->setObjectName(QStringLiteral("YearLbl"));
    YearLbl->setGeometry(8, 110, 100, 20);
    Grid = new TXGrid(this);
    Grid->setObjectName(QStringLiteral("PaymentsGrid"));
    Grid->setGeometry(8, 140, 484, 100);
    Grid->SetColCount(4);
    Grid->SetRowCount(3);
    // One string for each of the four columns, beginning with its heading.
    Grid->SetDisplay({QStringLiteral("Payer|0|0|20|0|F|F|0||0|0|0|0|0|F|F|F"),
                      QStringLiteral("Amount|1|1|11|0|F|F|2|F|0|0|0|0|0|F|F|F"),
                      QStringLiteral("Pre|0|0|1|0|T|F|0||0|0|0|0|0|T|F|F"),
                      QStringLiteral("Source|0|0|16|0|T|F|0||0|0|0|0|0|T|F|F")});
    Grid->Loaded();
    for (int c = 0; c < 4; ++c) Grid->setColumnWidth(c, 100);
    Totals = new TXGridTotals(this);
    Totals->setObjectName(QStringLiteral("PaymentsTotals"));
    // No geometry is set for the totals, as their place follows from the table they are tied to.
    Totals->SetXGrid(Grid);
    YesNo = new TYesNoFrame(this);
    YesNo->setObjectName(QStringLiteral("YesNoFrame"));
    YesNo->setGeometry(8, 270, 120, 24);
    ColorButton = new TColorButton(this);
    ColorButton->setObjectName(QStringLiteral("ColorButton"));
    ColorButton->setGeometry(200, 270, 60, 24);
    ColorButton->setText(QStringLiteral("Yes"));
    AttentionLbl = new TTextLbl(this);
    AttentionLbl->setObjectName(QStringLiteral("AttentionLbl"));
    AttentionLbl->setGeometry(8, 310, 484, 30);
    AttentionLbl->SetKind(tlkAttention);
    AttentionLbl->SetText(QStringLiteral("<X8>Check the amounts <Hhttps://revenue.example/pay>online<.>."));
    // Has to come last, when all controls and their texts exist: the <@TaxYear> marks in the label
    // and the tool tip are already replaced when the constructor returns.
    Loaded();
  }
  // All controls are children of the screen, which deletes them; tests must not.
  TTextLbl* QuestionLbl;
  TTextLbl* SideLbl;
  TTaxEdit* AmountEdit;
  QLabel* YearLbl;
  TXGrid* Grid;
  TXGridTotals* Totals;
  TYesNoFrame* YesNo;
  TColorButton* ColorButton;
  TTextLbl* AttentionLbl;
};
