// Screen 2123: the taxpayer who already knows the labels of item 18 enters them directly (18A net
// capital gain, 18H total current year capital gains, 18V net capital losses carried forward), or
// works them out on a small worksheet of gains and losses on the second tab. Only one of the two
// tabs may hold data. Whatever route leaves the screen, the three amounts go to fields 1578, 1579
// and 175 and the labels of the return are worked out again.

#include "Accessibility.h"
#include "AppMessages.h"
#include "CGTCommon.h"
#include "CGTLabelWorksheet.h"
#include "CGTScreens.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "InterviewPosition.h"
#include "Item13Totals.h"
#include "JumpSetters.h"
#include "LabelWrap.h"
#include "MessageService.h"
#include "ProgramIdentity.h"
#include "ReturnItems.h"
#include "ScreenControls.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "Worksheets.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace {
// Both tabs are laid out from these pixel sizes. The tab control is 640 - 2 * 8 = 624 wide and the
// content of a page 640 - 4 * 8 = 608, which leaves 8 free on either side of it.
constexpr int kDeMargin = 8;
constexpr int kDeFormWidth = 640;
constexpr int kDeAmountWidth = 100;

// These captions go into the messages of CheckValid. BuildLabelPage repeats the wording as
// literals for its rows, so a changed caption has to be changed in both places.
const QString kNetGainCaption = QStringLiteral("Net capital gain ");
const QString kTotalGainsCaption = QStringLiteral("Total current year capital gains");
const QString kLossesCaption = QStringLiteral("Net capital losses carried forward to later income years ");

// The attention texts of the three label amounts.
const QStringList kAttention[3] = {
    {QStringLiteral("Enter any net capital gains in this field."),
     QStringLiteral("If you earned capital gains from a managed fund, your statement may refer to this net capital "
                    "gains amount as 18 A.")},
    {QStringLiteral("Enter the total current year capital gains in this field."),
     QStringLiteral("If you earned capital gains from a managed fund, your statement may refer to this net capital "
                    "gains amount as 18 H.")},
    {QStringLiteral("Enter any net capital losses carried forward to later income years in this field.")},
};

// Gives a label its text wrapped to its width, the label as high as the lines need.
void SetWrappedText(TTextLbl* l, const QStringList& markup) {
  // The width is read before resizing is allowed and the text set, so the wrap works to the width
  // the caller gave, whatever those two calls do to the label's size.
  const int width = l->width();
  l->SetAllowResizing(true);
  l->SetText(markup);
  WrapLabelInto(l, width);
}

// Adds one label and moves the layout cursor y below it: a label at y = 8 that wraps to a height
// of 40 leaves y at 8 + 40 + 4 = 52 for the next control. Each newline in the markup starts a new
// entry of the text list.
TTextLbl* DeText(QWidget* parent, const char* name, const QString& markup, int x, int& y, int width) {
  auto* l = new TTextLbl(parent);
  l->setObjectName(QLatin1String(name));
  l->setGeometry(x, y, width, 20);
  SetWrappedText(l, markup.split(QLatin1Char('\n')));
  y += l->height() + 4;
  return l;
}

// The label tab and the worksheet tab are two routes to the same three amounts. FormShow picks the
// tab from the stored data, Recalculate keeps the worksheet's results in step with its entries,
// PageControl1Changing empties the tab being left, and StoreLabels takes the amounts from
// whichever tab is current.
class TQCGT_70 : public TChildForm {
 public:
  explicit TQCGT_70(QWidget* owner) : TChildForm(owner) {
    setObjectName(QStringLiteral("TQCGT_70"));
    setWindowTitle(QString::fromUtf8(ItemScreenCaption("18")));
    HelpContext = 1008;
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    FPages = new QTabWidget(this);
    FPages->setObjectName(QStringLiteral("PageControl1"));
    NameAfter(FPages, windowTitle());
    FLabelPage = new QWidget;
    FLabelPage->setObjectName(QStringLiteral("LabelTabSheet"));
    FWorksheetPage = new QWidget;
    FWorksheetPage->setObjectName(QStringLiteral("WorksheetTabSheet"));
    FPages->addTab(FLabelPage, QStringLiteral("Enter CGT Tax Return labels"));
    FPages->addTab(FWorksheetPage, QStringLiteral("Use a worksheet to calculate CGT Tax Return labels"));
    BuildLabelPage();
    BuildWorksheetPage();
    // The build methods must have run by now, as they set the two page heights. The taller page
    // decides the height of the control, so switching tabs never changes the size of the form.
    FPages->setGeometry(kDeMargin, kDeMargin, kDeFormWidth - 2 * kDeMargin,
                        std::max(FLabelHeight, FWorksheetHeight) + FPages->tabBar()->sizeHint().height() + 8);
    resize(kDeFormWidth, FPages->y() + FPages->height() + kDeMargin);
    // Connected after the tabs are added, so that adding the first one, which makes it current,
    // does not run the handler while the form is still being built.
    connect(FPages, &QTabWidget::currentChanged, this, [this](int page) { PageControl1Changing(page); });
    if (VisionImpairedMode) SetAutoTabOrder(false);
    Loaded();
  }

