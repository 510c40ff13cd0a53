// The helpdesk tools exist only in the helpdesk build.
#ifdef QIVO_HELPDESK

#include "ELSText.h"
#include "FieldStore.h"
#include "HelpdeskTools.h"
#include "InternalsViewer.h"
#include "QtTestPrinters.h"
#include "TaxEdit.h"
#include "TestSupport.h"
#include "Worksheets.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <ostream>

namespace {

// The tests work the Get Tag form as a user does, through its edits and buttons, and then look at
// the field store behind it. The store is shared by the whole program, so it is reset for each
// test, while the form is a member and therefore new each time. Tests that expect DataModified to
// stay false clear it themselves, after preparing their fields.
class HelpdeskToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    Messages().Clear();
  }

  TfrmGetTag form;

  void Get(const QString& tag) {
    form.edtTag->setText(tag);
    form.btnGetIt->click();
  }
  // Overwrites the value edit before clicking, so whatever the edit shows afterwards was put there
  // by the click. For a check box field the text does not count, and the state of the box is
  // stored.
  void Set(const QString& tag, const QString& value) {
    form.edtTag->setText(tag);
    form.edtValue->setText(value);
    form.btnSetIt->click();
  }
};

TEST_F(HelpdeskToolsTest, GetItRefusesAnythingButAFieldNumber) {
  SetFieldVal(1, 5);
  DataModified = false;
  for (const char* tag : {"0", "2844", "abc", "", "-3"}) {
    // A fresh text in each round, so that "Invalid Tag" cannot be left over from the round before.
    form.edtValue->setText(QStringLiteral("before"));
    Get(QString::fromLatin1(tag));
    EXPECT_EQ(form.edtValue->text(), QStringLiteral("Invalid Tag")) << tag;
    // QButtonGroup answers -1 when none of its buttons is checked, so a refused tag leaves no type
    // marked.
    EXPECT_EQ(form.DataTypeButtons->checkedId(), -1) << tag;
    Set(QString::fromLatin1(tag), QStringLiteral("9"));
    EXPECT_EQ(form.edtValue->text(), QStringLiteral("Invalid Tag")) << tag;
  }
  // The refused Set calls, the one for "0" included, must not have written their 9 to a real
  // field.
  EXPECT_EQ(GetFieldVal(1), 5);
  EXPECT_FALSE(DataModified);
}

// ResetField gives a field its type and SetFieldVal then keeps it, which is how 102 and 105 become
// other than currency. Field 100 gets a plain value and is currency, and field 107 gets a short
// text and is a small string.
TEST_F(HelpdeskToolsTest, GetItShowsTheValueAndTypeOfEachKindOfField) {
  SetFieldVal(100, 1234.5);
  ResetField(102, dtNumeric);
  SetFieldVal(102, 7);
  ResetField(105, dtCurrencyCnt);
  SetFieldVal(105, 0.0011);
  ResetField(106, dtString);
  SetFieldStr(106, QStringLiteral("a text longer than nine"));
  SetFieldStr(107, QStringLiteral("short"));
  SetFieldLst(2000, QStringList{QStringLiteral("a"), QStringLiteral("b")});
  // Selecting and then storing worksheet 1 of kind 9 puts a worksheet into field 760. Field 761
  // below gets only the type, for the case of a worksheet field with nothing in it.
  SelectWorksheet(9, 1);
  StoreWorksheet(9, 1);
  ResetField(761, dtWorksheet);

  struct Case {
    int field;
    int radio;
    QString value;
  };
  const Case cases[] = {
      {100, TfrmGetTag::rtCurrency, QStringLiteral("1234.5")},
      {102, TfrmGetTag::rtNumeric, QStringLiteral("7")},
      {105, TfrmGetTag::rtCurrencyCents, QStringLiteral("0.0011")},
      {106, TfrmGetTag::rtString, QStringLiteral("a text longer than nine")},
      {107, TfrmGetTag::rtSmallString, QStringLiteral("short")},
      {2000, TfrmGetTag::rtList, QStringLiteral("a\r\nb\r\n")},
      {760, TfrmGetTag::rtWorksheet, QStringLiteral("Worksheet exists")},
      {761, TfrmGetTag::rtWorksheet, QStringLiteral("No Worksheets exist")},
      {50, TfrmGetTag::rtUndefined, QStringLiteral("Unsupported Data Type")},
  };
  for (const Case& c : cases) {
    Get(QString::number(c.field));
    EXPECT_EQ(form.DataTypeButtons->checkedId(), c.radio) << c.field;
    EXPECT_EQ(form.edtValue->text(), c.value) << c.field;
    // isHidden is asked, not isVisible, because the form itself is never shown here and isVisible
    // would be false for every control on it.
    EXPECT_FALSE(form.edtValue->isHidden()) << c.field;
    EXPECT_TRUE(form.chkCheckDataType->isHidden()) << c.field;
  }

  // A check box shows its state in the check box instead of the value edit.
  SetFieldChecked(103);
  Get(QStringLiteral("103"));
  EXPECT_EQ(form.DataTypeButtons->checkedId(), TfrmGetTag::rtCheckBox);
  EXPECT_TRUE(form.edtValue->isHidden());
  EXPECT_FALSE(form.chkCheckDataType->isHidden());
  EXPECT_TRUE(form.chkCheckDataType->isChecked());
  // The next Get of another kind brings the value edit back.
  Get(QStringLiteral("100"));
  EXPECT_FALSE(form.edtValue->isHidden());
  EXPECT_TRUE(form.chkCheckDataType->isHidden());
}

