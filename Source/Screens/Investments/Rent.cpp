// Item 21: rent (page 24). A question with the downloaded schedules for reference, an
// explanation, one rental property schedule (worksheet kind 4) per property with the taxpayer's
// share of each amount, and the question whether there is another property. The item's totals
// (195-199) are summed over the schedules whenever a schedule screen closes.
//
// A schedule with its address and the ownership leads to the depreciation worksheets of its
// property (screens 2404-2406): a new one is stored as the screen is left for them, and the same
// schedule comes back with their totals for (I), (R) and the profit on sale.

#include "Accessibility.h"
#include "AppMessages.h"
#include "BoundedXmlReader.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "InputAids.h"
#include "JumpSetters.h"
#include "Money.h"
#include "QivoMath.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "WordRoom.h"
#include "WorksheetTotals.h"
#include "Worksheets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

namespace {

// Worksheet kind under which the rental schedules are stored, counted and totalled. The schedule
// screen and the opening question both work on it.
constexpr int kKind = 4;
// Each rental property keeps its depreciation worksheets in a kind of its own.
constexpr int kFirstDepreciationKind = 1725, kLastDepreciationKind = 1824;
// Address and ownership decide together whether the amounts of a new schedule can be typed and
// whether the depreciation button works.
constexpr int kAddress = 710, kState = 713, kOwnership = 745;

// The amounts of a schedule and the fields of their shares: A, B, then D to V.
struct TRentAmount {
  // The field holds the amount for the whole property and share is the field for the taxpayer's
  // part of it. The income flag chooses the rounding in ShareOf and the total that the share is
  // added to.
  int field, share;
  bool income;
};
// Profit on sale (742) is left out of this list because it comes from the depreciation worksheets
// and is not typed. Code that walks the list has to deal with 742 separately, as Recalculate does.
const std::vector<TRentAmount>& RentAmounts() {
  static const std::vector<TRentAmount> list = [] {
    std::vector<TRentAmount> l = {{717, 1100, true}, {718, 1101, true}};
    // D to U map in step, so (I), field 725, has its share in 1110 and (R), field 734, in 1119. V
    // breaks the run: field 738 goes to 1130, so a share field cannot be worked out by offset for
    // the whole list.
    for (int f = 720; f <= 737; ++f) l.push_back({f, 1105 + (f - 720), false});
    l.push_back({738, 1130, false});
    return l;
  }();
  return list;
}

// ---- 2401 ---------------------------------------------------------------------------------------------

// The downloaded schedules (field 2591) as the question lists them.
QStringList DownloadedProperties() {
  // Gathers one line of text per schedule. The leaf elements of a schedule are collected by name
  // in a map, and the line is built when the schedule's end element arrives. Without stored text
  // the list is empty.
  QStringList lines;
  const QStringList* stored = GetFieldLst(2591);
  if (!stored) return lines;
  const QString text = stored->join(QLatin1Char('\n'));
  try {
    CheckBoundedXml(text);  // a part the program's reader refuses lists nothing
  } catch (const EXmlRefused&) {
    return lines;
  }
  // The stream reader's atEnd is also true after a parse error, so broken text ends the loop and
  // the lines built up to then are returned.
  QXmlStreamReader xml(text);
  QMap<QString, QString> parts;
  while (!xml.atEnd()) {
    xml.readNext();
    // The name is copied before readElementText moves the reader on to the leaf's end element. The
    // test for the end of a schedule further down therefore still sees the leaf's name and does
    // not close the schedule early.
    const QString name = xml.name().toString();
    // Emptying the map at each new schedule keeps a missing part, such as a second address line,
    // from being filled with the previous property's value.
    if (xml.isStartElement() && name == QLatin1String("RentalSchedule")) parts.clear();
    // The four names are containers. readElementText raises an error when it meets a child
    // element, so calling it on one of them would stop the parse; they are passed over and their
    // children are read one by one.
    if (xml.isStartElement() && name != QLatin1String("RentalSchedule") && name != QLatin1String("PropertyAddress") &&
        name != QLatin1String("RentalSchedules") && name != QLatin1String("RentalIncome"))
      parts[name] = xml.readElementText();
    if (xml.isEndElement() && name == QLatin1String("RentalSchedule")) {
      QString line = QStringLiteral("<X10>•<X20> Your property at");
      if (!parts.value(QStringLiteral("Line1")).isEmpty())
        line += QLatin1Char(' ') + parts.value(QStringLiteral("Line1"));
      if (!parts.value(QStringLiteral("Line2")).isEmpty())
        line += QLatin1Char(' ') + parts.value(QStringLiteral("Line2"));
      for (const char* p : {"Suburb", "State", "PostCode"})
        if (!parts.value(QLatin1String(p)).isEmpty()) line += QStringLiteral(", ") + parts.value(QLatin1String(p));
      // A missing or unreadable date gives an invalid QDate, and the line then ends after the
      // address, without the phrase about the first income and without its full stop.
      const QDate first = QDate::fromString(parts.value(QStringLiteral("DateIncomeFirstEarned")), Qt::ISODate);
      if (first.isValid())
        line += QStringLiteral(" first earned rental income on ") + first.toString(QStringLiteral("dd/MM/yyyy")) +
                QLatin1Char('.');
      lines << line.toHtmlEscaped();
    }
  }
  return lines;
}

class TQ16_01 : public TKitScreen {
 public:
  // Fills the note under the question from two independent flags: 2592 brings the list of
  // downloaded schedules, 2593 the warning about excluded ones. Both texts can stand together, the
  // prefill mark is set once whichever flag is on, and with neither flag the box is hidden.
  TQ16_01(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    TTextLbl* box = NoteLabel(0);
    QStringList lines;
    if (FieldChecked(2592)) {
      MarkReviewed(QStringLiteral("TQ16_01|prefill"));
      lines << QStringLiteral(
                   "To assist you to prepare your tax return, qivo has downloaded the rental property "
                   "schedule details from your <@PreviousIncomeYear> tax return:")
            << DownloadedProperties();
    } else if (FieldChecked(2593)) {
      MarkReviewed(QStringLiteral("TQ16_01|prefill"));
    }
    if (FieldChecked(2593))
      lines << QStringLiteral(
          "At least one rental property schedule from your <@PreviousIncomeYear> tax return "
          "contained incomplete address details and has been excluded from pre-filling. Complete "
          "a separate schedule for each rental property and provide full address details.");
    box->SetText(lines);
    box->setVisible(!lines.isEmpty());
  }

