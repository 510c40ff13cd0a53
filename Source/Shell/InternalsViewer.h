#pragma once
// The internals viewer "qivo Internals": the inside of the open return for support staff.
// Pages: every screen-text variable, every field with its type, lodgment tag and value, the
// lodgment-tag definitions with the current values, the lodgment edit rules with their current
// results, and the stored pre-fill response. Its "Force Result=True" box switches the
// edit-rule engine's force-result mode. Exists only in the helpdesk build.

#ifdef QIVO_HELPDESK

#include <QChar>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolBar;
struct TFieldCell;

// "dtNone" .. "dtWorksheet" for the type codes 0..8, "<Unknown>" for any other.
QString FieldTypeName(int typeCode);
// The value of a field as the viewer shows it: a list as "<b>List</b>: n items" and its lines,
// a worksheet field as the dump of its records, any other field as GetFieldAsText; "Error!"
// when reading fails.
QString InternalsValueText(int field);

// One field's lodgment tags, gathered from the tag definitions.
struct TFieldTagEntry {
  int field = 0;
  QStringList names;  // joined with ", " for display
  QString lastName;
  QChar mandatory = u' ';
  QChar typeCode = u' ';
  int length = 0;
};

class TXVarForm : public QDialog {
 public:
  explicit TXVarForm(QWidget* parent = nullptr);
  ~TXVarForm() override;

  QTabWidget* PageControl;
  QToolBar* ToolBar;
  QAction* actSave;
  QAction* actCopy;
  QAction* actRefresh;

  QTableWidget* asgVariables;

  QTableWidget* sgFields;
  QCheckBox* cbNulls;
  QCheckBox* cbELSTag;
  QComboBox* cmbDataType;
  QLineEdit* edtFind;
  QPushButton* btnFindNext;

  QTableWidget* sgElsTags;
  QLineEdit* edtTagFind;
  QPushButton* btnTagFindNext;

  QTableWidget* sgELSRules;
  QCheckBox* cbImplemented;
  QCheckBox* cbResultTrue;
  QCheckBox* cbForceResult;

  QPlainTextEdit* PrefillDataMemo;

  // Fills every page; runs once, on the window's first showing.
  void FirstActivation();
  void FillVariables();
  void FillFieldIds();
  void FillElsTags();
  void FillRules();
  void FillPrefillData();
  // Toolbar and pop-up menu commands.
  void RefreshExecute();
  // The grid of the current page onto the clipboard: each cell followed by a tab, rows
  // separated by CR LF, titles first.
  void CopyExecute();
  void SaveExecute();
  // The text Copy puts on the clipboard for a grid.
  static QString GridText(const QTableWidget* grid);
  // Searches grid for text (case-sensitive, any cell) from the row after `afterRow` to the last,
  // then from the first row up to afterRow; the found row becomes current. False when none.
  static bool FindInGrid(QTableWidget* grid, const QString& text, int afterRow);

  // The tag entry of a field; null when the definitions give the field no tag.
  const TFieldTagEntry* TagEntry(int field) const;
  bool OptionsChanged() const { return FOptionsChanged; }
  // While options have changed, asks whether to save them: false when the user cancels.
  bool CloseQuery();
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPages();
  void OptionChanged();
  void ForceResultClicked();

  std::vector<TFieldTagEntry> FTagTable;  // index = field number 1..2843 (0 unused)
  std::vector<bool> FHasTag;
  bool FActivated = false;
  bool FOptionsChanged = false;
  bool FFilling = false;
  int FFindStartRow = -1;     // current row of sgFields when edtFind was entered
  int FTagFindStartRow = -1;  // the same for sgElsTags and edtTagFind
};

// Creates the viewer, shows it modally and frees it (the main window's internals command).
void OpenInternalsViewer(QWidget* parent = nullptr);

#endif  // QIVO_HELPDESK
