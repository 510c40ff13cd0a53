/*
 * Builds the summary and introduction screens of the interview's sections. A summary's lines are
 * markup that holds field numbers and question keys instead of values; its constructor refreshes
 * the derived totals, hands the lines to a label, and the label asks back through tag events for
 * amounts, fonts and icons. The answers come from the field store and the question statuses, so
 * the refresh has to come before the lines. Introductions fill one common text from a few words
 * per section. Clicks on items and the Next hooks lead on by setting the interview position, in
 * some cases also asking the frame to show it.
 */
#include "SectionSummary.h"

#include "AdjustedTaxableIncome.h"
#include "ConvertError.h"
#include "FieldStore.h"
#include "ForeignIncome.h"
#include "Item13Totals.h"
#include "ItemTotals.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"
#include "ScreenNavigationConfig.h"
#include "TaxQuestions.h"

#include <algorithm>
#include <cmath>

namespace {
// The entered-zero marker reads as 0 here, so code that must tell an entered zero from an empty
// field has to read the field another way.
double Value(int field) { return GetFieldVal(field, true); }
QString Text(int field) { return GetFieldAsText(field); }
QString Money(double v) { return FormatFloat(QStringLiteral("###,###,##0.00"), v); }
// A zero amount falls back to the field's own text, which leaves the field store to decide how
// empty and entered zero look. Other amounts drop needless decimals: 1200 shows as "1,200" and
// 1234.5 as "1,234.5".
QString Plain(int field) {
  const double v = Value(field);
  return v != 0 ? FormatFloat(QStringLiteral("###,###,###.##"), v) : Text(field);
}
void RecalcDerived() {
  if (SummaryScreenHooks().recalcDerivedFields) SummaryScreenHooks().recalcDerivedFields();
}
// Hooks receive the button that was pressed; a null sender counts as not being Next.
bool IsNextButton(QObject* sender) { return sender && sender->objectName() == QLatin1String("BtnNext"); }

// Where the pieces of an item line stand on each summary.
struct TLineLayout {
  // Horizontal positions: the label is right-aligned at labelX, the caption left-aligned from
  // captionX.
  int labelX, captionX;
  // Without an icon the line never names its key in an icon tag, so the label does not ask for
  // one.
  bool icon;
};
constexpr TLineLayout kIncomeLayout{32, 42, true};
constexpr TLineLayout kPartLayout{42, 47, true};
constexpr TLineLayout kOtherLayout{25, 30, false};

struct TAmount {
  // x is the right edge of the amount, and field is the number handed to the screen's tag method,
  // which need not be a real field.
  int x, field;
};

// One item line: icon, item label (a help jump), caption (a link to the item's first screen),
// then the amounts, or a text, right-aligned at their columns.
QString ItemLine(const TLineLayout& at, const QString& key, const QString& label, int help, const QString& caption,
                 int screen, std::initializer_list<TAmount> amounts, const QString& text = QString(),
                 const QString& start = QString()) {
  // start goes inside the first tag: "Y15;" with the key Salary gives "<Y15;AL;X2;iSalary>".
  QString line = QStringLiteral("<%1AL;X2%2>").arg(start, at.icon ? QStringLiteral(";i") + key : QString());
  // The key is written with "-Number" here and "-Caption" below, so that the font event can treat
  // the two parts of one item differently.
  line += QStringLiteral("<AR;X%1;C12;f%2-Number;J%3>%4<J;.>").arg(at.labelX).arg(key).arg(help).arg(label);
  // The last tag is left open on purpose. The first amount continues it, as in
  // "<G;AR;X500;V1347>", and further ones open tags of their own, as in "<AR;X700;V394>". The
  // caption is substituted last, so a percent sign followed by a digit in it cannot be taken for a
  // place marker.
  line += QStringLiteral("<f%1-Caption;X%2;AL;G%3>%4<G").arg(key).arg(at.captionX).arg(screen).arg(caption);
  bool first = true;
  for (const TAmount& a : amounts) {
    line +=
        QStringLiteral("%1AR;X%2;V%3>").arg(first ? QStringLiteral(";") : QStringLiteral("<")).arg(a.x).arg(a.field);
    first = false;
  }
  if (!text.isEmpty()) {
    // A text stands at column 600 whatever column the caller uses for its amounts.
    line += QStringLiteral(";AR;X600>") + text;
    first = false;
  }
  // With neither amount nor text the open tag is closed here, so the line ends in "<G><.>".
  // OtherItemLines searches for exactly that ending.
  if (first) line += QLatin1Char('>');
  return line + QStringLiteral("<.>");
}
}  // namespace

QStringList SummaryItemLines(int labelX, int captionX, int amountX, std::span<const TSummaryItem> items) {
  const TLineLayout at{labelX, captionX, true};
  QStringList lines;
  for (const TSummaryItem& i : items) {
    const QString key = QString::fromLatin1(i.key), label = QString::fromLatin1(i.label);
    const QString caption = QString::fromLatin1(i.caption);
    // A field number other than 0 wins, and the row's text is then ignored. Item T12 has field 0
    // and so shows "see Mature age worker below" in place of an amount.
    lines << (i.field ? ItemLine(at, key, label, i.help, caption, i.screen, {{amountX, i.field}})
                      : ItemLine(at, key, label, i.help, caption, i.screen, {}, QString::fromLatin1(i.text)));
  }
  return lines;
}

// ---- question status cache ----

const TQuestionReviewed* TQuestionReviewedCache::Find(const QString& key) const {
  for (const TQuestionReviewed& q : FItems)
    if (q.Key == key) return &q;
  return nullptr;
}