 protected:
  // Answering No removes the item's data and, when DeleteItemData returns true, the depreciation
  // worksheets of the properties as well, since those lie in kinds of their own. The totals of the
  // schedules are then worked out again and the next page opens whatever was returned.
  void NoClicked() override {
    if (DeleteItemData(Spec().deletion, true)) {
      MarkReviewed(GetScreenName());
      for (int kind = kFirstDepreciationKind; kind <= kLastDepreciationKind; ++kind) {
        RecalcWorksheetTotals(kind);
        const std::vector<int> numbers = WorksheetNumbers(kind);
        // The numbers are a copy taken before the first deletion, and they are walked from the
        // back, so a deletion that moves later records down would not disturb the numbers still to
        // come.
        for (auto n = numbers.rbegin(); n != numbers.rend(); ++n) DeleteWorksheetRecord(kind, *n);
      }
    }
    RecalcWorksheetTotals(kKind);
    MoveToNextPage();
  }
};
// The deletion list is what NoClicked hands to DeleteItemData through Spec(). It starts with the
// item's totals, 195 to 199; a new field that belongs to the item as a whole has to be added here
// to be removed with a No.
QIVO_REGISTER_KIT_SCREEN(
    TQ16_01, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("21"),
        .help = 134,
        .texts = {"<T1>Did you earn rental income or was your property available for rent?<T0>",
                  "Show only Kelvandian rental income and expenses at this item. Do not show here low-value pool "
                  "deductions (item D6) or foreign source rental income and its expenses (item 20).",
                  "The ZRV provides information on rental properties: <J58>Investment essentials - rent<.>.",
                  "If you sold a rental property, you may have a capital gain: see item 18."},
        .notes = {""},
        .deletion = {195, 196, 197, 198, 199, 755, 931, 932, 933, 934, 935, 936, 937,
                     938, 939, 940, 941, 942, 943, 944, 945, 946, 947, 948, 949, 950},
    });

QIVO_KIT_SCREEN(
    TInfoScreen, TQ16_01a,
    {
        .caption = ItemScreenCaption("21"),
        .help = 134,
        .texts = {"<T1>Rental income and expenses<T0>",
                  "Rental income includes retained bond money, insurance payouts for lost rent and reimbursed "
                  "expenses. Claim expenses only for the period the property was rented or available for rent, and "
                  "apportion them when only part of a property is rented.",
                  "<@QivoCapitalized> has changed: your ownership percentage is asked so that your share of the income "
                  "and expenses can be worked out and shown."},
    });

// ---- 2403: one property -------------------------------------------------------------------------------

