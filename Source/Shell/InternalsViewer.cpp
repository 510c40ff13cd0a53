/*
 * Shows the program's working data in a modal window with tabs for variables, fields, lodgment
 * tags, rules and pre-fill lines. BuildPages creates the widgets and their connections, and the
 * first show event fills the pages, tags before fields because the field page reads the tag table
 * that the tag page builds. Filters and Refresh read the data again and refill their grids,
 * whereas Find and Copy work on the cell text already there. The force switch reaches the
 * program's shared rule engine, while the listed rules run in an engine made for each fill.
 * Changing an option sets a flag that makes closing ask first.
 */
#include "InternalsViewer.h"

#ifdef QIVO_HELPDESK

#include "ELSEdit.h"
#include "ELSTags.h"
#include "FieldStore.h"
#include "MessageService.h"
#include "VariableManager.h"
#include "Worksheets.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr int PREFILL_RESPONSE_FIELD = 2338;
const QString CRLF = QStringLiteral("\r\n");

QString GeneralNumber(double value) { return QString::number(value, 'g', 15); }

// A null list is reported as 0 items, so callers can pass on what the store returns without
// testing it.
QString ListDump(const QStringList* list) {
  QString out =
      QStringLiteral("<b>List</b>: ") + QString::number(list ? list->size() : 0) + QStringLiteral(" items") + CRLF;
  if (list)
    for (const QString& line : *list) out += line + CRLF;
  return out;
}

// Formats a cell held in a worksheet record, which has no field number of its own to give to
// GetFieldAsText. An unticked check box gives empty text, the same as a cell of type dtNone.
QString RecordValueText(const TFieldCell& cell) {
  switch (cell.type) {
    case dtNone: return {};
    case dtNumeric: return GeneralNumber(cell.value);
    case dtCurrency: return FormatFixed(cell.value, 0);
    case dtCurrencyCnt: return FormatFixed(cell.value, 2);
    case dtString:
    case dtSmallStr: return cell.text;
    case dtCheckbox: return cell.check ? QStringLiteral("X") : QString();
    case dtList: return ListDump(cell.list.get());
    case dtWorksheet: return QStringLiteral("<b>Worksheet</b>");
    default: return QStringLiteral("<Unknown>");
  }
}

// The records of worksheet field F (kind F - 751), from the last record to the first.
QString WorksheetDump(int field) {
  const int kind = field - WORKSHEET_LIST_BASE;
  // A null result counts as no records, so the dump is then just its heading line.
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  const int count = records ? static_cast<int>(records->size()) : 0;
  QString out = QStringLiteral("<b>Worksheet ") + QString::number(kind) + QStringLiteral("</b>: ") +
                QString::number(count) + QStringLiteral(" items") + CRLF;
  for (int i = count - 1; i >= 0; --i) {
    const TWorksheetRecord& r = (*records)[static_cast<size_t>(i)];
    // Record 3 with field 12 holding the number 5 reads "3-12: dtNumeric:=5".
    out += QString::number(r.number) + QLatin1Char('-') + QString::number(r.field) + QStringLiteral(": ") +
           FieldTypeName(r.cell.type) + QStringLiteral(":=") + RecordValueText(r.cell) + CRLF;
  }
  return out;
}

// A blank stands for no code in the tag definitions and is shown as an empty cell.
QString CharText(QChar c) { return c == u' ' ? QString() : QString(c); }

QTableWidget* MakeGrid(const QStringList& titles, const QString& name, QWidget* parent) {
  auto* grid = new QTableWidget(0, static_cast<int>(titles.size()), parent);
  grid->setObjectName(name);
  grid->setHorizontalHeaderLabels(titles);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->verticalHeader()->setVisible(false);
  // With this policy the grid's own actions form its context menu, so a grid gets a menu once
  // addPopup has added them.
  grid->setContextMenuPolicy(Qt::ActionsContextMenu);
  return grid;
}

