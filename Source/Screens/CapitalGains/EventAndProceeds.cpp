// Section 5 of an asset: when the CGT event happened and what was received for it. TQCGT_19
// serves shares, trust events, real estate, personal use assets and collectables, other assets
// and forestry interests (2013, 2026, 2038, 2058, 2068, 2093); TQCGT_19a serves depreciating assets
// (2046, straight after their entry screen), with the asset's cost, its taxable use and whether it
// belongs to a low-value pool. Both check the event date against the acquisition date, the date of
// a calculated cost base, the dates of the costs incurred and 20 September 1985.
//
// The asset's type (set on the entry screen) is shown in a list the user cannot change, and the
// event's code is kept in a list the user does not see: neither writes into the asset, so a code
// the list does not hold stays as it was.

#include "CGTDetailScreen.h"
#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "Money.h"
#include "ReturnItems.h"
#include "TableView.h"
#include "TextLbl.h"

#include <QComboBox>
#include <QRadioButton>

namespace {

// The first two characters of each entry are the code that ShowStoredCode compares with the stored
// one. The wording after them can change freely, but a changed code would no longer be found.
const char* const kSharesTypes[] = {"SA – Active asset – Shares", "SN – Non-active asset – Shares"};
// OA and ON also occur among the other assets with a different meaning. They never meet, because
// TypesOfKind fills the list from the table of one kind only.
const char* const kTrustTypes[] = {"UA – Active asset – Units in a unit trust",
                                   "UN – Non-active asset – Units in a unit trust", "OA – Active asset – Other trust",
                                   "ON – Non-active asset – Other trust"};
const char* const kRealEstateTypes[] = {"RA – Active asset – Real estate", "RN – Non-active asset – Real estate"};
// One-letter codes are padded with spaces, so the two characters compared are the letter and a
// space.
const char* const kPersonalUseTypes[] = {"A  – Collectables", "P  – Personal use assets"};
const char* const kOtherTypes[] = {
    "G  – Goodwill on sale of business", "FA - Active asset - Forestry managed investment scheme interet",
    "FN - Non-active asset - Forestry managed investment scheme interest",
    "OA – Active asset – Other asset or CGT event", "ON – Non-active asset – Other asset CGT event"};

// Captions shared by several of the event tables below. A kind that needs its own wording spells
// the entry out in its table and keeps the same two-character code, as real estate does for K3 and
// other assets for B1.
const char* const kA1 = "A1 – Disposal of a CGT asset";
const char* const kB1 = "B1 – Use and enjoyment before title passes";
const char* const kC1 = "C1 – Loss or destruction of a CGT asset";
const char* const kC2 = "C2 – Cancellation, surrender and similar endings";
const char* const kE1 = "E1 – Creating a trust over a CGT asset";
const char* const kE2 = "E2 – Transferring a CGT asset to a trust";
const char* const kK3 = "K3 – Asset passing to a tax-advantaged entity";
const char* const kK4 = "K4 – CGT asset starts being trading stock";
const char* const kK6 = "K6 – Pre-CGT shares or trust interest";
const char* const kSharesEvents[] = {
    kA1, kC2, kE1, kE2, "G2 – Shifts in share values", "G3 – Liquidator declares shares worthless", kK4, kK6};
const char* const kTrustEvents[] = {kA1, kC2, kE1, kE2, kK3, kK4, kK6};
const char* const kRealEstateEvents[] = {kA1, kB1, kC1, kE1, kE2, "K3 – Asset passes to a tax-advantaged entity", kK4};
const char* const kPersonalUseEvents[] = {
    kA1, kB1, kC1, kK3, kK4, "K5 – Special capital loss from a collectable that has fallen in market value"};
const char* const kOtherEvents[] = {
    kA1,
    "B1 – Use and enjoyment before title passes – hire purchase",
    kC1,
    kC2,
    "C3 – End of an option to acquire shares and so\u00A0on *Does not apply to individual taxpayers",
    "D1 – Creating contractual or other rights",
    "D2 – Granting an option",
    "D3 – Granting a right to income from mining",
    kE1,
    kE2,
    "F1 – Granting a lease",
    "F2 – Granting a long term lease",
    "F3 – Lessor pays lessee to get lease changed",
    "F5 – Lessor receives payment for changing a lease",
    kK3,
    kK4};

// The array length N is deduced from the argument, so a table can gain or lose entries without a
// count to keep in step.
template <size_t N>
QStringList Items(const char* const (&items)[N]) {
  QStringList list;
  // The entries hold dashes outside ASCII, so they are decoded explicitly as UTF-8.
  for (const char* item : items) list << QString::fromUtf8(item);
  return list;
}

// The asset types and the CGT events of a kind.
QStringList TypesOfKind(int kind) {
  // Kinds 1869 and 1870 share one table. A kind not named here gives an empty list, and
  // ShowStoredCode then selects nothing.
  switch (kind) {
    case 451: return Items(kSharesTypes);
    case 452: return Items(kTrustTypes);
    case 454: return Items(kRealEstateTypes);
    case 455: return Items(kPersonalUseTypes);
    case 1869:
    case 1870: return Items(kOtherTypes);
    default: return {};
  }
}
QStringList EventsOfKind(int kind) {
  // The cases must cover the same kinds as TypesOfKind, since the constructor of TQCGT_19 fills
  // both lists from the one AssetKind().
  switch (kind) {
    case 451: return Items(kSharesEvents);
    case 452: return Items(kTrustEvents);
    case 454: return Items(kRealEstateEvents);
    case 455: return Items(kPersonalUseEvents);
    case 1869:
    case 1870: return Items(kOtherEvents);
    default: return {};
  }
}

// Shows the entry of a list whose first two characters are the stored code; none for a code the
// list does not hold. The list is bound to no field: it shows the code and never writes it.
void ShowStoredCode(QComboBox* list, int field) {
  const QString code = GetFieldStr(field);
  // The selection is cleared first, so a code that is empty or not found leaves the list blank
  // instead of showing an earlier entry.
  list->setCurrentIndex(-1);
  // The first match wins. With the list of other assets, a stored "ON" passes G, FA, FN and OA and
  // selects index 4.
  for (int i = 0; i < list->count() && !code.isEmpty(); ++i)
    if (list->itemText(i).left(2) == code.left(2)) {
      list->setCurrentIndex(i);
      return;
    }
}

// Tests the text, not the value: an entered "0" counts as filled. Conditions in TQCGT_19a relies
// on this to tell a zero amount from a missing one.
bool Filled(const TTaxEdit* edit) {
  const QString text = edit->text();
  // A date box left blank still shows its two slashes, which trimming does not remove, so that
  // pattern is compared separately.
  return !text.trimmed().isEmpty() && text != QLatin1String("  /  /    ");
}

// The date a field holds; none for a text that is no date.
QDate FieldDate(int field) { return ParseShortDate(GetFieldStr(field)); }

// A cost incurred (section 3) after the event: the first row with a cost element whose date
// lies after `event`.
bool CostIncurredAfter(const QDate& event) {
  // Without a usable event date there is nothing to compare, so callers may pass the parsed text
  // unchecked.
  if (!event.isValid()) return false;
  const TTableView costs(CGTCostElementGrid);
  for (int r = 0; r < costs.Rows(); ++r) {
    // Column 0 holds the cost element and column 1 its date. A row without an element is passed
    // over even if it carries a date.
    if (costs.Text(r, 0).isEmpty()) continue;
    const QDate incurred = ParseShortDate(costs.Text(r, 1));
    // The comparison is strict: for an event on 10 March, a cost dated 10 March is accepted and
    // one dated 11 March is reported. A row whose date cannot be parsed is ignored.
    if (incurred.isValid() && event < incurred) return true;
  }
  return false;
}

// Shared by both screens, which show it when CostIncurredAfter finds a row.
const QString kLateExpense = QStringLiteral(
    "The date on which the asset was disposed of cannot be earlier than the date on which any expense was incurred.");

// The event date against the acquisition date (726) and the date of a calculated cost base (729).
bool CheckEventAfterAcquisition(TKitScreen& screen, TTaxEdit* date) {
  // Each comparison needs both of its dates. If either is missing or unreadable that comparison is
  // skipped, so an empty event date passes here and has to be caught by the caller.
  const QDate event = ParseShortDate(date->text());
  const QDate acquired = FieldDate(726);
  // An event on the day of acquisition is allowed; only an earlier one is refused.
  if (acquired.isValid() && event.isValid() && event < acquired)
    return screen.Refuse(QStringLiteral("Check dates. A CGT event cannot occur prior to the date of acquisition."),
                         date);
  const QDate effective = FieldDate(729);
  if (effective.isValid() && event.isValid() && event < effective)
    return screen.Refuse(
        QStringLiteral("Check dates. The date of the CGT event cannot be earlier than the date of the effective "
                       "cost base."),
        date);
  return true;
}

// A whole-dollar amount of at most `digits` digits.
TKitControl Dollars(int field, const char* caption, const char* name, int digits = 8) {
  TKitControl c = Amount(field, caption).Named(name);
  // The limit is on the characters typed: eight allow up to 99999999. The asset cost of TQCGT_19a
  // asks for ten.
  c.maxLength = digits;
  return c;
}

// ---- TQCGT_19 -----------------------------------------------------------------------------------

class TQCGT_19 : public TCGTDetailScreen {
 public:
  TQCGT_19(const TKitDeclaration& declaration, QWidget* owner) : TCGTDetailScreen(declaration, owner) {
    // Controls are looked up by the names given in EventRows, and the edits by their field
    // numbers, so a rename or renumbering there must be repeated here.
    FType = Named<QComboBox>("TypeTextComboBox");
    FEvent = Named<QComboBox>("CGTEventTextComboBox");
    FDate = EditFor(739);
    FProceeds = EditFor(742);
    // EventRows declares both lists without entries, because they depend on the kind of the asset.
    // They must be filled before DetailShown looks up the stored codes.
    FType->addItems(TypesOfKind(AssetKind()));
    FEvent->addItems(EventsOfKind(AssetKind()));
    FType->setEnabled(false);
    Named<TTextLbl>("YellowLbl")->SetKind(tlkAttention);
    // Shares and trust interests are cancelled rather than lost or destroyed.
    const int screen = CurrentPage * 100 + CurrentSubScreen;
    // BodyLbl1 carries two wordings, marked s1 and s2. The screen number is rebuilt from its
    // parts: page 20 with subscreen 13 gives 2013, which selects the second wording.
    Named<TTextLbl>("BodyLbl1")->SetCurrentSection(screen == 2013 || screen == 2026 ? 2 : 1);
  }

