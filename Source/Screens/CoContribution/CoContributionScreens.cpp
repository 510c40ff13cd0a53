/*
 * Supplies what the co-contribution screens share: the lists of fields a branch clears, totals
 * over worksheets, layout helpers, and the base screen that apportions return amounts over up to
 * three columns. The base screen builds itself from a list of rows, binding the boxes that have a
 * field and leaving the others for display. Screens then find their boxes by object name, switch
 * them on or off, and look for missing entries. A screen that registers its check must take the
 * hook away again before it goes.
 */
#include "CoContributionScreens.h"

#include "Accessibility.h"
#include "CalcFields.h"
#include "ControlMessages.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "LabelWrap.h"
#include "ProgramIdentity.h"
#include "ScreenControls.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QHeaderView>

#include <QLineEdit>

namespace CoContribution {

namespace {
// Both ends are included: 2776 to 2795 gives 20 fields.
std::vector<int> Range(int first, int last) {
  std::vector<int> r;
  for (int f = first; f <= last; ++f) r.push_back(f);
  return r;
}

// 2774 twice, the solely earned amounts 2776-2795, 2838, 2796-2813, and 2830.
std::vector<int> WorksheetsAndSolelyEarned() {
  // 42 entries in all: 2 + 20 + 1 + 18 + 1. ClearSetCWithoutPartnerships cuts by that number, so a
  // field added or removed here has to be matched there.
  std::vector<int> r{2774, 2774};
  for (int f : Range(2776, 2795)) r.push_back(f);
  r.push_back(2838);
  for (int f : Range(2796, 2813)) r.push_back(f);
  r.push_back(2830);
  return r;
}

constexpr int kMargin = 8;
constexpr int kFormWidth = 730;
constexpr int kRowHeight = 22;
constexpr int kColumnWidth = 150;
constexpr int kColumnGap = 6;
}  // namespace

const std::vector<int>& ClearSetA() {
  static const std::vector<int> set = [] {
    std::vector<int> r = WorksheetsAndSolelyEarned();
    for (int f : {2814, 2815, 2816}) r.push_back(f);
    return r;
  }();
  return set;
}

// The adjustment fields come on top of set A, for an answer that ends the whole item.
const std::vector<int>& ClearSetB() {
  static const std::vector<int> set = [] {
    std::vector<int> r = ClearSetA();
    for (int f : {2817, 2824, 2818, 2822, 2823, 2819, 2677, 2678, 2679, 2761, 2842}) r.push_back(f);
    return r;
  }();
  return set;
}

// Unlike set A it leaves out 2814. The two partnership fields must stay last, because they are cut
// off by position below.
const std::vector<int>& ClearSetC() {
  static const std::vector<int> set = [] {
    std::vector<int> r = WorksheetsAndSolelyEarned();
    for (int f : {2815, 2816}) r.push_back(f);
    return r;
  }();
  return set;
}

std::vector<int> ClearSetCWithoutPartnerships() {
  const std::vector<int>& c = ClearSetC();
  // Keeps the first 42 of 44 entries, which drops 2815 and 2816.
  return {c.begin(), c.begin() + 42};
}

void ClearFields(const std::vector<int>& fields, bool ask) {
  DeleteItemDataList(fields.data(), static_cast<int>(fields.size()), ask);
}

// The stored field stands in for worksheet number shown, and the other worksheets are added to it.
// With three worksheets and shown = 2, the sum is the field plus the worksheets at index 0 and 2:
// n counts from 1, the index from 0.
TMoneyUnits WorksheetTotal(int kind, int field, int shown) {
  TMoneyUnits sum = FieldUnits(field);
  const int count = GetWorksheetCount(kind);
  for (int n = 1; n <= count; ++n)
    if (n != shown) sum += WorksheetUnits(kind, n - 1, field, true);
  return sum;
}

TMoneyUnits EditUnits(const QLineEdit* edit) { return edit ? NumberCellUnits(edit->text()) : TMoneyUnits(); }

bool HasText(const QLineEdit* edit) { return edit && !edit->text().trimmed().isEmpty(); }

TTextLbl* MakeWrappedLabel(QWidget* parent, const QString& name, const QString& markup, int x, int y, int width) {
  auto* l = new TTextLbl(parent);
  l->setObjectName(name);
  l->setGeometry(x, y, width, 20);
  l->SetText(markup.split(QLatin1Char('\n')));
  WrapLabelInto(l, width);
  return l;
}

// Makes the table exactly as high as its rows and shifts what lies below by the difference. A
// heading of 40, a frame of 1 and seven rows of 22 need 40 + 2 + 2 + 154 = 198; a table of 240
// shrinks by 42 and the controls under it move up 42. The screen itself may grow but does not
// shrink.
void FitTableHeight(TKitScreen& screen) {
  TXGrid* grid = screen.Table();
  if (!grid) return;
  int needed = grid->horizontalHeader()->height() + 2 * grid->frameWidth() + 2;
  for (int r = 0; r < grid->RowCount() - 1; ++r) needed += grid->rowHeight(r);
  // Taken before the resize, as it decides which controls count as below the table.
  const int oldBottom = grid->y() + grid->height();
  const int delta = needed - grid->height();
  if (delta == 0) return;
  for (QObject* o : screen.children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && w != grid && w->y() >= oldBottom && w->objectName() != QLatin1String(TChildForm::ReviewPanelName))
      w->move(w->x(), w->y() + delta);
  }
  grid->resize(grid->width(), needed);
  screen.resize(screen.width(), std::max(screen.height(), ContentBottom(&screen) + kMargin));
}

