#include "ScreenKit.h"

#include "LabelWrap.h"

#include "Accessibility.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "Identifiers.h"
#include "InputAids.h"
#include "JumpSetters.h"
#include "MemoEdit.h"
#include "MessageService.h"
#include "PrefilledGrids.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "ScreenTable.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "XGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <algorithm>
#include <deque>
#include <numeric>
#include <typeinfo>
#include <utility>

// ---- moves ---------------------------------------------------------------------------------------

TScreenMove NextSubScreen() {
  return [](TKitScreen&) { MoveToNextSubScreen(); };
}
TScreenMove NextPage() {
  return [](TKitScreen&) { MoveToNextPage(); };
}
TScreenMove GoToSubScreen(int sub) {
  return [sub](TKitScreen&) { SetSubScreen(sub); };
}
TScreenMove GoToScreen(int screenNumber) {
  return [screenNumber](TKitScreen&) { SetPositionToScreen(screenNumber); };
}
TScreenMove Then(TScreenMove first, TScreenMove then) {
  return [first, then](TKitScreen& s) {
    if (first) first(s);
    if (then) then(s);
  };
}
TScreenMove DeleteItemThen(TScreenMove then) {
  return [then](TKitScreen& s) {
    if (DeleteItemData(s.Spec().deletion, true)) MarkReviewed(s.GetScreenName());
    if (then) then(s);
  };
}

// ---- controls ------------------------------------------------------------------------------------

TKitControl Amount(int field, const char* label, TNumericType type) {
  return {.kind = TKitControlKind::Amount, .field = field, .label = label, .numericType = type};
}
TKitControl TextEntry(int field, const char* label, int maxLength) {
  return {.kind = TKitControlKind::Text, .field = field, .label = label, .numericType = ntNone, .maxLength = maxLength};
}
TKitControl DateEntry(int field, const char* label) {
  return {.kind = TKitControlKind::Amount, .field = field, .label = label, .numericType = ntDate};
}
TKitControl Combo(int field, const char* label, std::vector<const char*> items, int maxLength) {
  return {.kind = TKitControlKind::Combo,
          .field = field,
          .label = label,
          .maxLength = maxLength,
          .items = std::move(items)};
}
TKitControl FieldDisplay(int field, const char* label) {
  return {.kind = TKitControlKind::Display, .field = field, .label = label};
}
TKitControl Memo(int field, const char* label) {
  return {.kind = TKitControlKind::Memo, .field = field, .label = label};
}
TKitControl Check(int field, const char* label, const char* boxText) {
  return {.kind = TKitControlKind::Check, .field = field, .label = label, .boxText = boxText};
}
TKitControl Radio(int field, const char* label, const char* boxText) {
  return {.kind = TKitControlKind::Radio, .field = field, .label = label, .boxText = boxText};
}
TKitControl Paragraph(const char* markup) { return {.kind = TKitControlKind::Paragraph, .label = markup}; }
TKitControl NameRows(int familyField, int firstField, int othersField) {
  return {.kind = TKitControlKind::Names, .field = familyField, .fields = {firstField, othersField}};
}
TKitControl AddressBlock(int firstField, const char* prefix) {
  return {.kind = TKitControlKind::Address, .field = firstField, .name = prefix};
}
TKitControl TickPair(const char* question, int firstField, const char* first, int secondField, const char* second) {
  return {.kind = TKitControlKind::TickPair,
          .field = firstField,
          .label = question,
          .fields = {secondField},
          .parts = {first, second}};
}
TKitControl ListPair(const char* question, int firstField, const char* first, int secondField, const char* second) {
  return {.kind = TKitControlKind::ListPair,
          .field = firstField,
          .label = question,
          .fields = {secondField},
          .parts = {first, second}};
}
TKitControl DateRange(const char* label, int fromField, int toField) {
  return {.kind = TKitControlKind::DateRange, .field = fromField, .label = label, .name = "Date", .fields = {toField}};
}
TKitControl TwoLevelList(const char* label, std::function<QStringList()> entries,
                         std::function<QStringList(const QString& entry)> subEntries, int field, int subField) {
  return {.kind = TKitControlKind::TwoLevelList,
          .field = field,
          .label = label,
          .fields = {subField},
          .entries = std::move(entries),
          .subEntries = std::move(subEntries)};
}

TKitControl TKitControl::Named(const char* objectName) const {
  TKitControl c = *this;
  c.name = objectName;
  return c;
}
TKitControl TKitControl::Width(int pixels) const {
  TKitControl c = *this;
  c.width = pixels;
  return c;
}
TKitControl TKitControl::MaxLength(int characters) const {
  TKitControl c = *this;
  c.maxLength = characters;
  return c;
}

int DefaultAmountMaxLength(TNumericType type, TZRVDataType zrvDataType) {
  const bool number = type == ntNumeric;
  if (type == ntCurrencyCnt || (number && zrvDataType == atDollarCents)) return 11;
  if (type == ntCurrency || (number && (zrvDataType == atDollar || zrvDataType == atDollarNegative))) return 8;
  return 0;
}
TKitControl TKitControl::WithNote(const char* markup, const char* objectName) const {
  TKitControl c = *this;
  c.note = markup;
  c.noteName = objectName;
  return c;
}
TKitControl TKitControl::WithEntries(std::function<QStringList()> listEntries) const {
  TKitControl c = *this;
  c.entries = std::move(listEntries);
  return c;
}
TKitControl TKitControl::Beside() const {
  TKitControl c = *this;
  c.beside = true;
  return c;
}
TKitControl TKitControl::OnlyWhen(std::function<bool()> condition) const {
  TKitControl c = *this;
  c.shownWhen = std::move(condition);
  return c;
}

// ---- address blocks ------------------------------------------------------------------------------

QStringList AddressStateNames() {
  return {QStringLiteral("ACT"), QStringLiteral("NSW"), QStringLiteral("NT"),  QStringLiteral("QLD"),
          QStringLiteral("SA"),  QStringLiteral("TAS"), QStringLiteral("VIC"), QStringLiteral("WA")};
}

#define QIVO_PREFILLED_NOTICE                                                                                      \
  "If you have any questions about the pre-filled data, refer to your payment summary or contact your payer. If "  \
  "you have received an amended payment summary for <@IncomeYear>, you should update the data in the table above " \
  "to show the correct details."

TKitTable PrefilledTable(int field, std::vector<const char*> columns, std::vector<int> widths, int rows,
                         bool indentedNotice) {
  columns.push_back("Select to\r  delete|0|0|30|0|F|T|0|||||3|0|F|F|F|");
  return TKitTable{.field = field,
                   .columns = std::move(columns),
                   .widths = std::move(widths),
                   .rows = rows,
                   .titleLines = 2,
                   .totals = true,
                   .selectColumn = 5,
                   .keyColumn = 0,
                   .flagColumn = 2,
                   .sourceColumn = 3,
                   .prefilledNotice = indentedNotice ? "<X8>" QIVO_PREFILLED_NOTICE : QIVO_PREFILLED_NOTICE};
}
#undef QIVO_PREFILLED_NOTICE

QWidget* TKitAddress::Control(int index) const {
  switch (index) {
    case 0: return line1;
    case 1: return line2;
    case 2: return suburb;
    case 3: return state;
    case 4: return postcode;
    case 5: return country;
    default: return nullptr;
  }
}

QString TKitAddress::Text(int index) const {
  if (index == 3) return state ? state->currentText() : QString();
  if (auto* edit = qobject_cast<TTaxEdit*>(Control(index))) return edit->text();
  return {};
}

void TKitAddress::SetText(int index, const QString& text) const {
  if (index == 3) {
    if (state) state->setCurrentIndex(state->findText(text));
  } else if (auto* edit = qobject_cast<TTaxEdit*>(Control(index))) {
    edit->setText(text);
  }
}

bool TKitAddress::IsBlank() const {
  for (int i = 0; i < 6; ++i)
    if (!Text(i).trimmed().isEmpty()) return false;
  return true;
}

// ---- declarations --------------------------------------------------------------------------------

namespace {
// Declarations live as long as the program; a deque keeps their addresses.
std::deque<TKitDeclaration>& Declarations() {
  static std::deque<TKitDeclaration> declarations;
  return declarations;
}

QString Utf8(const char* text) { return QString::fromUtf8(text ? text : ""); }

// A source label of a pre-filled row ("MANUAL") back to its stored code ("2").
void ImportTypeLabelToCode(QStringList& cells, int col) {
  if (col >= cells.size()) return;
  for (int i = itPrePop; i <= itInformationOnly; ++i) {
    QString label;
    GetImportTypeLabel(static_cast<TImportType>(i), label);
    if (cells[col] == label) cells[col] = QString::number(i);
  }
}

constexpr int FormWidth = 600;
constexpr int Margin = 8;

// The captions of a name's rows and of an address's rows, in the order of their fields.
constexpr const char* kNameCaptions[] = {"Family name", "First given name", "Other given names"};
constexpr const char* kAddressCaptions[] = {"Address line 1", "Address line 2", "Suburb or town",
                                            "State",          "Postcode",       "Country (if not Kelvandia)"};
}  // namespace

