// Item T4, the tax offset on a Kelvandian superannuation income stream (page 57). The streams
// are the income stream worksheets of item 7; the recalculation builds the table shown here from
// them, and an offset changed on the table is written back into its worksheet.

#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "OffsetScreens.h"
#include "RecalcDerivedFields.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "Worksheets.h"
#include "XGrid.h"
#include "YearConstants.h"

#include <cmath>

using namespace Offsets;

namespace {
enum : int { kBirth = 27, kStreams = 408, kStreamOffset = 716, kStreamKind = 1675 };
constexpr int kNextItem = 5801;
using T = TIncomeStreamOffsetsTable;

const QString kItem7Changed = QStringLiteral(
    "You have changed the Tax offset amount that you entered at item 7. The Tax offset amount at item 7 has been "
    "updated.");

// The date of birth; an invalid one reads as 30/12/1899.
QDate BirthDate() {
  // The fallback date puts a missing or unreadable birth date in the oldest group: the age
  // refusals in CheckValid do not apply, and MaximumOffset works from the untaxed element.
  const QDate d = ParseShortDate(GetFieldStr(kBirth).trimmed());
  return d.isValid() ? d : QDate(1899, 12, 30);
}

// A cell counts as filled when it is neither empty nor "0".
bool Filled(const QString& cell) {
  // The comparison is with the text, so "0.00" counts as filled although Number reads it as 0.
  const QString t = cell.trimmed();
  return !t.isEmpty() && t != QLatin1String("0");
}
double Number(const QString& cell) {
  bool ok = false;
  const double v = cell.trimmed().toDouble(&ok);
  return ok ? v : 0;
}

// Writes a stream's offset into its worksheet of item 7.
void SetStreamOffset(int worksheet, const QString& amount) {
  // The worksheet has to be selected before its field is touched and stored afterwards, since
  // kStreamOffset is one field number that serves all the streams. An empty amount clears the
  // field, while a typed 0 is written as ENTERED_ZERO to keep it distinct from no answer. Cents
  // are cut: "123.70" is written as 123.
  SelectWorksheet(kStreamKind, worksheet);
  const QString t = amount.trimmed();
  if (t.isEmpty())
    ClearField(kStreamOffset);
  else
    SetFieldVal(kStreamOffset, Number(t) == 0 ? ENTERED_ZERO : std::trunc(Number(t)));
  StoreWorksheet(kStreamKind, worksheet);
}

class TQ39_03 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override { SetPositionToScreen(5707); }
  // The table is deleted first; the worksheets are touched only if DeleteItemData returns true.
  // Each worksheet, counted from 1, then gets an empty offset, so that item 7 does not keep
  // offsets the user has just said do not qualify. The next item follows in either case.
  void NoClicked() override {
    // The item-7 message only when there was an income stream whose offset went.
    if (DeleteItemData({kStreams}, true) && GetWorksheetCount(kStreamKind) > 0) {
      for (int w = 1; w <= GetWorksheetCount(kStreamKind); ++w) SetStreamOffset(w, QString());
      MessageDlg(kItem7Changed, mtCustom, mbOK);
    }
    SetPositionToScreen(kNextItem);
  }
};

class TQ39_04a : public TKitScreen {
 public:
  TQ39_04a(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // The total is summed from the table at each refresh and not stored, which is why the handlers
    // below call Refresh after a change.
    ShowInTags(*this, [this](int) { return QString::number(Total()); });
    Table()->OnExitCell = [this](TXGrid*, int col, int row, int&, int&) { return CellLeft(col, row); };
  }

  // The largest offset a row allows (the rules in order; a row no rule fits keeps the last one).
  // A rule of one amount allows nothing when its cell is empty; the rule of two counts an empty
  // cell as 0.
  static double MaximumOffset(const QDate& birth, const QString& taxedCell, const QString& untaxedCell,
                              const QString& code, double previous) {
    // The birth ranges join without a gap: 30 June 1950 still falls under the rule of two amounts,
    // 1 July 1950 under the taxed element alone.
    const QDate d55(1955, 6, 30), d50(1950, 7, 1), d49end(1950, 6, 30), d49(1949, 7, 1), d60(1949, 6, 30);
    const double taxed = Number(taxedCell), untaxed = Number(untaxedCell);
    // The extra 1 is a dollar of tolerance for rounding. A taxed element of 10,000 allows 1,501,
    // so an offset of 1,501 passes CheckValid and 1,502 is refused.
    const auto fromTaxed = [&] { return taxedCell.trimmed().isEmpty() ? 0 : taxed * 0.15 + 1; };
    const auto fromUntaxed = [&] { return untaxedCell.trimmed().isEmpty() ? 0 : untaxed * 0.10 + 1; };
    const bool noCode = code.isEmpty() || code == QLatin1String("A");
    if (birth > d55 && noCode) return 0;
    if (birth > d55 && (code == QLatin1String("B") || code == QLatin1String("C"))) return fromTaxed();
    if (birth >= d50 && birth <= d55 && code != QLatin1String("D")) return fromTaxed();
    // Both elements count here, with a single dollar of tolerance: 10,000 taxed and 5,000 untaxed
    // allow 1,500 + 500 + 1 = 2,001.
    if (birth >= d49 && birth <= d49end && code != QLatin1String("D")) return taxed * 0.15 + untaxed * 0.10 + 1;
    if (birth <= d60) return fromUntaxed();
    // Code D was kept out of the rules above, so a younger person with this code is measured by
    // the untaxed element only.
    if (code == QLatin1String("D")) return fromUntaxed();
    // Reached only for a birth after 30 June 1955 with a code outside A to D.
    return previous;
  }

