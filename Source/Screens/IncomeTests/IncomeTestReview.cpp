/*
 * Builds and runs a screen that lists a chosen set of income tests, each with its amount, an
 * attention icon, a Worksheet button and a note if it was already reviewed. The screen number read
 * at construction selects the title and the text, and is later handed to the subclass to choose
 * the next position. A Worksheet button stores that number in field 2735 before moving to the
 * detail screen, which lets the item return here. Showing the screen refreshes the notes and
 * registers the Next hook, which checks the answered flags before the subclass moves on.
 */
#include "IncomeTestReview.h"

#include "FieldStore.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "ScreenControls.h"
#include "ScreenKit.h"
#include "ScreenNavigationConfig.h"
#include "SectionSummary.h"
#include "TaxQuestions.h"
#include "TextLbl.h"
#include "WordRoom.h"

#include <QPushButton>

namespace {

// The table below is indexed by test number less one, so its order must stay that of IT1 to IT7.
struct TReviewItem {
  const char* key;
  const char* caption;
  int help;
  int resultField;
};
// Income tests 1 to 7: their question's key, caption, help topic and result field; the answered
// flag of test k is 2727 + k, its detail screen 31k2.
constexpr TReviewItem kTests[] = {
    {"FringeBenefits", "Total reportable fringe benefits amounts", 664, 126},
    {"EmployerSuperContributions", "Reportable employer superannuation contributions", 666, 2680},
    {"TaxFreeGovtPensions", "Tax-free government pensions", 1224, 2681},
    {"TargetForeignIncome", "Target foreign income", 1223, 2682},
    {"NetFinInvLoss", "Net financial investment loss", 1225, 2683},
    {"NetRentalPropertyLoss", "Net rental property loss", 1226, 2684},
    {"ChildSupport", "Child support you paid", 1227, 2685},
};
// Takes the test number from 1, not the table index: IT1 gives 2728 and IT7 gives 2734.
int AnsweredField(int item) { return 2727 + item; }

// A screen number without a case gives an empty title.
QString Caption(int screenNumber) {
  switch (screenNumber) {
    case 1818: return QString::fromUtf8(ItemScreenCaption("16"));
    case 6561: return QString::fromUtf8(ItemScreenCaption("T13"));
    case 3203: return QString::fromUtf8(ItemScreenCaption("12"));
    case 5612: return QString::fromUtf8(ItemScreenCaption("T2"));
    case 5310: return QString::fromUtf8(ItemScreenCaption("T3"));
    case 7511: return QString::fromUtf8(ItemScreenCaption("M2"));
    case 7908: return QStringLiteral("HELP and SFSS");
    case 5535: return QString::fromUtf8(ItemScreenCaption("T1", "Spouse"));
    case 5536: return QString::fromUtf8(ItemScreenCaption("T1", "Child-housekeeper"));
    case 5538: return QString::fromUtf8(ItemScreenCaption("T1", "Housekeeper"));
    case 6246:
    case 6247:
    case 6249: return QString::fromUtf8(ItemScreenCaption("T8"));
    case 6409: return QString::fromUtf8(ItemScreenCaption("T10"));
    default: return {};
  }
}

// Returns the number of the <s1> to <s3> section of kText to show. For example, 5612 gives 3,
// while 1818 has no case and gets the general text, 1.
int TextSection(int screenNumber) {
  switch (screenNumber) {
    case 6561: return 2;
    case 3203:
    case 5612:
    case 5310: return 3;
    default: return 1;
  }
}

// The constructor splits this at the newlines, so each section must stay on one line of its own
// and keep the number that TextSection returns for it.
const char* kText =
    "<s1>To complete this item you need the amounts of the income tests listed below. Click the "
    "<T1>Worksheet<T0> button of an income test to enter or check its amounts; you come back to this screen "
    "afterwards. You only need to complete the income tests you have not yet reviewed.\n"
    "<s2>To work out whether you are entitled to the entrepreneurs tax offset you need the amounts of the income "
    "tests listed below. Click the <T1>Worksheet<T0> button of an income test to enter or check its amounts; you "
    "come back to this screen afterwards. You only need to complete the income tests you have not yet reviewed.\n"
    "<s3>Your entitlement at this item depends on your income, which includes the amounts of the income tests "
    "listed below. Click the <T1>Worksheet<T0> button of an income test to enter or check its amounts; you come "
    "back to this screen afterwards. You only need to complete the income tests you have not yet reviewed.";

constexpr int Margin = 8, RowHeight = 30;
}  // namespace