 protected:
  void DetailShown() override {
    ShowStoredCode(FType, 714);
    ShowStoredCode(FEvent, 1100);
  }

  bool Conditions() override {
    const QDate event = ParseShortDate(FDate->text());
    const TMoneyUnits proceeds = ToUnits(FProceeds->NumValue());
    // Worked out before the checks but reported after the 1985 one, so an event that fails both
    // gets the 1985 message.
    const bool late = CostIncurredAfter(event);
    // The first CGT date itself is accepted, as the comparison is strict.
    if (event.isValid() && event < cgt::FirstCGTDate()) return Refuse(cgt::DateBefore1985Message(), FDate);
    if (late) return Refuse(kLateExpense, FDate);
    // Proceeds need a date, but a section with neither passes: the comparisons in
    // CheckEventAfterAcquisition are skipped for an invalid date, so the section can be left
    // empty.
    if (!event.isValid() && proceeds != 0)
      return Refuse(QStringLiteral("You must enter the date of the CGT event."), FDate);
    if (!CheckEventAfterAcquisition(*this, FDate)) return false;
    if (proceeds == 0 && event.isValid())
      return Refuse(QStringLiteral("You must enter the proceeds for this event.\r\nIf gain or loss is being "
                                   "deferred you can enter '0'."),
                    FProceeds);
    return true;
  }

