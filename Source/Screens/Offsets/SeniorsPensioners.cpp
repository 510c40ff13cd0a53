// Items T2, the senior Kelvandians tax offset (page 56), and T3, the pensioner tax offset
// (page 53). The screens decide the lodged code letters; the amounts of both offsets are worked
// out by the tax calculation. A taxpayer who does not qualify for the senior offset goes on to
// the pensioner offset's questions; both items end at item T4 (5701).

#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "InputAids.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "OffsetAmounts.h"
#include "OffsetScreens.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "TextLbl.h"

#include <QCheckBox>
#include <QDate>
#include <QLocale>

using namespace Offsets;

namespace {
enum : int {
  kMale = 4,
  kFemale = 5,
  kBirth = 27,
  kPensionerCode = 68,
  kPensionWithheld = 66,
  kPension = 67,
  kSeniorCode = 103,
  kSpouseBirth = 265,
  kPensionerBoxes = 411,
  // Set to 1 by Yes to the age and income conditions, and to 2 when the taxpayer leaves item T2
  // for the pensioner questions at 5302.
  kSeniorProgress = 815,
  kSeniorBoxes = 853,
  kSeniorVeteranCode = 1311,
  kPensionerBoxesCompanion = 2048,
  kPensionerVeteranCode = 2319,
};
// The box mask and the code letter. The veteran code (1311) is not in the list, so whoever drops
// the senior offset must clear it separately.
const std::vector<int> kSeniorFields{853, 103};
constexpr int kItemT4 = 5701;

void Go(int screen) { SetPositionToScreen(screen); }

// The taxpayer's age at the end of the year in years and months; -1 without a valid date of birth.
double TaxpayerAge() {
  // The -1 of a missing or unreadable date is below every age limit, so such a taxpayer is treated
  // as too young wherever the age is compared and the sex is known.
  const QDate birth = ParseShortDate(GetFieldStr(kBirth).trimmed());
  return birth.isValid() ? YearsAndMonthsBetween(birth, IncomeYearEndDate()) : -1;
}
bool Male() { return FieldChecked(kMale); }
bool Female() { return FieldChecked(kFemale); }
// Under the pension age: 65 for a man, 64 for a woman.
bool UnderPensionAge(double age) { return (Male() && age < 65) || (Female() && age < 64); }

// No to a condition of the senior offset: its codes go (when the user lets them) and the
// pensioner offset's questions follow; kept, the interview goes on to item T4.
void NotASenior() {
  if (DeleteItemData(kSeniorFields, true)) {
    // Runs after DeleteItemData has reported success, so a user who keeps the codes keeps the
    // veteran code and the progress value as well.
    ClearField(kSeniorVeteranCode);
    SetFieldInt(kSeniorProgress, 2);
    Go(5302);
  } else {
    Go(kItemT4);
  }
}

// The senior offset code of a taxpayer without a spouse: box A.
void SingleSeniorCode() {
  // The two offsets exclude each other, so the pensioner codes go before the senior code is
  // written.
  InterviewFrame()->ClearPensionerOffsetCodes();
  // The boxes are a bit mask shared with screen 5609: A is 1, B 2, C 4, D 8 and E 16. Storing 1
  // makes that screen open with just A ticked, in step with the letter stored below.
  SetFieldInt(kSeniorBoxes, 1);
  SetFieldStr(kSeniorCode, QStringLiteral("A"));
}

// ---- item T2 -----------------------------------------------------------------------------------

// The veterans' agency's web site, which tells who meets the veteran pension age test.
const char* const kVeteransAgency = "https://www.veterans.gov.kv/";

// The link of a screen's texts (screen link 99999) opens the veterans' agency's web site with
// the desktop's program; the user is told when it cannot be opened.
void LinkVeteransAgency(TKitScreen& screen) {
  // Ends at the first index for which TextLabel gives null, so it reaches all the texts without
  // knowing their number.
  for (int i = 0; TTextLbl* text = screen.TextLabel(i); ++i)
    text->OnScreenClick = [](TTextLbl*, int link) {
      // 99999 is the number in the G99999 link of the declared texts; the two must stay the same.
      // Clicks on other links are ignored here.
      if (link == 99999) ShellOpen(QString::fromLatin1(kVeteransAgency), QString(), true);
    };
}

// Condition 1, age. The answer is left to the user only where the date of birth does not settle
// it.
class TQ41_03 : public TKitScreen {
 public:
  TQ41_03(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    LinkVeteransAgency(*this);
  }