// Each key is asked once and its answer kept, status 0 included, so repeated font and icon tags
// cost no new lookup. A status that changes later is not noticed by this cache. Keys are compared
// with their capitals, so two spellings get two entries.
int TQuestionReviewedCache::GetStatus(const QString& key) {
  if (const TQuestionReviewed* q = Find(key)) return q->Status;
  FItems.emplace_back(key, SummaryQuestionStatus(key));
  return FItems.back().Status;
}

int SummaryQuestionStatus(const QString& key) {
  // A key that names no question comes back negative and must not reach the cast; it counts as
  // having no data.
  const int q = StrToTaxQuestion(key);
  return q < 0 ? 0 : GetTaxQuestionStatus(static_cast<TTaxQuestion>(q));
}

// ---- summaries ----

TSectionSummaryScreen::TSectionSummaryScreen(const QString& caption, int helpContext, const QStringList& lines,
                                             QWidget* parent)
    : TChildForm(parent), HelpContext(helpContext) {
  setWindowTitle(caption);
  ShowNextButton = ShowPrevButton = ShowCloseButton = true;
  resize(760, 560);
  TextLbl1 = new TTextLbl(this);
  TextLbl1->setObjectName(QStringLiteral("TextLbl1"));
  TextLbl1->setGeometry(8, 8, 740, 36);
  TextLbl1->SetText(QStringList{
      QStringLiteral("Click on the item number (blue hyperlink) to view help for the selected item."),
      QStringLiteral("Click on the item description text to jump to the interview screens for that item.")});
  SummaryTextLbl = new TTextLbl(this);
  SummaryTextLbl->setObjectName(QStringLiteral("SummaryTextLbl"));
  SummaryTextLbl->setGeometry(8, 50, 740, 400);
  TMarkupFont font;
  font.size = 9;  // 12 pixels
  SummaryTextLbl->SetMarkupFont(font);
  SummaryTextLbl->SetLineSpacing(10);
  SummaryTextLbl->SetBevelInner(bvRaised);
  SummaryTextLbl->SetBevelOuter(bvLowered);
  SummaryTextLbl->SetAllowResizing(false);
  SummaryTextLbl->SetTransparent(true);
  SummaryTextLbl->SetPaintsBackgroundBeneath(true);
  TMarkupEvents& events = SummaryTextLbl->TagEvents();
  // Values are escaped because a '<' in a field's text would otherwise be read as the start of a
  // tag.
  events.onScreenTag = [this](int field) { return EscapeMarkupText(SummaryTextLblScreenTag(field)); };
  events.onFontTag = [this](const QString& tag, TMarkupFont f) { return SummaryTextLblFontTag(tag, f); };
  events.onIconTag = [this](const QString& key) { return SummaryTextLblIconTag(key); };
  SummaryTextLbl->OnScreenClick = [this](TTextLbl*, int screen) { SummaryTextLblScreenClick(screen); };
  SummaryTextLbl->OnJumpClick = [](TTextLbl*, int topic, const QString&) {
    // The hook is looked up at the click, not when the screen is built, so one installed later
    // still works.
    if (SummaryScreenHooks().showHelpTopic) SummaryScreenHooks().showHelpTopic(topic);
  };
  // The lines are only stored here. While this constructor runs the object is not yet the derived
  // screen, so its answers to tags cannot be reached; the derived constructor calls PutLines when
  // it is ready.
  FLines = lines;
}

// Qt sends this at every showing, so RegisterHooks must stand being called again for the same
// screen.
void TSectionSummaryScreen::showEvent(QShowEvent* event) {
  TChildForm::showEvent(event);
  if (SummaryScreenHooks().hideHelpButton) SummaryScreenHooks().hideHelpButton();
  RegisterHooks();
}

// Without the hook the colour passed in is returned, so the text keeps the one its markup gave it.
uint32_t TSectionSummaryScreen::TitleColor(uint32_t current) {
  return SummaryScreenHooks().titleColor ? SummaryScreenHooks().titleColor() : current;
}

// Splits "Salary-Caption" at the first dash into the question key and the part of the line. Status
// 1 or 2 makes either part bold. Status 0 removes bold unless keepBold is set, in which case the
// font stays as the markup left it.
TMarkupFont TSectionSummaryScreen::StatusFont(const QString& tag, TMarkupFont font, bool keepBold) {
  const int dash = tag.indexOf(QLatin1Char('-'));
  const QString key = dash < 0 ? tag : tag.left(dash);
  const QString part = dash < 0 ? QString() : tag.mid(dash + 1);
  const int status = Status(key);
  if (status == 1 || status == 2)
    font.style |= fsBold;
  else if (!keepBold)
    font.style &= ~fsBold;
  // The title colour needs both status 2 and the caption part. An item still to be reviewed gets
  // bold only, the item number keeps its link colour, and a tag without a dash has no part and is
  // never coloured.
  if (status == 2 && part.compare(QLatin1String("caption"), Qt::CaseInsensitive) == 0)
    font.color = TitleColor(font.color);
  return font;
}

TMarkupFont TSectionSummaryScreen::SummaryTextLblFontTag(const QString& tag, TMarkupFont font) {
  return StatusFont(tag, font, false);
}

// The icon marks items that need review. An item with complete data has none and is told apart by
// its font.
TTextLblKind TSectionSummaryScreen::SummaryTextLblIconTag(const QString& key) {
  return Status(key) == 1 ? tlkAttention : tlkNone;
}

void TSectionSummaryScreen::SummaryTextLblScreenClick(int screen) { MoveInterviewTo(screen); }

// The last step of each summary's constructor. Totals have to be recalculated before it, since the
// label may ask for amounts as soon as it has the text.
void TSectionSummaryScreen::PutLines() {
  SummaryTextLbl->SetCalculateHeight(true);
  SummaryTextLbl->SetText(FLines);
  Loaded();
}

// Income summary.

