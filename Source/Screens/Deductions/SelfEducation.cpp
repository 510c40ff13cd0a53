// Item D4: work-related self-education expenses (page 39). The question, the choice of the
// categories, a table for each chosen category and the description of the study. Category E
// (expenses that are not deductible) goes with category A and only lowers the $250 reduction
// of category A; the item's amount (86) is worked out by the tax calculation's own routine.

#include "AppMessages.h"
#include "DeductionScreens.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "ItemTotals.h"
#include "LodgedReturn.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QRadioButton>
#include <array>

namespace {

constexpr int kItemFields[] = {86, 87, 564, 565, 566, 567, 568, 569, 570, 571, 572, 573};

// Categories A to E (0 to 4): table 564 + 2k, total 565 + 2k, screen 3903 + k.
constexpr int TableOf(int k) { return 564 + 2 * k; }
constexpr int TotalOf(int k) { return 565 + 2 * k; }
const char* const kScreens[5] = {"TQ24_05", "TQ24_06", "TQ24_07", "TQ24_08", "TQ24_09"};

// The categories chosen on the choice screen, remembered while the return is open; before the
// choice is made a category counts as chosen when its table holds rows.
struct TCategoryChoice {
  bool made = false;
  std::array<bool, 5> chosen{};
};
TCategoryChoice& Choice() {
  static TCategoryChoice choice;
  static const bool registered = [] {
    RegisterSessionReset([] { Choice() = {}; });
    return true;
  }();
  Q_UNUSED(registered)
  return choice;
}
bool Chosen(int k) {
  if (Choice().made) return Choice().chosen[static_cast<size_t>(k)];
  return FieldNotEmpty(TableOf(k == 4 ? 0 : k)) || (k == 0 && FieldNotEmpty(TableOf(4)));
}

void CalcSelfEducationTotal() { CalcSelfEducationDeduction(); }

void ClearCategory(int k) {
  ClearField(TableOf(k));
  ClearField(TotalOf(k));
  MarkReviewed(QString::fromLatin1(kScreens[k]));
}

// The category screen after category k (-1: from A), else the description of the study.
void GoToCategoryAfter(int k) {
  for (int next = k + 1; next < 5; ++next)
    if (Chosen(next)) {
      SetPositionToScreen(3903 + next);
      return;
    }
  SetPositionToScreen(3908);
}

// ---- 3901 ----------------------------------------------------------------------------------------

class TQ24_01 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void Shown() override { SetUpOccupationLabel(*this); }
  void NoClicked() override {
    if (DeleteItemDataList(kItemFields, std::size(kItemFields), true)) MarkReviewed(GetScreenName());
    Choice() = {};
    SetPositionToScreen(4001);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQ24_01, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("D4"),
                             .help = 54,
                             .texts = {"<T1>Did you have any work-related self-education expenses?<T0>",
                                       "Self-education is a course at a school, college, university or other place "
                                       "of education that leads to a formal qualification and relates to your "
                                       "work as an employee."},
                             .onYes = OccupationFirst(9, 2),
                         });

// ---- 3902 ----------------------------------------------------------------------------------------

const char* const kBoxNames[4] = {"cbxCategoryAorE_1", "cbxCategoryB_2", "cbxCategoryC_3", "cbxCategoryD_4"};
const char* const kBoxData[4] = {"Category A and Category E", "Category B", "Category C", "Category D"};

class TQ24_04 : public TDeductionScreen {
 public:
  TQ24_04(const TKitDeclaration& d, QWidget* owner) : TDeductionScreen(d, owner) {
    WrapButtonTexts(*this, {kBoxNames[0], kBoxNames[1], kBoxNames[2], kBoxNames[3]});
    for (int i = 0; i < 4; ++i) {
      QCheckBox* box = Box(i);
      connect(box, &QCheckBox::clicked, this, [this, i] { BoxClicked(i); });
    }
  }

