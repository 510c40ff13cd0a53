// Texts get the room they need in the program's window at its default size: captions beside
// controls, table headings, navigator entries and the status bar. Each is measured with the font
// it is painted in against the geometry of its widget.

#include "About.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "Navigator.h"
#include "ProgramWiring.h"
#include "ScreenFitSupport.h"
#include "ScreenTestSupport.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <functional>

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

// Every table heading of the screen fits its column: each line, and all its lines together.
void ExpectHeadingsFit(TChildForm* shown) {
  for (TXGrid* grid : shown->findChildren<TXGrid*>()) {
    QHeaderView* header = grid->horizontalHeader();
    const QFontMetrics fm(header->font());
    for (int c = 0; c < grid->ColCount(); ++c) {
      if (grid->isColumnHidden(c) || header->sectionSize(c) == 0) continue;
      const QStringList lines = grid->Cells(c, 0).split(QRegularExpression(QStringLiteral("[\\r\\n]")));
      const int sortMark = grid->Column(c).Sortable ? 14 : 0;
      for (const QString& line : lines)
        EXPECT_LE(fm.horizontalAdvance(line) + 8 + sortMark, header->sectionSize(c)) << line.toStdString();
      EXPECT_LE(static_cast<int>(lines.size()) * fm.lineSpacing(), header->height() - 4)
          << grid->Cells(c, 0).toStdString();
    }
  }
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
    const QRect text = TNavigatorFrame::CaptionRect(*tree, *entry, !(*it)->parent(), row);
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

// A long status text stops short of the progress bar beside it.
TEST_F(TextRoom, TheStatusTextIsNotCutByTheProgressBar) {
  const QString text = QStringLiteral("Pre-filling in progress. Wait for confirmation");
  form->SetStatusText(text);
  form->ShowProgressBar();
  form->SetStatusText(text);
  QApplication::processEvents();
  QLabel* panel = form->StatusPanel(1);
  EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width()) << "the text is cut";
  QWidget* bar = form->ProgressBar();
  ASSERT_TRUE(bar->isVisible());
  const int barLeft = bar->mapTo(form, QPoint(0, 0)).x();
  EXPECT_LE(panel->mapTo(form, QPoint(panel->width(), 0)).x(), barLeft) << "the progress bar lies over the text";
  form->HideProgressBar();
}

// A separator of the menus is a line alone: a text given to it would be drawn in it.
TEST_F(TextRoom, MenuSeparatorsCarryNoText) {
  int separators = 0;
  std::function<void(QMenu*)> visit = [&](QMenu* menu) {
    for (QAction* a : menu->actions()) {
      if (a->menu()) visit(a->menu());
      if (!a->isSeparator()) continue;
      ++separators;
      EXPECT_TRUE(a->text().isEmpty()) << menu->title().toStdString() << ": \"" << a->text().toStdString() << "\"";
    }
  };
  for (QAction* top : form->menuBar()->actions())
    if (top->menu()) visit(top->menu());
  EXPECT_GT(separators, 0);
}

// The spouse's sex is answered by two boxes on one row.
TEST_F(TextRoom, TheSpouseSexBoxesStandOnOneRow) {
  SetFieldStr(262, QStringLiteral("Smith"));
  for (int screen : {7701}) {
    SCOPED_TRACE(screen);
    Show(screen);
    auto* male = Shown<QCheckBox>("ChkMale");
    auto* female = Shown<QCheckBox>("ChkFemale");
    ASSERT_TRUE(male && female);
    EXPECT_EQ(female->y(), male->y());
    EXPECT_GT(female->x(), male->geometry().right());
    ExpectScreenFits(FrameWnd->CurrentScreen()->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName)));
  }
}

// The income screens and the print screen at the window's default size, each written as a picture
// under the build folder (screenshots/, beside the test program), the rental schedule scrolled to
// its foot.
void ShowIncomeScreenAndTakePicture(TMainForm* form, int screen, QScrollArea*& area) {
  auto* shown = FrameWnd->CurrentScreen();
  area = shown->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName));
  ASSERT_NE(area, nullptr);
  QScrollBar* bar = area->verticalScrollBar();
  bar->setValue(bar->maximum());
  QApplication::processEvents();
  const QDir pictures(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
  ASSERT_TRUE(pictures.mkpath(QStringLiteral(".")));
  ASSERT_TRUE(form->grab().save(pictures.filePath(QStringLiteral("screen%1.png").arg(screen))));
}

TEST_F(TextRoom, IncomeScreensAreWrittenAsPictures) {
  for (int screen : {2403, 1302, 1402, 1506}) {
    SCOPED_TRACE(screen);
    Show(screen);
    QScrollArea* area = nullptr;
    ShowIncomeScreenAndTakePicture(form, screen, area);
  }
}

