// Item 16, deferred non-commercial business losses (page 18): one worksheet a business activity
// with a loss, the questions that decide whether the loss may be offset this year, and the summary
// that writes the first three activities into the return.

#include "AppMessages.h"
#include "BusinessScreens.h"
#include "CalcFields.h"
#include "CommonLists.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "Money.h"
#include "NonCommercialLosses.h"
#include "ProgramIdentity.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "WorksheetList.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <array>
#include <utility>
#include <vector>

namespace {

// The worksheet lists, lookups and selections below take this kind, so the entry screen, the
// follow-up questions and the summary work on one set of worksheets.
constexpr int kKind = BUSINESS_ACTIVITY_KIND;
// Field 710 holds the activity's description. The heading names it so that the user can tell which
// of several activities a question is about.
const char* const kHeading = "<T1>Business activity: <V710><T0>";

// The Yes and No answers below use this to drop fields that belong to the branch not taken, so
// that a changed answer leaves no stale entries behind.
void Clear(std::initializer_list<int> fields) {
  for (int f : fields) ClearField(f);
}

// The Yes of the item question: by what the return shows at items 13, 14 and 15.
QIVO_KIT_SCREEN(
    TYesNoScreen, TQDNCBL_02,
    {
        .caption = ItemScreenCaption("16"),
        .help = 142,
        .texts = {"<T1>Did you conduct a business activity:<T0>",
                  "• as a partner in a partnership that resulted in a loss, or\n• as a sole trader that resulted in "
                  "a loss?",
                  "<X8>A loss from a business activity may be offset against your other income only when you meet the "
                  "income requirement and one of the tests, or an exception applies."},
        .onYes =
            [](TKitScreen&) {
              // With none of the five fields filled the user goes to 1802. If 146 and 151 are both
              // empty but another is filled, say 387, the next screen is 1803. If 146 or 151 is
              // filled it is 1804, whatever the other three hold.
              bool any = false;
              for (int f : {146, 151, 387, 163, 164}) any = any || !FieldEmpty(f);
              SetPositionToScreen(!any ? 1802 : FieldEmpty(146) && FieldEmpty(151) ? 1803 : 1804);
            },
        .onNo =
            [](TKitScreen&) {
              // The screen is marked as reviewed only if DeleteItemData returns true. The move to
              // 1901 happens either way.
              if (DeleteItemData(DeferredLossItemFields(), true)) MarkReviewed(QStringLiteral("TQDNCBL_02"));
              SetPositionToScreen(1901);
            },
    });

// Next leaves the item for 1901, because without any income or loss at items 13 to 15 there is no
// activity to enter here.
QIVO_KIT_SCREEN(TInfoScreen, TQDNCBL_03,
                {
                    .caption = ItemScreenCaption("16"),
                    .help = 142,
                    .texts = {"<T1>You have not shown any income or loss at:<T0>",
                              "• item 13 – Partnerships and trusts,\n• item 14 – Personal services "
                              "income, or\n• item 15 – Net income or loss from business.",
                              "Complete those items first if you had a business activity loss."},
                    .onNext = [](TKitScreen&) { SetPositionToScreen(1901); },
                });
// Only the partnership part is ruled out here, so Next still goes on to the worksheets at 1805.
QIVO_KIT_SCREEN(TInfoScreen, TQDNCBL_05,
                {
                    .caption = ItemScreenCaption("16"),
                    .help = 142,
                    .texts = {"<T1>You have not shown any income or loss at item 13, so you have no "
                              "deferred losses from partnerships.<T0>",
                              "Enter each business activity you carried on as a sole trader that "
                              "resulted in a loss."},
                    .onNext = [](TKitScreen&) { SetPositionToScreen(1805); },
                });
// Next leads to the same worksheets as the message about item 13; the two screens differ in what
// they explain beforehand.
QIVO_KIT_SCREEN(TInfoScreen, TQDNCBL_04,
                {
                    .caption = ItemScreenCaption("16"),
                    .help = 30,
                    .texts = {"<T1>Partnerships<T0>",
                              "Special rules apply to losses from business activities carried on in "
                              "partnership. Enter each activity that resulted in a loss, as a partner "
                              "or as a sole trader."},
                    .onNext = [](TKitScreen&) { SetPositionToScreen(1805); },
                });

// 1805: one worksheet a business activity with its loss.
class TQDNCBL_06 : public TKitScreen {
 public:
  TQDNCBL_06(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    // The explanations are read on the screen; Tab goes through the entries only.
    SetAutoTabOrder(false);
    for (TTextLbl* label : findChildren<TTextLbl*>()) label->setFocusPolicy(Qt::NoFocus);
  }