 private:
  QComboBox* FType = nullptr;
  QComboBox* FEvent = nullptr;
  TTaxEdit* FDate = nullptr;
  TTaxEdit* FProceeds = nullptr;
};

std::vector<TKitControl> EventRows() {
  std::vector<TKitControl> rows = CGTDetailHeadingRows("<T1>Section 5 – Date of CGT event and capital proceeds<.>");
  // The constructor of TQCGT_19 chooses between the s1 and s2 parts, so both must stay in this one
  // paragraph.
  rows.push_back(Paragraph("<s1>Enter the details of the CGT event (for example, sale, disposal, loss or destruction) "
                           "that has happened to this asset.<s2>Enter the details of the CGT event (for example, "
                           "sale, disposal or cancellation) that has happened to this asset.")
                     .Named("BodyLbl1"));
  rows.push_back(Combo(0, "Asset/event type", {}, 2).Named("TypeTextComboBox").Width(400));
  rows.push_back(CGTSpokenAssetTypeRow(400));
  // The condition is always false, which keeps the list out of sight. It must still exist, since
  // the constructor fills it and DetailShown selects the stored event in it.
  rows.push_back(Combo(0, "CGT event", {}, 2).Named("CGTEventTextComboBox").OnlyWhen([] { return false; }));
  rows.push_back(DateEntry(739, "Date of CGT event").Named("DateofCGTEventEdit"));
  rows.push_back(Dollars(742, "Capital proceeds", "CapitalProceedsEdit"));
  rows.push_back(Paragraph("If there are no capital proceeds, or the market value substitution rule applies, enter the "
                           "market value of the asset as the capital proceeds. If the asset is subject to a marriage "
                           "breakdown rollover as a result of this event, enter '0' as the capital proceeds.")
                     .Named("YellowLbl"));
  return rows;
}

QIVO_REGISTER_KIT_SCREEN(TQCGT_19, TKitKind::Entry,
                         {.caption = ItemScreenCaption("18"), .help = 206, .controls = EventRows()});

// ---- TQCGT_19a ----------------------------------------------------------------------------------

class TQCGT_19a : public TCGTDetailScreen {
 public:
  TQCGT_19a(const TKitDeclaration& declaration, QWidget* owner) : TCGTDetailScreen(declaration, owner) {
    FType = Named<QComboBox>("TypeTextComboBox");
    FType->setEnabled(false);
    FCost = EditFor(715);
    FProceeds = EditFor(742);
    FDate = EditFor(739);
    FTaxableUse = EditFor(711);
    FReductions = EditFor(712);
    FDecline = EditFor(713);
    FPoolYes = Named<QRadioButton>("rbLVPYes");
    FPoolNo = Named<QRadioButton>("rbLVPNo");
    FTaxableUse->SetMaxVal(100);
    FTaxableUse->SetValidate(true);
    // The clicked signal comes from the user's click and not from setChecked, which is why
    // DetailShown calls PoolAnswered itself.
    for (QRadioButton* b : {FPoolYes, FPoolNo}) connect(b, &QRadioButton::clicked, this, [this] { PoolAnswered(); });
  }

