// Names a person who cannot see the screen can tell apart, with the vision-impaired mode and
// without: no two controls of a screen share a name (a text and the box it names read as text and
// box); where captions repeat, the name carries what tells the controls apart, by the rules of the
// table below, one case a rule; the navigator is named; a text that shows no words is no stop; and
// a menu none of whose entries can be chosen says why.

#include "MainForm.h"
#include "ScreenSweepSupport.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "XGrid.h"

#include <QAccessible>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <iostream>

namespace {

QAccessibleInterface* Spoken(QObject* o) { return QAccessible::queryAccessibleInterface(o); }
QString Heard(QObject* o, QAccessible::Text t = QAccessible::Name) {
  QAccessibleInterface* i = Spoken(o);
  return i ? i->text(t) : QString();
}

class NamesTellApart : public sweep::TModeScreenSweep {};

// Every screen, every Tab stop outside a table that is not a text: its name is its screen's only
// one. The navigator, where it is a stop, is named; no text that is a stop shows no words.
TEST_P(NamesTellApart, NoTwoControlsOfAScreenShareAName) {
  int screens = 0, controls = 0, navigators = 0;
  for (const int number : sweep::EveryScreenNumber()) {
    if (number == 50 || !ShowAfresh(number)) continue;
    ++screens;
    QHash<QString, QStringList> named;
    for (QWidget* w : walk::ShownScreenTabStops()) {
      if (auto* text = qobject_cast<TTextLbl*>(w)) {
        EXPECT_FALSE(text->GetPlainText().trimmed().isEmpty())
            << number << " " << text->objectName().toStdString() << " is a stop that shows no words";
        continue;
      }
      ++controls;
      named[Heard(w)] << w->objectName();
    }
    for (auto it = named.cbegin(); it != named.cend(); ++it)
      EXPECT_EQ(it.value().size(), 1) << number << ": \"" << it.key().toStdString() << "\" names "
                                      << it.value().join(QStringLiteral(", ")).toStdString();
    auto* tree = form->findChild<QTreeWidget*>(QStringLiteral("navigatorTreeView"));
    if (tree && tree->isVisible() && (tree->focusPolicy() & Qt::TabFocus)) {
      ++navigators;
      EXPECT_EQ(Heard(tree), QStringLiteral("Navigator")) << number;
    }
  }
  std::cout << (GetParam() ? "In the mode: " : "Without the mode: ") << screens << " screens, " << controls
            << " controls, the navigator a stop on " << navigators << "\n";
  EXPECT_GE(screens, 650);
  EXPECT_GT(navigators, 0);
}

// The rules by which a name carries what tells its control apart, a case each, and the names that
// say what a control asks.
TEST_P(NamesTellApart, TheRulesOfTheNames) {
  const struct {
    const char* rule;
    int screen;
    const char* control;
    QAccessible::Text part;
    const char* words;
    const char* inTheMode = nullptr;  // where the mode's words differ
  } cases[] = {
      {"a row takes the paragraph it stands under", 328, "edPriorBsb", QAccessible::Name, "Bank BSB number, 2008–09"},
      {"... after the screen's own column", 1745, "edtNLVP", QAccessible::Name,
       "Deductible decline in value, NPP, Low-value pool"},
      {"a name that is its screen's only one stays its caption", 1745, "tedPDepnProfTax", QAccessible::Name,
       "Profit on disposal, PP"},
      {"a grid panel's control takes the heading of its block", 2107, "Field723", QAccessible::Name,
       "Shares and units (in unit trusts), Index method, Active assets"},
      {"a control in a titled frame takes the frame's title", 8103, "btnDdNone", QAccessible::Name,
       "None, Downloaded data"},
      {"a button takes the item of its row", 5535, "WorksheetBtn7", QAccessible::Name,
       "Worksheet, IT7 Child support you paid"},
      {"... or the caption of its row", 1708, "NPPLossButton", QAccessible::Name,
       "NPP, Loss on sale of depreciable assets per accounts",
       "NPP depreciation summary, Loss on sale of depreciable assets per accounts"},
      {"a box answering a question is named by both", 702, "DeathBenefitNoCheckBox", QAccessible::Name,
       "Is the payment a death benefit? No"},
      {"the second of two lists is the second list of its question", 503, "OccupationLevel2ComboBox", QAccessible::Name,
       "What is your main salary or wage occupation? Choose the occupation that best describes the job from which "
       "you earned most of your salary or wages. If the occupation has particular occupations, choose one of them in "
       "the second list., second list"},
      {"an option is described by its own paragraph", 2004, "rBtnMethod2", QAccessible::Description,
       "- Use qivo to calculate your capital gains or capital losses With this method, you can use some simple "
       "worksheets for common events or use the qivo CGT calculator, or a combination of both."},
      {"... each its own", 2004, "rBtnMethod1", QAccessible::Description,
       "- Direct data entry Use this method if you have already calculated your total current year capital gains, "
       "your net capital gains and your capital losses and you want to complete the tax return labels 18A, 18H and "
       "18V. Do not use this method for a forestry managed investment scheme interest or a hedging financial "
       "arrangement under the TOFA rules."},
      {"a day box asks a number of days", 7407, "TaxEdit1", QAccessible::Name,
       "Number of days: You had no dependants."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    ASSERT_TRUE(ShowAfresh(c.screen));
    QWidget* control = FrameWnd->CurrentScreen()->findChild<QWidget*>(QLatin1String(c.control));
    ASSERT_NE(control, nullptr) << c.control;
    EXPECT_EQ(Heard(control, c.part), QString::fromUtf8(GetParam() && c.inTheMode ? c.inTheMode : c.words))
        << c.control;
  }
}

// A note whose section for the column entered says nothing is no stop, and is one again once the
// column it speaks of is entered: every column of the trusts' deductions and of the foreign
// employment income.
TEST_P(NamesTellApart, ANoteIsAStopOnlyWhileItShowsWords) {
  for (const int number : {1508, 2308}) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(ShowAfresh(number));
    auto* grid = FrameWnd->CurrentScreen()->findChild<TXGrid*>(QStringLiteral("Table"));
    auto* note = FrameWnd->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("NoteLbl1"));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(note, nullptr);
    int worded = 0;
    for (int col = 0; col < grid->ColCount(); ++col) {
      if (grid->isColumnHidden(col) || !grid->SelectCell(col, 1)) continue;
      Settle();
      const bool words = note->isVisible() && !note->GetPlainText().trimmed().isEmpty();
      worded += words;
      EXPECT_EQ(bool(note->focusPolicy() & Qt::TabFocus), words && GetParam()) << "column " << col;
    }
    EXPECT_GT(worded, 0);
  }
}

