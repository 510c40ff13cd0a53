// The small windows of the interview shell.

#include "SmallWindows.h"

#include "FieldStore.h"
#include "HelpLauncher.h"
#include "InterviewPosition.h"
#include "LodgedReturn.h"
#include "MemoEdit.h"
#include "MessageService.h"
#include "ProgramHooks.h"
#include "ProgramIdentity.h"
#include "TextLbl.h"
#include "ValidationPredicates.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The runner is a local static, made at first use, so it is ready even for a call from another
// file's static initialisation. The returned reference is what SetModalRunner assigns through.
TModalRunner& Runner() {
  static TModalRunner runner = [](QDialog* d) { return d->exec(); };
  return runner;
}

// Subtracts half of the window's own size from the centre of the other widget: for a centre at
// (500, 400) and a window of 200 x 100, rect().center() is (99, 49) and the window moves to (401,
// 351). With a null widget the position is left alone.
void CentreOn(QWidget* w, QWidget* on) {
  if (on) w->move(on->geometry().center() - w->rect().center());
}

// A character that the additional-information schedule keeps: blank, letters, digits and
// ! " $ % & ' ( ) * , - . / : ; = ? @ [ ].
bool PermittedInfoChar(QChar c) {
  static const QString punctuation = QStringLiteral(" !\"$%&'()*,-./:;=?@[]");
  // The ranges are plain ASCII, so accented letters are refused, which a test with QChar::isLetter
  // would let through.
  return (c >= QChar('A') && c <= QChar('Z')) || (c >= QChar('a') && c <= QChar('z')) ||
         (c >= QChar('0') && c <= QChar('9')) || punctuation.contains(c);
}
}  // namespace

int ExecModal(QDialog* dialog) { return Runner()(dialog); }
// Returns the runner it replaces, so that the caller can put it back afterwards.
TModalRunner SetModalRunner(TModalRunner runner) {
  TModalRunner old = std::move(Runner());
  Runner() = std::move(runner);
  return old;
}
const TProgramHookRegistration kModalSeam("SetModalRunner", "runs the dialog modally itself; tests replace it");

// ---- notepads -----------------------------------------------------------------------------------

TNotepadForm::TNotepadForm(QWidget* parent, const QString& caption, const QStringList& prompt, int openMarkField)
    : QDialog(parent), FOpenMarkField(openMarkField) {
  setWindowTitle(caption);
  // The notepad is not modal, so the user goes on working in the interview; staying on top keeps
  // it from vanishing behind the main window.
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  setModal(false);
  // An accepted close deletes the object, so it must be created with new, and a pointer kept to it
  // must expect that. A close that is ignored, as TInfoForm may do, leaves it alive.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(592, 316);
  auto* layout = new QVBoxLayout(this);
  auto* label = new TTextLbl(this);
  label->SetText(prompt);
  layout->addWidget(label);
  FEdit = new TMemoEdit(this);
  FEdit->setObjectName(QStringLiteral("Notes"));
  FEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(FEdit, 1);
  FClose = new QPushButton(QStringLiteral("&Close"), this);
  FClose->setToolTip(QStringLiteral("Leave the notepad"));
  // Buttons in a dialog are auto-default unless told otherwise, and Enter could then close the
  // notepad.
  FClose->setAutoDefault(false);
  connect(FClose, &QPushButton::clicked, this, &QWidget::close);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(FClose);
  layout->addLayout(row);
  CentreOn(this, parent ? parent : QApplication::activeWindow());
}

// FField must be set before this runs: TNotesForm sets it in its constructor, TInfoForm just
// before the call. Only a list field is put into the edit.
void TNotepadForm::LoadField() {
  if (GetFieldType(FField) == dtList) {
    // A field without a list gets an empty one first, because the next line dereferences the
    // pointer.
    if (!GetFieldLst(FField)) SetFieldLst(FField, QStringList());
    FEdit->setPlainText(GetFieldLst(FField)->join(QChar('\n')));
  }
  // Cleared after the text is loaded, so that isModified() in StoreField stands for the user's own
  // edits.
  FEdit->document()->setModified(false);
  // A lodged return's text is read as it was lodged.
  FEdit->setReadOnly(ReturnLodged());
}

// Called from the closeEvent of each notepad. It writes the text to the field while keeping
// DataModified true to what the user did: looking at a notepad and closing it must not count as a
// change.
void TNotepadForm::StoreField(bool onlyWhenPermittedText) {
  const bool edited = FEdit->document()->isModified();
  if (edited) DataModified = true;
  const QString text = FEdit->toPlainText();
  // Splitting an empty string would give one empty line, so empty text is turned into an empty
  // list here. "a\nb" gives two lines.
  QStringList lines = text.isEmpty() ? QStringList() : text.split(QChar('\n'));
  // One permitted character is enough to keep the whole text, and a blank counts as one. A line
  // break does not, so text made only of line breaks is stored as an empty list.
  if (onlyWhenPermittedText && !std::any_of(text.begin(), text.end(), PermittedInfoChar)) lines.clear();
  // The setter marks the return modified; only an edit does.
  const bool modified = DataModified;
  if (!ReturnLodged()) SetFieldLst(FField, lines);
  // If the flag was false and nothing was edited, the setter may have made it true; this puts it
  // back to false. After an edit the saved value is already true and stays so.
  DataModified = modified;
  SetFieldUnchecked(FOpenMarkField);
  // Restored a second time, because the call above may set the flag too.
  DataModified = modified;
}

