// Section 4 of a share or a trust interest: the non-assessable payments received for it (CGT
// event G1, a capital payment for shares; CGT event E4, a capital payment for a trust interest),
// one row each. They reduce the cost base or make a gain of their own on the calculation screens.

#include "CGTDetailScreen.h"
#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "Money.h"
#include "ReturnItems.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QComboBox>

namespace {

// Gives a null date for a text that InvalidDate rejects, so callers test isValid() and need no
// separate check for blank or unreadable input.
QDate NonAssessableDate(const QString& text) { return InvalidDate(text) ? QDate() : ParseShortDate(text); }

// The screens' common part: the event shown beside the table and stored in field 748, the help box
// that follows the column entered, the date checks against the acquisition and the cost base date.
class TNonAssessableScreen : public TCGTDetailScreen {
 public:
  // The event text is read as UTF-8 because the trust screen's text has a dash outside ASCII; the
  // code is plain letters and is kept for DetailShown to store.
  TNonAssessableScreen(const TKitDeclaration& declaration, QWidget* owner, const char* eventText, const char* code)
      : TCGTDetailScreen(declaration, owner), FCode(QString::fromLatin1(code)) {
    CGTSpeakTable(*this);
    // The name must match the control that DeclareNonAssessable adds to both screens.
    TTaxEdit* event = Named<TTaxEdit>("CGTEventEdit");
    event->setText(QString::fromUtf8(eventText));
    event->setProperty("DisplayOnly", true);  // a text of the screen, not an answer
    SetEditEnabled(event, false, true);
    // Note 0 is the single help text handed to DeclareNonAssessable, which holds one section for
    // each table column.
    FHelpBox = NoteLabel(0);
    FHelpBox->setObjectName(QStringLiteral("YBLbl"));
    FHelpBox->SetKind(tlkAttention);
  }

 protected:
  // The event code is stored whenever the screen is shown, without any entry by the user. The help
  // starts at the section of the first column, and the box takes no focus, so tabbing does not
  // stop at it.
  void DetailShown() override {
    SetFieldStr(748, FCode);
    FHelpBox->SetCurrentSection(1);
    FHelpBox->setFocusPolicy(Qt::NoFocus);
  }
  // Help sections count from 1 and columns from 0: entering column 3 shows section s4. A hidden
  // column therefore still needs its section, or the later ones would shift.
  void TableCellEntered(int col, int row) override {
    Q_UNUSED(row)
    FHelpBox->SetCurrentSection(col + 1);
  }
  void NextClicked() override { MoveToNextSubScreen(); }

  // The first two checks of a row: a payment cannot come before the acquisition, nor on or before
  // the cost base effective date.
  bool PaymentDatesHold(const TTableRow& row) {
    // Each comparison needs both of its dates, so a blank or unreadable one skips that test. With
    // an acquisition on 1 July 1999, a payment of the same day passes the first test; with a cost
    // base effective date of 1 July 1999, that payment is refused by the second and one of 2 July
    // passes.
    const QDate made = NonAssessableDate(row.Text(0));
    const QDate acquired = NonAssessableDate(GetFieldStr(726));
    const QDate effective = NonAssessableDate(GetFieldStr(729));
    if (made.isValid() && acquired.isValid() && made < acquired)
      return Refuse(
          QStringLiteral("Check dates. A non-assessable receipt cannot be received before the date of acquisition."),
          Table(), 0, row.Number());
    if (made.isValid() && effective.isValid() && made <= effective)
      return Refuse(QStringLiteral("Check dates. A non-assessable receipt cannot be received before the cost base "
                                   "effective date."),
                    Table(), 0, row.Number());
    return true;
  }

  // The rows, sorted as the screen sorts them, into list field 738 whatever route leaves.
  void StoreSortedRows(const QString& columns) {
    // When SortRows returns false, field 738 is left as it was.
    if (!Table()->SortRows(columns)) return;
    QStringList rows;
    Table()->SaveToStrings(rows);
    // An empty table clears the field, so that no empty list is stored.
    if (rows.isEmpty())
      ClearField(738);
    else
      SetFieldLst(738, rows);
  }

  // Created by the kit and looked up in the constructor; the screens below reach it through the
  // methods of this class.
  TTextLbl* FHelpBox = nullptr;

