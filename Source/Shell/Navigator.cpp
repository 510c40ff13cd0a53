// The navigator data and the navigator frame.

#include "Navigator.h"

#include "Accessibility.h"
#include "TracerUnit.h"

#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {
const QChar kEnDash(0x2013);
constexpr int kEntryRole = Qt::UserRole + 1;

// Enter and exit lines of a navigator operation.
struct TraceScope {
  explicit TraceScope(const QString& name) { TraceEnter(name); }
  ~TraceScope() { TraceExit(); }
};

QString BoolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

int ScreenNumberOf(const TUISection& s) {
  bool ok = false;
  const int n = s.pageIndex.toInt(&ok);
  if (!ok)
    throw std::runtime_error(
        QStringLiteral("'%1' is not a valid integer value").arg(s.pageIndex).toStdString());  // entry without a screen
  return n;
}

TQivoNavigatorData* g_qivoData = nullptr;
TCGTNavigatorData* g_cgtData = nullptr;

}  // namespace

int TNavigatorFrame::RowRight(const QAbstractScrollArea& tree) {
  // The room of the rows is the navigator's width less its scroll bar's, whether the bar shows or
  // not: a bar that comes or goes as topics open and close never changes how a caption wraps.
  const int bar = tree.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree.verticalScrollBar());
  return tree.width() - 2 * tree.frameWidth() - bar - 1;
}

QRect TNavigatorFrame::CaptionRect(const QAbstractScrollArea& tree, const TNavigatorItem& entry, bool topic,
                                   const QRect& row) {
  // A numbered item's caption follows its number, right-aligned in the 22 pixels before it.
  const int left = row.left() + (!topic && !entry.fQuestionNumber.isEmpty() ? 22 : 2);
  return QRect(left, row.top(), std::max(0, std::min(row.right(), RowRight(tree)) - left), row.height());
}

