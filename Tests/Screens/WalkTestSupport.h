#pragma once
// The user's hands in the walks through the program's real window: buttons, table rows and the
// navigator, used as a user does.

#include "About.h"
#include "FrameWnd.h"
#include "InterviewPosition.h"
#include "LodgedReturn.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "Navigator.h"
#include "ProgramWiring.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "ScreenTestSupport.h"
#include "Splash.h"
#include "XGrid.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace walk {

// A fresh interview for a walk: home and settings in `home`, the return session, the review
// lists and the visited history reset, the position at the start.
inline void ResetInterview(const QTemporaryDir& home) {
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
  ResetSessionGlobals();
  TReviewManager::Clear();
  RegisterReviewItems();
  ClearScreenHistoryList();
  CurrentPage = CurrentSubScreen = CurrentScreenNo = 0;
}

// The program's main window as it starts: splash, window shown and active, its first tick run
// (so that it cannot replace a screen in the middle of a walk).
inline void OpenMainWindow(TMainForm*& form) {
  ShowSplash();
  form = CreateMainWindow();
  TakeStartUpWarning();
  form->show();
  QApplication::setActiveWindow(form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  form->FirstTimerTick();
  Settle();
}
// Closes it without the save question.
inline void CloseMainWindow(TMainForm*& form) {
  DataModified = false;
  form->close();
  delete form;
  form = nullptr;
  delete SplashForm.data();
  TUIMenuBars::FreeMRUActions();
}

inline QString Shown() {
  return FrameWnd && FrameWnd->CurrentScreen() ? FrameWnd->CurrentScreen()->GetScreenName() : QString();
}
inline int Position() { return CurrentPage * 100 + CurrentSubScreen; }
inline TKitScreen* Screen() { return qobject_cast<TKitScreen*>(FrameWnd->CurrentScreen()); }
inline void Click(QAbstractButton* b) {
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
  QTest::mouseClick(b, Qt::LeftButton);
  Settle();
}
inline void Next() { Click(FrameWnd->BtnNext); }
inline void Yes() { Click(FrameWnd->BtnYes); }
inline void No() { Click(FrameWnd->BtnNo); }

// Types the cells of a table row by row from its first cell, with Tab after each.
inline void TypeRow(int row, const QStringList& cells) {
  auto* grid = FrameWnd->CurrentScreen()->findChild<TXGrid*>(QStringLiteral("Table"));
  ASSERT_NE(grid, nullptr);
  const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  Settle();
  for (const QString& text : cells) {
    QWidget* target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
    QTest::keyClicks(target, text);
    target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
    QTest::keyClick(target, Qt::Key_Tab);
    Settle();
  }
}

// Clicks the navigator's entry of a screen.
inline void ChooseInNavigator(int screen) {
  auto* navigator = FrameWnd->findChild<TNavigatorFrame*>();
  ASSERT_NE(navigator, nullptr);
  QTreeWidget* tree = navigator->Tree();
  ASSERT_TRUE(tree->isVisible());
  QTreeWidgetItem* item = nullptr;
  for (QTreeWidgetItemIterator it(tree); *it && !item; ++it)
    if (TNavigatorItem* e = TNavigatorFrame::EntryOf(*it); e && e->fScreenId == screen) item = *it;
  ASSERT_NE(item, nullptr) << screen;
  tree->scrollToItem(item);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
  Settle();
}

}  // namespace walk