int ContentBottom(const QWidget* screen) {
  int bottom = 0;
  for (QObject* o : screen->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // isHidden is true for controls hidden explicitly, not for those merely waiting for their
    // parent to show, so this also works while a screen is being built.
    if (!w || w->isHidden() || w->objectName() == QLatin1String(TChildForm::ReviewPanelName)) continue;
    bottom = std::max(bottom, w->y() + w->height());
  }
  return bottom;
}

namespace {
void ApplyKind(TTaxEdit* e, TEntryKind kind, int maxLength) {
  switch (kind) {
    case TEntryKind::Cents:
      e->SetNumericType(ntCurrencyCnt);
      e->SetValidChars(QStringLiteral(".,0..9"));
      break;
    // No character list is set here, as the digits-only list of Whole would shut out the minus
    // sign.
    case TEntryKind::WholeNegative: e->SetNumericType(ntCurrency); break;
    case TEntryKind::Whole:
      e->SetNumericType(ntCurrency);
      e->SetValidChars(QStringLiteral("0..9"));
      break;
  }
  e->setMaxLength(maxLength);
}
}  // namespace

TApportionScreen::TApportionScreen(const TKitDeclaration& declaration, QWidget* owner,
                                   const std::vector<const char*>& headings, const std::vector<TApportionRow>& rows,
                                   const std::vector<const char*>& notes)
    : TKitScreen(declaration, owner) {
  // Columns are placed from the right edge: they start at 260, 416 and 572, and the last ends at
  // 722, a margin short of 730. The captions get the 244 left of the first column.
  const int columns[3] = {kFormWidth - kMargin - 3 * kColumnWidth - 2 * kColumnGap,
                          kFormWidth - kMargin - 2 * kColumnWidth - kColumnGap, kFormWidth - kMargin - kColumnWidth};
  const int captionWidth = columns[0] - 2 * kMargin;
  int y = ContentBottom(this) + kMargin;
  int headingBottom = y;
  for (int c = 0; c < static_cast<int>(headings.size()) && c < 3; ++c) {
    TTextLbl* h = MakeWrappedLabel(this, QStringLiteral("ColumnHeading%1").arg(c + 1), QString::fromUtf8(headings[c]),
                                   columns[c], y, kColumnWidth);
    FHeadings << h;
    headingBottom = std::max(headingBottom, h->y() + h->height());
  }
  y = headingBottom + kMargin;
  for (size_t r = 0; r < rows.size(); ++r) {
    const TApportionRow& row = rows[r];
    TTextLbl* caption = MakeWrappedLabel(this, QStringLiteral("RowLbl%1").arg(r + 1), QString::fromUtf8(row.caption),
                                         kMargin, y + 2, captionWidth);
    // A wrapped caption can be taller than its box, so the lower of the two sets where the next
    // row starts.
    int bottom = std::max(y + kRowHeight, caption->y() + caption->height());
    auto place = [&](const char* name, int field, int column, int maxLength, TEntryKind kind) {
      auto* e = new TTaxEdit(this);
      e->setObjectName(QString::fromLatin1(name));
      ApplyKind(e, kind, maxLength);
      e->setGeometry(columns[column], y, kColumnWidth, kRowHeight);
      // A screen reader hears the row's caption and the column's heading.
      const QString heading = SpokenWords(FHeadings.value(column));
      NameAfter(e, heading.isEmpty() ? SpokenWords(caption) : SpokenWords(caption) + QStringLiteral(", ") + heading);
      if (field > 0)
        BindField(e, field);
      else
        MarkDisplayOnly(e);
      return e;
    };
    if (row.returnName) {
      // Field 0 leaves the box unbound: it shows an amount from the return and stores nothing.
      TTaxEdit* shown = place(row.returnName, 0, 0, row.returnKind == TEntryKind::Cents ? 14 : 12, row.returnKind);
      DisableReturnEdit(shown);
    }
    if (row.first.name) place(row.first.name, row.first.field, 1, row.first.maxLength, row.first.kind);
    if (row.second.name) place(row.second.name, row.second.field, 2, row.second.maxLength, row.second.kind);
    y = bottom + 4;
  }
  for (size_t n = 0; n < notes.size(); ++n) {
    TTextLbl* note = MakeWrappedLabel(this, QStringLiteral("NoteLbl%1").arg(n + 1), QString::fromUtf8(notes[n]),
                                      kMargin, y + kMargin, kFormWidth - 2 * kMargin);
    y = note->y() + note->height();
  }
  resize(kFormWidth, std::max(440, y + kMargin));
}

