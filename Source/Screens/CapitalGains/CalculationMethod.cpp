// Screen 2004: the labels of item 18 entered directly (method 1, screen 2123) or calculated by the
// program (method 2, the event selection 2125). Switching method offers to delete what was
// entered by the other one. Field 2624 keeps the choice: "D", "E", or "N" for none.

#include "CGTCommon.h"
#include "CGTScreens.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "MessageService.h"
#include "ReturnItems.h"
#include "ScreenTable.h"

#include <QRadioButton>

namespace {

// What method 2 enters (cleared when switching to method 1) and what method 1 enters.
const std::vector<int> kMethod2Fields = {920,  921,  1201, 2657, 2658, 1202, 1203, 1205, 1206,
                                         2621, 2620, 1207, 1208, 1209, 1213, 1215, 1220, 1578,
                                         1579, 175,  2611, 2618, 1220, 1578, 1579, 2768, 2769};
const std::vector<int> kMethod1Fields = {1578, 1579, 175,  2641, 2642, 2643, 2644, 2645, 2646, 2647,
                                         2648, 2649, 2650, 2651, 2652, 2653, 2654, 2655, 2656};

void ClearFields(const std::vector<int>& fields) {
  for (int f : fields) {
    if (FieldNotEmpty(f)) DataModified = true;
    ClearField(f);
  }
}

class TQCGT_83 : public TKitScreen {
 public:
  TQCGT_83(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    FMethod1 = Named<QRadioButton>("rBtnMethod1");
    FMethod2 = Named<QRadioButton>("rBtnMethod2");
    connect(FMethod1, &QRadioButton::clicked, this, [this] { rBtnMethod1Click(); });
    connect(FMethod2, &QRadioButton::clicked, this, [this] { rBtnMethod2Click(); });
    FormShowSteps();
  }

  // 'D' for method 1, 'E' for method 2, 'N' when neither is ticked.
  QChar GetMethodCode() const {
    return FMethod1->isChecked() ? QLatin1Char('D') : FMethod2->isChecked() ? QLatin1Char('E') : QLatin1Char('N');
  }

 protected:
  void Shown() override {
    Frame().SetNavigatorVisible(false);
    FormShowSteps();
  }
  void NextClicked() override {
    FRefused = false;
    if (GetMethodCode() == QLatin1Char('N')) {
      // The check refuses the move (a Next that moved nowhere would make the screen again).
      FRefused = true;
      SetScreen2125();
      return;
    }
    if (FMethod1->isChecked()) {
      SetFieldUnchecked(2668);
      SetScreen2123();
    } else {
      SetScreen2125();
    }
    StoreMethod();
  }
  bool CheckValid() override {
    if (std::exchange(FRefused, false)) {
      return Refuse(QStringLiteral("Select the method you wish to use."), FMethod1, mtError);
    }
    return TKitScreen::CheckValid();
  }
  // Whatever route leaves the screen, the method chosen is kept; Back without a choice keeps "N".
  void StoreDerivedFields() override {
    if (GetMethodCode() != QLatin1Char('N') || Frame().MovingBack()) StoreMethod();
  }

 private:
  void StoreMethod() {
    const QString code(GetMethodCode());
    if (GetFieldStr(2624) != code) DataModified = true;
    SetFieldStr(2624, code);
  }
  void FormShowSteps() {
    if (FieldChecked(170)) GetFMISEventAnswer().SetNo();
    const QString method = GetFieldStr(2624);
    const QChar c = method.isEmpty() ? QChar() : method[0];
    FMethod1->setAutoExclusive(false);
    FMethod2->setAutoExclusive(false);
    FMethod1->setChecked(c == QLatin1Char('D'));
    FMethod2->setChecked(c == QLatin1Char('E'));
    FMethod1->setAutoExclusive(true);
    FMethod2->setAutoExclusive(true);
  }
  // To method 1 after data was entered by method 2: everything of method 2 goes, after a question.
  void rBtnMethod1Click() {
    if (GetFieldStr(2624) != QLatin1String("E") || !FieldsHaveData(kMethod2Fields)) return;
    if (MessageDlg(QStringLiteral("Qivo has detected that you have already entered data at this item via Method 2.\r\n"
                                  "If you want to switch to Method 1 and delete all of the data you entered "
                                  "previously,\r\nclick 'Yes'.\r\nIf you want to retain the data you entered via "
                                  "Method 2, click 'No'."),
                   mtWarning, mbYesNo) == mrYes) {
      SetFieldUnchecked(2668);
      ClearFields(kMethod2Fields);
      SetScreen2123();
      SetFieldStr(2624, QStringLiteral("D"));
    }
    FormShowSteps();  // the buttons show the method kept
    PostShowCurrentScreen();
  }
  // To method 2 after data was entered directly: the labels go, after a question.
  void rBtnMethod2Click() {
    if (GetFieldStr(2624) != QLatin1String("D") || !FieldsHaveData(kMethod1Fields)) return;
    if (MessageDlg(QStringLiteral("Qivo has detected that you have already entered data at this item via Method 1.\r\n"
                                  "If you want to switch to Method 2 and delete all of the data you entered "
                                  "previously,\r\nclick 'Yes'.\r\nIf you want to retain the data you entered via "
                                  "Method 1, click 'No'."),
                   mtWarning, mbYesNo) == mrYes) {
      ClearFields(kMethod1Fields);
      SetScreen2125();
      SetFieldStr(2624, QStringLiteral("E"));
    } else {
      SetScreen2123();
      SetFieldStr(2624, QStringLiteral("D"));
    }
    DataModified = true;
    FormShowSteps();
    PostShowCurrentScreen();
  }

  QRadioButton* FMethod1 = nullptr;
  QRadioButton* FMethod2 = nullptr;
  bool FRefused = false;
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQCGT_83, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("18"),
        .help = 674,
        .texts = {"You can use one of two methods to enter your capital gains or capital losses.",
                  "Select the method you wish to use and click <T1>Next<.>.",
                  "For more information about these methods, click the hyperlinks or <T1>More<.>."},
        .controls =
            {Radio(0, "", "METHOD 1").Named("rBtnMethod1"),
             Paragraph("<T1>- <J1008>Direct data entry<.>\n"
                       "Use this method if you have already calculated your total current year capital gains, your "
                       "net capital gains and your capital losses and you want to complete the tax return labels "
                       "18A, 18H and 18V. Do not use this method for a forestry managed investment scheme interest "
                       "or a hedging financial arrangement under the TOFA rules."),
             Radio(0, "", "METHOD 2").Named("rBtnMethod2"),
             Paragraph("<T1>- <J33>Use <@qivo> to calculate your capital gains or capital losses<.>\n"
                       "With this method, you can use some <J1024>simple worksheets<.> for common events or use the "
                       "<J33><@qivo> CGT calculator<.>, or a combination of both."),
             Paragraph("Vision impaired users may require assistance with completing this screen.")},
    });