// Appends a row; a cell that fails to build stays empty, the cells before it keep their text.
int AppendRow(QTableWidget* grid) {
  const int row = grid->rowCount();
  grid->insertRow(row);
  return row;
}

void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
  // The grid takes ownership of the item and deletes the one it replaces.
  grid->setItem(row, column, new QTableWidgetItem(text));
}

void ClearRows(QTableWidget* grid) {
  grid->clearContents();
  grid->setRowCount(0);
}

// Starting from a new entry drops the names and attributes gathered by an earlier fill.
TFieldTagEntry NewTagEntry(int field) {
  TFieldTagEntry entry;
  entry.field = field;
  return entry;
}

// A current row gives Find a place to start from; an empty grid has current row -1, which
// FindInGrid accepts.
void MakeFirstRowCurrent(QTableWidget* grid) {
  if (grid->rowCount() > 0) grid->setCurrentCell(0, 0);
}

}  // namespace

QString FieldTypeName(int typeCode) {
  // The position is the type code, so the order must follow the codes. The type filter in
  // FillFieldIds compares these names, so they must also stay distinct.
  static const char* const kNames[] = {"dtNone",     "dtNumeric",  "dtCurrency", "dtCurrencyCnt", "dtString",
                                       "dtSmallStr", "dtCheckbox", "dtList",     "dtWorksheet"};
  if (typeCode < 0 || typeCode > 8) return QStringLiteral("<Unknown>");
  return QString::fromLatin1(kNames[typeCode]);
}

QString InternalsValueText(int field) {
  // A field that throws while being read shows "Error!" in its own cell, so the remaining rows of
  // the grid are still filled.
  try {
    switch (GetFieldType(field)) {
      case dtList: return ListDump(GetFieldLst(field));
      case dtWorksheet: return WorksheetDump(field);
      default: return GetFieldAsText(field);
    }
  } catch (const std::exception&) {
    return QStringLiteral("Error!");
  }
}

// One slot more than FIELD_COUNT lets a field number serve directly as the index; slot 0 is not
// used.
TXVarForm::TXVarForm(QWidget* parent) : QDialog(parent), FTagTable(FIELD_COUNT + 1), FHasTag(FIELD_COUNT + 1, false) {
  setWindowTitle(QStringLiteral("qivo Internals"));
  setObjectName(QStringLiteral("XVarForm"));
  resize(900, 600);
  BuildPages();
  // Page 0 first; the box shows the program engine's switch as it is now.
  PageControl->setCurrentIndex(0);
  // setChecked does not emit clicked, so showing the present state here does not run
  // ForceResultClicked or mark the options as changed.
  cbForceResult->setChecked(GlobalELSEditor().ForceResult);
}

TXVarForm::~TXVarForm() = default;