namespace {
QStringList IncomeLines() {
  struct R {
    const char* key;
    const char* label;
    int help;
    const char* caption;
    int screen;
    // An initializer_list does not own its elements: they live as long as the local rows, so an R
    // must not be kept beyond this function.
    std::initializer_list<TAmount> amounts;
  };
  // Credits stand at column 500 and income at 700, as the heading line has it; two rows also use
  // 600 for an amount between them. Managed funds has an empty list and shows only its label and
  // caption.
  const R rows[] = {
      {"Salary", "1.", 655, "Salary or wages", 501, {{500, 1347}, {700, 394}}},
      {"Allowances", "2.", 119, "Allowances, earnings, tips, director's fees, etc.", 601, {{500, 55}, {700, 56}}},
      {"Lumpsums", "3.", 655, "Employer lump sum payments", 501, {{500, 1348}, {700, 395}}},
      {"Termination", "4.", 1169, "Employment termination payments", 701, {{500, 63}, {700, 599}}},
      {"GovernmentAllowances", "5.", 2, "Kelvandian Government allowances and payments", 801, {{500, 64}, {700, 65}}},
      {"Pensions", "6.", 14, "Kelvandian Government pensions and allowances", 901, {{500, 66}, {700, 67}}},
      {"Otherpensions",
       "7.",
       667,
       "Kelvandian annuities and superannuation income streams",
       1001,
       {{500, 70}, {700, 71}}},
      {"Superlumpsum", "8.", 857, "Kelvandian superannuation lump sum payments", 2901, {{500, 2442}, {700, 2443}}},
      {"Attributedpsi", "9.", 398, "Attributed personal services income", 1101, {{500, 385}, {700, 386}}},
      {"Interest", "10.", 123, "Gross interest", 1301, {{500, 74}, {700, 73}}},
      {"Dividends", "11.", 29, "Dividends", 1401, {{500, 78}, {700, 445}}},
      {"EmployeeShareScheme", "12.", 69, "Employee share schemes", 3201, {{500, 2698}, {700, 2578}}},
      {"Funds", "MF", 583, "Managed funds", 301, {}},
      {"partnershipsAndTrusts", "13.", 149, "Partnerships and trusts", 1502, {{500, 1349}, {600, 2586}, {700, 446}}},
      {"Psi", "14.", 478, "Personal services income (PSI)", 1601, {{500, 1350}, {700, 387}}},
      {"Business", "15.", 697, "Net income or loss from business", 1701, {{500, 1351}, {700, 364}}},
      {"Businessloss", "16.", 142, "Deferred non-commercial business losses", 1801, {{700, 392}}},
      {"Farm", "17.", 740, "Net farm management deposits or withdrawals", 1901, {{700, 167}}},
      {"Cgt", "18.", 674, "Capital gains", 2001, {{700, 174}}},
      {"Foreignent", "19.", 1047, "Foreign entities", 2201, {{700, 416}}},
      {"Foreignsource",
       "20.",
       271,
       "Foreign source income and foreign assets or property",
       2301,
       {{600, 192}, {700, 418}}},
      {"Rent", "21.", 134, "Rent", 2401, {{700, 199}}},
      {"Bonuses", "22.", 147, "Bonuses from life insurance companies and friendly societies", 2501, {{700, 200}}},
      {"fmis", "23.", 791, "Forestry managed investment scheme income", 3001, {{700, 2465}}},
      {"Other", "24.", 86, "Other income", 2601, {{500, 206}, {700, 432}}},
  };
  QStringList lines{QStringLiteral("<AR;X500;T1>Credits/Tax withheld<AR;X700>Income<.>")};
  bool first = true;
  for (const R& r : rows) {
    lines << ItemLine(kIncomeLayout, QString::fromLatin1(r.key), QString::fromLatin1(r.label), r.help,
                      QString::fromUtf8(r.caption), r.screen, r.amounts, QString(),
                      first ? QStringLiteral("Y15;") : QString());
    first = false;
  }
  // Both totals are ordinary tags. Field 1352 is adjusted when SummaryTextLblScreenTag answers it,
  // so the figure shown can differ from the one stored.
  lines << QString() << QStringLiteral("<AL;X42;T1>Total<T0;AR;X500;V1352><AR;X700;V80><.>");
  return lines;
}

// The lines do not change: they are written out once.
const QStringList& IncomeSummaryLines() {
  static const QStringList lines = IncomeLines();
  return lines;
}
}  // namespace

TQIncSum::TQIncSum(QWidget* parent)
    : TSectionSummaryScreen(QStringLiteral("Income summary"), 300, IncomeSummaryLines(), parent) {
  // The amounts are read from the return as the screen is made and the statuses kept for its
  // showing: the label lays its lines out once and paints what it laid out.
  SummaryTextLbl->SetKeepsTagAnswers(true);
  // All recalculation comes before PutLines because the label keeps its first answers: a total
  // refreshed afterwards would stay stale on this screen.
  RecalcForeignIncome();
  RecalcDerived();
  CalcAllowancesTotals();
  CalcGovernmentPaymentTotals();
  CalcSalaryWagesTotals();
  CalcManagedFundTotals();
  PutLines();
}

void TQIncSum::RegisterHooks() {
  RegisterNextHook([this](QObject* sender) { ChildFormYesNoClick(sender); });
}

void TQIncSum::ChildFormYesNoClick(QObject* sender) {
  // Other buttons leave the position alone. Only the position is set, because the frame shows it
  // when the hook returns.
  if (IsNextButton(sender)) SetInterviewPosition(3501);
}