class TQ16_02 : public TKitScreen {
 public:
  // Adds to the declared controls what the declaration does not give: a share edit beside each
  // amount, the column headings and the depreciation button. The shares must exist before the
  // headings are placed and before a signal can reach Recalculate, because both look them up in
  // FShares.
  TQ16_02(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // The shares stand beside their amounts, read-only; the totals are read-only too.
    for (const TRentAmount& a : RentAmounts()) AddShare(a.field, a.share);
    AddShare(742, 1102);
    AddShare(719, 1103);
    AddShare(739, 1124);
    // Recalculate writes 719, 739 and 740 itself, and they are not among the fields whose
    // textChanged calls it, so writing them does not start another calculation. The net amount,
    // 740, has no share edit because it is already worked out from the shares.
    for (int f : {742, 719, 739, 740}) EditFor(f)->setReadOnly(true);
    PlaceColumnHeadings(Named<TTextLbl>("ParagraphLbl1"), QStringLiteral("Income"));
    PlaceColumnHeadings(Named<TTextLbl>("ParagraphLbl2"), QStringLiteral("Expenses"));
    for (const TRentAmount& a : RentAmounts())
      connect(EditFor(a.field), &QLineEdit::textChanged, this, [this] { Recalculate(); });
    // textEdited is sent for the user's typing and not for setText or clear. The handler and
    // FormatOwnership can therefore rewrite the percentage without calling the handler again.
    connect(EditFor(kOwnership), &QLineEdit::textEdited, this, [this] { OwnershipChanged(); });
    // These edits need more than their text signals: the filter acts when the focus leaves the
    // address, ownership, borrowing and legal edits, and on keys and right-clicks in the
    // depreciation amounts.
    for (int f : {kAddress, kOwnership, 722, 730, kPlant, kCapitalWorks}) EditFor(f)->installEventFilter(this);
    InstallStateKeys(EditFor(kState));  // the state is typed by its first letter
    auto* button = new QPushButton(QStringLiteral("Depreciation worksheet"), this);
    button->setObjectName(QStringLiteral("DepnButton"));
    button->setGeometry(EditFor(kPlant)->x() + 250, EditFor(kPlant)->y(), 150, EditFor(kPlant)->height());
    GrowToWords(button);
    connect(button, &QPushButton::clicked, this, [this] { DepreciationClicked(); });
    FButton = button;
  }
  // Closing the screen takes down the duplicate warning that Shown may have put up and brings the
  // item's totals up to date, by whichever way the screen was left.
  ~TQ16_02() override {
    Frame().HideAttentionText();
    RecalcWorksheetTotals(kKind);
  }