 protected:
  // The description is a combo box here, but screen 1813 shows the same field 710 as a plain edit,
  // so this cast does not hold there.
  QComboBox* Description() const { return qobject_cast<QComboBox*>(ControlFor(710)); }
  // The list is found by its name because the loss type is spread over two fields, 711 and 712,
  // and has no single field number to look it up by.
  QComboBox* Type() const { return Named<QComboBox>("TypeComboBox"); }
  // Reads the edits, so it sees amounts not yet stored. Either production loss is enough, but it
  // must exceed ENTERED_ZERO_UNITS, so a typed zero is no loss. The prior-year amount in 725 is
  // not looked at, as its caption says it is already included in the loss.
  bool Loss() const {
    return ToUnits(EditFor(728)->NumValue()) > ENTERED_ZERO_UNITS ||
           ToUnits(EditFor(729)->NumValue()) > ENTERED_ZERO_UNITS;
  }
  // NextClicked leaves a worksheet number behind, so coming back from the follow-up questions
  // lands on the same activity. The flag is dropped before the worksheet is opened, so a further
  // pass through here does not open it again.
  void Shown() override {
    if (ReopenWorksheet) {
      ReopenWorksheet = false;
      Frame().OpenWorksheet(kKind, ReopenWorksheetNumber);
      return;
    }
    // The review key includes the description, so each activity has its own review state. It is
    // marked as soon as the panel is shown, so the panel does not come up again for that
    // description unless the lookup is flagged anew.
    const QString description = GetFieldStr(710);
    if (!description.isEmpty() && LookupNeedsReview(QStringLiteral("Q15.DeferredWorksheets") + description)) {
      ShowReviewPanel(true);
      MarkLookupReviewed(QStringLiteral("Q15.DeferredWorksheets") + description);
    }
  }
  // The type appears as a list and as two check boxes, and all of them must be reset together. The
  // box names are built from the captions, which is why one of them contains a space.
  void ClearType() {
    Type()->setCurrentIndex(-1);
    for (const char* n : {"TypePartnershipCheckBox", "TypeSole traderCheckBox"})
      if (auto* box = Named<QCheckBox>(n)) box->setChecked(false);
  }
  // Checks that description, loss type and loss amount are given together. Moving back skips these
  // checks, so a half-filled worksheet does not hold the user on the screen.
  bool CheckValid() override {
    if (!Frame().MovingBack()) {
      const QString description = Description()->currentText();
      const bool amounts = !EditFor(728)->text().trimmed().isEmpty() || !EditFor(729)->text().trimmed().isEmpty() ||
                           !EditFor(725)->text().trimmed().isEmpty();
      // Taken before ClearType can reset the list. With a type chosen but no description or
      // amounts, the type is cleared and the user is still told to select a worksheet or enter a
      // description; a second Next finds nothing entered and passes.
      const bool typed = Type()->currentIndex() >= 0;
      if (description.isEmpty() && !amounts) ClearType();
      // Read again because ClearType may just have emptied the list.
      const bool type = Type()->currentIndex() >= 0;
      const bool loss = Loss();
      const bool named = !description.trimmed().isEmpty();
      auto error = [this](const char* text) { return Refuse(QString::fromUtf8(text), nullptr, mtError); };
      // The case with both parts absent comes first; otherwise the user would be told about the
      // type, fix it, and then be stopped again for the amount.
      if (named && !loss && !type)
        return error(
            "Details entered are incomplete. Either complete the loss amount\rand select the type of loss "
            "or clear the business activity description entered.");
      if (named && !type) return error("Details entered are incomplete. Select the type of loss.");
      if (named && !loss) return error("Details entered are incomplete.  Complete the loss amount.");
      if (!named && type && loss) return error("Business activity description must be present.");
      // What is left here is a loss without a type, or the type that was cleared above. Naming the
      // description box as the control points the user to where the entry is needed.
      if (!named && (loss || typed))
        return Refuse(QStringLiteral("You must select a current worksheet or enter a description for business "
                                     "activity."),
                      Description());
    }
    return TKitScreen::CheckValid();
  }
  // Field 723 records a passive investment answer that belongs to partnership losses. Changing an
  // activity to sole trader must drop it, as that path does not ask the question again.
  void StoreDerivedFields() override {
    if (Type()->currentText() == QLatin1String("Sole trader")) ClearField(723);
  }
  // Picks the next question for this activity. A blank description means there is nothing to ask,
  // so it goes to 1815, where another activity can be added.
  void NextClicked() override {
    StoreDerivedFields();
    MarkReviewed(GetScreenName());
    // The order matters: a partnership goes to the passive income question at 1806 even when a tax
    // break was claimed. A sole trader gets the tax break question at 1817 only if field 2614
    // holds an amount other than zero, and otherwise starts with the exceptions at 1808.
    if (Description()->currentText().trimmed().isEmpty())
      SetPositionToScreen(1815);
    else if (Type()->currentText() == QLatin1String("Partnership"))
      SetPositionToScreen(1806);
    else if (!FieldEmpty(2614) && !FieldZero(2614, false))
      SetPositionToScreen(1817);
    else
      SetPositionToScreen(1808);
    // These two shared values carry the activity through the chain: TActivityScreen reads them to
    // choose its worksheet, and Shown above reads them on the way back. The answers at 1815 switch
    // the flag off again.
    ReopenWorksheet = true;
    ReopenWorksheetNumber = Frame().GetWorksheetNumber();
  }
};
QIVO_REGISTER_KIT_SCREEN(
    TQDNCBL_06, TKitKind::Worksheet,
    {
        .caption = ItemScreenCaption("16"),
        .help = 297,
        .texts = {"<T1>Complete one worksheet for each business activity that resulted in a net loss.<T0>"},
        .controls =
            {Combo(710, "Description of business activity", {}, 100).WithEntries(IndustryDescriptions).Width(330),
             ListPair("Type of loss", 711, "Partnership", 712, "Sole trader").Named("Type"),
             Amount(728, "Primary production loss amount"), Amount(729, "Non-primary production loss amount"),
             Amount(725, "Amount of deferred loss from a prior year included in the loss")},
        .worksheetKind = kKind,
    });

// The screens of one activity after its worksheet: the activity's worksheet (the reopened one,
// else the first) is in the window while the screen is shown.
class TActivityScreen : public TWorksheetChainScreen {
 public:
  // The number is read once, when the screen is built. After Next on worksheet 3 the follow-up
  // screens work on worksheet 3; with the flag off they fall back to worksheet 1.
  TActivityScreen(const TKitDeclaration& d, QWidget* owner)
      : TWorksheetChainScreen(d, owner, kKind, ReopenWorksheet ? ReopenWorksheetNumber : 1) {}
};

// A Yes/No question of the activity's chain.
struct TActivityQuestion {
  // The field changes that go with each answer. They act on the worksheet in the window, so that
  // must be the activity being asked about.
  std::function<void()> yes, no;
  // The screens that follow Yes and No, in the same order as the two functions, since the
  // questions below fill this struct by position.
  int yesScreen, noScreen;
};
// Keeps the questions down to data: each answer hands its field changes and its next screen to
// Answer together, so a question needs no click handlers of its own.
class TActivityYesNo : public TActivityScreen {
 public:
  TActivityYesNo(const TKitDeclaration& d, QWidget* owner, TActivityQuestion q)
      : TActivityScreen(d, owner), FQuestion(std::move(q)) {}