 protected:
  void Shown() override {
    const double age = TaxpayerAge();
    // A man of 66 can only answer Yes and a man of 58 only No. At 62 both buttons stay open,
    // because the veteran pension age test then decides and the program cannot know its result.
    // For a woman the limits are 64 and 59.
    if ((Male() && age >= 65) || (Female() && age >= 64)) Frame().SetNoEnabled(false);
    if ((Male() && age < 60) || (Female() && age < 59)) Frame().SetYesEnabled(false);
  }
  void YesClicked() override {
    SetFieldInt(kSeniorProgress, 1);
    Go(5603);
  }
  void NoClicked() override { NotASenior(); }
};

// Condition 2, income. The screen shows the limits and takes the user's answer; it does not
// compare any stored income with them.
class TQ41_04 : public TKitScreen {
 public:
  TQ41_04(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // The tags match V99991 to V99993 in the declared texts: the limit without a spouse, with a
    // spouse, and with a spouse living apart. The fixed English locale writes 47,707 with a comma
    // whatever the system's settings are.
    ShowInTags(*this, [](int tag) {
      switch (tag) {
        case 99991: return QLocale(QLocale::English).toString(47707);
        case 99992: return QLocale(QLocale::English).toString(76992);
        case 99993: return QLocale(QLocale::English).toString(89840);
        default: return QString();
      }
    });
  }

 protected:
  // The second text holds both wordings: section 1 gives the two limits for couples, section 2 the
  // limit for a single person.
  void Shown() override { TextLabel(1)->SetCurrentSection(Frame().HasSpouse() ? 1 : 2); }
  void YesClicked() override {
    SetFieldInt(kSeniorProgress, 1);
    Go(5604);
  }
  void NoClicked() override { NotASenior(); }
};

class TQ41_02 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  void YesClicked() override {
    // The income tests come first: until they are reviewed, Yes leads to 5612. After that a
    // taxpayer with a spouse goes to 5606 and one without goes straight to the veteran question at
    // 5607.
    if (!IncomeTestsReviewed())
      Go(5612);
    else
      Go(Frame().HasSpouse() ? 5606 : 5607);
  }
  void NoClicked() override { NotASenior(); }
};

// 5607 and 5305: a veteran, war widow or war widower in the veteran age band.
class TQ41_07 : public TKitScreen {
 public:
  // One class serves items T2 and T3. The declaration carries the caption and help of T2, which
  // are replaced here on page 53; the handlers test the page again to choose the fields and the
  // next screen.
  TQ41_07(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    LinkVeteransAgency(*this);
    if (Page53()) {
      setWindowTitle(QString::fromUtf8(ItemScreenCaption("T3")));
      HelpContext = 328;
    }
  }

  // Whether Yes may be clicked, and which of the note's sections s1 to s5 explains why.
  struct TDecision {
    bool yesEnabled;
    int section;
  };
  static TDecision Decide(bool page53) {
    const double a = TaxpayerAge();
    const bool m = Male(), f = Female();
    // The lack of a valid spouse birth date, not HasSpouse, selects the rules that look at the
    // taxpayer alone. A man of 58 gets section 1 without Yes, at 62 section 5 with Yes, and at 65
    // section 3 without Yes. If neither sex is checked, none of the three applies and the tests
    // for couples below decide.
    if (!ParseShortDate(GetFieldStr(kSpouseBirth).trimmed()).isValid()) {
      if ((m && a < 60) || (f && a < 59)) return {false, 1};
      if ((m && a >= 60 && a < 65) || (f && a >= 59 && a < 64)) return {true, 5};
      if ((m && a >= 65) || (f && a >= 64)) return {false, 3};
    }
    // With a spouse's birth date the four tests are weighed together. The order matters, since
    // each return narrows what the later lines can still meet.
    const bool tp = TaxpayerPensionAge(), tv = TaxpayerVeteranAge(), sp = SpousePensionAge(), sv = SpouseVeteranAge();
    if (tp && sp) return {false, 4};
    if (tp && !sp && !sv) return {false, 2};
    if (!tp && !tv && sp) return {!page53, 2};
    if (!tp && !tv && !sp && !sv) return {false, 2};
    // What is left has the taxpayer or the spouse passing the veteran age test. For example, a
    // taxpayer of pension age whose spouse passes only the veteran test arrives here and may
    // answer Yes.
    return {true, 5};
  }

