#pragma once
// The navigator: the tree in the interview's left panel that lists the sections (topics) of the
// interview and their items, lets the user jump to an item and follows the interview by
// selecting the item of the screen shown. There are two trees, the main return's
// (UINAVIGATORQIVO) and the capital-gains module's (UINAVIGATORCGT); their captions, screen
// numbers and item numbers come from the sections table by id.

#include "MenuConfig.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QAbstractScrollArea;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The topics of one navigator document, each with its items in its children list.
class TMenuNavigator {
 public:
  // Kind 0: UINAVIGATORQIVO; 1: UINAVIGATORCGT.
  explicit TMenuNavigator(int Kind);
  std::vector<std::unique_ptr<TUISection>> topics;
};

class TNavigatorItem {
 public:
  TNavigatorItem(const QString& QuestionNumber, int ScreenId, const QString& Caption);
  virtual ~TNavigatorItem() = default;
  // A description for tracing.
  virtual QString Description() const;

  QString fQuestionNumber;
  QString fCaption;
  int fScreenId = 0;
  bool fEnabled = true;
  bool fSelected = false;
};

class TNavigatorTopic : public TNavigatorItem {
 public:
  using TNavigatorItem::TNavigatorItem;
  QString Description() const override;
  int AddItem(const QString& QuestionNumber, const QString& Caption, int ScreenId);
  bool HasItems() const { return !Items.empty(); }
  bool HasSelectedItem() const;
  std::vector<std::unique_ptr<TNavigatorItem>> Items;
};

// The data of one navigator tree; each kind has a single instance, made on first use and
// released at program end.
class TCustomNavigatorData {
 public:
  virtual ~TCustomNavigatorData() = default;
  TNavigatorTopic* AddTopic(const QString& Caption, int ScreenId);
  // The entry whose screen number is the greatest not above ScreenNo (topics before their
  // items, the first of equal numbers), provided it is on the same page; null otherwise.
  TNavigatorItem* ItemForScreen(int ScreenNo) const;
  TNavigatorTopic* TopicOfItem(const TNavigatorItem* Item) const;
  void SetAllSelected(bool Value);
  void SelectItem(TNavigatorItem* Item);
  std::vector<std::unique_ptr<TNavigatorTopic>> Topics;
  // The navigator's background colour.
  static constexpr unsigned BackgroundColor = 0xEBEBEB;

 protected:
  TCustomNavigatorData() = default;
  // Fills Topics from the navigator document of Kind. Throws std::runtime_error when an entry
  // has no screen number.
  void LoadData(int Kind);
};

class TQivoNavigatorData : public TCustomNavigatorData {
 public:
  static TQivoNavigatorData* Instance();
  static void ReleaseInstance();

 private:
  TQivoNavigatorData();
};

class TCGTNavigatorData : public TCustomNavigatorData {
 public:
  static TCGTNavigatorData* Instance();
  static void ReleaseInstance();

 private:
  TCGTNavigatorData();
};

class TNavigatorFrame : public QWidget {
  Q_OBJECT
 public:
  using TSelectItemEvent = std::function<void(TNavigatorFrame* Sender, TNavigatorItem* Item)>;

  explicit TNavigatorFrame(QWidget* parent = nullptr);
  ~TNavigatorFrame() override;

  // Shows Data's topics and items; nothing selected; selections are passed on (Active).
  void Initialise(TCustomNavigatorData* Data);
  void Clear();
  // The handler that a chosen item is passed to (the interview frame's SelectItem).
  void SetOnSelectItem(TSelectItemEvent aValue) { OnSelectItem = std::move(aValue); }
  // Follows the interview: selects the entry of the screen shown.
  void SelectItemByScreenID(int aScreenId);
  void SelectNodeByName(const QString& aNodeName, bool aExpand, bool aCollapseOthers);
  TNavigatorItem* GetSelectedItem() const;
  void DoSelectItem(TNavigatorItem* aItem);
  // Screens that lead into the same entry map to its first screen.
  static int OriginalTargetScreenID(int intScreen);
  // While false (the frame is re-laying out its panels) selections are not passed on.
  void SetActive(bool value) { Active = value; }
  bool IsActive() const { return Active; }

  // Shows the capital-gains tree (cgt) or the main return's, from their single instances.
  void LoadNavigatorData(bool cgt);
  bool HoldsCGTData() const;

  // The tree shown: each navigator document keeps a tree of its own, so that going from one to
  // the other and back neither builds nor lays out its nodes again. Null until a document is
  // given (Initialise, LoadNavigatorData, the first showing).
  QTreeWidget* Tree() const { return navigatorTreeView; }
  // The right edge of the room every row of a tree has: the tree's width less its scroll bar's.
  static int RowRight(const QAbstractScrollArea& tree);
  // Where an entry's caption is drawn in its row of a tree: it wraps within that width.
  static QRect CaptionRect(const QAbstractScrollArea& tree, const TNavigatorItem& entry, bool topic, const QRect& row);
  TCustomNavigatorData* Data() const { return FData; }
  // The entry of a tree node.
  static TNavigatorItem* EntryOf(const QTreeWidgetItem* node);
  // Scrolls the node's tree so that the whole of the node's row is in sight (its topic opened), and
  // returns the row where it is drawn and takes clicks, in the tree's viewport. The navigator
  // brings its chosen entry into sight with it; whatever clicks a row finds the row with it.
  QRect RowInSight(QTreeWidgetItem* node) const;
  // The text of a node: the question number, a blank, an en dash, a blank and the caption, or
  // the caption alone.
  static QString NodeText(const TNavigatorItem& item);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A navigator given no document yet shows the return's when it is first shown: the start, whose
  // welcome screens go without the navigator, does not fill its tree.
  void showEvent(QShowEvent* event) override;
  // Other letters need another least width.
  void changeEvent(QEvent* event) override;

 private:
  void ActOnNode(QTreeWidgetItem* node);
  void SelectNode(QTreeWidgetItem* node);
  QList<QTreeWidgetItem*> NodesInOrder() const;
  QTreeWidget* MakeTree();
  QTreeWidget* TreeFor(TCustomNavigatorData* data);
  void ShowTree(QTreeWidget* tree);
  // Sets the navigator's least width to what the widest word of its captions needs.
  void KeepWordsWhole();
  // How each node of the shown tree is drawn (highlighted, open, selected), in NodesInOrder's
  // order; empty while the tree is hidden (it is painted whole when shown).
  QList<int> RowLooks() const;
  // Repaints the rows whose look changed since `before` (the whole tree when a topic opened or
  // closed: the rows below it moved).
  void UpdateChangedRows(const QList<int>& before);

  QLabel* titleLabel = nullptr;
  QTreeWidget* navigatorTreeView = nullptr;
  struct TKeptTree {
    TCustomNavigatorData* data = nullptr;
    QTreeWidget* tree = nullptr;
  };
  std::vector<TKeptTree> FTrees;
  TCustomNavigatorData* FData = nullptr;
  bool Active = false;
  TSelectItemEvent OnSelectItem;
  bool Collapsing = false;
  int FProgrammatic = 0;  // selections made by the frame itself are not user choices
  QTreeWidgetItem* FJustActed = nullptr;
  // The least width each document's words need, in the font they were measured in.
  QHash<const TCustomNavigatorData*, int> FWordsWidths;
  QFont FWordsFont;
};
