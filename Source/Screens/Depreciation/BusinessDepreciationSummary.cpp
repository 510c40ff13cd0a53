// Item 15's depreciation (screen 1745) and the reconciliation with the accounts (screen 1720).
// The summary holds the item's depreciation amounts in primary production (PP) and
// non-primary production (NPP) columns, five groups of them: typed straight in, or given by the
// group's worksheet (the small business immediate write-off and pools, the low-value pool, the
// depreciating assets of kind 12), which its button opens. Next leads to the small business
// notice when small business amounts are present, to the reconciliation when only other
// amounts are, and back to the business screen otherwise.

#include "Accessibility.h"
#include "AppMessages.h"
#include "BusinessTotals.h"
#include "DepreciationLinks.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "LodgmentSchedules.h"
#include "ProgramIdentity.h"
#include "RecalcDerivedFields.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "WordRoom.h"
#include "WorksheetTotals.h"
#include "Worksheets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringList>
#include <cmath>

namespace {

// The PP edits the declaration lays out, and the NPP edit beside each.
struct TPair {
  int pp, npp;
  const char* nppName;
};
constexpr TPair kPairs[] = {{1379, 1380, "edtNWOff"},      {1454, 1455, "edtNWoffAss"},    {1381, 1382, "edtNGeneral"},
                            {1456, 1457, "edtNGenAss"},    {1383, 1384, "edtNLLife"},      {1458, 1459, "edtNLlifeAss"},
                            {1377, 1378, "edtNLVP"},       {1388, 1389, "edtNLVPAss"},     {1363, 1364, "tedNDepnTax"},
                            {952, 953, "tedNDepnProfTax"}, {1365, 1366, "tedNDepnLossTax"}};
// The small business group: the immediate write-off and the two pools.
constexpr int kSmallBusiness[] = {1379, 1380, 1454, 1455, 1381, 1382, 1456, 1457, 1383, 1384, 1458, 1459};
// The low-value pool and the general depreciation.
constexpr int kOtherDepreciation[] = {1377, 1378, 1388, 1389, 1363, 1364, 952, 1365, 953, 1366};

struct TWorksheetButton {
  const char* name;
  const char* caption;
  const char* spoken;   // the caption in the mode for vision-impaired users
  const char* heading;  // the group heading it stands beside
  int subScreens;       // how far on it leads
};
constexpr TWorksheetButton kButtons[] = {
    {"Button1", "Small business immediate write-off worksheet",
     "Click here to use the small business immediate write-off worksheet or press tab to enter values directly",
     "WriteOffLbl", 1},
    {"Button2", "General small business pool worksheet",
     "Click here to use the General small business pool worksheet or press tab to enter values directly",
     "GeneralPoolLbl", 2},
    {"Button3", "Long-life small business pool worksheet",
     "Click here to use the Long life small business pool worksheet or press tab to enter values directly",
     "LongLifePoolLbl", 3},
    {"Button4", "Low-value pool worksheet",
     "Click here to use the Low-value pool worksheet or press tab to enter values directly", "LowValuePoolLbl", 4},
    {"Button5", "General depreciation worksheet",
     "Click here to use the General depreciation worksheet or press tab to enter values directly",
     "GeneralDepreciationLbl", 6},
};

class TQDpr_Sum03 : public TKitScreen {
 public:
  TQDpr_Sum03(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    SetAutoTabOrder(false);
    for (const TPair& p : kPairs) {
      TTaxEdit* pp = EditFor(p.pp);
      auto* npp = new TTaxEdit(this);
      npp->SetNumericType(ntCurrency);
      npp->setObjectName(QLatin1String(p.nppName));
      npp->setGeometry(pp->x() + pp->width() + 10, pp->y(), pp->width(), pp->height());
      SetFieldTag(npp, p.npp);
      // A screen reader hears the row's caption and the column of each amount.
      const QString row = pp->accessibleName();
      NameAfter(pp, row + QStringLiteral(", PP"));
      NameAfter(npp, row + QStringLiteral(", NPP"));
      SetNameContext(npp, NameContext(pp));  // the pool of its row
      FNpp[p.pp] = npp;
    }
    for (TTaxEdit* e : Edits()) {
      e->setMaxLength(8);
      e->SetValidChars(QStringLiteral("0..9"));
      e->installEventFilter(this);
      connect(e, &QLineEdit::textChanged, this, [this] { UpdateEntryState(); });
    }
    if (auto* columns = Named<TTextLbl>("ColumnsLbl")) {
      const int x = EditFor(1379)->x() - columns->x();
      columns->SetText(QStringLiteral("<X%1><T1>PP<X%2>NPP<T0>").arg(x + 4).arg(x + EditFor(1379)->width() + 14));
    }
    for (const TWorksheetButton& b : kButtons) {
      auto* heading = Named<TTextLbl>(b.heading);
      auto* button = new QPushButton(QString::fromLatin1(VisionImpairedMode ? b.spoken : b.caption), this);
      button->setObjectName(QLatin1String(b.name));
      // The button as large as its words need (24 high at least).
      const QSize words = WordsNeed(button);
      if (VisionImpairedMode) {
        // The spoken caption names the group: the button takes the heading's row.
        button->setGeometry(heading->x(), heading->y() - 2, std::max(this->width() - 8 - heading->x(), words.width()),
                            std::max(24, words.height()));
        heading->hide();
      } else {
        // At the row's right end, unless the heading before it needs the room for its words.
        button->move(button->x(), heading->y() - 2);
        PlaceButtonAfterCaption(heading, button, this->width() - 8, button->sizeHint().width() + 8, 24, 8);
      }
      connect(button, &QPushButton::clicked, this, [this, &b] { WorksheetButtonClicked(b); });
      FButtons << button;
    }
    if (VisionImpairedMode) {
      // A screen reader goes from each group's button through its amounts, PP before NPP.
      QList<QWidget*> stops(FButtons.begin(), FButtons.end());
      for (TTaxEdit* e : Edits()) stops << e;
      ChainStopsByPosition(stops);
    }
    // Amounts come from the worksheets once any is in use.
    if (HasWorksheets(5)) {
      const QVariant businessOnly = GetWorksheetValue(5, 0, 726);
      FWorksheetsInUse = businessOnly.isValid() && businessOnly.toBool();
    }
    if (HasWorksheets(17)) {
      SelectWorksheet(17, 1);
      SetFieldStr(710, QStringLiteral("Business - Simplified Tax System"));
      FWorksheetsInUse = FWorksheetsInUse || FieldNotEmpty(744) || FieldNotEmpty(745) || FieldNotEmpty(746);
      StoreWorksheet(17, 1);
    }
    FWorksheetsInUse = FWorksheetsInUse || HasWorksheets(12);
    if (FWorksheetsInUse) {
      for (int f : {952, 953, 1363, 1364, 1365, 1366}) SetFieldVal(f, 0);
      RecalcWorksheetTotals(12);
    }
  }

