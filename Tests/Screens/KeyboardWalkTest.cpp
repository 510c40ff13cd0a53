// A person with the keyboard alone, in the mode for vision-impaired users and out of it: Tab
// and Shift+Tab through a screen's controls and the frame's buttons, F6 out of a table, the
// Accessibility menu opened with Alt+A from a table, the list of links (F7) and the links of a
// text followed by keys, an entry of the lodgment check followed to its field, and the texts of
// the mode whole at 1024 x 768. Keys are pressed and released as a hand does: modifier down, key
// down, and both up in either order.

#include "FrameKeyboard.h"
#include "FrameServices.h"
#include "ScreenFitSupport.h"
#include "SmallControls.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "WalkTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <functional>

namespace {

using walk::Position;
using walk::Shown;

QWidget* Focus() { return QApplication::focusWidget(); }

std::string NameOf(const QWidget* w) {
  if (!w) return "(none)";
  return (w->objectName().isEmpty() ? std::string("?") : w->objectName().toStdString()) + " (" +
         w->metaObject()->className() + ")";
}

// The table a widget belongs to, or null.
TXGrid* TableOf(QWidget* w) {
  for (; w; w = w->parentWidget())
    if (auto* grid = qobject_cast<TXGrid*>(w)) return grid;
  return nullptr;
}

// A key pressed and released as a hand does it: the modifiers down, the key down, then the key and
// the modifiers up, the modifiers first when `modifiersUpFirst`. The events go where the focus is
// at each moment, as the keyboard's do.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool modifiersUpFirst = false) {
  const auto target = [] {
    QWidget* w = QApplication::activePopupWidget();
    if (QWidget* modal = QApplication::activeModalWidget(); !w && modal) {
      if (!modal->focusWidget()) QApplication::setActiveWindow(modal);
      w = modal->focusWidget() ? modal->focusWidget() : modal;
    }
    if (!w) w = Focus();
    if (!w) w = QApplication::activeWindow();
    if (!w && FrameWnd) w = FrameWnd->window();
    return w;
  };
  const bool shift = modifiers & Qt::ShiftModifier, alt = modifiers & Qt::AltModifier;
  if (shift) QTest::keyPress(target(), Qt::Key_Shift, Qt::ShiftModifier);
  if (alt) QTest::keyPress(target(), Qt::Key_Alt, modifiers & ~Qt::ShiftModifier);
  QTest::keyPress(target(), static_cast<Qt::Key>(key), modifiers);
  if (modifiersUpFirst) {
    if (alt) QTest::keyRelease(target(), Qt::Key_Alt, modifiers & ~Qt::AltModifier);
    if (shift) QTest::keyRelease(target(), Qt::Key_Shift, Qt::NoModifier);
    QTest::keyRelease(target(), static_cast<Qt::Key>(key), Qt::NoModifier);
  } else {
    QTest::keyRelease(target(), static_cast<Qt::Key>(key), modifiers);
    if (alt) QTest::keyRelease(target(), Qt::Key_Alt, modifiers & ~Qt::AltModifier);
    if (shift) QTest::keyRelease(target(), Qt::Key_Shift, Qt::NoModifier);
  }
  Settle();
}

// Acts on the modal window of kind T as soon as it opens (a modal window runs its own loop).
template <class T>
void WhenOpen(std::function<void(T*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!window) return;
    timer->stop();
    timer->deleteLater();
    act(window);
  });
  timer->start();
}

// Whether a widget paints itself differently with the focus than without it.
bool ShowsFocus(QWidget* w) {
  w->setFocus(Qt::TabFocusReason);
  Settle();
  const QImage focused = w->grab().toImage();
  // The focus put on another button the screen shows.
  QWidget* other = nullptr;
  for (QPushButton* b : {FrameWnd->BtnPrev, FrameWnd->BtnIntHelp, FrameWnd->BtnNext, FrameWnd->BtnClose})
    if (!other && b != w && b->isVisible() && b->isEnabled()) other = b;
  if (other)
    other->setFocus(Qt::TabFocusReason);
  else
    w->clearFocus();
  Settle();
  const QImage plain = w->grab().toImage();
  return focused != plain;
}

