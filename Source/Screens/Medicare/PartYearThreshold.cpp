// Item A2, the part-year tax-free threshold (screens 7101-7105): a taxpayer who became or
// stopped being a resident in the year gets 500 of threshold for each month as a resident
// (field 123, the months; field 124, the date of the change). The item continues to 7801.

#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "FormatSettings.h"
#include "JumpSetters.h"
#include "MedicareScreens.h"
#include "OtherItemAmounts.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TextLbl.h"

namespace {

QDate DateIn(const QString& text) { return ParseShortDate(text.trimmed()); }

// The deletion list covers what the later A2 screens store: the dates 513 and 515, the payment
// answer 458, and the results written on 7105. A field added to those screens belongs here too, or
// a No would leave it behind.
QIVO_KIT_SCREEN(TYesNoScreen, TQ47_01,
                {
                    .caption = ItemScreenCaption("A2"),
                    .help = 75,
                    .texts = {"<T1>In <@IncomeYear> did you:<T0>",
                              "•  become a Kelvandian resident for tax purposes, or\n•  stop "
                              "being a Kelvandian resident for tax purposes?"},
                    .deletion = {123, 124, 125, 458, 513, 515, 869, 975},
                    .onNo = DeleteItemThen(GoToScreen(7801)),
                });

// 7102: the dates the residency changed.
class TQ47_02 : public TKitScreen {
 public:
  using TKitScreen::TKitScreen;

 protected:
  // Refuses a date outside the income year. Both end days are accepted, and a text that gives no
  // valid date passes, so either field may be left empty. Going back skips the test, so a wrong
  // date does not hold the user on the screen.
  bool CheckValid() override {
    if (Frame().MovingBack()) return true;
    for (int f : {513, 515}) {
      const QDate d = DateIn(EditFor(f)->text());
      if (d.isValid() && (d < QDate(2009, 7, 1) || d > QDate(2010, 6, 30))) {
        return Refuse(QStringLiteral("The date the change in residency status occurred must be between ") +
                          QStringLiteral("01/07/2009") + QStringLiteral(" and ") + QStringLiteral("30/06/2010") +
                          QStringLiteral("."),
                      EditFor(f), mtError);
      }
    }
    return true;
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    // One valid date is enough to ask about government payments on 7103. With none, that answer
    // cannot change the result, so 7103 is skipped and 7105 shows the whole-year threshold.
    const bool changed = DateIn(EditFor(513)->text()).isValid() || DateIn(EditFor(515)->text()).isValid();
    SetPositionToScreen(changed ? 7103 : 7105);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQ47_02, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("A2"),
                             .captionWidth = 380,
                             .help = 75,
                             .controls = {DateEntry(513,
                                                    "If you became a Kelvandian resident for tax purposes in "
                                                    "<@IncomeYear>, enter the date this change occurred")
                                              .Named("TaxEdit1"),
                                          DateEntry(515,
                                                    "If you stopped being a Kelvandian resident for tax purposes "
                                                    "in <@IncomeYear>, enter the date this change occurred")
                                              .Named("TaxEdit2")},
                         });

// 7103: an assessable government payment keeps the whole-year threshold.
QIVO_KIT_SCREEN(
    TYesNoScreen, TQ47_02b,
    {
        .caption = ItemScreenCaption("A2"),
        .help = 75,
        .texts = {"<T1>Did you receive an assessable government pension, allowance or payment during "
                  "<@StartTaxYear_Long> to <@EndTaxYear_Long> other than youth allowance, newstart allowance, a "
                  "sickness allowance, a special benefit or a community development employment projects "
                  "payment?<T0>"},
        .onYes =
            [](TKitScreen&) {
              // The old state of 458 has to be read before it is set, so that repeating the same
              // answer does not mark the return as modified.
              if (!FieldChecked(458)) DataModified = true;
              SetFieldChecked(458);
              ClearScreenFields({869});
              SetPositionToScreen(7105);
            },
        .onNo =
            [](TKitScreen&) {
              // With 458 unchecked, 7105 works from the two dates instead of the whole year.
              SetFieldUnchecked(458);
              ClearScreenFields({869});
              SetPositionToScreen(7105);
            },
    });

// 7105: the months and the threshold they give.
class TQ47_02a : public TKitScreen {
 public:
  TQ47_02a(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    // The handler reads FThreshold when the label is drawn, not when it is installed, so Shown
    // must store the new amount before it calls Refresh.
    TextLabel(1)->TagEvents().onScreenTag = [this](int) { return FormatMoney(FThreshold, 0); };
  }

 protected:
  // Recomputes the item's results on each showing from the saved dates and the answer in 458. A
  // start date of 10/10/2009 alone gives month 4, so 123 becomes 13 - 4 = 9 and the threshold 9 *
  // 500 = 4500.
  void Shown() override {
    // Cleared first because neither branch below writes 124 when no month counts, and a date from
    // an earlier visit would otherwise remain.
    ClearScreenFields({124});
    const bool payment = FieldChecked(458);
    const QDate became = DateIn(GetFieldStr(513)), ceased = DateIn(GetFieldStr(515));
    // A government payment forces both months to 0. PartYearThresholdMonths then returns 0, which
    // PartYearThreshold takes as 12 months, giving 6000 whatever the dates say.
    const int b = payment ? 0 : IncomeYearMonth(became), c = payment ? 0 : IncomeYearMonth(ceased);
    const int months = PartYearThresholdMonths(b, c);
    // When both dates are given, the date of becoming a resident is the one kept in 124.
    if (b > 0)
      SetFieldStr(124, GetFieldStr(513));
    else if (c > 0)
      SetFieldStr(124, GetFieldStr(515));
    // Zero months stands for the whole year and leaves 123 empty rather than 0. This also happens
    // when residency ceased in the month just before it began, such as months 4 and 5: 4 - 5 + 1 =
    // 0, and the threshold is still 6000.
    if (months >= 1) {
      // Compared before the write, so that merely showing the screen again with the same months
      // does not mark the return as modified.
      if (GetFieldVal(123) != months) DataModified = true;
      SetFieldVal(123, months);
    } else {
      ClearScreenFields({123});
    }
    SetFieldVal(125, 0);
    FThreshold = PartYearThreshold(months);
    ClearScreenFields({975});
    TextLabel(1)->Refresh();
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    SetPositionToScreen(7801);
  }

 private:
  // The whole-year amount, 12 * 500, until Shown works out the real one.
  int FThreshold = 6000;
};
QIVO_REGISTER_KIT_SCREEN(TQ47_02a, TKitKind::Information,
                         {
                             .caption = ItemScreenCaption("A2"),
                             .help = 75,
                             .texts = {"Based on your answers, <@qivo> has worked out your tax-free threshold<.> "
                                       "amount.",
                                       "<X20>Your tax-free threshold is: <T1;V1>"},
                         });

}  // namespace