 protected:
  void Shown() override {
    DepreciationWorksheetKind = 12;
    TReviewLabel* label = GetReviewLabel();
    label->hide();
    if (AnyWorksheetRequiresSave(12, QStringLiteral("Q14.NPP.Depn")) ||
        AnyWorksheetRequiresSave(12, QStringLiteral("Q14.PP.Depn"))) {
      label->SetUseDefaultText(false);
      label->SetText(QStringList{QStringLiteral(
          "<X8>Depreciation worksheet(s) exist for this item. Click 'General depreciation worksheet' and review all "
          "depreciation worksheets before proceeding.")});
      ShowReviewLabel();
    }
    UpdateEntryState();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* edit = qobject_cast<TTaxEdit*>(watched);
      const int key = static_cast<QKeyEvent*>(event)->key();
      const bool changing = key == Qt::Key_Backspace || key == Qt::Key_Delete || (key >= Qt::Key_0 && key <= Qt::Key_9);
      if (edit && edit->isReadOnly() && changing) {
        MessageDlg(QStringLiteral("A worksheet exists for this field.\r\rYou cannot edit this field directly. To "
                                  "enable direct editing of this field, click the worksheet button and delete all "
                                  "associated worksheets."),
                   mtError, mbOK);
        return true;
      }
    }
    return TKitScreen::eventFilter(watched, event);
  }