 protected:
  void YesClicked() override { Answer(FQuestion.yes, FQuestion.yesScreen); }
  void NoClicked() override { Answer(FQuestion.no, FQuestion.noScreen); }

 private:
  TActivityQuestion FQuestion;
};

// Defines and registers a question in one step. The question must be wrapped in parentheses when
// passed, because braces do not shield commas from the preprocessor; the commas of the screen
// description are caught by the variadic part.
#define QIVO_ACTIVITY_QUESTION(Class, Question, ...)                                        \
  class Class : public TActivityYesNo {                                                     \
   public:                                                                                  \
    Class(const TKitDeclaration& d, QWidget* owner) : TActivityYesNo(d, owner, Question) {} \
  };                                                                                        \
  QIVO_REGISTER_KIT_SCREEN(Class, TKitKind::YesNo, __VA_ARGS__)

// Asked of partnership losses. Yes leads to 1807 and ends the questions for this activity, while
// No goes on to the tax break question at 1817.
QIVO_ACTIVITY_QUESTION(TQDNCBL_17,
                       (TActivityQuestion{[] {
                                            // The ruling's type, year and number belong to the
                                            // Commissioner's discretion, which a passive
                                            // investment loss does not need, so any kept from an
                                            // earlier pass are removed.
                                            Clear({724, 727, 726});
                                            SetFieldChecked(723);
                                          },
                                          [] { Clear({723}); }, 1807, 1817}),
                       {
                           .caption = ItemScreenCaption("16"),
                           .help = 238,
                           .texts = {kHeading,
                                     "<T1>Was this partnership loss derived from passive investment "
                                     "income?<T0>"},
                       });

// Declared with its own factory so that it is built as a TActivityScreen. That puts the current
// activity's worksheet in the window, which the heading needs for its description.
const TKitDeclaration* const g_TQDNCBL_18 = DeclareKitScreenLazily(
    QStringLiteral("TQDNCBL_18"), TKitKind::Information,
    [] {
      return TScreenSpec{
          .caption = ItemScreenCaption("16"),
          .help = 238,
          .texts = {kHeading, "<T1>The loss from passive investment income may be offset this year.<T0>",
                    "No further information is required for this activity."},
          .onNext = [](TKitScreen&) { SetPositionToScreen(1815); },
      };
    },
    [](const TKitDeclaration& d, QWidget* owner) -> TKitScreen* { return new TActivityScreen(d, owner); });

// The first of three questions in a row: exceptions, then tests, then discretion. Yes asks which
// exception applies at 1809; No moves to the tests at 1810.
QIVO_ACTIVITY_QUESTION(TQDNCBL_07,
                       (TActivityQuestion{[] {
                                            // An exception makes a ruling unnecessary, so its
                                            // details are dropped. The exception itself is ticked
                                            // on the next screen.
                                            Clear({724, 727, 726});
                                          },
                                          [] {
                                            // No exception applies, so a tick left from an earlier
                                            // Yes must go, or the activity would still count as
                                            // excepted.
                                            Clear({714, 715});
                                          },
                                          1809, 1810}),
                       {
                           .caption = ItemScreenCaption("16"),
                           .help = 197,
                           .texts = {kHeading,
                                     "<T1>Does this loss from this business activity come within one of the "
                                     "exceptions described below?<T0>",
                                     "• a primary production business, or a professional arts business, and\n• your "
                                     "assessable income from other sources, not including net capital gains, was "
                                     "less than $40,000."},
                       });

// 1809 and 1811: one box of several is ticked; one is required.
class TActivityChoice : public TActivityScreen {
 public:
  // Makes a group of check boxes behave like radio buttons that can also be left empty. Every
  // number in the list must belong to a check box on the screen, as the cast result is used
  // without a test.
  TActivityChoice(const TKitDeclaration& d, QWidget* owner, std::vector<int> boxes, const char* message)
      : TActivityScreen(d, owner), FBoxes(std::move(boxes)), FMessage(message) {
    for (int f : FBoxes) {
      auto* box = qobject_cast<QCheckBox*>(ControlFor(f));
      // The clicked signal comes from the user and is not sent by setChecked, so clearing the
      // other boxes does not run this handler again.
      connect(box, &QCheckBox::clicked, this, [this, box](bool on) {
        // Unticking a box leaves the group empty; it does not bring back an earlier choice.
        // CheckValid deals with the empty group.
        if (!on) return;
        // If 716 is ticked and the user ticks 717, this loop clears 716, and 718 and 719 as well.
        for (int other : FBoxes)
          if (ControlFor(other) != box) qobject_cast<QCheckBox*>(ControlFor(other))->setChecked(false);
      });
    }
  }

