/*
 * Moves the worksheets of one kind in and out of the window fields and keeps a list of their names
 * in step. Two lists drive this: the frame's own pick list, through the TFrameWnd routines, and
 * the navigator with its New and Delete buttons and hooks. Both work on the shared WorksheetKind
 * and WorksheetNumber and load through ShowWorksheet. The window holds one worksheet at a time, so
 * the shown one has to be stored before another is loaded.
 */
#include "WorksheetNavigator.h"

#include "AppMessages.h"
#include "FieldStore.h"
#include "FrameWnd.h"
#include "Item13Totals.h"
#include "LodgedReturnLock.h"
#include "LodgmentSchedules.h"
#include "ModifiedMark.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "TaxEdit.h"
#include "WorksheetList.h"
#include "WorksheetWindowKeeper.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

int WorksheetKind = 0;
int WorksheetNumber = 0;
QStringList WorksheetNames;
bool DeletingWorksheet = false;

namespace {
const QString DeleteQuestion = QStringLiteral("Are you sure you want to delete the selected worksheet?");

bool AskYesNo(const QString& text) { return AppMessageDlg(text, -1, mbYesNo) == mrYes; }

// The two tag ranges of the window fields. IsWorksheetBlank leaves out controls with other tags
// when it is asked for window fields only.
bool IsWindowTag(int tag) { return (tag >= 710 && tag <= 751) || (tag >= 1100 && tag <= 1199); }

bool IsImportTypeWord(const QString& text) {
  return text == QLatin1String("MANUAL") || text == QLatin1String("ROLLOVER") || text == QLatin1String("PRE-FILL");
}

// The number OpenWorksheet takes for a new worksheet after the kind's last.
constexpr int kNewWorksheet = -1;
}  // namespace

// ---- the frame's worksheet routines ---------------------------------------------------------

void TFrameWnd::OpenNewWorksheet(int kind) {
  ActionPanel->move(ActionPanel->x(), kind == 799 ? 8 : 100);
  OpenWorksheet(kind, kNewWorksheet);
}

void TFrameWnd::OpenWorksheet(int kind, int number) {
  WorksheetKind = kind;
  ClearWorksheetFields();
  if (!WorksheetListExists(kind)) {
    // CreateWorksheetList works on CurrentWorksheetKind, so the wanted kind is lent to it and the
    // former one put back.
    const int selected = CurrentWorksheetKind;
    CurrentWorksheetKind = kind;
    CreateWorksheetList();
    CurrentWorksheetKind = selected;
  }
  // SaveWorksheet takes a number below 1 as no worksheet open, so a save that comes before the new
  // one is loaded cannot store into the former number.
  WorksheetNumber = 0;
  GetWorksheetNames(kind, WorksheetNames, true);
  // The names include the new-worksheet entry, so their count is the new worksheet's number: three
  // stored worksheets and the entry give 4.
  ShowWorksheet(number == kNewWorksheet ? static_cast<int>(WorksheetNames.size()) : number);
  FillPickList();
}

void TFrameWnd::ShowWorksheet(int number) {
  // A new worksheet beyond the limit of a kind is refused: the last one is shown instead.
  if (number > MAX_WORKSHEET_NUMBER) {
    AppMessageDlg(WorksheetLimitMessage(), DLG_WARNING, mbOK);
    number = CountWorksheets(WorksheetKind);
  }
  // Remembered before loading, because filling the screen can mark the data as modified.
  const bool modified = DataModified;
  LoadWorksheet(WorksheetKind, number);
  if (FScreenShown && FCurrentScreen) {
    LoadScreenFields();
    FCurrentScreen->FormShow(this);
    if (FScreenLocked) {
      LockEntryControls(FCurrentScreen);
      DataModified = modified;  // a lodged return's worksheet shown is no change of it
    }
  }
  // Set after loading, so while the screen's FormShow runs WorksheetNumber still holds the former
  // number.
  WorksheetNumber = number;
}

namespace {
// The text a control holds as an answer; empty when it holds none. Check boxes and radio
// buttons answer with their caption (or "X") when ticked, lists with the chosen entry, tables
// with their cells.
// The editor inside a list, a spin box or a table answers through its owner.
bool IsInnerEditor(const QObject* o) {
  // The search starts at the parent, so a list or table does not count as its own inner editor.
  for (const QObject* p = o->parent(); p; p = p->parent())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const TXGrid*>(p))
      return true;
  return false;
}