// Answers the V tags of the lines with display text; an empty string leaves the column blank.
// Credits and the adjusted totals get two fixed decimals, while the default branch drops needless
// ones.
QString TQIncSum::SummaryTextLblScreenTag(int f) {
  switch (f) {
    case 55:
    case 63:
    case 64:
    case 66:
    case 70:
    case 74:
    case 206:
    case 385:
    case 1347:
    case 1348:
    case 1349:
    case 1350:
    case 1351:
    case 2442: {
      // Amounts under a tenth of a cent count as nothing, which keeps rounding remainders from
      // showing as 0.00. Thus 12.5 gives "12.50" and 0.0005 gives an empty text.
      const double v = Value(f);
      return v < 0.001 ? QString() : Money(v);  // credits never show below zero
    }
    case 78: {
      // The row names only field 78, but its amount is the sum with field 77: 30 and 20 show as
      // "50.00".
      const double v = Value(77) + Value(78);
      return std::fabs(v) < 0.001 ? QString() : Money(v);
    }
    case 192: return std::fabs(Value(192)) < 0.001 ? QString() : Money(Value(192));
    case 1352: {
      // Field 226 is listed as item C1 on the other-items summary, so it is taken out of this
      // total. The absolute value is tested, so a negative difference is shown with its sign,
      // unlike the single credits above.
      const double v = Value(1352) - Value(226);
      return std::fabs(v) < 0.001 ? QString() : Money(v);
    }
    default: {
      const double v = Value(f);
      return v != 0 ? FormatFloat(QStringLiteral("###,###,###.##"), v) : Text(f);
    }
  }
}

// Deductions summary.

namespace {
QStringList DeductionLines() {
  const TSummaryItem rows[] = {
      {"Car", "D1.", 51, "Work-related car expenses", 3601, 81},
      {"Travel", "D2.", 174, "Work-related travel expenses", 3701, 83},
      {"Clothing", "D3.", 53, "Work-related clothing, laundry and dry-cleaning", 3801, 84},
      {"Selfeducation", "D4.", 54, "Work-related self-education expenses", 3901, 86},
      {"Otherexpenses", "D5.", 55, "Other work-related expenses", 4001, 88},
      {"Pool", "D6.", 281, "Low value pool deduction", 4101, 1334},
      {"Intdeducts", "D7.", 61, "Interest deductions", 4201, 89},
      {"Divdeducts", "D8.", 1400, "Dividend deductions", 4401, 2686},
      {"Donations", "D9.", 62, "Gifts or donations", 4301, 90},
      {"Managingtax", "D10.", 63, "Cost of managing tax affairs", 4501, 93},
      {"Film", "D11.", 65, "Kelvandian film industry incentives", 4601, 210},
      {"Deductibleuppforeign", "D12.", 264,
       "Deductible amount of undeducted purchase price of a foreign pension or annuity", 4701, 211},
      {"Supercontribution", "D13.", 758, "Personal superannuation contributions", 4801, 214},
      {"Projectpool", "D14.", 59, "Deduction for project pool", 4901, 1304},
      {"forestry", "D15.", 9085, "Forestry managed investment scheme deductions", 5901, 2428},
      {"Otherdeducts", "D16.", 66, "Other deductions", 5001, 98},
  };
  // These rows give no text, as each has a field; the amounts and the total below share column
  // 600.
  QStringList lines = SummaryItemLines(kPartLayout.labelX, kPartLayout.captionX, 600, rows);
  lines << QString() << QStringLiteral("<AL;X47;T1>Total deductions<T0;AR;X600;V95><.>") << QString();
  lines << ItemLine(kPartLayout, QStringLiteral("Losses"), QStringLiteral("L1."), 56,
                    QStringLiteral("Tax losses of earlier income years claimed this income year"), 5101, {{600, 378}});
  // Repeats item L1 with the same key, so both lines always have the same status font and icon.
  // The amount carried forward stands at column 550, apart from the claimed one at 600.
  lines << ItemLine(kPartLayout, QStringLiteral("Losses"), QStringLiteral("L1."), 56,
                    QStringLiteral("Losses of earlier years carried forward"), 5101, {{550, 2042}});
  return lines;
}
}  // namespace

TQDedSum::TQDedSum(QWidget* parent)
    : TSectionSummaryScreen(QStringLiteral("Deductions summary"), 77, DeductionLines(), parent) {
  // Registered while the screen is built, not through RegisterHooks as on the income summary, so
  // it is in place before the first showing.
  RegisterNextHook([this](QObject* sender) { ChildFormYesNoClick(sender); });
  RecalcDerived();
  PutLines();
}

void TQDedSum::ChildFormYesNoClick(QObject* sender) {
  if (!IsNextButton(sender)) return;
  SetInterviewPosition(5401);
  // Besides the position, the frame's own current number is set to the same screen. The two values
  // have to agree, so change both together.
  if (SummaryScreenHooks().setCurrentScreenNo) SummaryScreenHooks().setCurrentScreenNo(5401);
}

QString TQDedSum::SummaryTextLblScreenTag(int f) { return Plain(f); }

// Tax offsets summary.