// A table's headings wrap inside their columns: no word is wider than its column and the heading
// row holds every wrapped line.
void ExpectHeadingsFit(TXGrid* grid) {
  QHeaderView* header = grid->horizontalHeader();
  const QFontMetrics fm(header->font());
  for (int c = 0; c < grid->ColCount(); ++c) {
    if (grid->isColumnHidden(c) || header->sectionSize(c) == 0) continue;
    const QString heading = QString(grid->Cells(c, 0)).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const int room = header->sectionSize(c) - 8 - (grid->Column(c).Sortable ? 14 : 0);
    static const QRegularExpression word(QStringLiteral("\\s*\\S+"));
    for (const QString& line : heading.split(QLatin1Char('\n')))
      for (auto it = word.globalMatch(line); it.hasNext();) {
        const QString w = it.next().captured();
        EXPECT_LE(fm.horizontalAdvance(w), room) << heading.toStdString() << ": " << w.toStdString();
      }
    const QRect needed = fm.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, heading);
    EXPECT_LE(needed.height(), header->height() - 4) << heading.toStdString();
  }
}

// Every label's text fits it and lies inside the screen's width, a table shows its columns and
// its headings whole, and no two controls overlap.
TEST_F(TextRoom, IncomeScreensFitTheirTextsAndNoControlsOverlap) {
  for (int screen : {2403, 1302, 1402, 1506, 8103}) {
    SCOPED_TRACE(screen);
    Show(screen);
    QScrollArea* area = nullptr;
    ShowIncomeScreenAndTakePicture(form, screen, area);
    ASSERT_NE(area, nullptr);
    QWidget* box = area->widget();
    const int width = area->viewport()->width();
    // Everything of the screen scrolls with it.
    for (QObject* o : FrameWnd->CurrentScreen()->children()) {
      if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden()) {
        EXPECT_TRUE(w == area || w == FrameWnd->CurrentScreen()->ReviewPanel())
            << w->objectName().toStdString() << " stands outside the scrolled box";
      }
    }
    // The text of every box and button shows whole, inside the screen.
    for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
      if (!b->isVisibleTo(box) || qobject_cast<QAbstractItemView*>(b->parentWidget())) continue;
      EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + (qobject_cast<QCheckBox*>(b) ? 22 : 8), b->width())
          << b->objectName().toStdString() << ": " << b->text().toStdString();
      EXPECT_LE(b->mapTo(box, QPoint(b->width(), 0)).x(), width) << b->objectName().toStdString();
    }
    ExpectScreenFits(area);
    // Beyond that: nothing below the end of the scroll, no label without a line's height, and a
    // table shows every row and heading without scrolling.
    for (QObject* o : box->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || !w->isVisibleTo(box) || w->width() <= 1 || w->height() <= 1 || qobject_cast<TXGridTotals*>(w)) continue;
      const std::string name = w->objectName().toStdString() + " (" + w->metaObject()->className() + ")";
      EXPECT_LE(w->geometry().bottom(), box->height()) << name << " lies below the end of the scroll";
      if (auto* label = qobject_cast<TTextLbl*>(w); label && !label->GetPlainText().trimmed().isEmpty()) {
        EXPECT_GE(label->height(), QFontMetrics(MarkupQFont(label->MarkupFont())).height()) << name;
      }
      if (auto* grid = qobject_cast<TXGrid*>(w)) {
        // The dividends table keeps its company names whole and scrolls sideways instead.
        if (screen != 1402) {
          EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << name;
        }
        EXPECT_FALSE(grid->verticalScrollBar()->isVisible()) << name << ": a row of the table is out of sight";
        ExpectHeadingsFit(grid);
      }
    }
  }
}

// The dividends table keeps its declared width for a company's name in its first column; the
// other columns give first, and what does not fit then is reached by scrolling sideways.
TEST_F(TextRoom, TheDividendTableShowsCompanyNames) {
  Show(1402);
  auto* grid = Shown<TXGrid>("Table");
  ASSERT_NE(grid, nullptr);
  EXPECT_GE(grid->columnWidth(0), 234);
  int columns = 0;
  for (int c = 0; c < grid->ColCount(); ++c) columns += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
  if (columns > grid->viewport()->width()) {
    EXPECT_TRUE(grid->horizontalScrollBar()->isVisible()) << "the columns beyond are out of reach";
  }
  ExpectHeadingsFit(grid);
}