 protected:
  // Looks at the boxes on the screen instead of the fields, so the result does not depend on
  // whether the entries have been stored yet.
  bool Ticked() const {
    for (int f : FBoxes)
      if (qobject_cast<QCheckBox*>(ControlFor(f))->isChecked()) return true;
    return false;
  }
  // A tick is required only when going forward and only for an activity with a description; an
  // unnamed worksheet has nothing to classify.
  bool CheckValid() override {
    if (!Frame().MovingBack() && !FieldEmpty(710) && !Ticked()) {
      return Refuse(QString::fromUtf8(FMessage), ControlFor(FBoxes.front()), mtError);
    }
    return TActivityScreen::CheckValid();
  }
  // Must hold at least one field, because a refusal puts the user on the first box.
  const std::vector<int> FBoxes;
  // Only the pointer is kept, so the text must outlive the screen. The derived classes pass string
  // literals, which do.
  const char* const FMessage;
};

// Reached by Yes to the exceptions question. An exception settles the activity, so Next goes
// straight to 1815 and skips the tests and the discretion.
class TQDNCBL_08 : public TActivityChoice {
 public:
  TQDNCBL_08(const TKitDeclaration& d, QWidget* owner)
      : TActivityChoice(d, owner, {714, 715}, "Type of exemption business activity must be present.") {}

 protected:
  // The entries are committed before the position changes, while this activity's worksheet is
  // still the one on the screen.
  void NextClicked() override {
    Commit();
    SetPositionToScreen(1815);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQDNCBL_08, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("16"),
                             .help = 197,
                             .texts = {kHeading, "<T1>Which exception applies to this business activity?<T0>"},
                             .controls = {Check(714, "", "Professional arts business"),
                                          Check(715, "", "Primary production business")},
                         });

// Asked when no exception applies. Yes goes to 1811 to name the test, and No goes to the
// discretion question at 1812.
QIVO_ACTIVITY_QUESTION(TQDNCBL_09,
                       (TActivityQuestion{[] {
                                            // A passed test stands in for a ruling, so the
                                            // ruling's details are removed.
                                            Clear({724, 727, 726});
                                          },
                                          [] {
                                            // These four ticks are also what AnyFourTestActivity
                                            // looks for, so one left behind after a No could send
                                            // the user to 1818 without cause.
                                            Clear({716, 717, 718, 719});
                                          },
                                          1811, 1812}),
                       {
                           .caption = ItemScreenCaption("16"),
                           .help = 369,
                           .texts = {kHeading,
                                     "<T1>Did you meet the income requirement and pass one of the four tests below "
                                     "for this business activity?<T0>",
                                     "• assessable income from the activity of at least $20,000;\n• a profit in three "
                                     "of the past five years;\n• real property used in the activity of at least "
                                     "$500,000;\n• other assets used in the activity of at least $100,000."},
                       });

class TQDNCBL_10 : public TActivityChoice {
 public:
  TQDNCBL_10(const TKitDeclaration& d, QWidget* owner)
      : TActivityChoice(d, owner, {716, 717, 718, 719}, "Type of business activity test must be present.") {}

