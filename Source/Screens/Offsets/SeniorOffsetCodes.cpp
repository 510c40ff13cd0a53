// The code screens of items T2 and T3: the veteran code of the senior Kelvandians offset (5608)
// and of the pensioner offset (5306), and the senior offset's code letter (5609), which turns the
// ticked conditions and the spouse's income into the one letter that is lodged (field 103).

#include "FieldStore.h"
#include "FieldTests.h"
#include "InputAids.h"
#include "JumpSetters.h"
#include "OffsetAmounts.h"
#include "ReturnItems.h"
#include "ScreenKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>

namespace {
enum : int {
  kSpouseTaxableIncome = 270,
  kSpousePensions = 271,
  kSpouseTrustIncome = 809,
  kSeniorBoxes = 853,
  kSeniorCode = 103,
  kSeniorVeteranCode = 1311,
  kPensionerVeteranCode = 2319,
};

const char* const kPickCode = "From the following list select the veteran code that applies to your circumstances.";
const std::vector<const char*> kVeteranCodes = {"V – you were a veteran, war widow or war widower",
                                                "W – your spouse was a veteran, war widow or war widower",
                                                "X – both V and W apply to you"};
const char* const kSelectCode = "Select the veteran code from the drop-down list.";

// The veteran code lists pick their entry by the letters typed, as the other code lists do.
class TTypeAheadFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* combo = qobject_cast<QComboBox*>(watched);
    if (combo && event->type() == QEvent::FocusIn) FTyped.clear();
    if (combo && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      QChar ch = key->key() == Qt::Key_Backspace ? QChar(8) : (key->text().isEmpty() ? QChar() : key->text().at(0));
      if (!ch.isNull() && (ch.isPrint() || ch == QChar(8))) {
        ComboTypeAhead(combo, ch, FTyped);
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QString FTyped;
};

void TypeAhead(QComboBox* combo) {
  if (combo) combo->installEventFilter(new TTypeAheadFilter(combo));
}

// ---- 5608: the senior offset's veteran code ----------------------------------------------------

class TQSen_02 : public TKitScreen {
 public:
  TQSen_02(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) { TypeAhead(Combo()); }

 protected:
  QComboBox* Combo() const { return Named<QComboBox>("VeteranCodeCombobox"); }

  void NextClicked() override {
    FLeftTheItem = false;
    if (Combo()->currentIndex() < 0) {
      // The check below refuses this; nothing of the item is touched before it does.
      MoveToNextSubScreen();
      return;
    }
    const int sub = SeniorOffsetNextScreen(Combo()->currentText().left(1));
    FLeftTheItem = sub != 9;
    SetSubScreen(sub);
  }
  bool CheckValid() override {
    if (!Frame().MovingBack() && Combo()->currentIndex() < 0) {
      MessageDlg(QString::fromUtf8(kSelectCode), mtInformation, mbOK);
      Combo()->setFocus();
      FLeftTheItem = false;
      return false;
    }
    return TKitScreen::CheckValid();
  }
  // A taxpayer who is not a senior leaves the item without its veteran code, however the list
  // is stored after the move.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    if (FLeftTheItem) ClearField(kSeniorVeteranCode);
  }

 private:
  bool FLeftTheItem = false;
};

// ---- 5306: the pensioner offset's veteran code ---------------------------------------------------

class TQSen_02b : public TKitScreen {
 public:
  TQSen_02b(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    TypeAhead(Named<QComboBox>("cbobxVeteranCode"));
  }

 protected:
  bool CheckValid() override {
    auto* combo = Named<QComboBox>("cbobxVeteranCode");
    if (!Frame().MovingBack() && combo->currentText().isEmpty()) {
      return Refuse(QString::fromUtf8(kSelectCode), combo);
    }
    return TKitScreen::CheckValid();
  }
};

// ---- 5609: the senior offset's code letter -------------------------------------------------------

class TQSen_03 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

  // The code letter of the ticked boxes (A, B, C, D, E) and the spouse's income.
  static QString CodeOf(bool a, bool b, bool c, bool d, bool e) {
    QString code;
    if (e) code = QStringLiteral("E");
    if (d) code = QStringLiteral("D");
    if (c) code = QStringLiteral("C");
    if (b) code = QStringLiteral("B");
    if (!a) return code;
    double income = GetFieldVal(kSpouseTaxableIncome, true);
    if (b || d) income += GetFieldVal(kSpouseTrustIncome, true);
    const bool pensions = GetFieldVal(kSpousePensions, true) >= 1;
    if (b && income < 18334 && SpouseSeniorAgeTest(kSeniorVeteranCode)) return QStringLiteral("B");
    if (c && income < 20494 && pensions) return QStringLiteral("C");
    if (d && income < 12494 && SpouseSeniorAgeTest(kSeniorVeteranCode)) return QStringLiteral("D");
    if (e && income < 13687 && pensions) return QStringLiteral("E");
    return QStringLiteral("A");
  }

