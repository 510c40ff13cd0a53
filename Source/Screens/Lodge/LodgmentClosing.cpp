// Screen 8220: the closing screen after a lodgment. When the download brought reminders of
// returns not lodged (field 2710, the reminders kept in field 2709), it names the overdue years.

#include "FieldStore.h"
#include "LodgeScreens.h"
#include "LodgmentPath.h"
#include "StoredDownload.h"
#include "TextLbl.h"

#include <QPushButton>
#include <algorithm>

namespace {

constexpr int kReminders = 2709;
constexpr int kShowReminders = 2710;

// The years of the stored reminders, the latest first. Only whole years are taken from the
// download.
QList<int> OverdueYears() {
  QList<int> years;
  // The refusal value asks for no data instead of an error; the loop below then decides what
  // counts as a year.
  const TStoredDownload stored(kReminders, TStoredRefusal::NoData);
  for (const TStoredElement& reminder : ArrayItems(ChildElement(stored.Data(), QStringLiteral("NonLodgerReminders")))) {
    // A missing year becomes empty text, which toInt refuses. So "2007" is kept, while "", "0" and
    // "2007-08" are dropped. Two reminders for one year give that year twice.
    bool ok = false;
    const int year = ItemText(reminder, QStringLiteral("NonLodgmentYear")).value_or(QString()).trimmed().toInt(&ok);
    if (ok && year > 0) years << year;
  }
  // OverdueReturnsText names the years in the order it gets them, so this sort is what puts the
  // latest first.
  std::sort(years.begin(), years.end(), std::greater<>());
  return years;
}

const QString kLodgingLink = QStringLiteral(
    "<Hhttps://www.zrv.gov.kv/individuals/pathway.asp?mnu=890&mfp=001/002&pc=001/002/006&st=&cy=0>Lodging your tax "
    "return<.> on our website");

// The paragraph on the overdue years (none for four or more) and the one on the non-lodgment
// advice, with an empty line between them.
QStringList OverdueReturnsText(const QList<int>& years) {
  // The index is not checked here; the size tests below keep it within the list.
  const auto year = [&years](int i) { return QString::number(years[i]); };
  QString overdue;
  // With 2009, 2008 and 2007 the text reads "2009, 2008 and 2007"; with two years the comma part
  // falls away. For other sizes the paragraph stays empty.
  if (years.size() == 1)
    overdue = QStringLiteral("Our records indicate that you have an overdue tax return for ") + year(0) +
              QStringLiteral(
                  ". To find out more information on how to lodge this return, or to lodge any other "
                  "overdue returns you may have, go to ") +
              kLodgingLink + QStringLiteral(".");
  else if (years.size() == 2 || years.size() == 3)
    overdue = QStringLiteral("Our records indicate that you have overdue tax returns for ") +
              (years.size() == 2 ? year(0) : year(0) + QStringLiteral(", ") + year(1)) + QStringLiteral(" and ") +
              year(years.size() - 1) +
              QStringLiteral(
                  ". To find out more information on how to lodge these returns, or to lodge any other "
                  "overdue returns you may have, go to ") +
              kLodgingLink + QStringLiteral(".");
  // For four or more years the first entry is empty, so the advice paragraph follows two empty
  // lines.
  return {overdue, QString(),
          QStringLiteral("If you were not required to lodge a tax return, you can assist us to update your records "
                         "to reflect this by lodging a 'non lodgment advice' for the relevant income year(s). For "
                         "more information on lodging a 'non lodgment advice', go to ") +
              kLodgingLink + QStringLiteral(".")};
}

// The reminders label is declared empty and gets its text in Shown, where the layout is also
// redone, so each showing follows the fields as they are then.
class TLodgeScrQ : public TKitScreen {
 public:
  TLodgeScrQ(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowCloseButton = true;
    FeedbackButton = AddFeedbackButton(this);
  }

 protected:
  void Shown() override {
    HideInterviewHelp();
    if (TTextLbl* reminders = TextLabel(kRemindersLabel)) {
      // The flag is tested first: without it the stored download is not read, and the empty list
      // hides the label.
      const QList<int> years = FieldChecked(kShowReminders) ? OverdueYears() : QList<int>();
      reminders->setVisible(!years.isEmpty());
      if (!years.isEmpty()) {
        // The width is set before the text, so that the lines wrap to the screen and the label's
        // height is right when the stacking below reads it.
        reminders->resize(width() - 30, reminders->height());
        reminders->SetText(OverdueReturnsText(years));
        reminders->Refresh();
      }
    }
    // This comes last because it skips a hidden reminders label and places the button under
    // whatever is left.
    StackLabelsAndButtons(*this, {FeedbackButton});
  }

 private:
  // The position, counted from 0, of the empty sixth text in the declaration below. A text added
  // before that one moves it, and this number must follow.
  static constexpr int kRemindersLabel = 5;
  QPushButton* FeedbackButton = nullptr;
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TLodgeScrQ, TKitKind::Information,
    {
        .caption = "Thank you for using qivo",
        .texts = {"<T1>Thank you for lodging your tax return online.<T0>",
                  "Your return will usually be processed within 14 days. Please wait 21 days before calling us "
                  "about it.",
                  "If you owe tax, it is payable 21 days after the due date shown on your notice of assessment.",
                  "Keep your records and this return file: next year you can roll it over into your new return.",
                  "Click <T1>Next<T0> to review your tax estimate, or choose File, Exit to close the program.", ""},
        .onNext = [](TKitScreen&) { SetInterviewPosition(8101); },
        .showBack = false,
        .recordHistory = false,
    });
