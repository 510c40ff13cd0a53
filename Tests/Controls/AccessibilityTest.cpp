// What a screen reader hears of the program's own widgets through Qt's accessibility interfaces
// (the tests' start installs them as the program's does): mark-up texts, tables and their cells,
// boxes named after their captions, lists named by their questions; and what it is told as things
// happen: notes spoken, a control that keeps the focus told anew. (Offscreen there is no
// accessibility bus to carry events: the tests stand in for a listening reader and read the
// objects a reader is told of; the walk in Tests/ScreenReader hears Orca speak them.)

#include "Accessibility.h"
#include "AccessibleEntry.h"
#include "AccessibleItemList.h"
#include "ControlTestSupport.h"
#include "EntryPaste.h"
#include "SmallControls.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QAccessibleInterface* Spoken(QObject* o) { return QAccessible::queryAccessibleInterface(o); }
QString NameOf(QObject* o) { return Spoken(o)->text(QAccessible::Name); }
// The object a reader knows a control as: a new one is a new focus to it.
QAccessible::Id IdOf(QObject* o) { return QAccessible::uniqueId(Spoken(o)); }

// A screen reader listens while it lives.
struct TListeningReader {
  TListeningReader() { SetReaderListensForTests(true); }
  ~TListeningReader() { SetReaderListensForTests(false); }
};

// The words the window's spoken note shows to a reader; empty when it shows none.
QString SpokenNote(const QWidget* window) {
  QWidget* note = SpokenNoteOf(window);
  if (!note || !note->isVisible()) return {};
  EXPECT_EQ(Spoken(note)->role(), QAccessible::Notification);
  return NameOf(note);
}

// A text is static text that reads as the words it shows: its mark-up resolved (fonts, colours,
// tabs, the sections not shown left out), and its links named in its description.
TEST(AccessibleTextTest, ReadsAsTheWordsItShows) {
  struct TCase {
    const char* markup;
    const char* words;
    const char* links;
  } cases[] = {
      {"<T1>Did you receive any income from working, whether or not it is shown on a <T3>PAYG payment summary<T1>?<T0>",
       "Did you receive any income from working, whether or not it is shown on a PAYG payment summary?", ""},
      {"<s1>Shown to others.<s2>Shown in the mode.<s3>", "Shown to others.", ""},
      {"Number of days in <C12;J831>zone A<.> and <C12;J832>zone B<.>", "Number of days in zone A and zone B",
       "Links: zone A; zone B"},
      {"Read <Hhttps://www.zrv.gov.kv/qivo>the guide<.> first.", "Read the guide first.", "Link: the guide"},
  };
  QWidget window;
  window.resize(600, 200);
  ShowAndActivate(window);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.markup);
    auto* label = new TTextLbl(&window);
    label->setGeometry(8, 8, 560, 60);
    label->show();
    label->SetText(QString::fromUtf8(c.markup));
    QAccessibleInterface* text = Spoken(label);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->role(), QAccessible::StaticText);
    EXPECT_EQ(text->text(QAccessible::Name), QString::fromUtf8(c.words));
    EXPECT_EQ(text->text(QAccessible::Value), QString::fromUtf8(c.words));
    EXPECT_EQ(text->text(QAccessible::Description), QString::fromUtf8(c.links));
    QAccessibleTextInterface* words = text->textInterface();
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->characterCount(), static_cast<int>(strlen(c.words)));
    EXPECT_EQ(words->text(0, words->characterCount()), QString::fromUtf8(c.words));
    EXPECT_TRUE(text->state().readOnly);
    delete label;
  }
  // A text wrapped over several lines reads as one line.
  auto* label = new TTextLbl(&window);
  label->setGeometry(8, 8, 120, 60);
  label->SetText(QStringLiteral("Enter the details of each account or investment."));
  EXPECT_EQ(NameOf(label), QStringLiteral("Enter the details of each account or investment."));
  // A text made a Tab stop says so; a name a screen gives stands.
  label->setFocusPolicy(Qt::TabFocus);
  EXPECT_TRUE(Spoken(label)->state().focusable);
  label->setAccessibleName(QStringLiteral("Given"));
  EXPECT_EQ(NameOf(label), QStringLiteral("Given"));
}