// The order in which the tabs are added is the page numbering that CopyExecute relies on, so a tab
// moved or inserted here needs the same change there.
void TXVarForm::BuildPages() {
  auto* layout = new QVBoxLayout(this);
  ToolBar = new QToolBar(this);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  actSave = ToolBar->addAction(QStringLiteral("Save"));
  ToolBar->addAction(QStringLiteral("Print"));
  ToolBar->addAction(QStringLiteral("Cut"));
  actCopy = ToolBar->addAction(QStringLiteral("Copy"));
  ToolBar->addAction(QStringLiteral("Paste"));
  actRefresh = ToolBar->addAction(QStringLiteral("Refresh"));
  ToolBar->addAction(QStringLiteral("Auto Refresh"));
  connect(actSave, &QAction::triggered, this, [this] { SaveExecute(); });
  connect(actCopy, &QAction::triggered, this, [this] { CopyExecute(); });
  connect(actRefresh, &QAction::triggered, this, [this] { RefreshExecute(); });
  layout->addWidget(ToolBar);

  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  layout->addWidget(PageControl);

  // Pop-up menu of the grids.
  auto* popCopy = new QAction(QStringLiteral("&Copy"), this);
  auto* popRefresh = new QAction(QStringLiteral("&Refresh"), this);
  connect(popCopy, &QAction::triggered, this, [this] { CopyExecute(); });
  connect(popRefresh, &QAction::triggered, this, [this] { RefreshExecute(); });
  // The grids share the same two actions; CopyExecute finds the right grid from the current tab,
  // not from the grid that was clicked.
  auto addPopup = [&](QTableWidget* grid) { grid->addActions({popCopy, popRefresh}); };

  // @Variables
  asgVariables = MakeGrid({QStringLiteral("Name"), QStringLiteral("Default"), QStringLiteral("Value")},
                          QStringLiteral("asgVariables"), this);
  addPopup(asgVariables);
  PageControl->addTab(asgVariables, QStringLiteral("@Variables"));

  // Field IDs
  auto* fieldsPage = new QWidget(this);
  auto* fieldsLayout = new QVBoxLayout(fieldsPage);
  auto* fieldsBar = new QHBoxLayout;
  cbNulls = new QCheckBox(QStringLiteral("Show &Nulls"), fieldsPage);
  cbNulls->setObjectName(QStringLiteral("cbNulls"));
  cbELSTag = new QCheckBox(QStringLiteral("&ELS Tags"), fieldsPage);
  cbELSTag->setObjectName(QStringLiteral("cbELSTag"));
  cmbDataType = new QComboBox(fieldsPage);
  cmbDataType->setObjectName(QStringLiteral("cmbDataType"));
  cmbDataType->addItem(QStringLiteral("<all>"));
  // "<all>" takes index 0, so type code t sits at index t + 1.
  for (int t = 0; t <= 8; ++t) cmbDataType->addItem(FieldTypeName(t));
  // No choice is made until FirstActivation selects "<all>".
  cmbDataType->setCurrentIndex(-1);
  edtFind = new QLineEdit(fieldsPage);
  edtFind->setObjectName(QStringLiteral("edtFind"));
  btnFindNext = new QPushButton(QStringLiteral("Find &Next"), fieldsPage);
  btnFindNext->setObjectName(QStringLiteral("btnFindNext"));
  fieldsBar->addWidget(cbNulls);
  fieldsBar->addWidget(cbELSTag);
  fieldsBar->addWidget(cmbDataType);
  fieldsBar->addStretch();
  fieldsBar->addWidget(edtFind);
  fieldsBar->addWidget(btnFindNext);
  fieldsLayout->addLayout(fieldsBar);
  sgFields = MakeGrid({QStringLiteral("Field ID"), QStringLiteral("ELS Tag"), QStringLiteral("Datatype"),
                       QStringLiteral("Description"), QStringLiteral("Value")},
                      QStringLiteral("sgFields"), fieldsPage);
  addPopup(sgFields);
  fieldsLayout->addWidget(sgFields);
  PageControl->addTab(fieldsPage, QStringLiteral("Field IDs"));

  // ELS Tags
  auto* tagsPage = new QWidget(this);
  auto* tagsLayout = new QVBoxLayout(tagsPage);
  auto* tagsBar = new QHBoxLayout;
  edtTagFind = new QLineEdit(tagsPage);
  edtTagFind->setObjectName(QStringLiteral("edtTagFind"));
  btnTagFindNext = new QPushButton(QStringLiteral("Find &Next"), tagsPage);
  btnTagFindNext->setObjectName(QStringLiteral("btnTagFindNext"));
  tagsBar->addStretch();
  tagsBar->addWidget(edtTagFind);
  tagsBar->addWidget(btnTagFindNext);
  tagsLayout->addLayout(tagsBar);
  sgElsTags = MakeGrid({QStringLiteral("Field ID"), QStringLiteral("Tag Str"), QStringLiteral("Mandatory"),
                        QStringLiteral("DataType"), QStringLiteral("MaxLength"), QStringLiteral("Value")},
                       QStringLiteral("sgElsTags"), tagsPage);
  addPopup(sgElsTags);
  tagsLayout->addWidget(sgElsTags);
  PageControl->addTab(tagsPage, QStringLiteral("ELS Tags"));

  // ELS Rules
  auto* rulesPage = new QWidget(this);
  auto* rulesLayout = new QVBoxLayout(rulesPage);
  auto* rulesBar = new QHBoxLayout;
  cbImplemented = new QCheckBox(QStringLiteral("Implemented"), rulesPage);
  cbImplemented->setObjectName(QStringLiteral("cbImplemented"));
  cbImplemented->setChecked(true);
  cbResultTrue = new QCheckBox(QStringLiteral("Result=True"), rulesPage);
  cbResultTrue->setObjectName(QStringLiteral("cbResultTrue"));
  cbForceResult = new QCheckBox(QStringLiteral("Force Result=True"), rulesPage);
  cbForceResult->setObjectName(QStringLiteral("cbForceResult"));
  rulesBar->addWidget(cbImplemented);
  rulesBar->addWidget(cbResultTrue);
  rulesBar->addWidget(cbForceResult);
  rulesBar->addStretch();
  rulesLayout->addLayout(rulesBar);
  sgELSRules = MakeGrid({QStringLiteral("Rule"), QStringLiteral("Man"), QStringLiteral("Auto"),
                         QStringLiteral("Result"), QStringLiteral("Text"), QStringLiteral("Message")},
                        QStringLiteral("sgELSRules"), rulesPage);
  addPopup(sgELSRules);
  rulesLayout->addWidget(sgELSRules);
  PageControl->addTab(rulesPage, QStringLiteral("ELS Rules"));

  // Pre-fill data
  PrefillDataMemo = new QPlainTextEdit(this);
  PrefillDataMemo->setObjectName(QStringLiteral("PrefillDataMemo"));
  PrefillDataMemo->setReadOnly(true);
  PageControl->addTab(PrefillDataMemo, QStringLiteral("Pre-fill data"));

  // Filters refresh their page; the rule viewer's switch acts on the program's engine at once.
  connect(cbNulls, &QCheckBox::clicked, this, [this] {
    OptionChanged();
    FillFieldIds();
  });
  connect(cbELSTag, &QCheckBox::clicked, this, [this] {
    OptionChanged();
    FillFieldIds();
  });
  connect(cmbDataType, &QComboBox::currentIndexChanged, this, [this] {
    // Unlike clicked, currentIndexChanged is also emitted when code changes the index, so the flag
    // keeps FirstActivation's own selection from refilling the page and marking the options as
    // changed.
    if (FFilling) return;
    OptionChanged();
    FillFieldIds();
  });
  connect(cbImplemented, &QCheckBox::clicked, this, [this] {
    OptionChanged();
    FillRules();
  });
  connect(cbResultTrue, &QCheckBox::clicked, this, [this] {
    OptionChanged();
    FillRules();
  });
  connect(cbForceResult, &QCheckBox::clicked, this, [this] { ForceResultClicked(); });

  // Typing searches from the row that was current when the edit got the focus, not from the last
  // hit. With start row 4, both "1" and then "12" are looked for from row 5 on, so a longer text
  // does not skip a row that still matches.
  connect(edtFind, &QLineEdit::textEdited, this,
          [this](const QString& text) { FindInGrid(sgFields, text, FFindStartRow); });
  // Find Next starts after the current row, which is the last hit, and so moves on to the next
  // one.
  connect(btnFindNext, &QPushButton::clicked, this,
          [this] { FindInGrid(sgFields, edtFind->text(), sgFields->currentRow()); });
  connect(edtTagFind, &QLineEdit::textEdited, this,
          [this](const QString& text) { FindInGrid(sgElsTags, text, FTagFindStartRow); });
  connect(btnTagFindNext, &QPushButton::clicked, this,
          [this] { FindInGrid(sgElsTags, edtTagFind->text(), sgElsTags->currentRow()); });
  // Without the filters eventFilter would not see the edits gain focus, and the start rows would
  // not be updated.
  edtFind->installEventFilter(this);
  edtTagFind->installEventFilter(this);
}

