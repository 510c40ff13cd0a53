#pragma once
// Two small windows of the helpdesk menu: "Get Tag", which reads or writes one field of the
// return by its number, and "ELS Tags", which builds the lodgment text of the open return and
// shows it. Exist only in the helpdesk build.

#ifdef QIVO_HELPDESK

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TTaxEdit;

class TfrmGetTag : public QDialog {
 public:
  explicit TfrmGetTag(QWidget* owner = nullptr);

  TTaxEdit* edtTag;  // the field number
  QLineEdit* edtValue;
  QCheckBox* chkCheckDataType;  // the value of a check-box field; hidden until a Get shows one
  QCheckBox* chkRefresh;
  QGroupBox* rgDataType;
  QButtonGroup* DataTypeButtons;  // ids 0..8: the radios in the order of rgDataType
  QPushButton* btnGetIt;
  QPushButton* btnSetIt;
  QPushButton* btnClose;

  // The radio ids.
  enum TDataTypeItem {
    rtNumeric,
    rtCurrency,
    rtCurrencyCents,
    rtCheckBox,
    rtString,
    rtSmallString,
    rtWorksheet,
    rtList,
    rtUndefined
  };

  void GetItClick();
  void SetItClick();

 private:
  // The field number in edtTag; false (with "Invalid Tag" in edtValue) when it is not one.
  bool ReadTag(int& tag);
};

class TfrmElsTag : public QDialog {
 public:
  explicit TfrmElsTag(QWidget* owner = nullptr);
  QPlainTextEdit* mmoELSTags;
  // Recalculates the worksheet totals the lodgment text needs, builds the text into field
  // 2348 and shows its lines. Runs whenever the window is shown.
  void LoadELSText();

 protected:
  void showEvent(QShowEvent* event) override;
};

// The main window's "tags" command: creates the Get Tag window owned by mainWindow into
// tagsWindow on first use, then brings it to the front or shows it.
void ShowTagsWindow(QWidget* mainWindow, QPointer<TfrmGetTag>& tagsWindow);
// The main window's "Create ELS file" command: an ELS Tags window with no owner, shown
// modally, then freed.
void ShowELSTagsWindow();

#endif  // QIVO_HELPDESK