const std::deque<TKitDeclaration>& KitDeclarations() { return Declarations(); }

std::vector<std::pair<int, QString>> KitRowCaptions(const TKitControl& row) {
  const QString label = Utf8(row.label);
  const auto further = [&row](size_t i) { return i < row.fields.size() ? row.fields[i] : 0; };
  std::vector<std::pair<int, QString>> captions;
  switch (row.kind) {
    case TKitControlKind::Paragraph: break;
    case TKitControlKind::Names:
      captions = {{row.field, Utf8(kNameCaptions[0])},
                  {further(0), Utf8(kNameCaptions[1])},
                  {further(1), Utf8(kNameCaptions[2])}};
      break;
    case TKitControlKind::Address:
      for (int i = 0; i < 6; ++i) captions.emplace_back(row.field + i, Utf8(kAddressCaptions[i]));
      break;
    case TKitControlKind::TickPair:
    case TKitControlKind::ListPair:
    case TKitControlKind::TwoLevelList: captions = {{row.field, label}, {further(0), label}}; break;
    case TKitControlKind::DateRange: {
      const QString lead = label.isEmpty() ? QString() : label + QStringLiteral(" – ");
      captions = {{row.field, lead + QStringLiteral("From")}, {further(0), lead + QStringLiteral("To")}};
      break;
    }
    default: captions = {{row.field, label.isEmpty() ? Utf8(row.boxText) : label}}; break;
  }
  std::erase_if(captions, [](const auto& c) { return c.first <= 0 || c.second.trimmed().isEmpty(); });
  return captions;
}

TKitDeclaration::TKitDeclaration(QString name, TKitKind screenKind, TScreenSpec spec, TKitScreenMaker make)
    : className(std::move(name)),
      kind(screenKind),
      FMakeScreen(std::move(make)),
      FSpec(std::make_unique<const TScreenSpec>(std::move(spec))) {}
TKitDeclaration::TKitDeclaration(QString name, TKitKind screenKind, TKitSpecMaker makeSpec, TKitScreenMaker make)
    : className(std::move(name)), kind(screenKind), FMakeSpec(std::move(makeSpec)), FMakeScreen(std::move(make)) {}

const TScreenSpec& TKitDeclaration::Spec() const {
  if (FMakeSpec) std::call_once(FMade, [this] { FSpec = std::make_unique<const TScreenSpec>(FMakeSpec()); });
  return *FSpec;
}

namespace {
const TKitDeclaration* RegisterDeclaration(const TKitDeclaration& d) {
  RegisterScreenClass(d.className, [&d](QWidget* owner) -> TChildForm* { return d.MakeScreen(owner); });
  return &d;
}
TKitScreen* MakePlainKitScreen(const TKitDeclaration& d, QWidget* owner) { return new TKitScreen(d, owner); }
}  // namespace

const TKitDeclaration* DeclareKitScreen(const char* className, TKitKind kind, TScreenSpec spec, TKitScreenMaker make) {
  return RegisterDeclaration(
      Declarations().emplace_back(QString::fromLatin1(className), kind, std::move(spec), std::move(make)));
}

const TKitDeclaration* DeclareKitScreenLazily(const QString& className, TKitKind kind, TKitSpecMaker makeSpec,
                                              TKitScreenMaker make) {
  return RegisterDeclaration(Declarations().emplace_back(className, kind, std::move(makeSpec), std::move(make)));
}

TKitScreenDeclarator::TKitScreenDeclarator(const char* className, TKitKind kind, TScreenSpec spec)
    : declaration(DeclareKitScreen(className, kind, std::move(spec), MakePlainKitScreen)) {}
TKitScreenDeclarator::TKitScreenDeclarator(const QString& className, TKitKind kind, TKitSpecMaker makeSpec)
    : declaration(DeclareKitScreenLazily(className, kind, std::move(makeSpec), MakePlainKitScreen)) {}

// ---- the screen ----------------------------------------------------------------------------------

TKitScreen::TKitScreen(const TKitDeclaration& declaration, QWidget* owner)
    : TChildForm(owner), FDeclaration(declaration) {
  setObjectName(declaration.className);
  resize(FormWidth, 440);
  setWindowTitle(Utf8(Spec().caption));
  HelpContext = Spec().help;
  const TKitKind kind = Kind();
  ShowPrevButton = Spec().showBack;
  ShowYesButton = ShowNoButton = kind == TKitKind::YesNo;
  ShowNextButton = kind != TKitKind::YesNo;
  ShowSelectToDelete = Spec().table && Spec().table->selectColumn >= 0;
  Build();
  Loaded();
}

// The list field receives the source codes as the table is stored (OnSaveRow); a screen going
// away has nothing left to convert.
TKitScreen::~TKitScreen() = default;

namespace {
// The width a drop-down column needs to show the widest entry of its list (as a cell keeps it)
// beside its arrow; 0 for any other column.
int PickListEntriesWidth(const TXGrid* table, int col, const TKitTable& declared) {
  const TXGridColumn& c = table->Column(col);
  if (c.EditStyle != esPickList || !c.HasPickList || !c.ShowButton) return 0;
  const QFontMetrics fm(table->font());
  int widest = 0;
  for (const QString& item : c.PickList)
    widest = std::max(widest, fm.horizontalAdvance(c.MaxLength > 0 ? item.left(c.MaxLength) : item));
  // The entries a screen's own list offers are kept whole.
  for (const auto& [column, entries] : declared.listEntries)
    if (column == col)
      for (const QString& item : entries) widest = std::max(widest, fm.horizontalAdvance(item));
  return widest + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
}

constexpr int MinCaptionWidth = 100;
constexpr int MaxCaptionWidth = 220;
constexpr int CaptionGap = 12;
constexpr int RowHeight = 22;

// The widths a caption's text needs on one line, in the font the label paints it with.
int MeasureNaturalTextWidth(const QString& markup) {
  TTextLbl probe;
  probe.resize(4000, 20);
  probe.SetText(markup);
  probe.Refresh();
  return QFontMetrics(MarkupQFont(probe.MarkupFont())).horizontalAdvance(probe.GetPlainText());
}

// Captions are measured each time a screen is built. A text that can insert no variable (no "@"
// item, no "V" group) always measures the same, so it is measured once; any other text follows
// the variables' current values.
int NaturalTextWidth(const QString& markup) {
  const bool mayInsert =
      markup.contains(QLatin1Char('@')) || (markup.contains(QLatin1Char('<')) && markup.contains(QLatin1Char('V')));
  if (mayInsert) return MeasureNaturalTextWidth(markup);
  static QHash<QString, int> measured;
  const auto known = measured.constFind(markup);
  if (known != measured.cend()) return *known;
  const int width = MeasureNaturalTextWidth(markup);
  measured.insert(markup, width);
  return width;
}

// The lines of a declared mark-up text. A label shows one section of its text at a time, and a
// line takes room only when it ends in the section shown, so each section starts a line of its
// own: "<s1>One.<s2>Two." becomes "<s1>One." and "<s2>Two.". A section mark with no text before
// the next one stays with it ("<s2><s3>Three." is one line).
QStringList SectionLines(const char* text) {
  static const QRegularExpression section(QStringLiteral("<s\\d"));
  static const QRegularExpression markupOnly(QStringLiteral("^(<[^>]*>)*$"));
  QStringList lines;
  for (const QString& line : Utf8(text).split(QLatin1Char('\n'))) {
    qsizetype start = 0;
    for (auto it = section.globalMatch(line, 1); it.hasNext();) {
      const qsizetype at = it.next().capturedStart();
      const QString piece = line.mid(start, at - start);
      if (markupOnly.match(piece).hasMatch()) continue;
      lines << piece;
      start = at;
    }
    lines << line.mid(start);
  }
  return lines;
}

const QRegularExpression& WordWithBlanks() {
  static const QRegularExpression word(QStringLiteral("\\s*\\S+"));
  return word;
}

// What a heading's column gives besides its text: 4 pixels each side, and the sort mark.
int HeadingPad(const TXGrid* grid, int col) { return 8 + (grid->Column(col).Sortable ? 14 : 0); }

// The table headings' measures, kept by font and text: every screen of a kind shows the same
// headings, and measuring a text shapes it again each time.
struct THeadingMeasures {
  QHash<QString, int> advances;  // the width of a line or word
  QHash<QString, int> heights;   // the height of a heading wrapped to a width
};

THeadingMeasures& HeadingMeasures() {
  static THeadingMeasures measures;
  // A bound on what is kept (fonts change with the display settings).
  if (measures.advances.size() + measures.heights.size() > 4096) {
    measures.advances.clear();
    measures.heights.clear();
  }
  return measures;
}

int HeadingAdvance(const QFontMetrics& fm, const QString& fontKey, const QString& text) {
  const QString key = fontKey + QChar(u'\x1f') + text;
  QHash<QString, int>& advances = HeadingMeasures().advances;
  const auto found = advances.constFind(key);
  if (found != advances.constEnd()) return *found;
  const int width = fm.horizontalAdvance(text);
  advances.insert(key, width);
  return width;
}

int WrappedHeadingHeight(const QFontMetrics& fm, const QString& fontKey, int width, const QString& text) {
  const QString key = fontKey + QChar(u'\x1f') + QString::number(width) + QChar(u'\x1f') + text;
  QHash<QString, int>& heights = HeadingMeasures().heights;
  const auto found = heights.constFind(key);
  if (found != heights.constEnd()) return *found;
  const int height = fm.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
  heights.insert(key, height);
  return height;
}

const QRegularExpression& HeadingLineBreak() {
  static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n]"));
  return lineBreak;
}

