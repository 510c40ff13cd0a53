// The depreciating-asset worksheet (screens 1751, 2404 and 4003): one asset of the worksheet kind
// the item that leads here names (the business item's kind 12, a rental property's kind, D5's kind
// 10), with the frame's pick list of the kind's other assets. The entry rules keep the entries
// consistent as they are made (the method, the rate from the effective life, the opening values of
// an asset bought this year, the year fraction) and the decline in value follows them
// (DeclineInValue.h). Next checks the worksheet and leads to the indexation of a further balancing
// adjustment of an asset acquired before 21 September 1999, or to the summary of the kind.

#include "AppMessages.h"
#include "ControlMessages.h"
#include "DateText.h"
#include "DeclineInValue.h"
#include "DepreciationLinks.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "InputAids.h"
#include "JumpSetters.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "WorksheetNavigator.h"
#include "Worksheets.h"
#include "YearConstants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <cstring>
#include <utility>

// The asset's window fields by name, for this file only: a named namespace keeps the directive
// out of the files a unity batch puts after this one.
namespace depreciation_worksheet_screen {
using namespace asset;

namespace {

const QColor kRequired(0xFF, 0xFF, 0x90);
const QStringList kAssetTypes = {QStringLiteral("Buildings"), QStringLiteral("Motor vehicles"),
                                 QStringLiteral("Other than motor vehicles"),
                                 QStringLiteral("Intangible depreciating asset")};
// The entries the user makes (the computed boxes are not among them).
constexpr int kEntryEdits[] = {
    Desc,      Acquired, Cost,     AdjDetails,  AdjDate, AdjAmount,         PrivateUse, Life,      Rate,
    OpenValue, OpenCost, Disposed, Termination, Offsets, FurtherDeductible, PPPercent,  NPPPercent};
constexpr int kComputedEdits[] = {
    CostLessAdj,  Assessable,         DeductibleAdjustment, FurtherAssessable, TotalAssessable, TotalDeductible,
    DeclinePrime, DeclineDiminishing, Deductible,           CloseValue,        CloseCost};
constexpr int kWholeDollarEntries[] = {Cost, AdjAmount, OpenValue, OpenCost, Termination, Offsets, FurtherDeductible};
constexpr int kDateEntries[] = {Acquired, AdjDate, Disposed};
constexpr int kPercentEntries[] = {PrivateUse, Rate, PPPercent, NPPPercent};

QDate DateOfText(const QString& text) {
  if (InvalidDate(text)) return {};
  return ParseShortDate(text.trimmed());
}

QString WorksheetTypeText(int kind) {
  if (kind == 10) return QStringLiteral("Depreciation - Other Work Related Deductions");
  if (kind == 11 || kind == 12) return QStringLiteral("Depreciation - Business");
  if (IsRentalAssetKind(kind)) return QStringLiteral("Depreciation - Rental Property - ");
  return QStringLiteral("Depreciation");
}

class TQdpr_02 : public TKitScreen {
 public:
  TQdpr_02(const TKitDeclaration& declaration, QWidget* owner)
      : TKitScreen(declaration, owner), FKind(DepreciationKindOfPage(CurrentPage)) {
    setWindowTitle(DepreciationCaption(FKind, "Decline in value", nullptr, "Depreciation – Business items",
                                       "Depreciation", "Depreciation – Rental property"));
    SetAutoTabOrder(false);
    for (int f : kComputedEdits) SetEditEnabled(EditFor(f), false, true);
    for (int f : kWholeDollarEntries) {
      EditFor(f)->setMaxLength(8);
      EditFor(f)->SetValidChars(QStringLiteral("0..9"));
    }
    for (int f : kPercentEntries) {
      TTaxEdit* e = EditFor(f);
      e->SetDecimals(2);
      e->SetMinVal(0);
      e->SetMaxVal(100);
      e->SetValidate(true);
    }
    TTaxEdit* life = EditFor(Life);
    life->SetDecimals(3);
    life->setMaxLength(6);
    // The use percentage is named after the item.
    if (auto* label = Named<TTextLbl>("edPrivUseLbl"))
      label->SetText(FKind == 10                  ? QStringLiteral("Personal use percentage")
                     : FKind == 11 || FKind == 12 ? QStringLiteral("Non-business use percentage")
                                                  : QStringLiteral("Non-rental property use percentage"));
    FTypes = Named<QComboBox>("AssetTypeComboBox");
    InstallComboTypeAhead(FTypes);
    connect(FTypes, &QComboBox::currentIndexChanged, this, [this] { AssetTypeChanged(); });
    for (int f : kEntryEdits) {
      TTaxEdit* e = EditFor(f);
      e->installEventFilter(this);
      connect(e, &TTaxEdit::exited, this, [this, f] { EditLeft(f); });
      connect(e, &QLineEdit::textEdited, this, [this] { RecalculateQuietly(); });
    }
    connect(Box(PrimeCost), &QCheckBox::clicked, this, [this] { MethodClicked(PrimeCost); });
    connect(Box(Diminishing), &QCheckBox::clicked, this, [this] { MethodClicked(Diminishing); });
    for (int f : {ExcludedYes, ExcludedNo}) connect(Box(f), &QCheckBox::clicked, this, [this] { QueueEntryRules(); });
    const bool business = FKind == 12;
    for (const char* name : {"edPPPerc", "edNPPerc", "edPPPercLbl", "edNPPercLbl"})
      if (auto* w = findChild<QWidget*>(QLatin1String(name))) w->setVisible(business);
    FSuppressed = true;
    ReadInVisionOrder();
  }