// Closing goes through close() alone (Escape included, see reject), so that the text is stored.
void TNotepadForm::closeEvent(QCloseEvent* event) { QWidget::closeEvent(event); }

TNotesForm::TNotesForm(QWidget* parent)
    : TNotepadForm(parent, QStringLiteral("Your Notes"),
                   {QStringLiteral("Use the following notepad to jot down anything you want to remember while "),
                    QStringLiteral("using this application.  This will NOT be sent to the ZRV.")},
                   2579) {
  setObjectName(QStringLiteral("NotesForm"));
  // Fixed for this form, unlike TInfoForm, which chooses its field each time it is shown.
  FField = 399;
}

void TNotesForm::FormShow() { LoadField(); }
void TNotesForm::showEvent(QShowEvent* event) {
  // Loading comes before the base class, so the text is in place as the window appears.
  FormShow();
  QDialog::showEvent(event);
}
void TNotesForm::closeEvent(QCloseEvent* event) {
  // The text must be stored before the close is completed. False means that the characters are not
  // looked at: notes are kept whatever they contain.
  StoreField(false);
  TNotepadForm::closeEvent(event);
}

TInfoForm::TInfoForm(QWidget* parent)
    : TNotepadForm(parent, QStringLiteral("Additional Information Schedule"),
                   {QStringLiteral("Type any additional information that you want the ZRV to take into account "),
                    QStringLiteral("when it processes your return.")},
                   2580) {
  setObjectName(QStringLiteral("InfoForm"));
  // Replaces the name given by the base constructor, so that the two notepads' edits can be told
  // apart by object name.
  FEdit->setObjectName(QStringLiteral("AddInfo"));
}

void TInfoForm::FormShow() {
  // Page and sub-screen are joined into one number: page 32, sub-screen 2 gives 3202 and field
  // 2764; page 32, sub-screen 1 gives 3201 and field 926. The choice is kept in FField, so closing
  // writes to the field that was loaded even if the interview has moved on since.
  FField = CurrentPage * 100 + CurrentSubScreen == 3202 ? 2764 : 926;
  LoadField();
}
void TInfoForm::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}
void TInfoForm::closeEvent(QCloseEvent* event) {
  // Invalid text stops the close before anything is stored: the user is told, the focus returns to
  // the edit, and the ignored event keeps the window open with the text in it.
  if (HasInvalidMemoChars(FEdit->toPlainText())) {
    ShowMessageRequest({QStringLiteral("There are invalid characters. Valid characters for this dialogue are:\r"
                                       "A....Z a....z 0...9 ! @ $ % & * ( ) - = [ ] ; : ' \" , . ? / or a space "
                                       "character."),
                        {},
                        mtError,
                        mbOK,
                        mbOK});
    FEdit->setFocus();
    event->ignore();
    return;
  }
  StoreField(true);
  TNotepadForm::closeEvent(event);
}

// ---- low-resolution warning -------------------------------------------------------------------