namespace {
// Draws the entries as the navigator shows them: highlighted rows in black with white text,
// white lines between rows, the arrow of a topic's state and the item numbers right-aligned
// before the captions.
class TNavigatorDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The caption of an entry wraps within the navigator's width (RowRight): a row is as high as its
  // lines. The tree asks for the size of every row whenever it lays its rows out (an entry chosen,
  // a topic opened, the navigator loaded again or made wider): a row's size is kept by what it is
  // made from (its text, its caption, whether it is a topic, the room of the rows and the font).
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    auto* entry = static_cast<TNavigatorItem*>(index.data(kEntryRole).value<void*>());
    const auto* tree = qobject_cast<const QTreeView*>(option.widget);
    if (!entry || !tree) return MeasuredSize(option, index);
    const bool topic = !index.parent().isValid();
    const int right = TNavigatorFrame::RowRight(*tree);
    if (option.font != FKeptFont) {
      FKeptSizes.clear();
      FKeptFont = option.font;
    }
    const TRowKey key{index.data(Qt::DisplayRole).toString(), entry->fCaption, topic,
                      !entry->fQuestionNumber.isEmpty(),      right,           tree->indentation()};
    if (auto kept = FKeptSizes.constFind(key); kept != FKeptSizes.cend()) return *kept;
    // As many lines as its caption needs where the row draws it.
    const int left = topic ? 0 : tree->indentation();
    const QRect text = TNavigatorFrame::CaptionRect(*tree, *entry, topic, QRect(QPoint(left, 0), QPoint(right, 0)));
    const QRect needed = option.fontMetrics.boundingRect(QRect(0, 0, std::max(1, text.width()), 100000),
                                                         Qt::TextWordWrap, entry->fCaption);
    const QSize s(right + 1, std::max(needed.height() + 4, 18));
    if (FKeptSizes.size() > 2048) FKeptSizes.clear();
    FKeptSizes.insert(key, s);
    return s;
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    auto* entry = static_cast<TNavigatorItem*>(index.data(kEntryRole).value<void*>());
    if (!entry) {
      QStyledItemDelegate::paint(p, option, index);
      return;
    }
    const bool isTopic = !index.parent().isValid();
    auto* topic = isTopic ? static_cast<TNavigatorTopic*>(entry) : nullptr;
    const auto* tree = qobject_cast<const QTreeView*>(option.widget);
    if (!tree) {
      QStyledItemDelegate::paint(p, option, index);
      return;
    }
    const bool expanded = tree->isExpanded(index);
    const TRowLook look{isTopic, isTopic && topic->HasItems(), expanded, bool(option.state & QStyle::State_Selected),
                        entry->fSelected && (!isTopic || !topic->HasSelectedItem() || !expanded)};
    DrawRow(p, *tree, option, *entry, look);
    // The entry the keyboard is on, while the navigator has the focus.
    if (option.state & QStyle::State_HasFocus) {
      p->save();
      QPen pen(look.highlight ? QColor(Qt::white) : QColor(Qt::black), 1, Qt::DotLine);
      p->setPen(pen);
      QRect row = option.rect;
      row.setLeft(0);
      p->drawRect(row.adjusted(1, 1, -2, -2));
      p->restore();
    }
  }

 private:
  struct TRowLook {
    bool topic, hasItems, expanded, selected, highlight;
  };
  static void DrawRow(QPainter* p, const QTreeView& tree, const QStyleOptionViewItem& option,
                      const TNavigatorItem& entry, const TRowLook& look) {
    const QColor background = look.highlight ? QColor(Qt::black) : QColor(QRgb(TCustomNavigatorData::BackgroundColor));
    const QColor text = look.highlight ? QColor(Qt::white) : QColor(Qt::black);
    QRect row = option.rect;
    row.setLeft(0);
    p->save();
    p->fillRect(row, background);
    p->setPen(Qt::white);
    p->drawLine(row.topLeft(), row.topRight());
    p->drawLine(row.bottomLeft(), row.bottomRight());
    p->setPen(text);
    const int textLeft = option.rect.left();
    if (look.topic) {
      if (look.hasItems) {
        const int state = 2 * int(look.expanded) + int(look.selected);
        const int size = 12;
        const int x = (row.height() - size) / 2 + textLeft - 20 + 2;
        const int y = row.top() + (row.height() - size) / 2;
        QPolygon arrow;
        if (state >= 2)
          arrow << QPoint(x + 2, y + 4) << QPoint(x + 10, y + 4) << QPoint(x + 6, y + 9);
        else
          arrow << QPoint(x + 4, y + 2) << QPoint(x + 9, y + 6) << QPoint(x + 4, y + 10);
        p->setBrush(state % 2 ? QColor(Qt::white) : text);
        p->drawPolygon(arrow);
      }
      p->drawText(TNavigatorFrame::CaptionRect(tree, entry, true, option.rect), Qt::AlignVCenter | Qt::TextWordWrap,
                  entry.fCaption);
    } else if (!entry.fQuestionNumber.isEmpty()) {
      const QString label = entry.fQuestionNumber + QChar(' ') + kEnDash + QChar(' ');
      const int labelEnd = textLeft + 20 + 2;
      const int width = option.fontMetrics.horizontalAdvance(label);
      p->drawText(QRect(labelEnd - width, row.top(), width, option.fontMetrics.height() + 4),
                  Qt::AlignVCenter | Qt::AlignRight, label);
      p->drawText(TNavigatorFrame::CaptionRect(tree, entry, false, option.rect), Qt::AlignVCenter | Qt::TextWordWrap,
                  entry.fCaption);
    } else {
      p->drawText(TNavigatorFrame::CaptionRect(tree, entry, false, option.rect), Qt::AlignVCenter | Qt::TextWordWrap,
                  entry.fCaption);
    }
    p->restore();
  }
  struct TRowKey {
    QString text, caption;
    bool topic, numbered;
    int right, indentation;
    bool operator==(const TRowKey& o) const {
      return topic == o.topic && numbered == o.numbered && right == o.right && indentation == o.indentation &&
             text == o.text && caption == o.caption;
    }
    friend size_t qHash(const TRowKey& k, size_t seed = 0) {
      return qHashMulti(seed, k.text, k.caption, k.topic, k.numbered, k.right, k.indentation);
    }
  };
  QSize MeasuredSize(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(std::max(s.height(), 18));
    return s;
  }
  mutable QHash<TRowKey, QSize> FKeptSizes;
  mutable QFont FKeptFont;
};
}  // namespace

