// Section 6 of an asset: whether the gain or loss of its CGT event is eligible for rollover (and
// whether from a marriage breakdown or, for shares and trust interests, a scrip for scrip
// rollover), and whether the small business 15-year active asset exemption applies. TQCGT_20
// serves depreciating assets, personal use assets and collectables, other assets and forestry
// interests (2049, 2059, 2069, 2094), TQCGT_20a real estate (2039), TQCGT_20b shares and trust
// interests (2014, 2027).
//
// A deferral answered on the calculation screen (1148/1149) is taken back when the user answers
// that the rollover is not from a marriage breakdown or ticks the exemption; answers put on the
// screen as it is shown take nothing back.

#include "CGTDetailScreen.h"
#include "DateText.h"
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "ProgramIdentity.h"
#include "ReturnItems.h"
#include "TextLbl.h"

#include <QCheckBox>
#include <algorithm>
#include <iterator>

namespace {

struct TRolloverVariant {
  const char* className;
  const char* sectionTitle;
  bool scripForScrip;          // the scrip for scrip question (shares and trust interests)
  bool forestryActive;         // "FA" counts as an active asset
  bool marriageNoUndoesDefer;  // No to the marriage breakdown takes the deferral back
  bool exemptionUndoesDefer;   // ticking or unticking the exemption takes the deferral back
};
constexpr TRolloverVariant kVariants[] = {
    {"TQCGT_20", "<T1>Section 6 – Deferral, exemption or disregarding of capital gain<.>", false, true, true, false},
    {"TQCGT_20a", "<T1>Section 6 – Deferral, exemption or disregarding of capital gain<.>", false, false, false, true},
    {"TQCGT_20b", "<T1>Section 6 – Deferral or disregarding of capital gain<.>", true, false, true, true},
};

const TRolloverVariant& VariantOf(const QString& className) {
  return *std::find_if(std::begin(kVariants), std::end(kVariants),
                       [&](const TRolloverVariant& v) { return className == QLatin1String(v.className); });
}

class TRolloverScreen : public TCGTDetailScreen {
 public:
  TRolloverScreen(const TKitDeclaration& declaration, QWidget* owner)
      : TCGTDetailScreen(declaration, owner), FVariant(VariantOf(declaration.className)) {
    FEligibleYes = Named<QCheckBox>("Q2YesCheckBox");
    FEligibleNo = Named<QCheckBox>("Q2NoCheckBox");
    FMarriageYes = Named<QCheckBox>("Q3YesCheckBox");
    FMarriageNo = Named<QCheckBox>("Q3NoCheckBox");
    FScripYes = Named<QCheckBox>("ScripforScripYesCheckBox");
    FScripNo = Named<QCheckBox>("ScripforScripNoCheckBox");
    FExemption = Named<QCheckBox>("Q1CheckBox");
    // Each pair unticks its other box itself; these are the answers' further rules.
    connect(FEligibleYes, &QCheckBox::clicked, this, [this] {
      if (FEligibleYes->isChecked()) EnableFollowUps(true);
    });
    connect(FEligibleNo, &QCheckBox::clicked, this, [this] {
      if (!FEligibleNo->isChecked()) return;
      for (QCheckBox* box : {FEligibleYes, FMarriageYes, FMarriageNo, FScripYes, FScripNo})
        if (box) box->setChecked(false);
      EnableFollowUps(false);
    });
    connect(FMarriageYes, &QCheckBox::clicked, this, [this] {
      if (FMarriageYes->isChecked() && FScripNo) Tick(FScripNo, FScripYes);
    });
    connect(FMarriageNo, &QCheckBox::clicked, this, [this] {
      if (FMarriageNo->isChecked()) MarriageBreakdownNo();
    });
    if (FScripYes)
      connect(FScripYes, &QCheckBox::clicked, this, [this] {
        if (!FScripYes->isChecked()) return;
        Tick(FMarriageNo, FMarriageYes);
        MarriageBreakdownNo();
      });
    connect(FExemption, &QCheckBox::clicked, this, [this] {
      if (FVariant.exemptionUndoesDefer) UndoDeferral();
    });
    // Other assets are told of the exemption; personal use assets, collectables and depreciating
    // assets have none.
    if (IsPlainRollover() && CurrentPage * 100 + CurrentSubScreen == 2069)
      Named<TTextLbl>("EventDescLbl")->SetCurrentSection(2);
    if (IsPlainRollover() && (AssetKind() == 455 || AssetKind() == 458)) {
      Named<TTextLbl>("TextLbl3")->SetCurrentSection(2);
      for (QWidget* w : {static_cast<QWidget*>(FExemption), Named<QWidget>("Q1CheckBoxLbl")})
        if (w) w->hide();
    }
    if (VisionImpairedMode) {
      // The rollover question stands above its boxes: each box says it, then its answer.
      const QString question = Named<TTextLbl>("TextLbl3")->GetSpokenText().simplified();
      FEligibleYes->setAccessibleName(question + QStringLiteral(" Yes"));
      FEligibleNo->setAccessibleName(question + QStringLiteral(" No"));
    }
  }