bool TXVarForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == edtFind) FFindStartRow = sgFields->currentRow();
    if (watched == edtTagFind) FTagFindStartRow = sgElsTags->currentRow();
  }
  // The event is passed on, so the edit still handles its focus as usual.
  return QDialog::eventFilter(watched, event);
}

void TXVarForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!FActivated) FirstActivation();
}

void TXVarForm::FirstActivation() {
  if (FActivated) return;
  // The flag limits the full fill to the first showing; showEvent runs again whenever the window
  // is shown.
  FActivated = true;
  FillVariables();
  FFilling = true;
  cmbDataType->setCurrentIndex(0);  // "<all>"
  FFilling = false;
  // Must come before FillFieldIds, which takes its tag names and the tagged-only filter from the
  // table filled here.
  FillElsTags();
  FillFieldIds();
  FillPrefillData();
  FillRules();
  // Filling the pages is not a change by the user, so closing straight away asks nothing.
  FOptionsChanged = false;
}

void TXVarForm::OptionChanged() { FOptionsChanged = true; }

void TXVarForm::FillVariables() {
  ClearRows(asgVariables);
  for (const QString& line : TVariableManager::GetVariableList()) {
    // The split is at the first "=", so "A=B=C" gives the name "A" and the value "B=C". A line
    // without one is shown as a name with an empty value.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const QString name = eq < 0 ? line : line.left(eq);
    const QString value = eq < 0 ? QString() : line.mid(eq + 1);
    const int row = AppendRow(asgVariables);
    SetCell(asgVariables, row, 0, name);
    SetCell(asgVariables, row, 1, value);
    SetCell(asgVariables, row, 2, value);
  }
  MakeFirstRowCurrent(asgVariables);
}