// ---- documents ----------------------------------------------------------------------------------

TMenuNavigator::TMenuNavigator(int Kind) {
  TUISections::LoadTree(Kind == 0 ? QStringLiteral("UINAVIGATORQIVO") : QStringLiteral("UINAVIGATORCGT"), topics);
}

// ---- entries ------------------------------------------------------------------------------------

TNavigatorItem::TNavigatorItem(const QString& QuestionNumber, int ScreenId, const QString& Caption)
    : fQuestionNumber(QuestionNumber), fCaption(Caption), fScreenId(ScreenId) {}

QString TNavigatorItem::Description() const {
  return QStringLiteral("fQuestionNumber: '%1'; fCaption: '%2'; fScreenId: %3; fEnabled: %4; fSelected: %5")
      .arg(fQuestionNumber, fCaption)
      .arg(fScreenId)
      .arg(BoolText(fEnabled), BoolText(fSelected));
}

QString TNavigatorTopic::Description() const {
  return QStringLiteral("(%1); fItems: (Count: %2)").arg(TNavigatorItem::Description()).arg(Items.size());
}

int TNavigatorTopic::AddItem(const QString& QuestionNumber, const QString& Caption, int ScreenId) {
  Items.push_back(std::make_unique<TNavigatorItem>(QuestionNumber, ScreenId, Caption));
  return int(Items.size()) - 1;
}

bool TNavigatorTopic::HasSelectedItem() const {
  for (const auto& i : Items)
    if (i->fSelected) return true;
  return false;
}

// ---- data ---------------------------------------------------------------------------------------

TNavigatorTopic* TCustomNavigatorData::AddTopic(const QString& Caption, int ScreenId) {
  Topics.push_back(std::make_unique<TNavigatorTopic>(QString(), ScreenId, Caption));
  return Topics.back().get();
}

void TCustomNavigatorData::LoadData(int Kind) {
  const TMenuNavigator doc(Kind);
  for (const auto& t : doc.topics) {
    TNavigatorTopic* topic = AddTopic(t->caption, ScreenNumberOf(*t));
    for (const auto& i : t->children) topic->AddItem(i->itemNumber, i->caption, ScreenNumberOf(*i));
  }
}

TNavigatorItem* TCustomNavigatorData::ItemForScreen(int ScreenNo) const {
  TNavigatorItem* found = nullptr;
  auto consider = [&](TNavigatorItem* e) {
    if (e->fScreenId > 0 && e->fScreenId <= ScreenNo && (!found || e->fScreenId > found->fScreenId)) found = e;
  };
  for (const auto& t : Topics) {
    consider(t.get());
    for (const auto& i : t->Items) consider(i.get());
  }
  if (found && found->fScreenId / 100 != ScreenNo / 100) return nullptr;
  return found;
}

TNavigatorTopic* TCustomNavigatorData::TopicOfItem(const TNavigatorItem* Item) const {
  TNavigatorTopic* result = nullptr;
  for (const auto& t : Topics)
    for (const auto& i : t->Items)
      if (i.get() == Item) result = t.get();
  return result;
}

void TCustomNavigatorData::SetAllSelected(bool Value) {
  for (const auto& t : Topics) {
    t->fSelected = Value;
    for (const auto& i : t->Items) i->fSelected = Value;
  }
}

void TCustomNavigatorData::SelectItem(TNavigatorItem* Item) {
  SetAllSelected(false);
  if (!Item) return;
  Item->fSelected = true;
  if (TNavigatorTopic* topic = TopicOfItem(Item)) topic->fSelected = true;
}