  QString GetScreenName() const override { return QStringLiteral("TQCGT_70"); }

  void FormShow(QObject*) override {
    // 1. The worksheet opens when its entries hold data (the frame has loaded them).
    {
      // Without the blocker, choosing the tab here would run PageControl1Changing, which could
      // warn about data the user has not touched and delete it.
      const QSignalBlocker block(FPages);
      // The worksheet wins when it has entries. The label boxes are then emptied, which keeps to
      // the rule that only one tab holds data; otherwise the label boxes show the three amounts
      // stored in the return.
      if (WorksheetHasData()) {
        for (TTaxEdit* e : FLabels) e->setText(QString());
        FPages->setCurrentWidget(FWorksheetPage);
      } else {
        FLabels[0]->SetNumValue(GetFieldVal(1578, false));
        FLabels[1]->SetNumValue(GetFieldVal(1579, false));
        FLabels[2]->SetNumValue(GetFieldVal(175, false));
        FPages->setCurrentWidget(FLabelPage);
      }
      // The handler was muted, so the page it compares against has to be set by hand.
      FShownPage = FPages->currentIndex();
    }
    // 2. The managed funds' gains are added to these; with managed-fund worksheets no losses.
    const bool fundGains = ManagedFundsHaveCapitalGains();
    // The names must match those given in the build methods letter for letter, including the odd
    // capitals of the second one, since Named looks controls up by object name.
    Named<TTextLbl>("ManagedFundsTextLbl")->setVisible(fundGains);
    Named<TTextLbl>("MAnagedFundsWorksheetLabel")->setVisible(fundGains);
    const bool fundWorksheets = HasManagedFundWorksheets();
    // All the loss entries are emptied and locked, both the losses available and the losses
    // applied. This comes before the recalculation below, so the results shown no longer contain
    // them.
    for (const char* name : {"edCapOtherPrior", "edCapOtherCurrent", "edDiscountOtherLosses", "edIndexOtherLosses",
                             "edOtherOtherLosses"}) {
      TTaxEdit* e = Edit(name);
      if (fundWorksheets) e->setText(QString());
      e->setEnabled(!fundWorksheets);
    }
    // 3.
    Recalculate();
    // 4.
    RegisterCheckValidHook([this] { CheckValid(); });
    // Next and Back share one handler. It stores the amounts either way and asks the frame for the
    // direction before it chooses a next screen.
    RegisterNextHook([this](QObject*) { StoreAndRoute(); });
    RegisterBackHook([this](QObject*) { StoreAndRoute(); });
    // 5. The answers of item 18's questions.
    if (!HadCGTEvent()) {
      GetFMISEventAnswer().Clear();
    } else {
      // Whatever IsYes does not report as yes is shown as No. Without a CGT event this branch is
      // skipped, and the four boxes keep the state they already have.
      const bool forestry = GetFMISEventAnswer().IsYes();
      Named<QCheckBox>("CheckBoxYes")->setChecked(forestry);
      Named<QCheckBox>("CheckBoxNo")->setChecked(!forestry);
      Named<QCheckBox>("HadCgtEventCheckBox")->setChecked(true);
      Named<QCheckBox>("NoCgtEventCheckBox")->setChecked(false);
    }
  }