class KeyboardWalk : public walk::TWalkTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    walk::TWalkTest::SetUp();
    VisionImpairedMode = GetParam();
    InitScreenTextVariables();
    StartProgram();
    form->resize(1024, 768);
    Settle();
    Taxpayer();
  }
  void TearDown() override {
    walk::TWalkTest::TearDown();
    VisionImpairedMode = false;
    InitScreenTextVariables();
  }

  // The Tab stops of the shown screen a person can reach: visible, enabled, in no table's cells.
  static QSet<QWidget*> ScreenStops() {
    const QList<QWidget*> stops = walk::ShownScreenTabStops();
    return QSet<QWidget*>(stops.begin(), stops.end());
  }
  // The step a person takes to the next control: Tab, or F6 in a table (Tab stays in it).
  static void Step(bool forwards, bool modifiersUpFirst) {
    const int key = TableOf(Focus()) ? Qt::Key_F6 : Qt::Key_Tab;
    Press(key, forwards ? Qt::NoModifier : Qt::ShiftModifier, modifiersUpFirst);
  }
  // From the focus as the screen starts, forwards until the focus is back where it started.
  static QList<QWidget*> WalkRound(bool forwards) {
    QList<QWidget*> seen{TableOf(Focus()) ? TableOf(Focus()) : Focus()};
    for (int i = 0; i < 200; ++i) {
      Step(forwards, i % 2 == 1);
      QWidget* now = TableOf(Focus()) ? TableOf(Focus()) : Focus();
      if (now == seen.first()) return seen;
      if (seen.contains(now)) {
        std::string path;
        for (QWidget* w : seen) path += NameOf(w) + ", ";
        ADD_FAILURE() << "Tab goes round without the start: back at " << NameOf(now) << " after " << path;
        return seen;
      }
      seen << now;
    }
    ADD_FAILURE() << "Tab never came back to the start";
    return seen;
  }

  // Walks the shown screen by keys both ways: the focus starts on the screen's first control,
  // meets every control of the screen and More, Back and Next in turn, never goes round without
  // all of them, and shows where it is at every stop.
  void ExpectKeyboardWalk(int screen) {
    SCOPED_TRACE(screen);
    FrameWnd->SkipValidationOnce();  // the screen before may not be left unanswered
    Show(screen);
    ASSERT_EQ(Position(), screen) << Said();
    TChildForm* shown = FrameWnd->CurrentScreen();
    QWidget* first = Focus();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(qobject_cast<QScrollArea*>(first)) << "the focus starts on the scroll area";
    EXPECT_TRUE(first->focusPolicy() & Qt::TabFocus) << NameOf(first);
    // On the screen's first control; on a screen with none, on Yes (or Next).
    if (ScreenStops().isEmpty()) {
      EXPECT_EQ(first, FrameWnd->BtnYes->isVisible() ? FrameWnd->BtnYes : FrameWnd->BtnNext) << NameOf(first);
    } else {
      EXPECT_TRUE(shown->isAncestorOf(first)) << NameOf(first);
    }

    const QList<QWidget*> forwards = WalkRound(true);
    const QList<QWidget*> backwards = WalkRound(false);
    // The screen's controls first, in reading order, then the frame's buttons.
    const QSet<QWidget*> stops = ScreenStops();
    QList<QWidget*> onScreen;
    for (QWidget* w : forwards)
      if (shown->isAncestorOf(w)) onScreen << w;
    EXPECT_EQ(QSet<QWidget*>(onScreen.begin(), onScreen.end()), stops);
    for (QPushButton* b : {FrameWnd->BtnIntHelp, FrameWnd->BtnPrev, FrameWnd->BtnNext, FrameWnd->BtnClose})
      if (b->isVisible() && b->isEnabled()) {
        EXPECT_TRUE(forwards.contains(b)) << NameOf(b);
      }
    if (FrameWnd->BtnIntHelp->isVisible() && FrameWnd->BtnNext->isVisible() && FrameWnd->BtnNext->isEnabled()) {
      EXPECT_LT(forwards.indexOf(FrameWnd->BtnIntHelp), forwards.indexOf(FrameWnd->BtnNext));
    }
    // The controls laid out on the screen itself (not inside a group) come in reading order.
    QList<QWidget*> laidOut;
    QWidget* box = shown->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName))->widget();
    for (QWidget* w : onScreen)
      if (w->parentWidget() == box) laidOut << w;
    const auto reading = [shown](const QWidget* a, const QWidget* b) {
      const QPoint pa = a->mapTo(shown, QPoint()), pb = b->mapTo(shown, QPoint());
      return std::abs(pa.y() - pb.y()) < 12 ? pa.x() < pb.x() : pa.y() < pb.y();
    };
    if (!laidOut.isEmpty())
      std::rotate(laidOut.begin(), std::min_element(laidOut.begin(), laidOut.end(), reading), laidOut.end());
    if (VisionImpairedMode)
      for (qsizetype i = 1; i < laidOut.size(); ++i) {
        const QPoint a = laidOut[i - 1]->mapTo(shown, QPoint()), b = laidOut[i]->mapTo(shown, QPoint());
        EXPECT_TRUE(b.y() > a.y() - 12 && (std::abs(b.y() - a.y()) >= 12 || b.x() > a.x()))
            << NameOf(laidOut[i]) << " after " << NameOf(laidOut[i - 1]);
      }
    // In the mode every text with words to read is a stop, but a box's caption (a row's caption of
    // the kit, or a text named after the box), which the box carries as its name; out of the mode
    // no text is.
    for (TTextLbl* text : shown->findChildren<TTextLbl*>()) {
      if (!text->isVisible() || text->GetPlainText().trimmed().isEmpty()) continue;
      const QString name = text->objectName();
      const bool caption = text->property("boxCaption").toBool() ||
                           (name.endsWith(QLatin1String("Lbl")) &&
                            text->parentWidget()->findChild<QWidget*>(name.chopped(3), Qt::FindDirectChildrenOnly));
      EXPECT_EQ(forwards.contains(text), VisionImpairedMode && !caption) << NameOf(text);
    }
    // Shift+Tab meets the same stops in the opposite order.
    QList<QWidget*> reversed{forwards.first()};
    for (qsizetype i = forwards.size() - 1; i > 0; --i) reversed << forwards[i];
    EXPECT_EQ(backwards, reversed);
    // The default button is drawn as marked whether or not it has the focus; every other stop
    // shows the focus.
    for (QWidget* w : forwards) {
      auto* button = qobject_cast<QPushButton*>(w);
      if (!(button && button->isDefault())) {
        EXPECT_TRUE(ShowsFocus(w)) << NameOf(w) << " shows no focus";
      }
    }
  }
};