 protected:
  void DetailShown() override {
    // The list and the two radio buttons are bound to no field, so they are set from the stored
    // values each time the detail is shown. If 1197 is not checked, the answer shown is No.
    ShowStoredCode(FType, 714);
    (FieldChecked(1197) ? FPoolYes : FPoolNo)->setChecked(true);
    PoolAnswered();
  }

  // Whatever route leaves the screen: the low-value pool answer.
  void StoreDerivedFields() override {
    // The base class stores its own fields first; the pool answer is added to them, not put in
    // their place.
    TCGTDetailScreen::StoreDerivedFields();
    FPoolYes->isChecked() ? SetFieldChecked(1197) : SetFieldUnchecked(1197);
  }

  bool Conditions() override {
    const TMoneyUnits proceeds = ToUnits(FProceeds->NumValue());
    const TMoneyUnits cost = ToUnits(FCost->NumValue());
    const QDate event = ParseShortDate(FDate->text());
    // These flags record whether something was typed, so a percentage or amount of 0 counts as an
    // answer.
    const bool use = Filled(FTaxableUse), reductions = Filled(FReductions), decline = Filled(FDecline);
    // One filled box is enough to make the whole section compulsory. With all six empty, the
    // completeness checks are skipped and the section may be left blank.
    const bool entered = Filled(FProceeds) || Filled(FCost) || Filled(FDate) || use || reductions || decline;
    const bool late = CostIncurredAfter(event);
    if (entered) {
      // Finds the first box to complain about, in the order cost, termination value, date. With
      // the cost filled and the other two empty, the fault is the termination value.
      QWidget* fault = !Filled(FCost) ? FCost : !Filled(FProceeds) ? FProceeds : !Filled(FDate) ? FDate : nullptr;
      // An unanswered pool question replaces any fault found above, because the answer decides
      // which of the remaining boxes are needed.
      if (!FPoolYes->isChecked() && !FPoolNo->isChecked()) fault = FPoolYes;
      // Outside a pool, any one of the three figures is enough at this point; the pairing of
      // reductions and decline is checked further down.
      if (!fault && FPoolNo->isChecked() && !use && !reductions && !decline) fault = FTaxableUse;
      // In a pool only the percentage counts, since PoolAnswered hides and clears the other two.
      if (!fault && FPoolYes->isChecked() && !use) fault = FTaxableUse;
      if (fault == FPoolYes)
        return Refuse(QStringLiteral("You must enter whether the asset belongs to a low-value pool and complete "
                                     "further details."),
                      FPoolYes);
      if (fault == FTaxableUse)
        return Refuse(FPoolYes->isChecked()
                          ? QStringLiteral("You must fill in 'Taxable use percentage' before moving on.")
                          : QStringLiteral("You must fill in either 'Taxable use percentage' or both 'Sum of "
                                           "reductions' and 'Total decline' before moving on."),
                      FTaxableUse);
      // What is left is a missing cost, termination value or date. They share one message, and the
      // focus goes to the box that was found.
      if (fault)
        return Refuse(QStringLiteral("You must enter amounts in 'Cost', 'Termination value' and 'Date of CGT event' "
                                     "before moving on."),
                      fault);
    }
    if (late) return Refuse(kLateExpense, FDate);
    // Date, termination value and cost go together: either there is no date and both amounts are
    // zero, or all three must be present. This also stops a date that was typed but cannot be
    // read, which Filled accepts: with a cost of 5000 such a date is refused here.
    if (!(!event.isValid() && proceeds == 0 && cost == 0) && (!event.isValid() || !Filled(FProceeds) || !Filled(FCost)))
      return Refuse(QStringLiteral("'Asset cost', 'Termination value' and 'Date of CGT event' must all be entered."),
                    FCost);
    if (proceeds != 0 && !use && !reductions && !decline)
      return Refuse(
          QStringLiteral("Either 'Taxable use percentage' or 'Sum of reductions' and 'Total decline' must be entered."),
          FTaxableUse);
    // The percentage and the pair of amounts are alternative ways to give the taxable use, so a
    // nonzero termination value may not come with both.
    if (proceeds != 0 && use && (reductions || decline))
      return Refuse(
          QStringLiteral("Only 'Taxable use percentage' or 'Sum of reductions' and 'Total decline' can be present."),
          FTaxableUse);
    // The flags differ when exactly one of the two is filled: reductions of 500 with an empty
    // decline is refused.
    if (proceeds != 0 && reductions != decline)
      return Refuse(QStringLiteral("Both 'Sum of reductions' and 'Total decline' are required."), FReductions);
    // Compared in whole dollars. Reductions of 500 with a decline of 400 are refused, while equal
    // amounts pass.
    if ((reductions || decline) && RoundToInt(FDecline->NumValue()) < RoundToInt(FReductions->NumValue()))
      return Refuse(QStringLiteral("'Total decline' must be greater than or equal to 'Sum of reductions'."), FDecline);
    if (!CheckEventAfterAcquisition(*this, FDate)) return false;
    if (proceeds == 0 && event.isValid())
      return Refuse(QStringLiteral("You must enter the proceeds for this event.\r\nIf a gain or loss is being "
                                   "deferred, you can enter '0'."),
                    FProceeds);
    return true;
  }