// The name of the next line of an answer given on several lines: "Business address" is followed
// by "Business address, line 2", that by "Business address, line 3".
QString ContinuedLine(const QString& name) {
  static const QRegularExpression numbered(QStringLiteral("^(.*), line (\\d+)$"));
  if (name.isEmpty()) return {};
  const QRegularExpressionMatch m = numbered.match(name);
  if (!m.hasMatch()) return name + QStringLiteral(", line 2");
  return m.captured(1) + QStringLiteral(", line ") + QString::number(m.captured(2).toInt() + 1);
}

// A box that answers the question of its row is named by the question and its answer.
void NameAnswer(QAbstractButton* box, const QString& question) {
  const QString answer = SpokenCaption(WithoutMnemonics(box->text()));
  box->setAccessibleName(question.isEmpty() ? answer : question + QLatin1Char(' ') + answer);
}

QString PartName(const char* part) { return Utf8(part).remove(QLatin1Char('&')).remove(QLatin1Char(' ')); }

// Backspace or space clears a list's choice.
class TClearChoiceKeys : public QObject {
 public:
  explicit TClearChoiceKeys(QComboBox* combo) : QObject(combo) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Backspace || key == Qt::Key_Space) {
        static_cast<QComboBox*>(watched)->setCurrentIndex(-1);
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};
}  // namespace

// ---- names a screen reader tells apart, and the texts it stops at ---------------------------------

namespace {
// The dynamic property that holds a control's context (SetNameContext).
constexpr const char* kNameContext = "accessibleNameContext";

// The name a screen reader gives a control: the one the screen gave it, or a button's own text.
QString GivenName(const QWidget* w) {
  if (!w->accessibleName().isEmpty()) return w->accessibleName();
  if (const auto* button = qobject_cast<const QAbstractButton*>(w))
    return SpokenCaption(WithoutMnemonics(button->text()));
  return {};
}

// What tells a control apart: its own context, or the title of the titled frame it stands in.
QString ContextOf(const QWidget* w, const QWidget* screen) {
  if (QString own = NameContext(w); !own.isEmpty()) return own;
  for (const QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
    if (const auto* frame = qobject_cast<const QGroupBox*>(p); frame && !frame->title().isEmpty())
      return SpokenCaption(WithoutMnemonics(frame->title()));
  return {};
}

bool InTable(const QWidget* w, const QWidget* screen) {
  for (const QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
    if (qobject_cast<const TXGrid*>(p)) return true;
  return false;
}
}  // namespace

void SetNameContext(QWidget* control, const QString& context) {
  if (control) control->setProperty(kNameContext, context);
}

QString NameContext(const QWidget* control) {
  if (!control) return {};
  QString context = control->property(kNameContext).toString();
  if (const QWidget* parent = control->parentWidget(); context.isEmpty() && parent) {
    if (const auto* kit = qobject_cast<const TKitScreen*>(parent))
      context = kit->RowContext(control);
    else if (const auto* panel = dynamic_cast<const TKitGridPanel*>(parent))
      context = panel->BlockOf(control);
  }
  QString words = SpokenCaption(context);
  while (words.endsWith(QLatin1Char(':'))) words.chop(1);  // a heading "Active assets:"
  return words.trimmed();
}

void DistinguishSharedNames(QWidget* screen) {
  if (!screen) return;
  QHash<QString, QList<QWidget*>> named;
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (!(w->focusPolicy() & Qt::TabFocus)) continue;
    if (QString name = GivenName(w); !name.isEmpty() && !qobject_cast<TTextLbl*>(w) && !InTable(w, screen))
      named[name] << w;
  }
  for (auto it = named.cbegin(); it != named.cend(); ++it) {
    if (it.value().size() < 2) continue;
    for (QWidget* w : it.value())
      if (const QString context = ContextOf(w, screen); !context.isEmpty())
        w->setAccessibleName(it.key() + QStringLiteral(", ") + context);
  }
}

// A label beside a control keeps the lines it was wrapped into: the base form does not re-wrap
// a label with a control beside it.
void WrapLabelInto(TTextLbl* label, int width) {
  // A few pixels to spare: a line measured word by word may come out a little wider whole.
  label->resize(std::max(1, width - 8), label->height());
  label->SetCalculateHeight(true);
  label->WrapText();
  QStringList lines = label->PrintText();
  while (lines.size() > 1 && lines.first().isEmpty()) lines.removeFirst();
  label->resize(width, label->height());
  label->SetText(lines);
  label->SetAllowResizing(false);
  label->Refresh();
}

int TKitScreen::CaptionColumnWidth() const {
  if (Spec().captionWidth > 0) return Spec().captionWidth;
  int widest = 0;
  auto consider = [&](const char* caption) {
    if (caption && *caption) widest = std::max(widest, NaturalTextWidth(Utf8(caption)));
  };
  for (const TKitControl& c : Spec().controls) {
    switch (c.kind) {
      case TKitControlKind::Paragraph: break;
      case TKitControlKind::Names:
        for (const char* t : kNameCaptions) consider(t);
        break;
      case TKitControlKind::Address:
        for (const char* t : kAddressCaptions) consider(t);
        break;
      default: consider(c.label); break;
    }
  }
  return std::clamp(widest + 6, MinCaptionWidth, MaxCaptionWidth);
}

void TKitScreen::Build() {
  int y = Margin;
  const int textWidth = FormWidth - 2 * Margin;
  auto addText = [&](const char* text, const QString& name) {
    auto* l = new TTextLbl(this);
    l->setObjectName(name);
    l->setGeometry(Margin, y, textWidth, 20);
    l->SetCalculateHeight(true);
    l->SetText(SectionLines(text));
    l->Refresh();
    // The height the rows below are placed for: a label whose section or text a screen changes
    // as it is made moves them when the screen is laid out.
    l->setProperty("laidOutHeight", l->height());
    y += l->height() + Margin;
    FLastText = l;
    return l;
  };
  for (int i = 0; i < static_cast<int>(Spec().texts.size()); ++i)
    FTexts << addText(Spec().texts[i], QStringLiteral("TextLbl%1").arg(i + 1));

  const int captionWidth = CaptionColumnWidth();
  const int controlLeft = Margin + captionWidth + CaptionGap;
  for (const TKitControl& c : Spec().controls) BuildRow(c, y, controlLeft, captionWidth);

  if (const auto& t = Spec().table) {
    FTable = new TXGrid(this);
    FTable->setObjectName(QStringLiteral("Table"));
    FTable->SetColCount(static_cast<int>(t->columns.size()));
    FTable->SetRowCount(t->rows);
    QStringList display;
    for (const char* line : t->columns) display << Utf8(line);
    FTable->SetDisplay(display);
    FTable->SetTitleLines(t->titleLines);
    FTable->EnterColumn = t->enterColumn;
    FTable->Loaded();
    // A shown column is as wide as the lines of its heading (and its sort mark) need, where the
    // screen has the room (FitTableColumns); it is never narrower than a word of its heading.
    const QFont headingFont = FTable->horizontalHeader()->font();
    const QFontMetrics heading(headingFont);
    const QString headingKey = headingFont.key();
    int width = 0;
    for (int c = 0; c < static_cast<int>(t->widths.size()) && c < FTable->ColCount(); ++c) {
      const int declared = t->widths[static_cast<size_t>(c)];
      int w = declared, least = 0;
      if (w > 0) {
        const int pad = 10 + (FTable->Column(c).Sortable ? 16 : 0);
        const QStringList lines = FTable->Cells(c, 0).split(HeadingLineBreak());
        for (const QString& line : lines) {
          w = std::max(w, HeadingAdvance(heading, headingKey, line) + pad);
          // A word keeps the blanks before it (a line's leading blanks stay when it wraps); the
          // heading is painted 4 pixels in from each side, beside the sort mark.
          for (auto words = WordWithBlanks().globalMatch(line); words.hasNext();)
            least =
                std::max(least, HeadingAdvance(heading, headingKey, words.next().captured()) + HeadingPad(FTable, c));
        }
      }
      // A drop-down column shows the widest entry of its list whole, beside its arrow.
      if (w > 0) {
        const int entries = PickListEntriesWidth(FTable, c, *t);
        least = std::max(least, entries);
        w = std::max(w, entries);
      }
      FDeclaredWidths.push_back(std::max(declared, least));
      FPreferredWidths.push_back(w);
      FLeastWidths.push_back(least);
      FTable->setColumnWidth(c, w);
      if (w == 0) FTable->setColumnHidden(c, true);
      width += w + 1;
    }
    FHeaderHeight = FTable->horizontalHeader()->minimumHeight();
    const int height = 24 * t->rows + 4;
    FTable->setGeometry(Margin, y, std::min(textWidth, std::max(width + 21, 200)), height);
    FTableHeight = height;
    BindField(FTable, t->field);
    // A screen reader names the table after the screen's question.
    if (!FTexts.isEmpty()) NameAfterText(FTable, FTexts.first());
    y += height + Margin;
    if (t->totals) {
      FTotals = new TXGridTotals(this);
      FTotals->setObjectName(QStringLiteral("TableTotals"));
      FTotals->SetXGrid(FTable);
      y += 24 + Margin;
    }
    if (t->prefilledNotice) {
      FPrefilledNotice = addText(t->prefilledNotice, QStringLiteral("PrefilledNoticeLbl"));
      FPrefilledNotice->SetKind(tlkAttention);
      FPrefilledNotice->hide();
    }
    if (Kind() == TKitKind::PrefilledTable)
      WirePrefilledTable();
    else
      WirePlainTable();
  }

  for (int i = 0; i < static_cast<int>(Spec().notes.size()); ++i)
    FNotes << addText(Spec().notes[i], QStringLiteral("NoteLbl%1").arg(i + 1));
  resize(FormWidth, std::max(440, y + Margin));
}

// One row of the screen as it is built (a group of rows for names and an address): where it
// starts, every widget made for it, and one builder per control kind. Each builder returns the
// row's first control; the row's end, its note and whether it shows are settled in Finish.
class TKitScreen::TRowBuilder {
 public:
  TRowBuilder(TKitScreen& screen, const TKitControl& c, int& y, int controlLeft, int captionWidth)
      : FScreen(screen),
        FC(c),
        FY(y),
        FTop(y),
        FControlLeft(controlLeft),
        FCaptionWidth(captionWidth),
        FName(c.name ? QString::fromLatin1(c.name) : QStringLiteral("Field%1").arg(c.field)) {}

