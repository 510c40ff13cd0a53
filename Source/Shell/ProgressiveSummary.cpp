/*
 * Shows what the return holds so far as a tree of headings and item rows, and lets the user jump
 * from a row into the interview. The screen's constructor first recalculates totals and settles
 * some reviews, then decides whether lodgment is offered, and only then fills the tree, because
 * the rows merely read stored fields and review marks. Row contents live in the node's Data: Apply
 * copies the caption and picture into column 0, while the delegate paints the amounts from Data
 * whenever column 1 is drawn. Mouse releases in the tree come back to the screen through two
 * callbacks, which jump or open and close headings.
 */
#include "ProgressiveSummary.h"

#include "Accessibility.h"
#include "AppMessages.h"
#include "FieldStore.h"
#include "ForeignIncome.h"
#include "InterviewPosition.h"
#include "Item13Totals.h"
#include "ItemTotals.h"
#include "ReviewManager.h"
#include "ScreenNavigationConfig.h"
#include "TableLayouts.h"
#include "TaxQuestions.h"
#include "WordRoom.h"
#include "XMLResources.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>
#include <optional>

namespace {
const QString kNoData = QStringLiteral("No data present");
const QString kM1Caption = QStringLiteral("M1 - Medicare levy reduction or exemption");
const QString kM2Caption = QStringLiteral("M2 - Medicare levy surcharge (MLS)");
const QString kHelpSfssKey = QStringLiteral("TQDownloadedHELPSFSSData");
const QString kEnDash = QString(QChar(0x2013));

double Value(int field) { return GetFieldVal(field, true); }
// Removes the rounding residue of a sum or difference. The amounts column draws whatever is not
// exactly 0, so a residue of 0.0000001 would otherwise appear as 0.00.
double NotTiny(double v) { return std::fabs(v) < 0.001 ? 0.0 : v; }
bool HasData(TTaxQuestion q) { return TaxQuestionHasData(q); }

QPixmap ReviewPicture() {
  // Built on the first call and then shared. A pixmap needs the running GUI application, so it
  // must not become a namespace-level constant.
  static const QPixmap p = KindPicture(tlkAttention).scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return p;
}
QPixmap PlainPicture() {
  // A transparent picture of the same 16 by 16 size keeps the captions of unmarked rows in line
  // with those of marked rows.
  static QPixmap p = [] {
    QPixmap m(16, 16);
    m.fill(Qt::transparent);
    return m;
  }();
  return p;
}

// Paints the amounts column: the middle text right-aligned at 265, credits at 165 and income
// 15 pixels short of the right edge.
class TAmountsDelegate : public QStyledItemDelegate {
 public:
  TAmountsDelegate(TSummaryTree* tree) : QStyledItemDelegate(tree), FTree(tree) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The base class paints the background and selection first. Column 1 has no item text of its
    // own, so the amounts drawn afterwards do not collide with anything.
    QStyledItemDelegate::paint(painter, option, index);
    const TSummaryNode* node = FTree->Node(index);
    if (!node) return;
    const TSummaryColumnTexts t = SummaryColumnTexts(node->Data, !index.parent().isValid());
    const QRect r = option.rect;
    const QFontMetrics fm(option.font);
    const int y = (r.top() + r.bottom() - fm.height()) / 2;
    painter->save();
    painter->setFont(option.font);
    // Draws the text so that it ends at x, in a box 200 pixels wide to the left of it; amounts of
    // different lengths therefore line up on their last digit.
    auto right = [&](const QString& s, int x) {
      if (!s.isEmpty()) painter->drawText(QRect(x - 200, y, 200, fm.height()), Qt::AlignRight | Qt::AlignVCenter, s);
    };
    right(t.other, r.left() + 265);
    right(t.tax, r.left() + 165);
    right(t.income, r.right() - 15);
    painter->restore();
  }

 private:
  TSummaryTree* FTree;
};
}  // namespace

TSummaryColumnTexts SummaryColumnTexts(const TSummaryNodeData& data, bool topLevel) {
  TSummaryColumnTexts t;
  // A heading whose middle text is just "0" shows nothing there, while a row below a heading keeps
  // its "0".
  if (!(topLevel && data.OtherText == QLatin1String("0"))) t.other = data.OtherText;
  if (data.TaxAmount != 0) t.tax = FormatFloat(QStringLiteral("###,###,##0.00"), data.TaxAmount);
  if (data.IncomeAmount != 0) t.income = FormatFloat(QStringLiteral("###,###,###"), data.IncomeAmount);
  return t;
}