 protected:
  void Shown() override {
    TCategoryChoice c = Choice();
    for (int k = 0; k < 4; ++k) c.chosen[static_cast<size_t>(k)] = Chosen(k) || FieldNotEmpty(TableOf(k));
    c.chosen[4] = c.chosen[0];
    c.made = true;
    Choice() = c;
    for (int i = 0; i < 4; ++i) Box(i)->setChecked(Choice().chosen[static_cast<size_t>(i)]);
    CalcSelfEducationTotal();
  }
  bool Checks() override {
    for (int i = 0; i < 4; ++i)
      if (Box(i)->isChecked()) return true;
    return Refuse(QStringLiteral("Select the button next to the category or categories you wish to claim."), Box(0),
                  mtError);
  }
  void Store() override {
    ClearField(86);
    for (int k = 0; k < 5; ++k)
      if (!Choice().chosen[static_cast<size_t>(k)]) ClearCategory(k);
    CalcSelfEducationTotal();
  }
  void NextClicked() override {
    for (int k = 0; k < 5; ++k)
      if (Choice().chosen[static_cast<size_t>(k)]) {
        SetPositionToScreen(3903 + k);
        return;
      }
    ClearField(87);
    SetPositionToScreen(4001);
  }

 private:
  QCheckBox* Box(int i) const { return Named<QCheckBox>(kBoxNames[i]); }
  void BoxClicked(int i) {
    QCheckBox* box = Box(i);
    const bool hasData = i == 0 ? FieldNotEmpty(TableOf(0)) || FieldNotEmpty(TableOf(4)) : FieldNotEmpty(TableOf(i));
    if (!box->isChecked() && hasData) {
      if (MessageDlg(QStringLiteral("You have already entered information for \"%1\".\rAre you sure you wish to "
                                    "delete this information?")
                         .arg(QString::fromLatin1(kBoxData[i])),
                     mtWarning, mbYesNo) == mrYes) {
        if (i == 0) ClearCategory(4);
        ClearCategory(i);
      } else {
        box->setChecked(true);
      }
    }
    Choice().chosen[static_cast<size_t>(i)] = box->isChecked();
    Choice().chosen[4] = Choice().chosen[0];
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ24_04, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("D4"),
        .help = 54,
        .texts = {"<T1>Select which of the following categories your deductible self-education expenses fall "
                  "under.<T0>"},
        .controls = {Check(0, "", "Category A and Category E – General expenses").Named("cbxCategoryAorE_1"),
                     Check(0, "", "Category B – Decline in value of depreciating assets").Named("cbxCategoryB_2"),
                     Check(0, "", "Category C – Repairs to items of equipment").Named("cbxCategoryC_3"),
                     Check(0, "",
                           "Category D – Car expenses using either the cents per kilometre method or the 12% of "
                           "original value method")
                         .Named("cbxCategoryD_4")},
    });

// ---- the category tables ------------------------------------------------------------------------

class TCategoryScreen : public TDeductionScreen {
 public:
  TCategoryScreen(const TKitDeclaration& d, QWidget* owner, int category)
      : TDeductionScreen(d, owner), FCategory(category) {}

 protected:
  void TableCellEntered(int col, int row) override {
    Q_UNUSED(row)
    if (FCategory == 3 && col != 1) return;  // D keeps the section shown before on its description
    NoteLabel(0)->SetCurrentSection(FCategory == 4 ? col + 1 : col == 1 ? 2 : 1);
  }
  void TableEdited(int col, int row) override { BlankCellWithoutKey(Table(), col, row); }
  bool Checks() override {
    if (!HasIncompleteRow(Table())) return true;
    return Refuse(QStringLiteral("The table must be completed before going to the next screen."), Table(), mtError);
  }
  void Store() override {
    SetRoundedColumnTotal(TotalOf(FCategory), Table(), 1);
    CalcSelfEducationTotal();
  }
  void Route() override { GoToCategoryAfter(FCategory); }

 private:
  const int FCategory;
};

#define QIVO_CATEGORY_SCREEN(Class, k)                                                \
  class Class : public TCategoryScreen {                                              \
   public:                                                                            \
    Class(const TKitDeclaration& d, QWidget* owner) : TCategoryScreen(d, owner, k) {} \
  };

QIVO_CATEGORY_SCREEN(TQ24_05, 0)
QIVO_CATEGORY_SCREEN(TQ24_06, 1)
QIVO_CATEGORY_SCREEN(TQ24_07, 2)
QIVO_CATEGORY_SCREEN(TQ24_08, 3)
QIVO_CATEGORY_SCREEN(TQ24_09, 4)
#undef QIVO_CATEGORY_SCREEN

TKitTable CategoryTable(int k, const char* amountTitle) {
  static const char* const description = "Description\r(Not sent to the ZRV)|2|0|30|1880|F|F|0|||||-1|0|F|F|F|";
  return TKitTable{.field = TableOf(k),
                   .columns = {description, amountTitle},
                   .widths = {300, 120},
                   .rows = 6,
                   .titleLines = 2,
                   .totals = true};
}
const char* const kClaimed = "Amount\rclaimed|2|1|8|1881|F|F|0|F||||-1|0|F|F|F|";