namespace {
QStringList OffsetLines() {
  const TSummaryItem rows[] = {
      {"Spouseorkid", "T1.", 797, "Spouse (without dependent child or student), child-housekeeper or housekeeper", 5501,
       99, ""},
      {"Senior", "T2.", 219, "Senior Kelvandians", 5601, 103, ""},
      {"Pensioner", "T3.", 663, "Pensioner", 5301, 68, ""},
      {"Annuity", "T4.", 220, "Kelvandian superannuation income stream", 5701, 109, ""},
      {"Healthinsurance", "T5.", 214, "Private health insurance", 5801, 106, ""},
      {"EducationTaxRef", "T6.", 288, "Education tax refund", 2801, 2596, ""},
      {"Spousesuper", "T7.", 824, "Superannuation contributions on behalf of your spouse", 6101, 219, ""},
      {"Forces", "T8.", 45, "Zone or overseas forces", 6201, 220, ""},
      {"Medical", "T9.", 47, "20% tax offset on net medical expenses over the threshold amount", 6301, 221, ""},
      {"Parent", "T10.", 817, "Parent, spouse's parent or invalid relative", 6401, 222, ""},
      {"Landcare", "T11.", 628, "Landcare and water facility", 6501, 257, ""},
      {"Matureage", "T12.", 291, "Net income from working (supplementary section)", 6510, 0,
       "see Mature age worker below"},
      {"Entrepreneurs", "T13.", 455, "Entrepreneurs tax offset", 6551, 0, "see Entrepreneurs tax offset below"},
      {"Otheroffsets", "T14.", 537, "Other tax offsets", 6601, 223, ""},
  };
  QStringList lines = SummaryItemLines(kPartLayout.labelX, kPartLayout.captionX, 600, rows);
  lines << QString() << QStringLiteral("<AL;X47;T1>Total tax offsets<T0;AR;X600;V112><.>") << QString();
  // Items T12 and T13 point here for their amounts. These lines reuse the keys and target screens
  // of their rows, so font and link match, and their amounts stand at column 480, away from the
  // totalled ones at 600.
  lines << QStringLiteral(
      "<fMatureage-Caption;X47;AL;G6510>Mature age worker (not included in total tax offsets)<G;AR;X480;V2055><.>");
  lines << QStringLiteral(
      "<fEntrepreneurs-Caption;X47;AL;G6551>Entrepreneurs tax offset (not included in total tax offsets)"
      "<G;AR;X480;V2115><.>");
  return lines;
}
}  // namespace

TQRebSum::TQRebSum(QWidget* parent)
    : TSectionSummaryScreen(QStringLiteral("Tax offsets summary"), 0, OffsetLines(), parent) {
  RecalcDerived();
  PutLines();
}

QString TQRebSum::SummaryTextLblScreenTag(int f) {
  // Tested first because these fields hold codes: number formatting could alter them, for instance
  // by grouping digits.
  if (f == 103 || f == 68) return Text(f);  // offset codes
  if (Value(f) != 0) return FormatFloat(QStringLiteral("###,###,###.##"), Value(f));
  // A zero total shows nothing, while a zero in an item's own field falls through to the text
  // stored for it.
  if (f == 112) return {};
  return Text(f);
}

TMarkupFont TQRebSum::SummaryTextLblFontTag(const QString& tag, TMarkupFont font) {
  // Keeps bold that the markup has already set, so an item with status 0 is not made lighter on
  // this summary.
  return StatusFont(tag, font, true);
}

// Other-items summary.

namespace {
QStringList OtherItemLines() {
  QStringList lines;
  lines << ItemLine(kOtherLayout, QStringLiteral("Under18"), QStringLiteral("A1."), 685, QStringLiteral("Under 18"),
                    7001, {{600, 121}});
  lines << ItemLine(kOtherLayout, QStringLiteral("Parttaxfree"), QStringLiteral("A2."), 75,
                    QStringLiteral("Part-year tax-free threshold"), 7101, {{600, 883}});
  // ItemLine ends in "<G><.>" when it has no amount, and the replacement puts the pointer to the
  // lines below in that place. If ItemLine's ending changes, nothing is replaced and the text
  // disappears without an error.
  lines << ItemLine(kOtherLayout, QStringLiteral("SuperCoContribution"), QStringLiteral("A3."), 423,
                    QStringLiteral("Super co-contribution"), 7801, {})
               .replace(QStringLiteral("<G><.>"), QStringLiteral("<G;AL;X423>see Super co-contribution below<.>"));
  lines << ItemLine(kOtherLayout, QStringLiteral("Familytrust"), QStringLiteral("A4."), 633,
                    QStringLiteral("Amount on which family trust distribution tax has been paid"), 7201, {{600, 107}});
  lines << ItemLine(kOtherLayout, QStringLiteral("Earlypayments"), QStringLiteral("C1."), 39,
                    QStringLiteral("Credit for interest on early payments"), 6901, {{600, 226}});
  // 9999 is not read as a field: the tag method answers it with Y or N from the two check fields
  // of this question.
  lines << ItemLine(kOtherLayout, QStringLiteral("TOFA"), QStringLiteral("F1."), 1229,
                    QStringLiteral("Taxation of financial arrangements (TOFA)"), 7251, {{600, 9999}});
  lines << QStringLiteral("<AL;X30;T1>Super co-contribution<.>");
  lines << QStringLiteral("<AL;X30>Income from investment, partnership and other income<AR;X600;V2677><.>");
  lines << QStringLiteral("<AL;X30>Income from employment and business<AR;X600;V2678><.>");
  lines << QStringLiteral("<AL;X30>Deductions from business income<AR;X600;V2679><.>");
  return lines;
}
}  // namespace

TQOthSum::TQOthSum(QWidget* parent)
    : TSectionSummaryScreen(QStringLiteral("Other items summary"), 88, OtherItemLines(), parent) {
  // Of the summaries only this one also asks for a new tax estimate. It comes first, then the
  // derived fields, and the lines are handed over after both.
  if (SummaryScreenHooks().calcTaxEstimate) SummaryScreenHooks().calcTaxEstimate();
  RecalcDerived();
  PutLines();
}

void TQOthSum::RegisterHooks() {
  RegisterNextHook([this](QObject* sender) { ChildFormYesNoClick(sender); });
}

// Does not look at the sender: whatever button calls the hook leads to 3101. It posts the show
// message as well, where the income summary sets the position only.
void TQOthSum::ChildFormYesNoClick(QObject*) { MoveInterviewTo(3101); }