TEST_P(KeyboardWalk, TabReachesEveryControlOfAScreenAndTheButtonsAndShowsWhereItIs) {
  // (3: a welcome screen, with the frame's Close button; 201 and 1 order their own stops)
  for (int screen : {203, 1302, 501, 8103, 3, 7503, 201, 1}) ExpectKeyboardWalk(screen);
}

// The buttons of the frame's row and of a screen's own row that a person sees, by the letter Alt
// presses them with: none is a menu's letter, none is another shown button's, and Alt with the
// letter presses the button (a clash would only move the focus to it). A caption read aloud or
// measured is read without the mark of its letter.
TEST_P(KeyboardWalk, AltAndAButtonsLetterPressesItAndNoLetterIsTakenTwice) {
  QMap<QKeySequence, QString> menus;
  for (QAction* a : form->menuBar()->actions())
    if (a->isVisible() && !QKeySequence::mnemonic(a->text()).isEmpty())
      menus[QKeySequence::mnemonic(a->text())] = a->text();
  ASSERT_GE(menus.size(), 10);
  const auto rowButtons = [] {
    QList<QPushButton*> row = FrameWnd->BtnPanel->findChildren<QPushButton*>();
    for (const char* name : {"btnPreview", "btnSavePdf", "btnPrintSetup", "btnCheck", "btnUnCheck"})
      if (auto* b = FrameWnd->CurrentScreen()->findChild<QPushButton*>(QLatin1String(name))) row << b;
    row.removeIf([](const QPushButton* b) { return !b->isVisible(); });
    return row;
  };
  struct TCase {
    int screen;
    std::vector<std::pair<const char*, QString>> letters;  // button, the letter it has ("" none)
  };
  const TCase cases[] = {
      {203, {{"BtnIntHelp", "R"}, {"BtnPrev", "B"}, {"BtnNext", "N"}}},
      {3, {{"BtnClose", ""}}},
      {8103, {{"btnPreview", "W"}, {"btnSavePdf", ""}, {"btnPrintSetup", "U"}, {"btnCheck", ""}, {"btnUnCheck", ""}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.screen);
    Show(c.screen);
    ASSERT_EQ(Position(), c.screen) << Said();
    QMap<QKeySequence, QString> taken = menus;
    for (QPushButton* b : rowButtons()) {
      const QKeySequence letter = QKeySequence::mnemonic(b->text());
      if (letter.isEmpty()) continue;
      EXPECT_FALSE(taken.contains(letter))
          << NameOf(b) << " " << b->text().toStdString() << " shares " << letter.toString().toStdString() << " with "
          << taken.value(letter).toStdString();
      taken[letter] = b->text();
    }
    for (const auto& [name, letter] : c.letters) {
      auto* b = FrameWnd->window()->findChild<QPushButton*>(QLatin1String(name));
      ASSERT_NE(b, nullptr) << name;
      ASSERT_TRUE(b->isVisible()) << name;
      EXPECT_EQ(QKeySequence::mnemonic(b->text()),
                letter.isEmpty() ? QKeySequence() : QKeySequence(QStringLiteral("Alt+") + letter))
          << name;
      EXPECT_FALSE(b->accessibleName().contains(QLatin1Char('&'))) << name;
      if (letter.isEmpty() || b == FrameWnd->BtnNext || b == FrameWnd->BtnPrev) continue;
      // The button's own action set aside, Alt and the letter is seen to press it.
      b->disconnect(SIGNAL(clicked(bool)));
      int pressed = 0;
      QObject::connect(b, &QPushButton::clicked, [&pressed] { ++pressed; });
      QApplication::setActiveWindow(form);
      Press(letter.at(0).unicode(), Qt::AltModifier, c.screen % 2 == 0);
      for (int i = 0; i < 50 && pressed == 0; ++i) QTest::qWait(10);
      EXPECT_EQ(pressed, 1) << name << " by Alt+" << letter.toStdString() << "; the focus is on " << NameOf(Focus());
    }
  }
}

// Tab into the screen's table, as a person does.
void TabIntoTable() {
  for (int i = 0; i < 40 && !TableOf(Focus()); ++i) Press(Qt::Key_Tab, Qt::NoModifier, i % 2 == 0);
  ASSERT_NE(TableOf(Focus()), nullptr) << "no Tab reaches the table";
}

TEST_P(KeyboardWalk, ATableSaysHowToLeaveItWhenItTakesTheFocus) {
  Show(1302);
  QLabel* status = form->StatusPanel(1);
  // The table is the screen's first control (after its texts, in the mode): the hint shows as soon
  // as it has the focus.
  if (VisionImpairedMode) {
    EXPECT_NE(status->text(), TableKeysHint());
    TabIntoTable();
  }
  EXPECT_NE(TableOf(Focus()), nullptr) << NameOf(Focus());
  EXPECT_EQ(status->text(), TableKeysHint());
  EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), status->contentsRect().width()) << "cut";
  EXPECT_EQ(TableOf(Focus())->accessibleDescription(), TableKeysHint());
  // Tab stays in the table; F6 leaves it, and the hint goes with it.
  Press(Qt::Key_Tab);
  EXPECT_NE(TableOf(Focus()), nullptr);
  Press(Qt::Key_F6);
  EXPECT_EQ(TableOf(Focus()), nullptr) << NameOf(Focus());
  EXPECT_TRUE(status->text().isEmpty()) << status->text().toStdString();
  Press(Qt::Key_Tab, Qt::ShiftModifier, true);
  EXPECT_NE(TableOf(Focus()), nullptr) << NameOf(Focus());
  EXPECT_EQ(status->text(), TableKeysHint());
}