  // Whatever route leaves the screen (a save and the close box included), the labels are stored.
  void StoreDerivedFields() override { StoreLabels(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The position in FLabels also selects the text in kAttention, so the two must keep the same
    // order. For an object that is not a TTaxEdit the cast gives null, which is not in the list,
    // and the event goes straight to the base class.
    const int section = static_cast<int>(FLabels.indexOf(qobject_cast<TTaxEdit*>(watched)));
    if (section >= 0) {
      auto* attention = Named<TTextLbl>("AttentionTextLbl");
      if (event->type() == QEvent::FocusIn) {
        SetWrappedText(attention, kAttention[section]);
        attention->show();
      } else if (event->type() == QEvent::FocusOut) {
        attention->hide();
      } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F8) {
        // F8 gives the attention text as a message. The text is set afresh from kAttention instead
        // of being read from the label as wrapped, and returning true keeps the key from reaching
        // the edit.
        attention->SetText(kAttention[section]);
        ShowAppMessage(attention->GetPlainText());
        return true;
      }
    }
    return TChildForm::eventFilter(watched, event);
  }

 private:
  template <class T>
  T* Named(const char* name) const {
    // findChild also searches nested children, so controls inside the grid panels are found. It
    // returns null for an unknown name and the callers use the result unchecked: renaming a
    // control means changing every lookup of it.
    return findChild<T*>(QLatin1String(name));
  }
  TTaxEdit* Edit(const char* name) const { return findChild<TTaxEdit*>(QLatin1String(name)); }
  double Value(const char* name) const { return Edit(name)->GetNumValue(); }
  // Tests the text and not the amount, so a typed 0 counts as data while blanks alone do not.
  static bool HasText(const TTaxEdit* e) { return !e->text().trimmed().isEmpty(); }

  // Makes either an entry or a result box. An entry takes at most eight characters, so the largest
  // amount is 99999999, and leaving it recalculates the worksheet; that holds for the three label
  // boxes too, as they are also made here.
  TTaxEdit* NewAmount(QWidget* parent, const char* name, bool result) {
    auto* e = new TTaxEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetNumericType(ntCurrency);
    if (!result) {
      e->SetValidChars(QStringLiteral("0..9"));
      e->setMaxLength(8);
      connect(e, &TTaxEdit::exited, this, [this] { Recalculate(); });
    } else {
      // Results are shown, never entered: they take no focus and no click.
      e->setReadOnly(true);
      e->setFocusPolicy(Qt::NoFocus);
      e->setAttribute(Qt::WA_TransparentForMouseEvents);
      // This list is what tells results from entries. A result missing from it would count as an
      // entry, and once Recalculate had filled it the worksheet would seem to hold data.
      FResults << e;
    }
    e->setFixedWidth(kDeAmountWidth);
    return e;
  }

  void BuildLabelPage() {
    QWidget* p = FLabelPage;
    const int width = kDeFormWidth - 4 * kDeMargin;
    int y = kDeMargin;
    DeText(p, "IntroTextLbl",
           QStringLiteral("If you have all the information necessary to complete this item in your tax return you can "
                          "enter the details below.\n"
                          "Where you require assistance to calculate your CGT tax return labels you can click on the "
                          "worksheet tab above.\n"
                          "Click <T1>Back<.> if you do not wish to use either of these options."),
           kDeMargin, y, width);
    // The answers of item 18's questions, shown and not changed here.
    auto* questions = new TKitGridPanel("QuestionsPanel", p);
    // Builds one Yes/No row. The box names are passed in because FormShow finds the boxes by name
    // to tick them.
    const auto question = [&](const char* name, const char* text, const char* yes, const char* no) {
      QList<QWidget*> boxes;
      for (const auto& [boxName, boxText] : {std::pair{yes, "Yes"}, std::pair{no, "No"}}) {
        auto* box = new QCheckBox(QLatin1String(boxText), questions);
        box->setObjectName(QLatin1String(boxName));
        // Disabling stops the user only; setChecked from code still works, and FormShow relies on
        // that.
        box->setEnabled(false);
        boxes << box;
      }
      questions->AddRow(QString::fromUtf8(text), boxes)->setObjectName(QLatin1String(name));
    };
    question("CGTEventQuestionLbl", "Did you have a CGT event during the year?", "HadCgtEventCheckBox",
             "NoCgtEventCheckBox");
    question("FMISQuestionLbl",
             "Did this CGT event relate to a forestry managed investment scheme interest that you held other than "
             "as an initial participant?",
             "CheckBoxYes", "CheckBoxNo");
    questions->move(kDeMargin, y);
    y += questions->Arrange(width) + kDeMargin;
    DeText(p, "ManagedFundsTextLbl",
           QStringLiteral("Note that the CGT amounts you have completed in the <T1>Managed funds<.> section will be\n"
                          "added to any amounts you enter below."),
           kDeMargin, y, width);
    // The three labels: each caption, the label's letter and its amount.
    auto* labels = new TKitGridPanel("LabelsPanel", p);
    // The order A, H, V is fixed: FLabels is filled in it, and kAttention, FormShow, CheckValid
    // and StoreLabels all use 0, 1 and 2 for these amounts. A row added or moved here shifts every
    // one of those.
    const struct {
      const char* caption;
      const char* captionName;
      const char* label;
      const char* edit;
    } rows[] = {{"Net capital gain ", "label17ACaptionStaticText", "A", "Label17ATaxEdit"},
                {"Total current year capital gains", "label17HCaptionStaticText", "H", "Label17HTaxEdit"},
                {"Net capital losses carried forward to later income years ", "label17VCaptionStaticText", "V",
                 "Label17VTaxEdit"}};
    for (const auto& r : rows) {
      auto* code = new QLabel(QLatin1String(r.label), labels);
      code->setObjectName(QLatin1String(r.captionName) + QStringLiteral("Code"));
      TTaxEdit* e = NewAmount(labels, r.edit, false);
      // The filter makes the attention text follow the focus. Only these three boxes have it; the
      // worksheet's amounts do not.
      e->installEventFilter(this);
      FLabels << e;
      labels->AddRow(QString::fromUtf8(r.caption), {code, e})->setObjectName(QLatin1String(r.captionName));
    }
    labels->move(kDeMargin, y);
    y += labels->Arrange(width) + kDeMargin;
    auto* attention = DeText(p, "AttentionTextLbl", QString(), kDeMargin, y, width);
    attention->SetKind(tlkAttention);
    attention->hide();
    // The attention label is still empty when the page is measured and gets its text only on
    // focus, so room for the wrapped lines is set aside here.
    y += 40;
    FLabelHeight = y;
  }