 protected:
  void Shown() override {
    Frame().SetYesEnabled(true);
    const TDecision d = Decide(Page53());
    Frame().SetYesEnabled(d.yesEnabled);
    if (TTextLbl* l = NoteLabel(0)) l->SetCurrentSection(d.section);
  }

  // Stores the veteran code when the answer and the ages settle it, and otherwise sends the user
  // to the list of codes.
  void YesClicked() override {
    const int codeField = Page53() ? kPensionerVeteranCode : kSeniorVeteranCode;
    // Without a spouse, V is the only code that can apply. On page 53 that completes the codes;
    // for item T2 the letter must be A too, so the code letter screen is skipped.
    if (!Frame().HasSpouse()) {
      SetFieldStr(codeField, QStringLiteral("V"));
      if (Page53()) {
        Go(5307);
      } else {
        SingleSeniorCode();
        Go(5610);
      }
      return;
    }
    const bool tv = TaxpayerVeteranAge(), sv = SpouseVeteranAge();
    // When both or neither pass the veteran age test, the ages cannot tell V, W and X apart, so
    // the user has to choose. When just one passes, that person is the veteran: V for the
    // taxpayer, W for the spouse.
    if (tv == sv) {
      MoveToNextSubScreen();  // the veteran code screen
      return;
    }
    const QString code = tv ? QStringLiteral("V") : QStringLiteral("W");
    if (Page53()) {
      SetFieldStr(codeField, code);
      Go(5307);
      return;
    }
    // Sub-screen 9 is the code letter screen 5609, which reads the veteran code to decide whether
    // boxes B and D are open. The code is therefore stored before the move there, and is not
    // written when the next screen is another one.
    const int sub = SeniorOffsetNextScreen(code);
    if (sub == 9) SetFieldStr(kSeniorVeteranCode, code);
    SetSubScreen(sub);
  }

  // No removes the veteran code of the current item first. On page 53 the interview then goes on
  // to 5307; for item T2 the age decides whether the senior offset survives without the veteran
  // test.
  void NoClicked() override {
    ClearField(Page53() ? kPensionerVeteranCode : kSeniorVeteranCode);
    if (Page53()) {
      // Under pension age the veteran test was the only way in, so the senior codes go without a
      // question and the pensioner item follows. The test for a negative age catches a missing
      // date of birth when neither sex is checked, a case UnderPensionAge does not report.
      Go(5307);
    } else if (UnderPensionAge(TaxpayerAge()) || TaxpayerAge() < 0) {
      ClearField(kSeniorBoxes);
      ClearField(kSeniorCode);
      SetFieldInt(kSeniorProgress, 2);
      ClearField(kSeniorVeteranCode);
      // A taxpayer of pension age keeps the senior offset in the branches below: with a spouse the
      // letter is chosen at 5609, without one it is A.
      Go(5302);
    } else if (Frame().HasSpouse()) {
      Go(5609);
    } else {
      SingleSeniorCode();
      Go(5610);
    }
  }

 private:
  static bool Page53() { return CurrentPage == 53; }
};

// ---- item T3 -----------------------------------------------------------------------------------

class TQT3_02 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // Chooses the way through item T3. The tests run from the one that ends the item to the one that
  // needs the most answers.
  void NextClicked() override {
    // Both amounts must be under one cent. A pension of 0 with 50 withheld still counts as a
    // pension, and the questions go on.
    if (GetFieldVal(kPension) < 0.01 && GetFieldVal(kPensionWithheld) < 0.01) {
      Frame().ClearPensionerOffsetCodes();
      Go(5308);
    } else if (!IncomeTestsReviewed()) {
      SetFieldStr(kPensionerCode, QStringLiteral("S"));
      Go(5310);
    } else if (Frame().HasSpouse()) {
      Go(5303);
    } else {
      // Without a spouse, S is the only letter that fits, so the boxes of 5303 are skipped and the
      // code is stored here.
      SetFieldStr(kPensionerCode, QStringLiteral("S"));
      Go(5305);
    }
  }
};

