// "Section 7 – Summary – Non-assessable payments" of a parcel of shares (2015) and of a trust
// interest (2028): the asset's cost history replayed against each non-assessable payment in date
// order (TCGTNonAssessableWorksheet). It shows the cost bases the payments leave and the gains
// where a payment exceeded a cost base, this income year and earlier years, and keeps them with
// the worksheet window, from where the asset's summary of calculations starts. A date the replay
// cannot read keeps the user on the screen with a message naming it; nothing is stored, and Back
// still leaves.

#include "CGTAssetSummaryForm.h"
#include "CGTNonAssessable.h"
#include "CGTScreens.h"
#include "DateText.h"
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "MarkupText.h"
#include "ScreenControls.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>

namespace {
constexpr int kWidth = TCGTAssetSummaryForm::kFormWidth;
const QDate kFirstCGTDay(1985, 9, 20);

// The 23 columns are addressed by position elsewhere: CheckValid reads 0 to 3 as dates and Build
// widens 4, the description. The worksheet's rows have to supply their cells in this order.
QStringList PaymentWorksheetColumns(bool trust) {
  QStringList c = {"Sort date|2|2|10|0|T|F||-1|0|F|F|",
                   "Incurred / effective date|2|2|10|0|T|F||-1|0|F|T|",
                   "Date paid|2|2|10|0|T|F||-1|0|F|F|",
                   "Date of CGT event|2|2|10|0|T|F||-1|0|F|F|",
                   "Description of transaction|2|0|50|0|F|F|0|||||-1|0|F|F|",
                   "Cost element|2|0|3|0|F|F|0|||||-1|0|F|T|",
                   "CGT event|2|0|3|0|F|F|0|||||-1|0|F|T|",
                   "Expense / cost amount|2|1|10|0|F|F|2|F||||-1|0|F|T|",
                   "Amount to be excluded from cost base (not indexed)|2|1|8|0|F|F|2|F||||-1|0|F|T|",
                   "Net amount cost base (not indexed)|2|1|8|0|F|F|2|F||||-1|0|F|T|",
                   "CPI for effective date quarter|2|1|8|0|F|F|1|F||||-1|0|F|T|",
                   "CPI for CGT event quarter|2|1|8|0|F|F|1|F||||-1|0|F|T|",
                   "Indexation factor|2|1|10|0|F|F|3|F||||-1|0|F|T|",
                   "Cost base indexed|2|1|10|0|F|F|2|F||||-1|0|F|T|",
                   "Amount to be excluded from reduced cost base|2|1|10|0|F|F|2|F||||-1|0|F|T|",
                   "Reduced cost base|2|1|10|0|F|F|2|F||||-1|0|F|T|",
                   "Capital receipt amount|2|1|10|0|F|F|2|F||||-1|0|F|T|",
                   "Capital receipt amount for cost base adj.|2|1|10|0|F|F|2|F||||-1|0|F|T|",
                   "Capital receipt amount for reduced cost base adj.|2|1|10|0|F|F|2|F||||-1|0|F|T|",
                   "Total cost base (not indexed) at time of CGT event|2|1|10|0|F|F|2|F||||-1|0|F|T|",
                   "Total cost base (indexed) at time of CGT event|2|1|10|0|F|F|2|F||||-1|0|F|T|",
                   "Total reduced cost base at time of CGT event|2|1|10|0|F|F|2|F||||-1|0|F|T|",
                   "Processed|2|0|3|0|T|F|0|||||-1|0|F|T|"};
  // The trust worksheet has the same columns in the same places and replaces three of their
  // definitions by index, so a column inserted above would shift these targets.
  if (trust) {
    c[1] = QStringLiteral("Incurred / effective date|2|2|10|0|T|F||-1|0|F|F|");
    c[4] = QStringLiteral("Description of transaction|2|0|40|0|F|F|0|||||-1|0|F|T|");
    c[22] = QStringLiteral("Processed|2|0|3|0|F|F|0|||||-1|0|F|T|");
  }
  return c;
}

class TCGTNonAssessableScreen : public TCGTAssetSummaryForm {
 public:
  // Build reads FTrust to choose the columns, so the flag is set in the initialiser list before
  // the body runs.
  TCGTNonAssessableScreen(const QString& className, bool trust, QWidget* owner)
      : TCGTAssetSummaryForm(className, QStringLiteral("Section 7 – Summary – Non-assessable payments"),
                             {QStringLiteral("Taxpayer view"), QStringLiteral("Worksheet view")}, owner),
        FTrust(trust) {
    SetHeading(trust ? QStringLiteral("You are entering data in the Trust section of capital gains")
                     : QStringLiteral("You are entering data in the Shares section of capital gains"));
    Build();
    Loaded();
  }