QString AnswerText(const QObject* o) {
  if (IsDisplayOnly(o)) return {};
  if (auto* edit = qobject_cast<const QLineEdit*>(o)) return IsInnerEditor(edit) ? QString() : edit->text();
  if (auto* box = qobject_cast<const QAbstractButton*>(o)) {
    if (!box->isCheckable() || !box->isChecked()) return {};
    return box->text().isEmpty() ? QStringLiteral("X") : box->text();
  }
  // A fixed list with no entry chosen has no answer; an editable one may hold typed text that
  // matches no entry.
  if (auto* combo = qobject_cast<const QComboBox*>(o))
    return combo->currentIndex() >= 0 || combo->isEditable() ? combo->currentText() : QString();
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(o)) return memo->toPlainText();
  if (auto* memo = qobject_cast<const QTextEdit*>(o)) return memo->toPlainText();
  if (auto* grid = qobject_cast<const TXGrid*>(o)) {
    QString cells;
    // Starts below row 0, which is not counted as an answer. The trimmed cells are joined, so a
    // table holding only spaces comes out empty.
    for (int r = 1; r < grid->RowCount(); ++r)
      for (int c = 0; c < grid->ColCount(); ++c) cells += grid->Cells(c, r).trimmed();
    return cells;
  }
  return {};
}
}  // namespace

bool TFrameWnd::IsWorksheetBlank(bool windowFieldsOnly) const {
  // On this page, with 2369 ticked, field 739 alone decides and the controls are not looked at.
  if (CurrentPage == 3 && FieldChecked(2369)) return FieldEmpty(739);
  const bool screen302 = CurrentScreenNo == 302;
  for (QObject* o : GetScreenControls()) {
    if (windowFieldsOnly && !IsWindowTag(FieldTag(o))) continue;
    const QString text = AnswerText(o);
    // A date mask with no digits typed in counts as empty, as does text of spaces only.
    if (text.isEmpty() || text == QLatin1String("  /  /    ") || text.trimmed().isEmpty()) continue;
    if (!screen302) return false;
    // On screen 302 an import type word does not count as an entry, unless field 739 holds such a
    // word itself. The first other text found makes the worksheet not blank.
    if (!IsImportTypeWord(text) || IsImportTypeWord(GetFieldStr(739))) return false;
  }
  return true;
}

void TFrameWnd::SaveWorksheet(bool windowFieldsOnly) {
  if (FScreenLocked) return;  // a lodged return's worksheets stay as they were lodged
  // With no worksheet open only the screen's fields are stored: window fields that a screen
  // uses without a worksheet belong to no worksheet.
  if (WorksheetKind == 0 || WorksheetNumber < 1) {
    SaveScreenFields();
    return;
  }
  // Judged from what the controls show now, before SaveScreenFields runs, and handed to the store
  // at the end.
  const bool blank = IsWorksheetBlank(windowFieldsOnly);
  std::unique_ptr<IWorksheet> object;
  if (IsClassWorksheet(WorksheetKind)) {
    object = CreateClassWorksheet(WorksheetKind);
    // Loaded before SaveScreenFields, so the object starts from the return as it stood before the
    // screen's entries went in.
    if (object) object->LoadFromReturn();
  }
  SaveScreenFields();
  ::SaveWorksheet(object.get(), WorksheetKind, WorksheetNumber, blank);
}

void TFrameWnd::CloseScreenWorksheet() {
  // The destructor clears the kind and number when the routine is left, even by an exception. They
  // must last until then, because saving and closing still need them.
  struct TReset {
    ~TReset() {
      WorksheetKind = 0;
      WorksheetNumber = 0;
    }
  } reset;
  const bool modified = DataModified;
  SaveCurrentWorksheet();
  CloseWorksheet(WorksheetKind);
  if (FScreenLocked) DataModified = modified;  // a lodged return's worksheet closed is no change of it
  ActionPanel->hide();
  WorksheetNames.clear();
}

bool TFrameWnd::WorksheetScreenShown() const { return FScreenShown && WorksheetKind != 0 && !ActionPanel->isHidden(); }