// 5303: the pensioner offset code from the boxes S, P and I.
class TQ02_03 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

  static QString CodeOf(bool s, bool p, bool i) {
    if (s && i && p) return QStringLiteral("J");
    if (i && p) return QStringLiteral("I");
    if (s && i) return QStringLiteral("J");
    if (s && p) return QStringLiteral("Q");
    return p ? QStringLiteral("P") : i ? QStringLiteral("I") : s ? QStringLiteral("S") : QString();
  }

 protected:
  void Shown() override {
    int64_t v = GetFieldRounded(kPensionerBoxes);
    const bool s = v > 999;
    if (s) v -= 1000;
    const bool p = v > 99;
    if (p) v -= 100;
    const bool i = v > 9;
    Box("S")->setChecked(s);
    Box("P")->setChecked(p);
    Box("I")->setChecked(i);
  }
  bool CheckValid() override {
    // A refusal stores nothing. Moving back is not refused, so leaving that way without a tick
    // stores 0 for the boxes and an empty code.
    if (!Frame().MovingBack() && Code().isEmpty()) {
      ShowInformation(QStringLiteral("You must select the offset code that applies to you from the list."));
      Box("S")->setFocus();
      return false;
    }
    // The code is stored however the screen is left.
    SetFieldInt(kPensionerBoxes, 1000 * S() + 100 * P() + 10 * I());
    SetFieldInt(kPensionerBoxesCompanion, 0);
    SetFieldStr(kPensionerCode, Code());
    return TKitScreen::CheckValid();
  }
  void NextClicked() override {
    // Taken from the boxes and not from field 68, so the choice of screen does not depend on
    // CheckValid having stored the code already.
    const QString code = Code();
    Go(code == QLatin1String("I") || code == QLatin1String("J") || code == QLatin1String("P") ||
               code == QLatin1String("Q")
           ? 5304
           : 5305);
  }

 private:
  // Builds the names SCheckBox, PCheckBox and ICheckBox given in the declaration; renaming one
  // there breaks the lookup here.
  QCheckBox* Box(const char* letter) const {
    return Named<QCheckBox>(qPrintable(QStringLiteral("%1CheckBox").arg(QLatin1String(letter))));
  }
  int S() const { return Box("S")->isChecked() ? 1 : 0; }
  int P() const { return Box("P")->isChecked() ? 1 : 0; }
  int I() const { return Box("I")->isChecked() ? 1 : 0; }
  QString Code() const { return CodeOf(S(), P(), I()); }
};

const char* const kT2T3 = "T2 && T3 – Tax offsets – Senior Kelvandians && Pensioner";
}  // namespace

QIVO_KIT_SCREEN(
    TInfoScreen, TQ41_01,
    {.caption = kT2T3,
     .help = 219,
     .texts = {"<T1>Senior Kelvandians and pensioner tax offsets<.>",
               "If you were of pension age and your income was below the limits, you may be entitled to the senior "
               "Kelvandians tax offset (item T2). If you received a Kelvandian Government pension or allowance, you "
               "may be entitled to the pensioner tax offset (item T3). You cannot claim both. The next screens ask "
               "the conditions of the senior offset first."}});
// The ages in the text repeat the limits that Shown uses to disable the buttons, so the two must
// be changed together.
QIVO_REGISTER_KIT_SCREEN(
    TQ41_03, TKitKind::YesNo,
    {.caption = kT2T3,
     .help = 651,
     .texts = {"<T1>Do you meet condition 1 – age?<.>",
               "You meet this condition if at 30 June 2010 you were a man aged 65 or older or a woman aged 64 or "
               "older, or a veteran, war widow or war widower aged 60 or older (a woman 59 or older) who met the "
               "veteran pension age test.",
               "The <C12;G99999>veterans' agency<.> can tell you whether you met the veteran pension age test."}});