 protected:
  int AssetKind() const override { return FTrust ? 452 : 451; }
  void TabChosen(int index) override { SelectTab(index); }
  // The replay runs each time the screen is shown, so changes made on earlier screens are taken
  // up. SelectTab comes last because it decides from FBadDate, which LoadAndCalculate sets,
  // whether the message is visible.
  void ShowSummary() override {
    RegisterNextHook([](QObject*) { MoveToNextSubScreen(); });
    // The hook returns nothing; a failed check reaches the frame through SetScreenValid(false).
    RegisterCheckValidHook([this] {
      if (!CheckValid()) Frame().SetScreenValid(false);
    });
    ShowAssetName();
    LoadAndCalculate();
    SelectTab(0);
  }

 private:
  bool CheckValid() {
    // Going back is let through before any test, so that the user can reach the screen where a
    // wrong date was entered.
    if (Frame().MovingBack()) return true;
    // A null text means that the dates could be read, which is why isNull is tested and not
    // isEmpty.
    if (!FBadDate.isNull()) {
      return Refuse(BadDateText(), Tabs(), mtError);
    }
    // The acquisition date test below is for shares; a trust interest is done here.
    if (FTrust) return true;
    // An asset acquired before CGT began.
    for (const TTableRow& row : FGrid->View())
      for (int c = 0; c <= 3; ++c) {
        // Columns 0 to 3 are the four dates of a worksheet row. Blank cells do not parse and are
        // passed over, and 20 September 1985 itself is accepted.
        const QDate d = ParseShortDate(row.Text(c).trimmed());
        if (!d.isValid() || d >= kFirstCGTDay) continue;
        ShowInformation(QStringLiteral(
            "The date of acquisition cannot be earlier than 20 September 1985 - assets acquired\r\nbefore this date "
            "are generally not subject to CGT although there is an exception\r\nfor some shares and trust "
            "interests."));
        // The grid is hidden on the first tab, so the worksheet tab is brought up before the grid
        // takes the focus.
        SelectTab(1);
        FGrid->setFocus();
        // Row numbers of the view count from 1, those of the Qt table from 0.
        FGrid->setCurrentCell(row.Number() - 1, 0);
        return false;
      }
    return true;
  }
  QString BadDateText() const {
    return BadDateMessage(FBadDate, QStringLiteral("the non-assessable payments of this asset"));
  }

