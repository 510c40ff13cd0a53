// Screen 2125: the user of the calculated method ticks the kinds of assets and CGT events that
// apply. Next stores the ticked events (list 2611) and starts the first of them; unticking an
// event that holds data deletes that data after a question.

#include "CGTCommon.h"
#include "CGTScreens.h"
#include "FieldStore.h"
#include "MessageService.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "ScreenTable.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
constexpr int Margin = 8;
constexpr int FormWidth = 640;

// The tick boxes are the working state of the screen. Each box's object name is the event's name,
// which is the key in the stored lists and for the entered marks, and its "Event" property holds
// the event number that the data functions take.
class TQCGTEventSelection : public TChildForm {
 public:
  explicit TQCGTEventSelection(QWidget* owner) : TChildForm(owner) {
    setObjectName(QStringLiteral("TQCGTEventSelection"));
    setWindowTitle(QString::fromUtf8(ItemScreenCaption("18")));
    HelpContext = 205;
    ShowNextButton = ShowPrevButton = true;
    // The calculated flow is in progress while this screen exists.
    SetFieldChecked(2668);
    // The boxes must exist before Tick can set them. The two calls add up: a box is ticked if
    // either list names it, and neither call unticks anything.
    Build();
    Tick(GetFieldLst(2611));
    Tick(GetFieldLst(2618));  // an event whose screens were entered stays ticked
    Loaded();
  }

  QString GetScreenName() const override { return QStringLiteral("TQCGTEventSelection"); }

  void FormShow(QObject*) override {
    Frame().SetNavigatorVisible(true);
    // Next and Back share one handler, which asks the frame for the direction and moves on to an
    // event only when going forward.
    RegisterNextHook([this](QObject*) { StoreEventSelection(); });
    RegisterBackHook([this](QObject*) { StoreEventSelection(); });
    RegisterCheckValidHook([this] { CheckValid(); });
  }

  // Build appends the boxes in event order, so the position is the event number less one, provided
  // that the first event is number 1. A number outside the list gives a null pointer.
  QCheckBox* Box(int event) const { return FBoxes.value(event - 1); }

 private:
  void Build() {
    // The margin is taken off both sides: 640 less twice 8 leaves 624 for the page.
    const int width = FormWidth - 2 * Margin;
    auto* page = new TKitGridPanel("SelectionPanel", this);
    page->AddText(QStringLiteral("Select the items that apply to you from the list below,  then click <T1>Next<.>.\n"
                                 "If you need further help to decide whether you have a capital gain or capital loss "
                                 "for each item, click <T1>More<.> below.\n"
                                 "If you want to see more information about each item, click  the hyperlinks."),
                  "IntroLbl");
    auto* all = new QPushButton(QStringLiteral("Select all"), page);
    all->setObjectName(QStringLiteral("btnSelectAll"));
    auto* none = new QPushButton(QStringLiteral("Select none"), page);
    none->setObjectName(QStringLiteral("btnSelectNone"));
    connect(all, &QPushButton::clicked, this, [this] { btnSelectAllClick(); });
    connect(none, &QPushButton::clicked, this, [this] { btnSelectNoneClick(); });
    page->AddLine({all, none});

    // Each kind of asset or event: its tick box and its text, the simple and the other worksheets
    // each under their heading.
    auto* events = new TKitGridPanel("EventsPanel", page);
    // Both ends are included. The headings depend on the order of the event numbers: each is added
    // just before the first event of its group, so a new event must be numbered within the group
    // it belongs to.
    for (int e = ceUnappliedLosses; e <= ceManualCalculations; ++e) {
      if (e == ceSimpleWSShares) {
        events->AddText(QStringLiteral("<T1>Simple worksheets<.>"), "SimpleHeadingLbl");
        events->AddText(QStringLiteral("You can use these worksheets for simple transactions that involve the "
                                       "acquisition and disposal of assets and any incidental expenses."),
                        "SimpleTextLbl");
      } else if (e == ceShares) {
        events->AddText(QStringLiteral("<T1>Other worksheets<.>"), "OtherHeadingLbl");
        events->AddText(
            QStringLiteral("You will need to use these worksheets if your asset is an active asset that is eligible "
                           "for the small business concessions, if the gain from this asset can be deferred, if you "
                           "have received non-assessable payments in respect of the asset or if you have other costs "
                           "that are not covered by the simple worksheets. You can use these worksheets as an "
                           "alternative to the simple worksheets."),
            "OtherTextLbl");
      }
      const QString name = CGTEventName(e);
      auto* box = new QCheckBox(events);
      box->setObjectName(name);
      box->setProperty("Event", e);
      // The clicked signal is sent for the user's clicks only. Ticks set in code, by Tick or the
      // two buttons, therefore never raise the question about deleting data.
      connect(box, &QCheckBox::clicked, this, [this, box] { CheckBox1Click(box); });
      FBoxes << box;
      QString label;
      GetCGTEventLabel(e, label);
      events->AddText(label, qPrintable(QStringLiteral("tlb") + name), box);
    }
    page->AddLine({FramedGridPanel(events, QString(), "CheckBoxPanel", width)});
    page->move(Margin, Margin);
    // The height follows from the arranged content, with a margin above and below it.
    resize(FormWidth, Margin + page->Arrange(width) + Margin);
  }

  void Tick(const QStringList* names) {
    // A list that was never stored leaves the boxes as they are.
    if (!names) return;
    for (QCheckBox* box : std::as_const(FBoxes))
      if (names->contains(box->objectName())) box->setChecked(true);
  }

