// A screen's memo keeps to the characters a return file keeps: the special circumstances of the
// housekeeper offset (screen 5524), typed and left by Next as a user does.

#include "FieldStore.h"
#include "MemoEdit.h"
#include "ScreenKit.h"
#include "ScreenTestSupport.h"

#include <QToolTip>

TEST_F(ScreenTest, AMemoRefusesWhatAReturnCannotKeepAndStoresTheRest) {
  StandIn({5525});
  Jump(5524);
  auto* memo = qobject_cast<TMemoEdit*>(static_cast<TKitScreen*>(frame->CurrentScreen())->ControlFor(553));
  ASSERT_NE(memo, nullptr);
  memo->setFocus();
  for (const QChar c : QStringLiteral("\u03A9mega"))
    QTest::sendKeyEvent(QTest::Click, memo, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("mega"));
  EXPECT_EQ(QToolTip::text(),
            QStringLiteral("A return cannot keep the character \"\u03A9\", so it cannot be typed here."));
  // The characters the screen refuses say so too; the Delete key deletes.
  QTest::keyClicks(memo, QStringLiteral("#"));
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("mega"));
  EXPECT_EQ(QToolTip::text(), QStringLiteral("This box does not take \"#\"."));
  QTest::keyClicks(memo, QStringLiteral("x"));
  QTest::keyClick(memo, Qt::Key_Left);
  QTest::keyClick(memo, Qt::Key_Delete);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("mega"));
  ExpectNextChecked(nullptr, "", 5524, 5525);
  ASSERT_NE(GetFieldLst(553), nullptr);
  EXPECT_EQ(*GetFieldLst(553), QStringList{QStringLiteral("mega")});
}