  void NextClicked() override {
    Frame().SaveScreenFields();
    CalcBusinessNetIncome();
    BuildCapitalAllowancesSchedule();
    const bool smallBusiness = AnyAmount(kSmallBusiness);
    const bool other = AnyAmount(kOtherDepreciation);
    if (smallBusiness) {
      HoldsAmount(1377) || HoldsAmount(1378) || HoldsAmount(1363) || HoldsAmount(1364) ? SetFieldUnchecked(2448)
                                                                                       : SetFieldChecked(2448);
      SetFieldChecked(2379);
      SetFieldChecked(2577);
      if (!FieldChecked(2371)) {
        CopyToReconciliation();
        SetSubScreen(44);
      } else if (FieldChecked(2378)) {
        SetSubScreen(44);
      } else if (AskYesNoDefaultNo(
                     QStringLiteral("You have previously reviewed the summary to reconcile your\r\naccounting and tax "
                                    "depreciation and you have now entered\r\namounts using the small business pools "
                                    "or small business\r\nimmediate write-off method.\r\nIf you continue qivo will "
                                    "delete the reconciliation\r\ninformation. Do you want to continue?"),
                     QStringLiteral("Warning"))) {
        SetSubScreen(44);
        ClearReconciliation();
      } else {
        SetFieldUnchecked(2577);
      }
      if (FieldChecked(2577)) CalcBusinessNetIncome();
    } else if (other) {
      SetFieldUnchecked(2577);
      SetSubScreen(20);
      CopyToReconciliation();
      SetFieldUnchecked(2378);
      SetFieldUnchecked(2379);
    } else {
      SetFieldUnchecked(2577);
      SetFieldUnchecked(2379);
      if (!FieldChecked(2371) || FieldChecked(2378)) {
        ReturnToCaller();
      } else if (AskYesNoDefaultNo(QStringLiteral("You have previously reviewed the summary to reconcile your\r\n"
                                                  "accounting and tax depreciation. If you continue qivo will\r\n"
                                                  "delete the reconciliation information. Do you want to continue?"),
                                   QStringLiteral("Warning"))) {
        ClearReconciliation();
        ReturnToCaller();
      }
    }
    RecalcDerivedFields();
  }

  // What the amounts decide is stored however the screen is left (Next, the navigator, a worksheet
  // button, a save, the close box): the small business marks (2448, 2379, 2577), the summary's copy
  // for the reconciliation and the item's totals that read them. Only Next asks before it drops a
  // reconciliation already reviewed; until it has the answer, 2577 stays as it was stored.
  void StoreDerivedFields() override {
    TKitScreen::StoreDerivedFields();
    // The amounts' own store marks a change of the return. Working the totals out again passes
    // through intermediate values and is no change by itself; the marks and the copy are.
    const bool modified = DataModified;
    const auto derived = [] {
      QStringList marks;
      for (int f : {2577, 2379, 2448}) marks << (FieldChecked(f) ? QStringLiteral("X") : QString());
      for (int f = 2372; f <= 2377; ++f) marks << GetFieldStr(f);
      return marks;
    };
    const QStringList before = derived();
    CalcBusinessNetIncome();
    BuildCapitalAllowancesSchedule();
    if (AnyAmount(kSmallBusiness)) {
      HoldsAmount(1377) || HoldsAmount(1378) || HoldsAmount(1363) || HoldsAmount(1364) ? SetFieldUnchecked(2448)
                                                                                       : SetFieldChecked(2448);
      SetFieldChecked(2379);
      if (!FieldChecked(2371)) {
        SetFieldChecked(2577);
        CopyToReconciliation();
      } else if (FieldChecked(2378)) {
        SetFieldChecked(2577);
      }
      if (FieldChecked(2577)) CalcBusinessNetIncome();
    } else if (AnyAmount(kOtherDepreciation)) {
      SetFieldUnchecked(2577);
      SetFieldUnchecked(2379);
      CopyToReconciliation();
    } else {
      SetFieldUnchecked(2577);
      SetFieldUnchecked(2379);
    }
    RecalcDerivedFields();
    SetFieldStr(709, FieldChecked(2577) ? QStringLiteral("STS Taxpayer") : QStringLiteral("Non-STS Taxpayer"));
    DataModified = modified || derived() != before;
  }