  QWidget* Edit();
  QWidget* BesideCheck();
  QWidget* Check();
  QWidget* Radio();
  QWidget* Combo();
  QWidget* Display();
  QWidget* Memo();
  QWidget* Paragraph();
  QWidget* Names();
  QWidget* Address();
  QWidget* TickPair();
  QWidget* ListPair();
  QWidget* DateRange();
  QWidget* TwoLevelList();
  // The control's note beside it, the next row's top (unless a group of rows has moved it on
  // itself), and the row hidden where its condition does not hold.
  void Finish(QWidget* control, bool rowsDone);

 private:
  TTextLbl* Caption(const QString& objectName, const char* text, int rowY);
  // The caption of the row's own control, named after it; a screen reader hears it as the
  // control's name, or, without a caption, the question above it.
  void OwnCaption(QWidget* control) {
    const TTextLbl* caption = Caption(FName + QStringLiteral("Lbl"), FC.label, FY);
    NameAfter(control, caption ? caption : FScreen.FLastText);
    // An option without a caption is told by the paragraph under it, where one follows.
    if (const auto* option = qobject_cast<const QRadioButton*>(control);
        !caption && option && !option->text().isEmpty())
      FScreen.FDescribedByNext = control;
  }
  void Bind(QWidget* w, int field, const QString& objectName);
  // The next row starts below everything of this one.
  void EndRow(int rowY);
  TTaxEdit* MakeEdit(int field, const QString& objectName, TNumericType type, int maxLength, int width, int rowY);
  QCheckBox* MakeBox(const char* text, int field, const QString& objectName, int x, int rowY);
  QComboBox* MakeList(const QStringList& items, const QString& objectName, int x, int width, int rowY);
  // The prefix of a group's object names: the row's name, or `fallback`.
  QString Prefix(const QString& fallback = QString()) const {
    return FC.name ? QString::fromLatin1(FC.name) : fallback;
  }