TTaxEdit* TApportionScreen::Edit(const char* name) const { return findChild<TTaxEdit*>(QLatin1String(name)); }

void TApportionScreen::ShowReturnAmount(TTaxEdit* edit, double amount, bool cents) {
  if (!edit) return;
  // Compared in money units, so that zero shows as a blank box.
  const TMoneyUnits units = ToUnits(amount);
  if (units == 0)
    edit->clear();
  else
    edit->setText(FormatFixed(FromUnits(units), cents ? 2 : 0));
}

// Empties the stored field along with the box, so no amount stays behind an entry that is closed.
// EnableEntry does not bring it back. DisableReturnEdit, by contrast, keeps the text.
void TApportionScreen::DisableEntry(TTaxEdit* edit) {
  if (!edit) return;
  edit->clear();
  if (FieldTag(edit) > 0) ClearField(FieldTag(edit));
  SetEditEnabled(edit, false, true);
  if (VisionImpairedMode) edit->SetChangeFocusColor(false);
}

void TApportionScreen::EnableEntry(TTaxEdit* edit) {
  if (edit) SetEditEnabled(edit, true, true);
}

void TApportionScreen::DisableReturnEdit(TTaxEdit* edit) {
  if (!edit) return;
  ShowReadOnly(edit);
  if (VisionImpairedMode) edit->SetLostFocusedColor(QColor(192, 192, 192));
}

void ShowReadOnly(TTaxEdit* edit) {
  if (!edit) return;
  SetEditEnabled(edit, false, true);
  // The amount stays legible on the grey of a box that cannot be typed into.
  QPalette p = edit->palette();
  p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
  edit->setPalette(p);
}

// Returns the first empty box in the order of the names, or null when nothing is missing; closed
// boxes are not expected to be filled.
TTaxEdit* TApportionScreen::FirstMissing(const std::vector<const char*>& names) const {
  for (const char* name : names) {
    TTaxEdit* e = Edit(name);
    if (e && e->isEnabled() && !e->isReadOnly() && e->text().trimmed().isEmpty()) return e;
  }
  return nullptr;
}

void TApportionScreen::RefuseOnExit(const QString& message, QWidget* edit) {
  ShowInformation(message);
  if (edit) ReturnFocusTo(edit);
}

// The hook captures this screen, so UnregisterCheck must run before the screen is destroyed. A
// failed check marks the screen invalid; a passed one leaves the flag as it was.
void TApportionScreen::RegisterCheck() {
  RegisterCheckValidHook([this] {
    if (!CheckValid()) Frame().SetScreenValid(false);
  });
}

void TApportionScreen::UnregisterCheck() { Frame().SetCheckValidHook(nullptr); }

}  // namespace CoContribution