// The salary table is the screen's first control: the focus starts in it without entering a cell,
// and what is typed into the cell is still checked as Tab leaves it.
TEST_P(KeyboardWalk, ATableTheFocusStartsInChecksWhatIsTypedIntoItsFirstCell) {
  SetFieldStr(587, QStringLiteral("Clerk"));  // the occupation the screen asks for first
  Show(504);
  ASSERT_EQ(Position(), 504) << Said();
  if (!TableOf(Focus())) TabIntoTable();
  TXGrid* table = TableOf(Focus());
  ASSERT_NE(table, nullptr) << NameOf(Focus());
  EXPECT_EQ(table->Col(), 0);
  Messages().Clear();
  QTest::keyClicks(Focus(), QStringLiteral("51824753557"));  // a valid one's last digit changed
  Press(Qt::Key_Tab);
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Invalid Kelvandian business number (ABN)")});
  EXPECT_EQ(table->Col(), 0);
  EXPECT_EQ(table->Cells(0, 1), QStringLiteral("51824753557"));
}

TEST_P(KeyboardWalk, FollowingALodgmentCheckEntryPutsTheFocusOnItsField) {
  SetFieldStr(29, QStringLiteral("99-88"));  // a telephone number that is not a number
  Show(8201);
  auto* list = Named<QListWidget>("ErrorList");
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->count(), 0) << Said();
  list->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < list->count() && !list->currentItem()->text().contains(QStringLiteral("phone")); ++i)
    Press(Qt::Key_Down);
  ASSERT_TRUE(list->currentItem()->text().contains(QStringLiteral("phone")));
  Press(Qt::Key_Return);
  ASSERT_EQ(Position(), 203) << Said();
  EXPECT_EQ(Focus(), Named<QWidget>("PhoneEdit")) << NameOf(Focus());
}