// Null means that the field has no tag or that the number is outside 1 to FIELD_COUNT. The pointer
// refers into FTagTable, so the next FillElsTags may change what it shows.
const TFieldTagEntry* TXVarForm::TagEntry(int field) const {
  if (field < 1 || field > FIELD_COUNT || !FHasTag[static_cast<size_t>(field)]) return nullptr;
  return &FTagTable[static_cast<size_t>(field)];
}

void TXVarForm::FillFieldIds() {
  // Repainting is held back until the end, as the loop may add a row for each of FIELD_COUNT
  // fields.
  sgFields->setUpdatesEnabled(false);
  ClearRows(sgFields);
  const bool showNulls = cbNulls->isChecked();
  const bool onlyTagged = cbELSTag->isChecked();
  const QString typeFilter = cmbDataType->currentText();
  // Index -1, no choice yet, counts as "<all>" too.
  const bool allTypes = cmbDataType->currentIndex() <= 0;
  for (int field = 1; field <= FIELD_COUNT; ++field) {
    const TFieldTagEntry* entry = TagEntry(field);
    // A field must pass all three filters to be listed. Empty fields are dropped first, before the
    // type is looked up and the value text is built.
    if (!showNulls && FieldEmpty(field)) continue;
    if (onlyTagged && !entry) continue;
    const QString typeName = FieldTypeName(GetFieldType(field));
    if (!allTypes && typeName != typeFilter) continue;
    const int row = AppendRow(sgFields);
    SetCell(sgFields, row, 0, QString::number(field));
    if (entry) SetCell(sgFields, row, 1, entry->names.join(QStringLiteral(", ")));
    SetCell(sgFields, row, 2, typeName);
    SetCell(sgFields, row, 3, QString());
    SetCell(sgFields, row, 4, InternalsValueText(field));
  }
  MakeFirstRowCurrent(sgFields);
  sgFields->setUpdatesEnabled(true);
  // Refilling this page also brings the program's engine in line with the box, so Refresh and the
  // field filters reapply the switch.
  GlobalELSEditor().ForceResult = cbForceResult->isChecked();
}