// A box is named after its caption and described by its note; a box with its own text keeps that,
// the question it answers describing it.
TEST(AccessibleNamesTest, BoxesAreNamedAfterTheirCaptions) {
  QWidget window;
  auto* caption = new TTextLbl(&window);
  caption->setGeometry(8, 8, 200, 20);
  caption->SetText(QStringLiteral("<T1>Date of\nbirth<T0>"));
  auto* note = new TTextLbl(&window);
  note->setGeometry(8, 40, 200, 20);
  note->SetText(QStringLiteral("<X8>As on your <T1>payment summary<T0>."));
  auto* edit = new QLineEdit(&window);
  NameAfter(edit, caption, note);
  EXPECT_EQ(NameOf(edit), QStringLiteral("Date of birth"));
  EXPECT_EQ(Spoken(edit)->text(QAccessible::Description), QStringLiteral("As on your payment summary."));

  auto* yes = new QCheckBox(QStringLiteral("Yes"), &window);
  NameAfter(yes, QStringLiteral("Has this address\r\nchanged?"));
  EXPECT_EQ(NameOf(yes), QStringLiteral("Yes"));
  EXPECT_EQ(Spoken(yes)->text(QAccessible::Description), QStringLiteral("Has this address changed?"));
  auto* bare = new QCheckBox(&window);
  NameAfter(bare, QStringLiteral("Paid because of a death"));
  EXPECT_EQ(NameOf(bare), QStringLiteral("Paid because of a death"));
}

class AccessibleTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(700, 300);
    heading = new TTextLbl(&window);
    heading->setGeometry(10, 10, 600, 20);
    heading->SetText(QStringLiteral("<T1>Enter each payment summary.<T0>"));
    grid = new TXGrid(&window);
    grid->setGeometry(10, 40, 600, 150);
    grid->SetColCount(4);
    grid->SetRowCount(3);
    grid->SetDisplay({QStringLiteral("Payer's ABN|2|0|11|0|F|F|-1|||||-1|0|F|F|T|"),
                      QStringLiteral("Gross\rsalary|2|1|8|0|F|F||F||||-1|0|F|F|T|"),
                      QStringLiteral("Tax\rwithheld|2|1|11|0|F|F|0|F|0|99999999||-1|0|F|F|F|"),
                      QStringLiteral("Select to\r  delete|0|0|30|0|F|T|0|||||3|0|F|F|F|")});
    grid->SetTitleLines(2);
    grid->Loaded();
    grid->LoadRows({{"53004085616", "52000", "13000", ""}, {"", "800", "", ""}});
    before = new QLineEdit(&window);
    before->setGeometry(10, 220, 100, 22);
    ShowAndActivate(window);
    MoveFocus(before);
  }
  // A key pressed and released as a hand does, on whatever has the focus.
  static void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyPress(QApplication::focusWidget(), key, mods);
    QTest::keyRelease(QApplication::focusWidget(), key, mods);
    Settle();
  }
  // What the screen reader hears where the focus is: the editor, or the table's focused cell.
  static QString Heard() {
    QAccessibleInterface* focus = Spoken(QApplication::focusWidget());
    if (QAccessibleInterface* cell = focus->focusChild()) focus = cell;
    return focus->text(QAccessible::Name);
  }

  QWidget window;
  TTextLbl* heading;
  TXGrid* grid;
  QLineEdit* before;
};