// The mode's own keys.
class VisionImpairedKeys : public KeyboardWalk {};

TEST_P(VisionImpairedKeys, TheLinksListIsOpenedAndFollowedByKeysAlone) {
  QStringList opened;
  FrameServices().showHelpTopic = [&opened](const QString& topic, int) { opened << topic; };
  Show(2401);
  bool listed = false;
  WhenOpen<THyperlinksForm>([&listed](THyperlinksForm* dialog) {
    listed = dialog->hyperlinksListBox->count() == 1 && !dialog->OKButton->isEnabled();
    Press(Qt::Key_Space);  // chooses the item the list starts on
    listed = listed && dialog->OKButton->isEnabled();
    Press(Qt::Key_Return);
  });
  Press(Qt::Key_F7);
  EXPECT_TRUE(listed);
  EXPECT_EQ(opened, QStringList{QStringLiteral("58")});

  // The text that holds the link, reached by Tab from the screen's start: Return follows it.
  opened.clear();
  Show(2401);
  QApplication::setActiveWindow(form);
  TTextLbl* text = nullptr;
  for (int i = 0; i < 30 && !text; ++i) {
    auto* label = qobject_cast<TTextLbl*>(Focus());
    if (label && label->GetJumpCount() == 1)
      text = label;
    else
      Press(Qt::Key_Tab, Qt::NoModifier, i % 2 == 0);
  }
  ASSERT_NE(text, nullptr) << "Tab reaches no text with a link";
  Press(Qt::Key_Return);
  EXPECT_EQ(opened, QStringList{QStringLiteral("58")});
}

