// A key's shortcut acts in the order the keys were typed while a screen reader listens, offscreen:
// a menu opened by its access key stays open when the reader answers late, text typed before a
// shortcut reaches its box first, and with no reader holding the keys nothing changes.

#include "Accessibility.h"
#include "ReaderHoldSupport.h"
#include "ShortcutsInTurn.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A window with a View menu, a box and a Next button, each opened or pressed by its access key, and
// a Save command on Ctrl+S.
struct TWindow {
  QMainWindow window;
  QMenu* view = window.menuBar()->addMenu(QStringLiteral("&View"));
  QAction* returnView = view->addAction(QStringLiteral("Tax &return view"));
  QAction* estimate = view->addAction(QStringLiteral("Tax &estimate"));
  QLineEdit* box = new QLineEdit;
  QPushButton* next = new QPushButton(QStringLiteral("&Next"));
  QAction* save = new QAction(QStringLiteral("Save"), &window);
  QStringList done;  // what the commands saw as they ran

  TWindow() {
    auto* area = new QWidget;
    auto* layout = new QVBoxLayout(area);
    layout->addWidget(box);
    layout->addWidget(next);
    window.setCentralWidget(area);
    QObject::connect(estimate, &QAction::triggered, [this] { done << QStringLiteral("estimate"); });
    QObject::connect(next, &QPushButton::clicked, [this] { done << QStringLiteral("next with ") + box->text(); });
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    window.addAction(save);
    QObject::connect(save, &QAction::triggered, [this] { done << QStringLiteral("save with ") + box->text(); });
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    MatchShortcutsInTurn();
  }
  QWindow* Keys() { return window.windowHandle(); }
  // The open menu and its chosen entry, or where the keyboard is.
  QString State() const {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
      return menu->title() + QStringLiteral(" open at ") + (menu->activeAction() ? menu->activeAction()->text() : "-");
    if (window.menuBar()->activeAction())
      return QStringLiteral("menu bar at ") + window.menuBar()->activeAction()->text();
    return QApplication::focusWidget() == box ? QStringLiteral("box") : QStringLiteral("elsewhere");
  }
};

struct ShortcutsInTurn : ::testing::Test {
  void TearDown() override { SetReaderListensForTests(false); }
};
}  // namespace

TEST_F(ShortcutsInTurn, AMenuOpenedByItsAccessKeyStaysOpenWhenTheReaderAnswersLate) {
  // Without the rule (no reader listens) the toolkit's order shows: the menu opens as its letter
  // comes, and the Alt given back after it reaches the open menu as an Alt pressed alone, which
  // closes it. With it the letter waits for the Alt, and the menu opens once the reader answers.
  struct TCase {
    bool listens;
    const char* typed;     // once Alt, the letter and Alt let go are typed
    const char* answered;  // once the reader has answered
  };
  for (const TCase& c :
       {TCase{true, "box", "&View open at Tax &return view"}, TCase{false, "&View open at Tax &return view", "box"}}) {
    SCOPED_TRACE(c.listens ? "a reader listens" : "no reader listens");
    SetReaderListensForTests(c.listens);
    TWindow w;
    TLateReader reader;
    AltAnd(w.Keys(), Qt::Key_V);
    EXPECT_EQ(w.State(), c.typed);
    reader.Answer();
    EXPECT_EQ(w.State(), c.answered);
    if (!c.listens) continue;
    Tap(w.Keys(), Qt::Key_Down);
    reader.Answer();
    EXPECT_EQ(w.State(), "&View open at Tax &estimate");
    Tap(w.Keys(), Qt::Key_Return);
    reader.Answer();
    EXPECT_EQ(w.done, QStringList{"estimate"});
    EXPECT_EQ(w.State(), "box");
  }
}

TEST_F(ShortcutsInTurn, TextTypedBeforeAShortcutReachesItsBoxFirst) {
  for (const auto& [listens, seen] : {std::pair{true, "save with 45"}, {false, "save with "}}) {
    SCOPED_TRACE(listens ? "a reader listens" : "no reader listens");
    SetReaderListensForTests(listens);
    TWindow w;
    TLateReader reader;
    Tap(w.Keys(), Qt::Key_4, QStringLiteral("4"));
    Tap(w.Keys(), Qt::Key_5, QStringLiteral("5"));
    KeyDown(w.Keys(), Qt::Key_Control);
    KeyDown(w.Keys(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
    KeyUp(w.Keys(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
    KeyUp(w.Keys(), Qt::Key_Control, Qt::ControlModifier);
    reader.Answer();
    EXPECT_EQ(w.done, QStringList{QString::fromLatin1(seen)});
    EXPECT_EQ(w.box->text(), "45");
  }
}

// A reader that listens without holding the keys (or none at all): each key acts at once, as it
// does for everyone.
TEST_F(ShortcutsInTurn, WithNoReaderHoldingTheKeysEveryKeyActsAtOnce) {
  for (const bool listens : {false, true}) {
    SCOPED_TRACE(listens ? "a reader listens" : "no reader listens");
    SetReaderListensForTests(listens);
    TWindow w;
    QStringList states;
    const auto step = [&](auto&& keys) {
      keys();
      states << w.State();
    };
    step([&] { AltAnd(w.Keys(), Qt::Key_V); });
    step([&] { Tap(w.Keys(), Qt::Key_Down); });
    step([&] { Tap(w.Keys(), Qt::Key_Escape); });
    step([&] { Tap(w.Keys(), Qt::Key_Escape); });
    step([&] { AltAlone(w.Keys()); });
    step([&] { Tap(w.Keys(), Qt::Key_Down); });
    step([&] { Tap(w.Keys(), Qt::Key_Escape); });
    step([&] { Tap(w.Keys(), Qt::Key_Escape); });
    step([&] { Tap(w.Keys(), Qt::Key_7, QStringLiteral("7")); });
    step([&] { AltAnd(w.Keys(), Qt::Key_N); });
    // (A button pressed by its key is drawn pressed a moment before it acts.)
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.done.isEmpty(); }));
    EXPECT_EQ(states, QStringList({"&View open at Tax &return view", "&View open at Tax &estimate", "menu bar at &View",
                                   "box", "menu bar at &View", "&View open at Tax &return view", "menu bar at &View",
                                   "box", "box", "box"}));
    EXPECT_EQ(w.done, QStringList{"next with 7"});
  }
}