  void BuildWorksheetPage() {
    QWidget* p = FWorksheetPage;
    const int width = kDeFormWidth - 4 * kDeMargin;
    int y = kDeMargin;
    DeText(p, "WorksheetWarningLbl",
           QStringLiteral("Do not use this worksheet if you have capital losses from collectables. To enter these "
                          "details into <@qivo> you will need to use <J674>Method 2<.> from the previous screen."),
           kDeMargin, y, width);
    DeText(
        p, "MAnagedFundsWorksheetLabel",
        QStringLiteral("Note that the amounts you \nhave completed in the <T1>Managed \nfunds<.> section of CGT will "
                       "be added\nto any amounts you enter below and \nyou will not be able to enter losses."),
        kDeMargin, y, width);
    // Columns: total gain, losses applied, then the results; each row's caption on the left.
    auto* grid = new TKitGridPanel("WorksheetPanel", p);
    grid->AddHeadings({QStringLiteral("Total capital gain"), QStringLiteral("Capital losses applied"),
                       QStringLiteral("Net capital gains")});
    // Field 0 means not bound. The eight entries are bound to fields of the return, while the
    // results are not bound and are worked out again by Recalculate.
    const auto amount = [&](const char* name, int field, bool result) {
      TTaxEdit* e = NewAmount(grid, name, result);
      if (field) BindField(e, field);
      return e;
    };
    const auto row = [&](const char* name, const char* text, QList<QWidget*> cells) {
      grid->AddRow(QString::fromUtf8(text), cells)->setObjectName(QLatin1String(name));
    };
    row("DiscountRowLbl", "Discount gains, from CGT assets other than collectables",
        {amount("edDiscountOtherTotal", 2647, false), amount("edDiscountOtherLosses", 2648, false),
         amount("edDiscountOtherNet", 0, true)});
    // A null cell holds the place of a column, so this amount comes third, under the net capital
    // gains. The loss and label rows further down use one null to put their amount in the second
    // column.
    row("DiscountAppliedLbl", "Less the CGT discount applied",
        {nullptr, nullptr, amount("edDiscountOtherDiscount", 0, true)});
    row("DiscountNetLbl", "Net capital gains from discount gains",
        {nullptr, nullptr, amount("edDiscountOtherNetCapital", 0, true)});
    row("IndexRowLbl", "Indexed gains, from CGT assets or events",
        {amount("edIndexOtherTotal", 2651, false), amount("edIndexOtherLosses", 2652, false),
         amount("edIndexOtherNetCapital", 0, true)});
    row("OtherRowLbl", "Other gains, from CGT assets or events",
        {amount("edOtherOtherTotal", 2655, false), amount("edOtherOtherLosses", 2656, false),
         amount("edOtherOtherNetCapital", 0, true)});
    row("TotalsRowLbl", "Totals",
        {amount("edTotalCapital", 0, true), amount("edTotalLosses", 0, true), amount("edTotalNetCapital", 0, true)});
    grid->AddTitle(QStringLiteral("Capital losses from CGT assets other than collectables:"), "LossesHeadingLbl");
    row("PriorLossesLbl", "Prior year losses", {nullptr, amount("edCapOtherPrior", 2643, false)});
    row("CurrentLossesLbl", "Current year losses", {nullptr, amount("edCapOtherCurrent", 2644, false)});
    row("AvailableLossesLbl", "Total losses available", {nullptr, amount("edCapOtherTotal", 0, true)});
    row("BalanceLbl",
        "Balance of losses carried forward to later income years:", {nullptr, amount("edBalanceOther", 0, true)});
    grid->AddTitle(QStringLiteral("The labels on your tax return will be completed as follows:"), "LabelsHeadingLbl");
    row("Label18ALbl", "18A  Net capital gain", {nullptr, amount("edLabelNetCapital", 0, true)});
    row("Label18HLbl", "18H  Total current year capital gains", {nullptr, amount("edLabelTotalCapital", 0, true)});
    row("Label18VLbl", "18V  Net capital losses carried forward to later income years",
        {nullptr, amount("edLabelCapitalLosses", 0, true)});
    grid->move(kDeMargin, y);
    y += grid->Arrange(width) + kDeMargin;
    FWorksheetHeight = y;
  }

