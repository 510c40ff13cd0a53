// The pre-fill download in the program's window: the Medicare card details on screen 322, the
// download from the revenue office's stand-in, the status lines of screen 324, the overwrite
// question, and the saved return opened again with its stored downloads.

#include "PrefillOffice.h"
#include "StandInFixture.h"
#include "WalkTestSupport.h"

#include "About.h"
#include "FieldStore.h"
#include "FrameWnd.h"
#include "IdentityRoutines.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "LodgedReturn.h"
#include "MainForm.h"
#include "MessageService.h"
#include "PrefillDownload.h"
#include "ProgramWiring.h"
#include "QivoFile.h"
#include "ReportPages.h"
#include "ReportSystem.h"
#include "ReviewManager.h"
#include "SaveOpen.h"
#include "ScreenTable.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TaxEdit.h"
#include "XGrid.h"
#include "XMLResources.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace prefill;

namespace {

constexpr const char* kTfn = "123 456 782";

// The bank interest section as the sections that write into the return will be: the download
// order drives it through the registry.
class TBankInterestStandInSection : public TPrefillSection, public IPrefillSection {
 public:
  void ApplyToReturn() override { SaveSectionData(QStringLiteral("BankInterest"), 2394); }
  void RemovePrefilledRows() override {}
  int GetDownloadStatus(const PrefillProxyResponse* previous) override {
    return StatusByDateAndCount(previous, QStringLiteral("BankInterest"), QStringLiteral("BankInterestLastUpdatedDate"),
                                2394);
  }
  void CompareWithReturn(QString&) override {}
};

class PrefillWalk : public TServiceFixture {
 protected:
  void SetUp() override {
    TServiceFixture::SetUp();
    registry.emplace();  // the registry as the test found it is put back at the end
    walk::ResetInterview(dir);
    state = std::make_shared<TPrefillOffice>();
    state->response = FullPrefillResponse();
    InstallPrefillOperations(*office, state);
    RegisterPrefillSectionClass(QStringLiteral("TBankInterestPrefill"),
                                [] { return std::make_unique<TBankInterestStandInSection>(); });
    oldRunner = SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });
    ShowSplash();
    form = CreateMainWindow();
    TakeStartUpWarning();
    // The program's wiring registers every section; this walk looks at the bank interest alone.
    for (const auto& items : {PrefillDataItems(), InformationOnlyDataItems()})
      for (const TPrefillDataItem& item : items) UnregisterPrefillSectionClass(item.itemClass);
    RegisterPrefillSectionClass(QStringLiteral("TBankInterestPrefill"),
                                [] { return std::make_unique<TBankInterestStandInSection>(); });
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // The window's first tick, due two seconds after it is shown, shows the interview position
    // again: run it now, so that it cannot replace a screen in the middle of a walk.
    form->FirstTimerTick();
    Settle();
    // Screens of the verification and roll-over paths that are not part of this walk.
    for (int n : {11, 310, 311, 318, 319, 320, 52})
      for (const QString& c : FindScreenTableEntry(n)->classes)
        if (!IsScreenClassRegistered(c)) {
          RegisterScreenClass(c, [](QWidget* owner) { return new TChildForm(owner); });
          standIns << c;
        }
    SetFieldStr(1, QString::fromLatin1(kTfn));
    SetSessionPIC(QStringLiteral("PIC4711X"));
    CurrentFileName = dir.filePath(QStringLiteral("walk.tax"));
    ASSERT_TRUE(SaveReturnFile(CurrentFileName, false, false));
  }
  void TearDown() override {
    walk::CloseMainWindow(form);
    for (const QString& c : standIns) UnregisterScreenClass(c);
    registry.reset();
    SetModalRunner(oldRunner);
    SetSessionPIC(QString());
    CurrentFileName.clear();
    TServiceFixture::TearDown();
  }

  static void Jump(int n) {
    JumpToScreen(n);
    Settle();
  }
  static QString ShownName() {
    return FrameWnd && FrameWnd->CurrentScreen() ? FrameWnd->CurrentScreen()->GetScreenName() : QString();
  }
  template <class T>
  static T* Control(const char* name) {
    return FrameWnd->CurrentScreen()->findChild<T*>(QLatin1String(name));
  }
  static void Type(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  static void Click(QAbstractButton* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    Settle();
  }

  void ExpectAnUnreadableCopyToldAndReplaced(const QString& copy);

  std::shared_ptr<TPrefillOffice> state;
  TMainForm* form = nullptr;
  TModalRunner oldRunner;
  std::optional<TPrefillSectionRegistryScope> registry;
  QStringList standIns;
};

