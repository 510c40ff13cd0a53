// The main window, the interview frame and the shell's own screens, connected.

#include "ProgramWiring.h"

#include "DependantOffsets.h"
#include "ELSEdit.h"
#include "ELSTags.h"
#include "EncipheredComputerInfo.h"

#include "FamilyProfiles.h"
#include "FieldStore.h"
#include "FrameWnd.h"
#include "HelpLauncher.h"
#include "IdentityRoutines.h"
#include "InterviewPosition.h"
#include "Item13Totals.h"
#include "JumpSetters.h"
#include "LodgmentPrefill.h"
#include "LodgmentReceipt.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "MessageService.h"
#include "Navigation.h"
#include "Navigator.h"
#include "OffsetAmounts.h"
#include "PreLodgmentCheck.h"
#include "PrefillConfiguration.h"
#include "PrefillSections.h"
#include "PrintService.h"
#include "ProgressiveSummary.h"
#include "RecalcDerivedFields.h"
#include "ReturnItems.h"
#include "ScreenFieldCaptions.h"
#include "ScreenNavigationConfig.h"
#include "ScreenTable.h"
#include "SectionChecks.h"
#include "SectionSummary.h"
#include "ServiceDialogs.h"
#include "TaxEstimate.h"
#include "TaxQuestions.h"
#include "TextLbl.h"
#include "ValidationErrors.h"
#include "WorksheetClasses.h"
#include "XGrid.h"

#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>

namespace {
// The navigator tree of the frame's left panel.
class TNavigatorAdapter : public QObject, public IFrameNavigator {
 public:
  TNavigatorAdapter(TNavigatorFrame* navigator, QObject* owner) : QObject(owner), FNavigator(navigator) {}
  QWidget* Widget() override { return FNavigator; }
  bool HoldsCGTData() override { return FNavigator && FNavigator->HoldsCGTData(); }
  void LoadNavigatorData(bool cgt) override {
    if (FNavigator) FNavigator->LoadNavigatorData(cgt);
  }
  void SelectScreen(int screenNumber) override {
    if (FNavigator) FNavigator->SelectItemByScreenID(screenNumber);
  }

 private:
  QPointer<TNavigatorFrame> FNavigator;
};

void ApplyMenuState(TMainForm* form, const TFrameMenuState& m) {
  // The shortcuts of the window's own actions (Ctrl+A, Ctrl+S, Ctrl+O) follow the menu at once: a
  // disabled command does nothing by any key.
  if (QAction* a = form->DesignAction(QStringLiteral("AdditionalInfo"))) {
    a->setEnabled(m.additionalInfo);
    a->setShortcut(m.additionalInfo ? QKeySequence(Qt::CTRL | Qt::Key_A) : QKeySequence());
  }
  if (QAction* a = form->DesignAction(QStringLiteral("SaveFile"))) a->setEnabled(m.fileCommands);
  if (QAction* a = form->DesignAction(QStringLiteral("OpenFile"))) a->setEnabled(m.newOpen);
  // The menus' own entries once they are made (behind the first screen).
  QMenuBar* bar = form->menuBar();
  TUIMenuBars::WhenEntriesMade(bar, [form, bar, m] {
    TUIMenuBars::SetMenuEnabled(bar, m.menuRulesEnabled, m.menuModule);
    const auto enable = [&](const char* id, bool on) {
      if (QAction* a = TUIMenuBars::FindAction(bar, QString::fromLatin1(id))) a->setEnabled(on);
    };
    enable("18", m.cgtGroup);
    enable("taxreturnview", m.taxReturnView);
    enable("checkforupdates", m.checkForUpdates);
    enable("exit", m.exit);
    enable("additionalinfo", m.additionalInfo);
    enable("save", m.fileCommands);
    enable("saveas", m.fileCommands);
    enable("new", m.newOpen);
    enable("open", m.newOpen);
    if (m.recentFiles)
      form->RebuildRecentFileItems();
    else
      TUIMenuBars::RemoveMRUItems(bar, nullptr);
    enable("helpforcurrentscr", m.helpForCurrentScreen);
  });
}

// Every table of the shown screen accepts its current cell.
bool ScreenGridsValid(TFrameWnd* frame) {
  TChildForm* screen = frame->CurrentScreen();
  if (!screen) return true;
  for (TXGrid* grid : screen->findChildren<TXGrid*>()) {
    int col = grid->Col(), row = grid->Row();
    if (!grid->ValidateCell(col, row)) return false;
  }
  return true;
}

template <typename Class>
void Register(const char* name) {
  const QString className = QString::fromLatin1(name);
  if (IsScreenClassRegistered(className)) return;
  RegisterScreenClass(className, [](QWidget* owner) -> TChildForm* { return new Class(owner); });
}
}  // namespace

