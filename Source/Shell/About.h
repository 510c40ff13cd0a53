#pragma once
// The About box, also shown without its border and buttons as the splash window at start-up.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>

class QLabel;
class QFrame;
class QPushButton;
class TTextLbl;

class TAboutForm : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutForm(QWidget* parent = nullptr);
  // The splash look: no border, no bottom panel, no version or memory lines.
  void ShowAsSplash();
  // Fills the labels and the version and memory texts.
  void SetVariables();
  void OkBtnClick() { accept(); }

  QFrame *SplashPanel, *TopPanel, *LeftPanel, *MainPanel, *BottomPanel;
  QLabel *ProductNameStaticText, *ProductVersionLabel, *ProductReleaseDateLabel, *CopyrightLabel, *WindowsVersionLabel,
      *AvailableMemoryLabel;
  QPushButton* OkButton;
  TTextLbl* WebLinkLabel;

 protected:
  void showEvent(QShowEvent* event) override;
  // The splash gives way to every message the start shows (a modal window): it stands above the
  // program's windows, and would hide the message. It comes back once the message is answered.
  bool event(QEvent* event) override;

 private:
  bool FSplash = false;
  bool FAsideForMessage = false;
};

// The splash window or the About box, whichever is shown (null when neither).
extern QPointer<TAboutForm> SplashForm;

// Name ("qivo 2010"), version, release date ("d mmmm yyyy" of the program file's date) and
// copyright of the running program.
void GetProductInfo(QString& Name, QString& Version, QString& ReleaseDate, QString& Copyright);