 protected:
  // With a test ticked the user is asked for another activity at 1815. An empty group can get this
  // far when the description is empty, since CheckValid then asks for nothing; that case goes
  // directly to the summary at 1816.
  void NextClicked() override {
    Commit();
    SetPositionToScreen(Ticked() ? 1815 : 1816);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQDNCBL_10, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("16"),
                             .help = 369,
                             .texts = {kHeading, "<T1>Which test did this business activity pass?<T0>"},
                             .controls = {Check(716, "", "Assessable income test"), Check(717, "", "Profits test"),
                                          Check(718, "", "Real property test"), Check(719, "", "Other assets test")},
                         });

// The last way to offset the loss. Yes changes no fields, as 720 is set on leaving the ruling
// screen. No removes 720 and the ruling together and leads to the deferral message at 1814.
QIVO_ACTIVITY_QUESTION(TQDNCBL_11,
                       (TActivityQuestion{[] {},
                                          [] {
                                            Clear({720, 724, 727, 726});
                                          },
                                          1813, 1814}),
                       {
                           .caption = ItemScreenCaption("16"),
                           .help = 391,
                           .texts = {kHeading,
                                     "<T1>Will the Commissioner exercise his discretion for this business "
                                     "activity in this income year?<T0>"},
                       });

// 1813: the product or private ruling of the Commissioner's discretion.
class TQDNCBL_12 : public TActivityScreen {
 public:
  // Prepares the ruling entries: text fields for type and year, a locked description, and the
  // hints that follow the focus.
  TQDNCBL_12(const TKitDeclaration& d, QWidget* owner) : TActivityScreen(d, owner) {
    for (int f : {724, 727}) {
      // The text is read first because the field is reset to make it a string field; the value is
      // then put back, so an existing entry survives.
      const QString text = GetFieldStr(f);
      ResetField(f, dtString);
      SetFieldStr(f, text);
    }
    // The description is shown for orientation only. It identifies the activity and is changed on
    // the worksheet at 1805.
    EditFor(710)->setReadOnly(true);
    SetEditEnabled(EditFor(710), false, true);
    connect(TypeList(), &QComboBox::currentTextChanged, this, [this] { TypeChanged(); });
    Hint()->setObjectName(QStringLiteral("HintLbl"));
    // One filter on the screen watches all three entries, which lets the hint and the F8 key be
    // handled in a single place.
    for (QWidget* w : Entries()) w->installEventFilter(this);
    if (VisionImpairedMode) {
      // A screen reader goes from the activity through the ruling's type, year and number.
      SetAutoTabOrder(false);
      for (TTextLbl* label : findChildren<TTextLbl*>()) label->setFocusPolicy(Qt::NoFocus);
      QWidget* previous = EditFor(710);
      // The exchange returns the previous control and stores the current one, so the pairs linked
      // are description to type, type to year, and year to number.
      for (QWidget* w : Entries()) QWidget::setTabOrder(std::exchange(previous, w), w);
    }
  }

 protected:
  QComboBox* TypeList() const { return qobject_cast<QComboBox*>(ControlFor(724)); }
  QComboBox* YearList() const { return qobject_cast<QComboBox*>(ControlFor(727)); }
  TTextLbl* Hint() const { return NoteLabel(0); }
  // The order is also the tab order set up for screen readers, so changing it here changes how the
  // entries are read.
  std::array<QWidget*, 3> Entries() const { return {TypeList(), YearList(), EditFor(726)}; }
  // TypeChanged is called directly because loading a worksheet whose type is unchanged sends no
  // change signal, and the year list must still match the type.
  void Shown() override {
    TypeChanged();
    FHint.clear();
    Hint()->SetText(QString());
    Hint()->hide();
  }
  // Entering the type, the year or the number explains it below; leaving hides the explanation;
  // F8 there shows it in a message.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto entries = Entries();
    if (std::find(entries.begin(), entries.end(), watched) != entries.end()) {
      if (event->type() == QEvent::FocusIn) {
        // The text depends on which entry got the focus and, for the number, on the type chosen so
        // far: the example with a year is given for PR only.
        if (watched == TypeList())
          FHint = QStringLiteral(
              "Enter the type of ruling you have. 'PR' refers to a product ruling and 'AN' refers "
              "to a private ruling.");
        else if (watched == YearList())
          FHint = QStringLiteral(
              "Enter the year of your ruling. For example, for ruling PR20003/4, you would enter "
              "2003 as the\r\nyear. Do not show any / characters.");
        else if (TypeList()->currentText() == QLatin1String("PR"))
          FHint = QStringLiteral(
              "Enter the number of your ruling. For example, for ruling PR2003/40B, you would "
              "enter 40B as the\r\nnumber. Do not show any / characters.");
        else
          FHint = QStringLiteral("Enter the number of your ruling.");
        // The label shows the text without its line break, while FHint keeps the break for the F8
        // message.
        Hint()->SetText(QString(FHint).replace(QLatin1String("\r\n"), QLatin1String(" ")));
        Hint()->show();
      } else if (event->type() == QEvent::FocusOut) {
        Hint()->hide();
      } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F8) {
        ShowAppMessage(FHint);
        // The key has been dealt with, so it is kept from the entry. Focus events fall through to
        // the base class, and the entry still handles them normally.
        return true;
      }
    }
    return TActivityScreen::eventFilter(watched, event);
  }
  // A private ruling has no year, so choosing AN empties the year list and locks it. The list is
  // open for PR and also while no type is chosen.
  void TypeChanged() {
    const bool product = TypeList()->currentText() == QLatin1String("PR");
    if (TypeList()->currentText() == QLatin1String("AN")) YearList()->setCurrentIndex(-1);
    YearList()->setEnabled(product || TypeList()->currentIndex() < 0);
  }
  // Type, year and number are checked as a set, for a named activity and only when going forward.
  bool CheckValid() override {
    if (!Frame().MovingBack() && !FieldEmpty(710)) {
      const QString type = TypeList()->currentText().trimmed();
      // The last entry of the year list is a blank; trimming it makes that choice count as no
      // year.
      const QString year = YearList()->currentIndex() >= 0 ? YearList()->currentText().trimmed() : QString();
      const QString number = EditFor(726)->text().trimmed();
      const char* message = nullptr;
      // The first match wins, so the broad cases come before the narrow ones. PR with 2003 and no
      // number asks for the number; PR with 40B and no year, or 40B with no type, gets the list
      // message. PR, 2003 and 40B pass, and so does AN with a number and no year.
      if (type.isEmpty() && number.isEmpty() && year.isEmpty())
        message = "Enter type, year and number of product or private ruling.";
      else if (number.isEmpty() && year.isEmpty())
        message = "Enter year and number of product or private ruling.";
      else if (type == QLatin1String("PR") && !year.isEmpty() && number.isEmpty())
        message = "Enter number of product ruling.";
      else if (type.isEmpty())
        message = "Entry must match one of the drop-down list entries.";
      else if (type == QLatin1String("PR") && year.isEmpty())
        message = "Entry must match one of the drop-down list entries.";
      else if (type == QLatin1String("AN") && !year.isEmpty())
        message = "Year is not required for a private ruling.";
      if (message) {
        return Refuse(QString::fromLatin1(message), TypeList(), mtError);
      }
    }
    return TActivityScreen::CheckValid();
  }
  // The discretion is recorded here and not at the Yes of the question before, so 720 is set only
  // once the user moves on from the ruling's details.
  void NextClicked() override {
    SetFieldChecked(720);
    Commit();
    SetPositionToScreen(1815);
  }

 private:
  QString FHint;  // the explanation of the entry last entered
};
QIVO_REGISTER_KIT_SCREEN(TQDNCBL_12, TKitKind::Entry,
                         {
                             .caption = ItemScreenCaption("16"),
                             .help = 391,
                             .texts = {"<T1>Enter the details of the ruling for this business activity.<T0>"},
                             .controls = {TextEntry(710, "Business activity", 100), Combo(724, "Type", {"AN", "PR"}, 2),
                                          Combo(727, "Year",
                                                {"1998", "1999", "2000", "2001", "2002", "2003", "2004", "2005", "2006",
                                                 "2007", "2008", "2009", "2010", " "},
                                                4),
                                          TextEntry(726, "Number", 13)},
                             .notes = {""},  // the explanation of the entry that has the focus
                         });