// The rental schedule scrolled to its foot: every row keeps its caption, its amount and its
// share in line, and the headings stand over their columns.
TEST_F(TextRoom, TheRentalScheduleKeepsEachRowInLine) {
  Show(2403);
  QScrollArea* area = nullptr;
  ShowIncomeScreenAndTakePicture(form, 2403, area);
  ASSERT_NE(area, nullptr);
  ASSERT_GT(area->verticalScrollBar()->value(), 0);
  const std::pair<int, int> rows[] = {{717, 1100}, {718, 1101}, {742, 1102}, {719, 1103}, {738, 1130}, {739, 1124}};
  std::vector<std::pair<int, int>> all(std::begin(rows), std::end(rows));
  for (int f = 720; f <= 737; ++f) all.push_back({f, 1105 + (f - 720)});
  auto* amountHeading = Shown<TTextLbl>("ExpensesTotalAmountLbl");
  auto* shareHeading = Shown<TTextLbl>("ExpensesYourShareLbl");
  ASSERT_TRUE(amountHeading && shareHeading);
  for (const auto& [field, share] : all) {
    SCOPED_TRACE(field);
    auto* amount = Shown<QWidget>(qPrintable(QStringLiteral("Field%1").arg(field)));
    auto* shareBox = Shown<QWidget>(qPrintable(QStringLiteral("Share%1").arg(share)));
    auto* caption = Shown<TTextLbl>(qPrintable(QStringLiteral("Field%1Lbl").arg(field)));
    ASSERT_TRUE(amount && shareBox && caption);
    EXPECT_EQ(shareBox->parentWidget(), amount->parentWidget());
    EXPECT_EQ(shareBox->y(), amount->y());
    EXPECT_EQ(caption->y(), amount->y() + 2);
    EXPECT_EQ(caption->PrintText().size(), 1) << "the caption wraps";
    EXPECT_EQ(amount->x(), amountHeading->x());
    EXPECT_EQ(shareBox->x(), shareHeading->x());
  }
}

// The tax offset screens: every caption beside a control fits, and so does every table heading.
const int kOffsetScreens[] = {5302, 5303, 5304, 5307, 5308, 5501, 5502, 5503, 5505, 5507, 5508, 5510, 5511, 5512, 5513,
                              5514, 5516, 5517, 5520, 5521, 5522, 5523, 5524, 5525, 5526, 5528, 5529, 5531, 5532, 5533,
                              5534, 5537, 5539, 5601, 5602, 5603, 5604, 5606, 5607, 5610, 5706, 5707, 6102, 6103, 6104,
                              6105, 6106, 6201, 6202, 6203, 6204, 6205, 6206, 6207, 6208, 6209, 6210, 6211, 6212, 6213,
                              6214, 6215, 6216, 6217, 6218, 6219, 6220, 6221, 6222, 6225, 6226, 6227, 6230, 6231, 6234,
                              6235, 6236, 6237, 6238, 6239, 6240, 6241, 6242, 6243, 6245, 6248, 6250, 6301, 6401, 6402,
                              6403, 6404, 6405, 6408, 6501, 6502, 6510, 6601, 6604, 6605, 7403, 7505};

TEST_F(TextRoom, EveryOffsetScreenCaptionAndTableHeadingFits) {
  for (int screen : kOffsetScreens) {
    SCOPED_TRACE(screen);
    ASSERT_NO_FATAL_FAILURE(Show(screen));
    TChildForm* shown = FrameWnd->CurrentScreen();
    for (TTextLbl* label : shown->findChildren<TTextLbl*>())
      if (label->isVisibleTo(shown) && !label->AllowResizing()) ExpectTextFits(label);
    ExpectHeadingsFit(shown);
  }
}

// The capital-gains screens: every label fits, every table heading fits its column, every control
// lies within the screen and none overlaps another.
TEST_F(TextRoom, EveryCapitalGainsScreenFitsItsTextsAndControls) {
  SetFieldLst(1201,
              {"", "Shares", "SN", "400", "1000", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
  for (int screen : {2001, 2004, 2005, 2009, 2010, 2011, 2012, 2013, 2014, 2015, 2016, 2017, 2019, 2022, 2023,
                     2024, 2025, 2026, 2027, 2028, 2029, 2030, 2035, 2036, 2037, 2038, 2039, 2040, 2041, 2045,
                     2046, 2047, 2048, 2049, 2050, 2051, 2055, 2056, 2057, 2058, 2059, 2060, 2061, 2065, 2066,
                     2067, 2068, 2069, 2070, 2071, 2075, 2081, 2090, 2091, 2092, 2093, 2094, 2095, 2096, 2097,
                     2098, 2101, 2103, 2121, 2123, 2124, 2125, 2126, 2127, 2128, 2129, 2130, 2131, 2140}) {
    SCOPED_TRACE(screen);
    ASSERT_NO_FATAL_FAILURE(Show(screen));
    TChildForm* shown = FrameWnd->CurrentScreen();
    for (TTextLbl* label : shown->findChildren<TTextLbl*>())
      if (label->isVisibleTo(shown) && !label->AllowResizing()) ExpectTextFits(label);
    ExpectHeadingsFit(shown);
    ExpectScreenFits(shown->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName)));
  }
}