  // Creates both tab pages in the same place, with the second one hidden. A panel is arranged
  // before its height is used to position what lies below it, and the form's height follows from
  // the grid, the lowest part. The widgets have this form or a panel as parent, so Qt deletes
  // them.
  void Build() {
    auto* view = new TKitGridPanel("TaxpayerPanel", this);
    FDate = new QLineEdit(view);
    FDate->setObjectName(QStringLiteral("DateCostBaseEdt"));
    FDate->setReadOnly(true);
    FDate->setFixedWidth(110);
    MarkDisplayOnly(FDate);
    view->AddRow(QStringLiteral("Effective date of cost base"), {FDate});
    const struct {
      const char* caption;
      const char* name;
    } bases[] = {{"Non-indexed/discount cost base", "DisCostBaseEdt"},
                 {"Indexed cost base", "IndCostBaseEdt"},
                 {"Reduced cost base", "RedCostBaseEdt"}};
    // The order of the captions is the order of fields 1152 to 1154, from which ShowFields fills
    // these boxes.
    for (int i = 0; i < 3; ++i) {
      FBases[i] = ResultAmountEdit(bases[i].name, view);
      view->AddRow(QLatin1String(bases[i].caption), {FBases[i]});
    }
    view->AddTitle(QStringLiteral("Capital gains from the payments"));
    view->AddHeadings({QStringLiteral("This income year"), QStringLiteral("Prior income years")});
    const struct {
      const char* caption;
      const char* names[2];
    } gains[] = {{"Discount gain", {"DisCapGainEdt", "PYDisCapGainEdt"}},
                 {"Indexed gain", {"IndCapGainEdt", "PYIndCapGainEdt"}},
                 {"Other gain", {"OthCapGainEdt", "PYOthCapGainEdt"}}};
    // The first index is the kind of gain, the second the year: 0 for this income year, 1 for
    // prior years. ShowFields and LoadAndCalculate rely on this layout.
    for (int i = 0; i < 3; ++i) {
      for (int c = 0; c < 2; ++c) FGains[i][c] = ResultAmountEdit(gains[i].names[c], view);
      view->AddRow(QLatin1String(gains[i].caption), {FGains[i][0], FGains[i][1]});
    }
    view->Arrange(kWidth - 2 * kEdge);
    view->move(kEdge, kBodyTop);
    FView = view;
    // The message stays hidden until SelectTab finds a bad date; its text is set by
    // LoadAndCalculate.
    FMessage = new TTextLbl(this);
    FMessage->setObjectName(QStringLiteral("MsgLabel1"));
    FMessage->setGeometry(kEdge, kBodyTop + FView->height() + kEdge, kWidth - 2 * kEdge, 20);
    FMessage->SetCalculateHeight(true);
    FMessage->hide();

    auto* event = new TKitGridPanel("EventDataPanel", this);
    FBaseDate = new QLineEdit(event);
    FBaseDate->setObjectName(QStringLiteral("BaseDateEdit"));
    FBaseDate->setReadOnly(true);
    FBaseDate->setFixedWidth(110);
    MarkDisplayOnly(FBaseDate);
    event->AddRow(QStringLiteral("Base date"), {FBaseDate});
    event->Arrange(kWidth - 2 * kEdge);
    event->move(kEdge, kBodyTop);
    FEvent = event;
    FEvent->hide();
    FGrid = new TXGrid(this);
    FGrid->setObjectName(QStringLiteral("XGrid1"));
    FGrid->SetRowsFitText(true);  // a long description wraps onto lines of its own
    const QStringList columns = PaymentWorksheetColumns(FTrust);
    std::vector<int> widths(static_cast<size_t>(columns.size()), 96);
    widths[4] = 200;
    SetWrappedGridColumns(FGrid, columns, widths, 4);
    FGrid->SetRowCount(5);
    // The worksheet is a result and is closed to entry in each column, whatever the column
    // definitions say.
    for (int c = 0; c < FGrid->ColCount(); ++c) FGrid->SetColumnReadOnly(c);
    FGrid->setGeometry(kEdge, kBodyTop + FEvent->height() + kEdge, kWidth - 2 * kEdge, 320);
    MarkDisplayOnly(FGrid);
    FGrid->hide();
    resize(kWidth, FGrid->y() + FGrid->height() + kEdge);
  }

  // Shows one page and hides the other. It serves both a click on a tab and calls from the code,
  // so the tab bar is moved only if it is not there yet.
  void SelectTab(int index) {
    if (Tabs()->currentIndex() != index) {
      // Without the blocker, setting the index would emit the tab bar's change signal and could
      // lead back into this method.
      const QSignalBlocker block(Tabs());
      Tabs()->setCurrentIndex(index);
    }
    FView->setVisible(index == 0);
    FMessage->setVisible(index == 0 && !FBadDate.isNull());
    FEvent->setVisible(index == 1);
    FGrid->setVisible(index == 1);
  }

