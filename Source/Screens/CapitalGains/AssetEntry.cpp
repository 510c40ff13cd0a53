// The entry screen at the head of each asset kind: the user picks an asset of the kind from the
// worksheet pick list or starts a new one, and registers it: description, asset type, date of
// acquisition and (most kinds) whether its cost base was already calculated. Next hands the
// asset's worksheet on to the screens that follow, or, with nothing entered, goes to the kind's
// end. Seven screens of one class; the table below holds what sets them apart.

#include "CGTCommon.h"
#include "CGTRegisterEntries.h"
#include "CGTScreens.h"
#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "InputAids.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "ProgramIdentity.h"
#include "ReturnItems.h"
#include "ScreenTable.h"
#include "TextLbl.h"
#include "Worksheets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

struct TAssetKind {
  const char* className;
  TCGTEvent event;
  int kind;                 // the worksheet kind of its assets
  int nonAssessable;        // the field of the non-assessable payments answer (shares, trusts); 0 none
  bool costBaseBox;         // the screen asks whether the cost base was already calculated
  int endOfKind;            // sub-screens on to the kind's end when nothing was entered
  const char* defaultType;  // the type chosen when a description is entered without one
};
constexpr TAssetKind kKinds[] = {
    {"TQCGT_08", ceShares, 451, 2612, true, 8, "SN - Non-active asset - Shares"},
    {"TQCGT_Trust", ceEffectingTrusts, 452, 2615, true, 8, "UN - Non-active asset - Units in a unit trust"},
    {"TQCGT_RealEstate", ceRealEstate, 454, 0, true, 6, "RN - Non-active asset - Real estate"},
    {"TQCGT_DepAssets", ceDepreciatingAssets, 458, 0, false, 6, "ON - Non-active asset - Other asset or CGT event"},
    {"TQCGT_PersUse", cePersonalUseOrCollectables, 455, 0, true, 6, nullptr},
    {"TQCGT_NotMentioned", ceOtherAssets, 1869, 0, true, 6, "ON - Non-active asset - Other asset or CGT event"},
    {"TQCGT_Forestry", ceFMIS, 1870, 0, true, 6, "FN - Non-active asset - Forestry managed investment scheme interest"},
};

const TAssetKind& KindOf(const QString& className) {
  return *std::find_if(std::begin(kKinds), std::end(kKinds),
                       [&](const TAssetKind& k) { return className == QLatin1String(k.className); });
}

const QString kDateTooEarly = QStringLiteral(
    "The date of acquisition cannot be earlier than 20 September 1985 - assets acquired\r\nbefore this "
    "date are generally not subject to CGT although there is an exception\r\nfor some shares and trust "
    "interests.");
const QDate kFirstCGTDate(1985, 9, 20);

class TAssetEntryScreen : public TKitScreen {
 public:
  TAssetEntryScreen(const TKitDeclaration& declaration, QWidget* owner)
      : TKitScreen(declaration, owner), FKind(KindOf(declaration.className)) {
    FDesc = EditFor(710);
    FType = Named<QComboBox>("TypeTextComboBox");
    FDate = EditFor(726);
    FCostBase = Named<QCheckBox>("chkCostBase");
    FYes = Named<QRadioButton>("rbtnYes");
    FNo = Named<QRadioButton>("rbtnNo");
    FDesc->SetCapitaliseWords(true);
    InstallComboTypeAhead(FType);
    connect(FDesc, &TTaxEdit::exited, this, [this] { DescEditExit(); });
    if (FCostBase) connect(FCostBase, &QCheckBox::clicked, this, [this] { chkCostBaseClick(); });
    if (FNo) connect(FNo, &QRadioButton::clicked, this, [this] { rbtnNoClick(); });
    if (auto* attention = Named<TTextLbl>("AttentionLbl")) attention->SetKind(tlkAttention);
    if (VisionImpairedMode) ReadInTabOrder();
  }

  // For a screen reader: the section title, the heading and each question are reached with Tab,
  // top to bottom, each before its entry; the cost-base box speaks its whole sentence.
  void ReadInTabOrder() {
    ReadTextsInTabOrder(*this);
    if (FCostBase)
      FCostBase->setAccessibleName(QStringLiteral(
          "Tick this box if you have already calculated or adjusted the cost base and reduced cost base for this "
          "asset. For more information, see the circumstance where this may be required."));
  }