 protected:
  // Back from the property's depreciation worksheets, the schedule that led there is opened in
  // place of a new one.
  void FormShow(QObject* sender) override {
    // FOpened is set before OpenWorksheet because that call shows the screen again. The second
    // pass then finds the flag set and takes the ordinary path below, instead of asking for the
    // same worksheet once more.
    if (!sender && !FOpened && Frame().ReturningFromDepreciation()) {
      FOpened = true;
      Frame().OpenWorksheet(kKind, Frame().RentalWorksheetToReopen());  // shows the screen for it
      return;
    }
    FOpened = true;
    TKitScreen::FormShow(sender);
  }
  void Shown() override {
    // The totals are taken over first because the steps below read the edits. The returning flag
    // is read again further down to choose the focus, so it is cleared there and not here.
    if (Frame().ReturningFromDepreciation()) TakeDepreciationTotals();
    // A new schedule needs both address and ownership before its amounts open. For a stored one
    // the ownership alone is enough, which the second EnableAmounts call below sees to.
    EnableAmounts(!EditFor(kOwnership)->text().isEmpty() && !EditFor(kAddress)->text().isEmpty());
    ReviewLookups();
    // A new schedule reaches the depreciation worksheets once its address and ownership are
    // there (the totals step below enables the button).
    if (Frame().IsNewWorksheetPicked()) {
      FButton->setEnabled(false);
    } else {
      FButton->setEnabled(true);
      if (!EditFor(kOwnership)->text().isEmpty()) EnableAmounts(true);
    }
    if (GetWorksheetCount(kKind) > 0 && Frame().IsNewWorksheetPicked())
      Frame().ShowAttentionText(
          QStringLiteral("Worksheets exist for this item. Check all existing worksheets to "
                         "ensure you do not duplicate your entries."));
    else
      Frame().HideAttentionText();
    // After the depreciation worksheets the focus goes to (I), where the user left off. Otherwise
    // it goes to the address while that is empty, and to the ownership percentage once it is
    // filled.
    if (Frame().ReturningFromDepreciation()) {
      Frame().SetReturningFromDepreciation(false);
      Recalculate();
      EditFor(kPlant)->setFocus();
    } else {
      (EditFor(kAddress)->text().isEmpty() ? EditFor(kAddress) : EditFor(kOwnership))->setFocus();
    }
    // Field 741 records that the property's depreciation worksheets hold amounts. While it is set,
    // (I) and (R) belong to those worksheets and are locked together, whichever of the two has a
    // total.
    const bool worksheets = FieldChecked(741);
    EditFor(kPlant)->setReadOnly(worksheets);
    EditFor(kCapitalWorks)->setReadOnly(worksheets);
    Recalculate();
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The focus checks do not consume the event; it goes on to the base class at the end, so the
    // edit still does its own work on losing the focus.
    if (event->type() == QEvent::FocusOut) {
      if (watched == EditFor(kAddress)) AddressLeft();
      if (watched == EditFor(kOwnership)) FormatOwnership();
      if (watched == EditFor(722)) LargeClaim(722, 10000, "borrowing expenses", "borrowing expense");
      if (watched == EditFor(730)) LargeClaim(730, 1000, "legal expenses", "legal expense");
    }
    // A key that would change (I) or (R) while the worksheets keep them; moving on with Tab stays free.
    const bool depreciationAmount = watched == EditFor(kPlant) || watched == EditFor(kCapitalWorks);
    const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    // Keys that produce no text, such as the arrows, are let through. Delete is named because it
    // gives no text and would still change the amount, while Tab gives text and has to be
    // excepted.
    const bool editing = key && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab &&
                         (!key->text().isEmpty() || key->key() == Qt::Key_Delete);
    if (depreciationAmount && editing && (EditFor(kPlant)->isReadOnly() || EditFor(kCapitalWorks)->isReadOnly())) {
      TMessageRequest warning;
      warning.text = QStringLiteral(
          "As a depreciation worksheet has been completed for (I) Capital allowances/depreciation on plant\rand/or "
          "(R) Capital works deductions, you cannot manually enter data or edit existing data at this "
          "field.\rWorksheets must continue to be used for all depreciating assets. If you wish to manually enter "
          "data\rfor all your depreciating assets you will need to delete any existing depreciation worksheets.");
      warning.caption = QStringLiteral("Warning");
      warning.type = mtWarning;
      ShowMessageRequest(warning);
      return true;
    }
    // A right-click in (I) of a stored schedule leads to its depreciation worksheets too.
    if (watched == EditFor(kPlant) && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && !Frame().IsNewWorksheetPicked()) {
      DepreciationClicked();
      return true;
    }
    return TKitScreen::eventFilter(watched, event);
  }
  // The percentage is demanded once there is gross rent or an expense total, as no share can be
  // worked out without it. An unfinished one such as "0." counts as missing. A schedule without
  // amounts passes, so that a blank one can be left.
  bool CheckValid() override {
    if ((Whole(719) > 0 || Whole(739) > 0) && (EditFor(kOwnership)->text().isEmpty() || TypingFraction()))
      return Refuse(QStringLiteral("Your ownership percentage needs to be entered before you can continue."),
                    EditFor(kOwnership));
    return true;
  }
  void NextClicked() override {
    // Dropped on the way out so that the key of this property's depreciation lookup does not
    // outlive its schedule; ReviewLookups builds it again for the next one shown.
    RentalDepreciationLookupKey.clear();
    // The percentage edit may still have the focus when Next is used, so it is brought into its
    // stored form here as well.
    FormatOwnership();
    const bool address = !EditFor(kAddress)->text().isEmpty();
    const QString a = EditFor(717)->text().trimmed();
    // A schedule with an address but no rent gets an entered zero at (A), which marks it as
    // answered. Without an address that zero is taken back, so a schedule the user has emptied
    // does not hold on to an amount. The field is set after the text so that the entered-zero
    // value is the one left standing.
    if (address && (a.isEmpty() || TextUnits(a) == 0)) {
      EditFor(717)->setText(QStringLiteral("0"));
      SetFieldVal(717, ENTERED_ZERO);
    } else if (!address && GetFieldVal(717) == ENTERED_ZERO) {
      EditFor(717)->clear();
      SetFieldVal(717, 0);
    }
    // Four steps pass over the three depreciation screens, 2404 to 2406, and land on the question
    // about another property. The Yes answer there goes back by the same four, so the two numbers
    // must change together if a screen is added between.
    MoveSubScreenBy(4);
  }

 private:
  static constexpr int kPlant = 725, kCapitalWorks = 734;

