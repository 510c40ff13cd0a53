// Texts get the room they need in the program's window at its default size: captions beside
// controls, table headings, navigator entries and the status bar. Each is measured with the font
// it is painted in against the geometry of its widget.

#include "About.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "Navigator.h"
#include "ProgramWiring.h"
#include "ScreenTestSupport.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "XGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTreeWidget>

namespace {

class TextRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    ClearScreenHistoryList();
    Messages().Clear();
    InitScreenTextVariables();
    oldRunner = SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });
    ShowSplash();
    form = CreateMainWindow();  // at its default size
    TakeStartUpWarning();
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->FirstTimerTick();
    Settle();
  }
  void TearDown() override {
    DataModified = false;
    form->close();
    delete form;
    delete SplashForm.data();
    TUIMenuBars::FreeMRUActions();
    SetModalRunner(oldRunner);
    ResetFieldStoreForTest();
  }
  void Show(int screen) {
    CurrentPage = screen / 100;
    CurrentSubScreen = screen % 100;
    FrameWnd->SkipValidationOnce();
    form->ShowCurrentScreen();
    Settle();
    ASSERT_EQ(CurrentPage * 100 + CurrentSubScreen, screen) << Messages().Texts().join('|').toStdString();
  }
  template <class T>
  static T* Shown(const char* name) {
    T* w = FrameWnd->CurrentScreen()->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  TModalRunner oldRunner;
  TMainForm* form = nullptr;
};

// Every line of a mark-up label fits its width, and the label is as high as its lines.
void ExpectTextFits(TTextLbl* label) {
  ASSERT_NE(label, nullptr);
  label->Refresh();
  const QFontMetrics fm(MarkupQFont(label->MarkupFont()));
  const QStringList lines = label->PrintText();
  for (const QString& line : lines) {
    TTextLbl plain;
    plain.resize(4000, 20);
    plain.SetText(line);
    plain.Refresh();
    EXPECT_LE(fm.horizontalAdvance(plain.GetPlainText()), label->width() - 3)
        << label->objectName().toStdString() << ": " << line.toStdString();
  }
  EXPECT_GE(label->height(), static_cast<int>(lines.size()) * fm.height())
      << label->objectName().toStdString() << ": " << lines.join('|').toStdString();
}

TEST_F(TextRoom, TheAddressQuestionAndEveryCaptionBesideAControlFit) {
  Show(203);
  TTextLbl* question = Shown<TTextLbl>("ChangedLbl");
  ExpectTextFits(question);
  EXPECT_TRUE(question->GetPlainText().contains(QStringLiteral("since completing your last tax return?")));
  for (int screen : {201, 203, 204, 225, 227, 229, 503, 504, 602}) {
    SCOPED_TRACE(screen);
    Show(screen);
    for (TTextLbl* label : FrameWnd->CurrentScreen()->findChildren<TTextLbl*>())
      if (label->isVisibleTo(FrameWnd->CurrentScreen()) && !label->AllowResizing()) ExpectTextFits(label);
  }
}

TEST_F(TextRoom, EveryTableHeadingFitsItsColumn) {
  for (int screen : {504, 602}) {
    SCOPED_TRACE(screen);
    Show(screen);
    auto* grid = Shown<TXGrid>("Table");
    ASSERT_NE(grid, nullptr);
    QHeaderView* header = grid->horizontalHeader();
    const QFontMetrics fm(header->font());
    bool selectToDelete = false;
    for (int c = 0; c < grid->ColCount(); ++c) {
      if (grid->isColumnHidden(c)) continue;
      const QString heading = grid->Cells(c, 0);
      selectToDelete = selectToDelete || heading.simplified() == QStringLiteral("Select to delete");
      const QStringList lines = heading.split(QRegularExpression(QStringLiteral("[\\r\\n]")));
      const int sortMark = grid->Column(c).Sortable ? 14 : 0;
      for (const QString& line : lines)
        EXPECT_LE(fm.horizontalAdvance(line) + 8 + sortMark, header->sectionSize(c)) << line.toStdString();
      EXPECT_LE(static_cast<int>(lines.size()) * fm.lineSpacing(), header->height() - 4) << heading.toStdString();
    }
    EXPECT_TRUE(selectToDelete);
  }
}

TEST_F(TextRoom, EveryNavigatorEntryFitsItsRow) {
  Show(501);  // the navigator is shown
  auto* navigator = FrameWnd->findChild<TNavigatorFrame*>();
  ASSERT_NE(navigator, nullptr);
  QTreeWidget* tree = navigator->Tree();
  ASSERT_TRUE(tree->isVisible());
  tree->expandAll();
  QApplication::processEvents();
  const QFontMetrics fm(tree->font());
  int entries = 0;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    TNavigatorItem* entry = TNavigatorFrame::EntryOf(*it);
    ASSERT_NE(entry, nullptr);
    const QRect row = tree->visualItemRect(*it);
    const QRect text = TNavigatorFrame::CaptionRect(*entry, !(*it)->parent(), row);
    ASSERT_GT(text.width(), 0) << entry->fCaption.toStdString();
    EXPECT_LE(text.right(), tree->viewport()->width()) << entry->fCaption.toStdString();
    const QRect needed = fm.boundingRect(QRect(0, 0, text.width(), 100000), Qt::TextWordWrap, entry->fCaption);
    EXPECT_LE(needed.width(), text.width()) << entry->fCaption.toStdString();
    EXPECT_LE(needed.height(), row.height()) << entry->fCaption.toStdString();
    ++entries;
  }
  EXPECT_GT(entries, 50);
}

TEST_F(TextRoom, TheStatusBarShowsTheWholeScreenNumber) {
  for (int screen : {51, 201, 602}) {
    SCOPED_TRACE(screen);
    Show(screen);
    QLabel* panel = form->StatusPanel(0);
    EXPECT_EQ(panel->text(), QStringLiteral("Screen: %1").arg(screen));
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(QStringLiteral("Screen: 8225")), panel->contentsRect().width());
    EXPECT_FALSE(form->StatusPanel(1)->text().contains(QStringLiteral("Screen")));
  }
}

}  // namespace