TEST_F(PrefillWalk, DownloadSeeTheStatusAnswerTheOverwriteQuestionAndReopen) {
  // Before any download the interview shows the download screen in place of the status screen.
  Jump(324);
  EXPECT_EQ(CurrentScreenNo, 310);

  Jump(322);
  ASSERT_EQ(ShownName(), QStringLiteral("TMedicareDownload"));
  Type(Control<TTaxEdit>("edtMedicare"), QStringLiteral("2123 45670 1"));
  Click(Control<QCheckBox>("chkbxIRN3"));
  Messages().answers = {mrOk};  // the dependants' warning
  Click(FrameWnd->BtnNext);
  ASSERT_EQ(ShownName(), QStringLiteral("TQPrePopConfirmation")) << Shown().join('\n').toStdString();
  ASSERT_EQ(state->requests.size(), 1u);
  const GetPreFillSearchCriteriaType& criteria = *state->requests[0].ITRRequest->GetPreFillSearchCriteria;
  EXPECT_EQ(criteria.MedicareNo->Value, QStringLiteral("2123456701"));
  ASSERT_EQ(criteria.MedicareAdditionalIRNs->size(), 1u);
  EXPECT_EQ(criteria.MedicareAdditionalIRNs->front().Value, QStringLiteral("3"));
  EXPECT_TRUE(HasPrefillBeenAttempted());

  auto* grid = Control<QTableWidget>("PrePopStatusGrid");
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Bank interest"));
  EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Data downloaded"));
  grid->setCurrentCell(0, 1);
  EXPECT_EQ(Control<QLabel>("AttentionTextLbl")->text(), QStringLiteral("Data downloaded"));
  EXPECT_TRUE(Control<QWidget>("AlertsPanel")->isVisibleTo(FrameWnd->CurrentScreen()));  // client details came

  // What was downloaded comes back out through the status screen's preview.
  std::vector<TReportDocument> previewed;
  const TReportDestinations destinations = ReportDestinations();
  ReportDestinations().preview = [&](const TReportDocument& pages) { previewed.push_back(pages); };
  Click(Control<QPushButton>("btnPreview"));
  ReportDestinations() = destinations;
  ASSERT_EQ(previewed.size(), 1u);
  ASSERT_EQ(previewed[0].PageCount(), 1);
  const std::optional<ITRDataType> part = LoadITRDataFromField(2394);
  ASSERT_TRUE(part && part->BankInterest);
  for (const BankInterestType& account : *part->BankInterest)
    EXPECT_TRUE(previewed[0].pages[0].PlainText().contains(*account.FinancialInstitutionName->Value));

  // Asked to pre-fill again, the user meets the overwrite question; No goes on with the interview.
  Jump(310);
  Click(FrameWnd->BtnYes);
  ASSERT_EQ(ShownName(), QStringLiteral("TQPrePopOver"));
  Click(FrameWnd->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 11);
  // Yes downloads again, through the verification (no registration id is held).
  Jump(310);
  Click(FrameWnd->BtnYes);
  ASSERT_EQ(ShownName(), QStringLiteral("TQPrePopOver"));
  Click(FrameWnd->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 311);
  EXPECT_TRUE(SessionPIC().isEmpty());

  // The status screen saved the return; opened again, it holds the stored downloads.
  const QString name = CurrentFileName;
  ResetFieldStoreForTest();
  TypedFilePassword = QStringLiteral("123456782");
  ASSERT_EQ(LoadReturnFile(name), rfLoaded);
  const std::optional<PrefillProxyResponse> stored = LoadPrefillResponse();
  ASSERT_TRUE(stored && stored->ITRResponse && stored->ITRResponse->ITRData);
  EXPECT_EQ(stored->ITRResponse->ITRData->BankInterest->size(), 2u);
  EXPECT_EQ(LoadITRDataFromField(2394)->BankInterest->size(), 2u);
  EXPECT_EQ(GetPrefillItemAttribute(QStringLiteral("prefillStatus"), QStringLiteral("BI")), QStringLiteral("1"));
  Jump(324);
  EXPECT_EQ(ShownName(), QStringLiteral("TQPrePopConfirmation"));
}

// A return whose copy of the pre-fill configuration cannot be read (damaged, or read but not written
// back as it is: quotes in a value in apostrophes, each written as a reference of six): the status
// screen says so plainly, once, shows no line and previews nothing, and Next goes on with the
// interview; a new download replaces the copy and its status is shown.
TEST_F(PrefillWalk, AnUnreadableConfigurationIsToldAndADownloadReplacesIt) {
  QString quoted = TQivoXMLResource::LoadTextResource(QStringLiteral("PREFILLCONFIG"));
  quoted.replace(QStringLiteral("<Prefill "),
                 QStringLiteral("<Prefill note='%1' ").arg(QString(60 * 1024, QLatin1Char('"'))));
  for (const QString& copy : {QStringLiteral("<PrefillConfig><Prefill><DataItem"), quoted}) {
    SCOPED_TRACE(copy.left(40).toStdString());
    ExpectAnUnreadableCopyToldAndReplaced(copy);
  }
}