void TFrameWnd::StoreWorksheetTotals() {
  if (WorksheetKind == 0) return;
  const bool modified = DataModified;
  // Cleared so that a change made by the totals can be told apart from one that was already there.
  DataModified = false;
  {
    const TModifiedOnlyIfChanged mark;
    {
      // Closing passes the worksheets through the window: the one being edited comes back.
      const TWorksheetWindowKeeper window;
      CloseWorksheet(WorksheetKind);
    }
    // The keeper's block has ended, so the window is back as it was before the mark goes out of
    // scope at the next brace.
    DataModified = true;  // the mark keeps it only where a total ends different
  }
  // An edit made before the totals stays marked even when no total has changed.
  DataModified = modified || DataModified;
  // A new worksheet stored now has its name in the pick list, as coming back to it would show.
  QStringList names;
  GetWorksheetNames(WorksheetKind, names, true);
  if (names != WorksheetNames) FillPickList();
}

// Empties the window and shows it empty, then takes the number of the last name, which is the
// new-worksheet entry. btnRemoveClick stores this emptied window over the worksheet it is
// deleting.
void TFrameWnd::ResetWorksheetWindow() {
  ClearWorksheetFields();
  if (FScreenShown) LoadScreenFields();
  WorksheetNumber = static_cast<int>(WorksheetNames.size());
}

void TFrameWnd::SetWorksheetPickListVisible(bool visible) { ActionPanel->setVisible(visible); }

bool TFrameWnd::IsNewWorksheetPicked() const {
  if (ActionPanel->isHidden()) return false;
  const int i = lstPickList->currentRow();
  // The last row is the new-worksheet entry; having no row chosen counts as new too.
  return i < 0 || i == lstPickList->count() - 1;
}

// Gives 0 both when the list is hidden and when no row is chosen, since the current row is then
// -1.
int TFrameWnd::GetPickedWorksheetNumber() const { return ActionPanel->isHidden() ? 0 : lstPickList->currentRow() + 1; }

void TFrameWnd::FillPickList() {
  lstPickList->clear();
  if (FScreenShown) {
    // The shown worksheet is stored before the names are read, so a name just typed appears in the
    // list.
    SaveScreenFields();
    SaveCurrentWorksheet();
  }
  WsheetHdrLbl->SetCurrentSection(1);
  GetWorksheetNames(WorksheetKind, WorksheetNames, true);
  lstPickList->addItems(WorksheetNames);
  lstPickList->setCurrentRow(WorksheetNumber - 1);
  // Read back from the list, so it is 0 when WorksheetNumber matched no row.
  PickedWorksheet = lstPickList->currentRow() + 1;
  ActionPanel->show();
}

void TFrameWnd::lstPickListClick() {
  // The click has already moved the row, so a screen that fails its checks gets the former row
  // back and nothing is stored.
  if (FScreenShown && !ValidateScreen()) {
    lstPickList->setCurrentRow(PickedWorksheet - 1);
    return;
  }
  if (FScreenShown) {
    SaveScreenFields();
    SaveCurrentWorksheet();
  }
  const int i = lstPickList->currentRow();
  // The save above may have stored the new worksheet while the list still shows the old rows. With
  // three stored and the entry at row 3, saving makes four; choosing row 3 again then means a
  // further new one, number 5, not 4.
  if (i == lstPickList->count() - 1 && i < CountWorksheets(WorksheetKind))
    PickedWorksheet = i + 2;
  else
    PickedWorksheet = i + 1;
  ShowWorksheet(PickedWorksheet);
  FillPickList();
  if (FCurrentScreen) FCurrentScreen->setFocus();
}