// The table is named after its heading, its headings read as one line each, and the cell the
// cursor comes to is announced with its heading and row, by the editor that takes the typing
// and by the table itself on a tick box.
TEST_F(AccessibleTableTest, AnnouncesTheCurrentCellAsTheCursorMoves) {
  QAccessibleInterface* table = Spoken(grid);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->role(), QAccessible::Table);
  EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Enter each payment summary."));
  QAccessibleTableInterface* cells = table->tableInterface();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->rowCount(), 2);
  EXPECT_EQ(cells->columnCount(), 4);
  EXPECT_EQ(cells->columnDescription(1), QStringLiteral("Gross salary"));
  QAccessibleInterface* salary = cells->cellAt(0, 1);
  ASSERT_NE(salary, nullptr);
  EXPECT_EQ(salary->text(QAccessible::Name), QStringLiteral("52000"));
  ASSERT_EQ(salary->tableCellInterface()->columnHeaderCells().size(), 1);
  EXPECT_EQ(salary->tableCellInterface()->columnHeaderCells().first()->text(QAccessible::Name),
            QStringLiteral("Gross salary"));
  EXPECT_EQ(cells->cellAt(1, 3)->text(QAccessible::Name), QString());

  Press(Qt::Key_Tab);  // into the table: its first cell
  ASSERT_EQ(QApplication::focusWidget(), grid->Editor());
  EXPECT_EQ(Heard(), QStringLiteral("Payer's ABN, row 1: 53004085616"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(Heard(), QStringLiteral("Gross salary, row 1: 52000"));
  Press(Qt::Key_Down);
  EXPECT_EQ(Heard(), QStringLiteral("Gross salary, row 2: 800"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(Heard(), QStringLiteral("Tax withheld, row 2: "));
  // The tick box takes no editor: the table announces its cell.
  grid->MoveTo(3, 2);
  grid->setFocus(Qt::OtherFocusReason);
  Settle();
  ASSERT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(Heard(), QStringLiteral("Select to delete, row 2: not ticked"));
  Press(Qt::Key_Space);
  EXPECT_EQ(grid->Cells(3, 2), QStringLiteral("1"));
  EXPECT_EQ(Heard(), QStringLiteral("Select to delete, row 2: ticked"));
  EXPECT_TRUE(table->focusChild()->state().checked);
  // Named after a text, the table reads as the text shows by then (a screen's answer put in later).
  auto* question = new TTextLbl(&window);
  question->setObjectName(QStringLiteral("QuestionLbl"));
  question->setGeometry(10, 250, 600, 20);
  question->SetText(QStringLiteral("For each relevant <V1>:"));
  NameAfterText(grid, question);
  question->TagEvents().onScreenTag = [](int) { return QStringLiteral("trust"); };
  question->Refresh();
  EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("For each relevant trust:"));
  // A name the screen gives the table stands.
  grid->setAccessibleName(QStringLiteral("Payment summaries"));
  EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Payment summaries"));
}

// The table's cells are its children, the headings first; the row marks, where they show, are no
// cell and no child.
TEST_F(AccessibleTableTest, EveryChildIsACell) {
  for (const bool marks : {false, true}) {
    grid->verticalHeader()->setVisible(marks);
    QAccessibleInterface* table = Spoken(grid);
    ASSERT_EQ(table->childCount(), 3 * 4) << marks;
    for (int i = 0; i < table->childCount(); ++i) {
      QAccessibleInterface* cell = table->child(i);
      ASSERT_NE(cell, nullptr) << i;
      EXPECT_EQ(table->indexOfChild(cell), i);
      EXPECT_EQ(cell->role(), i < 4 ? QAccessible::ColumnHeader : QAccessible::Cell) << i;
    }
    EXPECT_EQ(table->child(4 + 1)->text(QAccessible::Name), QStringLiteral("52000"));
  }
}

// Each move of the cursor by keys is a new focus to a reader, named after the cell: the editor
// that keeps the focus is a new object at every cell (a reader announces a focus only when the
// focused object changes), a tick box the table's cell; one object at most is focused.
TEST_F(AccessibleTableTest, EachMoveIsANewFocusNamedAfterItsCell) {
  const TListeningReader reader;
  Press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), grid->Editor());
  QAccessible::Id last = IdOf(grid->Editor());
  const auto focused = [&] {
    int n = 0;
    QAccessibleInterface* table = Spoken(grid);
    for (int i = 0; i < table->childCount(); ++i) n += table->child(i)->state().focused ? 1 : 0;
    return n + (Spoken(grid->Editor())->state().focused ? 1 : 0) + (table->state().focused ? 1 : 0);
  };
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* heard;
  } moves[] = {
      {Qt::Key_Tab, Qt::NoModifier, "Gross salary, row 1: 52000"},
      {Qt::Key_Down, Qt::NoModifier, "Gross salary, row 2: 800"},
      {Qt::Key_Tab, Qt::NoModifier, "Tax withheld, row 2: "},
      {Qt::Key_Backtab, Qt::ShiftModifier, "Gross salary, row 2: 800"},
      {Qt::Key_Up, Qt::NoModifier, "Gross salary, row 1: 52000"},
      {Qt::Key_Home, Qt::NoModifier, "Payer's ABN, row 1: 53004085616"},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(m.heard);
    if (m.key == Qt::Key_Home) Press(Qt::Key_Home);  // the first Home puts the caret at the start
    Press(m.key, m.mods);
    ASSERT_EQ(QApplication::focusWidget(), grid->Editor());
    EXPECT_EQ(NameOf(grid->Editor()), QString::fromUtf8(m.heard));
    EXPECT_NE(IdOf(grid->Editor()), last);
    last = IdOf(grid->Editor());
    EXPECT_EQ(focused(), 1);
  }
  // A key that moves nothing tells nothing anew.
  grid->viewport()->update();
  Settle();
  EXPECT_EQ(IdOf(grid->Editor()), last);
  // The tick box: the table's current cell is the focus, named after it.
  grid->MoveTo(3, 1);
  grid->setFocus(Qt::OtherFocusReason);
  Settle();
  QAccessibleInterface* tick = Spoken(grid)->focusChild();
  ASSERT_NE(tick, nullptr);
  EXPECT_EQ(tick->text(QAccessible::Name), QStringLiteral("Select to delete, row 1: not ticked"));
  EXPECT_TRUE(tick->state().focused);
  EXPECT_EQ(focused(), 1);
  Press(Qt::Key_Down);
  EXPECT_EQ(Spoken(grid)->focusChild()->text(QAccessible::Name), QStringLiteral("Select to delete, row 2: not ticked"));
  EXPECT_EQ(focused(), 1);
}