// The field's present type decides how the text is read. The field therefore needs a type before
// Set It can write to it, which the first lines of each part provide.
TEST_F(HelpdeskToolsTest, SetItWritesNumbersAndTextsByTheFieldsType) {
  SetFieldVal(100, 1);
  Set(QStringLiteral("100"), QStringLiteral("12.5"));
  EXPECT_EQ(GetFieldVal(100), 12.5);
  EXPECT_TRUE(DataModified);
  // A comma is no decimal mark: no number, so 0.
  Set(QStringLiteral("100"), QStringLiteral("12,5"));
  EXPECT_EQ(GetFieldVal(100), 0.0);
  // Text that is no number changes the value to 0 but leaves the type as it was.
  EXPECT_EQ(GetFieldType(100), dtCurrency);

  SetFieldStr(107, QStringLiteral("old"));
  Set(QStringLiteral("107"), QStringLiteral("new"));
  EXPECT_EQ(GetFieldStr(107), QStringLiteral("new"));

  // A field never set stays untouched; so do lists.
  DataModified = false;
  Set(QStringLiteral("50"), QStringLiteral("99"));
  // Field 50 has no type yet, so the 99 is dropped and the field is not given a type by the
  // attempt.
  EXPECT_EQ(GetFieldType(50), dtNone);
  SetFieldLst(2000, QStringList{QStringLiteral("a")});
  Set(QStringLiteral("2000"), QStringLiteral("x"));
  EXPECT_EQ(*GetFieldLst(2000), QStringList{QStringLiteral("a")});
  EXPECT_FALSE(DataModified);
}

// Set It takes two clicks on a check box field. While the box is hidden the first click only
// brings it up, since the user has had no chance to choose a state; once it is visible a click
// stores what it shows.
TEST_F(HelpdeskToolsTest, SetItOnACheckBoxFirstRevealsTheBoxThenStoresIt) {
  SetFieldUnchecked(103);
  Set(QStringLiteral("103"), QString());
  EXPECT_FALSE(form.chkCheckDataType->isHidden());
  EXPECT_FALSE(FieldChecked(103));
  form.chkCheckDataType->setChecked(true);
  form.btnSetIt->click();
  EXPECT_TRUE(FieldChecked(103));
  form.chkCheckDataType->setChecked(false);
  form.btnSetIt->click();
  EXPECT_FALSE(FieldChecked(103));
}

TEST_F(HelpdeskToolsTest, FieldSetThroughGetTagShowsInTheInternalsViewer) {
  // Gives field 100 its currency type, without which the Set below would write nothing.
  SetFieldVal(100, 1);
  TXVarForm viewer;
  viewer.show();
  Set(QStringLiteral("100"), QStringLiteral("4321"));
  // The viewer was filled when it was shown, with the value 1, and reads the store again on this
  // action.
  viewer.actRefresh->trigger();
  const QTableWidget* g = viewer.sgFields;
  int row = -1;
  // Rows are not at a fixed place, since fields without a value are left out, so the row is found
  // by the number in its first column.
  for (int r = 0; r < g->rowCount(); ++r)
    if (g->item(r, 0)->text() == QStringLiteral("100")) row = r;
  ASSERT_GE(row, 0);
  EXPECT_EQ(g->item(row, 4)->text(), QStringLiteral("4321"));
}

// Closing the window only hides it, so the pointer still holds it and the second call shows the
// same object again. The main window is the parent and deletes it at the end; a QPointer becomes
// null by itself if its object is deleted earlier.
TEST_F(HelpdeskToolsTest, TagsWindowIsCreatedOnceAndKept) {
  QWidget mainWindow;
  QPointer<TfrmGetTag> tags;
  ShowTagsWindow(&mainWindow, tags);
  ASSERT_FALSE(tags.isNull());
  TfrmGetTag* first = tags;
  EXPECT_EQ(first->parentWidget(), &mainWindow);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->windowTitle(), QStringLiteral("Get Tag"));
  first->btnClose->click();
  EXPECT_FALSE(first->isVisible());
  ShowTagsWindow(&mainWindow, tags);
  EXPECT_EQ(tags.data(), first);
  EXPECT_TRUE(first->isVisible());
}

TEST_F(HelpdeskToolsTest, ElsTagsWindowBuildsAndShowsTheLodgmentText) {
  SetFieldStr(1, QStringLiteral("123456782"));
  QString shown;
  // ShowELSTagsWindow does not return while its modal window is open, so the check is queued
  // beforehand and runs in that window's event loop. It must close the window itself, or the call
  // below would wait on.
  QTimer::singleShot(0, [&shown] {
    auto* window = QApplication::activeModalWidget();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ELS Tags"));
    auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("mmoELSTags"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    shown = memo->toPlainText();
    window->close();
  });
  ShowELSTagsWindow();
  const QStringList* text = GetFieldLst(ELS_TEXT_FIELD);
  ASSERT_NE(text, nullptr);
  // Compared after the window has closed: the text is built into ELS_TEXT_FIELD and the memo
  // showed the same lines. The number put into field 1 comes out behind its tag AAD.
  EXPECT_EQ(shown, text->join(QLatin1Char('\n')));
  EXPECT_TRUE(shown.startsWith(QStringLiteral("^AWRSI\n")));
  EXPECT_TRUE(text->contains(QStringLiteral("^AAD123456782")));
}

}  // namespace

#endif  // QIVO_HELPDESK