  TKitScreen& FScreen;
  const TKitControl& FC;
  int& FY;
  const int FTop, FControlLeft, FCaptionWidth;
  const QString FName;
  QList<QWidget*> FMade;  // every widget of the row
};

TTextLbl* TKitScreen::TRowBuilder::Caption(const QString& objectName, const char* text, int rowY) {
  if (!text || !*text) return nullptr;
  auto* l = new TTextLbl(&FScreen);
  l->setObjectName(objectName);
  l->setGeometry(Margin, rowY + 2, FCaptionWidth, 20);
  l->SetText(Utf8(text));
  WrapLabelInto(l, FCaptionWidth);
  l->setProperty("boxCaption", true);  // the row's box carries it as its name (FrameKeyboard.h)
  FMade << l;
  return l;
}

void TKitScreen::TRowBuilder::Bind(QWidget* w, int field, const QString& objectName) {
  w->setObjectName(objectName);
  if (field != 0) BindField(w, field);
  FScreen.FControls << w;
  FMade << w;
}

void TKitScreen::TRowBuilder::EndRow(int rowY) {
  int bottom = rowY + RowHeight;
  for (QWidget* w : FMade)
    if (w->y() >= rowY) bottom = std::max(bottom, w->y() + w->height());
  FY = bottom + Margin;
}

TTaxEdit* TKitScreen::TRowBuilder::MakeEdit(int field, const QString& objectName, TNumericType type, int maxLength,
                                            int width, int rowY) {
  auto* e = new TTaxEdit(&FScreen);
  e->SetNumericType(type);
  if (maxLength > 0) e->setMaxLength(maxLength);
  e->setGeometry(FControlLeft, rowY, width, RowHeight);
  Bind(e, field, objectName);
  return e;
}

QCheckBox* TKitScreen::TRowBuilder::MakeBox(const char* text, int field, const QString& objectName, int x, int rowY) {
  auto* b = new QCheckBox(&FScreen);
  if (text) b->setText(TVariableManager::ReplaceVariables(Utf8(text)));
  b->setGeometry(x, rowY, text ? b->sizeHint().width() : RowHeight, RowHeight);
  Bind(b, field, objectName);
  return b;
}

QComboBox* TKitScreen::TRowBuilder::MakeList(const QStringList& items, const QString& objectName, int x, int width,
                                             int rowY) {
  auto* combo = new QComboBox(&FScreen);
  combo->setObjectName(objectName);
  combo->addItems(items);
  combo->setCurrentIndex(-1);
  combo->setGeometry(x, rowY, width, RowHeight);
  return combo;
}

QWidget* TKitScreen::TRowBuilder::Edit() {
  const bool text = FC.kind == TKitControlKind::Text;
  // A text without a caption under another text continues its answer on a line of its own.
  const auto* above = FScreen.FControls.isEmpty() ? nullptr : qobject_cast<TTaxEdit*>(FScreen.FControls.last());
  const bool continued = text && !*FC.label && above && above->NumericType() == ntNone;
  // A box of money declared without a width takes the common one of its kind.
  const int maxLength =
      FC.maxLength > 0 || text ? FC.maxLength : DefaultAmountMaxLength(FC.numericType, FC.zrvDataType);
  TTaxEdit* control = MakeEdit(FC.field, FName, text ? ntNone : FC.numericType, maxLength,
                               FC.width > 0 ? FC.width : (text ? 200 : (FC.numericType == ntDate ? 100 : 110)), FY);
  if (FC.zrvDataType != atNone) control->SetZRVDataType(FC.zrvDataType);
  if (continued)
    NameAfter(control, ContinuedLine(above->accessibleName()));
  else
    OwnCaption(control);
  return control;
}

// A tick box Beside the row before goes to its right; that row keeps its height and y stays below
// it.
QWidget* TKitScreen::TRowBuilder::BesideCheck() {
  QCheckBox* control = MakeBox(FC.boxText, FC.field, FName, FScreen.FLastRowRight + 16, FScreen.FLastRowTop);
  if (FC.width > 0) control->resize(FC.width, RowHeight);
  FScreen.FLastRowRight = control->geometry().right();
  return control;
}

QWidget* TKitScreen::TRowBuilder::Check() {
  const bool atMargin = FC.boxText && !*FC.label;
  QCheckBox* control = MakeBox(FC.boxText, FC.field, FName, atMargin ? Margin : FControlLeft, FY);
  if (FC.width > 0) control->resize(FC.width, RowHeight);
  OwnCaption(control);
  return control;
}

QWidget* TKitScreen::TRowBuilder::Radio() {
  auto* b = new QRadioButton(&FScreen);
  b->setText(TVariableManager::ReplaceVariables(Utf8(FC.boxText)));
  const bool atMargin = !FC.label || !*FC.label;
  b->setGeometry(atMargin ? Margin : FControlLeft, FY, FC.width > 0 ? FC.width : b->sizeHint().width(), RowHeight);
  Bind(b, FC.field, FName);
  OwnCaption(b);
  return b;
}

QWidget* TKitScreen::TRowBuilder::Combo() {
  QStringList items;
  for (const char* item : FC.items) items << Utf8(item);
  if (FC.entries) items << FC.entries();
  auto* combo = MakeList(items, FName, FControlLeft, FC.width > 0 ? FC.width : 200, FY);
  combo->setProperty("MaxLength", FC.maxLength);
  Bind(combo, FC.field, FName);
  OwnCaption(combo);
  return combo;
}

QWidget* TKitScreen::TRowBuilder::Display() {
  auto* label = new QLabel(&FScreen);
  label->setGeometry(FControlLeft, FY, FC.width > 0 ? FC.width : 160, RowHeight);
  Bind(label, FC.field, FName);
  // A screen reader reads the value shown, described by its caption.
  NameAfter(label, nullptr, Caption(FName + QStringLiteral("Lbl"), FC.label, FY));
  return label;
}

QWidget* TKitScreen::TRowBuilder::Memo() {
  auto* memo = new TMemoEdit(&FScreen);
  memo->setGeometry(FControlLeft, FY, FC.width > 0 ? FC.width : 200, 66);
  Bind(memo, FC.field, FName);
  OwnCaption(memo);
  return memo;
}

QWidget* TKitScreen::TRowBuilder::Paragraph() {
  auto* l = new TTextLbl(&FScreen);
  l->setObjectName(FC.name ? FName : QStringLiteral("ParagraphLbl%1").arg(++FScreen.FParagraphs));
  l->setGeometry(Margin, FY, FormWidth - 2 * Margin, 20);
  l->SetCalculateHeight(true);
  l->SetText(SectionLines(FC.label));
  l->Refresh();
  l->setProperty("laidOutHeight", l->height());
  FMade << l;
  FScreen.FLastText = l;
  return l;
}

QWidget* TKitScreen::TRowBuilder::Names() {
  const struct {
    const char* name;
    const char* caption;
    int field;
    int maxLength;
  } rows[] = {{"FamilyNameEdit", kNameCaptions[0], FC.field, 30},
              {"FirstNameEdit", kNameCaptions[1], FC.fields.at(0), 15},
              {"OtherNamesEdit", kNameCaptions[2], FC.fields.at(1), 30}};
  QWidget* control = nullptr;
  for (const auto& r : rows) {
    const QString n = QString::fromLatin1(r.name);
    TTaxEdit* e = MakeEdit(r.field, n, ntNone, r.maxLength, 220, FY);
    e->SetZRVDataType(atRestrictedNameText);
    NameAfter(e, Caption(n + QStringLiteral("Lbl"), r.caption, FY));
    if (!control) control = e;
    EndRow(FY);
  }
  return control;
}

QWidget* TKitScreen::TRowBuilder::Address() {
  const QString prefix = Prefix();
  const struct {
    const char* part;
    const char* caption;
    int maxLength;
    int width;
  } rows[] = {{"Line1", kAddressCaptions[0], 38, 300},  {"Line2", kAddressCaptions[1], 38, 300},
              {"Suburb", kAddressCaptions[2], 27, 220}, {"State", kAddressCaptions[3], 3, 80},
              {"Postcode", kAddressCaptions[4], 4, 60}, {"Country", kAddressCaptions[5], 20, 200}};
  QWidget* control = nullptr;
  for (int i = 0; i < 6; ++i) {
    const QString n = prefix + QLatin1String(rows[i].part);
    QWidget* w = nullptr;
    if (i == 3) {
      auto* state = MakeList(AddressStateNames(), n, FControlLeft, rows[i].width, FY);
      state->setProperty("MaxLength", rows[i].maxLength);
      InstallComboTypeAhead(state);
      Bind(state, FC.field + i, n);
      w = state;
    } else {
      TTaxEdit* e = MakeEdit(FC.field + i, n, i == 4 ? ntPCode : ntNone, rows[i].maxLength, rows[i].width, FY);
      if (i == 4)
        e->setMaxLength(4);
      else
        e->SetZRVDataType(atAddressText);
      w = e;
    }
    NameAfter(w, Caption(n + QStringLiteral("Lbl"), rows[i].caption, FY));
    if (!control) control = w;
    EndRow(FY);
  }
  return control;
}

QWidget* TKitScreen::TRowBuilder::TickPair() {
  const QString prefix = Prefix();
  const TTextLbl* question = Caption(prefix + QStringLiteral("Lbl"), FC.label, FY);
  QCheckBox* first = MakeBox(FC.parts.at(0), FC.field, prefix + PartName(FC.parts.at(0)) + QStringLiteral("CheckBox"),
                             FControlLeft, FY);
  QCheckBox* second =
      MakeBox(FC.parts.at(1), FC.fields.at(0), prefix + PartName(FC.parts.at(1)) + QStringLiteral("CheckBox"),
              first->x() + first->width() + 16, FY);
  // Each box is the answer to the question: "Is the payment a death benefit? Yes" (a pair without
  // words of its own answers the text above it).
  QString asked = SpokenWords(question);
  if (asked.isEmpty()) asked = SpokenWords(FScreen.FLastText);
  for (QCheckBox* box : {first, second}) NameAnswer(box, asked);
  const int firstField = FC.field, secondField = FC.fields.at(0);
  auto clicked = [first, second, firstField, secondField](QCheckBox* clickedBox) {
    QCheckBox* other = clickedBox == first ? second : first;
    if (clickedBox->isChecked()) other->setChecked(false);
    // The answer is recorded as it is given.
    for (auto [b, f] : {std::pair{first, firstField}, std::pair{second, secondField}})
      b->isChecked() ? SetFieldChecked(f) : SetFieldUnchecked(f);
  };
  connect(first, &QCheckBox::clicked, &FScreen, [clicked, first] { clicked(first); });
  connect(second, &QCheckBox::clicked, &FScreen, [clicked, second] { clicked(second); });
  return first;
}

QWidget* TKitScreen::TRowBuilder::ListPair() {
  const QString prefix = Prefix();
  const TTextLbl* question = Caption(prefix + QStringLiteral("Lbl"), FC.label, FY);
  auto* combo = MakeList({Utf8(FC.parts.at(0)), Utf8(FC.parts.at(1))}, prefix + QStringLiteral("ComboBox"),
                         FControlLeft, FC.width > 0 ? FC.width : 100, FY);
  NameAfter(combo, question);
  FScreen.FControls << combo;
  FMade << combo;
  QCheckBox* first =
      MakeBox(nullptr, FC.field, prefix + PartName(FC.parts.at(0)) + QStringLiteral("CheckBox"), FControlLeft, FY);
  QCheckBox* second = MakeBox(nullptr, FC.fields.at(0), prefix + PartName(FC.parts.at(1)) + QStringLiteral("CheckBox"),
                              FControlLeft, FY);
  first->hide();
  second->hide();
  FMade.removeAll(first);
  FMade.removeAll(second);
  const int firstField = FC.field, secondField = FC.fields.at(0);
  connect(combo, &QComboBox::currentIndexChanged, &FScreen, [first, second, firstField, secondField](int i) {
    if (i < 0) return;
    first->setChecked(i == 0);
    second->setChecked(i == 1);
    i == 0 ? SetFieldChecked(firstField) : SetFieldUnchecked(firstField);
    i == 1 ? SetFieldChecked(secondField) : SetFieldUnchecked(secondField);
  });
  FScreen.FListPairs << TListPair{combo, first, second};
  return combo;
}

QWidget* TKitScreen::TRowBuilder::DateRange() {
  const QString prefix = Prefix(QStringLiteral("Date"));
  const QString period = SpokenWords(Caption(prefix + QStringLiteral("Lbl"), FC.label, FY));
  QWidget* control = nullptr;
  int x = FControlLeft;
  for (int i = 0; i < 2; ++i) {
    const QString n = prefix + (i == 0 ? QStringLiteral("FromEdit") : QStringLiteral("ToEdit"));
    auto* part = new TTextLbl(&FScreen);
    part->setObjectName(n + QStringLiteral("Lbl"));
    part->setGeometry(x, FY + 2, 40, 20);
    part->SetText(i == 0 ? QStringLiteral("From") : QStringLiteral("To"));
    WrapLabelInto(part, NaturalTextWidth(part->Text().join(QString())) + 6);
    FMade << part;
    x += part->width() + 4;
    TTaxEdit* e = new TTaxEdit(&FScreen);
    e->SetNumericType(ntDate);
    e->setGeometry(x, FY, 100, RowHeight);
    Bind(e, i == 0 ? FC.field : FC.fields.at(0), n);
    // Each date is named by the period and its own part ("Period, From").
    NameAfter(e, period.isEmpty() ? SpokenWords(part) : period + QStringLiteral(", ") + SpokenWords(part));
    x += e->width() + 16;
    if (!control) control = e;
  }
  return control;
}

QWidget* TKitScreen::TRowBuilder::TwoLevelList() {
  const QString prefix = Prefix(QStringLiteral("Level"));
  // Without a caption the lists are named after the question above them.
  const TTextLbl* caption =
      FC.label && *FC.label ? Caption(prefix + QStringLiteral("Lbl"), FC.label, FY) : FScreen.FLastText;
  const int left = FC.label && *FC.label ? FControlLeft : Margin;
  const int width = FC.width > 0 ? FC.width : 320;
  auto* first =
      MakeList(FC.entries ? FC.entries() : QStringList(), prefix + QStringLiteral("1ComboBox"), left, width, FY);
  auto* second = MakeList({}, prefix + QStringLiteral("2ComboBox"), left, width, FY + RowHeight + Margin);
  second->setEnabled(false);
  Bind(first, FC.field, prefix + QStringLiteral("1ComboBox"));
  Bind(second, FC.fields.empty() ? 0 : FC.fields.at(0), prefix + QStringLiteral("2ComboBox"));
  NameAfter(first, caption);
  // The second list is the one the question sends a person to for a more particular entry.
  if (const QString question = SpokenWords(caption); !question.isEmpty())
    NameAfter(second, question + QStringLiteral(", second list"));
  for (QComboBox* l : {first, second}) {
    // Bound lists store the whole entry chosen.
    l->setProperty("MaxLength", 255);
    l->installEventFilter(new TClearChoiceKeys(l));
  }
  const auto subEntries = FC.subEntries;
  connect(first, &QComboBox::currentIndexChanged, &FScreen, [first, second, subEntries] {
    const QSignalBlocker block(second);
    second->clear();
    if (first->currentIndex() >= 0 && subEntries) second->addItems(subEntries(first->currentText()));
    second->setCurrentIndex(-1);
    second->setEnabled(second->count() > 0);
    // Listeners of the second list learn that its choice went.
    emit second->currentIndexChanged(-1);
  });
  return first;
}

void TKitScreen::TRowBuilder::Finish(QWidget* control, bool rowsDone) {
  if (FC.note && control) {
    auto* note = new TTextLbl(&FScreen);
    note->setObjectName(FC.noteName ? QString::fromLatin1(FC.noteName) : FName + QStringLiteral("Note"));
    const int left = control->x() + control->width() + 10;
    note->setGeometry(left, control->y() + 2, std::max(40, FormWidth - Margin - left), 20);
    note->SetText(Utf8(FC.note));
    WrapLabelInto(note, note->width());
    NameAfter(control, nullptr, note);
    FMade << note;
  }
  if (!rowsDone) EndRow(FTop);
  // Where another control of the screen shares a name with one of this row, the paragraph above
  // tells them apart.
  if (!FScreen.FSection.isEmpty())
    for (QWidget* w : FMade)
      if (!qobject_cast<TTextLbl*>(w)) FScreen.FRowContexts.insert(w, FScreen.FSection);
  if (FC.shownWhen && !FC.shownWhen()) {
    for (QWidget* w : FMade) w->hide();
    FY = FTop;
  } else {
    FScreen.FLastRowTop = FTop;
    FScreen.FLastRowRight = 0;
    for (QWidget* w : FMade) FScreen.FLastRowRight = std::max(FScreen.FLastRowRight, w->geometry().right());
  }
}

QWidget* TKitScreen::BuildRow(const TKitControl& c, int& y, int controlLeft, int captionWidth) {
  QWidget* const option = std::exchange(FDescribedByNext, nullptr);
  TRowBuilder row(*this, c, y, controlLeft, captionWidth);
  if (c.kind == TKitControlKind::Check && c.beside && FLastRowTop >= 0) return row.BesideCheck();
  QWidget* control = nullptr;
  bool rowsDone = false;  // a group of several rows has moved y on itself
  switch (c.kind) {
    case TKitControlKind::Amount:
    case TKitControlKind::Text: control = row.Edit(); break;
    case TKitControlKind::Check: control = row.Check(); break;
    case TKitControlKind::Radio: control = row.Radio(); break;
    case TKitControlKind::Combo: control = row.Combo(); break;
    case TKitControlKind::Display: control = row.Display(); break;
    case TKitControlKind::Memo: control = row.Memo(); break;
    case TKitControlKind::Paragraph: control = row.Paragraph(); break;
    case TKitControlKind::Names:
      control = row.Names();
      rowsDone = true;
      break;
    case TKitControlKind::Address:
      control = row.Address();
      rowsDone = true;
      break;
    case TKitControlKind::TickPair: control = row.TickPair(); break;
    case TKitControlKind::ListPair: control = row.ListPair(); break;
    case TKitControlKind::DateRange: control = row.DateRange(); break;
    case TKitControlKind::TwoLevelList: control = row.TwoLevelList(); break;
  }
  row.Finish(control, rowsDone);
  // A paragraph shown is the section of the rows under it, and describes the option right above
  // it that has no caption of its own.
  if (c.kind == TKitControlKind::Paragraph && control && !control->isHidden()) {
    const QString words = SpokenWords(static_cast<TTextLbl*>(control));
    FSection = words;
    if (option) NameAfter(option, QString(), words);
  }
  return control;
}

void TKitScreen::SyncListPairs() {
  for (const TListPair& p : FListPairs) {
    const QSignalBlocker block(p.list);
    p.list->setCurrentIndex(p.first->isChecked() ? 0 : p.second->isChecked() ? 1 : -1);
  }
}

TKitAddress TKitScreen::Address(int firstField) const {
  TKitAddress a;
  a.line1 = EditFor(firstField);
  a.line2 = EditFor(firstField + 1);
  a.suburb = EditFor(firstField + 2);
  a.state = qobject_cast<QComboBox*>(ControlFor(firstField + 3));
  a.postcode = EditFor(firstField + 4);
  a.country = EditFor(firstField + 5);
  return a;
}

void TKitScreen::NewRowDefaults(int row) {
  const TKitTable& t = *Spec().table;
  FTable->SetCells(t.flagColumn, row, QStringLiteral("N"));
  if (t.sourceColumn >= 0) {
    QString manual;
    GetImportTypeLabel(itManual, manual);
    FTable->SetCells(t.sourceColumn, row, manual);
  }
}

void TKitScreen::WirePlainTable() {
  FTable->OnEnterCell = [this](TXGrid*, int col, int row) {
    TableCellEntered(col, row);
    KeepTextStopsToWords();
    return true;
  };
  FTable->OnSetEditText = [this](TXGrid*, int col, int row, const QString& typed) {
    const quint64 said = MessagesShownSoFar();
    TableEdited(col, row);
    if (MessagesShownSoFar() == said) TellWhyTypingWasTakenOut(col, row, typed);
  };
}

void TKitScreen::TellWhyTypingWasTakenOut(int col, int row, const QString& typed) {
  if (typed.trimmed().isEmpty() || !FTable->Cells(col, row).isEmpty()) return;
  if (col != FTable->Col() || row != FTable->Row()) return;
  const auto heading = [this](int c) {
    return QLatin1Char('"') + QString(FTable->Cells(c, 0)).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified() +
           QLatin1Char('"');
  };
  // The row is not begun: its first blank cell before this one (a description, a name) is what
  // begins it.
  for (int c = 0; c < col; ++c) {
    const TXGridColumn& k = FTable->Column(c);
    if (FTable->isColumnHidden(c) || FTable->columnWidth(c) == 0 || k.EditStyle == esCheckBox ||
        !FTable->Cells(c, row).trimmed().isEmpty())
      continue;
    if (k.ReadOnly || k.Disabled || !k.TabStop)
      FTable->ShowCellNote(QStringLiteral("This row takes no entry until it has a %1.").arg(heading(c)));
    else
      TellKeyCellFirst(FTable, c);
    return;
  }
  FTable->ShowCellNote(QStringLiteral("%1 takes no entry in this row.").arg(heading(col)));
}

void TKitScreen::WirePrefilledTable() {
  const TKitTable& t = *Spec().table;
  const int flag = t.flagColumn, source = t.sourceColumn, key = t.keyColumn;
  const int manualEditEnd = t.manualRowLastColumn >= 0 ? t.manualRowLastColumn + 1 : flag;
  const int protectedCol = t.protectedColumn >= 0 ? t.protectedColumn : key;
  const bool keyPress = t.keyPressSteps, anyColumn = t.enterAnyColumn;
  auto defaults = [](QObject* screen, int row) { static_cast<TKitScreen*>(screen)->NewRowDefaults(row); };
  FTable->OnEnterCell = [this, flag, key, anyColumn, defaults](TXGrid* grid, int col, int row) {
    const bool entered = anyColumn ? PrefillGridEnterCellAnyColumn(grid, flag, defaults, this, row, col)
                                   : PrefillGridEnterCell(grid, flag, key, defaults, this, row, col);
    if (!entered) return false;
    SaveEnteredCellText(grid, col, row, FSavedCell, FFirstEdit);
    TableCellEntered(col, row);
    KeepTextStopsToWords();
    return true;
  };
  FTable->OnKeyDown = [this, flag, key, source, manualEditEnd, keyPress](TXGrid* grid, int& k,
                                                                         Qt::KeyboardModifiers shift) {
    const bool prefilled = grid->Cells(flag, grid->Row()) == QLatin1String("Y");
    if (k == Qt::Key_Delete && (shift & Qt::ControlModifier)) {
      FSavedCell.clear();  // the whole row may go: nothing to put back
      FContextEdit = false;
    }
    PrefillGridKeyDown(grid, prefilled ? flag : manualEditEnd, key, shift, k, source);
    if (keyPress) RefusePrefilledCellDelete(grid, flag, key, shift, k);
  };
  if (keyPress)
    FTable->OnKeyPress = [flag, key](TXGrid* grid, QChar& c) {
      PrefillGridKeyPress(grid, flag, key, c);
      RefusePrefilledCellKeyPress(grid, flag, key, c);
    };
  FTable->OnKeyUp = [flag, key](TXGrid* grid, int& k, Qt::KeyboardModifiers shift) {
    PrefillGridKeyUp(grid, flag, key, shift, k);
  };
  FTable->OnSetEditText = [this, flag, key, source, protectedCol](TXGrid* grid, int col, int row,
                                                                  const QString& value) {
    if (!FArmed) return;
    PrefillGridSetEditText(grid, key, value, row, col);
    RestorePrefilledCellEdit(grid, flag, source, FFirstEdit || FContextEdit, RemoveAllBlanks(value), FSavedCell, row,
                             col, protectedCol);
    // A refused change shows its message once per cell entry.
    FFirstEdit = FContextEdit = false;
    const quint64 said = MessagesShownSoFar();
    TableEdited(col, row);
    if (MessagesShownSoFar() == said) TellWhyTypingWasTakenOut(col, row, value);
  };
  FTable->OnContextPopup = [this](TXGrid*) { FContextEdit = true; };
  // A click on the heading row forgets the entered cell's text.
  connect(FTable->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { FSavedCell.clear(); });
  // The list field keeps the source codes, its rows in the order of their key and source, whichever
  // way the screen is stored; the table as shown keeps its labels and its order.
  if (source >= 0) {
    FTable->OnSaveRow = [source](QStringList& cells) { ImportTypeLabelToCode(cells, source); };
    FTable->SaveSorts = {QString::number(key), QString::number(source)};
  }
}

QWidget* TKitScreen::ControlFor(int field) const {
  for (QWidget* w : FControls)
    if (FieldTag(w) == field) return w;
  return FTable && FieldTag(FTable) == field ? FTable : nullptr;
}

TTaxEdit* TKitScreen::EditFor(int field) const { return qobject_cast<TTaxEdit*>(ControlFor(field)); }

void TKitScreen::LayoutControls() {
  TChildForm::LayoutControls();
  FitTableColumns();
  if (FTotals) FTotals->Reposition();
  // After the table was stored (its source codes back), the labels are shown again.
  if (FShown && FTable && Kind() == TKitKind::PrefilledTable && Spec().table->sourceColumn >= 0) {
    const int source = Spec().table->sourceColumn;
    bool codes = false;
    for (int r = 1; r < FTable->RowCount() && !codes; ++r) {
      const QString cell = FTable->Cells(source, r);
      codes = cell.size() == 1 && cell[0] >= QLatin1Char('0') && cell[0] <= QLatin1Char('3');
    }
    if (codes) ShowGridImportTypes(FTable, Spec().table->keyColumn, source);
  }
}

// The table's columns in the room the screen gives it: as wide as their headings need on one
// line when they all fit; otherwise the declared widths, narrowed alike where they must be (down
// to the longest word of a heading; the key column last, so that the names typed there stay
// readable), with the headings wrapped over more lines and the heading
// row grown to hold them. Only a table too wide even then scrolls sideways. The controls below
// the table move with its height.
void TKitScreen::FitTableColumns() {
  if (!FTable || FPreferredWidths.empty()) return;
  const int columns = static_cast<int>(FPreferredWidths.size());
  const int bar = FTable->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FTable);
  const auto total = [](const std::vector<int>& w) { return std::accumulate(w.begin(), w.end(), 0); };
  // A table whose columns want more than the screen's width takes the room the window gives the
  // screen beside it, up to what they want.
  if (const QWidget* box = FTable->parentWidget(); box && box->objectName() == QLatin1String(ScrollBoxName)) {
    const int wanted = total(FPreferredWidths) + 2 * FTable->frameWidth() + bar;
    if (wanted > FTable->width()) {
      const int width = std::max(FTable->width(), std::min(wanted, box->width() - FTable->x() - Margin));
      if (width != FTable->width()) FTable->resize(width, FTable->height());
    }
  }
  const int room = FTable->width() - 2 * FTable->frameWidth() - bar;
  std::vector<int> widths = FPreferredWidths;
  if (total(widths) > room) {
    widths = FDeclaredWidths;
    for (int c = 0; c < columns; ++c)
      if (FPreferredWidths[c] == 0) widths[c] = 0;
    if (total(widths) > room) {
      // Narrow the columns that can give, in proportion to their widths, until the table fits:
      // first those that take no typing, then all.
      const auto narrow = [&](const std::function<bool(int)>& gives) {
        for (int pass = 0; pass < 8 && total(widths) > room; ++pass) {
          int flexible = 0;
          for (int c = 0; c < columns; ++c)
            if (gives(c) && widths[c] > FLeastWidths[c]) flexible += widths[c];
          if (flexible == 0) return;
          const int excess = total(widths) - room;
          for (int c = 0; c < columns; ++c)
            if (gives(c) && widths[c] > FLeastWidths[c])
              widths[c] = std::max(FLeastWidths[c], widths[c] - (excess * widths[c] + flexible - 1) / flexible);
        }
      };
      // The key column (the names the rows are told apart by) gives last.
      const int key = Spec().table->keyColumn;
      narrow([this](int c) { return FTable->Column(c).ReadOnly || FTable->Column(c).Disabled; });
      narrow([key](int c) { return c != key; });
      // A table whose key column keeps its declared width scrolls sideways instead, its names whole.
      if (!Spec().table->keyKeepsWidth) narrow([](int) { return true; });
    } else {
      // Room to spare goes to the columns whose headings want more, in proportion to the want.
      const int spare = room - total(widths);
      int wanted = 0;
      for (int c = 0; c < columns; ++c) wanted += FPreferredWidths[c] - widths[c];
      for (int c = 0; c < columns && wanted > 0; ++c) widths[c] += (FPreferredWidths[c] - widths[c]) * spare / wanted;
    }
  }
  QHeaderView* header = FTable->horizontalHeader();
  const QFont headingFont = header->font();
  const QFontMetrics fm(headingFont);
  const QString headingKey = headingFont.key();
  const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  int headerHeight = FHeaderHeight;
  for (int c = 0; c < columns; ++c) {
    if (FTable->columnWidth(c) != widths[c]) FTable->setColumnWidth(c, widths[c]);
    if (widths[c] == 0) continue;
    const int textWidth = widths[c] - HeadingPad(FTable, c);
    const QString text = QString(FTable->Cells(c, 0)).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const int lines = WrappedHeadingHeight(fm, headingKey, textWidth, text);
    headerHeight = std::max(headerHeight, lines + 2 * margin + 4);
  }
  if (header->minimumHeight() != headerHeight) header->setFixedHeight(headerHeight);
  const bool sideways = total(widths) > room || FTable->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
  // Every row the declaration shows stays in sight below the heading row.
  const int rows = (Spec().table->rows - 1) * FTable->verticalHeader()->defaultSectionSize();
  const int height = std::max(FTableHeight, headerHeight + rows + 2 * FTable->frameWidth() + 2) + (sideways ? bar : 0);
  const int moved = height - FTable->height();
  if (moved == 0) return;
  const int oldBottom = FTable->y() + FTable->height();
  FTable->resize(FTable->width(), height);
  MoveRowsBelow(oldBottom, moved, FTable);
}