QString TQOthSum::SummaryTextLblScreenTag(int f) {
  switch (f) {
    case kTaxFreeThresholdField: {
      // Goes through NavFieldAmount so that the navigator and this summary agree: the column stays
      // empty unless a part-year threshold is claimed, even though the field itself holds the
      // threshold used by the estimate.
      const double claimed = NavFieldAmount(f);
      return claimed != 0 ? FormatFloat(QStringLiteral("###,###,###.##"), claimed) : QString();
    }
    case 226: {
      // Read without the second argument, so the entered-zero marker arrives as itself. Amounts
      // above it are formatted, the marker shows as "0.00", and what remains gives an empty text.
      const double v = GetFieldVal(226);  // an entered zero shows as 0.00
      if (v > ENTERED_ZERO) return FormatFloat(QStringLiteral("###,###,###.00"), v);
      return v == ENTERED_ZERO ? QStringLiteral("0.00") : QString();
    }
    case 9999: {
      QString answer;
      if (FieldChecked(2702)) answer = QStringLiteral("Y");
      // Tested second, so N wins should both fields be checked; with neither checked the answer
      // stays empty.
      if (FieldChecked(2703)) answer = QStringLiteral("N");
      return answer;
    }
    case 2677:
    case 2678:
    case 2679: {
      // Taken as text to tell an empty field from a zero: empty shows nothing, "0" shows "0". The
      // text must be a plain number, since one with grouping commas such as "1,234" does not parse
      // and throws.
      const QString text = Text(f);
      if (text.isEmpty()) return {};
      bool ok = false;
      const double v = text.trimmed().toDouble(&ok);
      if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
      return FormatFloat(QStringLiteral("###,###,##0.##"), v);
    }
    default: return Plain(f);
  }
}

// Medicare summary.

namespace {
QStringList MedicareLines() {
  // The font tag and the amount are given separately because they can name different fields: the
  // line on cover for the whole period takes its font from 2068 and its answer from 120.
  auto sub = [](int font, const QString& caption, int value) {
    return QStringLiteral("<f%1;AR;X550>%2<AR;X600;V%3><.>").arg(font).arg(caption).arg(value);
  };
  const QString dash(QChar(0x2013));
  QStringList lines;
  // The icon tag is cut out of the finished line, so M1 never shows the review mark that M2 can
  // have. This relies on ItemLine putting the icon at the end of its first tag.
  lines << ItemLine(kPartLayout, QStringLiteral("M1"), QStringLiteral("M1."), 42,
                    QStringLiteral("Medicare levy reduction or exemption"), 7401, {})
               .replace(QStringLiteral(";iM1>"), QStringLiteral(">"));
  lines << sub(113, QStringLiteral("Number of dependent children and students"), 113);
  lines << sub(114, QStringLiteral("Full 1.5% levy exemption %1 number of days").arg(dash), 114);
  lines << sub(116, QStringLiteral("Half 1.5% levy exemption %1 number of days").arg(dash), 116);
  lines << QString();
  lines << ItemLine(kPartLayout, QStringLiteral("M2"), QStringLiteral("M2."), 860,
                    QStringLiteral("Medicare levy surcharge"), 7501, {});
  lines << sub(2068, QStringLiteral("Covered for whole period"), 120);
  lines << sub(117, QStringLiteral("Number of days not liable for surcharge"), 117);
  lines << sub(118, QStringLiteral("Number of dependent children"), 118);
  return lines;
}
}  // namespace

TQMedSum::TQMedSum(QWidget* parent)
    : TSectionSummaryScreen(QStringLiteral("Medicare items summary"), 88, MedicareLines(), parent) {
  SetAutoTabOrder(false);
  SummaryTextLbl->SetTransparent(false);
  RecalcDerived();
  PutLines();
}

QString TQMedSum::SummaryTextLblScreenTag(int f) {
  // One Y/N answer comes from two fields: an X in 120 gives Y, otherwise an X in 119 gives N. With
  // neither, the code goes on to show the text of 120 as it stands.
  if (f == 120) {
    if (Text(120) == QLatin1String("X")) return QStringLiteral("Y");
    if (Text(119) == QLatin1String("X")) return QStringLiteral("N");
  }
  return Text(f);
}

// Handles two kinds of tag. A whole number such as "114" is a field, made bold and coloured when
// it has text; the others are item keys with a part, such as "M2-Caption". Bold is cleared first,
// so only the rules below can set it.
TMarkupFont TQMedSum::SummaryTextLblFontTag(const QString& tag, TMarkupFont font) {
  font.style &= ~fsBold;
  bool whole = false;
  const int n = tag.toInt(&whole);
  if (whole) {
    if (!Text(n).isEmpty()) {
      font.style |= fsBold;
      font.color = TitleColor(font.color);
    }
    return font;
  }
  const int dash = tag.indexOf(QLatin1Char('-'));
  const QString key = dash < 0 ? tag : tag.left(dash);
  const bool caption = dash >= 0 && tag.mid(dash + 1).compare(QLatin1String("caption"), Qt::CaseInsensitive) == 0;
  if (key.compare(QLatin1String("M1"), Qt::CaseInsensitive) == 0) {
    // M1 is judged by whether its question has data, so it has no separate look for "needs
    // review". M2 follows the status: 1 gives bold, and only 2 also colours the caption.
    if (TaxQuestionHasData(m1)) {
      font.style |= fsBold;
      if (caption) font.color = TitleColor(font.color);
    }
  } else if (key.compare(QLatin1String("M2"), Qt::CaseInsensitive) == 0) {
    const int status = Status(key);
    if (status == 1 || status == 2) font.style |= fsBold;
    if (status == 2 && caption) font.color = TitleColor(font.color);
  }
  return font;
}

// ---- introductions ----

