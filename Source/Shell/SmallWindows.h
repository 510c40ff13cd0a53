#pragma once
// The small windows of the interview shell: the notes window, the additional-information
// window, the low-resolution warning, the shortcut keys for vision-impaired users, the variable
// viewer and the tax-estimate frame of the interview's left panel.

#include <QDialog>
#include <QFrame>
#include <QString>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TTextLbl;

// Every modal window of the shell is shown through this runner (tests install one that
// answers without blocking). The result is the dialog's result.
using TModalRunner = std::function<int(QDialog*)>;
int ExecModal(QDialog* dialog);
TModalRunner SetModalRunner(TModalRunner runner);

// A notepad window over a list field (the notes and the additional-information schedule).
class TNotepadForm : public QDialog {
  Q_OBJECT
 public:
  QPlainTextEdit* Edit() const { return FEdit; }
  QPushButton* CloseButton() const { return FClose; }
  // The list field shown.
  int Field() const { return FField; }

 protected:
  TNotepadForm(QWidget* parent, const QString& caption, const QStringList& prompt, int openMarkField);
  // Shows the field's lines (making it a list field first when it holds none).
  void LoadField();
  // Stores the edit's lines in the field, marking the return modified when they were edited.
  void StoreField(bool onlyWhenPermittedText);
  void closeEvent(QCloseEvent* event) override;
  void reject() override { close(); }
  QPlainTextEdit* FEdit;
  QPushButton* FClose;
  int FField = 0;
  int FOpenMarkField;
};

// "Your Notes": field 399; field 2579 is checked while it is open. Not modal; frees itself.
class TNotesForm : public TNotepadForm {
  Q_OBJECT
 public:
  explicit TNotesForm(QWidget* parent = nullptr);
  void FormShow();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

// "Additional Information Schedule": field 2764 on screen 3202, else field 926; field 2580 is
// checked while it is open. It refuses to close while its text has a forbidden character.
class TInfoForm : public TNotepadForm {
  Q_OBJECT
 public:
  explicit TInfoForm(QWidget* parent = nullptr);
  void FormShow();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

// The warning shown at start-up when the desktop is less than 768 pixels high.
class TLowScreenResForm : public QDialog {
  Q_OBJECT
 public:
  explicit TLowScreenResForm(QWidget* parent = nullptr);
  QLabel* messageStaticText;
  QPushButton *helpButton, *okayButton;
};
void ShowLowScreenResWarning();

// "Shortcut keys for vision impaired users".
class TviHelperForm : public QDialog {
  Q_OBJECT
 public:
  explicit TviHelperForm(QWidget* parent = nullptr);
  QPlainTextEdit* Memo1;
  QPushButton* CloseButton;
  bool eventFilter(QObject* watched, QEvent* event) override;
};
// Shows the shortcut keys, modally, in vision-impaired mode only.
void ShowShortcutKeys();

// "Variables": the name-value pairs of VariableString ("name=value|name=value").
class TSystemVariableViewer : public QDialog {
  Q_OBJECT
 public:
  explicit TSystemVariableViewer(QWidget* parent = nullptr);
  QString VariableString;
  QTableWidget* ValueListEditor1;

 protected:
  void showEvent(QShowEvent* event) override;
};

// The estimate box of the interview's left panel: it stays hidden (the running estimate is
// shown on the estimate screens); the strip along the bottom shows the screen's name.
class TTaxEstimateFrame : public QFrame {
  Q_OBJECT
 public:
  explicit TTaxEstimateFrame(QWidget* parent = nullptr);
  void HideEstimate();
  void ShowEstimate() {}
  void RefreshEstimate() {}
  TTextLbl* EstimateTextLbl;
  QFrame* EstimateBorder;
  QLabel* screenIdStaticText;
};