// The end of the chain for a loss that met no exception or test and has no discretion. It uses its
// own factory for the same reason as the passive income message: the heading needs the activity's
// worksheet.
const TKitDeclaration* const g_TQDNCBL_13 = DeclareKitScreenLazily(
    QStringLiteral("TQDNCBL_13"), TKitKind::Information,
    [] {
      return TScreenSpec{
          .caption = ItemScreenCaption("16"),
          .help = 392,
          .texts = {kHeading, "<T1>The loss from this business activity is deferred.<T0>",
                    "You may be able to offset it against income from the same activity in a later income year."},
          .onNext =
              [](TKitScreen& screen) {
                // The deferral is recorded on Next, not when the message appears, so going back
                // from here leaves 721 as it was. A later Yes to the tax break question clears it.
                SetFieldChecked(721);
                screen.StoreDerivedFields();
                SetPositionToScreen(1815);
              },
      };
    },
    [](const TKitDeclaration& d, QWidget* owner) -> TKitScreen* { return new TActivityScreen(d, owner); });

// Some activity passed one of the four tests.
bool AnyFourTestActivity() {
  // Worksheets are numbered from 1 but their values are read by an index from 0, so worksheet 3 is
  // read at index 2.
  for (int n : WorksheetNumbers(kKind))
    for (int f : {716, 717, 718, 719})
      if (GetWorksheetValue(kKind, n - 1, f).toBool()) return true;
  return false;
}

QIVO_KIT_SCREEN(TYesNoScreen, TQDNCBL_14,
                {
                    .caption = ItemScreenCaption("16"),
                    .help = 297,
                    .texts = {"<T1>Did you have another business activity net loss?<T0>"},
                    .onYes =
                        [](TKitScreen&) {
                          // Without this, the worksheet screen would open the activity just
                          // finished instead of leaving the user free to enter another.
                          ReopenWorksheet = false;
                          SetPositionToScreen(1805);
                        },
                    .onNo =
                        [](TKitScreen&) {
                          // The chain for the last activity is over, so its number must not be
                          // picked up when the worksheets are next shown.
                          ReopenWorksheet = false;
                          // All four fields must be ticked; three of them count as not confirmed.
                          const bool confirmed =
                              FieldChecked(2728) && FieldChecked(2729) && FieldChecked(2732) && FieldChecked(2733);
                          // Screen 1818 comes in between only if some activity passed a test and
                          // the confirmation is incomplete. Otherwise the summary at 1816 follows
                          // at once.
                          SetPositionToScreen(AnyFourTestActivity() && !confirmed ? 1818 : 1816);
                        },
                });

// 1816: every activity with its loss; the first three (largest loss first) go into the return.
class TQDNCBL_15 : public TKitScreen {
  using A = TNonCommercialActivitiesTable;