TQivoNavigatorData::TQivoNavigatorData() { LoadData(0); }
TQivoNavigatorData* TQivoNavigatorData::Instance() {
  if (!g_qivoData) g_qivoData = new TQivoNavigatorData();
  return g_qivoData;
}
void TQivoNavigatorData::ReleaseInstance() {
  delete g_qivoData;
  g_qivoData = nullptr;
}

TCGTNavigatorData::TCGTNavigatorData() { LoadData(1); }
TCGTNavigatorData* TCGTNavigatorData::Instance() {
  if (!g_cgtData) g_cgtData = new TCGTNavigatorData();
  return g_cgtData;
}
void TCGTNavigatorData::ReleaseInstance() {
  delete g_cgtData;
  g_cgtData = nullptr;
}

// ---- frame --------------------------------------------------------------------------------------

TNavigatorFrame::TNavigatorFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("NavigatorFrame"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  titleLabel = new QLabel(QStringLiteral("Navigator"), this);
  QFont bold = titleLabel->font();
  bold.setBold(true);
  titleLabel->setFont(bold);
  titleLabel->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(titleLabel);
  // The trees are made as documents are given (TreeFor): the welcome screens, which the program
  // starts with, go without the navigator.
}

QTreeWidget* TNavigatorFrame::MakeTree() {
  auto* tree = new QTreeWidget(this);
  tree->setObjectName(QStringLiteral("navigatorTreeView"));
  tree->setAccessibleName(titleLabel->text());  // a screen reader names it as its title reads
  TellCurrentEntryOnEntry(tree);                // and, as the focus comes to it, the entry chosen
  tree->setHeaderHidden(true);
  // Its one column is as wide as the navigator: rows are measured at that width (the delegate).
  tree->header()->setStretchLastSection(true);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setRootIsDecorated(false);
  tree->setFrameShape(QFrame::NoFrame);
  tree->setIndentation(19);
  tree->setItemDelegate(new TNavigatorDelegate(tree));
  // Long captions wrap within the navigator's width instead of running out of sight.
  tree->setWordWrap(true);
  tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Rows are of many heights: the tree scrolls by pixels, so that bringing an entry into sight
  // brings the whole of it (by rows it would count rows of the height of the last ones).
  tree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  tree->installEventFilter(this);
  QPalette pal = tree->palette();
  pal.setColor(QPalette::Base, QColor(QRgb(TCustomNavigatorData::BackgroundColor)));
  tree->setPalette(pal);

  connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    if (FProgrammatic || !Active || Collapsing || !current) return;
    FJustActed = current;
    ActOnNode(current);
  });
  connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
    // A click on a node that the press has just made current has been handled already.
    if (node == FJustActed) {
      FJustActed = nullptr;
      return;
    }
    FJustActed = nullptr;
    if (Active && !Collapsing) ActOnNode(node);
  });
  connect(tree, &QTreeWidget::itemCollapsed, this, [this, tree] {
    Collapsing = false;
    tree->viewport()->update();
  });
  connect(tree, &QTreeWidget::itemExpanded, tree, [tree] { tree->viewport()->update(); });
  return tree;
}

QTreeWidget* TNavigatorFrame::TreeFor(TCustomNavigatorData* data) {
  for (const TKeptTree& k : FTrees)
    if (k.data == data) return k.tree;
  for (TKeptTree& k : FTrees)
    if (!k.data) {
      k.data = data;
      return k.tree;
    }
  QTreeWidget* tree = MakeTree();
  tree->hide();
  static_cast<QVBoxLayout*>(layout())->addWidget(tree, 1);
  FTrees.push_back({data, tree});
  return tree;
}

void TNavigatorFrame::ShowTree(QTreeWidget* tree) {
  if (tree == navigatorTreeView) return;
  if (QTreeWidget* shown = std::exchange(navigatorTreeView, tree)) shown->hide();
  tree->show();
}