void TFrameWnd::btnRemoveClick() {
  if (FScreenShown) {
    SaveScreenFields();
    SaveCurrentWorksheet();
  }
  if (!AskYesNo(DeleteQuestion)) return;
  // Set for the whole deletion and cleared by the destructor, so the early return below clears it
  // as well.
  struct TDeleting {
    TDeleting() { DeletingWorksheet = true; }
    ~TDeleting() { DeletingWorksheet = false; }
  } deleting;
  const int n = lstPickList->currentRow() + 1;
  PickedWorksheet = n;
  // Taken now, because the list is cleared later and the managed fund row is found by this name.
  const QString name = lstPickList->currentItem() ? lstPickList->currentItem()->text() : QString();
  if (WorksheetKind == 4) {
    StoreWorksheet(4, n);
    SelectWorksheet(4, n);
    // Field 744 gives the number of a linked worksheet list; 0 or less means there is none to
    // clear and no second question is asked.
    const int64_t d = GetFieldRounded(744);  // read before the store takes the window
    StoreWorksheet(4, n);
    if (d > 0) {
      if (!AskYesNo(QStringLiteral("Depreciation worksheets may exist for this rental property. Are you sure you "
                                   "want to delete the selected worksheet?"))) {
        // The steps above have used the window, so a refusal opens the worksheet again, undeleted.
        OpenWorksheet(4, n);
        return;
      }
      MarkLookupReviewed(RentalDepreciationLookupKey);
      SelectWorksheet(4, n);
      ResetWorksheetWindow();
      StoreWorksheet(4, n);
      // The linked list is the field that many places after the base: 3 in field 744 clears
      // WORKSHEET_LIST_BASE + 3.
      ClearField(WORKSHEET_LIST_BASE + static_cast<int>(d));
    } else {
      SelectWorksheet(4, n);
      ResetWorksheetWindow();
      StoreWorksheet(4, n);
    }
    // Only the contents have been emptied so far; the worksheet itself is removed by the deletion
    // below, which serves every kind.
    OpenWorksheet(4, n);
  }
  // Field 1198 is a window field, so it is read while the worksheet is still loaded. The service
  // may be unset and is then skipped.
  if ((WorksheetKind == 1869 || WorksheetKind == 1870) && FrameServices().deleteAssetRegisterEntry)
    FrameServices().deleteAssetRegisterEntry(static_cast<int>(GetFieldRounded(1198)));
  ::DeleteWorksheet(WorksheetKind, n);
  if (WorksheetKind == 12) {
    for (int f : {1345, 370, 1346, 371}) SetFieldVal(f, 0);
  } else if (WorksheetKind == 799) {
    DeleteManagedFundGridRow(name);
    CalcManagedFundTotals();
  } else if (WorksheetKind == 1675) {
    if (QStringList* rows = GetFieldLst(408)) {
      // Each worksheet has five cells in this list: the second has indexes 5 to 9. Removing from
      // the highest down keeps the lower indexes right, and the size test allows for a list that
      // ends early.
      for (int r = 5 * (n - 1) + 4; r >= 5 * (n - 1); --r)
        if (r < rows->size()) rows->removeAt(r);
    }
  }
  if (NoWorksheets(11) && NoWorksheets(12)) SetDepreciationTotals(0, 0, 0, 0);
  GetWorksheetNames(WorksheetKind, WorksheetNames, true);
  lstPickList->clear();
  lstPickList->addItems(WorksheetNames);
  // The worksheet that followed the deleted one has moved up to its number, so the same number is
  // shown, held to the length of the list.
  PickedWorksheet = std::min(n, static_cast<int>(WorksheetNames.size()));
  ShowWorksheet(PickedWorksheet);
  lstPickList->setCurrentRow(PickedWorksheet - 1);
}

// ---- the worksheet navigator frame ---------------------------------------------------------

TWorksheetNavigatorFrame::TWorksheetNavigatorFrame(TFrameWnd* frame, QWidget* parent) : QWidget(parent), FFrame(frame) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  CaptionLabel = new QLabel(QStringLiteral("Existing worksheets"), this);
  CaptionLabel->setObjectName(QStringLiteral("CaptionLabel"));
  WorksheetsListBox = new QListWidget(this);
  WorksheetsListBox->setObjectName(QStringLiteral("WorksheetsListBox"));
  ButtonPanel = new QWidget(this);
  ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
  auto* buttons = new QHBoxLayout(ButtonPanel);
  buttons->setContentsMargins(0, 0, 0, 0);
  NewBitBtn = new QPushButton(QStringLiteral("N&ew"), ButtonPanel);
  NewBitBtn->setObjectName(QStringLiteral("NewBitBtn"));
  DeleteBitBtn = new QPushButton(QStringLiteral("&Delete"), ButtonPanel);
  DeleteBitBtn->setObjectName(QStringLiteral("DeleteBitBtn"));
  buttons->addWidget(NewBitBtn);
  buttons->addWidget(DeleteBitBtn);
  layout->addWidget(CaptionLabel);
  layout->addWidget(WorksheetsListBox, 1);
  layout->addWidget(ButtonPanel, 0, Qt::AlignHCenter);
  connect(NewBitBtn, &QPushButton::clicked, this, [this] { NewBitBtnClick(); });
  connect(DeleteBitBtn, &QPushButton::clicked, this, [this] { DeleteBitBtnClick(); });
  // itemClicked comes from the user's clicks alone, so the setCurrentRow calls in this class do
  // not bring the handler back in.
  connect(WorksheetsListBox, &QListWidget::itemClicked, this, [this] { WorksheetsListBoxClick(); });
}