// Call this after Data is complete and after the node has joined its parent: a node without a
// parent is taken for a heading and gets bold type. A later change of the caption or review mark
// needs another call, but the amounts do not, as they are read from Data when painted.
void TSummaryNode::Apply() {
  setText(0, Data.Caption);
  setIcon(0, QIcon(Data.ReviewMark ? ReviewPicture() : PlainPicture()));
  if (!parent()) {
    QFont f = font(0);
    f.setBold(true);
    setFont(0, f);
  }
}

// ---- the tree ----

TSummaryTree::TSummaryTree(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(2);
  header()->hide();
  header()->setStretchLastSection(false);
  // The screen places its column headings by these two widths of 400, and the delegate measures
  // from the edges of column 1, so the three must change together. The last section is not
  // stretched for the same reason.
  setColumnWidth(0, 400);
  setColumnWidth(1, 400);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  setMouseTracking(true);
  viewport()->setCursor(Qt::PointingHandCursor);
  setItemsExpandable(false);  // expanding and collapsing follow the screen's own rules
  setExpandsOnDoubleClick(false);
  setIndentation(20);
  setIconSize(QSize(16, 16));
  // The view does not take ownership of a column delegate; the tree is passed as its parent so
  // that it is freed with the tree.
  setItemDelegateForColumn(1, new TAmountsDelegate(this));
}

void TSummaryTree::mousePressEvent(QMouseEvent* event) {
  // Remembers where the press began, because RowClicked later passes this to ToggleHeading. A
  // press on the button strip that is released further right thus still counts as a button click.
  FDownOnButton = event->position().x() < ButtonArea;
  QTreeWidget::mousePressEvent(event);
}

void TSummaryTree::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double click arrives as press, release, double click, release. The first release has already
  // acted, so the flag makes the second one do nothing; otherwise a heading would open and close
  // again at once.
  FDoubleClick = true;
  event->accept();
}

void TSummaryTree::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  if (FDoubleClick) {
    FDoubleClick = false;
    return;
  }
  // The cast relies on the tree holding TSummaryNode items exclusively, so add no plain
  // QTreeWidgetItem. Below the last row itemAt gives null and the click is ignored.
  auto* node = static_cast<TSummaryNode*>(itemAt(event->position().toPoint()));
  if (!node) return;
  // The release position chooses the action: from 18 pixels on it is a row click, left of that a
  // button click, which counts only for a heading with children. In that strip, rows under a
  // heading do not react.
  if (event->position().x() >= ButtonArea) {
    if (OnRowClick) OnRowClick(node);
  } else if (!node->parent() && node->childCount() > 0 && OnButtonClick) {
    OnButtonClick(node);
  }
}

void TSummaryTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
  // Headings after the third and lower rows with children show no expand button.
  const TSummaryNode* node = Node(index);
  // The const_cast is needed only because indexOfTopLevelItem takes a non-const pointer; the node
  // is not changed.
  if (node && !node->parent() && indexOfTopLevelItem(const_cast<TSummaryNode*>(node)) > 2) return;
  if (node && node->parent() && node->childCount() > 0) return;
  QTreeWidget::drawBranches(painter, rect, index);
}

// ---- the screen ----

