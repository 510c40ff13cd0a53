#pragma once
// The progressive summary (screen 350): one tree of what the return holds so far. A heading
// per part of the return (Income, Deductions, Tax offsets, Other items, Income tests, Medicare
// items, HELP/SFSS), under it a row per item with data showing credits or tax withheld, a
// further amount or code and the income; a review symbol on every row whose item still needs
// review. Clicking a row jumps to its item's first screen; "To lodgment" leads on to the
// lodgment part of the interview.

#include "ChildForm.h"

#include <QStyledItemDelegate>
#include <QTreeWidget>

class QLabel;
class QPushButton;
struct TNavItem;

// The data of one tree row.
struct TSummaryNodeData {
  QString Caption;
  double TaxAmount = 0;     // credits or tax withheld; drawn when not 0
  QString OtherText;        // a further amount, count, code or status
  double IncomeAmount = 0;  // drawn when not 0
  bool ReviewMark = false;
  int ScreenNumber = 0;  // 0: no jump
};

// The three texts drawn in the amounts column of a row: the credits column, the middle column
// and the income column.
struct TSummaryColumnTexts {
  QString tax, other, income;
};
TSummaryColumnTexts SummaryColumnTexts(const TSummaryNodeData& data, bool topLevel);

class TSummaryNode : public QTreeWidgetItem {
 public:
  TSummaryNodeData Data;
  void Apply();  // puts the caption and the review picture into column 0
};

class TSummaryTree : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TSummaryTree(QWidget* parent = nullptr);
  TSummaryNode* Node(const QModelIndex& index) const { return static_cast<TSummaryNode*>(itemFromIndex(index)); }
  static constexpr int ButtonArea = 18;

  std::function<void(TSummaryNode*)> OnRowClick;
  // A click on a heading's expand button.
  std::function<void(TSummaryNode*)> OnButtonClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

 private:
  bool FDownOnButton = false;
  bool FDoubleClick = false;
  friend class TALPTaxReturnSummary;
};

class TALPTaxReturnSummary : public TChildForm {
  Q_OBJECT
 public:
  explicit TALPTaxReturnSummary(QWidget* parent = nullptr);

  TSummaryTree* vstALP = nullptr;
  TTextLbl* TextLblA = nullptr;
  TTextLbl* TextLbl1 = nullptr;
  QLabel* Image1 = nullptr;
  TTextLbl* TextLbl2 = nullptr;
  QLabel* TaxHeadingLbl = nullptr;
  QLabel* IncomeHeadingLbl = nullptr;
  TTextLbl* AttentionTxtC = nullptr;
  QPushButton* LodgeButton = nullptr;

  TSummaryNode* TopRow(int index) const;
  void LodgeButtonClick();
  // Expands or collapses a heading as a click does (byButton: on its expand button).
  void ToggleHeading(TSummaryNode* node, bool byButton);

  static bool HasSalaryWithOccupation();
  static bool HasHELPData();
  static bool HasSFSSData();
  static QString GetHELPAmountText();
  static QString GetSFSSAmountText();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Rows of the item named `name`; the count of sections with data (or 1 with atLeastOne).
  int getChildCount(const QList<TNavItem>& items, const QString& name, bool atLeastOne, TSummaryNode* heading);
  void FillHeading(int k, const QList<TNavItem>& items);
  void AddSectionRows(TSummaryNode* heading, const TNavItem* item, int specialRows);
  void FillMedicare(TSummaryNode* heading);
  void FillHelpSfss(TSummaryNode* heading);
  void RowClicked(TSummaryNode* node);

  bool FPriorDeductions = false;  // field 2344 when the screen was created
};