 private:
  QList<TTaxEdit*> Edits() const {
    QList<TTaxEdit*> edits;
    for (const TPair& p : kPairs) edits << EditFor(p.pp) << FNpp.value(p.pp);
    return edits;
  }
  TTaxEdit* Edit(int field) const {
    if (TTaxEdit* e = EditFor(field)) return e;
    for (const TPair& p : kPairs)
      if (p.npp == field) return FNpp.value(p.pp);
    return nullptr;
  }
  // An edit holds an amount when its text is neither blank nor "0".
  bool HoldsAmount(int field) const {
    const QString text = Edit(field)->text().trimmed();
    return !text.isEmpty() && text != QLatin1String("0");
  }
  template <size_t N>
  bool AnyAmount(const int (&fields)[N]) const {
    for (int f : fields)
      if (HoldsAmount(f)) return true;
    return false;
  }
  // The whole dollars of a box's amount as its store reads it, whether the box was left (and shows
  // its amount formatted) or the cursor is still in it.
  qint64 WholeOf(int field) const {
    const double amount = Edit(field)->NumValue();
    return std::fabs(amount) <= ENTERED_ZERO ? 0 : static_cast<qint64>(std::trunc(amount));
  }

  void UpdateEntryState() {
    bool typed = false;
    for (TTaxEdit* e : Edits()) {
      // A worksheet-fed amount is read-only and grey, but still takes keys: it says which button to use.
      SetEditEnabled(e, !FWorksheetsInUse, true);
      if (FWorksheetsInUse) e->setEnabled(true);
      typed = typed || !e->text().trimmed().isEmpty();
    }
    FManualFiguresEntered = !FWorksheetsInUse && typed;
    for (QPushButton* b : FButtons) b->setEnabled(true);
  }

  void WorksheetButtonClicked(const TWorksheetButton& b) {
    if (FManualFiguresEntered) {
      ShowInformation(QStringLiteral(
          "Manual figures have been entered; unable to process depreciation worksheet.\r\nDelete manual input."));
      return;
    }
    if (b.subScreens == 4) LowValuePoolReturnScreen = CurrentPage * 100 + CurrentSubScreen;
    if (b.subScreens == 6) DepreciationWorksheetKind = 12;
    Frame().GoToScreen(CurrentPage, CurrentSubScreen + b.subScreens);
  }

  void CopyToReconciliation() {
    const auto put = [](int field, qint64 value) { SetFieldStr(field, QString::number(value)); };
    put(2372, WholeOf(1377) + WholeOf(1363));
    put(2373, WholeOf(1378) + WholeOf(1364));
    put(2374, WholeOf(952) + WholeOf(1388));
    put(2375, WholeOf(953) + WholeOf(1389));
    put(2376, WholeOf(1365));
    put(2377, WholeOf(1366));
  }
  static void ClearReconciliation() {
    for (int f : {336, 337, 1359, 1360, 1361, 1362}) SetFieldVal(f, 0);
    SetFieldChecked(2378);
  }
  static void ReturnToCaller() {
    const int caller = BusinessSummaryCaller();
    ReturnScreenNumber = caller;
    SetPositionToScreen(caller);
  }