  // The entries of the worksheet (what the frame loads and saves).
  QList<TTaxEdit*> WorksheetEntries() const {
    // Any edit on the page that is not in FResults counts as an entry, so a new entry is included
    // without being listed here. The callers treat all entries alike and do not depend on their
    // order.
    QList<TTaxEdit*> out;
    for (TTaxEdit* e : FWorksheetPage->findChildren<TTaxEdit*>())
      if (!FResults.contains(e)) out << e;
    return out;
  }
  bool WorksheetHasData() const {
    const QList<TTaxEdit*> entries = WorksheetEntries();
    // Results are left out of this test. Recalculate writes to them even when nothing has been
    // entered, so counting them could make an empty worksheet look used.
    return std::any_of(entries.begin(), entries.end(), HasText);
  }
  bool LabelsHaveData() const { return std::any_of(FLabels.begin(), FLabels.end(), HasText); }

  TCGTLabelWorksheetEntries Entries() const {
    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new entry has to go in at its declared place.
    return {.discountTotal = Value("edDiscountOtherTotal"),
            .discountLosses = Value("edDiscountOtherLosses"),
            .indexTotal = Value("edIndexOtherTotal"),
            .indexLosses = Value("edIndexOtherLosses"),
            .otherTotal = Value("edOtherOtherTotal"),
            .otherLosses = Value("edOtherOtherLosses"),
            .priorLosses = Value("edCapOtherPrior"),
            .currentLosses = Value("edCapOtherCurrent")};
  }

  // Every result of the worksheet from its entries.
  void Recalculate() {
    // Reads all entries and rewrites all results in one pass, so it can be run at any time. Code
    // that changes an entry with setText has to call it afterwards, because the automatic call
    // hangs on the user leaving a box.
    const TCGTLabelWorksheetResults r = CalcCGTLabelWorksheet(Entries());
    const std::pair<const char*, double> shown[] = {
        {"edCapOtherTotal", r.lossesAvailable},
        {"edDiscountOtherNet", r.discountNet},
        {"edDiscountOtherDiscount", r.discountApplied},
        {"edDiscountOtherNetCapital", r.discountNetCapital},
        {"edIndexOtherNetCapital", r.indexNetCapital},
        {"edOtherOtherNetCapital", r.otherNetCapital},
        {"edTotalCapital", r.totalCapital},
        {"edTotalLosses", r.totalLosses},
        {"edTotalNetCapital", r.totalNetCapital},
        {"edBalanceOther", r.balance},
        {"edLabelNetCapital", r.label18A},
        {"edLabelTotalCapital", r.label18H},
        {"edLabelCapitalLosses", r.label18V},
    };
    for (const auto& [name, value] : shown) Edit(name)->SetNumValue(value);
    // The three label amounts are also kept as numbers, so StoreLabels need not read them back
    // from the result boxes.
    FLabel18A = r.label18A;
    FLabel18H = r.label18H;
    FLabel18V = r.label18V;
  }