 public:
  TQDNCBL_15(const TKitDeclaration& d, QWidget* owner) : TKitScreen(d, owner) {
    // The two totals must be currency fields before amounts go in. A field of another type is
    // cleared before its type changes, so no value of the old type is carried over; a field that
    // is already currency keeps its value.
    for (int f : {383, 391})
      if (GetFieldType(f) != dtCurrency) {
        ClearField(f);
        SetFieldType(f, dtCurrency);
      }
    for (int f : {383, 391}) SetEditEnabled(EditFor(f), false, true);
    // Every activity's row is worked out again as the summary is shown (Shown).
    MarkFilledWhenShown(Table());
    // Setting the key to 0 tells the grid that it has been handled, so its own action for that key
    // does not follow.
    Table()->OnKeyDown = [this](TXGrid* g, int& key, Qt::KeyboardModifiers) {
      // The rows are worked out from the worksheets, so an activity is removed there and not in
      // this table.
      if (key == Qt::Key_Delete) {
        key = 0;
        MessageDlg(QStringLiteral("Row deletion not allowed on this grid"), mtError, mbOK);
      }
      // The cursor passes over the hidden columns between the prior-year amount and the PP loss.
      if (key == Qt::Key_Right && g->Col() == A::DeferredPriorYear) {
        // Eight columns lie between the two, all of width 0. Stepping through them one at a time
        // would make the cursor seem to vanish.
        key = 0;
        g->SelectCell(A::PPLoss, g->Row());
      } else if (key == Qt::Key_Left && g->Col() == A::PPLoss) {
        key = 0;
        g->SelectCell(A::DeferredPriorYear, g->Row());
      }
    };
    if (VisionImpairedMode) {
      // A screen reader reads the table and then the two totals.
      SetAutoTabOrder(false);
      for (TTextLbl* label : findChildren<TTextLbl*>()) label->setFocusPolicy(Qt::NoFocus);
      QWidget* previous = Table();
      for (int f : {383, 391}) {
        // A disabled control cannot take the keyboard focus, so the totals are enabled here, after
        // the call above that locked them, to let Tab reach them.
        EditFor(f)->setEnabled(true);
        EditFor(f)->setFocusPolicy(Qt::StrongFocus);
        QWidget::setTabOrder(std::exchange(previous, EditFor(f)), EditFor(f));
      }
    }
  }

 protected:
  // Recalculates, fills the table, shows the totals and writes the return, in that order. The
  // industry codes are loaded first because WriteActivities looks up a code for each description.
  void Shown() override {
    LoadIndustryCodes();
    TNonCommercialBusinessLossCalculation calc;
    calc.Calculate(true);
    const int count = calc.Count();
    std::vector<QStringList> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      const TNonCommercialBusinessLoss& a = *calc.Activity(i);
      // The values are given by position and must match the table's fourteen columns. The three
      // blanks are the two used amounts and the net deferred loss, which are not filled here. The
      // loss amount has a hidden column but must be present, as the rows are sorted by it.
      rows.push_back({a.Description, a.BusinessType.trimmed(), a.LossType, a.DeferredPriorYear, a.LossAmount, QString(),
                      QString(), QString(), a.RulingCode, a.RulingYear, a.RulingNumber, a.RulingDetails,
                      a.PrimaryProductionLoss, a.NonPrimaryProductionLoss});
    }
    // Largest loss first, every activity written once in its place; the rows below are cleared.
    Table()->LoadRowsDescending(rows, A::LossAmount);
    // Read after the calculation, so the edits show the fields as they stand now and not as they
    // were when the screen was built.
    for (int f : {383, 391}) EditFor(f)->SetNumValue(GetFieldVal(f));
    WriteActivities();
  }
  // Copies the top three rows into numbered return fields. It relies on the table being sorted
  // already, since a row's place decides which set of fields it gets.
  void WriteActivities() {
    const TXGrid* g = Table();
    // These twelve fields are four groups of three: ruling type, year, number and the combined
    // text. They are emptied first so that an activity that dropped out or has no ruling number
    // leaves nothing behind.
    for (int f = 2085; f <= 2096; ++f) ClearField(f);
    for (const TTableRow& row : g->View()) {
      const int j = row.Number();
      if (j > 3) break;
      const QString description = row.Text(A::Description).trimmed();
      if (description.isEmpty()) continue;
      // Each activity has a block of six fields, so rows 1, 2 and 3 start at 227, 233 and 239.
      const int base = 227 + 6 * (j - 1);
      SetFieldStr(base, description);
      // The return takes a single letter, so "Partnership" becomes "P" and "Sole trader" becomes
      // "S".
      SetFieldStr(base + 1, row.Text(A::BusinessType).trimmed().left(1));
      SetFieldStr(base + 2, row.Text(A::LossType).trimmed().left(1));
      SetFieldVal(base + 3, CellValue(row, A::DeferredPriorYear));
      const int code = IndustryCodeOf(description);
      SetFieldVal(base + 4, code);
      // The code is also stored as text with leading zeros to five digits: 123 becomes "00123".
      // The fields for the three rows are 2129, 2135 and 2141.
      SetFieldStr(2129 + 6 * (j - 1), QString::asprintf("%5.5d", code));
      SetFieldVal(1338 + j, CellValue(row, A::LossAmount));
      const QString type = row.Text(A::RulingCode).trimmed(), year = row.Text(A::RulingYear).trimmed(),
                    number = row.Text(A::RulingNumber).trimmed();
      SetFieldStr(2084 + j, type);
      // A blank year, as with a private ruling, converts to 0.
      SetFieldVal(2087 + j, year.toInt());
      if (!number.isEmpty()) SetFieldStr(2090 + j, number);
      // The combined text holds letters and a slash, so the field is made a string field before it
      // is written.
      ResetField(2093 + j, dtString);
      // For example, PR, 2003 and 40B become "PR2003/40B".
      SetFieldStr(2093 + j, type + year + QLatin1Char('/') + number);
    }
  }
  void NextClicked() override {
    MarkReviewed(GetScreenName());
    SetPositionToScreen(1901);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQDNCBL_15, TKitKind::Table,
                         {
                             .caption = ItemScreenCaption("16"),
                             .help = 297,
                             .texts = {"<T1>The calculated loss information for your business activities:<T0>"},
                             .controls = {Amount(383, "Your share of deferred losses from partnership activities"),
                                          Amount(391, "Deferred losses from sole trader activities")},
                             .table = TKitTable{.field = TNonCommercialActivitiesTable::Layout.field,
                                                .columns = {"Description of\ractivity|0|0|100|0|T|F|0|||||-1|0|T|T|F|",
                                                            "Partnership /\rsole trader|0|0|11|0|T|F|0|||||-1|0|T|T|F|",
                                                            "Type of loss|0|0|40|0|T|F|0|||||-1|0|T|T|F|",
                                                            "Deferred from\rprior year|1|1|9|0|T|F|0|F||||-1|0|F|T|F|",
                                                            "Loss amount|1|1|9|0|T|F|0|F||||-1|0|F|T|F|",
                                                            "Used at item 12|1|1|9|0|T|F|0|F||||-1|0|F|T|F|",
                                                            "Used at item 14|1|1|9|0|T|F|0|F||||-1|0|F|T|F|",
                                                            "Net deferred loss|1|1|9|0|T|F|0|F||||-1|0|F|T|F|",
                                                            "RulingCode|0|0|2|0|T|F|0|||||-1|0|T|T|F|",
                                                            "RulingYear|0|0|4|0|T|F|0|||||-1|0|T|T|F|",
                                                            "RulingNumber|0|0|13|0|T|F|0|||||-1|0|T|T|F|",
                                                            "RulingDetails|0|0|20|0|T|F|0|||||-1|0|T|T|F|",
                                                            "PP loss\ramount|1|1|9|0|T|F|0|F||||-1|0|F|T|F|",
                                                            "NPP loss\ramount|1|1|9|0|T|F|0|F||||-1|0|F|T|F|"},
                                                .widths = {140, 85, 120, 80, 0, 0, 0, 0, 0, 0, 0, 0, 65, 65},
                                                .rows = 9,
                                                .titleLines = 2},
                         });