void TWorksheetNavigatorFrame::Setup(bool allowNew, bool allowDelete, bool addNewEntry, TNewEvent onNew,
                                     TWorksheetEvent onAfterDelete, TWorksheetEvent onBeforeDelete,
                                     TConfirmDeleteEvent onConfirmDelete, TAddItemEvent onAddItem) {
  NewEntryText = QStringLiteral("** New worksheet **");
  NewPending = false;
  // The navigator takes the place of the frame's pick list.
  FFrame->ActionPanel->hide();
  show();
  SetAllowDelete(allowDelete);
  SetAllowNew(allowNew);
  OnNew = std::move(onNew);
  OnAfterDelete = std::move(onAfterDelete);
  OnBeforeDelete = std::move(onBeforeDelete);
  OnConfirmDelete = std::move(onConfirmDelete);
  OnAddItem = std::move(onAddItem);
  // The select hooks are not arguments of Setup and are cleared here, so a screen has to assign
  // them after calling it.
  OnBeforeSelect = nullptr;
  OnAfterSelect = nullptr;
  AddNewEntry = addNewEntry;
  // Comes last because filling uses the hook, the entry text and the flags set above.
  FillList();
}

void TWorksheetNavigatorFrame::Reset() {
  hide();
  // Makes the next FillList load a worksheet again; without it the list would be filled but
  // nothing shown.
  Filled = false;
  SetAllowDelete(true);
  SetAllowNew(true);
  OnNew = nullptr;
  OnAfterDelete = nullptr;
  OnBeforeDelete = nullptr;
  OnConfirmDelete = nullptr;
  OnAddItem = nullptr;
}

void TWorksheetNavigatorFrame::SetAllowNew(bool value) {
  // The wish is kept even while the return is locked; only the button is then held disabled.
  AllowNew = value;
  NewBitBtn->setEnabled(value && !FFrame->ScreenLocked());
}

void TWorksheetNavigatorFrame::SetAllowDelete(bool value) {
  AllowDelete = value;
  DeleteBitBtn->setEnabled(value && !FFrame->ScreenLocked());
}

void TWorksheetNavigatorFrame::SaveShownWorksheet() {
  if (!FFrame->ScreenShown()) return;
  // The controls go into the fields first, because the worksheet is stored from the fields.
  FFrame->SaveScreenFields();
  FFrame->SaveCurrentWorksheet();
}

void TWorksheetNavigatorFrame::FocusScreen() {
  if (FFrame->CurrentScreen()) FFrame->CurrentScreen()->setFocus();
}

void TWorksheetNavigatorFrame::FillList() {
  WorksheetsListBox->clear();
  QStringList names;
  GetWorksheetNames(WorksheetKind, names, false);
  if (!names.isEmpty()) {
    // With worksheets stored, the entry appears only if the screen asked for it; with none stored
    // it appears anyway, so the list is not left empty. While a new one is pending neither branch
    // adds it, as NewBitBtnClick adds it itself.
    if (AddNewEntry && !NewPending) names << NewEntryText;
  } else if (!NewPending) {
    names << NewEntryText;
  }
  for (const QString& name : names) AddListItem(name);
  // Only the first fill after a reset loads a worksheet, the one in the last row; later fills
  // leave the window alone.
  if (!Filled) {
    Filled = true;
    FFrame->ShowWorksheet(WorksheetsListBox->count());
  }
  WorksheetsListBox->setCurrentRow(WorksheetsListBox->count() - 1);
  SelectedNumber = WorksheetsListBox->count();
}

void TWorksheetNavigatorFrame::AddListItem(const QString& name) {
  QString text = name;
  // The hook may replace the shown text. It runs before the item is added, so the count it gets is
  // the item's own row, from 0.
  if (OnAddItem) OnAddItem(name, text, WorksheetsListBox->count(), WorksheetKind);
  WorksheetsListBox->addItem(text);
  UpdateScrollWidth();
}

