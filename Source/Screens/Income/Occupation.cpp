// Screen 503 (also shown on the progressive summary and in deduction items D1 to D5): the main
// salary or wage occupation, chosen from the occupation list and, for a broad occupation, from
// its particular occupations.

#include "AppMessages.h"
#include "CommonLists.h"
#include "FieldStore.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TextLbl.h"

#include <QComboBox>

namespace {

// The description is derived from the two occupation names, and the code is looked up from them;
// NextClicked writes all four fields together.
constexpr int OccupationCodeField = 38, DescriptionField = 39, OccupationField = 587, ParticularField = 2299;

// An empty result means that the page has no caption of its own, and Shown then leaves the window
// title alone.
QString PageCaption(int page) {
  switch (page) {
    case 3: return QStringLiteral("Occupation Description");
    case 36: return QString::fromUtf8(ItemScreenCaption("D1"));
    case 37: return QString::fromUtf8(ItemScreenCaption("D2"));
    case 38: return QString::fromUtf8(ItemScreenCaption("D3"));
    case 39: return QString::fromUtf8(ItemScreenCaption("D4"));
    case 40: return QString::fromUtf8(ItemScreenCaption("D5"));
    default: return {};
  }
}

bool DeductionPage(int page) { return page >= 36 && page <= 40; }

QStringList OccupationNames() {
  QStringList names;
  LoadOccupationNames(names);
  return names;
}

QStringList ParticularOccupations(const QString& occupation) {
  // Loaded at the first call and kept until the program ends, so the list is not read again for
  // each choice.
  static const TNamedLists groups = [] {
    TNamedLists g;
    LoadOccupationGroups(g);
    return g;
  }();
  QStringList particular;
  // Entries of groups with the same name are joined. The match is exact; an occupation without a
  // group gives an empty list.
  for (const auto& [name, entries] : groups)
    if (name == occupation) particular << entries;
  return particular;
}

// Lets the user choose an occupation in two steps. Shown restores the choice from the stored
// names, each change of a list updates the notice, and NextClicked writes the names, the
// description and the code and then picks the next position by the page on which the screen was
// opened.
class TQ03_03a : public TKitScreen {
 public:
  TQ03_03a(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // A code held in another type is dropped instead of converted; NextClicked looks it up again
    // from the names.
    if (GetFieldType(OccupationCodeField) != dtNumeric) {
      ClearField(OccupationCodeField);
      SetFieldType(OccupationCodeField, dtNumeric);
    }
    Notice()->SetKind(tlkAttention);
    Notice()->hide();
    // Connected before Shown runs, so restoring a stored choice updates the notice as well.
    for (QComboBox* list : {First(), Second()})
      connect(list, &QComboBox::currentIndexChanged, this, [this] { UpdateNotice(); });
  }

 protected:
  void Shown() override {
    // The first list is set before the second, whose entries depend on the occupation chosen. A
    // stored name that is not found gives index -1, which leaves the list without a choice.
    First()->setCurrentIndex(
        First()->findText(GetFieldStr(OccupationField), Qt::MatchExactly | Qt::MatchCaseSensitive));
    Second()->setCurrentIndex(
        Second()->findText(GetFieldStr(ParticularField), Qt::MatchExactly | Qt::MatchCaseSensitive));
    const QString caption = PageCaption(CurrentPage);
    if (!caption.isEmpty()) setWindowTitle(caption);
  }

  bool CheckValid() override {
    if (Frame().MovingBack()) return true;
    // An empty second list needs no choice. A missing choice in the first list is not refused
    // here; NextClicked deals with it on the deduction pages.
    if (Second()->count() > 0 && Second()->currentIndex() < 0) {
      return Refuse(
          QStringLiteral(
              "As you have selected a broad occupation category you must also choose a more particular occupation in "
              "the second drop-down list."),
          Second());
    }
    return true;
  }