 protected:
  void DetailShown() override {
    if (FVariant.className == QLatin1String("TQCGT_20a") && Heading()) Heading()->SetText(CGTKindHeading(454));
    if (FVariant.scripForScrip && AssetName())
      AssetName()->SetText(AssetLoaded() ? GetFieldStr(710) : QStringLiteral("No asset selected"));
    if (!ActiveAsset()) {
      FExemption->setChecked(false);
      FExemption->setEnabled(false);
    }
    SpeakWhileOpen("Q1CheckBoxLbl", FExemption->isEnabled() && !FExemption->isHidden());
    EnableFollowUps(FEligibleYes->isChecked());
  }

  bool Conditions() override {
    if (!FEligibleYes->isChecked() && !FEligibleNo->isChecked() && ParseShortDate(GetFieldStr(739)).isValid())
      return Refuse(QStringLiteral("You must advise if the gain or loss for this event can be deferred."),
                    FEligibleYes);
    if (FEligibleYes->isChecked() && !FMarriageYes->isChecked() && !FMarriageNo->isChecked())
      return Refuse(QStringLiteral("You must select either 'Yes' or 'No'."), FMarriageYes);
    if (FScripYes && FEligibleYes->isChecked() && !FScripYes->isChecked() && !FScripNo->isChecked())
      return Refuse(QStringLiteral("You must select either 'Yes' or 'No'."), FScripYes);
    if (FExemption->isChecked() && !ActiveAsset())
      return Refuse(QStringLiteral("Asset must be of an active type to claim the 15-year active asset exemption."),
                    FExemption);
    return true;
  }

  // Shares and trust interests go on to the calculation of their non-assessable payments when
  // there are some; otherwise its results are cleared and it is passed over.
  void NextClicked() override {
    if (!FVariant.scripForScrip || !FieldEmpty(738)) {
      MoveToNextSubScreen();
      return;
    }
    for (int field = 1151; field <= 1160; ++field) ClearField(field);
    ClearField(1199);
    SetFieldUnchecked(1198);
    MoveSubScreenBy(2);
  }

 private:
  bool IsPlainRollover() const { return FVariant.className == QLatin1String("TQCGT_20"); }

  // The 15-year exemption is for active assets only.
  bool ActiveAsset() const {
    const QString code = GetFieldStr(714).trimmed();
    for (const char* active : {"UA", "SA", "RA", "G", "OA"})
      if (code == QLatin1String(active)) return true;
    return FVariant.forestryActive && code == QLatin1String("FA");
  }

  // The follow-up questions are open only while the gain or loss is eligible for rollover.
  void EnableFollowUps(bool enable) {
    for (QCheckBox* box : {FMarriageYes, FMarriageNo, FScripYes, FScripNo})
      if (box) box->setEnabled(enable);
    for (const char* question : {"Q3Lbl", "ScripforScripLbl"}) SpeakWhileOpen(question, enable);
  }

  // For a screen reader: a follow-up question is a stop on the way through the screen only while
  // it can be answered.
  void SpeakWhileOpen(const char* question, bool open) {
    if (!VisionImpairedMode) return;
    if (auto* label = Named<TTextLbl>(question)) label->setFocusPolicy(open ? Qt::TabFocus : Qt::NoFocus);
  }

  static void Tick(QCheckBox* box, QCheckBox* other) {
    box->setChecked(true);
    other->setChecked(false);
  }