// Every note the table shows beside a cell is spoken at once: the window's spoken note, a
// notification to a reader, takes the words drawn; a note shown again is shown again.
TEST_F(AccessibleTableTest, ACellsNoteIsSpoken) {
  const TListeningReader reader;
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);  // Gross salary
  QTest::keyClick(grid->Editor(), Qt::Key_A);
  const QString note = QStringLiteral("\"Gross salary\" takes an amount: \"a\" cannot be typed here.");
  EXPECT_EQ(QToolTip::text(), note);
  EXPECT_EQ(SpokenNote(&window), note);
  // The note's object takes no focus and no click.
  EXPECT_EQ(SpokenNoteOf(&window)->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(SpokenNoteOf(&window)->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(QApplication::focusWidget(), grid->Editor());
}

// A box's note and refusal are spoken as they are drawn; nobody listening, nothing is made for it.
TEST(SpokenNotesTest, ABoxsNoteIsSpokenWhileAReaderListens) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* tfn = new TTaxEdit(&window);
  tfn->ForceNumericType(ntTFN);
  layout->addWidget(tfn);
  ShowAndActivate(window);
  MoveFocus(tfn);
  QTest::keyClicks(tfn, QStringLiteral("12."));
  EXPECT_FALSE(QToolTip::text().isEmpty());
  EXPECT_EQ(SpokenNoteOf(&window), nullptr);
  QToolTip::hideText();
  const TListeningReader reader;
  QTest::keyClicks(tfn, QStringLiteral("."));
  const QString drawn = QToolTip::text();
  ASSERT_FALSE(drawn.isEmpty());
  EXPECT_EQ(SpokenNote(&window), drawn);
  ShowEntryNote(tfn, QStringLiteral("Another note."));
  EXPECT_EQ(SpokenNote(&window), QStringLiteral("Another note."));
}

// A box that moves its caret and text as it takes the focus is a new object to a reader at each
// entry, so that the focus is announced (a reader takes a caret moved before the focus is told
// for a move within a box it has).
TEST(TellFocusTest, ABoxIsANewObjectAsItTakesTheFocus) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* tfn = new TTaxEdit(&window);
  tfn->ForceNumericType(ntTFN);
  auto* other = new QLineEdit(&window);
  layout->addWidget(tfn);
  layout->addWidget(other);
  ShowAndActivate(window);
  tfn->setText(QStringLiteral("123456782"));
  MoveFocus(other);
  const QAccessible::Id before = IdOf(tfn);
  MoveFocus(tfn);
  EXPECT_EQ(IdOf(tfn), before);  // nobody listening: nothing renewed
  MoveFocus(other);
  const TListeningReader reader;
  MoveFocus(tfn);
  EXPECT_NE(IdOf(tfn), before);
  EXPECT_EQ(Spoken(tfn)->text(QAccessible::Name), QString());
}