// What keys do where a person in the mode met them going wrong, each case worked by keys alone
// from the screen as it is shown, and checked where it ends: where the focus is, where the
// table's cursor stands, what was said.
TEST_P(VisionImpairedKeys, KeysOnTablesAndChecksLeaveTheFocusWhereAPersonExpectsIt) {
  SetFieldStr(587, QStringLiteral("Clerk"));  // the occupation the salary table asks for first
  const auto tabTo = [](TXGrid* table, int col) {
    for (int i = 0; i < 12 && table->Col() != col; ++i) Press(Qt::Key_Tab, Qt::NoModifier, i % 2 == 0);
    ASSERT_EQ(table->Col(), col);
  };
  struct TCase {
    const char* what;
    int screen;
    std::function<void()> work;
  };
  const TCase cases[] = {
      {"F6 from 1302's tax withheld column leaves the table for the note below it, and Tab goes on to "
       "More, Back and Next",
       1302,
       [&] {
         TabIntoTable();
         TXGrid* table = TableOf(Focus());
         ASSERT_NE(table, nullptr);
         tabTo(table, 2);  // the note on amounts withheld shows
         auto* note = Named<TTextLbl>("NoteLbl2");
         ASSERT_TRUE(note->isVisible());
         Press(Qt::Key_F6);
         EXPECT_EQ(Focus(), note) << NameOf(Focus());
         QList<QWidget*> met;
         for (int i = 0; i < 6 && !met.contains(FrameWnd->BtnNext); ++i) {
           Press(Qt::Key_Tab, Qt::NoModifier, i % 2 == 1);
           met << Focus();
           ASSERT_EQ(TableOf(Focus()), nullptr) << "Tab went back into the table";
         }
         EXPECT_EQ(met.mid(0, 3), (QList<QWidget*>{FrameWnd->BtnIntHelp, FrameWnd->BtnPrev, FrameWnd->BtnNext}));
       }},
      {"Alt+A, Describe column from row 2's tax withheld on 504 describes that column and leaves the cursor "
       "there",
       504,
       [&] {
         if (!TableOf(Focus())) TabIntoTable();
         TXGrid* table = TableOf(Focus());
         ASSERT_NE(table, nullptr);
         Press(Qt::Key_Down);
         ASSERT_EQ(table->Row(), 2);
         tabTo(table, TSalaryTable::TaxWithheld);
         QString described;
         WhenOpen<TTableColumnDescriptionForm>([&described](TTableColumnDescriptionForm* form) {
           described = form->columnMemo->toPlainText();
           Press(Qt::Key_Escape);
         });
         Press(Qt::Key_A, Qt::AltModifier, true);
         ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "Alt+A opens no menu";
         Press(Qt::Key_D);
         for (int i = 0; i < 50 && described.isEmpty(); ++i) QTest::qWait(10);
         EXPECT_TRUE(described.contains(QStringLiteral("\"Tax withheld\""))) << described.toStdString();
         EXPECT_EQ(TableOf(form->focusWidget()), table) << NameOf(form->focusWidget());
         EXPECT_EQ(table->Row(), 2);
         EXPECT_EQ(table->Col(), TSalaryTable::TaxWithheld);
       }},
      {"Next on 503 with a broad occupation and no particular one says so and puts the focus on the list it "
       "names",
       503,
       [&] {
         auto* first = Named<QComboBox>("OccupationLevel1ComboBox");
         auto* second = Named<QComboBox>("OccupationLevel2ComboBox");
         first->setFocus(Qt::TabFocusReason);
         for (int i = 0; i < first->count() && second->count() == 0; ++i) Press(Qt::Key_Down);
         ASSERT_GT(second->count(), 0) << "no broad occupation in the list";
         Messages().Clear();
         for (int i = 0; i < 12 && Focus() != FrameWnd->BtnNext; ++i) Press(Qt::Key_Tab, Qt::NoModifier, i % 2 == 0);
         ASSERT_EQ(Focus(), FrameWnd->BtnNext) << NameOf(Focus());
         Press(Qt::Key_Space);
         ASSERT_EQ(Position(), 503) << Said();
         EXPECT_NE(Said().find("more particular occupation"), std::string::npos) << Said();
         EXPECT_EQ(Focus(), second) << NameOf(Focus());
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.screen);
    ASSERT_EQ(Position(), c.screen) << Said();
    QApplication::setActiveWindow(form);
    c.work();
  }
}

TEST_P(VisionImpairedKeys, EveryTextOfTheModeIsWholeAt1024By768) {
  ASSERT_EQ(form->size(), QSize(1024, 768));
  for (int screen : {501, 203, 1302, 8103, 8201}) {
    SCOPED_TRACE(screen);
    Show(screen);
    ExpectScreenFits(FrameWnd->CurrentScreen()->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName),
                                                                        Qt::FindDirectChildrenOnly));
    // The texts that wrap to their width too ("...individual" was cut on 501).
    for (TTextLbl* text : FrameWnd->CurrentScreen()->findChildren<TTextLbl*>())
      if (text->isVisible() && text->AllowResizing()) ExpectTextFits(text);
  }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Mode, VisionImpairedKeys, ::testing::Values(true),
                         [](const auto&) { return std::string("VisionImpaired"); });
INSTANTIATE_TEST_SUITE_P(BothModes, KeyboardWalk, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "VisionImpaired" : "Standard"; });