QIVO_REGISTER_KIT_SCREEN(TQ24_05, TKitKind::Table,
                         {.caption = ItemScreenCaption("D4"),
                          .help = 54,
                          .texts = {"<T1>Category A – General expenses that are deductible<T0>",
                                    "For example course fees, textbooks, stationery and travel to and from the place "
                                    "of education."},
                          .table = CategoryTable(0, kClaimed),
                          .notes = {"<s1>Describe the expense.<s2>Enter the amount you claim, in whole dollars."}});
QIVO_REGISTER_KIT_SCREEN(TQ24_06, TKitKind::Table,
                         {.caption = ItemScreenCaption("D4"),
                          .help = 54,
                          .texts = {"<T1>Category B – Decline in value of depreciating assets<T0>"},
                          .table = CategoryTable(1, kClaimed),
                          .notes = {"<s1>Describe the asset.<s2>Enter the decline in value you claim."}});
QIVO_REGISTER_KIT_SCREEN(TQ24_07, TKitKind::Table,
                         {.caption = ItemScreenCaption("D4"),
                          .help = 54,
                          .texts = {"<T1>Category C – Repairs to equipment<T0>"},
                          .table = CategoryTable(2, kClaimed),
                          .notes = {"<s1>Describe the repair.<s2>Enter the amount you claim."}});
QIVO_REGISTER_KIT_SCREEN(TQ24_08, TKitKind::Table,
                         {.caption = ItemScreenCaption("D4"),
                          .help = 54,
                          .texts = {"<T1>Category D – Car expenses related to your self-education<T0>",
                                    "Use the cents per kilometre method or the 12% of original value method."},
                          .table = CategoryTable(3, kClaimed),
                          .notes = {"<s1>Describe the car expense.<s2>Enter the amount you claim."}});
QIVO_REGISTER_KIT_SCREEN(TQ24_09, TKitKind::Table,
                         {.caption = ItemScreenCaption("D4"),
                          .help = 54,
                          .texts = {"<T1>Category E – Self-education expenses that are not deductible<T0>",
                                    "For example child-care costs while you studied. These amounts lower the $250 "
                                    "reduction of category A; they are not deducted."},
                          .table = CategoryTable(4, "Amount\rexpended|2|1|8|1881|F|F|0|F||||-1|0|F|F|F|"),
                          .notes = {"<s1>Describe the expense.<s2>Enter the amount you spent."}});

// ---- 3908 ----------------------------------------------------------------------------------------

struct TStudy {
  const char* name;
  char code;
};
constexpr TStudy kStudies[] = {{"RadioButton1", 'K'}, {"RadioButton2", 'I'}, {"RadioButton3", 'O'}};

class TQ24_03 : public TDeductionScreen {
 public:
  TQ24_03(const TKitDeclaration& d, QWidget* owner) : TDeductionScreen(d, owner) {
    WrapButtonTexts(*this, {kStudies[0].name, kStudies[1].name, kStudies[2].name});
  }

 protected:
  void Shown() override {
    const QString code = GetFieldStr(87).left(1);
    for (const TStudy& s : kStudies)
      if (code == QLatin1Char(s.code)) {
        Named<QRadioButton>(s.name)->setChecked(true);
        Named<QRadioButton>(s.name)->setFocus();
      }
  }
  void Store() override {
    QString code;
    for (const TStudy& s : kStudies)
      if (Named<QRadioButton>(s.name)->isChecked()) code = QString(QLatin1Char(s.code));
    SetFieldStr(87, code);
  }
  void NextClicked() override { SetPositionToScreen(4001); }
};
QIVO_REGISTER_KIT_SCREEN(
    TQ24_03, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("D4"),
        .help = 54,
        .texts = {"<T1>Select the description that best describes your self-education.<T0>"},
        .controls = {Radio(0, "",
                           "At the time you incurred the expense the study maintained or improved a skill or specific "
                           "knowledge required for those work activities.")
                         .Named("RadioButton1"),
                     Radio(0, "",
                           "At the time you incurred the expense you could show that the study was leading to, or was "
                           "likely to lead to, increased income from those work activities.")
                         .Named("RadioButton2"),
                     Radio(0, "",
                           "At the time you incurred the expense, other circumstances existed which established a "
                           "direct connection between your self-education and your work activities as an employee.")
                         .Named("RadioButton3")},
    });

}  // namespace