TALPTaxReturnSummary::TALPTaxReturnSummary(QWidget* parent) : TChildForm(parent) {
  setWindowTitle(QStringLiteral("Progressive summary"));
  ShowNextButton = true;
  ShowPrevButton = true;
  ShowCloseButton = true;
  resize(840, 470);

  TextLblA = new TTextLbl(this);
  TextLblA->setObjectName(QStringLiteral("TextLblA"));
  TextLblA->setGeometry(8, 8, 820, 48);
  TextLblA->SetText(QStringList{
      QStringLiteral("This screen allows you to view the details that are currently completed in your tax return."),
      QStringLiteral("Click on a heading with a '+' symbol to view the items within that heading."),
      QStringLiteral("Click on the item description text to jump to the interview screens for that item.")});
  TextLbl1 = new TTextLbl(this);
  TextLbl1->setObjectName(QStringLiteral("TextLbl1"));
  TextLbl1->setGeometry(8, 62, 76, 18);
  TextLbl1->SetText(QStringLiteral("Items with a"));
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(86, 62, 16, 16);
  Image1->setPixmap(ReviewPicture());
  TextLbl2 = new TTextLbl(this);
  TextLbl2->setObjectName(QStringLiteral("TextLbl2"));
  TextLbl2->setGeometry(106, 62, 700, 18);
  TextLbl2->SetText(QStringLiteral("symbol must be reviewed before you can lodge your tax return."));
  TaxHeadingLbl = new QLabel(QStringLiteral("Credits/\nTax withheld"), this);
  TaxHeadingLbl->setObjectName(QStringLiteral("TaxHeadingLbl"));
  TaxHeadingLbl->setAlignment(Qt::AlignRight | Qt::AlignBottom);
  // Tree left 8 plus first column 400 plus the credits edge 165 gives 573, and the label's width
  // of 100 is taken off so that it ends there. The income heading ends at 8 + 800 - 15 = 793 in
  // the same way.
  TaxHeadingLbl->setGeometry(8 + 400 + 165 - 100, 84, 100, 32);
  IncomeHeadingLbl = new QLabel(QStringLiteral("Income"), this);
  IncomeHeadingLbl->setObjectName(QStringLiteral("IncomeHeadingLbl"));
  IncomeHeadingLbl->setAlignment(Qt::AlignRight | Qt::AlignBottom);
  IncomeHeadingLbl->setGeometry(8 + 800 - 15 - 100, 84, 100, 32);
  vstALP = new TSummaryTree(this);
  vstALP->setObjectName(QStringLiteral("vstALP"));
  vstALP->setGeometry(8, 118, 824, 260);
  // The headings as high as their lines, their right edges over their columns; the tree below them.
  for (QLabel* heading : {TaxHeadingLbl, IncomeHeadingLbl}) {
    // Growing a label moves its right edge, so the edge is noted first and restored afterwards.
    // QRect's right() is x + width - 1, hence the + 1: with right 792 and a new width of 120 the
    // label moves to x 673 and still ends at 792.
    const int right = heading->geometry().right();
    GrowToWords(heading);
    heading->move(right + 1 - heading->width(), heading->y());
    // At its original height a heading has its bottom at 115, and 117 is above the tree's 118, so
    // the tree moves down only when a heading has grown taller.
    if (heading->geometry().bottom() + 2 > vstALP->y()) vstALP->move(vstALP->x(), heading->geometry().bottom() + 2);
  }
  NameAfter(vstALP, windowTitle());
  AttentionTxtC = new TTextLbl(this);
  AttentionTxtC->setObjectName(QStringLiteral("AttentionTxtC"));
  AttentionTxtC->setGeometry(8, 388, 700, 44);
  AttentionTxtC->SetKind(tlkDirection);
  AttentionTxtC->SetText(QStringList{
      QStringLiteral(
          "<X10>If you are satisfied that your tax return is complete, you can click <bold>To lodgment</bold> "
          "to view your tax estimate and"),
      QStringLiteral("begin the lodgment process.")});
  LodgeButton = new QPushButton(QStringLiteral("To &lodgment"), this);
  LodgeButton->setObjectName(QStringLiteral("LodgeButton"));
  LodgeButton->setGeometry(720, 396, 110, 26);
  connect(LodgeButton, &QPushButton::clicked, this, [this] { LodgeButtonClick(); });
  vstALP->OnRowClick = [this](TSummaryNode* n) { RowClicked(n); };
  vstALP->OnButtonClick = [this](TSummaryNode* n) { ToggleHeading(n, true); };

  // 1. The totals the rows show.
  SetFieldChecked(2382);
  TSummaryScreenHooks& hooks = SummaryScreenHooks();
  // The rows read stored fields, so these totals must be up to date before step 5. The hooks are
  // optional, and one that is not installed is skipped.
  RecalcForeignIncome();
  CalcAllowancesTotals();
  CalcGovernmentPaymentTotals();
  CalcSalaryWagesTotals();
  CalcManagedFundTotals();
  if (hooks.recalcDerivedFields) {
    hooks.recalcDerivedFields();
    hooks.recalcDerivedFields();
  }
  if (hooks.calcTaxEstimate) hooks.calcTaxEstimate();

  // 2. Next goes on to the income part.
  RegisterNextHook([](QObject*) { SetInterviewPosition(401); });
  SetFieldChecked(2349);

  // 3. Deduction data already entered settles the pre-filled deduction reviews.
  if (AnyDeductionQuestionHasData()) {
    MarkReviewed(QStringLiteral("TQPreFillDeductionsScreen"));
    const std::pair<TTaxQuestion, const char*> pairs[] = {
        {clothing, "TQ23_03"}, {otherexpenses, "TQ25_04"}, {donations, "TQ30_02"}};
    // Only questions without data are settled here. With clothing filled in and donations empty,
    // TQ30_02 is marked reviewed while TQ23_03 keeps its state. This has to come before step 5,
    // where the rows take their review marks.
    for (const auto& [q, cls] : pairs)
      if (!TaxQuestionHasData(q)) MarkReviewed(QString::fromLatin1(cls));
  }

  // 4. "To lodgment" is offered to a pre-filled return that was not rolled over; not to one whose
  // copy of the pre-fill configuration cannot be read (the printing of its downloads says so).
  bool hasPrefill = false, hasRollover = false;
  std::optional<TQivoXMLResource> config;
  try {
    if (hooks.prefillConfigXml) config.emplace(hooks.prefillConfigXml(), false);
  } catch (const EQivoXMLResourceError&) {
  }
  if (config) {
    const QDomElement prefill = config->FindNode(QStringLiteral("Prefill"));
    // Accepts true and false in any case as well as numbers: "TRUE" and "1" give true; "0", an
    // empty text and a word such as "yes" give false.
    auto toBool = [](const QString& s) {
      const QString t = s.trimmed();
      if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
      if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t.isEmpty()) return false;
      bool ok = false;
      const int n = t.toInt(&ok);
      return ok && n != 0;
    };
    hasPrefill = toBool(TQivoXMLResource::GetAttribute(prefill, QStringLiteral("hasPrefillData")));
    hasRollover = toBool(TQivoXMLResource::GetAttribute(prefill, QStringLiteral("hasRolloverData")));
  }
  LodgeButton->setVisible(hasPrefill && !hasRollover);
  AttentionTxtC->setVisible(hasPrefill && !hasRollover);
  // Read once, before the headings are filled, because the Deductions heading uses it to decide on
  // its prior-year row.
  FPriorDeductions = FieldChecked(2344);

  // 5. The headings and their rows.
  const QList<TNavItem> items = LoadScreenNavigation();
  vstALP->setUpdatesEnabled(false);
  // The eight rows must be in the tree before any is filled: TopRow fetches them by index, and
  // setExpanded has no effect on an item outside a tree.
  for (int k = 0; k < 8; ++k) vstALP->addTopLevelItem(new TSummaryNode);
  for (int k = 0; k < 8; ++k) FillHeading(k, items);
  // Headings are applied last because their section rows may still have set the heading's review
  // mark.
  for (int k = 0; k < 8; ++k) TopRow(k)->Apply();
  vstALP->setUpdatesEnabled(true);
  Loaded();
}