void TXVarForm::FillElsTags() {
  sgElsTags->setUpdatesEnabled(false);
  ClearRows(sgElsTags);
  // Clearing the flags is enough to retire the old table: TagEntry then returns null, and an entry
  // is replaced when its field is first met again.
  std::fill(FHasTag.begin(), FHasTag.end(), false);
  TExpRecordList records;
  try {
    // If loading throws, records stays empty, so after the message the grid is left without rows
    // and no field counts as tagged.
    records = LoadExpRecords(QStringLiteral("ELSTags"));
  } catch (const std::exception& e) {
    TMessageRequest request;
    request.text = QString::fromStdString(e.what());
    request.type = mtError;
    ShowMessageRequest(request);
  }

  // First pass: one row per definition; the tag table gathers the names of each field's tags.
  // Table columns (mandatory "M") hold column numbers, not fields: they are shown but leave
  // the field of the same number alone.
  bool inGroup = false;
  for (const TExpRecord& r : records) {
    // Field numbers index the tables below, so those outside them are skipped. Number 0 passes and
    // gets a row, but no table entry.
    if (r.FieldNumber > FIELD_COUNT || r.FieldNumber < 0) continue;
    if (r.Mandatory == u'E') {  // end of a worksheet's entries
      inGroup = false;
      continue;
    }
    const bool column = r.Mandatory == u'M';
    const bool isField = !column && r.FieldNumber >= 1;
    if (isField) {
      TFieldTagEntry& entry = FTagTable[static_cast<size_t>(r.FieldNumber)];
      // A field may have several tags: the first starts a fresh entry and later ones add their
      // names to it.
      if (!FHasTag[static_cast<size_t>(r.FieldNumber)]) entry = NewTagEntry(r.FieldNumber);
      const QString name = r.Name.trimmed();
      if (!name.isEmpty()) entry.names << name;
      // These attributes are overwritten by each further record, so the entry keeps those of the
      // field's last one, while names keeps them all.
      entry.lastName = r.Name;
      entry.mandatory = r.Mandatory;
      entry.typeCode = r.TypeCode;
      entry.length = r.Length;
      FHasTag[static_cast<size_t>(r.FieldNumber)] = true;
    }
    // A table column and a place within a worksheet each add four blanks, so a column inside a
    // worksheet is indented by eight.
    const int indent = (column ? 4 : 0) + (inGroup ? 4 : 0);
    const int row = AppendRow(sgElsTags);
    SetCell(sgElsTags, row, 0, QString(indent, u' ') + QString::number(r.FieldNumber));
    SetCell(sgElsTags, row, 1, r.Name);
    SetCell(sgElsTags, row, 2, CharText(r.Mandatory));
    SetCell(sgElsTags, row, 3, CharText(r.TypeCode));
    SetCell(sgElsTags, row, 4, QString::number(r.Length));
    // An indented number is not looked up as a field of the return, so no value is shown for it.
    SetCell(sgElsTags, row, 5, indent > 0 ? QStringLiteral("n/a") : InternalsValueText(r.FieldNumber));
    // Set after the row is written, so the worksheet's own row is not indented by it and the
    // following ones are, up to the "E" record.
    if (r.TypeCode == u'W' || r.TypeCode == u'w') inGroup = true;
  }

  // Second pass: a table's column tags are named under the table's field.
  int gridField = 0;
  // Running after the first pass puts the names of a field's own tags ahead of those of its
  // columns.
  for (const TExpRecord& r : records) {
    if (r.FieldNumber > FIELD_COUNT || r.FieldNumber < 0) continue;
    // A "G" record opens a table, and the columns after it belong to that field until the next
    // "G". With "G" on field 100 followed by columns AAA and BBB, field 100 gains both names.
    // Columns before the first "G" are passed over, as gridField is still 0.
    if (r.TypeCode == u'G') {
      gridField = r.FieldNumber;
    } else if (r.Mandatory == u'M' && gridField >= 1 && gridField <= FIELD_COUNT) {
      TFieldTagEntry& entry = FTagTable[static_cast<size_t>(gridField)];
      // The table's field may have no entry yet, for instance when its "G" record is itself marked
      // "M" and the first pass left it out.
      if (!FHasTag[static_cast<size_t>(gridField)]) entry = NewTagEntry(gridField);
      FHasTag[static_cast<size_t>(gridField)] = true;
      const QString name = r.Name.trimmed();
      if (!name.isEmpty()) entry.names << name;
    }
  }
  MakeFirstRowCurrent(sgElsTags);
  sgElsTags->setUpdatesEnabled(true);
}