QStringList IntroductionLines(const TIntroWords& w) {
  // Exactly one of these two strings is empty: the "<X0>" mark that ends an indent stands either
  // at the end of an option or at the start of the text after it.
  const QString atEnd = w.marksAtLineEnd ? QStringLiteral("<X0>") : QString();
  const QString atStart = w.marksAtLineEnd ? QString() : QStringLiteral("<X0>");
  const QString stepping = QStringLiteral(
      "Use the <T1>Yes<.>, <T1>No<.> and <T1>Next<.> buttons located at the bottom of the screen to step through the "
      "interview process.");
  const QString view = QStringLiteral(
      "To see what <@qivo> has written to your tax return, select <T1>View<.> in the <T1>Menu bar<.> and then choose "
      "'Tax return view'. To return, you will need to select <T1>View<.> in the <T1>Menu bar<.> and then choose "
      "'Return to interview'.");
  QStringList l;
  // Section 1 explains the three ways through the interview. Only the literal texts get place
  // markers filled in; the shared sentences are joined on afterwards.
  l << QStringLiteral("<s1>") + w.opening1 << QString()
    << QStringLiteral("You have three options for navigating through the %1 section.").arg(w.sectionNoun) << QString()
    << QStringLiteral("1.<X20>") + stepping + atEnd << QString()
    << atStart +
           QStringLiteral(
               "2.<X20>Use the <T1>Menu bar<.> located at the top of the screen. Select <T1>%1<.> and "
               "then choose the relevant %2 to go directly to that item.")
               .arg(w.menu, w.itemWords) +
           atEnd
    << QString()
    << atStart +
           QStringLiteral(
               "3.<X20>Use the <T1>Navigator<.> located at the left-hand side of the screen. Click on "
               "the relevant %1 to go directly to that item.")
               .arg(w.itemWords) +
           atEnd
    << QString()
    << atStart + QStringLiteral(
                     "To view the %1s you have entered, select <T1>%2<.> in the <T1>Menu bar<.> and then "
                     "choose '%3'. Alternatively, click <T1>%3<.> in the <T1>Navigator<.>.")
                     .arg(w.itemWords, w.menu, w.summary)
    << QString() << view << QStringLiteral(";");
  if (w.marksAtLineEnd) l << QStringLiteral("\r");
  // Section 2 is the shorter text: it keeps the buttons and the tax return view but leaves out the
  // two ways of jumping straight to an item.
  l << QStringLiteral("<s2>") + w.opening2 << QString() << stepping << QString() << view;
  return l;
}

TSectionIntroScreen::TSectionIntroScreen(const QString& caption, const TIntroWords& words, QWidget* parent)
    : TChildForm(parent) {
  setWindowTitle(caption);
  ShowNextButton = ShowPrevButton = ShowCloseButton = true;
  resize(620, 460);
  TextLbl1 = new TTextLbl(this);
  TextLbl1->setObjectName(QStringLiteral("TextLbl1"));
  TextLbl1->setGeometry(8, 8, 600, 300);
  TextLbl1->SetCalculateHeight(true);
  TextLbl1->SetText(IntroductionLines(words));
  const bool visionImpaired = VisionImpairedMode;
  // Chosen before TextLbl2 is placed, because the section shown affects how tall this label gets.
  // If it ends at 290 the next label stays at 320; if it ends at 350 the next one moves down to
  // 362.
  TextLbl1->SetCurrentSection(visionImpaired ? 2 : 1);
  TextLbl2 = new TTextLbl(this);
  TextLbl2->setObjectName(QStringLiteral("TextLbl2"));
  // Below the introduction, however many lines it wraps into.
  TextLbl2->setGeometry(8, std::max(320, TextLbl1->geometry().bottom() + 12), 600, 40);
  TextLbl2->SetText(QStringLiteral(
      "You will not be able to use the <T1>Menu bar<.> or the <T1>Navigator<.> when completing certain sections of the "
      "<@qivo> interview. This ensures the information written to your tax return will be correct."));
}

void TSectionIntroScreen::showEvent(QShowEvent* event) {
  TChildForm::showEvent(event);
  if (SummaryScreenHooks().hideHelpButton) SummaryScreenHooks().hideHelpButton();
  RegisterHooks();
}

TQIncOvr_01::TQIncOvr_01(QWidget* parent)
    : TSectionIntroScreen(
          QStringLiteral("Income section"),
          {QStringLiteral("This is where you enter the details of income you have received."),
           QStringLiteral("This is where you enter the details of income you have received."), QStringLiteral("income"),
           QStringLiteral("Income"), QStringLiteral("income item"), QStringLiteral("Income summary")},
          parent) {
  // Loaded is left to the derived constructors because one of them, the deductions introduction,
  // still adds controls after the base part is built.
  Loaded();
}

void TQIncOvr_01::RegisterHooks() {
  RegisterNextHook([](QObject*) { SetInterviewPosition(501); });
}