// The closing screens of item 18 and the hedging arrangements, each with a row to show.
TEST_F(TextRoom, TheCapitalGainsClosingScreensFitTheirTextsAndControls) {
  StoreCapitalLossToClose();
  for (int screen : {2105, 2104, 2106, 2107, 2108, 2109}) {
    SCOPED_TRACE(screen);
    ASSERT_NO_FATAL_FAILURE(Show(screen));
    ASSERT_EQ(CurrentScreenNo, screen);
    TChildForm* shown = FrameWnd->CurrentScreen();
    for (TTextLbl* label : shown->findChildren<TTextLbl*>())
      if (label->isVisibleTo(shown) && !label->AllowResizing()) ExpectTextFits(label);
    ExpectHeadingsFit(shown);
    ExpectScreenFits(shown->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName)));
  }
}

// The super co-contribution screens (item A3, page 78), shown for a taxpayer with interest, a
// joint income group and a partnership of item 13: every label fits, every table shows its
// headings, columns and rows whole, nothing reaches beyond the screen and no two controls overlap.
TEST_F(TextRoom, TheCoContributionScreensFitTheWindow) {
  SetFieldStr(27, QStringLiteral("15/03/1970"));
  SetFieldVal(96, 5900);
  SetFieldLst(409, QStringList{"Bank", "1000", "", "", "", "", "", "", "", "", ""});
  QStringList partnership{"Smith Partners", "0", "5000"};
  while (partnership.size() < 16) partnership << QString();
  SetFieldLst(894, partnership);
  SetFieldVal(151, 5000);
  SelectWorksheet(2023, 1);
  SetFieldStr(710, QStringLiteral("Family account"));
  SetFieldVal(711, 400);
  StoreWorksheet(2023, 1);
  for (int screen = 7801; screen <= 7821; ++screen) {
    SCOPED_TRACE(screen);
    ASSERT_NO_FATAL_FAILURE(Show(screen));
    auto* area = FrameWnd->CurrentScreen()->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName));
    ASSERT_NE(area, nullptr);
    ExpectScreenFits(area, true);
  }
}

// The supplementary screens (entrepreneurs, spouse details, HELP and SFSS, senior codes, the
// education result, TOFA, the T7 notice and the medical expenses table) fit the window the same way.
TEST_F(TextRoom, TheSupplementaryScreensFitTheWindow) {
  SetFieldStr(262, QStringLiteral("Citizen"));  // a spouse, for the spouse's summary
  SetFieldVal(544, 100);                        // amounts entered before, for the downloaded balances
  for (int screen : {2808, 5306, 5608, 5609, 6107, 6302, 6551, 6552, 6553, 6554, 6555, 6556, 6557, 6558,
                     6559, 6560, 6562, 7251, 7701, 7702, 7901, 7902, 7903, 7904, 7905, 7906, 7907}) {
    SCOPED_TRACE(screen);
    ASSERT_NO_FATAL_FAILURE(Show(screen));
    auto* area = FrameWnd->CurrentScreen()->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName));
    ASSERT_NE(area, nullptr);
    ExpectScreenFits(area, true);
  }
}

// The depreciation screens of the business, rental and work-expense items, each with what it shows
// when a user reaches it: every text fits, every table shows its columns whole, no two controls
// overlap.
TEST_F(TextRoom, TheDepreciationScreensFitTheirTexts) {
  StoreAssetsToDepreciate();
  DepreciationWorksheetKind = 1725;
  FrameWnd->SetRentalWorksheetToReopen(1);
  for (int screen : {1720, 1745, 1746, 1747, 1748, 1749, 1750, 1751, 1752, 1753, 2404, 2405, 2406, 4003, 4004, 4005,
                     4101, 4102, 4103}) {
    SCOPED_TRACE(screen);
    if (screen / 100 == 24) DepreciationWorksheetKind = 1725;
    ASSERT_NO_FATAL_FAILURE(Show(screen));
    ExpectScreenFits(FrameWnd->CurrentScreen()->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName)));
    for (TXGrid* grid : FrameWnd->CurrentScreen()->findChildren<TXGrid*>()) {
      QHeaderView* header = grid->horizontalHeader();
      const QFontMetrics fm(header->font());
      for (int c = 0; c < grid->ColCount(); ++c) {
        if (grid->isColumnHidden(c) || header->sectionSize(c) == 0) continue;
        const QStringList lines = grid->Cells(c, 0).split(QRegularExpression(QStringLiteral("[\\r\\n]")));
        for (const QString& line : lines)
          EXPECT_LE(fm.horizontalAdvance(line) + 8, header->sectionSize(c)) << line.toStdString();
        EXPECT_LE(static_cast<int>(lines.size()) * fm.lineSpacing(), header->height() - 4)
            << grid->Cells(c, 0).toStdString();
      }
    }
  }
  DepreciationWorksheetKind = 0;
}

}  // namespace