// 1817: a loss due solely to the small business and general business tax break; the losses so
// marked may not exceed the tax break claimed at item 15.
class TQDNCBL_19 : public TActivityScreen {
 public:
  using TActivityScreen::TActivityScreen;

 protected:
  // Tells whether the tax break claimed in field 2614 is large enough for all losses put down to
  // it, counting this one as if Yes had been answered. It must run before Answer changes 730,
  // because the starting sum depends on the old value.
  bool TaxBreakCovers() {
    // The limit is checked for sole traders only; any other activity passes without a calculation.
    if (!FieldChecked(712)) return true;
    // If 730 is already ticked, this loss comes up in the loop below and starting from it would
    // count it twice. If not, it is added here. With 3,000 and 2,000 on this worksheet and 4,000
    // already marked elsewhere, the sum is 9,000.
    TMoneyUnits sum = FieldChecked(730) ? 0 : SumFieldUnits({728, 729});
    // The calculation works from stored values, so what is on the screen is committed first.
    Commit();
    TNonCommercialBusinessLossCalculation calc;
    calc.Calculate(false);
    for (int i = 0; i < calc.Count(); ++i) {
      const TNonCommercialBusinessLoss& a = *calc.Activity(i);
      // A loss type beginning with 9 is the mark of a tax break loss; the others do not use up the
      // claim.
      if (a.LossType.startsWith(QLatin1Char('9'))) sum += ToUnits(a.LossAmount.toDouble());
    }
    // The calculation goes through the activities, so this one is selected again before the answer
    // writes its fields.
    SelectWorksheet(kKind, FNumber);
    // An exact match is allowed: a sum of 9,000 passes against 9,000 and fails against 8,000.
    // Comparing in money units avoids rounding differences.
    return sum <= FieldUnits(2614);
  }
  void YesClicked() override {
    if (!TaxBreakCovers()) {
      ShowInformation(QStringLiteral(
          "The total amount you recorded at this item that is solely due to a deduction claimed under the small "
          "business and general business tax break is greater than the amount you entered at item 15 – Net income "
          "or loss from business, for the small business and general business tax break. Use the Back button to "
          "correct the amounts you entered."));
      return;  // the question stays
    }
    // The tax break alone settles the loss, so exceptions, tests, discretion and deferral are all
    // removed before 730 is ticked, and no further question is asked about this activity.
    Answer(
        [] {
          Clear({714, 715, 716, 717, 718, 719, 720, 721});
          SetFieldChecked(730);
        },
        1815);
  }
  // No limit applies to a No, so there is no check. The activity then goes through the usual
  // questions, starting with the exceptions at 1808.
  void NoClicked() override {
    Answer([] { SetFieldUnchecked(730); }, 1808);
  }
};
QIVO_REGISTER_KIT_SCREEN(TQDNCBL_19, TKitKind::YesNo,
                         {
                             .caption = ItemScreenCaption("16"),
                             .help = 443,
                             .texts = {kHeading,
                                       "<T1>Is this loss due solely to a deduction you claimed under the small "
                                       "business and general business tax break?<T0>"},
                         });

}  // namespace
