// Every screen as a screen reader hears it through Qt's accessibility interfaces (what the
// desktop's accessibility bus hands a screen reader), with the vision-impaired mode and without:
// one object at most claims the focus as a screen is shown (a list's or tree's entry, a tab, a
// widget that hands its focus on included), every Tab stop has a name, every text made a stop
// reads as the words it shows, a table's cell editor is named after the cell the cursor stands in,
// a drop-down list keeps its question as its name once an entry is chosen by keys (the entry its
// value); and the first screens a person meets, word for word.

#include "ScreenSweepSupport.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QAccessible>
#include <QComboBox>
#include <QPointer>
#include <QRegularExpression>
#include <iostream>

namespace {

QAccessibleInterface* Spoken(QObject* o) { return QAccessible::queryAccessibleInterface(o); }
QString NameOf(QObject* o) {
  QAccessibleInterface* i = Spoken(o);
  return i ? i->text(QAccessible::Name) : QString();
}

// The objects of a window that claim the focus, as "role name" (a table's cells and a list's
// entries included).
QStringList FocusedObjects(QAccessibleInterface* object, int depth = 0) {
  QStringList focused;
  if (!object || depth > 40) return focused;
  if (object->state().focused)
    focused << QString::number(object->role(), 16) + QLatin1Char(' ') + object->text(QAccessible::Name) +
                   (object->object() ? QLatin1Char(' ') + object->object()->metaObject()->className() : QString());
  for (int i = 0; i < object->childCount(); ++i) focused += FocusedObjects(object->child(i), depth + 1);
  return focused;
}

class AccessibilitySweep : public sweep::TModeScreenSweep {
 protected:
  static std::string Where(const QWidget* w) {
    return std::to_string(CurrentScreenNo) + " " + w->metaObject()->className() + " " + w->objectName().toStdString();
  }
};

TEST_P(AccessibilitySweep, EveryTabStopHasANameAndEveryTextItsWords) {
  static const QRegularExpression markup(QStringLiteral("<[^<>]*>"));
  int screens = 0, stops = 0, texts = 0, blank = 0, tables = 0, lists = 0;
  for (const int number : sweep::EveryScreenNumber()) {
    if (number == 50 || !ShowAfresh(number)) continue;
    ++screens;
    // As a screen is shown, one object at most claims the focus.
    const QStringList focused = FocusedObjects(Spoken(QApplication::activeWindow()));
    EXPECT_LE(focused.size(), 1) << number << ": " << focused.join(QStringLiteral("; ")).toStdString();
    QList<QPointer<QComboBox>> named;
    for (QWidget* w : walk::ShownScreenTabStops()) {
      ++stops;
      if (auto* list = qobject_cast<QComboBox*>(w); list && list->isEnabled() && list->count() > 1) named << list;
      QAccessibleInterface* spoken = Spoken(w);
      ASSERT_NE(spoken, nullptr) << Where(w);
      const QString name = spoken->text(QAccessible::Name);
      if (auto* label = qobject_cast<TTextLbl*>(w)) {
        // A text that shows no words (a note of a column not entered yet) has nothing to say.
        if (label->GetPlainText().trimmed().isEmpty()) {
          ++blank;
          continue;
        }
        ++texts;
        EXPECT_EQ(spoken->role(), QAccessible::StaticText) << Where(w);
        QAccessibleTextInterface* words = spoken->textInterface();
        ASSERT_NE(words, nullptr) << Where(w);
        EXPECT_EQ(words->text(0, words->characterCount()), name) << Where(w);
        EXPECT_FALSE(markup.match(name).hasMatch()) << Where(w) << ": " << name.toStdString();
      }
      EXPECT_FALSE(name.trimmed().isEmpty()) << Where(w) << " has no name";
      // A table entered from outside: its editor is named after the cell it stands in.
      if (auto* grid = qobject_cast<TXGrid*>(w); grid && grid->RowCount() > 1) {
        grid->setFocus(Qt::TabFocusReason);
        Settle();
        if (QApplication::focusWidget() != grid->Editor()) continue;
        ++tables;
        EXPECT_TRUE(NameOf(grid->Editor()).contains(QStringLiteral(", row %1: ").arg(grid->Row())) ||
                    NameOf(grid->Editor()).startsWith(QStringLiteral("row %1: ").arg(grid->Row())))
            << Where(w) << ": " << NameOf(grid->Editor()).toStdString();
        Messages().Clear();
      }
    }
    // Each list answered by keys (the entry below, or above at the last) keeps its question.
    for (const QPointer<QComboBox>& list : named) {
      if (!list || !list->isVisible() || !list->isEnabled()) continue;
      const QString question = NameOf(list);
      if (question.isEmpty() || question == list->currentText()) continue;
      list->setFocus(Qt::TabFocusReason);
      Settle();
      const int before = list->currentIndex();
      QTest::keyClick(list, before + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
      Settle();
      Messages().Clear();
      if (!list || list->currentIndex() == before || list->currentText().isEmpty()) continue;
      ++lists;
      EXPECT_EQ(NameOf(list), question) << Where(list) << ": answered " << list->currentText().toStdString();
      EXPECT_EQ(Spoken(list)->text(QAccessible::Value), list->currentText()) << Where(list);
    }
  }
  std::cout << (GetParam() ? "In the mode: " : "Without the mode: ") << screens << " screens, " << stops
            << " Tab stops, " << texts << " texts, " << blank << " texts showing no words, " << tables
            << " tables entered, " << lists << " lists answered\n";
  EXPECT_GE(screens, 650);
  EXPECT_GE(tables, 100);
  EXPECT_GE(lists, 30);
}

INSTANTIATE_TEST_SUITE_P(BothModes, AccessibilitySweep, ::testing::Bool(),
                         [](const testing::TestParamInfo<bool>& mode) { return mode.param ? "Mode" : "NoMode"; });

// The first screens as a screen reader hears them, word for word.
class FirstScreensHeard : public sweep::TScreenSweep {
 protected:
  void TearDown() override {
    sweep::TScreenSweep::TearDown();
    VisionImpairedMode = false;
    InitScreenTextVariables();
  }
  void StartInMode(bool mode) {
    CloseWindow();
    VisionImpairedMode = mode;
    InitScreenTextVariables();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
  }
  // The names of the named controls of the shown screen.
  static QString Named(const char* objectName) {
    QWidget* w = FrameWnd->CurrentScreen()->findChild<QWidget*>(QLatin1String(objectName));
    EXPECT_NE(w, nullptr) << objectName;
    return w ? NameOf(w) : QString();
  }
};

// 41: the welcome of the mode, its three texts static text that reads as they show.
TEST_F(FirstScreensHeard, TheWelcomeOfTheModeReadsItsTexts) {
  ASSERT_NO_FATAL_FAILURE(StartInMode(true));
  ASSERT_TRUE(ShowAfresh(41));
  const QStringList expected = {
      "Welcome to qivo for vision impaired users",
      "Every screen asks one question or gives one piece of information. Press Tab to move to the next item on a "
      "screen and Shift+Tab to move back to the previous one. The text of each screen can be reached with Tab, so "
      "that your screen reader reads it out.",
      "When you have finished with a screen, press Tab until you reach the Next button and press the Space bar."};
  for (int i = 0; i < expected.size(); ++i) {
    auto* text = FrameWnd->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("TextLbl%1").arg(i + 1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Spoken(text)->role(), QAccessible::StaticText);
    EXPECT_EQ(NameOf(text), expected[i]);
    EXPECT_TRUE(Spoken(text)->state().focusable);
  }
}

// 1 and 201: the boxes by their captions, the screen reader's own captions (1-point white or
// hidden texts for the mode) as their names, the notes as their descriptions.
TEST_F(FirstScreensHeard, TheFirstFormsNameEveryBox) {
  struct TCase {
    bool mode;
    int screen;
    const char* control;
    const char* name;
  } cases[] = {
      {false, 1, "Field930", "1. Enter a name for this file"},
      {false, 1, "Field1", "2. Enter the tax file number corresponding to this file"},
      {true, 1, "Field930", "Step 1. Enter a name for this file, for example JANE2010."},
      {true, 1, "Field1", "Step 2. Enter the tax file number corresponding to this file"},
      {true, 1, "NoteLbl1", "3. Click Next to create the file and start your return."},
      {false, 201, "DOBEdit", "Date of birth (dd/mm/yyyy)"},
      {false, 201, "ResidentComboBox", "Are you a Kelvandian resident for tax purposes?"},
      {true, 201, "DOBEdit", "Date of birth dee-dee-em-em-why-why-why-why"},
      {true, 201, "ResidentComboBox", "Are you a Kelvandian resident for tax purposes?"},
  };
  const char* const everyMode201[][2] = {{"TFNEdit", "Tax file number"},          {"TitleComboBox", "Title"},
                                         {"FamilyNameEdit", "Family name"},       {"FirstNameEdit", "First given name"},
                                         {"OtherNamesEdit", "Other given names"}, {"SexComboBox", "Sex"}};
  for (const bool mode : {false, true}) {
    SCOPED_TRACE(mode ? "in the mode" : "without the mode");
    ASSERT_NO_FATAL_FAILURE(StartInMode(mode));
    for (const int screen : {1, 201}) {
      ASSERT_TRUE(ShowAfresh(screen));
      for (const TCase& c : cases) {
        if (c.mode == mode && c.screen == screen) {
          EXPECT_EQ(Named(c.control), QString::fromUtf8(c.name)) << c.control;
        }
      }
      if (screen != 201) continue;
      for (const auto& [control, name] : everyMode201) EXPECT_EQ(Named(control), QString::fromUtf8(name));
      EXPECT_EQ(Spoken(FrameWnd->CurrentScreen()->findChild<QWidget*>(QStringLiteral("TFNEdit")))
                    ->text(QAccessible::Description),
                QStringLiteral("Your tax file number is on your last notice of assessment."));
    }
  }
}

// The screens name a box by its row and its column, a line that continues an answer by the answer's
// caption and line, a box laid out by hand by the label beside it.
TEST_F(FirstScreensHeard, BoxesAreNamedByTheirRowsAndColumns) {
  const struct {
    int screen;
    const char* control;
    const char* name;
  } cases[] = {
      {216, "Field703", "Reason, line 2"},
      {216, "Field704", "Reason, line 3"},
      {1703, "Field280", "Business address, line 2"},
      {1707, "Field2177", "Assessable government industry payments, PP"},
      {1707, "Field2178", "Assessable government industry payments, NPP"},
      {2403, "Field717", "(A) Rental income, Total Amount"},
      {2403, "Share1100", "(A) Rental income, Your Share"},
      {2123, "edDiscountOtherLosses",
       "Discount gains, from CGT assets other than collectables, Capital losses applied"},
      {322, "edtMedicare", "Medicare card number"},
      {13, "FileGrid", "Select your qivo 2009 file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    ASSERT_TRUE(ShowAfresh(c.screen));
    EXPECT_EQ(Named(c.control), QString::fromUtf8(c.name)) << c.control;
  }
}

// 1302: the interest table by the screen's question, its cells announced as the cursor moves by
// keys, the editor named after the cell.
TEST_F(FirstScreensHeard, TheInterestTableAnnouncesItsCells) {
  ASSERT_NO_FATAL_FAILURE(StartInMode(true));
  ASSERT_TRUE(ShowAfresh(1302));
  auto* grid = FrameWnd->CurrentScreen()->findChild<TXGrid*>(QStringLiteral("Table"));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(NameOf(grid),
            QStringLiteral("Enter the details of each account or investment that paid or credited interest to you."));
  EXPECT_EQ(Spoken(grid)->tableInterface()->columnDescription(2),
            QStringLiteral("Your share of TFN amounts withheld (less any refunded)"));
  // Tab from the text above the table into it.
  FrameWnd->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("TextLbl2"))->setFocus(Qt::TabFocusReason);
  Settle();
  const auto press = [](Qt::Key key) {
    QTest::keyPress(QApplication::focusWidget(), key);
    QTest::qWait(20);
    QTest::keyRelease(QApplication::focusWidget(), key);
    Settle();
  };
  press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), grid->Editor());
  EXPECT_EQ(NameOf(grid->Editor()), QStringLiteral("Description (Not sent to the ZRV), row 1: "));
  QTest::keyClicks(grid->Editor(), QStringLiteral("Bank"));
  press(Qt::Key_Tab);
  EXPECT_EQ(NameOf(grid->Editor()), QStringLiteral("Your share of gross interest, row 1: "));
  QTest::keyClicks(grid->Editor(), QStringLiteral("12.50"));
  press(Qt::Key_Tab);
  EXPECT_EQ(NameOf(grid->Editor()), QStringLiteral("Your share of TFN amounts withheld (less any refunded), row 1: "));
  QTest::keyPress(grid->Editor(), Qt::Key_Shift);
  QTest::keyClick(grid->Editor(), Qt::Key_Backtab, Qt::ShiftModifier);
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift);
  Settle();
  EXPECT_EQ(NameOf(grid->Editor()), QStringLiteral("Your share of gross interest, row 1: 12.50"));
}

}  // namespace
