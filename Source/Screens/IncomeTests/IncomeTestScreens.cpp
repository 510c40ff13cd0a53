/*
 * Implements the shared behaviour of the income-test questions and tables, and helpers for amount
 * edits. A question's Yes leads to the detail screen, whose Next stores the column total, checks
 * the answered flag and jumps; No checks the flag and jumps directly. Both kinds of screen jump
 * through the item's `next` pointer, which is called without a null check, so each item must
 * supply one.
 */
#include "IncomeTestScreens.h"

#include "AppMessages.h"
#include "EntryText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "Money.h"
#include "PrefilledGrids.h"
#include "ReviewManager.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QEvent>
#include <QLineEdit>

// ---- questions -----------------------------------------------------------------------------------

TIncomeTestQuestion::TIncomeTestQuestion(const TKitDeclaration& declaration, QWidget* owner, TIncomeTestItem item,
                                         std::function<bool()> enteredElsewhere,
                                         std::function<bool()> furtherInformation)
    : TKitScreen(declaration, owner),
      FItem(item),
      FEnteredElsewhere(std::move(enteredElsewhere)),
      FFurtherInformation(std::move(furtherInformation)) {
  // A screen need not declare either label. Those it has stay hidden until Shown evaluates the
  // callbacks.
  for (const char* name : {"AttentionLbl", "FurtherInformationLbl"})
    if (auto* label = Named<TTextLbl>(name)) {
      label->SetKind(tlkAttention);
      label->hide();
    }
}

void TIncomeTestQuestion::Shown() {
  if (auto* attention = Named<TTextLbl>("AttentionLbl")) {
    const bool elsewhere = FEnteredElsewhere && FEnteredElsewhere();
    attention->setVisible(elsewhere);
    // Amounts entered at other items rule out No. A screen without an AttentionLbl never gets
    // here, so its No button is left alone.
    Frame().SetNoEnabled(!elsewhere);
  }
  if (auto* info = Named<TTextLbl>("FurtherInformationLbl"))
    info->setVisible(FFurtherInformation && FFurtherInformation());
}

void TIncomeTestQuestion::YesClicked() { MoveToNextSubScreen(); }

void TIncomeTestQuestion::NoClicked() {
  // The result of the deletion decides only whether the screen is marked reviewed; the flag and
  // the jump below follow in either case.
  if (DeleteItemData(Spec().deletion, true)) MarkReviewed(GetScreenName());
  SetFieldChecked(FItem.answeredField);
  FItem.next();
}

// ---- tables --------------------------------------------------------------------------------------

TIncomeTestTable::TIncomeTestTable(const TKitDeclaration& declaration, QWidget* owner, TIncomeTestItem item)
    : TKitScreen(declaration, owner), FItem(item) {}

bool TIncomeTestTable::CheckValid() {
  // Incomplete rows go first, so that the kit's validation sees only the rows that remain.
  DeleteRowsMissingLeadingCells(Table(), 0, 1);
  return TKitScreen::CheckValid();
}

void TIncomeTestTable::StoreDerivedFields() {
  TKitScreen::StoreDerivedFields();
  SetFieldVal(FItem.resultField, Table()->ColumnTotal(1));
}

// The jump comes last because it changes the position; the total, the flag and the Leaving hook
// belong to the screen being left.
void TIncomeTestTable::NextClicked() {
  StoreDerivedFields();
  SetFieldChecked(FItem.answeredField);
  Leaving();
  FItem.next();
}

void ForgetReviewScreen() { ClearField(2735); }

// ---- edits ---------------------------------------------------------------------------------------

bool EditFilled(const QLineEdit* edit) { return edit && !edit->text().trimmed().isEmpty(); }

// A null edit counts as 0, as does text in a plain edit that ReadNumber cannot read.
double EditAmount(const QLineEdit* edit) {
  if (!edit) return 0;
  const QString text = edit->text().trimmed();
  if (text.isEmpty() || text == QLatin1String("-")) return 0;
  double amount = 0;
  if (auto* taxEdit = qobject_cast<const TTaxEdit*>(edit))
    amount = const_cast<TTaxEdit*>(taxEdit)->NumValue();
  else
    amount = ReadNumber(text).value_or(0);
  // A typed zero can come back as a special marker value, which must not enter a total as an
  // amount.
  return ToUnits(amount) == ENTERED_ZERO_UNITS ? 0 : amount;
}

double EditAmount(const TKitScreen& screen, int field) { return EditAmount(screen.EditFor(field)); }

// The edit must not be null. Zero is written as the text "0" rather than through SetNumValue, and
// a plain edit gets two decimals, so 12.5 shows as 12.50.
void ShowAmount(QLineEdit* edit, double amount, bool shown) {
  auto* taxEdit = qobject_cast<TTaxEdit*>(edit);
  if (!shown)
    edit->clear();
  else if (ToUnits(amount) == TMoneyUnits())
    edit->setText(QStringLiteral("0"));
  else if (taxEdit)
    taxEdit->SetNumValue(amount);
  else
    edit->setText(QString::number(amount, 'f', 2));
}

namespace {
class TVisitItemOnClick : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      QString text;
      GetVisitItemMessage(2, text);
      ShowAppMessage(text);
      // Returning true consumes the press, so the edit does not react to it; other events pass
      // through.
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};
}  // namespace

// The edit is the filter's parent, so Qt deletes the filter together with it.
void ShowVisitItemOnClick(QWidget* edit) { edit->installEventFilter(new TVisitItemOnClick(edit)); }