// Menus none of whose entries can be chosen on a screen say why, as their title is read; a menu
// with an entry to choose says nothing more than its title.
TEST_P(NamesTellApart, AMenuWithNothingToChooseSaysWhy) {
  const QString navigator =
      QStringLiteral("Not available on this screen. This menu can be used on the screens that show the navigator.");
  const QString capitalGains = QStringLiteral(
      "Not available in the capital gains tax section. Choose Exit Capital gains tax in the navigator to go back to "
      "the rest of your return, where this menu can be used.");
  const struct {
    int screen;
    const char* menu;
    const QString& why;  // empty: none
  } cases[] = {{504, "&View", navigator},     {504, "&Income", navigator},  {202, "&Income", navigator},
               {2004, "&View", capitalGains}, {8101, "&Income", QString()}, {8101, "&View", QString()},
               {504, "&Help", QString()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen) + " " + c.menu);
    ASSERT_TRUE(ShowAfresh(c.screen));
    QMenuBar* bar = form->menuBar();
    QAction* title = nullptr;
    for (QAction* a : bar->actions())
      if (a->text() == QLatin1String(c.menu)) title = a;
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->menu(), nullptr);
    emit title->menu()->aboutToShow();  // its entries are made as a menu first opens
    Settle();
    bool choosable = false;
    for (const QAction* entry : title->menu()->actions()) choosable |= !entry->isSeparator() && entry->isEnabled();
    EXPECT_EQ(choosable, c.why.isEmpty());
    // The title as the menu bar gives it to a screen reader.
    QAccessibleInterface* heard = Spoken(bar)->child(static_cast<int>(bar->actions().indexOf(title)));
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->object(), title);
    EXPECT_EQ(heard->role(), QAccessible::MenuItem);
    EXPECT_EQ(heard->text(QAccessible::Name), QString(c.menu).remove(QLatin1Char('&')));
    EXPECT_EQ(heard->text(QAccessible::Accelerator), QStringLiteral("Alt+") + QChar(c.menu[1]).toUpper());
    EXPECT_EQ(heard->text(QAccessible::Description), c.why);
    ASSERT_EQ(heard->childCount(), 1);
    EXPECT_EQ(heard->child(0)->object(), title->menu());
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, NamesTellApart, ::testing::Bool(),
                         [](const testing::TestParamInfo<bool>& mode) { return mode.param ? "Mode" : "NoMode"; });

}  // namespace