// The screen number is captured once, so the title, text and next step stay consistent even after
// the position changes. `items` is moved from here, so the body must use FItems. Its values must
// lie within 1 to 7, since they index kTests without a check.
TIncomeTestReviewScreen::TIncomeTestReviewScreen(const QString& className, std::vector<int> items, QWidget* owner)
    : TChildForm(owner), FClassName(className), FItems(std::move(items)), FScreenNumber(CurrentScreenNumber()) {
  setObjectName(className);
  setWindowTitle(Caption(FScreenNumber));
  TChildForm::HelpContext = 1246;
  ShowNextButton = ShowCloseButton = true;
  resize(640, 440);

  auto* text = new TTextLbl(this);
  text->setObjectName(QStringLiteral("TextLbl1"));
  text->setGeometry(Margin, Margin, 620, 60);
  text->SetCalculateHeight(true);
  text->SetText(QString::fromUtf8(kText).split(QLatin1Char('\n')));
  text->SetCurrentSection(TextSection(FScreenNumber));
  // The section must be chosen and laid out before the height is read below, as the rows start
  // under the text.
  text->Refresh();

  int y = text->y() + text->height() + 2 * Margin;
  for (int k : FItems) {
    const TReviewItem& t = kTests[k - 1];
    auto* line = new TTextLbl(this);
    line->setObjectName(QStringLiteral("ItemLbl%1").arg(k));
    line->setGeometry(Margin, y + 4, 420, 22);
    // The arguments fill %1 to %5 in order: key, help topic, test number, caption and result
    // field. The key and the field number are what the two handlers below work from.
    line->SetText(QStringLiteral("<AL;X2;i%1><AL;X26;C12;J%2>IT%3<J;.><AL;X60>%4<AR;X415;V%5><.>")
                      .arg(QString::fromLatin1(t.key))
                      .arg(t.help)
                      .arg(k)
                      .arg(QString::fromLatin1(t.caption))
                      .arg(t.resultField));
    TMarkupEvents& events = line->TagEvents();
    // A non-zero amount is formatted with a dollar sign. For zero the field's own text is used, so
    // that the store decides how a zero or an empty field reads.
    events.onScreenTag = [](int field) {
      const double amount = GetFieldVal(field, true);
      return EscapeMarkupText(amount != 0 ? QStringLiteral("$") + FormatFloat(QStringLiteral("###,###,###.##"), amount)
                                          : GetFieldAsText(field));
    };
    // An unknown key gives a negative number, which must be ruled out before the cast to the
    // enumeration.
    events.onIconTag = [](const QString& key) {
      const int q = StrToTaxQuestion(key);
      return q >= 0 && GetTaxQuestionStatus(static_cast<TTaxQuestion>(q)) == 1 ? tlkAttention : tlkNone;
    };
    auto* button = new QPushButton(QStringLiteral("Worksheet"), this);
    button->setObjectName(QStringLiteral("WorksheetBtn%1").arg(k));
    button->setGeometry(440, y, 90, 26);
    GrowToWords(button);
    connect(button, &QPushButton::clicked, this, [this, k] { OpenWorksheet(k); });
    // Each button opens the worksheet of its income test ("Worksheet, IT1 Total reportable ...").
    SetNameContext(button, QStringLiteral("IT%1 %2").arg(k).arg(QString::fromLatin1(t.caption)));
    auto* note = new TTextLbl(this);
    note->setObjectName(QStringLiteral("ReviewedLbl%1").arg(k));
    note->setGeometry(Margin + 60, button->geometry().bottom() + 1, 400, 18);
    note->SetText(QStringLiteral("You have already reviewed this item."));
    note->setVisible(FieldChecked(AnsweredField(k)));
    // A row normally takes 50 pixels. A button that GrowToWords has made higher than 34 pushes the
    // next row down instead: at a height of 40 the next row starts at y + 56.
    y = std::max(y + RowHeight + 20, button->geometry().bottom() + 17);
  }
  DistinguishSharedNames(this);
  Loaded();
}

// The notes are set again here because a visit to a worksheet can check an answered flag after the
// constructor has run.
void TIncomeTestReviewScreen::FormShow(QObject*) {
  for (int k : FItems)
    if (auto* note = findChild<TTextLbl*>(QStringLiteral("ReviewedLbl%1").arg(k)))
      note->setVisible(FieldChecked(AnsweredField(k)));
  RegisterNextHook([this](QObject* sender) { NextHook(sender); });
}

void TIncomeTestReviewScreen::OpenWorksheet(int item) {
  // This is the number the item's jump returns to. Back on a detail screen with a table clears it,
  // which ends the visit.
  SetFieldInt(2735, FScreenNumber);
  // The worksheet is the detail screen 31k2, so test 2 gives 3100 + 20 + 2 = 3122; the Yes/No
  // question 3121 is passed over.
  SetPositionToScreen(3100 + item * 10 + 2);
  Frame().PostShowCurrentScreen();
}

void TIncomeTestReviewScreen::NextHook(QObject* sender) {
  if (Frame().IsNextButton(sender)) {
    SetFieldChecked(OwnAnsweredField());
    // Next counts every listed test as answered, including those whose worksheet was not opened.
    for (int k : FItems) SetFieldChecked(AnsweredField(k));
  }
  // This runs for any sender, while the flags above are checked for the Next button alone.
  SetNextPosition(FScreenNumber);
}