  // Runs the checks in order and stops at the first that fails, so the user gets one message at a
  // time. A failure marks the screen invalid through the frame; reaching the end without one
  // leaves that state alone.
  void CheckValid() {
    const auto refuse = [this](const QString& message, QWidget* focus) {
      ShowInformation(message);
      if (focus) {
        FPages->setCurrentWidget(focus->parentWidget());
        focus->setFocus();
      }
      Frame().SetScreenValid(false);
    };
    // 1-3: the label amounts.
    if (HasText(FLabels[0]) != HasText(FLabels[1])) {
      refuse(QStringLiteral("You must fill in both '") + kNetGainCaption + QStringLiteral("' and '") +
                 kTotalGainsCaption + QStringLiteral("' if you fill in either of these fields."),
             HasText(FLabels[0]) ? FLabels[1] : FLabels[0]);
      return;
    }
    const TMoneyUnits a = ToUnits(FLabels[0]->GetNumValue()), h = ToUnits(FLabels[1]->GetNumValue()),
                      v = ToUnits(FLabels[2]->GetNumValue());
    // Equal amounts pass: 18A at 5000 with 18H at 3000 is refused, 3000 with 3000 is not.
    if (a > h) {
      refuse(QStringLiteral("'") + kNetGainCaption + QStringLiteral("' can not be greater than '") +
                 kTotalGainsCaption + QStringLiteral("'."),
             FLabels[0]);
      return;
    }
    // The question comes last in the condition, so it is asked only when all three amounts are
    // above the entered-zero value. Yes goes on to the worksheet checks; No sends the user back to
    // the losses box without a second message.
    if (a > ENTERED_ZERO_UNITS && h > ENTERED_ZERO_UNITS && v > ENTERED_ZERO_UNITS &&
        !AskYesNoDefaultNo(
            QStringLiteral("You have shown a carry forward capital loss and a net capital gain. Are you sure this is "
                           "correct?\r\n\r\nUnless the carry forward capital loss is entirely due to capital losses "
                           "from collectables and none of the net capital gain includes a collectable gain, you will "
                           "need to review your calculations.\r\n\r\nClick 'No' to review this calculation or 'Yes' if "
                           "the calculation is correct."),
            QStringLiteral("Warning"))) {
      FLabels[2]->setFocus();
      Frame().SetScreenValid(false);
      return;
    }
    // 4-6: the worksheet.
    using F = TCGTLabelWorksheetFault;
    // The worksheet is checked whichever tab is current, and only one fault is reported per
    // attempt. The cases differ in what they clear: one row, nothing, or all three rows of losses
    // applied.
    const F fault = CheckCGTLabelWorksheet(Entries());
    switch (fault) {
      case F::None: return;
      case F::DiscountLossesAboveGains:
      case F::IndexLossesAboveGains:
      case F::OtherLossesAboveGains: {
        TTaxEdit* losses = Edit(fault == F::DiscountLossesAboveGains ? "edDiscountOtherLosses"
                                : fault == F::IndexLossesAboveGains  ? "edIndexOtherLosses"
                                                                     : "edOtherOtherLosses");
        // Only the losses of the row at fault are removed. If 700 is applied against a discount
        // gain of 500, that 700 goes and the other two rows stay. The results are then
        // recalculated, as this change did not come from the user leaving the box.
        losses->setText(QString());
        Recalculate();
        refuse(QStringLiteral("Losses applied cannot be greater than Total capital gain."), losses);
        return;
      }
      case F::LossesNotExhausted:
        // Nothing is cleared here, as the user has to add to the losses applied. With managed-fund
        // worksheets the box is disabled; null is passed then, and refuse shows the message
        // without moving the focus.
        refuse(QStringLiteral("Losses must be applied until available gains are exhausted."),
               Edit("edDiscountOtherLosses")->isEnabled() ? Edit("edDiscountOtherLosses") : nullptr);
        return;
      case F::LossesAboveAvailable:
        // The limit applies to the losses applied as a whole, so no single row can be blamed and
        // all three are emptied before the results are worked out again.
        for (const char* name : {"edDiscountOtherLosses", "edIndexOtherLosses", "edOtherOtherLosses"})
          Edit(name)->setText(QString());
        Recalculate();
        refuse(QStringLiteral("Losses applied cannot be more than the total losses available."),
               Edit("edDiscountOtherLosses"));
        return;
    }
  }

