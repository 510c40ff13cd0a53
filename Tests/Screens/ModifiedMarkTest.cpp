// The modified mark after a save: every screen of the screen table, shown on a return and saved
// there, leaves the return unmodified; File > New then asks nothing, because storing the screen
// again changes no value (a value stored through another before its own is no change).

#include "FieldStore.h"
#include "FrameWnd.h"
#include "MainForm.h"
#include "ScreenTable.h"
#include "WalkTestSupport.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <string>
#include <vector>

using namespace walk;

namespace {

class ModifiedMark : public TWalkTest {
 protected:
  // A taxpayer with wages and a business whose main activity is described.
  static void EnterReturn() {
    Taxpayer();
    SetFieldChecked(860);
    SetFieldStr(587, QStringLiteral("Accountant"));
    SetFieldInt(38, 1);
    SetFieldVal(73, 60000);
    SetFieldStr(274, QStringLiteral("Accounting Services"));
  }
  static std::string Numbers(const std::vector<int>& numbers) {
    std::string out;
    for (int n : numbers) out += std::to_string(n) + " ";
    return out;
  }
};

TEST_F(ModifiedMark, NoScreenSavedIsModifiedAfterTheSave) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const QString file = home.filePath(QStringLiteral("mark.tax"));
  std::vector<int> modified, asked, saved;
  for (const TScreenTableEntry& e : ScreenTableEntries()) {
    SCOPED_TRACE(e.number);
    FrameWnd->CloseScreen();
    FreshProgramState();
    EnterReturn();
    Show(e.number);
    if (!FrameWnd->ScreenShown() || Position() != e.number) continue;
    QFile::remove(file);
    Messages().Clear();
    SaveAs(file);
    // A screen that refuses a save (incomplete, its check) says so: nothing to mark.
    if (!Messages().Texts().isEmpty() || !QFileInfo::exists(file)) continue;
    saved.push_back(e.number);
    if (DataModified) modified.push_back(e.number);
    QAction* fileNew = TUIMenuBars::FindAction(form->menuBar(), QStringLiteral("new"));
    if (!fileNew || !fileNew->isEnabled()) continue;
    Messages().answers = {mrNo};  // should it ask, nothing is saved
    fileNew->trigger();
    Settle();
    if (Messages().Texts().contains(QStringLiteral("Do you wish to save your current file?")))
      asked.push_back(e.number);
  }
  EXPECT_GT(saved.size(), 300u) << "too few screens saved to say anything";
  EXPECT_TRUE(modified.empty()) << "modified after a save on " << Numbers(modified);
  EXPECT_TRUE(asked.empty()) << "File > New asked to save on " << Numbers(asked);
}

}  // namespace
