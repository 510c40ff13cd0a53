/*
 * Drives four small controls through their setters, or through simulated clicks, and reads the
 * result back from their public members. Each test builds its own controls as locals, so no state
 * passes from one test to the next. The link dialog is tested both filled directly and run
 * modally, where the clicks have to come from inside its event loop.
 */
#include "ControlTestSupport.h"
#include "DemoScreen.h"
#include "SmallControls.h"

#include <QTimer>

namespace {

TEST(SmallControlsTest, YesNoFrameFiresOncePerChangedBox) {
  TYesNoFrame frame;
  int changes = 0;
  frame.OnChange = [&](TYesNoFrame*) { ++changes; };
  frame.SetValue(0);
  EXPECT_EQ(changes, 0);
  frame.SetValue(1);
  EXPECT_EQ(frame.GetValue(), 1);
  changes = 0;
  // Going from 1 to 2 changes both boxes, so the handler runs twice for one call.
  frame.SetValue(2);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(frame.GetValue(), 2);
  // A value other than 1 or 2 reads back as 0: here 7 does.
  frame.SetValue(7);
  EXPECT_EQ(frame.GetValue(), 0);
}

TEST(SmallControlsTest, HyperlinksListsJumpsThenLinksOfEveryLabel) {
  TDemoScreen screen;
  THyperlinksForm form;
  form.Fill(&screen);
  ASSERT_EQ(form.hyperlinksListBox->count(), 2);
  EXPECT_EQ(form.hyperlinksListBox->item(0)->text(), QStringLiteral("help"));
  EXPECT_EQ(form.hyperlinksListBox->item(1)->text(), QStringLiteral("online"));
  EXPECT_FALSE(form.OKButton->isEnabled());
  // Choosing the web link through the modal dialog.
  int jumpId = 0;
  QString url;
  // Queued before Execute, which blocks until the dialog closes; the timer fires inside the modal
  // loop.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<THyperlinksForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QListWidget* list = dialog->hyperlinksListBox;
    // Item rectangles are in viewport coordinates, so the click goes to the viewport. Selecting a
    // row enables OK.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(dialog->OKButton->isEnabled());
    dialog->OKButton->click();
  });
  ASSERT_TRUE(THyperlinksForm::Execute(&screen, jumpId, url));
  // A web link gives -1 as the jump id and its address in url.
  EXPECT_EQ(jumpId, -1);
  EXPECT_EQ(url, QStringLiteral("https://revenue.example/pay"));
  // A screen without links: an empty list.
  QWidget empty;
  // Refilling the same form replaces the two earlier rows.
  form.Fill(&empty);
  EXPECT_EQ(form.hyperlinksListBox->count(), 0);
}

TEST(SmallControlsTest, ColumnDescriptionTexts) {
  TTableColumnDescriptionForm form;
  form.SetHeading(QString());
  EXPECT_EQ(form.columnMemo->toPlainText(), QStringLiteral("\nThe heading for this column is unknown."));
  form.SetHeading(QStringLiteral("Tax\r\nwithheld"));
  form.SetText(QStringLiteral("Amount\t\tof  tax"));
  EXPECT_EQ(form.columnMemo->toPlainText(),
            QStringLiteral("\nThe heading for this column is \"Tax withheld\".\nThe following text is associated "
                           "with this column:\nAmount of tax"));
  // The run of four blanks becomes one space; blanks at the ends shrink but are not trimmed.
  EXPECT_EQ(NormaliseBlanks(QStringLiteral(" a\r\n\tb ")), QStringLiteral(" a b "));
}

TEST(SmallControlsTest, ColorButtonFaceWhenPressed) {
  TColorButton button;
  button.resize(60, 24);
  button.Color = Qt::green;
  button.ColorDown = Qt::red;
  button.setCheckable(true);
  // Renders the button without showing it, so the face colour read next comes from a fresh paint.
  button.grab();
  EXPECT_EQ(button.LastFaceColor(), QColor(Qt::green));
  button.setChecked(true);
  button.grab();
  EXPECT_EQ(button.LastFaceColor(), QColor(Qt::red));
  button.ColorDown = Qt::green;  // same colours: an inverse face
  button.grab();
  EXPECT_EQ(button.LastFaceColor(), button.palette().color(QPalette::ButtonText));
}

}  // namespace