TQDedOvr_01::TQDedOvr_01(QWidget* parent)
    : TSectionIntroScreen(
          QStringLiteral("Deductions section"),
          {QStringLiteral("This is where you enter the details of deductions you are entitled to claim."),
           QStringLiteral("This is where you enter the details of deductions you are entitled to claim."),
           QStringLiteral("deductions"), QStringLiteral("Deductions"), QStringLiteral("deduction item"),
           QStringLiteral("Deductions summary")},
          parent) {
  // Replaces the text set by the base constructor with marked-up lines; the label's position is
  // kept.
  TextLbl2->SetText(QStringList{
      QStringLiteral("<s1;X10>You will not be able to use the <T1>Menu bar<.> or the <T1>Navigator<.> when completing "
                     "certain sections of the <@qivo> interview. This ensures the information written to your tax "
                     "return will be correct<.>."),
      QStringLiteral(";")});
  OccupationLbl = new TTextLbl(this);
  OccupationLbl->setObjectName(QStringLiteral("OccupationLbl"));
  // Placed relative to TextLbl2, so it moves down too when a long introduction has pushed that
  // label lower. The label above is 40 high, which leaves a gap of 10.
  OccupationLbl->setGeometry(8, TextLbl2->y() + 50, 600, 40);
  OccupationLbl->SetText(QStringList{
      QStringLiteral("<s1;S10;Al;X10>The ZRV has prepared special tax information for some occupations. To see "
                     "information on the common expenses you might incur, and the claims that can and cannot be made, "
                     "see information for <C12;T4;J60>specific occupations<.>."),
      QStringLiteral(";")});
  // The link of the occupation text leads to the revenue office's page, not to a help topic.
  OccupationLbl->OnJumpClick = [this](TTextLbl*, int, const QString&) { OccupationLblScreenClick(); };
  OccupationLbl->OnScreenClick = [this](TTextLbl*, int) { OccupationLblScreenClick(); };
  TextLbl2->OnScreenClick = [this](TTextLbl*, int) { OccupationLblScreenClick(); };
  // The same handler serves this event and the Next hook, so both ways of leaving the screen
  // follow the same choice.
  OnYesNoClick = [this](QObject* sender) { UserYesNo(sender); };
  Loaded();
}

QString TQDedOvr_01::OccupationInfoAddress() {
  return QStringLiteral("https://www.zrv.gov.kv/individuals/occupations");
}

void TQDedOvr_01::OccupationLblScreenClick() { OpenWebLink(OccupationInfoAddress()); }

void TQDedOvr_01::RegisterHooks() {
  RegisterNextHook([this](QObject* sender) { UserYesNo(sender); });
}

// Picks the first screen that applies, and the order matters: with both the advisory due and field
// 2344 checked, the advisory at 3502 comes first. The sender plays no part.
void TQDedOvr_01::UserYesNo(QObject*) {
  if (NeedsReview(QStringLiteral("TQPlad")))
    SetInterviewPosition(3502);  // the pre-lodgment advisory
  else if (FieldChecked(2344))
    SetInterviewPosition(3511);  // prior-year deduction information
  else
    SetInterviewPosition(3601);
}

TQTaxOffOvr_01::TQTaxOffOvr_01(QWidget* parent)
    : TSectionIntroScreen(
          QStringLiteral("Tax offsets section"),
          {QStringLiteral("This is where you enter the details of tax offsets you are entitled to claim."),
           QStringLiteral("This is where you enter the details of tax offsets you are entitled to claim."),
           QStringLiteral("tax offset"), QStringLiteral("Tax offsets"), QStringLiteral("tax offset item"),
           QStringLiteral("Tax offsets summary")},
          parent) {
  Loaded();
}

void TQTaxOffOvr_01::RegisterHooks() {
  RegisterNextHook([this](QObject* sender) { NextClick(sender); });
}

void TQTaxOffOvr_01::NextClick(QObject*) {
  // Income too high for the dependant offsets: the screen that explains it.
  const bool hasSpouse = !GetFieldAsText(262).isEmpty();
  // Incomes are calculated only once their details are complete, so a half-filled return goes on
  // to 5501. Without a spouse 160,000 leads to 5533, but exactly 150,000 does not.
  bool tooHigh = IsTaxpayerATIComplete() && CalcTaxpayerATI() > 150000;
  // With a spouse the family's income must be over the limit in addition to the taxpayer's own:
  // 140,000 for the taxpayer and 200,000 for the family still leads to 5501, because the first
  // test has failed.
  if (hasSpouse) tooHigh = tooHigh && IsSpouseATIComplete() && CalcFamilyATI(false) > 150000;
  // Also posts the show message, where the income, deductions and other-items introductions set
  // the position only.
  MoveInterviewTo(tooHigh ? 5533 : 5501);
}

// The closing true sets marksAtLineEnd; the other introductions leave it out and get the marks at
// the start of lines. It also adds the extra "\r" line between the two sections of the text.
TQOthOvr_01::TQOthOvr_01(QWidget* parent)
    : TSectionIntroScreen(QStringLiteral("Other items section"),
                          {QStringLiteral("This is where you enter the details of other items you may be required to "
                                          "complete. Check to see if any of these items apply to you."),
                           QStringLiteral("This is where you enter the details of other items you may be required to "
                                          "complete. Check to see if any of these items apply to you."),
                           QStringLiteral("other items"), QStringLiteral("Other items"), QStringLiteral("item"),
                           QStringLiteral("Other items summary"), true},
                          parent) {
  Loaded();
}

void TQOthOvr_01::RegisterHooks() {
  RegisterNextHook([](QObject*) { SetInterviewPosition(7001); });
}

// Here the two openings differ: section 1 refers to item M2 with bold markup, while section 2,
// used in vision-impaired mode, says it in plain words. The other introductions pass the same
// sentence twice.
TQMedOvr_01::TQMedOvr_01(QWidget* parent)
    : TSectionIntroScreen(
          QStringLiteral("Medicare items section"),
          {QStringLiteral(
               "This is where you enter the details of Medicare levy exemptions and reductions and determine "
               "your liability for the Medicare levy surcharge. Most Kelvandians are liable to pay the "
               "Medicare levy. Also,  it is compulsory for Kelvandian taxpayers to answer item <T1>M2<.> "
               "\u2013 Medicare levy surcharge."),
           QStringLiteral(
               "This is where you enter the details of Medicare levy exemptions and reductions and determine "
               "your liability for the Medicare levy surcharge. The Medicare levy surcharge question is "
               "compulsory for Kelvandian tax payers."),
           QStringLiteral("Medicare items"), QStringLiteral("Medicare items"), QStringLiteral("Medicare item"),
           QStringLiteral("Medicare items summary")},
          parent) {
  Loaded();
}