void RegisterShellScreens() {
  Register<TALPTaxReturnSummary>("TALPTaxReturnSummary");
  Register<TQIncOvr_01>("TQIncOvr_01");
  Register<TQIncSum>("TQIncSum");
  Register<TQDedOvr_01>("TQDedOvr_01");
  Register<TQDedSum>("TQDedSum");
  Register<TQTaxOffOvr_01>("TQTaxOffOvr_01");
  Register<TQRebSum>("TQRebSum");
  Register<TQOthOvr_01>("TQOthOvr_01");
  Register<TQOthSum>("TQOthSum");
  Register<TQMedOvr_01>("TQMedOvr_01");
  Register<TQMedSum>("TQMedSum");
}

void InstallSummaryScreenHooks() {
  TSummaryScreenHooks hooks;
  hooks.recalcDerivedFields = RecalcDerivedFields;
  hooks.calcTaxEstimate = CalcTaxEstimate;
  hooks.postShowCurrentScreen = PostShowCurrentScreen;
  hooks.setCurrentScreenNo = [](int screenNo) { CurrentScreenNo = screenNo; };
  hooks.titleColor = []() -> uint32_t {
    if (!FrameWnd) return 0;
    return FrameWnd->TitleLabel->palette().color(QPalette::Window).rgb() & 0xFFFFFFu;
  };
  hooks.hideHelpButton = [] {
    if (FrameWnd) FrameWnd->BtnIntHelp->hide();
  };
  hooks.showHelpTopic = [](int topic) { ShowHelpTopic(QString::number(topic), CGTMode ? hmCGT : hmQivo); };
  // The summary reads the text itself: the configuration is read once a showing.
  hooks.prefillConfigXml = PrefillConfigText;
  SetSummaryScreenHooks(std::move(hooks));
}

TFrameWnd* ConnectInterviewFrame(TMainForm* form) {
  RegisterShellScreens();
  InstallSummaryScreenHooks();

  FrameServices().buildMaintenancePayerLists = [] { BuildMaintenancePayerLists(); };
  // The lodgment pages, Back into them and the running estimate run the pre-lodgment check.
  FrameServices().runValidation = RunValidation;
  FrameServices().runAdvisoryChecks = RunAdvisoryChecks;
  FrameServices().showHelpTopic = ShowHelpTopic;
  FrameServices().openUrl = [](const QString& url) { OpenWebLink(url); };
  // Screen 324 stands in for 310 once a download was attempted; 390 becomes 391 with client details.
  FrameServices().hasPrefillBeenAttempted = HasPrefillBeenAttempted;
  FrameServices().prefillHasClientDetails = PrefillHasClientDetails;
  auto* frame = new TFrameWnd(form);
  frame->SetHost({
      // The screen number has the first panel of the status bar; the second is the progress text's.
      [form](const QString& text) { form->StatusPanel(0)->setText(text); },
      [form](const TFrameMenuState& state) { ApplyMenuState(form, state); },
      [form]() -> QWidget* { return form; },
      [form] { form->OpenFileExecute(); },
  });
  // Its tree is filled when it is first shown (the welcome screens go without it).
  auto* navigator = new TNavigatorFrame(frame);
  navigator->SetOnSelectItem([form](TNavigatorFrame*, TNavigatorItem* item) { form->NavigatorItemChosen(item); });
  frame->SetNavigator(new TNavigatorAdapter(navigator, frame));

  TInterviewFrameHooks h;
  h.showCurrentScreen = [frame] { frame->ShowCurrentScreen(); };
  h.selectItem = [frame](TNavigatorItem* item) { frame->SelectItem(item ? item->fScreenId : 0); };
  h.screenShown = [frame] { return frame->ScreenShown(); };
  h.screenIncomplete = [frame] { return frame->ScreenIncomplete(); };
  h.screenCheckPassesSilently = [frame] { return frame->ScreenCheckPassesSilently(); };
  h.validateScreen = [frame] { return frame->ValidateScreen(); };
  h.screenAllowsNavigation = [](int n) { return ScreenAllowsNavigation(n); };
  h.screenGridsValid = [frame] { return ScreenGridsValid(frame); };
  h.actionPanelVisible = [frame] { return !frame->ActionPanel->isHidden(); };
  h.worksheetScreenShown = [frame] { return frame->WorksheetScreenShown(); };
  h.storeWorksheetTotals = [frame] { frame->StoreWorksheetTotals(); };
  h.hideActionPanel = [frame] {
    frame->ActionPanel->hide();
    frame->ForgetLastPosition();
  };
  h.setSavingReturn = [frame](bool saving) { frame->SetSavingReturn(saving); };
  h.saveScreenFields = [frame] { frame->SaveScreenFields(); };
  h.saveCurrentWorksheet = [frame] { frame->SaveCurrentWorksheet(); };
  h.layoutScreen = [frame] { frame->LayoutScreen(); };
  h.closeScreen = [frame] { frame->CloseScreen(); };
  h.dropScreen = [frame] { frame->DropScreen(); };
  h.rememberPage = [frame] { frame->RememberPosition(); };
  h.refresh = [frame] { frame->update(); };
  h.helpContext = [frame]() -> std::optional<int> {
    if (frame->BtnIntHelp->isHidden() || !frame->CurrentScreen()) return std::nullopt;
    return frame->CurrentScreen()->HelpContext;
  };
  h.showUpdateScreen = [frame] { frame->ShowUpdateScreen(); };
  h.showHyperlinks = [frame] { frame->ShowHyperlinks(); };
  h.multiDelete = [frame] { frame->btnMultiDeleteClick(); };
  h.lastSubScreen = [](int page) { return LastSubScreenOf(page); };
  h.setControlPanelWidth = [frame](int width) {
    auto* splitter = qobject_cast<QSplitter*>(frame->ControlPanel->parentWidget());
    if (!splitter) return;
    QList<int> sizes = splitter->sizes();
    const int i = splitter->indexOf(frame->ControlPanel);
    if (i < 0 || sizes.size() < 2) return;
    const int other = i == 0 ? 1 : i - 1;
    sizes[other] += sizes[i] - width;
    sizes[i] = width;
    splitter->setSizes(sizes);
  };
  h.relayout = [frame] { frame->LayoutScreen(); };
  h.closeFrame = [frame] { frame->CloseFrame(); };
  form->SetInterviewFrame(frame, std::move(h));
  // The connect notice, the proxy question and the window's side of a server exchange.
  InstallServiceDialogs(form, frame);
  return frame;
}