// A box reads its one line whole wherever the caret stands (a reader asks for the line at the
// caret as the box takes the focus), and its characters and words one by one.
TEST(AccessibleEntryTest, ReadsItsLineWholeAndItsPieces) {
  constexpr auto Line = QAccessible::LineBoundary;
  constexpr auto Char = QAccessible::CharBoundary;
  constexpr auto Word = QAccessible::WordBoundary;
  struct TCase {
    const char* text;
    int offset;
    QAccessible::TextBoundaryType kind;
    int shift;  // -1 before, 0 at, 1 after
    const char* piece;
    int start, end;
  } cases[] = {
      {"123456782", 0, Line, 0, "123456782", 0, 9},
      {"123456782", 4, Line, 0, "123456782", 0, 9},
      {"123456782", 9, Line, 0, "123456782", 0, 9},
      {"123456782", 9, Line, -1, "", 0, 0},
      {"123456782", 0, Line, 1, "", 9, 9},
      {"", 0, Line, 0, "", 0, 0},
      {"123456782", 0, Char, 0, "1", 0, 1},
      {"123456782", 9, Char, 0, "", 9, 9},
      {"123456782", 9, Char, -1, "2", 8, 9},
      {"123456782", 3, Char, 1, "5", 4, 5},
      {"John Citizen", 2, Word, 0, "John ", 0, 5},
      {"John Citizen", 6, Word, 0, "Citizen", 5, 12},
      {"John Citizen", 12, Word, 0, "Citizen", 5, 12},
      {"John Citizen", 2, Word, 1, "Citizen", 5, 12},
      {"John Citizen", 6, Word, -1, "John ", 0, 5},
      {"John Citizen", 2, Word, -1, "", 0, 0},
  };
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* box = new TTaxEdit(&window);
  layout->addWidget(box);
  ShowAndActivate(window);
  NameAfter(box, QStringLiteral("Family name"));
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " at " << c.offset << " kind " << c.kind << " shift " << c.shift);
    box->setText(QString::fromUtf8(c.text));
    QAccessibleInterface* spoken = Spoken(box);
    ASSERT_NE(spoken->textInterface(), nullptr);
    QAccessibleTextInterface* text = spoken->textInterface();
    int start = -1, end = -1;
    const QString piece = c.shift < 0   ? text->textBeforeOffset(c.offset, c.kind, &start, &end)
                          : c.shift > 0 ? text->textAfterOffset(c.offset, c.kind, &start, &end)
                                        : text->textAtOffset(c.offset, c.kind, &start, &end);
    EXPECT_EQ(piece, QString::fromUtf8(c.piece));
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
  }
  // The line at the caret, the caret at the start as a box that took the focus has it.
  box->setText(QStringLiteral("123456782"));
  box->setCursorPosition(0);
  QAccessibleInterface* spoken = Spoken(box);
  int start = -1, end = -1;
  EXPECT_EQ(spoken->textInterface()->textAtOffset(-2, Line, &start, &end), QStringLiteral("123456782"));
  EXPECT_EQ(spoken->role(), QAccessible::EditableText);
  EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("Family name"));
  EXPECT_EQ(spoken->text(QAccessible::Value), QStringLiteral("123456782"));
  EXPECT_TRUE(spoken->state().editable);
  box->setReadOnly(true);
  EXPECT_TRUE(Spoken(box)->state().readOnly);
  EXPECT_FALSE(Spoken(box)->state().editable);
}