  void MarriageBreakdownNo() {
    if (FVariant.marriageNoUndoesDefer) UndoDeferral();
  }

  static void UndoDeferral() {
    SetFieldUnchecked(1148);
    SetFieldUnchecked(1149);
  }

  const TRolloverVariant& FVariant;
  QCheckBox* FEligibleYes = nullptr;
  QCheckBox* FEligibleNo = nullptr;
  QCheckBox* FMarriageYes = nullptr;
  QCheckBox* FMarriageNo = nullptr;
  QCheckBox* FScripYes = nullptr;
  QCheckBox* FScripNo = nullptr;
  QCheckBox* FExemption = nullptr;
};

// The rows of a rollover screen: the explanation, the rollover question (a paragraph of its own,
// whose wording may depend on the kind) with its follow-ups and the 15-year exemption box.
std::vector<TKitControl> RolloverRows(const TRolloverVariant& v, const char* explanation, const char* eligible,
                                      const char* marriage, const char* exemption) {
  std::vector<TKitControl> rows = CGTDetailHeadingRows(v.sectionTitle);
  rows.push_back(Paragraph(explanation).Named("EventDescLbl"));
  rows.push_back(Paragraph(eligible).Named("TextLbl3"));
  rows.push_back(TickPair(" ", 720, "Yes", 721, "No").Named("Q2"));
  rows.push_back(TickPair(marriage, 722, "Yes", 723, "No").Named("Q3"));
  if (v.scripForScrip)
    rows.push_back(
        TickPair("If yes, is <C12;T4;J333>rollover due to a scrip for scrip rollover<.>?", 724, "Yes", 725, "No")
            .Named("ScripforScrip"));
  rows.push_back(Check(746, exemption).Named("Q1CheckBox"));
  return rows;
}

const TKitDeclaration* DeclareRollover(const TRolloverVariant& v, std::vector<TKitControl> rows) {
  return DeclareKitScreenLazily(
      QString::fromLatin1(v.className), TKitKind::Entry,
      [rows = std::move(rows)] {
        return TScreenSpec{.caption = ItemScreenCaption("18"), .help = 29, .controls = rows};
      },
      [](const TKitDeclaration& d, QWidget* owner) -> TKitScreen* { return new TRolloverScreen(d, owner); });
}

constexpr const char* kResultingFrom =
    "Is the gain or loss resulting from this CGT event <C12;T4;J212>eligible for rollover<.> other than solely as a "
    "result of the small business rollover concession?";
constexpr const char* kExemption =
    "Tick this box if this asset qualifies for the <C12;T4;J211>small business 15-year active asset exemption<.>";

const TKitDeclaration* const kTQCGT_20 = DeclareRollover(
    kVariants[0],
    RolloverRows(kVariants[0],
                 "<s1>You must advise whether any capital gain or capital loss from this CGT event is eligible for "
                 "rollover.<s2>You must advise whether any capital gain or capital loss from this CGT event is "
                 "eligible for rollover, and whether the asset qualifies for the small business 15-year active asset "
                 "exemption.",
                 "<s1>Is the gain or loss from this CGT event <C12;T4;J212>eligible for rollover<.> other than solely "
                 "as a result of the small business rollover concession?<s2>Is the gain or loss from this CGT event "
                 "<C12;T4;J212>eligible for rollover<.>?",
                 "If yes, is <C12;T4;J213>rollover a result of marriage breakdown<.>?", kExemption));
const TKitDeclaration* const kTQCGT_20a = DeclareRollover(
    kVariants[1],
    RolloverRows(kVariants[1],
                 "You must advise whether any capital gain or capital loss from this "
                 "CGT event is eligible for rollover, and whether a partial or full "
                 "exemption applies. The 15-year checkbox option is only available for "
                 "an active asset type.",
                 kResultingFrom, "If yes, is <C12;T4;J213>roll-over a result of marriage breakdown<.>?", kExemption));
const TKitDeclaration* const kTQCGT_20b = DeclareRollover(
    kVariants[2],
    RolloverRows(kVariants[2],
                 "You must advise whether any capital gain or capital loss from this CGT event is eligible for "
                 "rollover. The 15-year checkbox option is only available for an active asset type.",
                 kResultingFrom, "If yes, is <C12;T4;J213>rollover a result of marriage breakdown<.>?", kExemption));

}  // namespace