  // Rebuilds the worksheet from the asset's data, stores the results in fields and then fills the
  // screen from those fields, so that the display and the stored values agree.
  void LoadAndCalculate() {
    // Reset first, so a date corrected since the last visit no longer blocks Next.
    FBadDate = QString();
    TCGTNonAssessableWorksheet w(FTrust);
    try {
      w.Build();
    } catch (const EDateConvertError& e) {
      // Returning from here leaves the stored fields untouched. The boxes show the results stored
      // before, and the grid is emptied so that no rows of an earlier replay stand beside the
      // message.
      FBadDate = e.Text;
      FMessage->SetText(BadDateMarkup(BadDateText()));
      FMessage->Refresh();
      ShowFields();
      FGrid->ClearRows();
      return;
    }
    w.Calculate();
    // The worksheet, and the results of a replay (without a payment the results stay as stored).
    QStringList cells;
    // The rows are joined into one flat list without row marks, so each needs as many cells as the
    // grid has columns to be read back in place.
    for (const QStringList& row : w.Rows) cells << row;
    SetFieldLst(1199, cells);
    // Without a base date in the worksheet, the stored one stays.
    if (!w.BaseDateText.isEmpty()) SetFieldStr(1101, w.BaseDateText);
    w.ExceededThisYear ? SetFieldChecked(1198) : SetFieldUnchecked(1198);
    if (w.Replayed) {
      SetFieldStr(1151, FormatShortDate(w.EffectiveDate));
      // Position i goes to field 1152 + i: the cost bases take 1152 to 1154, then each kind of
      // gain takes two fields, this year before prior years. The indexed gain of this year is
      // position 5 and goes to 1157. ShowFields reads by the same numbering, so the order must not
      // change on one side alone.
      const double values[] = {w.NonIndexedCostBase, w.IndexedCostBase,   w.ReducedCostBase,
                               w.DiscountGain,       w.PriorDiscountGain, w.IndexedGain,
                               w.PriorIndexedGain,   w.OtherGain,         w.PriorOtherGain};
      for (int i = 0; i < 9; ++i) {
        SetFieldType(1152 + i, dtCurrencyCnt);
        SetFieldVal(1152 + i, values[i]);
      }
    }
    ShowFields();
    FGrid->LoadFromStrings(GetFieldLst(1199));
    // Both the current and the prior year box of a gain are greyed when its method is not
    // available for the asset.
    for (int c = 0; c < 2; ++c) {
      FGains[1][c]->setEnabled(!w.IndexationUnavailable);
      FGains[0][c]->setEnabled(!w.DiscountUnavailable);
    }
  }

  // Gains are read from 1155 + 2 * i + c: the other gain of prior years, i = 2 and c = 1, comes
  // from 1160. It is also used after a bad date, when it shows what was stored before.
  void ShowFields() {
    FDate->setText(GetFieldStr(1151));
    FBaseDate->setText(GetFieldStr(1101));
    for (int i = 0; i < 3; ++i) FBases[i]->SetNumValue(GetFieldVal(1152 + i));
    for (int i = 0; i < 3; ++i)
      for (int c = 0; c < 2; ++c) FGains[i][c]->SetNumValue(GetFieldVal(1155 + 2 * i + c));
  }

  bool FTrust;
  // The text of the date the replay could not read, or null when there was none. LoadAndCalculate
  // sets it; CheckValid and SelectTab read it.
  QString FBadDate;
  QWidget* FView = nullptr;
  QWidget* FEvent = nullptr;
  QLineEdit* FDate = nullptr;
  QLineEdit* FBaseDate = nullptr;
  TTaxEdit* FBases[3] = {};
  TTaxEdit* FGains[3][2] = {};
  TTextLbl* FMessage = nullptr;
  TXGrid* FGrid = nullptr;
};

// 2015: a parcel of shares.
class TQCGT_59a : public TCGTNonAssessableScreen {
 public:
  explicit TQCGT_59a(QWidget* owner) : TCGTNonAssessableScreen(QStringLiteral("TQCGT_59a"), false, owner) {}
};
// 2028: an interest in a trust.
class TQCGT_59b : public TCGTNonAssessableScreen {
 public:
  explicit TQCGT_59b(QWidget* owner) : TCGTNonAssessableScreen(QStringLiteral("TQCGT_59b"), true, owner) {}
};

}  // namespace

QIVO_REGISTER_SCREEN(TQCGT_59a);
QIVO_REGISTER_SCREEN(TQCGT_59b);