  ~TAssetEntryScreen() override {
    // Every worksheet of other assets and forestry interests goes into the CGT asset register.
    // The frame has stored and closed the worksheet by the time it frees the screen.
    if (FOpened && (FKind.kind == 1869 || FKind.kind == 1870)) RegisterWorksheetsInAssetRegister(FKind.kind);
  }

 protected:
  void Shown() override {
    if (!FOpened) {
      // The asset's worksheet: the one being entered when the user came back to it, else a new one.
      FOpened = true;
      CGTWorksheetKind = FKind.kind;
      if (ReopenCGTWorksheet)
        Frame().OpenWorksheet(FKind.kind, CGTWorksheetNumber);
      else
        Frame().OpenNewWorksheet(FKind.kind);
    }
    MarkCGTEventEntered(CGTEventName(FKind.event));
    if (FYes && !FYes->isChecked() && !FNo->isChecked()) FNo->setChecked(true);
    ReopenCGTWorksheet = false;
    FDeleteConfirmed = false;
  }

  void NextClicked() override {
    FFromNext = NextButtonPressed();
    if (FKind.kind == 458) {
      SetFieldUnchecked(2619);
      const QDate acquired = ParseShortDate(FDate->text());
      if (acquired.isValid() && acquired < QDate(2001, 7, 1)) SetFieldChecked(2619);
    }
    StorePaymentsAnswer();
    CGTWorksheetNumber = Frame().GetWorksheetNumber();
    ReopenCGTWorksheet = true;
    if (FDesc->text().isEmpty())
      MoveSubScreenBy(FKind.endOfKind);
    else if (!FCostBase || FCostBase->isChecked())
      MoveToNextSubScreen();  // the calculated cost base (the depreciating asset's event)
    else
      MoveSubScreenBy(2);  // the cost elements
  }

  bool CheckValid() override {
    FFromNextMessage = std::exchange(FFromNext, false);
    if (!Registration()) {
      ReopenCGTWorksheet = false;
      if (Frame().MovingBack()) Frame().CancelMovingBack();
      return false;
    }
    return TKitScreen::CheckValid();
  }