void TKitScreen::MoveRowsBelow(int top, int by, const QWidget* except) {
  QWidget* parent = except->parentWidget();
  int bottom = 0;
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w == except || w == FTotals || w == ReviewPanel() || w->objectName() == QLatin1String(ScrollBoxName))
      continue;
    if (w->y() >= top) w->move(w->x(), w->y() + by);
    if (!w->isHidden()) bottom = std::max(bottom, w->y() + w->height());
  }
  if (FTotals) FTotals->Reposition();
  if (parent->objectName() == QLatin1String(ScrollBoxName))
    parent->setMinimumHeight(bottom + 8);
  else if (parent == this)
    resize(width(), std::max(height(), bottom + Margin));
}

void TKitScreen::SetCaption(int field, const QString& markup) {
  QWidget* control = ControlFor(field);
  auto* caption = control ? findChild<TTextLbl*>(control->objectName() + QStringLiteral("Lbl")) : nullptr;
  if (!caption) return;
  const auto rowBottom = [&] { return std::max(control->y() + control->height(), caption->y() + caption->height()); };
  const int before = rowBottom();
  caption->SetAllowResizing(true);
  caption->SetText(markup);
  WrapLabelInto(caption, caption->width());
  NameAfter(control, caption);
  const int by = rowBottom() - before;
  if (by != 0) MoveRowsBelow(before, by, caption);
}