void TXVarForm::FillRules() {
  sgELSRules->setUpdatesEnabled(false);
  ClearRows(sgELSRules);
  // The program lodges the SI form, and every rule of the table is a rule of that form.
  auto engine = std::make_unique<TELSEdit>(FormTypeIndex);
  TELSRuleInfoArray rules;
  engine->GetFormTypeRules(rules);
  // Set before the loop, because the rules run in this engine and not in the program's shared one.
  engine->ForceResult = cbForceResult->isChecked();
  const bool onlyImplemented = cbImplemented->isChecked();
  const bool onlyTrue = cbResultTrue->isChecked();
  for (const TELSRuleInfo& rule : rules) {
    const bool implemented = engine->IsEditImplemented(rule.Id);
    // A rule that is not implemented is not run, and its result counts as false. The others run
    // even if the filters then leave them out.
    const bool result = implemented && engine->RunEdit(rule.Id);
    // Rules that are not implemented are listed only with both boxes off, since they have no
    // result that could be true.
    if (!implemented && (onlyImplemented || onlyTrue)) continue;
    if (!result && onlyTrue) continue;
    const int row = AppendRow(sgELSRules);
    SetCell(sgELSRules, row, 0, rule.Id);
    SetCell(sgELSRules, row, 1, implemented ? QStringLiteral("Y") : QString());
    SetCell(sgELSRules, row, 2, QString());
    // An empty cell tells a rule that was not run from one that gave False.
    SetCell(sgELSRules, row, 3, implemented ? (result ? QStringLiteral("True") : QStringLiteral("False")) : QString());
    SetCell(sgELSRules, row, 4, rule.Condition);
    SetCell(sgELSRules, row, 5, rule.Message);
  }
  MakeFirstRowCurrent(sgELSRules);
  sgELSRules->setUpdatesEnabled(true);
}

void TXVarForm::FillPrefillData() {
  // The memo is filled on the first showing and is not part of Refresh; a null list leaves it
  // empty.
  const QStringList* lines = GetFieldLst(PREFILL_RESPONSE_FIELD);
  PrefillDataMemo->setPlainText(lines ? lines->join(QLatin1Char('\n')) : QString());
}

void TXVarForm::ForceResultClicked() {
  OptionChanged();
  // The shared engine gets the setting at once, without waiting for a save; FillRules then reruns
  // the list with the same setting.
  GlobalELSEditor().ForceResult = cbForceResult->isChecked();
  FillRules();
}

// Refills the two pages that have filters. Variables, tags and pre-fill lines stay as they were on
// the first showing, and so does the tag table used by the field page.
void TXVarForm::RefreshExecute() {
  FillFieldIds();
  FillRules();
}

