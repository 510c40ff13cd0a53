// Every field the typed model reads is read as the type the program keeps it in. Each screen of
// the screen table is shown on a fresh return, every list, box and tick of it given an answer and
// the screen left by Next (a question answered Yes first, in a second pass); then the model that
// the printed papers read is loaded from the return with the field store's wrong-type hook
// watching: a field read with another type's reader gives nothing (an empty text, a zero), so the
// papers would leave out what the screens kept.

#include "PrintTestSupport.h"
#include "ScreenControls.h"
#include "ScreenTable.h"
#include "SmallWindows.h"
#include "TaxEdit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <map>
#include <set>

namespace {

class FieldTypesSweep : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    oldRunner = SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });
  }
  void TearDown() override {
    SetModalRunner(oldRunner);
    FrameTest::TearDown();
    ResetFieldStoreForTest();
  }

  // Gives every list, box and tick of the shown screen an answer: the first entry of a list (a
  // second list is filled by the first), a date or the digit 7 in a box, a tick in every tick box.
  void AnswerEverything() {
    TChildForm* screen = frame->CurrentScreen();
    for (int pass = 0; pass < 2; ++pass)
      for (QObject* o : screen->findChildren<QObject*>()) {
        if (auto* list = qobject_cast<QComboBox*>(o)) {
          if (list->count() > 0 && list->currentIndex() < 0) list->setCurrentIndex(0);
        } else if (!IsValidField(FieldTag(o))) {
          continue;
        } else if (auto* box = qobject_cast<TTaxEdit*>(o)) {
          if (!box->isReadOnly())
            box->setText(box->NumericType() == ntDate ? QStringLiteral("01/07/2009") : QStringLiteral("7"));
        } else if (auto* tick = qobject_cast<QAbstractButton*>(o); tick && tick->isCheckable() && pass == 0) {
          tick->setChecked(true);
        }
      }
    Settle();
  }
  void Press(QPushButton* button) {
    if (!button->isVisible() || !button->isEnabled()) return;
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
  }
  // Loads every section of the model that the return's papers read, noting each field read with
  // another type's reader and the screen that kept it.
  void LoadTheModel(int screen) {
    SetFieldTypeErrorHandler([&](int field, const char* routine) {
      misread[field].insert(QStringLiteral("%1 (%2, kept as type %3)")
                                .arg(routine)
                                .arg(screen)
                                .arg(static_cast<int>(GetFieldType(field))));
    });
    TPrintedFormsData data;
    data.LoadAllData();
    SetFieldTypeErrorHandler(nullptr);
  }
  // Every screen of the table from `first` to `last`, left by Next and, where it asks, by Yes.
  void Sweep(int first, int last) {
    int shown = 0;
    for (const TScreenTableEntry& entry : ScreenTableEntries()) {
      if (entry.number < first || entry.number > last || entry.number == 50) continue;
      for (const bool yes : {false, true}) {
        ResetFieldStoreForTest();
        Messages().Clear();
        frame->CloseScreen();
        Jump(entry.number);
        if (!frame->CurrentScreen() || CurrentScreenNo != entry.number) break;
        ++shown;
        if (yes) {
          if (!frame->BtnYes->isVisible()) break;
          Press(frame->BtnYes);
        }
        AnswerEverything();
        Press(frame->BtnNext);
        LoadTheModel(entry.number);
      }
    }
    EXPECT_GT(shown, 100);
    for (const auto& [field, how] : misread)
      ADD_FAILURE() << "field " << field << " is read as another type: "
                    << QStringList(how.begin(), how.end()).join(QStringLiteral("; ")).toStdString();
  }

  TModalRunner oldRunner;
  std::map<int, std::set<QString>> misread;
};

// Two halves, so that the test run shares them out.
TEST_F(FieldTypesSweep, TheModelReadsTheFieldsOfTheIncomeAndDeductionScreensAsTheyAreKept) { Sweep(0, 4999); }

TEST_F(FieldTypesSweep, TheModelReadsTheFieldsOfTheOffsetMedicareAndLaterScreensAsTheyAreKept) { Sweep(5000, 9999); }

}  // namespace