void TKitScreen::FormShow(QObject* sender) {
  SyncListPairs();
  if (!sender) {
    if (FTable && Spec().table->selectColumn >= 0) FTable->ClearColumn(Spec().table->selectColumn);
    if (FTable && Kind() == TKitKind::PrefilledTable) {
      const TKitTable& t = *Spec().table;
      if (t.sourceColumn >= 0) ShowGridImportTypes(FTable, t.keyColumn, t.sourceColumn);
      if (t.flagColumn >= 0 && GridHasPrefilledRows(FTable, t.flagColumn)) {
        bool lastBlank = true;
        for (int c = 0; c < FTable->ColCount(); ++c)
          if (!FTable->Cells(c, FTable->RowCount() - 1).isEmpty()) lastBlank = false;
        if (!lastBlank) {
          FTable->InsertRow(FTable->RowCount());
          FArmed = true;  // edits of downloaded rows are checked from now on
        }
        if (FPrefilledNotice) FPrefilledNotice->show();
      }
      if (t.alwaysArmed) FArmed = true;
    }
    if (Kind() == TKitKind::Worksheet) Frame().OpenNewWorksheet(Spec().worksheetKind);
  }
  RegisterNextHook([this](QObject* s) { NextHook(s); });
  if (HasCheck())
    RegisterCheckValidHook([this] {
      if (!CheckValid()) Frame().SetScreenValid(false);
    });
  RegisterBackHook([this](QObject*) { BackClicked(); });
  if (FTable && Spec().table->selectColumn >= 0) RegisterDeleteHook([this](QObject*) { DeleteClicked(); });
  if (!Spec().recordHistory) Frame().SetRecordHistory(false);
  if (Spec().onShow) Spec().onShow(*this);
  FShown = true;
  Shown();
  // A text or a paragraph row the screen set as it was shown (an asset's name, say) may have
  // grown: the rows below it make room, top to bottom.
  QList<TTextLbl*> grown;
  for (TTextLbl* text : findChildren<TTextLbl*>())
    if (text->property("laidOutHeight").isValid()) grown << text;
  std::sort(grown.begin(), grown.end(), [](const TTextLbl* a, const TTextLbl* b) { return a->y() < b->y(); });
  for (TTextLbl* text : grown) {
    const int laidOut = text->property("laidOutHeight").toInt();
    if (text->isHidden() || laidOut <= 0 || text->height() == laidOut) continue;
    MoveRowsBelow(text->y() + laidOut, text->height() - laidOut, text);
    text->setProperty("laidOutHeight", text->height());
  }
  // Controls the screen named as it was made or shown are told apart where they share a name; a
  // text whose words the screen took away as it was shown is no stop.
  DistinguishSharedNames(this);
  KeepTextStopsToWords();
}