void TNavigatorFrame::KeepWordsWhole() {
  // A caption wraps between its words, never inside one: the navigator is at least as wide as
  // its widest word needs where its row draws it (measured once a document and font).
  if (!navigatorTreeView || !FData) return;
  const QFont font = navigatorTreeView->font();
  if (font != FWordsFont) {
    FWordsFont = font;
    FWordsWidths.clear();
  }
  int least = FWordsWidths.value(FData, -1);
  if (least < 0) {
    const QFontMetrics fm(font);
    int widest = 0;
    const auto consider = [&](const TNavigatorItem& entry, bool topic) {
      const int left = topic ? 0 : navigatorTreeView->indentation();
      const QRect offset = CaptionRect(*navigatorTreeView, entry, topic, QRect(left, 0, 1, 1));
      for (const QString& word : entry.fCaption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, offset.left() + fm.horizontalAdvance(word) + 2);
    };
    for (const auto& t : FData->Topics) {
      consider(*t, true);
      for (const auto& i : t->Items) consider(*i, false);
    }
    const int bar = navigatorTreeView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                            navigatorTreeView->verticalScrollBar());
    least = widest + bar + 2 * navigatorTreeView->frameWidth() + 1;
    FWordsWidths.insert(FData, least);
  }
  if (minimumWidth() != least) setMinimumWidth(least);
}

TNavigatorFrame::~TNavigatorFrame() = default;

bool TNavigatorFrame::eventFilter(QObject* watched, QEvent* event) {
  // Another width wraps the captions into other lines: the rows are measured again.
  if (event->type() == QEvent::Resize)
    for (const TKeptTree& k : FTrees)
      if (watched == k.tree) {
        auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width()) k.tree->doItemsLayout();
        // A lower navigator keeps the chosen entry in sight.
        if (resize->size().height() < resize->oldSize().height() && k.tree->currentItem())
          RowInSight(k.tree->currentItem());
      }
  return QWidget::eventFilter(watched, event);
}

TNavigatorItem* TNavigatorFrame::EntryOf(const QTreeWidgetItem* node) {
  return node ? static_cast<TNavigatorItem*>(node->data(0, kEntryRole).value<void*>()) : nullptr;
}

QString TNavigatorFrame::NodeText(const TNavigatorItem& item) {
  if (item.fQuestionNumber.isEmpty()) return item.fCaption;
  return item.fQuestionNumber + QChar(' ') + kEnDash + QChar(' ') + item.fCaption;
}

void TNavigatorFrame::Initialise(TCustomNavigatorData* Data) {
  TraceScope trace(QStringLiteral("TNavigatorFrame.Initialise"));
  FData = Data;
  ShowTree(TreeFor(Data));
  setAutoFillBackground(true);
  QPalette own = palette();
  own.setColor(QPalette::Window, QColor(QRgb(TCustomNavigatorData::BackgroundColor)));
  setPalette(own);
  Active = true;
  ++FProgrammatic;
  navigatorTreeView->clear();
  for (const auto& t : Data->Topics) {
    auto* root = new QTreeWidgetItem(navigatorTreeView, QStringList{t->fCaption});
    root->setData(0, kEntryRole, QVariant::fromValue<void*>(t.get()));
    for (const auto& i : t->Items) {
      auto* child = new QTreeWidgetItem(root, QStringList{NodeText(*i)});
      child->setData(0, kEntryRole, QVariant::fromValue<void*>(i.get()));
    }
  }
  navigatorTreeView->setCurrentItem(nullptr);
  navigatorTreeView->clearSelection();
  --FProgrammatic;
  KeepWordsWhole();
}

void TNavigatorFrame::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) KeepWordsWhole();
}

void TNavigatorFrame::showEvent(QShowEvent* event) {
  if (!FData) Initialise(TQivoNavigatorData::Instance());
  QWidget::showEvent(event);
}