 protected:
  void Shown() override {
    if (TTextLbl* note = NoteLabel(0)) note->hide();
    Refresh();
  }
  void TableCellEntered(int col, int row) override {
    if (TTextLbl* note = NoteLabel(0)) note->setVisible(col == T::DeathOrDisability);
    // Keeps the offset as it was on entry; CellLeft compares with it to tell a real change from a
    // mere visit to the cell.
    if (col == T::TaxOffset) FRemembered = Table()->Cells(col, row).trimmed();
    Refresh();
  }
  // A cell left: the code's conditions, and an offset changed is written back into item 7.
  bool CellLeft(int col, int row) {
    TXGrid* g = Table();
    bool stays = false;
    if (col == T::DeathOrDisability) {
      // Only the first letter is kept, in upper case, so "b - Disability" becomes "B". CheckValid
      // and MaximumOffset compare with single capital letters and rely on this.
      const QString code = g->Cells(col, row).trimmed().left(1).toUpper();
      if (g->Cells(col, row) != code) g->SetCells(col, row, code);
      // Code D with a taxed element only warns, because the correction belongs at item 7 and not
      // in this cell.
      if (code == QLatin1String("D") && Filled(g->Cells(T::TaxedElement, row))) {
        MessageDlg(QStringLiteral("You have indicated that you received a death benefit income stream where the "
                                  "deceased \rwas aged 60 years or over and you have a Taxable component taxed element "
                                  "greater than \rzero for that payment. The Taxable component taxed element for this "
                                  "payment is non-\rassessable non-exempt income and should not be declared on your "
                                  "tax return. Go back to \ritem 7 and update the payment."),
                   mtWarning, mbOK);
      } else if (code == QLatin1String("B") && !Filled(g->Cells(T::TaxedElement, row)) &&
                 !(BirthDate() <= GetDate30Jun1949() && Filled(g->Cells(T::UntaxedElement, row)))) {
        MessageDlg(QStringLiteral("You cannot select 'B – Disability superannuation benefit' because you have not "
                                  "received a \rtaxable component taxed element for this income stream."),
                   mtCustom, mbOK);
        // Unlike the warning for D, this makes the function return false, as another code can be
        // chosen right here. Someone born by 30 June 1949 with an untaxed element is exempt.
        stays = true;
      }
    } else if (col == T::TaxOffset && g->Cells(col, row).trimmed() != FRemembered) {
      MessageDlg(kItem7Changed, mtCustom, mbOK);
      // The row number serves as the worksheet number, so the table's rows must keep the order of
      // the worksheets. Updating FRemembered afterwards stops a second message when the same cell
      // is left again unchanged.
      SetStreamOffset(row, g->Cells(col, row));
      FRemembered = g->Cells(col, row).trimmed();
    }
    Refresh();
    return !stays;
  }