  // The cost base sections follow only for an asset acquired before 1 July 2001; otherwise the
  // rollover and exemption questions (2049).
  void NextClicked() override {
    if (FieldChecked(2619))
      MoveToNextSubScreen();
    else
      SetSubScreen(49);
  }

 private:
  // In a low-value pool the decline is worked out from the taxable use alone: the reductions and
  // the decline are not asked for.
  void PoolAnswered() {
    const bool pool = FPoolYes->isChecked();
    // The edits, their captions and the word between the alternatives are hidden or shown
    // together. The names must match those in DepreciatingEventRows; one that is not found is
    // skipped.
    for (const char* name : {"SumofRednEdt", "SumofRednEdtLbl", "TotDeclEdt", "TotDeclEdtLbl", "OrLbl"})
      if (auto* w = Named<QWidget>(name)) w->setVisible(!pool);
    // Hidden boxes must hold nothing, or Conditions would refuse the percentage because of amounts
    // the user cannot see. Switching back to No shows the boxes again but does not bring the
    // amounts back.
    if (pool) {
      FReductions->clear();
      FDecline->clear();
    }
    // Set for both answers, so the longer caption returns when the user changes from Yes to No.
    SetCaption(711, pool ? QStringLiteral("Taxable use percentage")
                         : QStringLiteral("Taxable use percentage for period of ownership"));
  }

