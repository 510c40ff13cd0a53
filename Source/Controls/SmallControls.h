#pragma once
// Small pieces shared by screens: a speed button with a coloured face, a Yes/No pair of
// check boxes whose value the interview frame stores in a field, the "Hyperlinks" dialog that
// lists the help jumps and web links of a screen's texts, and the column description dialog
// of the mode for vision-impaired users.

#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>

class TColorButton : public QToolButton {
  Q_OBJECT
 public:
  explicit TColorButton(QWidget* parent = nullptr);
  QColor Color;
  QColor ColorDown;
  // The face colour the last paint used (the pressed face inverts when ColorDown equals Color).
  QColor LastFaceColor() const { return FLastFace; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool FPressed = false;
  QColor FLastFace;
};

class TYesNoFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TYesNoFrame(QWidget* parent = nullptr);
  QCheckBox* YesCheckBox;
  QCheckBox* NoCheckBox;
  // 0 neither, 1 yes, 2 no.
  int GetValue() const;
  void SetValue(int value);
  void SetYesChecked(bool checked);
  void SetNoChecked(bool checked);
  std::function<void(TYesNoFrame*)> OnChange;
};

struct TJumpData {
  int kind = 0;  // 0 help jump, 1 web link
  int jumpId = 0;
  QString link;
};

class THyperlinksForm : public QDialog {
  Q_OBJECT
 public:
  explicit THyperlinksForm(QWidget* parent = nullptr);
  // Fills the list from the mark-up labels of a screen (every level of containers).
  void Fill(QWidget* screen);
  // Shows the dialog modally; true with the chosen link (a web link gives jumpId -1).
  static bool Execute(QWidget* screen, int& jumpId, QString& url);
  // Reads the chosen item after the dialog was accepted.
  bool Chosen(int& jumpId, QString& url) const;
  QListWidget* hyperlinksListBox;
  QPushButton* OKButton;
  QPushButton* CancelButton;
};

// Every character below code 32 becomes a blank, then runs of blanks become one.
QString NormaliseBlanks(const QString& text);

class TTableColumnDescriptionForm : public QDialog {
  Q_OBJECT
 public:
  explicit TTableColumnDescriptionForm(QWidget* parent = nullptr);
  void SetHeading(const QString& heading);
  void SetText(const QString& text);
  static void Execute(const QString& heading, const QString& text);
  QPlainTextEdit* columnMemo;

 private:
  void Rebuild();
  QString FHeading, FText;
};