  bool AnyTicked() const {
    return std::any_of(FBoxes.begin(), FBoxes.end(), [](const QCheckBox* b) { return b->isChecked(); });
  }

  void CheckValid() {
    // Going back is allowed with nothing ticked; only a forward move needs a choice.
    if (!Frame().MovingBack() && !AnyTicked()) {
      ShowInformation(
          QStringLiteral("Select the items you wish to complete.\r\n\r\nTo exit the CGT section, choose 'Exit capital "
                         "gains tax' from the Navigator."));
      if (!FBoxes.isEmpty()) FBoxes.first()->setFocus();
      Frame().SetScreenValid(false);
    }
    RegisterNextHook([this](QObject*) { StoreEventSelection(); });
  }

  // Whatever route leaves the screen (a save and the close box included), the ticked events are kept.
  void StoreDerivedFields() override { StoreTicked(); }

  // The ticked events, in event order, into list 2611; then, unless moving back, the first of them.
  void StoreEventSelection() {
    StoreTicked();
    if (!Frame().MovingBack()) GoToNextSelectedCGTEvent(ceSelectionScreen);
  }
  void StoreTicked() {
    // Rebuilt from the boxes each time, so the order is that of the events and not that of the
    // user's clicks.
    QStringList ticked;
    for (const QCheckBox* box : std::as_const(FBoxes))
      if (box->isChecked()) ticked << box->objectName();
    const QStringList* stored = GetFieldLst(2611);
    // The comparison must come before the list is overwritten. The return is marked as changed
    // only if the ticks differ from the stored ones or no list was stored yet.
    if (!stored || *stored != ticked) DataModified = true;
    SetFieldLst(2611, ticked);
  }

  static QString DataCaption(int event) {
    // "NoData" is a marker for the callers, not a text to show. They treat it and an empty caption
    // alike, as nothing to ask about.
    if (!CGTEventHasData(event)) return QStringLiteral("NoData");
    QString caption;
    GetCGTEventCaption(CGTEventName(event), caption);
    return caption;
  }

  // The asset register could not give up the entries of some worksheets: the user is told.
  void ReportRegisterProblems(const QStringList& names) {
    if (names.isEmpty()) return;
    ShowInformation(QStringLiteral("The CGT asset register entries of these worksheets could not be removed, because "
                                   "their entry numbers cannot be read:\r\n\r\n%1\r\n\r\nThey remain in the asset "
                                   "register; check the assets listed in the choice table.")
                        .arg(names.join(QStringLiteral("\r\n"))));
  }

  void DeleteEventData(int event) { ReportRegisterProblems(DeleteCGTEventData(event)); }

  void CheckBox1Click(QCheckBox* box) {
    // The box has already changed when the click arrives, so a checked box has just been ticked
    // and there is nothing to delete.
    if (box->isChecked()) return;
    const int event = box->property("Event").toInt();
    const QString caption = DataCaption(event);
    if (caption != QLatin1String("NoData") && !caption.isEmpty()) {
      if (MessageDlg(
              QStringLiteral("You have already entered information for %1.\rAre you sure you wish to delete this "
                             "information?")
                  .arg(caption),
              mtWarning, mbYesNo) != mrYes) {
        // The box was unticked by the click itself, so a refusal has to put the tick back. Nothing
        // has been deleted at this point.
        box->setChecked(true);
        return;
      }
      DeleteEventData(event);
    }
    // Reached both after a confirmed deletion and when there was nothing to delete, so an unticked
    // event loses its entered mark either way.
    UnmarkCGTEventEntered(box->objectName());
  }

  void btnSelectAllClick() {
    // Only ticks the boxes; the list is stored when the screen is left.
    for (QCheckBox* box : std::as_const(FBoxes)) box->setChecked(true);
  }

  void btnSelectNoneClick() {
    QStringList captions;
    QList<QCheckBox*> withData;
    // Events without data are unticked at once, while those with data are collected for a single
    // question. Refusing it therefore keeps the events with data ticked and leaves the others
    // unticked.
    for (QCheckBox* box : std::as_const(FBoxes)) {
      const int event = box->property("Event").toInt();
      const QString caption = DataCaption(event);
      if (caption != QLatin1String("NoData") && !caption.isEmpty()) {
        captions << caption;
        withData << box;
        // An event that holds data is ticked even if it was not before, so that it stays selected
        // if the user refuses the deletion.
        box->setChecked(true);
      } else if (box->isChecked()) {
        box->setChecked(false);
        UnmarkCGTEventEntered(box->objectName());
      }
    }
    if (withData.isEmpty()) return;
    QString list;
    for (const QString& c : captions) list += c + QLatin1Char('\r');
    if (MessageDlg(QStringLiteral("You have already entered information for the following items.\r\r%1\rAre you sure "
                                  "you wish to delete this information?")
                       .arg(list),
                   mtWarning, mbYesNo) != mrYes)
      return;
    QStringList problems;
    // The names of worksheets whose register entries could not be removed are gathered over all
    // events, so the user gets one message at the end instead of one per event.
    for (QCheckBox* box : std::as_const(withData)) problems << DeleteCGTEventData(box->property("Event").toInt());
    for (QCheckBox* box : std::as_const(withData)) {
      box->setChecked(false);
      UnmarkCGTEventEntered(box->objectName());
    }
    ReportRegisterProblems(problems);
  }

  // In event order, which Box and StoreTicked depend on. The boxes are created as children of the
  // events panel, so the list does not own them.
  QList<QCheckBox*> FBoxes;
};
}  // namespace

QIVO_REGISTER_SCREEN(TQCGTEventSelection);
