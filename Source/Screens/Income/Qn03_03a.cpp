// Screen 503 (also shown on the progressive summary and in deduction items D1 to D5): the main
// salary or wage occupation, chosen from the occupation list and, for a broad occupation, from
// its particular occupations.

#include "AppMessages.h"
#include "ChildForm.h"
#include "CommonLists.h"
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "ReviewManager.h"
#include "ScreenTable.h"
#include "TextLbl.h"

#include <QComboBox>
#include <QKeyEvent>

namespace {

// Turns a choice from two linked lists into four stored fields: both names, a description joined
// from them and a numeric code looked up from the pair. A change in the first list refills the
// second, and a change in either updates the notice. FormShow restores the stored choice and
// registers the hooks for checking and for Next. NextClicked writes the fields and picks the
// following sub-screen from CurrentPage, because one form serves several pages.
constexpr int OccupationCodeField = 38, DescriptionField = 39, OccupationField = 587, ParticularField = 2299;

// An empty result means that the title set in the constructor stays.
QString PageCaption(int page) {
  switch (page) {
    case 3: return QStringLiteral("Occupation Description");
    case 36: return QStringLiteral("D1 – Deductions – Work-related car expenses");
    case 37: return QStringLiteral("D2 – Deductions – Work-related travel expenses");
    case 38: return QStringLiteral("D3 – Deductions – Work-related clothing, laundry and dry-cleaning expenses");
    case 39: return QStringLiteral("D4 – Deductions – Work-related self-education expenses");
    case 40: return QStringLiteral("D5 – Deductions – Other work-related expenses");
    default: return {};
  }
}

// On these pages, D1 to D5, NextClicked insists on an occupation.
bool DeductionPage(int page) { return page >= 36 && page <= 40; }

class TQ03_03a : public TChildForm {
 public:
  explicit TQ03_03a(QWidget* owner) : TChildForm(owner) {
    setObjectName(QStringLiteral("TQ03_03a"));
    resize(600, 440);
    setWindowTitle(QStringLiteral("1 && 3 – Income – Salary or wages && Employer lump sum payments"));
    HelpContext = 9030;
    ShowNextButton = ShowPrevButton = true;
    // A value held under another type is dropped before the field becomes numeric, so that
    // NextClicked can compare the code as a number.
    if (GetFieldType(OccupationCodeField) != dtNumeric) {
      ClearField(OccupationCodeField);
      SetFieldType(OccupationCodeField, dtNumeric);
    }

    auto* question = new TTextLbl(this);
    question->setObjectName(QStringLiteral("TextLbl1"));
    question->setGeometry(8, 8, 584, 40);
    question->SetCalculateHeight(true);
    question->SetText(QStringList{
        QStringLiteral("<T1>What is your main salary or wage occupation?<T0>"),
        QStringLiteral("Choose the occupation that best describes the job from which you earned most of your salary "
                       "or wages. If the occupation has particular occupations, choose one of them in the second "
                       "list.")});
    question->Refresh();
    // The height is read after Refresh because it follows the text: a question 60 high puts the
    // first list at 8 + 60 + 12 = 80.
    int y = question->y() + question->height() + 12;

    FLevel1 = new QComboBox(this);
    FLevel1->setObjectName(QStringLiteral("OccupationLevel1ComboBox"));
    FLevel1->setGeometry(8, y, 320, 24);
    QStringList names;
    LoadOccupationNames(names);
    FLevel1->addItems(names);
    // Filling an empty list makes its first entry current; -1 undoes that, so an untouched screen
    // counts as no choice.
    FLevel1->setCurrentIndex(-1);
    y += 32;
    FLevel2 = new QComboBox(this);
    FLevel2->setObjectName(QStringLiteral("OccupationLevel2ComboBox"));
    FLevel2->setGeometry(8, y, 320, 24);
    FLevel2->setEnabled(false);
    y += 40;
    LoadOccupationGroups(FGroups);

    FNotice = new TTextLbl(this);
    FNotice->setObjectName(QStringLiteral("OccupationLbl"));
    FNotice->setGeometry(8, y, 584, 40);
    FNotice->SetCalculateHeight(true);
    FNotice->SetKind(tlkAttention);
    FNotice->SetText(QStringLiteral(
        "The ZRV has prepared special tax information for some occupations. To see information on the common "
        "expenses you might incur, and the claims that can and cannot be made, see information for "
        "<C12;T4;J60>specific occupations<.>."));
    FNotice->Refresh();
    FNotice->hide();

    // Connected after the lists, the groups and the notice exist, since the handlers use all of
    // them and filling the first list would already have set them off.
    connect(FLevel1, &QComboBox::currentIndexChanged, this, [this] {
      FillParticularOccupations();
      UpdateNotice();
    });
    connect(FLevel2, &QComboBox::currentIndexChanged, this, [this] { UpdateNotice(); });
    FLevel1->installEventFilter(this);
    FLevel2->installEventFilter(this);
    Loaded();
  }

  QString GetScreenName() const override { return QStringLiteral("TQ03_03a"); }