QIVO_REGISTER_KIT_SCREEN(
    TQ41_04, TKitKind::YesNo,
    {.caption = kT2T3,
     .help = 658,
     .texts = {"<T1>Do you meet condition 2 – income?<.>",
               "<s1>You meet this condition if your combined rebate income with your spouse was less than $<V99992>, "
               "or $<V99993> if you had to live apart due to illness or because one of you was in a nursing home."
               "<s2>You meet this condition if your rebate income was less than $<V99991>."}});
QIVO_REGISTER_KIT_SCREEN(
    TQ41_02, TKitKind::YesNo,
    {.caption = kT2T3,
     .help = 9296,
     .texts = {"<T1>Do you meet condition 3 - eligibility for Kelvandian Government pensions and similar payments?<.>",
               "You meet this condition if you were eligible for a Kelvandian Government age pension or a similar "
               "payment, even if you did not receive it because of the income or assets test."}});
// The section numbers of the note are the ones Decide returns; adding or reordering sections means
// changing both.
QIVO_REGISTER_KIT_SCREEN(
    TQ41_07, TKitKind::YesNo,
    {.caption = ItemScreenCaption("T2"),
     .help = 282,
     .texts =
         {"<T1>Were you a veteran, war widow or war widower who was aged 60 or older (a woman 59 or older) and met "
          "the veteran pension age test?<.>",
          "The <C12;G99999>veterans' agency<.> can tell you whether you met the veteran pension age test."},
     .notes = {"<s1>You are not old enough to meet the veteran pension age test."
               "<s2>From your ages and your spouse's, the veteran code does not apply to you."
               "<s3>You are of pension age: you do not need the veteran pension age test."
               "<s4>You and your spouse are both of pension age: the veteran code does not apply."
               "<s5>Answer Yes if you or your spouse met the veteran pension age test."}});
QIVO_KIT_SCREEN(TInfoScreen, TQ41_05,
                {.caption = ItemScreenCaption("T2"),
                 .help = 89,
                 .texts = {"Your tax offset amount will be worked out for you at the tax estimate section."},
                 .onNext = GoToScreen(5706)});

QIVO_REGISTER_KIT_SCREEN(TQT3_02, TKitKind::Information,
                         {.caption = ItemScreenCaption("T3"),
                          .help = 663,
                          .texts = {"You are not entitled to the senior Kelvandians tax offset.",
                                    "The next screens ask whether you are entitled to the pensioner tax offset."}});
// The boxes are declared with 0 and not with a field number: the class itself unpacks field 411
// into them and packs them again.
QIVO_REGISTER_KIT_SCREEN(
    TQ02_03, TKitKind::Entry,
    {.caption = ItemScreenCaption("T3"),
     .help = 386,
     .texts = {"<T1>Select the pensioner tax offset code that applies to you.<.>"},
     .controls = {Check(0, "", "S – single, widowed or separated at any time during the year").Named("SCheckBox"),
                  Check(0, "", "P – lived with a spouse").Named("PCheckBox"),
                  Check(0, "", "I – had to live apart due to illness or because one of you was in a nursing home")
                      .Named("ICheckBox")}});
QIVO_KIT_SCREEN(TInfoScreen, TQ02_05,
                {.caption = ItemScreenCaption("T3"),
                 .help = 89,
                 .texts = {"Your tax offset amount will be worked out for you at the tax estimate section."},
                 .onNext = GoToScreen(kItemT4)});
// Next on TQT3_02 leads here when no pension and no tax withheld is stored; the pensioner codes
// have been cleared by then.
QIVO_KIT_SCREEN(
    TInfoScreen, TQT3_08,
    {.caption = ItemScreenCaption("T3"),
     .help = 14,
     .texts = {"You did not show a Kelvandian Government pension or allowance at item 6, so you cannot claim "
               "the pensioner tax offset."},
     .onNext = GoToScreen(kItemT4)});
QIVO_KIT_SCREEN(TInfoScreen, TQT3_09,
                {.caption = ItemScreenCaption("T3"),
                 .help = 23,
                 .texts = {"You are entitled to the senior Kelvandians tax offset, so the pensioner tax "
                           "offset is not available to you."},
                 .onNext = GoToScreen(kItemT4)});