  // Whatever route leaves the screen: an asset with nothing registered is not kept (a chosen
  // answer or a ticked box alone does not keep it), unless it is a stored asset the user did not
  // agree to delete: that one keeps its registration.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    StorePaymentsAnswer();
    if (!NothingEntered()) return;
    if (StoredNumber() && !FDeleteConfirmed) {
      RestoreRegistration();
      return;
    }
    const QSignalBlocker blockBox(FCostBase), blockYes(FYes), blockNo(FNo);
    if (FCostBase) FCostBase->setChecked(false);
    if (FYes) {
      FYes->setAutoExclusive(false);
      FNo->setAutoExclusive(false);
      FYes->setChecked(false);
      FNo->setChecked(false);
      FYes->setAutoExclusive(true);
      FNo->setAutoExclusive(true);
    }
  }

 private:
  // The answer on non-assessable payments (shares, trusts), as the radio buttons give it.
  void StorePaymentsAnswer() {
    if (!FKind.nonAssessable) return;
    const QString answer = FYes->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    if (GetFieldStr(FKind.nonAssessable) != answer) DataModified = true;
    SetFieldStr(FKind.nonAssessable, answer);
  }

  // The stored asset the window holds; 0 for the new slot after the last.
  int StoredNumber() const {
    const int number = Frame().GetWorksheetNumber();
    return number >= 1 && number <= GetWorksheetCount(FKind.kind) ? number : 0;
  }

  bool NothingEntered() const {
    return FDesc->text().trimmed().isEmpty() && FType->currentText().isEmpty() && InvalidDate(FDate->text());
  }

  // The screen's check: the first rule that applies decides.
  bool Registration() {
    if (NothingEntered()) {
      // A stored asset whose description, type and date were cleared would go with all its
      // details: the user is asked first.
      if (StoredNumber() && !FDeleteConfirmed) {
        if (MessageDlg(QStringLiteral("You have cleared the description, asset type and date of acquisition of this "
                                      "asset.\r\n\r\nDo you want to delete this asset and all of its details?"),
                       mtConfirmation, mbYesNo) != mrYes) {
          RestoreRegistration();
          FDesc->setFocus();
          return false;
        }
        FDeleteConfirmed = true;
        if (FKind.kind == 1869 || FKind.kind == 1870)
          DeleteAssetRegisterEntry(static_cast<int>(GetWorksheetFieldVal(FKind.kind, StoredNumber() - 1, 1198)));
      }
      return true;
    }
    if (FDesc->text().trimmed().isEmpty())
      return Refuse(FFromNextMessage ? QStringLiteral("You must select a current worksheet or enter a description for "
                                                      "this asset/event.")
                                     : QStringLiteral("You must enter a description for this asset/event."),
                    FDesc);
    const QDate acquired = ParseShortDate(FDate->text().left(10));
    if (!InvalidDate(FDate->text()) && acquired < kFirstCGTDate) return Refuse(kDateTooEarly, FDate);
    if (FType->currentText().isEmpty())
      return Refuse(QStringLiteral("You must select the Asset/Event type from the drop down box."), FType);
    if (InvalidDate(FDate->text())) return Refuse(QStringLiteral("You must enter the acquisition date."), FDate);
    return true;
  }

  // The description, type and date of the stored asset, back on the screen and in the window.
  void RestoreRegistration() {
    const int index = StoredNumber() - 1;
    const QString desc = GetWorksheetFieldStr(FKind.kind, index, 710);
    const QString type = GetWorksheetFieldStr(FKind.kind, index, 714);
    const QString date = GetWorksheetFieldStr(FKind.kind, index, 726);
    FDesc->setText(desc);
    FDate->setText(date);
    FType->setCurrentIndex(-1);
    for (int i = 0; i < FType->count(); ++i)
      if (!type.isEmpty() && FType->itemText(i).left(2) == type.left(2)) FType->setCurrentIndex(i);
    SetFieldStr(710, desc);
    SetFieldStr(714, type);
    SetFieldStr(726, date);
  }

  void DescEditExit() {
    if (FDesc->text().isEmpty() || !FType->currentText().isEmpty() || !FKind.defaultType) return;
    FType->setCurrentIndex(FType->findText(QString::fromUtf8(FKind.defaultType)));
  }

  // Unticking the box deletes the calculated cost base after the standard question; keeping it
  // ticks the box again.
  void chkCostBaseClick() {
    if (FCostBase->isChecked()) return;
    static const int fields[] = {729, 730, 732, 733, 734, 735, 736};
    if (!DeleteItemDataList(fields, static_cast<int>(std::size(fields)), true)) {
      const QSignalBlocker block(FCostBase);
      FCostBase->setChecked(true);
    }
  }

  // No to non-assessable payments deletes them after the standard question; keeping them answers
  // Yes again.
  void rbtnNoClick() {
    if (!FNo->isChecked()) return;
    if (!DeleteItemData({738}, true)) FYes->setChecked(true);
  }

  const TAssetKind& FKind;
  TTaxEdit* FDesc = nullptr;
  QComboBox* FType = nullptr;
  TTaxEdit* FDate = nullptr;
  QCheckBox* FCostBase = nullptr;
  QRadioButton* FYes = nullptr;
  QRadioButton* FNo = nullptr;
  bool FOpened = false;
  bool FFromNext = false;
  bool FFromNextMessage = false;
  bool FDeleteConfirmed = false;
};