  ~TQdpr_02() override {
    if (FTotalsDue) FinishBackToRentalSchedule(FKind);
  }

 protected:
  void FormShow(QObject* sender) override {
    if (!sender && !FOpened) {
      FOpened = true;
      if (FKind == 0) {
        // No property chose this list: back to the rental schedule, whose button leads here.
        SetPositionToScreen(2403);
        PostShowCurrentScreen();
        return;
      }
      // The frame loads the worksheet and shows the screen again for it (FormShow(frame)).
      Frame().OpenNewWorksheet(FKind);
      if (IsRentalAssetKind(FKind)) QTimer::singleShot(0, this, [this] { OwnershipWarning(); });
      return;
    }
    TKitScreen::FormShow(sender);
  }

  void Shown() override {
    FSuppressed = true;
    FOneShot = false;
    ShowReviewState();
    const bool business = FKind == 12;
    if (TTextLbl* note = Named<TTextLbl>("CapitalGainsLbl")) note->SetCurrentSection(business ? 3 : 2);
    // A life stored as an amount by an earlier version is kept as text.
    if (GetFieldType(Life) != dtSmallStr && GetFieldType(Life) != dtString && GetFieldType(Life) != dtNone) {
      const double life = GetFieldVal(Life);
      ClearField(Life);
      SetFieldType(Life, dtSmallStr);
      EditFor(Life)->SetNumValue(life);
    }
    ShowLifeAsKept();
    // The dates as the worksheet holds them: a date its box refuses is never stored in their place.
    for (int f : kDateEntries) FTakenDates[f] = EditFor(f)->text();
    {
      const QSignalBlocker block(FTypes);
      FTypes->setCurrentIndex(FieldEmpty(AssetType) ? -1 : static_cast<int>(GetFieldRounded(AssetTypeIndex)));
    }
    Calculate();
    FSuppressed = false;
    ApplyEntryRules();
    FLifeOnEntry = EditFor(Life)->text();
    // A screen reader starts at the worksheet's title (the frame puts the focus on the screen first).
    if (VisionImpairedMode)
      QTimer::singleShot(0, this, [this] {
        if (TextLabel(0)->isVisible()) TextLabel(0)->setFocus();
      });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      if (watched == EditFor(Life)) FLifeOnEntry = EditFor(Life)->text();
      QueueEntryRules();
    }
    return TKitScreen::eventFilter(watched, event);
  }

  // ---- leaving the screen ------------------------------------------------------------------------------
  bool CheckValid() override {
    if (Frame().MovingBack()) return true;
    if (!DatesTaken()) return false;
    // A refusal of the rules of the entry just left holds the move (its message is shown).
    if (!RunQueuedEntryRules() || std::exchange(FRuleRefusedInMove, false)) return false;
    if (!DatesKept()) return false;
    if (!ValidateWorksheet()) return false;
    FSuppressed = true;  // leaving raises no further rule messages
    return true;
  }

  void NextClicked() override {
    // Next pressed from an entry comes before the rules of the entry's exit have run: they run
    // now, so that the way on and the checks read the entries as the rules leave them.
    FRuleRefusedInMove = !RunQueuedEntryRules();
    const QDate acquired = DateOfText(EditFor(Acquired)->text());
    const bool indexation = EditFor(FurtherAssessable)->NumValue() > 0 && Box(ExcludedNo)->isChecked() &&
                            !Box(ExcludedYes)->isChecked() && acquired.isValid() && acquired < GetDate21Sep1999();
    if (indexation) {
      MoveToNextSubScreen();
      IndexationWorksheetNumber = Frame().GetWorksheetNumber();
    } else {
      MoveSubScreenBy(2);
      for (int f : {CostElements, IndexationReduction, FurtherTotal}) ClearField(f);
    }
    Calculate();
  }

  void BackClicked() override { FTotalsDue = BackFromDepreciation(FKind); }