TLowScreenResForm::TLowScreenResForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("LowScreenResForm"));
  setWindowTitle(ApplicationTitle());
  resize(385, 218);
  auto* layout = new QVBoxLayout(this);
  helpButton = new QPushButton(QStringLiteral("Help"), this);
  okayButton = new QPushButton(QStringLiteral("OK"), this);
  okayButton->setDefault(true);
  messageStaticText = new QLabel(this);
  messageStaticText->setWordWrap(true);
  // The sentence takes the button's caption from the button itself, so the two cannot differ. The
  // button must therefore exist before this text is built.
  messageStaticText->setText(
      QStringLiteral(
          "You are running your computer with the screen resolution at 1024 x 768 (or less).  For optimal "
          "use of qivo you should set your taskbar:\r\n\r\n      \u2022 to auto-hide; or \r\n      \u2022 to "
          "appear behind qivo.\r\n\r\nPlease click on the ") +
      helpButton->text() + QStringLiteral(" button to read detailed instructions on how to ") +
      QStringLiteral("change these settings."));
  // A label takes no focus by default; this lets Tab reach the message in the mode for
  // vision-impaired users.
  if (VisionImpairedMode) messageStaticText->setFocusPolicy(Qt::TabFocus);
  layout->addWidget(messageStaticText, 1);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(helpButton);
  row->addWidget(okayButton);
  layout->addLayout(row);
  // Help leaves the dialog open, so the user can read the instructions and then press OK.
  connect(helpButton, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("562")); });
  connect(okayButton, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowLowScreenResWarning() {
  TLowScreenResForm form;
  ExecModal(&form);
}

// ---- shortcut keys ------------------------------------------------------------------------------

TviHelperForm::TviHelperForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("viHelperForm"));
  setWindowTitle(QStringLiteral("Shortcut keys for vision impaired users"));
  resize(511, 356);
  auto* layout = new QVBoxLayout(this);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setReadOnly(true);
  Memo1->setPlainText(QStringList{
      QString(), QStringLiteral("You can use the F9 key at any time to display this message box."),
      QStringLiteral("You can use the escape key to close this message box when it is displayed."), QString(),
      QStringLiteral("The shortcut keys to help you work with tables are:"),
      QStringLiteral("F6 to navigate forwards out of a table."),
      QStringLiteral("Shift+F6 to navigate backwards out of a table."),
      QStringLiteral("F8 to read the column heading and additional descriptive text when in a table cell."),
      QStringLiteral("HOME key to navigate to the first cell in the current row of the table."), QString(),
      QStringLiteral("The help-related shortcuts are:"),
      QStringLiteral("F1 for detailed help on the current question."),
      QStringLiteral("F7 - to display a list of links that are on the current screen."), QString(),
      QStringLiteral("Qivo uses a standard Windows help file."),
      QStringLiteral("Shortcut keys when using the help file:"), QStringLiteral("Alt+I to select the Index tab."),
      QStringLiteral("Alt+S to select the Search tab."), QStringLiteral("Alt+C to select the Contents tab.")}
                          .join(QChar('\n')));
  Memo1->moveCursor(QTextCursor::Start);
  // The edit gets its keys before the dialog does, so Escape has to be caught on the edit itself.
  Memo1->installEventFilter(this);
  layout->addWidget(Memo1, 1);
  CloseButton = new QPushButton(QStringLiteral("&Close"), this);
  CloseButton->setDefault(true);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(CloseButton, 0, Qt::AlignRight);
}

bool TviHelperForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Escape alone is turned into a click on Close; with a modifier it passes on as an ordinary
    // key.
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
      CloseButton->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ShowShortcutKeys() {
  TviHelperForm form;
  // Outside the mode for vision-impaired users the call shows nothing.
  if (VisionImpairedMode) ExecModal(&form);
}

// ---- variable viewer ----------------------------------------------------------------------------

TSystemVariableViewer::TSystemVariableViewer(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SystemVariableViewer"));
  setWindowTitle(QStringLiteral("Variables"));
  resize(480, 369);
  auto* layout = new QVBoxLayout(this);
  ValueListEditor1 = new QTableWidget(0, 2, this);
  ValueListEditor1->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
  ValueListEditor1->setColumnWidth(0, 230);
  ValueListEditor1->setColumnWidth(1, 228);
  ValueListEditor1->verticalHeader()->hide();
  ValueListEditor1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(ValueListEditor1);
}

void TSystemVariableViewer::showEvent(QShowEvent* event) {
  // Read at each show, so the table has the values of that moment. Empty pieces are dropped:
  // "A=1||B" gives two rows.
  const QStringList pieces = VariableString.split(QChar('|'), Qt::SkipEmptyParts);
  ValueListEditor1->setRowCount(int(pieces.size()));
  for (int i = 0; i < pieces.size(); ++i) {
    // Only the first equals sign divides: "A=b=c" gives the name A and the value "b=c". A piece
    // without one becomes a name with an empty value.
    const qsizetype eq = pieces[i].indexOf(QChar('='));
    // The table owns its items and deletes the one it replaces, so showing the window again does
    // not pile them up.
    ValueListEditor1->setItem(i, 0, new QTableWidgetItem(eq < 0 ? pieces[i] : pieces[i].left(eq)));
    ValueListEditor1->setItem(i, 1, new QTableWidgetItem(eq < 0 ? QString() : pieces[i].mid(eq + 1)));
  }
  QDialog::showEvent(event);
}

// ---- tax-estimate frame -------------------------------------------------------------------------

TTaxEstimateFrame::TTaxEstimateFrame(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("TaxEstimateFrame"));
  resize(139, 76);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* topLine = new QFrame(this);
  topLine->setFixedHeight(2);
  topLine->setStyleSheet(QStringLiteral("background: white"));
  layout->addWidget(topLine);
  EstimateBorder = new QFrame(this);
  EstimateBorder->setFrameStyle(QFrame::Box);
  EstimateBorder->setLineWidth(2);
  auto* inner = new QVBoxLayout(EstimateBorder);
  EstimateTextLbl = new TTextLbl(EstimateBorder);
  inner->addWidget(EstimateTextLbl);
  layout->addWidget(EstimateBorder, 1);
  screenIdStaticText = new QLabel(this);
  screenIdStaticText->setFixedHeight(13);
  layout->addWidget(screenIdStaticText);
  // The frame starts without an estimate; the top line and the screen id label stay visible.
  HideEstimate();
}

void TTaxEstimateFrame::HideEstimate() {
  // The label is hidden in its own right as well as through its border, so showing the border
  // alone would not bring the text back.
  EstimateTextLbl->hide();
  EstimateBorder->hide();
}