  void NextClicked() override {
    MarkReviewed(QStringLiteral("TQ03_03a"));
    const QString first = FirstText(), second = SecondText();
    // "Teacher" and "Primary" give "Teacher Primary". The description is cut to 100 characters
    // while the names are stored whole, and the comparison below uses the cut text, so a long
    // description can still count as unchanged.
    const QString description = (second.isEmpty() ? first : first + QLatin1Char(' ') + second).left(100);
    // A negative result means that the names have no code; the code field then has to be empty for
    // the choice to count as unchanged.
    const int code = GetOccupationCode(NamePair());
    // Choosing the same occupation again is no change of the return.
    const bool unchanged = GetFieldStr(OccupationField) == first && GetFieldStr(ParticularField) == second &&
                           GetFieldStr(DescriptionField) == description &&
                           (code >= 0 ? !FieldEmpty(OccupationCodeField) && GetFieldRounded(OccupationCodeField) == code
                                      : FieldEmpty(OccupationCodeField));
    // Kept because the writes below may set the flag. For an unchanged choice the earlier value is
    // put back, so changes made elsewhere before this screen stay marked.
    const bool modified = DataModified;
    for (int f : {OccupationField, ParticularField, DescriptionField}) ResetField(f, dtNone);
    SetFieldStr(OccupationField, first);
    SetFieldStr(ParticularField, second);
    SetFieldStr(DescriptionField, description);
    if (code >= 0)
      SetFieldInt(OccupationCodeField, code);
    else
      ClearField(OccupationCodeField);
    DataModified = unchanged ? modified : true;

    // Tested after the fields are written, so it sees the new choice. Other pages accept an empty
    // occupation and move on.
    if (DeductionPage(CurrentPage) && FieldEmpty(OccupationField)) {
      ShowAppMessage(QStringLiteral("Main salary or wage occupation is required."));
      return;  // the same screen is shown again
    }
    // Page 38 must be tested before DeductionPage, which is also true for it: it goes to
    // sub-screen 3, while 36, 37, 39 and 40 go to 2.
    if (CurrentPage == 3)
      SetSubScreen(50);
    else if (CurrentPage == 38)
      SetSubScreen(3);
    else if (DeductionPage(CurrentPage))
      SetSubScreen(2);
    else
      MoveToNextSubScreen();
  }

 private:
  QComboBox* First() const { return Named<QComboBox>("OccupationLevel1ComboBox"); }
  QComboBox* Second() const { return Named<QComboBox>("OccupationLevel2ComboBox"); }
  TTextLbl* Notice() const { return Named<TTextLbl>("OccupationLbl"); }
  QString FirstText() const { return First()->currentIndex() >= 0 ? First()->currentText() : QString(); }
  QString SecondText() const { return Second()->currentIndex() >= 0 ? Second()->currentText() : QString(); }
  // "occupation|particular occupation"; the occupation alone while no particular one is chosen.
  QString NamePair() const {
    if (FirstText().isEmpty()) return {};
    return SecondText().isEmpty() ? FirstText() : FirstText() + QLatin1Char('|') + SecondText();
  }

  // Looks up the links by the same joined name that yields the code. No result and an empty list
  // both hide the notice.
  void UpdateNotice() {
    const std::optional<QStringList> links = GetOccupationHelpLinks(NamePair());
    Notice()->setVisible(links && !links->isEmpty());
  }
};
}  // namespace

// First, Second and Notice find their controls by the names given here, so a name changed in one
// place must be changed in the other.
QIVO_REGISTER_KIT_SCREEN(
    TQ03_03a, TKitKind::Entry,
    {
        .caption = ItemScreenCaption({"1", "3"}),
        .help = 9030,
        .texts = {"<T1>What is your main salary or wage occupation?<T0>\n"
                  "Choose the occupation that best describes the job from which you earned most of your salary or "
                  "wages. If the occupation has particular occupations, choose one of them in the second list."},
        .controls = {TwoLevelList("", OccupationNames, ParticularOccupations).Named("OccupationLevel"),
                     Paragraph("The ZRV has prepared special tax information for some occupations. To see "
                               "information on the common expenses you might incur, and the claims that can and "
                               "cannot be made, see information for <C12;T4;J60>specific occupations<.>.")
                         .Named("OccupationLbl")},
    });