TSummaryNode* TALPTaxReturnSummary::TopRow(int index) const {
  // Null when there is no heading at this index.
  return static_cast<TSummaryNode*>(vstALP->topLevelItem(index));
}

void TALPTaxReturnSummary::showEvent(QShowEvent* event) {
  TChildForm::showEvent(event);
  if (SummaryScreenHooks().hideHelpButton) SummaryScreenHooks().hideHelpButton();
}

int TALPTaxReturnSummary::getChildCount(const QList<TNavItem>& items, const QString& name, bool atLeastOne,
                                        TSummaryNode* heading) {
  const TNavItem* item = FindNavItem(items, name);
  int count = 0;
  if (item)
    for (const TNavSection& s : item->sections) {
      // Summary sections hold no entries of their own to count. A section with data and status 1
      // also puts the review mark on the heading; the mark is only set here, never cleared. An
      // unknown item name counts as 0, or as 1 with atLeastOne.
      if (IsNavSummarySection(s)) continue;
      int status = 0;
      if (!NavSectionHasData(s, status)) continue;
      ++count;
      if (status == 1 && heading) heading->Data.ReviewMark = true;
    }
  return count == 0 && atLeastOne ? 1 : count;
}

void TALPTaxReturnSummary::FillHeading(int k, const QList<TNavItem>& items) {
  TSummaryNode* row = TopRow(k);
  const TNavItem* item = nullptr;
  int shown = 0;
  // Finds the k-th item among those displayed in the grid; hidden ones are not counted. If the
  // first and third items are displayed and the second is not, k = 1 gives the third. The cases
  // below go by k, so the displayed items must keep the order the cases expect.
  for (const TNavItem& i : items)
    if (i.displayInSummaryGrid && shown++ == k) {
      item = &i;
      break;
    }
  if (!item) return;  // the eighth row stays empty
  row->Data.Caption = item->name;
  row->Data.ScreenNumber = item->screen;
  switch (k) {
    case 0:
      getChildCount(items, QStringLiteral("income"), true, row);
      row->Data.TaxAmount = NotTiny(Value(1352) - Value(226));
      row->Data.IncomeAmount = Value(80);
      AddSectionRows(row, item, 0);
      // Income starts open while Deductions and Tax offsets start closed, which fits
      // ToggleHeading, where opening one of these three by its text closes the other two.
      row->setExpanded(true);
      break;
    case 1: {
      getChildCount(items, QStringLiteral("deductions"), false, row);
      row->Data.OtherText = FormatFloat(QStringLiteral("###,###,###"), Value(95));
      // Counts the extra rows so that AddSectionRows does not add "No data present" below them
      // when no section has data.
      int special = 0;
      auto addSpecial = [&](const QString& caption, int screen) {
        auto* n = new TSummaryNode;
        row->addChild(n);
        n->Data.Caption = caption;
        n->Data.ScreenNumber = screen;
        n->Apply();
        ++special;
      };
      if (FieldChecked(2589))
        addSpecial(QStringLiteral("Pre-Lodgment Advisory %1 Work related expenses").arg(kEnDash), 3502);
      if (FPriorDeductions) addSpecial(QStringLiteral("Prior year deductions related information"), 3511);
      // The occupation gets its own row only when field 38 is filled and the salary table does not
      // yet hold both a payer ABN and a gross amount.
      if (!GetFieldAsText(38).isEmpty() && !HasSalaryWithOccupation()) {
        QString caption = QStringLiteral("Occupation %1 %2").arg(kEnDash, GetFieldAsText(587));
        if (!GetFieldAsText(2299).isEmpty()) caption += QLatin1Char(' ') + GetFieldAsText(2299);
        addSpecial(caption, 351);
      }
      AddSectionRows(row, item, special);
      break;
    }
    case 2:
      getChildCount(items, QStringLiteral("offsets"), true, row);
      row->Data.OtherText = FormatFloat(QStringLiteral("###,###,###"), Value(112));
      AddSectionRows(row, item, 0);
      break;
    case 3:
    case 4:
      AddSectionRows(row, item, 0);
      row->setExpanded(true);
      break;
    case 5:
      // Field 2342 takes precedence; 2458 matters only when 2342 is not ticked.
      if (FieldChecked(2342))
        row->Data.OtherText = QStringLiteral("Entitlement claimed");
      else if (FieldChecked(2458))
        row->Data.OtherText = QStringLiteral("Completed");
      row->Data.Caption.replace(QLatin1Char('-'), kEnDash);
      // FillMedicare marks the M2 row by the same key, so heading and row agree. The M1 row
      // carries no mark.
      row->Data.ReviewMark = NeedsReview(QStringLiteral("TQM2_01"));
      FillMedicare(row);
      row->setExpanded(true);
      break;
    case 6:
      row->Data.ReviewMark = NeedsReview(kHelpSfssKey);
      FillHelpSfss(row);
      row->setExpanded(true);
      break;
    default: break;
  }
}