void TWorksheetNavigatorFrame::UpdateScrollWidth() {
  const QFontMetrics fm(WorksheetsListBox->font());
  int widest = 0;
  for (int i = 0; i < WorksheetsListBox->count(); ++i)
    widest = std::max(widest, fm.horizontalAdvance(WorksheetsListBox->item(i)->text()));
  // Leaves about a third more than the widest text: 200 pixels give 260.
  WorksheetsListBox->setProperty("ScrollWidth", static_cast<int>(std::lround(widest * 1.3)));
}

void TWorksheetNavigatorFrame::SelectWorksheet(int number) {
  // Refused before anything is stored or cleared, so the shown worksheet is untouched.
  if (number > WorksheetsListBox->count()) return;
  SaveShownWorksheet();
  ClearWorksheetFields();
  SelectedNumber = number;
  FFrame->ShowWorksheet(number);
  WorksheetsListBox->setCurrentRow(number - 1);
  FocusScreen();
}

void TWorksheetNavigatorFrame::DeleteWorksheet(int kind, int number) {
  if (WorksheetsListBox->currentRow() < 0) return;
  SaveShownWorksheet();
  ::DeleteWorksheet(kind, number);
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete WorksheetsListBox->takeItem(number - 1);
  // Deleting the third of three shows the second; deleting the only one gives 0 and no current
  // row.
  const int shown = std::min(number, WorksheetsListBox->count());
  FFrame->ShowWorksheet(shown);
  WorksheetsListBox->setCurrentRow(shown - 1);
  SaveShownWorksheet();
}

void TWorksheetNavigatorFrame::NewBitBtnClick() {
  if (FFrame->ScreenLocked()) return;  // a lodged return takes no worksheet
  SaveShownWorksheet();
  // Without a hook a new worksheet is allowed; a hook can set this to false, though the shown
  // worksheet is already stored by then.
  bool allow = true;
  if (OnNew) OnNew(WorksheetKind, allow);
  if (!allow) return;
  const int n = WorksheetsListBox->count() + 1;
  FFrame->ShowWorksheet(n);
  SelectedNumber = n;
  // Set before FillList, so that it leaves the entry out and the line after adds it just once.
  NewPending = true;
  FillList();
  AddListItem(NewEntryText);
  ClearWorksheetFields();
  WorksheetsListBox->setCurrentRow(WorksheetsListBox->count() - 1);
  FocusScreen();
}

void TWorksheetNavigatorFrame::DeleteBitBtnClick() {
  if (FFrame->ScreenLocked()) return;  // nor loses one
  if (WorksheetsListBox->currentRow() < 0) return;
  SaveShownWorksheet();
  const int n = WorksheetsListBox->currentRow() + 1;
  // A hook replaces the standard question and has to set this to true, or nothing is deleted.
  bool confirm = false;
  if (OnConfirmDelete)
    OnConfirmDelete(WorksheetKind, n, confirm);
  else
    confirm = AskYesNo(DeleteQuestion);
  if (!confirm) return;
  // This hook still finds the worksheet stored; the one after runs when it is gone but before
  // another is shown.
  if (OnBeforeDelete) OnBeforeDelete(WorksheetKind, n);
  ::DeleteWorksheet(WorksheetKind, n);
  delete WorksheetsListBox->takeItem(n - 1);
  UpdateScrollWidth();
  if (OnAfterDelete) OnAfterDelete(WorksheetKind, n);
  int m = n;
  // The next worksheet slides into number n, so only deleting the last row needs a step back: with
  // four rows, deleting the fourth shows the third.
  if (WorksheetsListBox->count() < n) {
    m = WorksheetsListBox->count();
    SelectedNumber = m;
  }
  FFrame->ShowWorksheet(m);
  if (m > 0) WorksheetsListBox->setCurrentRow(m - 1);
}

void TWorksheetNavigatorFrame::WorksheetsListBoxClick() {
  bool allow = true;
  if (OnBeforeSelect) OnBeforeSelect(allow);
  if (!allow || (FFrame->ScreenShown() && !FFrame->ValidateScreen())) {
    // SelectedNumber still names the worksheet shown, so the row the click moved goes back to it.
    WorksheetsListBox->setCurrentRow(SelectedNumber - 1);
    return;
  }
  SaveShownWorksheet();
  ClearWorksheetFields();
  SelectedNumber = WorksheetsListBox->currentRow() + 1;
  FFrame->ShowWorksheet(SelectedNumber);
  WorksheetsListBox->setCurrentRow(SelectedNumber - 1);
  FocusScreen();
  if (OnAfterSelect) OnAfterSelect();
}