  bool CheckValid() override {
    if (Frame().MovingBack()) return TKitScreen::CheckValid();
    const QDate birth = BirthDate();
    TXGrid* g = Table();
    // Declared outside the loop because MaximumOffset hands back the previous row's maximum when
    // no rule fits; for the first row that is 0.
    double maximum = 0;
    for (const TTableRow& row : g->View()) {
      const QString code = row.Text(T::DeathOrDisability).trimmed();
      const QString taxed = row.Text(T::TaxedElement), untaxed = row.Text(T::UntaxedElement),
                    offset = row.Text(T::TaxOffset);
      // Each refusal points to the code cell of the offending row, even when the offset is what is
      // too high, since the code decides which rule applies.
      auto refuse = [&](const QString& message) {
        return Refuse(message, g, T::DeathOrDisability, row.Number(), mtCustom);
      };
      if (birth > GetDate30Jun1955() && Filled(taxed) && Filled(offset) && (code.isEmpty() || code == "A"))
        return refuse(
            QStringLiteral("If you are less than 55 years of age, you cannot claim an offset for the taxed "
                           "element unless \ryou are in receipt of a disability benefit or a death "
                           "benefit."));
      // A row with a taxed element as well passes this test, but its maximum then comes from the
      // taxed element alone: born in 1952 without code D, 1,000 taxed and 5,000 untaxed allow 151.
      if (birth >= GetDate01Jul1950() && Filled(untaxed) && Filled(offset) && !Filled(taxed) && code != "D")
        return refuse(
            QStringLiteral("If you are less than 60 years of age, you cannot claim an offset for the "
                           "untaxed element \runless you are in receipt of a death benefit income stream "
                           "and the deceased passed away \rafter their 60th birthday."));
      maximum = MaximumOffset(birth, taxed, untaxed, code, maximum);
      if (Number(offset) > maximum)
        return refuse(QStringLiteral("The tax offset entered for ") + row.Text(T::Description) +
                      QStringLiteral(" exceeds the maximum tax offset allowed. Check that you have entered the correct "
                                     "information."));
    }
    return TKitScreen::CheckValid();
  }

  void NextClicked() override {
    // Runs before the move so that fields derived from the offsets are up to date when the next
    // item is shown.
    RecalcDerivedFields();
    SetPositionToScreen(kNextItem);
  }

 private:
  int64_t Total() const {
    int64_t sum = 0;
    if (!Table()) return 0;
    // Cents are cut row by row, as SetStreamOffset does, so the total agrees with the worksheets:
    // 100.90 and 50.90 add up to 150.
    for (const TTableRow& row : Table()->View())
      sum += static_cast<int64_t>(std::trunc(Number(row.Text(T::TaxOffset))));
    return sum;
  }
  void Refresh() { RefreshTexts(*this); }
  QString FRemembered;
};

class TQ39_04b : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // Without a stream at item 7 a table from earlier answers must not linger, so it is emptied on
  // showing, before Next recalculates.
  void Shown() override { ClearField(kStreams); }
  void NextClicked() override {
    RecalcDerivedFields();
    SetPositionToScreen(kNextItem);
  }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQ39_03, TKitKind::YesNo,
    {.caption = ItemScreenCaption("T4"),
     .help = 220,
     .texts = {"<T1>Does the income you received from a Kelvandian superannuation income stream (shown at item 7) "
               "qualify for a <C12;J9331>tax offset<.;T1>?<.>"}});
// The code above reaches the columns through the indexes of T, so their order here must agree with
// it. The first letter of each choice is what CellLeft keeps, and the single note is the one shown
// while the code column is entered.
QIVO_REGISTER_KIT_SCREEN(
    TQ39_04a, TKitKind::Table,
    {.caption = ItemScreenCaption("T4"),
     .help = 220,
     .texts = {"These are the superannuation income streams you entered at item 7. Select the death or disability "
               "code that applies and check the tax offset of each stream.",
               "The tax offset you are entitled to claim is: <T1>$<V1><.>"},
     .table = TKitTable{.field = kStreams,
                        .columns = {"Description|0|0|30|0|T|F|||||||0|0|T|F|",
                                    "Taxed element|2|1|8|0|T|F|0|F||||-1|0|F|F|F|",
                                    "Untaxed element|2|1|8|0|T|F|0|F||||-1|0|F|F|F|",
                                    "Death or\rdisability|2|0|1|0|F|T|1|A,B,C,D|||4|1|4|A - Not a death benefit or "
                                    "disability benefit|B - Disability superannuation benefit|C - Death benefit income "
                                    "stream where deceased was aged under 60 years|D - Death benefit income stream "
                                    "where deceased was aged 60 years or over|T|F|F|",
                                    "Tax\roffset|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"},
                        .widths = {200, 95, 95, 80, 80},
                        .rows = 6,
                        .titleLines = 2},
     .notes = {"A – Not a death benefit or disability benefit; B – Disability superannuation benefit; C – Death "
               "benefit income stream where deceased was aged under 60 years; D – Death benefit income stream where "
               "deceased was aged 60 years or over."}});
QIVO_REGISTER_KIT_SCREEN(TQ39_04b, TKitKind::Information,
                         {.caption = ItemScreenCaption("T4"),
                          .help = 220,
                          .texts = {"You did not show a Kelvandian superannuation income stream at item 7, so you "
                                    "cannot claim this tax offset."}});
