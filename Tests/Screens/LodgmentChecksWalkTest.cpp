// The pre-lodgment check as a user meets it in the program's real window: the tax estimate from
// the View menu, then Lodgment > Start lodgment process on a return with two errors; the user
// follows one error to its screen, mends it by typing, comes back and finds only the other.

#include "../Validation/CheckFixtures.h"
#include "About.h"
#include "Audit/AuditList.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "ProgramIdentity.h"
#include "ProgramWiring.h"
#include "ScreenTestSupport.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TaxEdit.h"
#include "WalkTestSupport.h"

#include <QAction>
#include <QMenuBar>
#include <QRegularExpression>

namespace {

class LodgmentChecksWalk : public walk::TCheckedWindowTest {
 protected:
  void Menu(const char* id) {
    QAction* action = TUIMenuBars::FindAction(form->menuBar(), QString::fromLatin1(id));
    ASSERT_NE(action, nullptr) << id;
    ASSERT_TRUE(action->isEnabled()) << id;
    action->trigger();
    Settle();
  }
  static QString Shown() {
    return FrameWnd && FrameWnd->CurrentScreen() ? FrameWnd->CurrentScreen()->GetScreenName() : QString();
  }
  static QStringList ListedErrors() {
    auto* list = FrameWnd->CurrentScreen()->findChild<TAuditList*>(QStringLiteral("ErrorList"));
    QStringList texts;
    for (int i = 0; list && i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
  }
  static void Click(QPushButton* b) {
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    Settle();
  }
  // Messages other than the frame's report of a screen not built yet.
  static QStringList UnexpectedMessages() {
    static const QRegularExpression unbuilt(QStringLiteral("^Page Index \\d+ out of range$"));
    QStringList texts = Messages().Texts();
    texts.removeIf([](const QString& t) { return unbuilt.match(t).hasMatch(); });
    return texts;
  }
};

const QString kFamilyName = QStringLiteral("V15    - Invalid restricted name text field in Family Name ");
const QString kBsb = QStringLiteral("V176   - Bank/State/Branch number invalid");

TEST_F(LodgmentChecksWalk, AnErrorFollowedToItsScreenAndMendedIsNoLongerListed) {
  CleanSalaryEarner();
  Str(7, "Cit!zen");
  Str(35, "012000");
  JumpToScreen(501);  // the user is in the interview, at item 1
  Settle();
  ASSERT_EQ(Shown(), QStringLiteral("TQ03_03"));

  // View > Tax estimate shows the estimate of the return.
  Menu("taxestimate");
  ASSERT_EQ(Shown(), QStringLiteral("TAssessScr1"));
  EXPECT_EQ(UnexpectedMessages(), QStringList());

  // Lodgment > Start lodgment process lists both errors.
  Menu("lodgetoTO");
  ASSERT_EQ(Shown(), QStringLiteral("TValidScr"));
  ASSERT_EQ(ListedErrors(), (QStringList{kFamilyName, kBsb}));

  // The first error leads to the personal details, where the user types the name again.
  Click(FrameWnd->BtnNext);
  ASSERT_EQ(Shown(), QStringLiteral("TWelcome06a"));
  auto* family = FrameWnd->CurrentScreen()->findChild<TTaxEdit*>(QStringLiteral("FamilyNameEdit"));
  ASSERT_NE(family, nullptr);
  family->setFocus();
  family->selectAll();
  QTest::keyClick(family, Qt::Key_Delete);
  QTest::keyClicks(family, QStringLiteral("Citizen"));

  // Back returns to the errors, which now list only the other one.
  Click(FrameWnd->BtnPrev);
  ASSERT_EQ(Shown(), QStringLiteral("TValidScr"));
  EXPECT_EQ(ListedErrors(), QStringList{kBsb});
  EXPECT_EQ(GetFieldStr(7), QStringLiteral("Citizen"));
  EXPECT_EQ(UnexpectedMessages(), QStringList());
}

}  // namespace