  // Whatever route leaves the screen stores the amounts that Next stores. A date that its box or
  // the worksheet's rules refuse (left by Back, which checks nothing, or by the close box, which
  // stores before it asks) is never stored: the worksheet keeps the date it held before, with the
  // amounts worked out from that date, while the box keeps what was typed.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    if (FKind == 0 || !FOpened) return;
    QHash<int, QString> typed;
    for (int f : kDateEntries)
      if (!DateRefusal(f).isEmpty()) {
        typed.insert(f, EditFor(f)->text());
        const QSignalBlocker block(EditFor(f));
        EditFor(f)->setText(FTakenDates.value(f));
      }
    RecalculateQuietly();
    Frame().SaveScreenFields();
    StoreUnboundFields();
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
      const QSignalBlocker block(EditFor(it.key()));
      EditFor(it.key())->setText(it.value());
    }
  }

 private:
  QCheckBox* Box(int field) const { return qobject_cast<QCheckBox*>(ControlFor(field)); }
  TMoneyUnits Units(int field) const { return ToUnits(EditFor(field)->NumValue()); }
  bool Blank(int field) const { return EditFor(field)->text().trimmed().isEmpty(); }
  QDate Date(int field) const { return DateOfText(EditFor(field)->text()); }
  // The effective life: a life typed as 0 (or shown as 0.001 by an earlier version) is no life.
  TMoneyUnits LifeUnits() const {
    const TMoneyUnits life = Units(Life);
    return life <= ENTERED_ZERO_UNITS ? TMoneyUnits() : life;
  }
  // The life box shows what the worksheet keeps: a life of none typed as 0 shows 0.
  void ShowLifeAsKept() {
    TTaxEdit* life = EditFor(Life);
    if (!life->text().trimmed().isEmpty() && LifeUnits() == TMoneyUnits()) life->setText(QStringLiteral("0"));
  }
  void ShowAmount(int field, TMoneyUnits units) { EditFor(field)->SetNumValue(FromUnits(units)); }

  // ---- the entries -----------------------------------------------------------------------------------
  TAssetEntries Entries() const {
    TAssetEntries a;
    a.kind = FKind;
    a.cost = Units(Cost);
    a.adjustment = Units(AdjAmount);
    a.adjustmentDate = Date(AdjDate);
    a.acquired = Date(Acquired);
    a.disposed = Date(Disposed);
    a.terminationEntered = !Blank(Termination);
    a.termination = Units(Termination);
    a.openingWrittenDown = Units(OpenValue);
    a.openingAdjustable = Units(OpenCost);
    a.life = LifeUnits();
    a.rate = Units(Rate);
    a.primeCost = Box(PrimeCost)->isChecked();
    a.diminishingValue = Box(Diminishing)->isChecked();
    a.privateUse = Units(PrivateUse);
    a.yearDays = FYearDays;
    a.furtherExcluded = Box(ExcludedYes)->isChecked();
    a.furtherIncluded = Box(ExcludedNo)->isChecked();
    a.offsets = Units(Offsets);
    a.furtherDeductible = Units(FurtherDeductible);
    a.ppPercent = Units(PPPercent);
    a.nppPercent = Units(NPPPercent);
    return a;
  }
  bool Within(const QDate& d) const { return d.isValid() && d >= DeclineYearStart() && d <= DeclineYearEnd(); }

  // The decline in value of the asset on the screen, into its boxes and the window fields.
  void Calculate() {
    const TAssetEntries entries = Entries();
    const TDeclineInValue r = CalcDeclineInValue(entries, TDeclineRules::Worksheet);
    // The cost less adjustments shows 0 once the cost or the adjustment is entered.
    ShowAmount(CostLessAdj, r.amount);
    if (r.amount == TMoneyUnits())
      EditFor(CostLessAdj)->setText(Blank(Cost) && Blank(AdjAmount) ? QString() : QStringLiteral("0"));
    if (r.rateFromLife || Units(Rate) != r.rate) ShowAmount(Rate, r.rate);
    ShowAmount(DeclinePrime, r.declinePrime);
    ShowAmount(DeclineDiminishing, r.declineDiminishing);
    ShowAmount(Deductible, r.deductible);
    ShowAmount(CloseValue, r.closingWrittenDown);
    ShowAmount(CloseCost, r.closingAdjustable);
    ShowAmount(Assessable, r.assessable);
    ShowAmount(DeductibleAdjustment, r.deductibleAdjustment);
    ShowAmount(FurtherAssessable, r.furtherAssessable);
    if (r.offsetsZeroed) EditFor(Offsets)->clear();
    if (r.furtherDeductibleZeroed) EditFor(FurtherDeductible)->clear();
    if (r.disposal) {
      SetEditEnabled(EditFor(Offsets), r.offsetsEnabled, true);
      SetEditEnabled(EditFor(FurtherDeductible), r.furtherDeductibleEnabled, true);
      SetQuestionEnabled(r.furtherQuestionEnabled);
    } else {
      SetEditEnabled(EditFor(Offsets), false, true);
      SetEditEnabled(EditFor(FurtherDeductible), true, true);
    }
    if (r.furtherAnswerCleared) {
      Box(ExcludedYes)->setChecked(false);
      Box(ExcludedNo)->setChecked(false);
    }
    if (r.capitalGainsNote != 0)
      if (TTextLbl* note = Named<TTextLbl>("CapitalGainsLbl")) note->SetCurrentSection(r.capitalGainsNote);
    ShowAmount(TotalAssessable, r.totalAssessable);
    ShowAmount(TotalDeductible, r.totalDeductible);
    FResult = r;
    StoreUnboundFields();
  }

  // The window fields without a box of their own.
  void StoreUnboundFields() {
    if (!FResult) return;
    const TDeclineInValue& r = *FResult;
    if (r.further == TFurtherWrite::Set)
      SetFieldVal(FurtherBefore, FromUnits(r.furtherValue));
    else if (r.further == TFurtherWrite::Clear)
      ClearField(FurtherBefore);
    if (r.disposal && r.ratio)
      SetFieldStr(Ratio, FloatText(*r.ratio));
    else if (r.disposal)
      ClearField(Ratio);
    for (int f = FirstShare; f <= LastShare; ++f) ClearField(f);
    if (r.shares)
      for (int i = 0; i < 6; ++i) SetFieldVal(FirstShare + i, FromUnits((*r.shares)[static_cast<size_t>(i)]));
    if (!EditFor(Desc)->text().trimmed().isEmpty()) SetFieldStr(TypeText, WorksheetTypeText(FKind));
    if (FTypes->currentIndex() >= 0) {
      SetFieldInt(AssetTypeIndex, FTypes->currentIndex());
      SetFieldStr(AssetType, FTypes->currentText());
    } else {
      ClearField(AssetType);
      ClearField(AssetTypeIndex);
    }
  }

  void SetQuestionEnabled(bool enabled) { SetPairEnabled(ExcludedYes, ExcludedNo, enabled); }
  void SetPairEnabled(int yes, int no, bool enabled) {
    for (int f : {yes, no}) {
      Box(f)->setEnabled(enabled);
      if (!enabled) Box(f)->setChecked(false);
    }
    // For a screen reader a question is a stop while it can be answered.
    if (VisionImpairedMode)
      if (auto* question =
              findChild<TTextLbl*>(Box(yes)->objectName().chopped(int(strlen("YesCheckBox"))) + QStringLiteral("Lbl")))
        question->setFocusPolicy(enabled ? Qt::TabFocus : Qt::NoFocus);
  }

  // In the mode for vision-impaired users the screen reads from the warning through the title,
  // the panels' headings and every entry and computed amount (each named by its caption, which
  // itself is no stop), from the top.
  void ReadInVisionOrder() {
    if (!VisionImpairedMode) return;
    auto* warning = Named<TTextLbl>("VIWarningLbl");
    QList<QWidget*> stops;
    for (QObject* o : children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w == warning) continue;
      if (auto* label = qobject_cast<TTextLbl*>(w)) {
        const QString name = label->objectName();
        QWidget* control = name.endsWith(QLatin1String("Lbl")) ? findChild<QWidget*>(name.chopped(3)) : nullptr;
        const bool question = name.endsWith(QLatin1String("Lbl")) &&
                              findChild<QCheckBox*>(name.chopped(3) + QStringLiteral("YesCheckBox"));
        if (control) control->setAccessibleName(label->GetSpokenText().simplified());
        const bool stop = question || (!control && !label->GetPlainText().trimmed().isEmpty());
        label->setFocusPolicy(stop ? Qt::TabFocus : Qt::NoFocus);
      }
      if (w->focusPolicy() & Qt::TabFocus) stops << w;
    }
    if (warning) warning->setFocusPolicy(Qt::TabFocus);
    ChainStopsByPosition(stops, warning);
  }

  // ---- the entry rules -------------------------------------------------------------------------------
  // Entering or leaving an entry runs the rules once the focus has settled, so that a message
  // that moves the focus is not repeated by the move it makes.
  void QueueEntryRules() {
    if (FQueued) return;
    FQueued = true;
    QTimer::singleShot(0, this, [this] { RunQueuedEntryRules(); });
  }
  // The rules of an exit still waiting run now; false when a check of theirs refused.
  bool RunQueuedEntryRules() {
    if (!FQueued) return true;
    FQueued = false;
    return ApplyEntryRules();
  }
  // Typing recalculates at once: the year fraction, the opening values of an asset bought this
  // year and the decline in value follow the entries; the rules run when the entry is left.
  void RecalculateQuietly() {
    if (FApplying) return;
    const QScopedValueRollback applying(FApplying, true);
    const QDate acquired = Date(Acquired);
    if (Within(acquired)) {
      const TMoneyUnits amount = CalcDeclineInValue(Entries(), TDeclineRules::Worksheet).amount;
      for (int f : {OpenValue, OpenCost}) ShowAmount(f, amount);
    }
    FYearDays = WorksheetYearDays(Entries(), Blank(Disposed));
    Calculate();
  }

  void EditLeft(int field) {
    if (field == Life) {
      // A life changed to none (blank or 0) takes the rate worked out from it along.
      const QString text = EditFor(Life)->text();
      if (!FLifeOnEntry.isEmpty() && text != FLifeOnEntry && (text.trimmed().isEmpty() || LifeUnits() == TMoneyUnits()))
        EditFor(Rate)->clear();
      ShowLifeAsKept();
    }
    if ((field == Acquired || field == AdjDate || field == Disposed) && DateRefusal(field).isEmpty()) {
      const QString text = EditFor(field)->text();
      FTakenDates[field] = text;
      if (!text.trimmed().isEmpty()) SetFieldStr(field, text);
    }
    QueueEntryRules();
  }

  void MethodClicked(int field) {
    const int other = field == PrimeCost ? Diminishing : PrimeCost;
    if (Box(field)->isChecked()) Box(other)->setChecked(false);
    QueueEntryRules();
  }

  void AssetTypeChanged() {
    if (FTypes->currentText().isEmpty() && FTypes->currentIndex() >= 0) FTypes->setCurrentIndex(-1);
    SetFieldInt(AssetTypeIndex, FTypes->currentIndex());
    SetFieldStr(AssetType, FTypes->currentIndex() >= 0 ? FTypes->currentText() : QString());
  }

  // The checks of the pass show their message and stop it before the calculation; false then.
  bool ApplyEntryRules() {
    if (FSuppressed || FApplying) return true;
    if (FOneShot) {
      FOneShot = false;
      return true;
    }
    const QScopedValueRollback applying(FApplying, true);
    bool anyText = false;
    for (int f : kEntryEdits)
      if (f != Desc && !Blank(f)) anyText = true;
    // Prime cost and diminishing value exclude each other.
    if (Box(PrimeCost)->isChecked()) Box(Diminishing)->setChecked(false);
    if (Box(Diminishing)->isChecked()) Box(PrimeCost)->setChecked(false);
    // A use percentage leaves no room for an adjustment.
    const bool privateUse = EditFor(PrivateUse)->NumValue() > 0;
    for (int f : {AdjDetails, AdjDate, AdjAmount}) {
      if (privateUse) EditFor(f)->clear();
      EditFor(f)->setEnabled(!privateUse);
    }
    // The effective life and the rate.
    const QDate acquired = Date(Acquired);
    TTaxEdit *life = EditFor(Life), *rate = EditFor(Rate);
    const TMoneyUnits cost = Units(Cost);
    if (cost > TMoneyUnits() && cost <= ToUnits(300) && LifeUnits() == TMoneyUnits() && Units(Rate) == TMoneyUnits())
      life->SetNumValue(1);
    if (acquired.isValid() && acquired <= GetDate21Sep1999().addDays(-1)) {
      if (!life->text().trimmed().isEmpty()) {
        life->clear();
        rate->clear();
      }
      life->setEnabled(false);
    } else {
      life->setEnabled(true);
    }
    if (LifeUnits() > TMoneyUnits()) {
      if (const auto fromLife = RateFromLife(Entries(), TDeclineRules::Worksheet)) ShowAmount(Rate, *fromLife);
      SetEditEnabled(rate, false, true);
    } else {
      SetEditEnabled(rate, true, true);
    }
    if (rate->NumValue() > 100) rate->SetNumValue(100);
    if (life->text().trimmed().isEmpty())
      for (int f : {RecalcYes, RecalcNo}) Box(f)->setChecked(false);
    SetPairEnabled(RecalcYes, RecalcNo,
                   acquired.isValid() && acquired < DeclineYearStart() && LifeUnits() > TMoneyUnits());
    SetPairEnabled(SelfAssessedYes, SelfAssessedNo, acquired.isValid() && acquired >= DeclineYearStart());
    if (!Blank(Desc)) SetFieldStr(TypeText, WorksheetTypeText(FKind));
    // The opening values of an asset bought this year are its cost less adjustments.
    TAssetEntries entries = Entries();
    if (Within(acquired)) {
      const TMoneyUnits amount = CalcDeclineInValue(entries, TDeclineRules::Worksheet).amount;
      for (int f : {OpenValue, OpenCost}) {
        ShowAmount(f, amount);
        SetEditEnabled(EditFor(f), false, true);
      }
    } else {
      for (int f : {OpenValue, OpenCost}) SetEditEnabled(EditFor(f), true, true);
    }
    FYearDays = WorksheetYearDays(Entries(), Blank(Disposed));
    // Only the decline of the ticked method shows.
    const bool prime = Box(PrimeCost)->isChecked(), diminishing = Box(Diminishing)->isChecked();
    for (auto [name, shown] :
         {std::pair{"edActPrimeCost", prime || !diminishing}, std::pair{"edActDimVal", diminishing || !prime}}) {
      findChild<QWidget*>(QLatin1String(name))->setVisible(shown);
      findChild<QWidget*>(QLatin1String(name) + QStringLiteral("Lbl"))->setVisible(shown);
    }
    if (Blank(FurtherAssessable) && Blank(Assessable) && !Box(ExcludedYes)->isChecked() &&
        !Box(ExcludedNo)->isChecked())
      SetQuestionEnabled(false);
    ClearField(FurtherBefore);
    // The checks of the pass.
    const QDate disposed = Date(Disposed);
    const auto fail = [&](const char* message, int focus) {
      FOneShot = true;
      return Refuse(QString::fromUtf8(message), EditFor(focus), mtError);
    };
    if (anyText && Blank(Desc)) return fail("You must complete Description of asset before continuing.", Desc);
    if (acquired.isValid() && acquired > DeclineYearEnd())
      return fail("Date of acquisition cannot be after end of tax year. You must correct the date before continuing.",
                  Acquired);
    if (disposed.isValid() && !Within(disposed))
      return fail("Date of disposal must be within current year. You must correct the date before continuing.",
                  Disposed);
    const TMoneyUnits amount = CalcDeclineInValue(Entries(), TDeclineRules::Worksheet).amount;
    if (amount < Units(OpenCost))
      return fail(
          "The Opening adjustable value cannot exceed the Cost less any adjustments value. You must correct the value "
          "before continuing.",
          OpenCost);
    if (Units(OpenValue) < Units(OpenCost))
      return fail(
          "The Opening adjustable value cannot exceed the Opening written down value. You must correct the value "
          "before continuing.",
          OpenCost);
    HighlightRequired();
    Calculate();
    return true;
  }

  void HighlightRequired() {
    QList<QWidget*> entries;
    for (int f : kEntryEdits) entries << EditFor(f);
    entries << FTypes;
    for (int f : {PrimeCost, Diminishing, RecalcYes, RecalcNo, SelfAssessedYes, SelfAssessedNo}) entries << Box(f);
    const auto paint = [](QWidget* w, const QColor& c) {
      if (w->hasFocus()) return;
      if (auto* e = qobject_cast<TTaxEdit*>(w)) {
        if (!e->isReadOnly()) e->SetColor(c);
        return;
      }
      QPalette p = w->palette();
      p.setColor(qobject_cast<QCheckBox*>(w) ? QPalette::Window : QPalette::Base, c);
      w->setAutoFillBackground(qobject_cast<QCheckBox*>(w) != nullptr);
      w->setPalette(p);
    };
    for (QWidget* w : entries) paint(w, palette().color(QPalette::Base));
    for (QWidget* w : entries)
      if (qobject_cast<QCheckBox*>(w)) paint(w, palette().color(QPalette::Window));
    const auto require = [&](QWidget* w) { paint(w, kRequired); };
    if (Blank(Desc)) return require(EditFor(Desc));
    const QDate acquired = Date(Acquired);
    if (!acquired.isValid() || acquired > DeclineYearEnd()) return require(EditFor(Acquired));
    require(EditFor(Cost));
    require(FTypes);
    const bool prime = Box(PrimeCost)->isChecked(), diminishing = Box(Diminishing)->isChecked();
    if (prime || !diminishing) require(Box(PrimeCost));
    if (diminishing || !prime) require(Box(Diminishing));
    if (acquired >= GetDate21Sep1999() && acquired < DeclineYearStart()) {
      require(EditFor(Life));
      const bool yes = Box(RecalcYes)->isChecked(), no = Box(RecalcNo)->isChecked();
      if (yes || !no) require(Box(RecalcYes));
      if (no || !yes) require(Box(RecalcNo));
    } else {
      require(EditFor(Life));
      require(EditFor(Rate));
    }
    if (Within(acquired)) {
      const bool yes = Box(SelfAssessedYes)->isChecked(), no = Box(SelfAssessedNo)->isChecked();
      if (yes || !no) require(Box(SelfAssessedYes));
      if (no || !yes) require(Box(SelfAssessedNo));
    } else {
      require(EditFor(OpenValue));
      require(EditFor(OpenCost));
    }
    if (!Blank(Disposed)) require(EditFor(Termination));
    if (FKind == 12) {
      require(EditFor(PPPercent));
      require(EditFor(NPPPercent));
    }
  }

  // ---- the checks of Next ---------------------------------------------------------------------------
  bool Fail(const QString& message, QWidget* focus) {
    FOneShot = true;  // the focus move that follows repeats no rule message
    return Refuse(message, focus, mtError);
  }
  bool ValidateWorksheet() {
    const bool described = !Blank(Desc);
    const QDate acquired = Date(Acquired), disposed = Date(Disposed);
    const auto answered = [this](int yes, int no) { return Box(yes)->isChecked() || Box(no)->isChecked(); };
    if (described && Units(Cost) <= TMoneyUnits())
      return Fail(QStringLiteral("Opening Cost is mandatory."), EditFor(Cost));
    if (described && Units(OpenValue) <= TMoneyUnits())
      return Fail(QStringLiteral("Opening written down value is mandatory."), EditFor(OpenValue));
    const double offsets = EditFor(Offsets)->NumValue();
    if (ToUnits(offsets > 0.005 ? offsets : 0.0) > Units(Assessable))
      return Fail(QStringLiteral("Balancing adjustment offsets cannot be greater than Assessable amount."),
                  EditFor(Offsets));
    if (described && FTypes->currentText().isEmpty())
      return Fail(QStringLiteral("You must select the asset type from the drop-down list."), FTypes);
    if (described && Blank(Acquired))
      return Fail(QStringLiteral("You must enter the date of acquisition for this asset."), EditFor(Acquired));
    if (described && Box(RecalcNo)->isEnabled() && !answered(RecalcYes, RecalcNo))
      return Fail(QStringLiteral("Advise whether the effective life of this depreciating asset\n\rhas been "
                                 "recalculated during this income year."),
                  Box(RecalcNo));
    if (described && Box(SelfAssessedNo)->isEnabled() && !answered(SelfAssessedYes, SelfAssessedNo))
      return Fail(QStringLiteral("Advise whether you have self-assessed the effective life of this asset."),
                  Box(SelfAssessedNo));
    if (acquired.isValid() && disposed.isValid() && disposed < acquired)
      return Fail(QStringLiteral("Check date of disposal. Date of disposal cannot be before date of acquisition."),
                  EditFor(Disposed));
    if (acquired.isValid() && disposed.isValid() && Blank(Termination))
      return Fail(QStringLiteral("Check termination value. If date of disposal is present, termination value must be "
                                 "entered.\rIf the termination value was zero enter '0'."),
                  EditFor(Termination));
    if (Units(FurtherAssessable) > TMoneyUnits() && !answered(ExcludedYes, ExcludedNo))
      return Fail(QStringLiteral("You must advise whether this plant can be excluded from the further balancing "
                                 "adjustment provisions. Refer to the hyperlink for further information."),
                  Box(ExcludedNo));
    if (Box(ExcludedNo)->isEnabled() && Units(Assessable) > TMoneyUnits() && !answered(ExcludedYes, ExcludedNo))
      return Fail(QStringLiteral("Indicate whether capital gains or losses are disregarded for this asset."),
                  Box(ExcludedNo));
    if (described && FKind == 12 && !SharesMake100())
      return Fail(QStringLiteral("Total apportioned (PP % + NPP %) must equal 100%."), EditFor(PPPercent));
    if (described && !Box(PrimeCost)->isChecked() && !Box(Diminishing)->isChecked())
      return Fail(QStringLiteral("You must select a depreciation rate method.\rTick either 'Prime cost' or "
                                 "'Diminishing value'."),
                  Box(PrimeCost));
    if (described && LifeUnits() == TMoneyUnits() && Units(Rate) == TMoneyUnits())
      return Fail(QStringLiteral("You must enter a depreciation rate as 'Effective life in years' or 'Depreciation "
                                 "rate percentage' (see help for further information)."),
                  EditFor(Life)->isEnabled() ? static_cast<QWidget*>(EditFor(Life)) : EditFor(Rate));
    return true;
  }

  // The PP and NPP shares as their boxes hold them (a typed 0 is none) make exactly 100: a sum that
  // only rounds to 100 would share the amounts other than as typed.
  bool SharesMake100() const {
    const auto share = [this](int field) {
      const TMoneyUnits u = Units(field);
      return u <= ENTERED_ZERO_UNITS ? TMoneyUnits() : u;
    };
    return share(PPPercent) + share(NPPPercent) == ToUnits(100);
  }

  // Why the worksheet refuses the date a box holds: the box's own refusal (a day that does not
  // exist, a text of no date's form) or the worksheet's rules (an acquisition after the end of the
  // income year, a disposal outside it). Empty for a date the worksheet may hold, or none.
  QString DateRefusal(int field) const {
    if (QString refusal = EditFor(field)->DateRefusal(); !refusal.isEmpty()) return refusal;
    const QDate date = Date(field);
    if (field == Acquired && date.isValid() && date > DeclineYearEnd())
      return QStringLiteral(
          "Date of acquisition cannot be after end of tax year. You must correct the date before continuing.");
    if (field == Disposed && date.isValid() && !Within(date))
      return QStringLiteral(
          "Date of disposal must be within current year. You must correct the date before continuing.");
    return {};
  }
  // A date the worksheet's rules refused as its box was left keeps the user here on every later move
  // and save, with the rule's message again.
  bool DatesKept() {
    for (int f : kDateEntries)
      if (const QString refusal = DateRefusal(f); !refusal.isEmpty()) return Fail(refusal, EditFor(f));
    return true;
  }

  // A date its box refuses keeps the user here. The box said why as the focus left it for the move;
  // a move that did not leave the box hears it here.
  bool DatesTaken() {
    for (int f : kDateEntries) {
      const QString refusal = EditFor(f)->DateRefusal();
      if (refusal.isEmpty()) continue;
      if (!FocusReturnPending()) return Fail(refusal, EditFor(f));
      EditFor(f)->setFocus();
      return false;
    }
    return true;
  }

  // ---- review marks and the rental property ---------------------------------------------------------
  void ShowReviewState() {
    ShowReviewPanel(false);
    TReviewLabel* label = GetReviewLabel();
    label->SetUseDefaultText(false);
    label->SetText(
        QStringList{QStringLiteral("<S9><Y2><X8>Data has been imported and needs to be reviewed. Check it "
                                   "is complete and correct before proceeding.")});
    label->hide();
    const QString name = GetFieldStr(Desc);
    bool imported = false;
    if (FKind == 10) {
      imported = LookupNeedsReview(QStringLiteral("D5.Depn") + name);
      MarkLookupReviewed(QStringLiteral("D5.Depn") + name);
    } else if (FKind == 11) {
      imported = LookupNeedsReview(QStringLiteral("Q14.PP.Depn") + name);
      MarkLookupReviewed(QStringLiteral("Q14.PP.Depn") + name);
    } else if (FKind == 12) {
      imported = LookupNeedsReview(QStringLiteral("Q14.NPP.Depn") + name) ||
                 LookupNeedsReview(QStringLiteral("Q14.PP.Depn") + name);
      MarkLookupReviewed(QStringLiteral("Q14.NPP.Depn") + name);
      MarkLookupReviewed(QStringLiteral("Q14.PP.Depn") + name);
    } else if (!name.trimmed().isEmpty() && !RentalDepreciationLookupKey.isEmpty()) {
      imported = LookupNeedsReview(RentalDepreciationLookupKey);
      MarkLookupReviewed(RentalDepreciationLookupKey + QLatin1Char('|') + name);
    }
    if (imported) ShowReviewLabel();
    if (WorksheetsNeedReview())
      Frame().ShowAttentionText(
          QStringLiteral("Depreciation worksheet(s) exist for this item. Review all depreciation worksheets before "
                         "proceeding."));
    else
      Frame().HideAttentionText();
  }
  bool WorksheetsNeedReview() const {
    switch (FKind) {
      case 10: return AnyWorksheetRequiresSave(10, QStringLiteral("D5.Depn"));
      case 11: return AnyWorksheetRequiresSave(11, QStringLiteral("Q14.PP.Depn"));
      case 12:
        return AnyWorksheetRequiresSave(12, QStringLiteral("Q14.NPP.Depn")) ||
               AnyWorksheetRequiresSave(12, QStringLiteral("Q14.PP.Depn"));
      default:
        return IsRentalAssetKind(FKind) && !RentalDepreciationLookupKey.isEmpty() &&
               AnyWorksheetRequiresSave(FKind, RentalDepreciationLookupKey + QLatin1Char('|'));
    }
  }

  // A property owned in part: the cost is entered whole, the share is worked out on the summary.
  void OwnershipWarning() {
    if (ScreenHistory.isEmpty() || ScreenHistory.last() != 2403) return;
    const int property = Frame().RentalWorksheetToReopen();
    if (property < 1) return;
    QString text = GetWorksheetFieldStr(4, property - 1, 745).trimmed();
    text.chop(1);
    bool ok = false;
    const double share = text.toDouble(&ok);
    if (!ok || share >= 100) return;
    TMessageRequest warning;
    warning.text = QStringLiteral(
        "Enter the total cost of the asset into the 'Cost' field. Qivo will perform any apportionment calculation "
        "for you based on your ownership percentage  and will display the results on the next screen.");
    warning.caption = QStringLiteral("Warning");
    warning.type = mtWarning;
    ShowMessageRequest(warning);
  }

  const int FKind;
  QComboBox* FTypes = nullptr;
  std::optional<TDeclineInValue> FResult;
  int FYearDays = 0;
  QString FLifeOnEntry;
  bool FOpened = false;
  bool FSuppressed = true;
  bool FOneShot = false;
  bool FQueued = false;
  bool FApplying = false;
  bool FTotalsDue = false;
  bool FRuleRefusedInMove = false;
  QHash<int, QString> FTakenDates;
};