  void FormShow(QObject* sender) override {
    // The stored choice and the title are set only when there is no sender; the hooks are
    // registered on every call.
    if (!sender) {
      // The first list must be set first: its signal fills the second, which would otherwise be
      // searched while empty. A stored name that is not found gives -1, no choice.
      FLevel1->setCurrentIndex(
          FLevel1->findText(GetFieldStr(OccupationField), Qt::MatchExactly | Qt::MatchCaseSensitive));
      FLevel2->setCurrentIndex(
          FLevel2->findText(GetFieldStr(ParticularField), Qt::MatchExactly | Qt::MatchCaseSensitive));
      const QString caption = PageCaption(CurrentPage);
      if (!caption.isEmpty()) setWindowTitle(caption);
    }
    RegisterNextHook([this](QObject*) { NextClicked(); });
    // The hook returns nothing, so a failed check is reported through the interview frame, if
    // there is one.
    RegisterCheckValidHook([this] {
      if (!CheckValid() && InterviewFrame()) InterviewFrame()->SetScreenValid(false);
    });
  }

 protected:
  // Backspace or space clears the list's choice.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if ((watched == FLevel1 || watched == FLevel2) && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Backspace || key == Qt::Key_Space) {
        // Clearing the first list also empties and disables the second through the signal. The key
        // is then reported as handled, since a space would otherwise open the list.
        static_cast<QComboBox*>(watched)->setCurrentIndex(-1);
        return true;
      }
    }
    return TChildForm::eventFilter(watched, event);
  }

 private:
  QString FirstText() const { return FLevel1->currentIndex() >= 0 ? FLevel1->currentText() : QString(); }
  QString SecondText() const { return FLevel2->currentIndex() >= 0 ? FLevel2->currentText() : QString(); }
  // "occupation|particular occupation"; the occupation alone while no particular one is chosen.
  QString NamePair() const {
    if (FirstText().isEmpty()) return {};
    return SecondText().isEmpty() ? FirstText() : FirstText() + QLatin1Char('|') + SecondText();
  }

  void FillParticularOccupations() {
    // Signals are held back so that refilling does not update the notice halfway; the handler of
    // the first list does it once afterwards.
    FLevel2->blockSignals(true);
    FLevel2->clear();
    for (const auto& [name, particular] : FGroups)
      if (name == FirstText()) FLevel2->addItems(particular);
    // Takes back the automatic choice of the first entry, which CheckValid would accept as the
    // user's own.
    FLevel2->setCurrentIndex(-1);
    FLevel2->blockSignals(false);
    // An occupation without particular ones leaves the list disabled, and CheckValid then asks for
    // nothing more.
    FLevel2->setEnabled(FLevel2->count() > 0);
  }

  void UpdateNotice() {
    // The notice needs a result with at least one link; no result and an empty list both hide it.
    const std::optional<QStringList> links = GetOccupationHelpLinks(NamePair());
    FNotice->setVisible(links && !links->isEmpty());
  }

  bool CheckValid() {
    // Going back is allowed with a half-made choice. An empty first list passes the test below
    // too, as the second then has no entries.
    if (Frame().MovingBack()) return true;
    if (FLevel2->count() > 0 && FLevel2->currentIndex() < 0) {
      ShowInformation(QStringLiteral(
          "As you have selected a broad occupation category you must also choose a more particular occupation in "
          "the second drop-down list."));
      return false;
    }
    return true;
  }

  void NextClicked() {
    MarkReviewed(QStringLiteral("TQ03_03a"));
    const QString first = FirstText(), second = SecondText();
    // Cut to 100 characters: names of 60 and 50 give 60 + 1 + 50 = 111 and lose the last 11. The
    // comparison below uses the cut text, so a long name can still count as unchanged.
    const QString description = (second.isEmpty() ? first : first + QLatin1Char(' ') + second).left(100);
    // A negative result means no code for this pair; the code field is then cleared.
    const int code = GetOccupationCode(NamePair());
    // Choosing the same occupation again is no change of the return.
    const bool unchanged = GetFieldStr(OccupationField) == first && GetFieldStr(ParticularField) == second &&
                           GetFieldStr(DescriptionField) == description &&
                           (code >= 0 ? !FieldEmpty(OccupationCodeField) && GetFieldRounded(OccupationCodeField) == code
                                      : FieldEmpty(OccupationCodeField));
    // Taken before the fields are rewritten. If nothing changed it is put back, so an earlier
    // unsaved change stays flagged and a mere visit flags none.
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

    // Runs after the fields are written; returning before CurrentSubScreen changes keeps the user
    // here.
    if (DeductionPage(CurrentPage) && FieldEmpty(OccupationField)) {
      ShowAppMessage(QStringLiteral("Main salary or wage occupation is required."));
      return;  // the same screen is shown again
    }
    // Page 38 must be tested before the range of deduction pages, which contains it and would send
    // it to 2 instead of 3.
    if (CurrentPage == 3)
      CurrentSubScreen = 50;
    else if (CurrentPage == 38)
      CurrentSubScreen = 3;
    else if (DeductionPage(CurrentPage))
      CurrentSubScreen = 2;
    else
      ++CurrentSubScreen;
  }

  QComboBox* FLevel1 = nullptr;
  QComboBox* FLevel2 = nullptr;
  TTextLbl* FNotice = nullptr;
  TNamedLists FGroups;
};

QIVO_REGISTER_SCREEN(TQ03_03a);

}  // namespace
