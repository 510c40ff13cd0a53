#pragma once
// The dialogs around an exchange with the revenue office, and the shell's side of it: the
// connect-to-internet notice shown before every exchange, the "Proxy Credentials" question
// the proxy settings may ask, and the main window's progress, status, cursor and the interview
// frame's Next and Back buttons during an exchange (ServerCommunicationCommon.h).

#include <QDialog>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPushButton;
class TTextLbl;
class TMainForm;
class TFrameWnd;

class TConnectToInternetForm : public QDialog {
  Q_OBJECT
 public:
  explicit TConnectToInternetForm(QWidget* parent = nullptr);
  // The notice's mark-up lines.
  static QStringList NoticeLines();
  TTextLbl* Label;
  QPushButton* OKButton;
  QPushButton* CancelButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// "Proxy Credentials": Username and Password are put into the edits when it is shown and read
// back from them however it is closed.
class TPasswordDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TPasswordDlg(QWidget* parent = nullptr);
  QString Username;
  QString Password;
  // Shows the dialog modally; true when OK closed it.
  bool Execute();
  QLineEdit* UsernameEdit;
  QLineEdit* PasswordEdit;
  QPushButton* OKButton;
  QPushButton* CancelButton;
};

// The online-safety site that the notice names.
inline const QString kOnlineSafetySite = QStringLiteral("https://www.safeonline.gov.kv");
inline const QString kOnlineSafetySiteName = QStringLiteral("SafeOnline Kelvandia");

// Installs the notice, the proxy question and the exchange's window hooks for the program's
// main window and interview frame; while an exchange runs the window holds its commands, the
// autosave timer waits and closing is refused.
void InstallServiceDialogs(TMainForm* form, TFrameWnd* frame);
