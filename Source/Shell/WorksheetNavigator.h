#pragma once
// The worksheet navigator frame: a self-contained list of the open kind's worksheets with New
// and Delete buttons and hooks for the screen that uses it. The interview frame resets it at
// every screen change; a worksheet screen sets it up again.
//
// The frame's own pick list (lstPickList in ActionPanel) is driven by the worksheet routines
// of TFrameWnd, which are defined in WorksheetNavigator.cpp beside this frame.

#include <QStringList>
#include <QWidget>
#include <functional>

// The worksheet set open on the screen: its kind (0 = none), the number of the worksheet loaded
// into the window fields (0 = none) and the names of the kind with the new-worksheet entry.
extern int WorksheetKind;
extern int WorksheetNumber;
extern QStringList WorksheetNames;
// Set while the pick list deletes a worksheet (the depreciation screen skips its own work).
extern bool DeletingWorksheet;

class QLabel;
class QListWidget;
class QPushButton;
class TFrameWnd;

class TWorksheetNavigatorFrame : public QWidget {
  Q_OBJECT
 public:
  using TAddItemEvent = std::function<void(const QString& name, QString& text, int itemCount, int kind)>;
  using TConfirmDeleteEvent = std::function<void(int kind, int number, bool& confirm)>;
  using TWorksheetEvent = std::function<void(int kind, int number)>;
  using TNewEvent = std::function<void(int kind, bool& allow)>;
  using TBeforeSelectEvent = std::function<void(bool& allow)>;

  TWorksheetNavigatorFrame(TFrameWnd* frame, QWidget* parent);

  void Setup(bool allowNew, bool allowDelete, bool addNewEntry, TNewEvent onNew, TWorksheetEvent onAfterDelete,
             TWorksheetEvent onBeforeDelete, TConfirmDeleteEvent onConfirmDelete, TAddItemEvent onAddItem);
  void Reset();
  void FillList();
  void SelectWorksheet(int number);
  void DeleteWorksheet(int kind, int number);
  void SetAllowNew(bool value);
  void SetAllowDelete(bool value);
  bool GetAllowNew() const { return AllowNew; }
  bool GetAllowDelete() const { return AllowDelete; }

  void NewBitBtnClick();
  void DeleteBitBtnClick();
  void WorksheetsListBoxClick();

  TBeforeSelectEvent OnBeforeSelect;
  std::function<void()> OnAfterSelect;
  int SelectedNumber = 0;

  QLabel* CaptionLabel;
  QListWidget* WorksheetsListBox;
  QPushButton* NewBitBtn;
  QPushButton* DeleteBitBtn;

 private:
  void AddListItem(const QString& name);
  void UpdateScrollWidth();
  void SaveShownWorksheet();
  void FocusScreen();

  TFrameWnd* FFrame;
  bool AllowDelete = true;
  bool AllowNew = true;
  bool NewPending = false;
  bool Filled = false;
  QString NewEntryText;
  TAddItemEvent OnAddItem;
  TConfirmDeleteEvent OnConfirmDelete;
  TWorksheetEvent OnBeforeDelete;
  TWorksheetEvent OnAfterDelete;
  TNewEvent OnNew;
  bool AddNewEntry = false;
  QWidget* ButtonPanel;
};