void PrefillWalk::ExpectAnUnreadableCopyToldAndReplaced(const QString& copy) {
  ResetField(PREFILL_RESPONSE_FIELD, dtNone);  // no earlier download: the next is a first
  SetFieldLst(2330, copy.split(QLatin1Char('\n')));
  Jump(322);
  Messages().Clear();
  Jump(324);
  ASSERT_EQ(ShownName(), QStringLiteral("TQPrePopConfirmation"));
  EXPECT_EQ(Shown(), QStringList{"The pre-fill information stored with this return cannot be read, so its download "
                                 "status cannot be shown."});
  EXPECT_EQ(Control<QTableWidget>("PrePopStatusGrid")->rowCount(), 0);
  EXPECT_FALSE(Control<QPushButton>("btnPreview")->isEnabled());
  Messages().Clear();
  Click(FrameWnd->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 11);
  EXPECT_TRUE(Shown().isEmpty()) << Shown().join('\n').toStdString();

  Jump(322);
  if (Control<QCheckBox>("chkbxYes")->isChecked()) Click(Control<QCheckBox>("chkbxYes"));  // no Medicare statement
  Messages().Clear();
  Click(FrameWnd->BtnNext);
  ASSERT_EQ(ShownName(), QStringLiteral("TQPrePopConfirmation")) << Shown().join('\n').toStdString();
  EXPECT_TRUE(Shown().isEmpty()) << Shown().join('\n').toStdString();
  EXPECT_NO_THROW(GetPrefillConfig());
  auto* grid = Control<QTableWidget>("PrePopStatusGrid");
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Data downloaded"));
  EXPECT_TRUE(Control<QPushButton>("btnPreview")->isEnabled());
}

TEST_F(PrefillWalk, InvalidCardDetailsAreAllToldAndNothingIsSent) {
  Jump(322);
  // Watched, so that a screen freed and made again (perhaps at the same address) is told apart.
  const QPointer<TChildForm> screen(FrameWnd->CurrentScreen());
  Type(Control<TTaxEdit>("edtPrimaryIRN"), QStringLiteral("0"));
  Click(Control<QCheckBox>("chkbxIRN3"));
  Messages().Clear();
  Messages().answers = {mrOk, mrOk, mrCancel};
  Click(FrameWnd->BtnNext);
  const QStringList shown = Shown();
  ASSERT_EQ(shown.size(), 3) << shown.join('\n').toStdString();
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Medicare card details must be provided")));
  EXPECT_EQ(shown[1], QStringLiteral("Invalid individual reference number."));
  EXPECT_TRUE(shown[2].startsWith(QStringLiteral("Warning\r\nYou can only select IRNs")));
  ASSERT_FALSE(screen.isNull());
  EXPECT_EQ(FrameWnd->CurrentScreen(), screen.data());
  EXPECT_EQ(CurrentScreenNo, 322);
  EXPECT_TRUE(state->requests.empty());
  // Without the statement the card fields are not looked at and not sent.
  Click(Control<QCheckBox>("chkbxYes"));
  EXPECT_FALSE(Control<TTaxEdit>("edtMedicare")->isEnabled());
  Click(FrameWnd->BtnNext);
  ASSERT_EQ(state->requests.size(), 1u);
  EXPECT_FALSE(state->requests[0].ITRRequest->GetPreFillSearchCriteria->MedicareNo);
  EXPECT_EQ(CurrentScreenNo, 324);
}

TEST_F(PrefillWalk, TheOfficesCodesLeadWhereTheyShould) {
  const struct {
    int code;
    int screen;
    int messages;
  } cases[] = {{1007, 320, 0}, {3052, 320, 0}, {5010, 323, 0}, {3067, 52, 1}, {5041, 322, 1}};
  for (const auto& c : cases) {
    office->Script(QStringLiteral("GetITRData"),
                   {.kind = TReplyKind::ErrorCode, .errorCode = c.code, .errorMessage = QStringLiteral("Refused")});
    Jump(322);
    // Taken once the screen is shown: showing any screen writes the frame's own field 709.
    const QStringList before = FieldStoreSnapshot();
    Click(Control<QCheckBox>("chkbxYes"));
    Messages().Clear();
    Click(FrameWnd->BtnNext);
    EXPECT_EQ(CurrentScreenNo, c.screen) << c.code;
    EXPECT_EQ(Shown().size(), c.messages) << c.code;
    EXPECT_EQ(FieldStoreSnapshot(), before) << c.code;  // nothing of the return changes
  }
}

TEST_F(PrefillWalk, WithoutThePasswordThePasswordScreenFollows) {
  SetSessionPIC(QString());
  Jump(322);
  Click(Control<QCheckBox>("chkbxYes"));
  Click(FrameWnd->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 319);
  EXPECT_TRUE(state->requests.empty());
}

}  // namespace