  QMap<int, TTaxEdit*> FNpp;
  QList<QPushButton*> FButtons;
  bool FWorksheetsInUse = false;
  bool FManualFiguresEntered = false;
};

QIVO_REGISTER_KIT_SCREEN(
    TQDpr_Sum03, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("15"),
        .captionWidth = 190,
        .help = 1023,
        .texts = {"<T1>Enter your deductions and assessable amounts below.<T0>",
                  "Click a worksheet button to work the amounts of its group out, or enter the amounts of a group "
                  "directly. Amounts given by a worksheet can only be changed in the worksheet."},
        .controls = {Paragraph("PP NPP").Named("ColumnsLbl"),
                     Paragraph("<T1>Small business immediate write-off<T0>").Named("WriteOffLbl"),
                     Amount(1379, "Deductible decline in value").Named("edtPWOff"),
                     Amount(1454, "Assessable amount").Named("edtPWoffAss"),
                     Paragraph("<T1>General small business pool<T0>").Named("GeneralPoolLbl"),
                     Amount(1381, "Deductible decline in value").Named("edtPGeneral"),
                     Amount(1456, "Assessable amount").Named("edtPGenAss"),
                     Paragraph("<T1>Long-life small business pool<T0>").Named("LongLifePoolLbl"),
                     Amount(1383, "Deductible decline in value").Named("edtPLLife"),
                     Amount(1458, "Assessable amount").Named("edtPLlifeAss"),
                     Paragraph("<T1>Low-value pool<T0>").Named("LowValuePoolLbl"),
                     Amount(1377, "Deductible decline in value").Named("edtPLVP"),
                     Amount(1388, "Assessable amount").Named("edtPLVPAss"),
                     Paragraph("<T1>General depreciation<T0>").Named("GeneralDepreciationLbl"),
                     Amount(1363, "Deductible decline in value").Named("tedPDepnTax"),
                     Amount(952, "Profit on disposal").Named("tedPDepnProfTax"),
                     Amount(1365, "Loss on disposal").Named("tedPDepnLossTax")},
        .showBack = false,
        .recordHistory = false,
    });

// ---- 1720: the reconciliation with the accounts ----------------------------------------------------

struct TReconciled {
  int field, summary;  // the accounts' amount and the summary's copy
  const char* name;    // in the message
  const char* summaryEdit;
};
constexpr TReconciled kReconciled[] = {
    {336, 2372, "PP Depreciation", "tedPPDepn"},
    {337, 2373, "NPP Depreciation", "tedNPDepn"},
    {1359, 2374, "PP Profit on disposal of depreciating assets", "tedPPDepnProf"},
    {1360, 2375, "NPP Profit on disposal of depreciating assets", "tedNPDepnProf"},
    {1361, 2376, "PP Loss on disposal of depreciating assets", "tedPPDepnLoss"},
    {1362, 2377, "NPP Loss on disposal of depreciating assets", "tedNPDepnLoss"},
};