  QComboBox* FType = nullptr;
  TTaxEdit* FCost = nullptr;
  TTaxEdit* FProceeds = nullptr;
  TTaxEdit* FDate = nullptr;
  TTaxEdit* FTaxableUse = nullptr;
  TTaxEdit* FReductions = nullptr;
  TTaxEdit* FDecline = nullptr;
  QRadioButton* FPoolYes = nullptr;
  QRadioButton* FPoolNo = nullptr;
};

std::vector<TKitControl> DepreciatingEventRows() {
  std::vector<TKitControl> rows = CGTDetailHeadingRows("<T1>Section 5 – Date of CGT event and termination value<.>");
  // Unlike in EventRows, the entries are fixed here, so the constructor only disables the list.
  // Their first two characters, "P " and "ON", are what ShowStoredCode compares.
  rows.push_back(
      Combo(0, "Asset/event type", {"P - Personal use asset", "ON - Non-active asset - Other asset or CGT event"}, 2)
          .Named("TypeTextComboBox")
          .Width(400));
  rows.push_back(CGTSpokenAssetTypeRow(400));
  rows.push_back(Dollars(715, "Cost", "AssetCost", 10));
  rows.push_back(Dollars(742, "Termination value", "CapitalProceedsEdit"));
  rows.push_back(DateEntry(739, "Date of CGT event").Named("DateofCGTEventEdit"));
  // Neither button is tied to a field: DetailShown reads the answer from 1197 and
  // StoreDerivedFields writes it back.
  rows.push_back(Radio(0, "Is the asset part of a low-value pool?", "Yes").Named("rbLVPYes"));
  rows.push_back(Radio(0, " ", "No").Named("rbLVPNo"));
  // The caption is the one for an asset outside a pool; PoolAnswered replaces it as soon as the
  // detail is shown.
  TKitControl use = Amount(711, "Taxable use percentage for period of ownership", ntPercentage).Named("LVPFractionEdt");
  use.maxLength = 9;
  rows.push_back(use);
  rows.push_back(Paragraph("or").Named("OrLbl"));
  rows.push_back(Dollars(712, "Sum of reductions", "SumofRednEdt"));
  rows.push_back(Dollars(713, "Total decline", "TotDeclEdt"));
  return rows;
}

QIVO_REGISTER_KIT_SCREEN(TQCGT_19a, TKitKind::Entry,
                         {.caption = ItemScreenCaption("18"), .help = 206, .controls = DepreciatingEventRows()});

}  // namespace