// The rows of an entry screen; the kinds differ in their heading, the acquisition question, the
// attention box of depreciating assets, the asset types, the cost-base box and the non-assessable
// payments question.
std::vector<TKitControl> EntryRows(const char* heading, const char* question, std::vector<const char*> types,
                                   bool costBaseBox, bool nonAssessable, const char* attention = nullptr) {
  std::vector<TKitControl> rows = {Paragraph("<T1>Section 1 – Registration<.>"),
                                   Paragraph(heading).Named("HeadingLbl")};
  if (attention) rows.push_back(Paragraph(attention).Named("AttentionLbl"));
  rows.push_back(Paragraph("<C12;J669>Examples on how to complete this section<.>"));
  TKitControl desc = TextEntry(710, "<C12;J161>Description of asset<.>", 40).Named("DescEdit");
  rows.push_back(desc.Width(300));
  rows.push_back(Combo(714, "<C12;J195>Asset type<.>", std::move(types), 2).Named("TypeTextComboBox").Width(390));
  rows.push_back(DateEntry(726, question).Named("DateofAcqEdit"));
  if (costBaseBox)
    rows.push_back(Check(1180,
                         "Tick this box if you have already calculated or adjusted the cost base and reduced cost "
                         "base for this asset. For more information, see the <C12;J265>circumstance where this may "
                         "be required<.>.")
                       .Named("chkCostBase"));
  if (nonAssessable) {
    rows.push_back(
        Radio(1181, "Have you received any non-assessable payments in respect of this asset?", "Yes").Named("rbtnYes"));
    rows.push_back(Radio(1182, " ", "No").Named("rbtnNo"));
  }
  return rows;
}

constexpr const char* kAcquired = "What was your <C12;T4;J196>date of acquisition<.> of the CGT asset?";

const TKitDeclaration* DeclareEntry(const char* className, std::vector<TKitControl> rows) {
  return DeclareKitScreenLazily(
      QString::fromLatin1(className), TKitKind::Entry,
      [rows = std::move(rows)] {
        return TScreenSpec{.caption = ItemScreenCaption("18"), .captionWidth = 220, .help = 16, .controls = rows};
      },
      [](const TKitDeclaration& d, QWidget* owner) -> TKitScreen* { return new TAssetEntryScreen(d, owner); });
}

const TKitDeclaration* const kShares =
    DeclareEntry("TQCGT_08", EntryRows("You are entering data in the Shares section of capital gains", kAcquired,
                                       {"SA - Active asset - Shares", "SN - Non-active asset - Shares"}, true, true));
const TKitDeclaration* const kTrust = DeclareEntry(
    "TQCGT_Trust",
    EntryRows("You are entering data in the Trust section of capital gains", kAcquired,
              {"UA - Active asset - Units in a unit trust", "UN - Non-active asset - Units in a unit trust",
               "OA - Active asset - Other trust", "ON - Non-active asset - Other trust"},
              true, true));
const TKitDeclaration* const kRealEstate =
    DeclareEntry("TQCGT_RealEstate",
                 EntryRows("You are entering data in the Real estate section of capital gains", kAcquired,
                           {"RA - Active asset - Real estate", "RN - Non-active asset - Real estate"}, true, false));
const TKitDeclaration* const kDepreciating = DeclareEntry(
    "TQCGT_DepAssets",
    EntryRows("You are entering data in the Depreciating assets section of capital gains",
              "What was your <C12;T4;J196>date of acquisition or creation<.> of the depreciating asset?",
              {"P - Personal use asset", "ON - Non-active asset - Other asset or CGT event"}, false, false,
              "The capital gain on plant acquired before 11.45am on 21 September 1999, or on another depreciating "
              "asset acquired before 1 July 2001, can be reduced by amounts that were included in its cost base but "
              "not in its cost for working out its decline in value. <C12;J122>More information<.>\n"
              "If you acquired the depreciating asset after that time, you do not need to complete sections 2 and 3 "
              "of this interview."));
const TKitDeclaration* const kPersonalUse =
    DeclareEntry("TQCGT_PersUse",
                 EntryRows("You are entering data in the Personal use or collectable asset section of capital gains",
                           kAcquired, {"A  - Collectables", "P  - Personal use assets"}, true, false));
const TKitDeclaration* const kOtherAssets =
    DeclareEntry("TQCGT_NotMentioned",
                 EntryRows("You are entering data in the Other asset section of capital gains", kAcquired,
                           {"G  - Goodwill on sale of business", "OA - Active asset - Other asset or CGT event",
                            "ON - Non-active asset - Other asset or CGT event"},
                           true, false));
const TKitDeclaration* const kForestry = DeclareEntry(
    "TQCGT_Forestry",
    EntryRows("You are entering data in the Forestry managed investment scheme interest section of capital gains",
              kAcquired,
              {"FA - Active asset - Forestry managed investment scheme interest",
               "FN - Non-active asset - Forestry managed investment scheme interest"},
              true, false));

}  // namespace