const char* const kCapitalGainsNote =
    "<s1>CGT event K7 may happen to the part of a balancing adjustment that relates to your use of the asset for "
    "other than a taxable purpose.\n"
    "<s2>Since 1 July 2001 the uniform capital allowances rules apply: a capital gain or loss on a depreciating "
    "asset used only for a taxable purpose is disregarded.\n"
    "<s3>Enter the share of this asset's use in primary production (PP %) and in non-primary production (NPP %); "
    "together they make 100%.";

QIVO_REGISTER_KIT_SCREEN(
    TQdpr_02, TKitKind::Entry,
    {
        .caption = "Depreciation",
        .help = 1139,
        .texts = {"<T1>Depreciation/Decline in value worksheet<T0>"},
        .controls =
            {Paragraph("<T1>Vision Impaired users may require assistance in completing this screen<T0>")
                 .Named("VIWarningLbl")
                 .OnlyWhen([] { return VisionImpairedMode; }),
             TextEntry(Desc, "Description of asset", 30).Named("edDesc"),
             DateEntry(Acquired, "Date acquired").Named("edAcqDate"),
             Amount(Cost, "Cost").Named("EdOrigCost"),
             TextEntry(AdjDetails, "Details of adjustment", 30).Named("edAdjDetails"),
             DateEntry(AdjDate, "Date of adjustment").Named("EdAdjDate"),
             Amount(AdjAmount, "Adjustment amount").Named("EdAdjCost"),
             Combo(0, "Asset type",
                   {"Buildings", "Motor vehicles", "Other than motor vehicles", "Intangible depreciating asset"}, 0)
                 .Named("AssetTypeComboBox")
                 .Width(230),
             Amount(CostLessAdj, "Cost less adjustments").Named("edAmount"),
             Amount(PrivateUse, "Non-rental property use percentage", ntPercentage).Named("edPrivUse"),
             Paragraph("<T1>Depreciation rate and method<T0>").Named("MethodLbl"),
             Check(PrimeCost, "", "Prime cost").Named("cbPrimeCost"),
             Check(Diminishing, "", "Diminishing value").Named("CbDimValue"),
             Amount(Life, "Effective life in years", ntCPI).Named("edEffLife"),
             Amount(Rate, "Depreciation rate percentage", ntPercentage).Named("edRate"),
             TickPair("Have you self-assessed the effective life for this asset?", SelfAssessedYes, "Yes",
                      SelfAssessedNo, "No")
                 .Named("cbSelfAssessEffLife"),
             TickPair("Have you recalculated the effective life for this asset?", RecalcYes, "Yes", RecalcNo, "No")
                 .Named("cbReCalcEffLife"),
             Paragraph("<T1>Calculation<T0>").Named("CalculationLbl"),
             Amount(OpenValue, "Opening written down value").Named("edOpenVal"),
             Amount(Deductible, "less deductible amount").Named("edDedAmt"),
             Amount(CloseValue, "Closing written down value").Named("edCloseAmt"),
             Amount(OpenCost, "Opening adjustable value").Named("edOpenCost"),
             Amount(DeclinePrime, "less decline in value (prime cost)").Named("edActPrimeCost"),
             Amount(DeclineDiminishing, "less decline in value (diminishing value)").Named("edActDimVal"),
             Amount(CloseCost, "Closing adjustable value").Named("edCloseCost"),
             Paragraph("<T1>Balancing adjustment events<T0>").Named("BalancingLbl"),
             DateEntry(Disposed, "Date of disposal").Named("edDispDate"),
             Amount(Termination, "Termination value").Named("edTerminVal"),
             Amount(Assessable, "Assessable amount").Named("edAssIncome"),
             Amount(DeductibleAdjustment, "Deductible amount").Named("edDeduct"),
             Amount(FurtherAssessable, "Further balancing adjustment: assessable").Named("edBalAdjAss"),
             Amount(FurtherDeductible, "Further balancing adjustment: deductible").Named("edBalAdjDed"),
             Amount(Offsets, "Bal. adj. offsets").Named("edBalOffset"),
             Amount(TotalAssessable, "Total assessable").Named("edTotAss"),
             Amount(TotalDeductible, "Total deductible").Named("edTotDed"),
             TickPair("Are capital gains and capital losses disregarded for this asset?", ExcludedYes, "Yes",
                      ExcludedNo, "No")
                 .Named("FBAexcl"),
             Paragraph(kCapitalGainsNote).Named("CapitalGainsLbl"),
             Amount(PPPercent, "PP %", ntPercentage).Named("edPPPerc"),
             Amount(NPPPercent, "NPP %", ntPercentage).Named("edNPPerc")},
        .recordHistory = false,
    });

}  // namespace
}  // namespace depreciation_worksheet_screen