QString TXVarForm::GridText(const QTableWidget* grid) {
  QStringList rows;
  QString titles;
  for (int c = 0; c < grid->columnCount(); ++c) {
    const QTableWidgetItem* h = grid->horizontalHeaderItem(c);
    // A tab follows each title, the last one included, and the rows below do the same, so titles
    // and cells line up when pasted into a spreadsheet.
    titles += (h ? h->text() : QString()) + QLatin1Char('\t');
  }
  rows << titles;
  for (int r = 0; r < grid->rowCount(); ++r) {
    QString line;
    for (int c = 0; c < grid->columnCount(); ++c) {
      const QTableWidgetItem* item = grid->item(r, c);
      line += (item ? item->text() : QString()) + QLatin1Char('\t');
    }
    rows << line;
  }
  return rows.join(CRLF);
}

void TXVarForm::CopyExecute() {
  QTableWidget* grid = nullptr;
  // The numbers are the tab positions set in BuildPages.
  switch (PageControl->currentIndex()) {
    case 0: grid = asgVariables; break;
    case 1: grid = sgFields; break;
    case 2: grid = sgElsTags; break;
    case 3: grid = sgELSRules; break;
    default: return;  // the pre-fill page has no grid
  }
  QApplication::clipboard()->setText(GridText(grid));
}

void TXVarForm::SaveExecute() { FOptionsChanged = false; }

// Searches the rows after afterRow and then wraps round to the top, ending with afterRow itself.
// With 10 rows and afterRow 7 the order is 8, 9, then 0 to 7. Returns false and leaves the
// selection alone when the text is empty or no row holds it.
bool TXVarForm::FindInGrid(QTableWidget* grid, const QString& text, int afterRow) {
  if (text.isEmpty()) return false;
  const int rows = grid->rowCount();
  auto rowHolds = [&](int r) {
    for (int c = 0; c < grid->columnCount(); ++c) {
      const QTableWidgetItem* item = grid->item(r, c);
      // Cells that were not set have no item, such as the tag column of an untagged field, hence
      // the null test.
      if (item && item->text().contains(text, Qt::CaseSensitive)) return true;
    }
    return false;
  };
  auto select = [&](int r) {
    // The current column is kept so that a hit does not move the user sideways; without one,
    // column 0 is taken.
    grid->setCurrentCell(r, grid->currentColumn() < 0 ? 0 : grid->currentColumn());
    grid->scrollToItem(grid->item(r, 0));
    return true;
  };
  // With no current row the search starts at row 0; values below -1 are treated the same way.
  const int start = std::max(afterRow, -1);
  for (int r = start + 1; r < rows; ++r)
    if (rowHolds(r)) return select(r);
  // The upper bound is cut to the last row because afterRow may have been noted before a refill
  // that left fewer rows. In an empty grid the loop does not run.
  for (int r = 0; r <= std::min(start, rows - 1); ++r)
    if (rowHolds(r)) return select(r);
  return false;
}

// Returns true when the window may close. Yes clears the flag through SaveExecute, No leaves it
// set, and both allow closing; Cancel keeps the window open.
bool TXVarForm::CloseQuery() {
  if (!FOptionsChanged) return true;
  TMessageRequest request;
  request.text = QStringLiteral("Options have changed.\r\n\r\nDo you want to save changes?");
  request.type = mtWarning;
  request.buttons = mbYesNoCancel;
  request.defaultButton = mbYes;
  switch (ShowMessageRequest(request)) {
    case mrCancel: return false;
    case mrYes: SaveExecute(); return true;
    default: return true;
  }
}

// Every way of closing the window (its close box, Escape) comes here.
void TXVarForm::reject() {
  // Skipping the base call leaves the dialog running, so after Cancel the user is back in the
  // window with the pages unchanged.
  if (CloseQuery()) QDialog::reject();
}

void OpenInternalsViewer(QWidget* parent) {
  // The form is freed when exec returns, so the next opening builds a new one and fills it with
  // current data.
  auto form = std::make_unique<TXVarForm>(parent);
  form->exec();
}

#endif  // QIVO_HELPDESK