void TNavigatorFrame::LoadNavigatorData(bool cgt) {
  TCustomNavigatorData* data = cgt ? static_cast<TCustomNavigatorData*>(TCGTNavigatorData::Instance())
                                   : static_cast<TCustomNavigatorData*>(TQivoNavigatorData::Instance());
  // The document's tree as it was left: its nodes, their sizes and the entry it shows selected
  // stay; the interview's next screen selects its own entry.
  for (const TKeptTree& k : FTrees)
    if (k.data == data && k.tree->topLevelItemCount() > 0) {
      FData = data;
      Active = true;
      ShowTree(k.tree);
      KeepWordsWhole();
      return;
    }
  Initialise(data);
}

bool TNavigatorFrame::HoldsCGTData() const {
  return FData != nullptr && FData == static_cast<TCustomNavigatorData*>(TCGTNavigatorData::Instance());
}

void TNavigatorFrame::Clear() {
  TraceScope trace(QStringLiteral("TNavigatorFrame.Clear"));
  if (!navigatorTreeView) return;
  ++FProgrammatic;
  navigatorTreeView->clear();
  --FProgrammatic;
}

QList<QTreeWidgetItem*> TNavigatorFrame::NodesInOrder() const {
  QList<QTreeWidgetItem*> nodes;
  if (!navigatorTreeView) return nodes;
  for (int t = 0; t < navigatorTreeView->topLevelItemCount(); ++t) {
    QTreeWidgetItem* root = navigatorTreeView->topLevelItem(t);
    nodes << root;
    for (int i = 0; i < root->childCount(); ++i) nodes << root->child(i);
  }
  return nodes;
}

TNavigatorItem* TNavigatorFrame::GetSelectedItem() const {
  return navigatorTreeView ? EntryOf(navigatorTreeView->currentItem()) : nullptr;
}

void TNavigatorFrame::SelectNode(QTreeWidgetItem* node) {
  if (!navigatorTreeView) return;
  ++FProgrammatic;
  navigatorTreeView->setCurrentItem(node);
  --FProgrammatic;
}

void TNavigatorFrame::SelectNodeByName(const QString& aNodeName, bool aExpand, bool aCollapseOthers) {
  TraceScope trace(QStringLiteral("TNavigatorFrame.SelectNodeByName(aNodeName: %1; aExpand: %2; aCollapseOthers: %3)")
                       .arg(aNodeName, BoolText(aExpand), BoolText(aCollapseOthers)));
  QTreeWidgetItem* node = nullptr;
  for (QTreeWidgetItem* n : NodesInOrder())
    if (n->text(0).compare(aNodeName, Qt::CaseInsensitive) == 0) {
      node = n;
      break;
    }
  if (!node) return;
  SelectNode(node);
  QTreeWidgetItem* topic = node->parent() ? node->parent() : node;
  if (node->parent())
    topic->setExpanded(true);
  else if (aExpand)
    node->setExpanded(true);
  if (aCollapseOthers)
    for (int t = 0; t < navigatorTreeView->topLevelItemCount(); ++t) {
      QTreeWidgetItem* root = navigatorTreeView->topLevelItem(t);
      if (root != topic && root->isExpanded()) {
        Collapsing = true;
        root->setExpanded(false);
        Collapsing = false;
      }
    }
  // The chosen entry is brought into sight once the topics have opened and closed.
  RowInSight(node);
}

QRect TNavigatorFrame::RowInSight(QTreeWidgetItem* node) const {
  QTreeWidget* tree = node ? node->treeWidget() : nullptr;
  if (!tree) return {};
  // The tree scrolls by pixels (MakeTree), opening the node's topic where it is closed: the row
  // stands whole in sight, however high the rows above it.
  tree->scrollToItem(node);
  return tree->visualItemRect(node);
}

int TNavigatorFrame::OriginalTargetScreenID(int intScreen) {
  int result = intScreen;
  switch (intScreen) {
    case 231: result = 228; break;
    case 4603: result = 4601; break;
    case 5302:
    case 5309: result = 5301; break;
    case 5532:
    case 5533: result = 5501; break;
    case 6107: result = 6101; break;
    case 6303: result = 6301; break;
    case 6406: result = 6401; break;
    case 7003: result = 7001; break;
    case 7703: result = 7701; break;
    default: break;
  }
  TraceInfo(QStringLiteral("result: %1").arg(result));
  return result;
}