// The rows of an item's sections with data, after `specialRows` rows already added; one row
// "No data present" when the heading then has none.
void TALPTaxReturnSummary::AddSectionRows(TSummaryNode* heading, const TNavItem* item, int specialRows) {
  int added = 0;
  for (const TNavSection& s : item->sections) {
    if (IsNavSummarySection(s)) continue;
    int status = 0;
    if (!NavSectionHasData(s, status)) continue;
    auto* n = new TSummaryNode;
    heading->addChild(n);
    TSummaryNodeData& d = n->Data;
    d.Caption = s.itemNumber + QStringLiteral(". ") + s.name;
    // Compares the complete caption, so a new number or name for this section in the navigation
    // would drop the addition of field 39.
    if (d.Caption == QLatin1String("1. Salary and wages") && !GetFieldStr(39).isEmpty())
      d.Caption += QStringLiteral(" - ") + GetFieldStr(39);
    d.ReviewMark = status == 1;
    if (d.ReviewMark) heading->Data.ReviewMark = true;
    d.ScreenNumber = s.firstScreen;
    if (!s.otherField.isEmpty()) {
      const int f = NavFieldNumber(s.otherField);
      // These two sections show a code, so the text is taken as it stands. Field 192 distinguishes
      // blank from zero: if it is blank the row shows "0.00" when field 418 is filled, and nothing
      // when that is blank too.
      if (s.id == QLatin1String("senior") || s.id == QLatin1String("pensioner"))
        d.OtherText = GetFieldStr(f);
      else if (f == 192)
        d.OtherText = FieldEmpty(192) ? (FieldEmpty(418) ? QString() : QStringLiteral("0.00"))
                                      : FormatFloat(QStringLiteral("###,###,###.00"), Value(192));
      else
        d.OtherText = FormatFloat(QStringLiteral("###,###,###.##"), NavFieldAmount(f));
    }
    if (!s.taxField.isEmpty()) {
      const int f = NavFieldNumber(s.taxField);
      // An amount of 0 is not drawn, so this section shows no credit. For field 78 the row shows
      // the sum of fields 77 and 78.
      if (s.id == QLatin1String("supercocontribution"))
        d.TaxAmount = 0;
      else if (f == 78)
        d.TaxAmount = NotTiny(Value(77) + Value(78));
      else
        d.TaxAmount = Value(f);
    }
    if (!s.incomeField.isEmpty()) d.IncomeAmount = Value(NavFieldNumber(s.incomeField));
    n->Apply();
    ++added;
  }
  // The "No data present" row keeps screen number 0, so a click on it goes nowhere.
  if (added + specialRows == 0) {
    auto* n = new TSummaryNode;
    heading->addChild(n);
    n->Data.Caption = kNoData;
    n->Apply();
  }
}

