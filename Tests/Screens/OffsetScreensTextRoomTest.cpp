// The tax offset screens in the program's window at its default size: every caption beside a
// control fits, and so does every table heading.

#include "About.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "ProgramWiring.h"
#include "ScreenTestSupport.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "XGrid.h"

#include <QHeaderView>
#include <QRegularExpression>

namespace {

// Starts the program's main window at its default size, steps it through a fixed list of screens
// and compares the measured width and height of texts with the room their widgets give. Show
// brings up one screen and fails if another appears; the test then hands its captions to
// ExpectTextFits and measures the table headings itself. The fixture works on program-wide state,
// so SetUp resets the fields, history and messages before the window exists, and TearDown puts the
// modal runner back.
class OffsetScreensTextRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    ClearScreenHistoryList();
    Messages().Clear();
    InitScreenTextVariables();
    // Answers every modal dialog with Accepted without running it, so that none waits for a user
    // during the test.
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
    // Screen 5302 is page 53, sub-screen 2.
    CurrentPage = screen / 100;
    CurrentSubScreen = screen % 100;
    FrameWnd->SkipValidationOnce();
    form->ShowCurrentScreen();
    Settle();
    // The program may move on from the screen asked for; its messages then help to tell why.
    ASSERT_EQ(CurrentPage * 100 + CurrentSubScreen, screen) << Messages().Texts().join('|').toStdString();
  }

  TModalRunner oldRunner;
  TMainForm* form = nullptr;
};

// Every line of a mark-up label fits its width, and the label is as high as its lines.
void ExpectTextFits(TTextLbl* label) {
  label->Refresh();
  const QFontMetrics fm(MarkupQFont(label->MarkupFont()));
  const QStringList lines = label->PrintText();
  for (const QString& line : lines) {
    // A scratch label 4000 wide keeps the line from wrapping, and its plain text leaves the
    // mark-up out of the measured width.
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

const int kScreens[] = {5302, 5303, 5304, 5307, 5308, 5501, 5502, 5503, 5505, 5507, 5508, 5510, 5511, 5512, 5513,
                        5514, 5516, 5517, 5520, 5521, 5522, 5523, 5524, 5525, 5526, 5528, 5529, 5531, 5532, 5533,
                        5534, 5537, 5539, 5601, 5602, 5603, 5604, 5606, 5607, 5610, 5706, 5707, 6102, 6103, 6104,
                        6105, 6106, 6201, 6202, 6203, 6204, 6205, 6206, 6207, 6208, 6209, 6210, 6211, 6212, 6213,
                        6214, 6215, 6216, 6217, 6218, 6219, 6220, 6221, 6222, 6225, 6226, 6227, 6230, 6231, 6234,
                        6235, 6236, 6237, 6238, 6239, 6240, 6241, 6242, 6243, 6245, 6248, 6250, 6301, 6401, 6402,
                        6403, 6404, 6405, 6408, 6501, 6502, 6510, 6601, 6604, 6605, 7403, 7505};

TEST_F(OffsetScreensTextRoom, EveryCaptionAndTableHeadingFits) {
  for (int screen : kScreens) {
    SCOPED_TRACE(screen);
    // A failed ASSERT in Show returns only from Show; without this wrapper the loop would go on to
    // measure whatever screen is there.
    ASSERT_NO_FATAL_FAILURE(Show(screen));
    TChildForm* shown = FrameWnd->CurrentScreen();
    for (TTextLbl* label : shown->findChildren<TTextLbl*>())
      if (label->isVisibleTo(shown) && !label->AllowResizing()) ExpectTextFits(label);
    for (TXGrid* grid : shown->findChildren<TXGrid*>()) {
      QHeaderView* header = grid->horizontalHeader();
      const QFontMetrics fm(header->font());
      for (int c = 0; c < grid->ColCount(); ++c) {
        if (grid->isColumnHidden(c) || header->sectionSize(c) == 0) continue;
        const QStringList lines = grid->Cells(c, 0).split(QRegularExpression(QStringLiteral("[\\r\\n]")));
        const int sortMark = grid->Column(c).Sortable ? 14 : 0;
        // A 60 pixel text needs a section of 68, or 82 in a sortable column.
        for (const QString& line : lines)
          EXPECT_LE(fm.horizontalAdvance(line) + 8 + sortMark, header->sectionSize(c)) << line.toStdString();
        EXPECT_LE(static_cast<int>(lines.size()) * fm.lineSpacing(), header->height() - 4)
            << grid->Cells(c, 0).toStdString();
      }
    }
  }
}

}  // namespace