  // Makes the read-only edit for one share, 10 pixels right of its amount and of the same size.
  // Its tag is the field that SetShare stores into, while FShares finds it by the number of the
  // amount's field.
  void AddShare(int amountField, int shareField) {
    auto* share = new TTaxEdit(this);
    share->SetNumericType(ntCurrency);
    share->setReadOnly(true);
    share->setObjectName(QStringLiteral("Share%1").arg(shareField));
    TTaxEdit* amount = EditFor(amountField);
    share->setGeometry(amount->x() + amount->width() + 10, amount->y(), amount->width(), amount->height());
    // A screen reader hears the row's caption and the column of each amount.
    const QString row = amount->accessibleName();
    // The caption was read before this call, so the share's name is made from the plain caption
    // and does not pick up "Total Amount".
    NameAfter(amount, row + QStringLiteral(", Total Amount"));
    NameAfter(share, row + QStringLiteral(", Your Share"));
    SetFieldTag(share, shareField);
    FShares[amountField] = share;
  }
  // The section title keeps the caption column; the headings "Total Amount" and "Your Share"
  // stand over the amounts and the shares on the title's row.
  void PlaceColumnHeadings(TTextLbl* title, const QString& section) {
    const TTaxEdit* amount = EditFor(717);
    title->SetAllowResizing(false);
    title->AnchorRight = false;
    title->resize(amount->x() - title->x() - 4, title->height());
    title->Refresh();
    const std::pair<int, const char*> headings[] = {{amount->x(), "Total Amount"},
                                                    {FShares.value(717)->x(), "Your Share"}};
    for (const auto& [left, text] : headings) {
      auto* heading = new TTextLbl(this);
      heading->setObjectName(section + QString::fromLatin1(text).remove(QLatin1Char(' ')) + QStringLiteral("Lbl"));
      heading->setGeometry(left, title->y(), amount->width(), title->height());
      heading->SetAllowResizing(false);
      heading->SetText(QString::fromLatin1(text));
      heading->Refresh();
    }
  }
  // Amounts count in whole dollars with the cents cut off, not rounded. Because this happens
  // before adding, 10.60 and 10.60 make 20 in a total.
  double Whole(int field) const { return std::trunc(EditFor(field)->NumValue()); }
  double Ownership() const { return FromUnits(TextUnits(EditFor(kOwnership)->text().remove(QLatin1Char('%')))); }
  void EnableAmounts(bool on) {
    for (const TRentAmount& a : RentAmounts()) EditFor(a.field)->setEnabled(on);
  }
  // A percentage of zeros and a point ("0", "0.", ".", "0.0") may still become a fraction of a
  // percent: it stays as typed while the edit is being typed into, the amounts wait for its
  // first digit other than 0, and leaving the edit empties it (0 is no answer).
  bool TypingFraction() const {
    const QString text = EditFor(kOwnership)->text();
    static const QRegularExpression zeros(QStringLiteral("^0*\\.?0*$"));
    return !text.isEmpty() && zeros.match(text).hasMatch();
  }
  // The ownership percentage: 0 is no answer; outside 0..100 is refused.
  void OwnershipChanged() {
    TTaxEdit* e = EditFor(kOwnership);
    if (TypingFraction()) {
      EnableAmounts(false);
      Recalculate();
      return;
    }
    if (!e->text().isEmpty() && Ownership() == 0) e->clear();
    if (!e->text().isEmpty() && (Ownership() <= ENTERED_ZERO || Ownership() > 100)) {
      TMessageRequest error;
      error.text = QStringLiteral("The ownership percentage must be between 0 and 100.");
      error.caption = QStringLiteral("Error");
      error.type = mtError;
      ShowMessageRequest(error);
      e->clear();
      EnableAmounts(false);
      e->setFocus();
    } else {
      EnableAmounts(!e->text().isEmpty());
    }
    Recalculate();
  }
  // The percentage is kept as a percentage edit shows it: two decimals and "%".
  void FormatOwnership() {
    TTaxEdit* e = EditFor(kOwnership);
    if (TypingFraction()) e->clear();  // a percentage never finished is no answer
    if (e->text().isEmpty()) return;
    e->setText(QString::number(Ownership(), 'f', 2) + QLatin1Char('%'));
    SetFieldStr(kOwnership, e->text());
  }
  // The percentage in units of 1/10000.
  int64_t OwnershipUnits() const { return TextUnits(EditFor(kOwnership)->text().remove(QLatin1Char('%'))).Units(); }
  // The share of one amount, worked out in whole numbers: income rounded down, expenses half up;
  // a share of exactly 0 is the entered-zero value.
  double ShareOf(int field, bool income) const {
    constexpr int64_t kWhole = 100 * UNITS_PER_DOLLAR;  // 100% in units
    const int64_t scaled = static_cast<int64_t>(Whole(field)) * OwnershipUnits();
    // C++ division cuts towards zero, which would round a negative amount up. The correction takes
    // one off when there is a remainder and the signs differ, so -500.5 gives -501.
    const auto floorDiv = [](int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); };
    const int64_t share = income ? floorDiv(scaled, kWhole) : floorDiv(scaled + kWhole / 2, kWhole);
    return share == 0 ? ENTERED_ZERO : static_cast<double>(share);
  }
  // Keeps a blank amount apart from a share of nothing: a blank clears the edit and stores 0,
  // while an entered zero shows "0" and is stored as its own value.
  void SetShare(int amountField, double share, bool shown) {
    TTaxEdit* e = FShares.value(amountField);
    if (!shown) {
      e->clear();
      SetFieldVal(e ? FieldTag(e) : 0, 0);
      return;
    }
    e->setText(share == ENTERED_ZERO ? QStringLiteral("0") : QString::number(share, 'f', 0));
    SetFieldVal(FieldTag(e), share);
  }
  // The entered-zero value is a marker and not an amount, so it is turned back into 0 before it
  // goes into a sum.
  static double Plain(double v) { return v == ENTERED_ZERO ? 0 : v; }
  // Works out the shares and totals from the edits as they stand, so it can be called at any time
  // and in any number. Amounts come first, then the profit on sale, then the totals, which need
  // both.
  void Recalculate() {
    double incomeShares = 0, expenseShares = 0, expenses = 0;
    for (const TRentAmount& a : RentAmounts()) {
      const bool filled = !EditFor(a.field)->text().trimmed().isEmpty();
      const double share = filled ? ShareOf(a.field, a.income) : 0;
      SetShare(a.field, share, filled);
      if (a.income)
        incomeShares += Plain(share);
      else {
        expenseShares += Plain(share);
        expenses += Whole(a.field);
      }
    }
    // The profit on sale is treated as income: its share is rounded down and counts in gross rent.
    // It is also enough by itself to make the schedule show totals.
    const bool profit = !EditFor(742)->text().trimmed().isEmpty();
    const double profitShare = profit ? ShareOf(742, true) : 0;
    SetShare(742, profitShare, profit);
    incomeShares += Plain(profitShare);
    // A schedule without amounts shows no totals, so that it stays blank (and is not stored).
    bool amounts = profit;
    for (const TRentAmount& a : RentAmounts()) amounts = amounts || !EditFor(a.field)->text().trimmed().isEmpty();
    const double c = Whole(717) + Whole(718) + Whole(742);
    EditFor(719)->setText(amounts ? QString::number(c, 'f', 0) : QString());
    // The share of the total is the sum of the rounded shares, not a share of the sum. At 50%,
    // rents of 1001 and 101 give 500 and 50, so 550 is shown where half of 1102 would be 551. The
    // column therefore adds up on screen.
    SetShare(719, incomeShares, amounts);
    // The related income and the profit on sale are also kept as one figure, the full amount in
    // 743 and the share in 1125. Field 1101 is read back here, so this must stay after the loop
    // that stores it.
    SetFieldVal(743, Whole(718) + Whole(742));
    SetFieldVal(1125, Plain(GetFieldVal(1101)) + Plain(profitShare));
    EditFor(739)->setText(amounts ? QString::number(expenses, 'f', 0) : QString());
    SetShare(739, expenseShares, amounts);
    // The net comes from the taxpayer's shares, not from the full amounts shown beside them.
    const double net = incomeShares - expenseShares;
    EditFor(740)->setText(!amounts            ? QString()
                          : c > 0 && net == 0 ? QStringLiteral("0")
                                              : QString::number(net, 'f', 0));
    // Checked at each recalculation, so the button follows the percentage as it is typed and
    // overrides the state that Shown gave it.
    const bool depreciable = !EditFor(kAddress)->text().isEmpty() && !EditFor(kOwnership)->text().isEmpty() &&
                             Ownership() >= 0 && Ownership() <= 100;
    FButton->setEnabled(depreciable);
  }
  // The same address on another schedule is pointed out; the entry stays.
  void AddressLeft() {
    const QString text = EditFor(kAddress)->text();
    SetFieldStr(kAddress, text);
    const QString mine = text.trimmed().toLower().left(20);
    const int picked = Frame().GetPickedWorksheetNumber();
    for (int n : WorksheetNumbers(kKind)) {
      if (n == picked) continue;
      // Worksheet numbers start at 1 while this lookup takes a position from 0, hence the n - 1.
      if (GetWorksheetFieldStr(kKind, n - 1, kAddress).trimmed().toLower().left(20) == mine && !mine.isEmpty()) {
        ShowAppMessage(
            QStringLiteral("This address has already been used on a previous worksheet. Check all "
                           "existing worksheets displayed in the window on the left hand side of this "
                           "screen to ensure you do not duplicate your entries."));
        EditFor(kAddress)->setFocus();
        return;
      }
    }
  }
  void LargeClaim(int field, double threshold, const char* what, const char* sheet) {
    // The limit itself passes without a message, and so does 10000.99 against 10000, since the
    // cents are cut off first; 10001 brings it up.
    if (Whole(field) <= threshold) return;
    MessageDlg(QStringLiteral("To ensure that you have correctly claimed for %1, click ‘Help’. You will be provided "
                              "with additional information from the Rental Property %2 fact sheet.  Otherwise, click "
                              "‘OK’ to continue.")
                   .arg(QLatin1String(what), QLatin1String(sheet)),
               mtWarning, mbOK | mbHelp, 58);
  }

  // ---- the property's depreciation worksheets ----------------------------------------------------
  // The review marks that the schedule on screen settles: its roll-over lookup (unless its
  // depreciation worksheets still need review, which also keeps its address fixed), its
  // pre-filled schedule, and the depreciation review label.
  void ReviewLookups() {
    const QString address = GetFieldStr(kAddress);
    RentalDepreciationLookupKey.clear();
    if (!address.isEmpty()) {
      RentalDepreciationLookupKey = QStringLiteral("Q20|2403|") + address + QStringLiteral("|depr");
      if (!LookupNeedsReview(RentalDepreciationLookupKey)) MarkLookupReviewed(QStringLiteral("Q20|2403|") + address);
    }
    if (!FieldEmpty(746)) {
      // This schedule's own mark is set before the others are examined, so it does not count as
      // outstanding itself. When no pre-filled schedule is left to look at, the opening question
      // is marked as reviewed too and the panel goes away.
      MarkLookupReviewed(PrefilledLookup(GetFieldAsText(746)));
      bool outstanding = false;
      for (int n : WorksheetNumbers(kKind)) {
        const QVariant id = GetWorksheetValue(kKind, n - 1, 746);
        if (id.isValid() && LookupNeedsReview(PrefilledLookup(AmountOrText(id)))) outstanding = true;
      }
      if (!outstanding) {
        MarkReviewed(QStringLiteral("TQ16_01"));
        ShowReviewPanel(false);
      }
    }
    // Hidden first, so that a label shown for one schedule does not stay up when the next has
    // nothing to review.
    TReviewLabel* label = GetReviewLabel();
    label->hide();
    const int depreciationKind = static_cast<int>(GetFieldVal(744, true));
    if (depreciationKind > 0 &&
        AnyWorksheetRequiresSave(depreciationKind, RentalDepreciationLookupKey + QLatin1Char('|'))) {
      label->SetUseDefaultText(false);
      label->SetText(
          QStringList{QStringLiteral("<X8>Depreciation worksheet(s) exist for this item. Click 'Depreciation "
                                     "worksheet' and review all depreciation worksheets before proceeding.")});
      ShowReviewLabel();
    }
    // The key contains the address, so editing it while the depreciation lookup is open would
    // build a different key and lose the link to that mark. All five address controls are locked
    // until the review is done.
    const bool fixedAddress = !RentalDepreciationLookupKey.isEmpty() && LookupNeedsReview(RentalDepreciationLookupKey);
    for (int f = 710; f <= 714; ++f) {
      QWidget* control = ControlFor(f);
      control->setEnabled(!fixedAddress);
      if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setReadOnly(fixedAddress);
    }
  }
  static QString PrefilledLookup(const QString& id) { return QStringLiteral("TQ16_02|") + id; }
  // An id held as a number is written without decimals, so 1234.0 becomes "1234" and can match a
  // lookup key built from text.
  static QString AmountOrText(const QVariant& v) {
    return v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 0) : v.toString();
  }
  // Amounts typed by hand at (I) or (R) bar the way, since the worksheets' totals would replace
  // them on return. Amounts in a read-only edit came from the worksheets themselves and do not
  // count.
  void DepreciationClicked() {
    if ((Whole(kPlant) > 0 && !EditFor(kPlant)->isReadOnly()) ||
        (Whole(kCapitalWorks) > 0 && !EditFor(kCapitalWorks)->isReadOnly())) {
      ShowInformation(QStringLiteral(
          "As you have manually entered data into (I) Capital allowances/depreciation on plant or (R) Capital\rworks "
          "deductions, you cannot complete the depreciation worksheet. Manual entries must continue to be \rmade for "
          "all your depreciating assets. If you wish to use depreciation worksheets for your depreciating \rassets, "
          "you will need to delete any existing data manually entered at (I) or (R)."));
      return;
    }
    DepreciationWorksheetKind = 0;
    // A property that already has a kind in field 744 goes back to it. Otherwise the first kind
    // without worksheets is taken: with 1725 and 1726 in use, the property gets 1727.
    if (GetFieldVal(744, true) > 0) {
      DepreciationWorksheetKind = static_cast<int>(GetFieldVal(744, true));
    } else {
      for (int kind = kFirstDepreciationKind; kind <= kLastDepreciationKind && !DepreciationWorksheetKind; ++kind)
        if (!HasWorksheets(kind)) DepreciationWorksheetKind = kind;
    }
    // The frame stores the schedule as the screen is left, a new one under the number it shows
    // (the next after the stored ones), and the depreciation screens lead back to that number.
    Frame().SetRentalWorksheetToReopen(Frame().GetWorksheetNumber());
    Frame().GoToScreen(CurrentPage, CurrentSubScreen + 1);  // the property's depreciation worksheets
  }
  // The schedule takes its depreciation worksheets' totals for (I), (R) and the profit on sale.
  void TakeDepreciationTotals() {
    SetFieldVal(kPlant, GetFieldVal(2173));
    SetFieldVal(kCapitalWorks, GetFieldVal(2174));
    SetFieldVal(742, GetFieldVal(927));
    // With amounts present the schedule remembers its kind, which locks (I) and (R) and leads the
    // button back to the same worksheets. Without them both marks are removed and the two amounts
    // can be typed again.
    if (DepreciationAmountsExist) {
      SetFieldChecked(741);
      SetFieldVal(744, DepreciationWorksheetKind);
    } else {
      SetFieldUnchecked(741);
      ClearField(744);
    }
    Frame().LoadScreenFields();
  }

  // The share edits by the field number of their amount, so the key for (A) is 717 and not 1100.
  QMap<int, TTaxEdit*> FShares;
  QPushButton* FButton = nullptr;
  // Set at the first FormShow, so that the reopening after the depreciation worksheets is tried
  // once for each screen object.
  bool FOpened = false;
};