void TALPTaxReturnSummary::FillMedicare(TSummaryNode* heading) {
  const bool m1Data = HasData(m1), m2Data = HasData(m2);
  const bool m2Review = NeedsReview(QStringLiteral("TQM2_01"));
  // Leaves Apply to the caller, so that a review mark can still be set on the new node before its
  // picture is chosen.
  auto add = [](TSummaryNode* parent, const QString& caption, int screen, const QString& other = QString()) {
    auto* n = new TSummaryNode;
    parent->addChild(n);
    n->Data.Caption = caption;
    n->Data.ScreenNumber = screen;
    n->Data.OtherText = other;
    return n;
  };
  auto count = [](int f) { return FormatFloat(QStringLiteral("###,###,###"), Value(f)); };
  auto addM1 = [&] {
    TSummaryNode* n = add(heading, kM1Caption, 7401);
    add(n, QStringLiteral("Number of dependent children and students"), 7401, count(113))->Apply();
    add(n, QStringLiteral("Full 1.5% levy exemption %1 number of days").arg(kEnDash), 7401, count(114))->Apply();
    add(n, QStringLiteral("Half 1.5% levy exemption %1 number of days").arg(kEnDash), 7401, count(116))->Apply();
    n->Apply();
    // Opened once its children exist and it stands in the tree. A click cannot close it: the
    // tree's own expanding is off, and button clicks are passed on for headings only.
    n->setExpanded(true);
  };
  auto addM2 = [&] {
    TSummaryNode* n = add(heading, kM2Caption, 7501);
    n->Data.ReviewMark = m2Review;
    add(n, QStringLiteral("Covered for WHOLE period"), 7501,
        FieldChecked(120) ? QStringLiteral("Y") : QStringLiteral("N"))
        ->Apply();
    add(n, QStringLiteral("Number of days NOT liable for surcharge"), 7501, count(117))->Apply();
    add(n, QStringLiteral("Number of dependent children"), 7501, count(118))->Apply();
    n->Apply();
    n->setExpanded(true);
  };
  if (m1Data) addM1();
  if (m2Data) addM2();
  if (!m1Data && !m2Data) add(heading, kNoData, 0)->Apply();
}