void TNavigatorFrame::SelectItemByScreenID(int aScreenId) {
  TraceScope trace(QStringLiteral("TNavigatorFrame.SelectItemByScreenID(aScreenId: %1)").arg(aScreenId));
  if (!FData) return;
  if (TNavigatorItem* selected = GetSelectedItem()) {
    TraceInfo(QStringLiteral("Current selected screen id is%1").arg(selected->fScreenId));
    if (OriginalTargetScreenID(aScreenId) == selected->fScreenId) return;
  }
  int lookUp = aScreenId;
  switch (aScreenId) {
    case 225: lookUp = 230; break;
    case 232: lookUp = 219; break;
    case 325:
    case 326:
    case 327: lookUp = 310; break;
    case 2130: lookUp = 2103; break;
    case 5706: lookUp = 5708; break;
    case 8001: lookUp = 7901; break;
    default: break;
  }
  TNavigatorItem* item = FData->ItemForScreen(lookUp);
  if (!item) return;
  const QList<int> before = RowLooks();
  TSelectItemEvent saved = std::move(OnSelectItem);
  OnSelectItem = nullptr;
  for (QTreeWidgetItem* node : NodesInOrder())
    if (EntryOf(node)->fScreenId == item->fScreenId) SelectNodeByName(node->text(0), true, true);
  OnSelectItem = std::move(saved);
  FData->SelectItem(item);
  UpdateChangedRows(before);
}

void TNavigatorFrame::DoSelectItem(TNavigatorItem* aItem) {
  TraceScope trace(QStringLiteral("TNavigatorFrame.DoSelectItem"));
  // The tree's look before the choice (ActOnNode has moved the current node and opened its topic
  // already: those moves repaint what they change themselves).
  const QList<int> before = RowLooks();
  if (FData) FData->SelectItem(aItem);
  if (Active && OnSelectItem) OnSelectItem(this, aItem);
  UpdateChangedRows(before);
}

QList<int> TNavigatorFrame::RowLooks() const {
  QList<int> looks;
  if (!navigatorTreeView || !navigatorTreeView->isVisible()) return looks;
  for (QTreeWidgetItem* node : NodesInOrder()) {
    const TNavigatorItem* entry = EntryOf(node);
    const auto* topic = node->parent() ? nullptr : static_cast<const TNavigatorTopic*>(entry);
    const bool open = node->isExpanded();
    const bool highlight = entry && entry->fSelected && (!topic || !topic->HasSelectedItem() || !open);
    looks << (int(highlight) | int(open) << 1 | int(node->isSelected()) << 2 |
              int(node == navigatorTreeView->currentItem()) << 3);
  }
  return looks;
}

void TNavigatorFrame::UpdateChangedRows(const QList<int>& before) {
  if (!navigatorTreeView || !navigatorTreeView->isVisible()) return;
  QWidget* viewport = navigatorTreeView->viewport();
  const QList<QTreeWidgetItem*> nodes = NodesInOrder();
  const QList<int> after = RowLooks();
  bool moved = before.size() != after.size();
  for (int i = 0; !moved && i < after.size(); ++i) moved = (before[i] ^ after[i]) & 2;
  if (moved) {
    viewport->update();
    return;
  }
  for (int i = 0; i < after.size(); ++i) {
    if (before[i] == after[i]) continue;
    const QRect r = navigatorTreeView->visualItemRect(nodes[i]);
    if (r.isValid()) viewport->update(QRect(0, r.top(), viewport->width(), r.height()));
  }
}

void TNavigatorFrame::ActOnNode(QTreeWidgetItem* node) {
  // The node the user chose (by mouse or keyboard): select it, open its topic, close the others
  // and pass the entry on.
  TNavigatorItem* entry = EntryOf(node);
  if (!entry) return;
  SelectNodeByName(node->text(0), node->parent() == nullptr, true);
  DoSelectItem(entry);
}