  // The three amounts of the tab in use into the return, and the labels of item 18 again.
  void StoreLabels() {
    // A save can come while the cursor is still in an entry box, before leaving it has
    // recalculated anything. This brings the three kept label amounts up to date with the entries
    // first.
    Recalculate();
    const bool labels = FPages->currentWidget() == FLabelPage;
    const double a = labels ? FLabels[0]->GetNumValue() : FLabel18A;
    const double h = labels ? FLabels[1]->GetNumValue() : FLabel18H;
    const double v = labels ? FLabels[2]->GetNumValue() : FLabel18V;
    const std::pair<int, double> stored[] = {{1578, a}, {1579, h}, {175, v}};
    for (const auto& [field, value] : stored) {
      // The comparison must come before the write, which would make the two equal. If field 1578
      // holds 1200 and the amount is still 1200, DataModified is left as it was; with 1500 it is
      // set.
      if (GetFieldVal(field, false) != value) DataModified = true;
      SetFieldVal(field, value, false);
    }
    // Called after the loop, so that the labels are worked out with all three new amounts in place
    // and not with a mix of old and new.
    UpdateCGTLabels();
  }

  void StoreAndRoute() {
    StoreLabels();
    // Going back, the amounts are already stored and no position is set here. Only a forward move
    // chooses between screen 2140, when managed funds have capital gains, and the route of
    // SetScreen2201.
    if (Frame().MovingBack()) return;
    if (ManagedFundsHaveCapitalGains()) {
      SetPositionToScreen(2140);
    } else {
      SetScreen2201();
    }
  }

  // Moving to the other tab while this one holds data deletes that data, after a warning.
  void PageControl1Changing(int page) {
    // The tab control reports a change after it has been made, so the page being left is known
    // only from FShownPage. Going from the labels to the worksheet, page is 1 and FShownPage still
    // 0, and it is the label boxes that are tested.
    if (page == FShownPage) return;
    const bool labelData = FShownPage == FPages->indexOf(FLabelPage) && LabelsHaveData();
    const bool worksheetData = FShownPage == FPages->indexOf(FWorksheetPage) && WorksheetHasData();
    if (labelData || worksheetData) {
      if (MessageDlg(QStringLiteral("For data integrity reasons you should only enter data in one of the tab options.\r"
                                    "If you change your method of data entry, then data that exists for this item \r"
                                    "will be deleted.\r\rClick 'OK' to proceed otherwise click 'Cancel'."),
                     mtWarning, mbOKCancel) != mrOk) {
        // Cancel puts the old tab back, muted so that this is not handled as another change of
        // tab. FShownPage was not yet altered and still fits.
        const QSignalBlocker block(FPages);
        FPages->setCurrentIndex(FShownPage);
        return;
      }
      // At most one of the two flags can be true, as each requires its own page to be the one
      // left; the else branch is therefore the worksheet.
      if (labelData) {
        for (TTaxEdit* e : FLabels) e->setText(QString());
      } else {
        for (TTaxEdit* e : WorksheetEntries()) e->setText(QString());
        // Clearing the entries from code does not recalculate, and without this the results and
        // the kept label amounts would still show the deleted data.
        Recalculate();
      }
    }
    FShownPage = page;
  }

  QTabWidget* FPages = nullptr;
  QWidget* FLabelPage = nullptr;
  QWidget* FWorksheetPage = nullptr;
  QList<TTaxEdit*> FLabels;   // 18A, 18H, 18V of the label tab
  QList<TTaxEdit*> FResults;  // the worksheet's results
  // Set by the two build methods and read once, when the constructor sizes the tab control.
  int FLabelHeight = 0, FWorksheetHeight = 0;
  // The tab whose data counts as the user's current choice. It changes in FormShow and when a move
  // to the other tab is accepted.
  int FShownPage = 0;
  // The worksheet's label amounts as of the last Recalculate; StoreLabels uses them when the label
  // tab is not the current one.
  double FLabel18A = 0, FLabel18H = 0, FLabel18V = 0;
};

}  // namespace

// The class is in the unnamed namespace, so other source files cannot name it; the registration is
// what makes the screen available to the rest of the program.
QIVO_REGISTER_SCREEN(TQCGT_70);