void TALPTaxReturnSummary::FillHelpSfss(TSummaryNode* heading) {
  // One review key covers both debts, so the HELP and SFSS rows carry the same mark. While it is
  // pending with a downloaded amount, the row appears without an amount.
  const bool review = NeedsReview(kHelpSfssKey);
  auto add = [&](const QString& caption, const QString& amount) {
    auto* n = new TSummaryNode;
    heading->addChild(n);
    n->Data.Caption = caption;
    n->Data.OtherText = amount;
    n->Data.ScreenNumber = 7901;
    n->Data.ReviewMark = review;
    n->Apply();
  };
  if (HasHELPData()) add(QStringLiteral("HELP"), GetHELPAmountText());
  if (HasSFSSData()) add(QStringLiteral("SFSS"), GetSFSSAmountText());
  if (heading->childCount() == 0) {
    auto* n = new TSummaryNode;
    heading->addChild(n);
    n->Data.Caption = kNoData;
    n->Apply();
  }
}

bool TALPTaxReturnSummary::HasSalaryWithOccupation() {
  if (GetFieldAsText(39).isEmpty() && GetFieldAsText(38).isEmpty()) return false;
  bool abn = false, gross = false;
  // The payer ABN and the gross amount need not stand in the same row: one row with an ABN and
  // another with a gross amount give true.
  for (const TTableRow& row : TTableView(TSalaryTable::Layout)) {
    if (!row.Text(TSalaryTable::PayerABN).isEmpty()) abn = true;
    if (!row.Text(TSalaryTable::Gross).isEmpty()) gross = true;
  }
  return abn && gross;
}

namespace {
bool DebtHasData(int downloaded, std::initializer_list<int> fields) {
  // A downloaded amount counts only while its review is pending; after that the fields of the
  // return decide.
  if (GetFieldVal(downloaded) > 0 && NeedsReview(kHelpSfssKey)) return true;
  for (int f : fields)
    if (GetFieldVal(f) > 0) return true;
  return false;
}
QString DebtAmountText(int downloaded, int a, int b, int c, int d) {
  if (GetFieldVal(downloaded) > 0 && NeedsReview(kHelpSfssKey)) return {};
  // The first two fields are added and the last two subtracted, so their order matters in the
  // calls below. 500 + 200 - 100 - 50 gives 550.00; 100 + 0 - 300 - 0 would be negative and gives
  // 0.00.
  return FormatFloat(QStringLiteral("###,###,##0.00"), std::max(Value(a) + Value(b) - Value(c) - Value(d), 0.0));
}
}  // namespace

bool TALPTaxReturnSummary::HasHELPData() { return DebtHasData(2339, {544, 2117, 546, 547}); }
bool TALPTaxReturnSummary::HasSFSSData() { return DebtHasData(2340, {824, 825, 976, 971}); }
QString TALPTaxReturnSummary::GetHELPAmountText() { return DebtAmountText(2339, 544, 2117, 546, 547); }
QString TALPTaxReturnSummary::GetSFSSAmountText() { return DebtAmountText(2340, 824, 825, 976, 971); }

void TALPTaxReturnSummary::RowClicked(TSummaryNode* node) {
  // The advisory row is the one that leads to 3502; field 2629 is ticked before the jump.
  if (node->Data.ScreenNumber == 3502) SetFieldChecked(2629);
  if (node->parent()) {
    if (node->Data.ScreenNumber != 0) MoveInterviewTo(node->Data.ScreenNumber);
  } else {
    ToggleHeading(node, vstALP->FDownOnButton);
  }
}

void TALPTaxReturnSummary::ToggleHeading(TSummaryNode* node, bool byButton) {
  const int index = vstALP->indexOfTopLevelItem(node);
  // A row below a heading has no top-level index, gives -1 and is left alone.
  if (index < 0) return;
  if (node->isExpanded()) {
    if (index <= 2) node->setExpanded(false);  // the other headings stay open
    return;
  }
  // With Income open, a click on the text of Deductions closes Income; a click on its button
  // leaves both open. The loop may include the node itself, since it is expanded right after.
  if (index <= 2 && !byButton)
    for (int k = 0; k <= 2; ++k) TopRow(k)->setExpanded(false);
  node->setExpanded(true);
}

void TALPTaxReturnSummary::LodgeButtonClick() {
  // Checking the headings is enough, because a marked section row also marks its heading. The
  // eighth row is never filled and is left out. Field 2384 is ticked only when no mark stops the
  // loop.
  for (int k = 0; k < 7; ++k)
    if (TopRow(k)->Data.ReviewMark) {
      AppMessageDlg(
          QStringLiteral("You must review any items with a review symbol (!) before you can lodge the return."), -1,
          mbOK);
      return;
    }
  SetFieldChecked(2384);
  MoveInterviewTo(8002);
}