 private:
  QString FCode;
};

// ---- 2012: shares -------------------------------------------------------------------------------------

class TQCGT_18 : public TNonAssessableScreen {
 public:
  TQCGT_18(const TKitDeclaration& d, QWidget* owner)
      : TNonAssessableScreen(d, owner, "G1 - Capital payment for shares", "G1") {
    // The date of receipt is out of the user's reach but stays a column of the table, so the
    // amounts keep their positions 3 and 4 in the checks and in the stored rows.
    Table()->SetColumnReadOnly(1);
    Table()->SetColumnDisabled(1, true);
    Table()->setColumnHidden(1, true);
    // The asset type is shown but cannot be changed; DetailShown picks it.
    FType = Named<QComboBox>("TypeTextComboBox");
    FType->setEnabled(false);
  }

 protected:
  void DetailShown() override {
    TNonAssessableScreen::DetailShown();
    FType->setCurrentIndex(1);  // "ON", stored in field 1150
  }
  // Also on Back: a row left half entered keeps the user here.
  bool ChecksOnBack() const override { return true; }

  // A date without an amount or an amount without a date is refused, while a row with neither
  // passes, so gaps between rows are allowed. The amount excluded is compared in whole dollars:
  // 100.90 against an amount of 100.20 gives 100 against 100 and passes, 101.00 gives 101 against
  // 100 and is refused.
  bool Conditions() override {
    for (const TTableRow& row : Table()->View()) {
      if (!PaymentDatesHold(row)) return false;
      const int r = row.Number();
      const QDate made = NonAssessableDate(row.Text(0));
      const QDate received = NonAssessableDate(row.Text(1));
      const bool nothing = !made.isValid() && row.Blank(3);
      const bool whole = row.Filled(0) && row.Filled(3);
      if (!nothing && !whole)
        return Refuse(QStringLiteral("If either the 'Date payment made' column or the 'Amount' column\r\nhave been "
                                     "completed, both columns must be completed."),
                      Table(), 0, r);
      // A payment on the first CGT day itself passes, as the comparison is strict. Both messages
      // about dates put the cursor in column 0, since the receipt column is hidden.
      if ((made.isValid() && made < cgt::FirstCGTDate()) || (received.isValid() && received < cgt::FirstCGTDate()))
        return Refuse(cgt::DateBefore1985Message(), Table(), 0, r);
      // Whole dollars, truncated.
      if (row.Filled(4) && row.Filled(3) && row.Units(4) / UNITS_PER_DOLLAR > row.Units(3) / UNITS_PER_DOLLAR)
        return Refuse(QStringLiteral("Check the amount entered in the Amount excluded column. This cannot exceed "
                                     "the amount of the non-assessable payment shown in the Amount column."),
                      Table(), 0, r);
    }
    return true;
  }

  // The sorted rows are written after the base class has stored its fields, so when the sort
  // succeeds they are what remains in field 738.
  void StoreDerivedFields() override {
    TNonAssessableScreen::StoreDerivedFields();
    StoreSortedRows(QStringLiteral("0,1"));
  }

 private:
  QComboBox* FType = nullptr;
};

// ---- 2025: trust interests --------------------------------------------------------------------------------

enum TTrustPaymentColumn {
  // Positions in the column list of kTrustPayments, which must change together with it. Column 3,
  // the total, has width 0 and is not named here, nor is column 7, the tax deferred amounts.
  TpPaymentCol = 0,
  TpEventDateCol = 1,
  TpDescriptionCol = 2,
  TpConcessionCol = 4,
  TpTaxFreeCol = 5,
  TpExemptedCol = 6
};

// The date of the CGT event of a payment: the payment date itself up to 30 June 1998, else the end
// of the income year of the payment.
QString TrustEventDate(const QDate& paid) {
  // A payment of 30 June 1998 keeps its own date, one of 1 July 1998 gives 30/06/1999. From July
  // on the income year ends in the next calendar year: 15 August 1999 and 10 March 2000 both give
  // 30/06/2000. The date must be valid; both callers test that first.
  if (paid <= QDate(1998, 6, 30)) return FormatShortDate(paid);
  const int year = paid.month() >= 7 ? paid.year() + 1 : paid.year();
  return QStringLiteral("30/06/") + QString::number(year);
}

class TQCGT_18b : public TNonAssessableScreen {
 public:
  TQCGT_18b(const TKitDeclaration& d, QWidget* owner)
      : TNonAssessableScreen(d, owner, "E4 – Capital payment for trust interest", "E4") {}

 protected:
  void DetailShown() override {
    TNonAssessableScreen::DetailShown();
    // This screen has no asset type control, so the type is stored directly.
    SetFieldStr(1150, QStringLiteral("ON"));
  }