// A screen shown is told as its question and the focus in it: the focused control is new to the
// reader, its description led by the question (its first text from the top) until the focus moves
// on. A focus on the question itself is told without it.
TEST(TellArrivalTest, TheFocusIsToldWithTheQuestion) {
  QWidget area;
  area.resize(600, 400);
  auto* screen = new QWidget(&area);
  screen->setGeometry(0, 0, 600, 300);
  auto* note = new TTextLbl(screen);  // made first, shown lower
  note->setGeometry(8, 120, 560, 30);
  note->SetText(QStringLiteral("A note below the box."));
  auto* question = new TTextLbl(screen);
  question->setGeometry(8, 8, 560, 30);
  question->SetText(QStringLiteral("<T1>What is your <T3>name<T1>?"));
  question->setFocusPolicy(Qt::TabFocus);
  auto* box = new TTaxEdit(screen);
  box->setGeometry(8, 60, 200, 24);
  NameAfter(box, QStringLiteral("Family name"), QStringLiteral("As on your notice."));
  auto* next = new QPushButton(QStringLiteral("Next"), &area);
  next->setGeometry(8, 320, 80, 30);
  ShowAndActivate(area);
  EXPECT_EQ(QuestionOf(screen), QStringLiteral("What is your name?"));
  MoveFocus(next);
  const QAccessible::Id unheard = IdOf(next);
  TellArrival(&area, screen);  // nobody listening: nothing told
  EXPECT_EQ(IdOf(next), unheard);
  EXPECT_TRUE(next->accessibleDescription().isEmpty());
  const TListeningReader reader;
  struct TCase {
    QWidget* focus;
    const char* told;  // the description as the focus is told
    const char* own;
  } cases[] = {{next, "What is your name?", ""},
               {box, "What is your name? As on your notice.", "As on your notice."},
               {question, "", ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.told);
    MoveFocus(c.focus);
    const QAccessible::Id was = IdOf(c.focus);
    TellArrival(&area, screen);
    EXPECT_NE(IdOf(c.focus), was);
    EXPECT_EQ(Spoken(c.focus)->text(QAccessible::Description), QString::fromUtf8(c.told));
    MoveFocus(c.focus == next ? static_cast<QWidget*>(box) : next);
    EXPECT_EQ(c.focus->accessibleDescription(), QString::fromUtf8(c.own));
  }
}

// A drop-down list keeps its question as its name once an entry is chosen, the entry its value
// and its text; its closed list is no child (its entries claim no focus); a change by keys makes
// it a new focus, which a reader announces with the entry.
TEST(AccessibleListTest, AListKeepsItsQuestionAndTellsAChangeByKeys) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* sex = new QComboBox(&window);
  sex->addItems({QString(), QStringLiteral("Female"), QStringLiteral("Male")});
  NameAfter(sex, QStringLiteral("Sex"));
  layout->addWidget(sex);
  ShowAndActivate(window);
  MoveFocus(sex);
  const TListeningReader reader;
  QAccessibleInterface* list = Spoken(sex);
  EXPECT_EQ(list->role(), QAccessible::ComboBox);
  EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Sex"));
  const QAccessible::Id before = IdOf(sex);
  QTest::keyClick(sex, Qt::Key_F);
  Settle();
  EXPECT_EQ(sex->currentText(), QStringLiteral("Female"));
  EXPECT_NE(IdOf(sex), before);
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
    const QAccessible::Id was = IdOf(sex);
    QTest::keyClick(sex, key);
    Settle();
    EXPECT_NE(IdOf(sex), was);
  }
  list = Spoken(sex);
  EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Sex"));
  EXPECT_EQ(list->text(QAccessible::Value), QStringLiteral("Female"));
  ASSERT_NE(list->textInterface(), nullptr);
  EXPECT_EQ(list->textInterface()->text(0, -1), QStringLiteral("Female"));
  EXPECT_EQ(list->childCount(), 0);
  EXPECT_FALSE(list->state().expanded);
  // A list without a name reads as its entry, as before.
  auto* bare = new QComboBox(&window);
  bare->addItems({QStringLiteral("ACT"), QStringLiteral("NSW")});
  EXPECT_EQ(NameOf(bare), QStringLiteral("ACT"));
}

