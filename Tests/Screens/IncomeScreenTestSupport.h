#pragma once
// What the tests of the income screens share: the shown kit screen, typing into its edits by
// field, and a clean worksheet state (a frame of an earlier test may have left a worksheet open).

#include "ScreenKit.h"
#include "ScreenTestSupport.h"
#include "VariableManager.h"
#include "WorksheetNavigator.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QRadioButton>

class IncomeScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    WorksheetKind = WorksheetNumber = 0;
    CurrentWorksheetKind = CurrentWorksheetNumber = 0;
    InitScreenTextVariables();  // as the program does at start-up
  }

  TKitScreen* Screen() const { return qobject_cast<TKitScreen*>(frame->CurrentScreen()); }
  void TypeField(int field, const QString& text) {
    ASSERT_NE(Screen(), nullptr);
    Type(Screen()->EditFor(field), text);
  }
  QCheckBox* Box(const char* name) const { return Screen()->Named<QCheckBox>(name); }
  QRadioButton* Radio(const char* name) const { return Screen()->Named<QRadioButton>(name); }
  TXGrid* Table() const { return frame->CurrentScreen()->findChild<TXGrid*>(QStringLiteral("Table")); }

  // Clicks a cell of the shown table.
  void ClickCell(int col, int row) {
    TXGrid* g = Table();
    ASSERT_NE(g, nullptr);
    g->scrollTo(g->model()->index(row - 1, col));
    const QRect cell = g->visualRect(g->model()->index(row - 1, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
  }
  // Types a cell of the shown table as the user does: clicks it, types over what it holds (an
  // empty text deletes it), and leaves it with Tab.
  void TypeCell(int col, int row, const QString& text) {
    TXGrid* g = Table();
    ClickCell(col, row);
    ASSERT_EQ(g->Col(), col);
    ASSERT_EQ(g->Row(), row);
    QWidget* target = g->Editor() && g->Editor()->isVisible() ? static_cast<QWidget*>(g->Editor()) : g;
    if (g->Editor() && g->Editor()->isVisible()) g->Editor()->selectAll();
    if (text.isEmpty())
      QTest::keyClick(target, Qt::Key_Delete);
    else
      QTest::keyClicks(target, text);
    target = g->Editor() && g->Editor()->isVisible() ? static_cast<QWidget*>(g->Editor()) : g;
    QTest::keyClick(target, Qt::Key_Tab);
    Settle();
  }

  // Ticks the "Select to delete" cell of a row and presses the frame's delete button.
  void DeleteRow(int selectCol, int row) {
    ClickCell(selectCol, row);
    ASSERT_EQ(Table()->Cells(selectCol, row), QStringLiteral("1"));
    Messages().answers = {mrYes};
    Click(frame->btnMultiDelete);
  }

  // Stores a worksheet of a kind holding the given texts (strings) and amounts (numbers).
  static void AddWorksheet(int kind, int number, std::initializer_list<std::pair<int, QVariant>> values) {
    SelectWorksheet(kind, number);
    for (const auto& [field, value] : values) {
      if (value.typeId() == QMetaType::QString)
        SetFieldStr(field, value.toString());
      else if (value.typeId() == QMetaType::Bool)
        value.toBool() ? SetFieldChecked(field) : SetFieldUnchecked(field);
      else
        SetFieldVal(field, value.toDouble());
    }
    StoreWorksheet(kind, number);
    ZeroWorksheetWindow();
  }
};