  // Sets the event date of the row entered and adjusts three amount columns to its payment date.
  // An unreadable date changes nothing here; StoreDerivedFields blanks its event date when the
  // screen is left.
  void TableCellEntered(int col, int row) override {
    TNonAssessableScreen::TableCellEntered(col, row);
    TXGrid* grid = Table();
    const QString text = grid->Cells(TpPaymentCol, row);
    if (text.trimmed().isEmpty()) {
      grid->SetCells(TpEventDateCol, row, QString());
      return;
    }
    const QDate paid = NonAssessableDate(text);
    if (!paid.isValid()) return;
    grid->SetCells(TpEventDateCol, row, TrustEventDate(paid));
    // Editability belongs to the whole column, not to a cell. The three columns are opened first
    // because the row visited before may have locked them, and are then locked again as this row's
    // date requires. A payment of 1 January 1989 locks the concession and the exempted column but
    // leaves the tax free one open.
    for (int c : {TpConcessionCol, TpTaxFreeCol, TpExemptedCol}) grid->SetColumnEditable(c);
    if (paid < QDate(1999, 9, 21)) {
      grid->SetCells(TpConcessionCol, row, QString());
      grid->SetColumnReadOnly(TpConcessionCol);
    }
    // Concession amounts are kept for payments from 21 September 1999 to 30 June 2001, both days
    // included. For a later payment the cell is emptied, and the user is told why only on reaching
    // that column, not on each cell of the row.
    if (paid > QDate(2001, 6, 30)) {
      grid->SetCells(TpConcessionCol, row, QString());
      if (col == TpConcessionCol)
        ShowInformation(
            QStringLiteral("As the date of receipt of your non-assessable amount is after 30 June 2001,\r\n"
                           "you do not have to enter the CGT concession amount."));
    }
    if (paid < QDate(1986, 12, 18)) {
      grid->SetCells(TpTaxFreeCol, row, QString());
      grid->SetColumnReadOnly(TpTaxFreeCol);
    }
    if (paid < QDate(1990, 7, 1)) {
      grid->SetCells(TpExemptedCol, row, QString());
      grid->SetColumnReadOnly(TpExemptedCol);
    }
  }

  bool Conditions() override {
    for (const TTableRow& row : Table()->View()) {
      if (!PaymentDatesHold(row)) return false;
      // The date is paired with the description here, not with an amount as on the shares screen.
      // The amounts themselves are not checked.
      const bool nothing = !NonAssessableDate(row.Text(TpPaymentCol)).isValid() && row.Blank(TpDescriptionCol);
      const bool whole = row.Filled(TpPaymentCol) && row.Filled(TpDescriptionCol);
      if (!nothing && !whole)
        return Refuse(QStringLiteral("If either the 'Date of payment' column or the 'Description' column\r\nhave "
                                     "been completed, both columns must be completed."),
                      Table(), TpPaymentCol, row.Number());
    }
    return true;
  }