// Lists the controls in their order on the screen. The constructor relies on two paragraphs being
// here, the first for income and the second for expenses, to put its column headings beside them.
std::vector<TKitControl> ScheduleControls() {
  static const char* const expenses[] = {"(D) <C12;J379>Advertising for tenants<.>",
                                         "(E) <C12;J380>Body corporate fees<.>",
                                         "(F) <C12;J381>Borrowing expenses<.>",
                                         "(G) <C12;J388>Cleaning<.>",
                                         "(H) <C12;J393>Council rates<.>",
                                         "(I) <C12;J394>Capital allowances/depreciation on plant<.>",
                                         "(J) <C12;J395>Gardening/lawn mowing<.>",
                                         "(K) <C12;J396>Insurance<.>",
                                         "(L) <C12;J402>Interest on loans<.>",
                                         "(M) <C12;J403>Land tax<.>",
                                         "(N) <C12;J407>Legal fees<.>",
                                         "(O) <C12;J408>Pest control<.>",
                                         "(P) <C12;J414>Prop. agent fees/com.<.>",
                                         "(Q) <C12;J415>Repairs, maintenance<.>",
                                         "(R) <C12;J420>Capital works deductions<.>",
                                         "(S) <C12;J421>Stationery/phone/postage<.>",
                                         "(T) <C12;J427>Travel expenses<.>",
                                         "(U) <C12;J428>Water charges<.>",
                                         "(V) <C12;J429>Sundry rental expenses<.>"};
  std::vector<TKitControl> c = {TextEntry(710, "Address of property", 38),
                                TextEntry(711, "", 38),
                                TextEntry(712, "Suburb", 27),
                                TextEntry(713, "State", 3),
                                Amount(714, "Postcode", ntPCode),
                                DateEntry(715, "Date property first earned rental income"),
                                Amount(716, "Weeks rented", ntNumeric),
                                TextEntry(745, "Your ownership percentage", 8),
                                Paragraph("<T1>Income<T0>"),
                                Amount(717, "(A) Rental income"),
                                Amount(718, "(B) Rental related income"),
                                Amount(742, "(B) Profit on sale of assets"),
                                Amount(719, "(C) Gross rent (A+B)"),
                                Paragraph("<T1>Expenses<T0>")};
  // The captions are matched to fields by position: entry 5 is (I) at 725 and entry 14 is (R) at
  // 734. A caption added or moved in the array shifts the later ones on to other fields, and the
  // count of 19 has to agree with it.
  for (int i = 0; i < 19; ++i) c.push_back(Amount(720 + i, expenses[i]));
  c.push_back(Amount(739, "(W) Total expenses"));
  c.push_back(Amount(740, "Your net rental income is"));
  return c;
}
QIVO_REGISTER_KIT_SCREEN(TQ16_02, TKitKind::Worksheet,
                         {
                             .caption = ItemScreenCaption("21"),
                             .captionWidth = 270,  // (I) on one line
                             .help = 224,
                             .texts = {"<T1>Rental property schedule<T0>"},
                             .controls = ScheduleControls(),
                             .worksheetKind = kKind,
                         });

// Yes returns to the schedule screen for a further property, and No leaves the item for the next
// page.
QIVO_KIT_SCREEN(TYesNoScreen, TQ16_03,
                {
                    .caption = ItemScreenCaption("21"),
                    .help = 229,
                    .texts = {"<T1>Do you have another rental property?<T0>"},
                    .onYes = [](TKitScreen&) { MoveSubScreenBy(-4); },
                    .onNo = NextPage(),
                });

}  // namespace