// A list's or tree's entry the keys stand on is the focused object while the view has the focus,
// and only then: with the focus in a box beside it, the entry the view keeps chosen claims no focus
// (one object at most is focused). The entries are the view's children in the order they show,
// numbered as the toolkit numbers them in the focus it tells, each the same object while it stays.
TEST(AccessibleListTest, AnEntryIsFocusedOnlyWhileItsViewHasTheFocus) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* tree = new QTreeWidget(&window);
  tree->setHeaderHidden(true);
  tree->setAccessibleName(QStringLiteral("Navigator"));
  for (const QString& topic : {QStringLiteral("Personal details"), QStringLiteral("Income")}) {
    auto* root = new QTreeWidgetItem(tree, QStringList{topic});
    for (int i = 1; i <= 2; ++i) new QTreeWidgetItem(root, QStringList{topic + QStringLiteral(" %1").arg(i)});
  }
  auto* list = new QListWidget(&window);
  list->addItems({QStringLiteral("V17 - Mandatory field missing"), QStringLiteral("V20 - Date out of range")});
  list->setCurrentRow(0);
  auto* box = new QLineEdit(&window);
  for (QWidget* w : {static_cast<QWidget*>(tree), static_cast<QWidget*>(list), static_cast<QWidget*>(box)})
    layout->addWidget(w);
  ShowAndActivate(window);
  const TListeningReader reader;
  const auto focusedIn = [](QAccessibleInterface* view) {
    QStringList focused;
    if (view->state().focused) focused << view->text(QAccessible::Name);
    for (int i = 0; i < view->childCount(); ++i)
      if (view->child(i)->state().focused) focused << view->child(i)->text(QAccessible::Name);
    return focused;
  };
  QAccessibleInterface* treeSpoken = Spoken(tree);
  QAccessibleInterface* listSpoken = Spoken(list);
  EXPECT_EQ(treeSpoken->role(), QAccessible::Tree);
  EXPECT_EQ(listSpoken->role(), QAccessible::List);

  MoveFocus(tree);
  QTest::keyClick(tree, Qt::Key_Home);
  QTest::keyClick(tree, Qt::Key_Right);  // opens "Personal details"
  QTest::keyClick(tree, Qt::Key_Down);
  Settle();
  ASSERT_EQ(treeSpoken->childCount(), 4);  // the first topic's two entries show, the second's do not
  EXPECT_EQ(focusedIn(treeSpoken), QStringList{QStringLiteral("Personal details 1")});
  EXPECT_EQ(treeSpoken->focusChild(), treeSpoken->child(1));
  EXPECT_EQ(AccessibleEntryNumber(tree, tree->currentIndex()), 1);
  EXPECT_EQ(treeSpoken->child(1)->role(), QAccessible::TreeItem);
  EXPECT_TRUE(treeSpoken->child(0)->state().expanded);
  EXPECT_TRUE(treeSpoken->child(3)->state().collapsed);
  EXPECT_TRUE(focusedIn(listSpoken).isEmpty());  // its chosen problem is no focus while the tree has it
  const QAccessible::Id income = QAccessible::uniqueId(treeSpoken->child(3));
  tree->topLevelItem(1)->setExpanded(true);
  tree->topLevelItem(0)->setExpanded(false);
  Settle();
  ASSERT_EQ(treeSpoken->childCount(), 4);
  EXPECT_EQ(QAccessible::uniqueId(treeSpoken->child(1)), income);
  EXPECT_EQ(treeSpoken->child(2)->text(QAccessible::Name), QStringLiteral("Income 1"));

  MoveFocus(box);
  Settle();
  EXPECT_TRUE(focusedIn(treeSpoken).isEmpty());
  EXPECT_TRUE(focusedIn(listSpoken).isEmpty());
  EXPECT_TRUE(Spoken(box)->state().focused);
  EXPECT_TRUE(listSpoken->child(0)->state().selected);  // still the one chosen

  MoveFocus(list);
  Settle();
  EXPECT_EQ(focusedIn(listSpoken), QStringList{QStringLiteral("V17 - Mandatory field missing")});
  EXPECT_TRUE(focusedIn(treeSpoken).isEmpty());

  // An entry taken away is no child; the others stay the objects they were.
  const QAccessible::Id second = QAccessible::uniqueId(listSpoken->child(1));
  delete list->takeItem(0);
  Settle();
  ASSERT_EQ(listSpoken->childCount(), 1);
  EXPECT_EQ(QAccessible::uniqueId(listSpoken->child(0)), second);
  EXPECT_EQ(listSpoken->indexOfChild(listSpoken->child(0)), 0);
}

// Describe column's text is read as its box takes the focus: the box is named by the whole
// description.
TEST(DescribeColumnTest, TheDescriptionIsItsTextsName) {
  TTableColumnDescriptionForm form;
  form.SetHeading(QStringLiteral("Gross\rsalary"));
  form.SetText(QStringLiteral("Your gross salary, as on the payment summary."));
  auto* text = form.findChild<QPlainTextEdit*>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(NameOf(text), QStringLiteral("The heading for this column is \"Gross salary\". The following text is "
                                         "associated with this column: Your gross salary, as on the payment summary."));
}

}  // namespace