  // Every row's CGT event date follows its payment date, however the screen is left.
  void StoreDerivedFields() override {
    TNonAssessableScreen::StoreDerivedFields();
    TXGrid* grid = Table();
    // Event dates are worked out again before the rows are sorted and stored, so the stored list
    // has them even if a payment date was changed and no other cell entered afterwards. A blank or
    // unreadable payment date leaves a blank event date.
    for (int r = 1; r < grid->RowCount(); ++r) {
      const QDate paid = NonAssessableDate(grid->Cells(TpPaymentCol, r));
      grid->SetCells(TpEventDateCol, r, paid.isValid() ? TrustEventDate(paid) : QString());
    }
    StoreSortedRows(QStringLiteral("0"));
  }
};

// Builds the control list at once but leaves the screen specification to a lambda that runs later.
// Rows and table are moved into the lambda and so outlive this call; helpTexts is kept as a bare
// pointer and must be a string literal or last as long as the program.
const TKitDeclaration* DeclareNonAssessable(const char* className, const char* title, int help,
                                            std::vector<TKitControl> extra, TKitTable table, const char* helpTexts,
                                            std::function<TKitScreen*(const TKitDeclaration&, QWidget*)> make) {
  std::vector<TKitControl> rows = CGTDetailHeadingRows(title);
  rows.insert(rows.end(), extra.begin(), extra.end());
  rows.push_back(TextEntry(0, "CGT event", 45).Named("CGTEventEdit").Width(300));
  rows.push_back(CGTSpokenTableRow());
  return DeclareKitScreenLazily(
      QString::fromLatin1(className), TKitKind::Entry,
      [help, rows = std::move(rows), table = std::move(table), helpTexts] {
        return TScreenSpec{
            .caption = ItemScreenCaption("18"), .help = help, .controls = rows, .table = table, .notes = {helpTexts}};
      },
      std::move(make));
}

// The constant is not read anywhere; its initialiser declares the screen at program start. The
// order of the combo entries matters: DetailShown selects index 1, the "ON" entry. The six help
// sections follow the six columns, the hidden date of receipt included.
[[maybe_unused]] const TKitDeclaration* const kSharePayments = DeclareNonAssessable(
    "TQCGT_18", "<T1>Section 4 – Non-assessable payments<.>", 184,
    {Paragraph("Enter the non-assessable payments you received for these shares (refer to <T1>CGT event G1<.>): every "
               "payment since you acquired the shares, or since the date of the cost base calculation if you "
               "completed section 2.")
         .Named("BodyLbl"),
     Combo(1150, "Asset type",
           {"OA – Active asset – Other asset or CGT event", "ON – Non-active asset – Other asset CGT event"}, 2)
         .Named("TypeTextComboBox")
         .Width(330),
     CGTSpokenAssetTypeRow(330)},
    TKitTable{.field = 738,
              .columns = {"Date payment made|2|2|10|0|F|F||-1|0|F|F|F|", "Date of receipt|2|2|10|0|F|F||-1|0|F|F|F|",
                          "Description|2|0|40|0|F|F|-1|||||-1|0|F|F|F|", "Amount|2|1|8|0|F|F||F||||-1|0|",
                          "Amount excluded|2|1|8|0|F|F||F||||-1|0|F|", "Comments|2|0|50|0|F|F|-1|||||-1|0|F|F|F|"},
              .widths = {90, 0, 200, 85, 85, 170},
              .rows = 7,
              .titleLines = 2},
    "<s1>Enter the date the company made the payment.\n"
    "<s2>Enter the date you received the payment.\n"
    "<s3>Describe the payment.\n"
    "<s4>Enter the non-assessable amount of the payment.\n"
    "<s5>Enter any amount included in the payment that is not part of the non-assessable amount.\n"
    "<s6>Enter any comments about the payment.",
    [](const TKitDeclaration& d, QWidget* owner) -> TKitScreen* { return new TQCGT_18(d, owner); });

// No extra controls are passed, which is why DetailShown stores the asset type itself. The rows go
// to the same list field 738 as the share payments, with a different column layout.
[[maybe_unused]] const TKitDeclaration* const kTrustPayments = DeclareNonAssessable(
    "TQCGT_18b", "<T1>Section 4d – Non-assessable payments <.>", 203, {},
    TKitTable{.field = 738,
              .columns = {"Date of payment|2|2|10|0|F|F||-1|0|F|F|F|", "Date of CGT event|2|2|10|0|T|F||-1|0|F|F|F|",
                          "Description|2|0|40|0|F|F|-1|||||-1|0|F|F|F|",
                          "Total non- assessable amount|2|1|8|0|T|F||F||||-1|0|F|F|F|",
                          "CGT concession amounts|2|1|8|0|F|F||F||||-1|0|F|F|F|",
                          "Tax\rfree\ramounts|2|1|8|0|F|F||F||||-1|0|F|F|F|",
                          "Tax\rexempted\ramounts|2|1|8|0|F|F||F||||-1|0|F|F|F|",
                          "Tax\rdeferred\ramounts|2|1|8|0|F|F||T||||-1|0|F|F|F|"},
              .widths = {90, 0, 220, 0, 95, 85, 85, 85},
              .rows = 7,
              .titleLines = 3},
    "<s1>Enter the date the trust made the payment. If you do not have the date, use '30/6/xxxx', where 'xxxx' is the "
    "tax year to which the distribution relates.\n"
    "<s2>The date of the CGT event.\n"
    "<s3>Describe the payment.\n"
    "<s4>The total non-assessable amount.\n"
    "<s5>Enter the CGT concession amount shown on your trust distribution statement.\n"
    "<s6>Enter the tax free amount shown on your trust distribution statement.\n"
    "<s7>Enter the tax exempted amount shown on your trust distribution statement.\n"
    "<s8>Enter the tax deferred amount shown on your trust distribution statement.",
    [](const TKitDeclaration& d, QWidget* owner) -> TKitScreen* { return new TQCGT_18b(d, owner); });

}  // namespace