class TQDprReconciledSum : public TKitScreen {
 public:
  TQDprReconciledSum(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    SetFieldChecked(2371);
    for (const TReconciled& r : kReconciled) {
      TTaxEdit* account = EditFor(r.field);
      account->setMaxLength(8);
      auto* summary = new TTaxEdit(this);
      summary->SetNumericType(ntCurrency);
      summary->setObjectName(QLatin1String(r.summaryEdit));
      summary->setGeometry(account->x(), account->y(), account->width(), account->height());
      account->move(account->x() + account->width() + 10, account->y());
      SetEditEnabled(summary, false, true);
      // A screen reader hears the row's caption and the column of each amount.
      const QString row = account->accessibleName();
      NameAfter(summary, row + QStringLiteral(", Summary"));
      NameAfter(account, row + QStringLiteral(", Accounts"));
      FSummary << summary;
    }
    if (VisionImpairedMode) {
      // A screen reader goes row by row, the summary's amount (read-only, but readable) and then
      // the accounts' amount; the labels are no stops.
      SetAutoTabOrder(false);
      for (TTextLbl* label : findChildren<TTextLbl*>(QString(), Qt::FindDirectChildrenOnly))
        label->setFocusPolicy(Qt::NoFocus);
      QWidget* previous = nullptr;
      for (int i = 0; i < 6; ++i)
        for (QWidget* w : {static_cast<QWidget*>(FSummary[i]), static_cast<QWidget*>(EditFor(kReconciled[i].field))}) {
          if (previous) QWidget::setTabOrder(previous, w);
          previous = w;
        }
    }
    if (auto* columns = Named<TTextLbl>("ColumnsLbl")) {
      const int x = FSummary.first()->x() - columns->x();
      columns->SetText(
          QStringLiteral("<X%1><T1>Summary<X%2>Accounts<T0>").arg(x).arg(EditFor(336)->x() - columns->x()));
    }
  }

 protected:
  void Shown() override {
    for (int i = 0; i < 6; ++i) {
      const QString text = GetFieldStr(kReconciled[i].summary).trimmed();
      FSummary[i]->setText(text == QLatin1String("0") ? QString() : text);
    }
    if (FieldChecked(2378)) {
      for (const TReconciled& r : kReconciled) EditFor(r.field)->clear();
      SetFieldUnchecked(2378);
    }
    for (int i = 0; i < 6; ++i) {
      TTaxEdit* account = EditFor(kReconciled[i].field);
      if (account->text().trimmed().isEmpty()) account->setText(FSummary[i]->text());
    }
  }
  bool CheckValid() override {
    if (Frame().MovingBack()) return true;
    for (int i = 0; i < 6; ++i) {
      TTaxEdit* account = EditFor(kReconciled[i].field);
      if (!FSummary[i]->text().trimmed().isEmpty() && account->text().trimmed().isEmpty()) {
        const QString name = QString::fromLatin1(kReconciled[i].name);
        TMessageRequest box;
        box.text = QStringLiteral("Amounts are present in the Summary details for ") + name + QStringLiteral("\r\n") +
                   QStringLiteral("but no amounts have been entered in the Reconciliation details for ") + name +
                   QStringLiteral("\r\n") + QStringLiteral("as shown in your accounts. If it is zero, enter '0'.");
        box.caption = QStringLiteral("qivo 2008");
        ShowMessageRequest(box);
        account->setFocus();
        return false;
      }
    }
    return true;
  }
  void NextClicked() override {
    const int caller = BusinessSummaryCaller();
    ReturnScreenNumber = caller;
    SetPositionToScreen(caller);
    Frame().SaveScreenFields();
    RecalcDerivedFields();
  }

 private:
  QList<TTaxEdit*> FSummary;
};

QIVO_REGISTER_KIT_SCREEN(
    TQDprReconciledSum, TKitKind::Entry,
    {
        .caption = ItemScreenCaption("15"),
        .help = 1023,
        .texts = {"<T1>This summary reconciles your accounting and tax depreciation for assets used in deriving "
                  "business income.<T0>",
                  "The first column shows the amounts of the depreciation summary. Enter in the second column the "
                  "amounts as shown in your accounts."},
        .controls = {Paragraph("Summary Accounts").Named("ColumnsLbl"),
                     Amount(336, "PP depreciation expenses").Named("DprPP"),
                     Amount(337, "NPP depreciation expenses").Named("DprNP"),
                     Amount(1359, "PP profit on disposal of depreciating assets").Named("ProfitPP"),
                     Amount(1360, "NPP profit on disposal of depreciating assets").Named("ProfitNP"),
                     Amount(1361, "PP loss on disposal of depreciating assets").Named("LossPP"),
                     Amount(1362, "NPP loss on disposal of depreciating assets").Named("LossNP")},
    });

}  // namespace