void InstallCalculationHooks() {
  // The question catalogue sees trust income in the managed funds through their totals.
  SetQuestionCatalogueHooks({.managedFundsHaveTrustIncome = ManagedFundsHaveTrustIncome});
  // A spouse question answered No clears the spouse's details; the offsets follow.
  SetSpouseRecalculation([] {
    CalcZoneOffset();
    RecalcDerivedFields();
  });
  // A taxpayer who does not qualify for the seniors offset goes on to the pensioner offset's page.
  SetSeniorOffsetPageHandler([](int page) { CurrentPage = page; });
}

TMainForm* CreateMainWindow() {
  InstallWorksheetClasses();
  InstallCalculationHooks();
  // The classes that take each kind of downloaded data into the return, and the checks' and the
  // lodgment's view of what they stored.
  RegisterPrefillSections();
  InstallStoredPrefillReaders();
  // A lodgment reports the downloaded data and the changes the user made to it.
  InstallLodgmentPrefillReader();
  // The Help button of a message opens the page of its help context.
  SetMessageHelpHandler([](int context) { ShowHelpTopic(QString::number(context), CGTMode ? hmCGT : hmQivo); });
  // The printed forms go to the preview window and to PDF files; screens print through PrintForms.
  InstallPrintingServices();
  // The printed listings name each value by the caption its screen gives it.
  InstallScreenFieldCaptions();
  auto* form = new TMainForm();
  ConnectInterviewFrame(form);
  // The computer information for the services' requests is gathered beside the window once its
  // first screen is shown: reading the machine's files and starting the cipher library are no
  // part of showing it. The documents built into the program that the first showing of many a
  // screen reads once (the navigation document of the summaries, the items' numbers and captions
  // of the item screens, the lodgment tags and the message texts of the checks of the running
  // estimate, the edit rules of the checks the summaries run) are read then too, behind the first
  // screen, and not while the user waits for the screen that first needs them; the navigator's
  // tree, which the welcome screens go without, is made and filled; and the fonts of the screens
  // are loaded with every character of their texts drawn once. What lodgment saves killed half-way
  // left beside the receipt log goes then too: main() has made this program the user's only
  // running one, and none of its own lodgments runs yet. Each is a step of its own, the fonts a
  // step a font and a quarter of a pixel, so that a key or a click waits for one step at most.
  form->AddInterviewStartStep("receipt log leftovers", RemoveLeftoverReceiptLogTemporaries);
  form->AddInterviewStartStep("computer information", [] { StartComputerInfoThread(); });
  form->AddInterviewStartStep("navigator", [form] {
    if (auto* navigator = form->findChild<TNavigatorFrame*>(); navigator && !navigator->Data())
      navigator->Initialise(TQivoNavigatorData::Instance());
  });
  form->AddInterviewStartStep("screen navigation", LoadScreenNavigation);
  form->AddInterviewStartStep("deduction questions", [] { AnyDeductionQuestionHasData(); });
  form->AddInterviewStartStep("return items", [] { ReturnItemOfSection(QString()); });
  form->AddInterviewStartStep("lodgment tags", [] { ELSTagTable(); });
  form->AddInterviewStartStep("check messages", [] { CheckMessageText(0); });
  form->AddInterviewStartStep("edit rules", [] { GlobalELSEditor(); });
  // The style reads its picture of a framed panel's frame from its file when it first paints one
  // (the capital gains selection and worksheets): a frame painted off screen reads it here.
  form->AddInterviewStartStep("group box frame", [] {
    QGroupBox box;
    box.resize(32, 32);
    QImage picture(box.size(), QImage::Format_ARGB32_Premultiplied);
    box.render(&picture);
  });
  for (std::function<void()>& slice : PrepareScreenFonts())
    form->AddInterviewStartStep("screen fonts", std::move(slice));
  return form;
}