  // Both the taxpayer and the spouse can have the senior offset.
  static bool BothEligible() {
    const QString code = GetFieldStr(kSeniorVeteranCode);
    if (TaxpayerPensionAge() && (SpousePensionAge() || (SpouseVeteranAge() && code == QLatin1String("W")))) return true;
    return TaxpayerVeteranAge() &&
           ((SpousePensionAge() && code == QLatin1String("V")) || (SpouseVeteranAge() && code == QLatin1String("X")));
  }

 protected:
  void Shown() override {
    const bool both = BothEligible();
    Box('B')->setEnabled(both);
    Box('D')->setEnabled(both);
    const int64_t flags = GetFieldRounded(kSeniorBoxes);
    Box('A')->setChecked(flags & 1);
    Box('B')->setChecked(both && (flags & 2));
    Box('C')->setChecked(flags & 4);
    Box('D')->setChecked(both && (flags & 8));
    Box('E')->setChecked(flags & 16);
  }

  // The code is worked out and stored however the screen is left; only Next needs one.
  bool CheckValid() override {
    const bool a = Ticked('A'), b = Ticked('B'), c = Ticked('C'), d = Ticked('D'), e = Ticked('E');
    const QString code = CodeOf(a, b, c, d, e);
    SetFieldInt(kSeniorBoxes, (a ? 1 : 0) + (b ? 2 : 0) + (c ? 4 : 0) + (d ? 8 : 0) + (e ? 16 : 0));
    SetFieldStr(kSeniorCode, code);
    // The senior offset replaces the pensioner offset; without a code letter there is no senior
    // offset, and the pensioner codes stay as they are.
    if (!code.isEmpty()) Frame().ClearPensionerOffsetCodes();
    if (!Frame().MovingBack() && code.isEmpty()) {
      ShowInformation(QStringLiteral("You must select the offset code that applies to you from the list."));
      Box('A')->setFocus();
      return false;
    }
    return TKitScreen::CheckValid();
  }

 private:
  QCheckBox* Box(char letter) const { return findChild<QCheckBox*>(QStringLiteral("cbx") + QLatin1Char(letter)); }
  bool Ticked(char letter) const { return Box(letter)->isEnabled() && Box(letter)->isChecked(); }
};
}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQSen_02, TKitKind::Entry,
    {.caption = ItemScreenCaption("T2"),
     .help = 282,
     .texts = {kPickCode},
     .controls = {Combo(kSeniorVeteranCode, "", kVeteranCodes, 1).Named("VeteranCodeCombobox").Width(400)}});
QIVO_REGISTER_KIT_SCREEN(
    TQSen_02b, TKitKind::Entry,
    {.caption = ItemScreenCaption("T3"),
     .help = 328,
     .texts = {kPickCode},
     .controls = {Combo(kPensionerVeteranCode, "", kVeteranCodes, 1).Named("cbobxVeteranCode").Width(400)}});
QIVO_REGISTER_KIT_SCREEN(
    TQSen_03, TKitKind::Entry,
    {.caption = ItemScreenCaption("T2"),
     .captionWidth = 470,
     .help = 223,
     .texts = {"<T1>TAX OFFSET CODE LETTERS<.>",
               "Select the code letters below that apply to your circumstances.\nYou can select more than one code.",
               "<L10>To read about the conditions that determine eligibility for this tax offset, click "
               "<T1>More<.>."},
     .controls =
         {Check(0, "If at any time during <@IncomeYear> you were single, separated or widowed", "A").Named("cbxA"),
          Check(0,
                "If you and your spouse were both eligible for the senior Kelvandians tax offset, and at any time in "
                "<@IncomeYear> <C12;T4;J980>had to live apart due to illness <.>or lived apart because one of you "
                "was in a nursing home",
                "B")
              .Named("cbxB"),
          Check(0,
                "If your spouse was not eligible for the senior Kelvandians tax offset, and at any time in "
                "<@IncomeYear> you and your spouse lived apart due to illness or because one of you was in a "
                "nursing home",
                "C")
              .Named("cbxC"),
          Check(0,
                "If you and your spouse lived together and you were both eligible for the senior Kelvandians tax "
                "offset",
                "D")
              .Named("cbxD"),
          Check(0,
                "If you and your spouse lived together, but your spouse was not eligible for the senior Kelvandians "
                "tax offset",
                "E")
              .Named("cbxE")},
     .onNext = GoToScreen(5610)});