void TKitScreen::KeepTextStopsToWords() {
  // A note whose section for the column entered says nothing shows no words.
  const auto blank = [](const TTextLbl* text) { return text->GetPlainText().trimmed().isEmpty(); };
  for (auto it = FQuietTexts.begin(); it != FQuietTexts.end();) {
    TTextLbl* text = *it;
    if (text && blank(text)) {
      ++it;
      continue;
    }
    if (text) text->setFocusPolicy(Qt::TabFocus);
    it = FQuietTexts.erase(it);
  }
  for (TTextLbl* text : findChildren<TTextLbl*>())
    if ((text->focusPolicy() & Qt::TabFocus) && blank(text)) {
      text->setFocusPolicy(Qt::NoFocus);
      FQuietTexts << text;
    }
}

void TKitScreen::NextHook(QObject* sender) {
  if (Kind() == TKitKind::YesNo && (Frame().IsYesButton(sender) || Frame().IsNoButton(sender))) {
    if (Frame().IsYesButton(sender))
      YesClicked();
    else
      NoClicked();
    PostShowCurrentScreen();
    return;
  }
  if (Kind() == TKitKind::YesNo) return;  // Help me decide, or a navigator selection
  FNextButtonPressed = Frame().IsNextButton(sender);
  NextClicked();
  FNextButtonPressed = false;
}

void TKitScreen::YesClicked() {
  const TScreenMove move = Spec().onYes ? Spec().onYes : NextSubScreen();
  move(*this);
}

void TKitScreen::NoClicked() {
  const TScreenMove move = Spec().onNo ? Spec().onNo : DeleteItemThen(NextPage());
  move(*this);
}

void TKitScreen::NextClicked() {
  if (FTable) WriteTotals();
  if (Spec().onNext) {
    Spec().onNext(*this);
  } else if (Kind() == TKitKind::Information) {
    MoveToNextSubScreen();
  } else {
    MarkReviewed(GetScreenName());
    MoveToNextSubScreen();
  }
}

void TKitScreen::StoreDerivedFields() {
  if (FTable) WriteTotals();
}

void TKitScreen::WriteTotals() {
  for (const auto& [field, col] : Spec().table->totalFields) {
    const double total = FTable->ColumnTotal(col);
    bool entered = false;
    for (int r = 1; r < FTable->RowCount(); ++r)
      if (!FTable->Cells(col, r).trimmed().isEmpty()) entered = true;
    SetFieldVal(field, total == 0 && entered ? ENTERED_ZERO : total);
  }
}

bool TKitScreen::HasCheck() const {
  // A screen class of its own may check; a declared screen checks what its declaration asks and
  // its table's rows ticked for deleting or brought by a download.
  if (typeid(*this) != typeid(TKitScreen) || Spec().check) return true;
  if (!FTable) return false;
  const TKitTable& t = *Spec().table;
  return t.selectColumn >= 0 || (Kind() == TKitKind::PrefilledTable && t.sourceColumn >= 0);
}

bool TKitScreen::CheckValid() {
  if (Spec().check && !Spec().check(*this)) return false;
  if (FTable) {
    const TKitTable& t = *Spec().table;
    if (t.selectColumn >= 0 && !FTable->ConfirmPendingDeletes(t.selectColumn)) {
      FTable->setFocus();
      return false;
    }
  }
  return true;
}

void TKitScreen::DeleteClicked() {
  if (FTable) FTable->DeleteSelectedRows(Spec().table->selectColumn);
}
