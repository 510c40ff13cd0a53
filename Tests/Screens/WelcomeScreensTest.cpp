// The welcome screens: the update reminder, the choice of return file, the naming of a new
// return file (which creates it) and the information screens up to the personal details.

#include "About.h"
#include "FileDialogService.h"
#include "LodgedReturn.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "ProgramIdentity.h"
#include "ProgramWiring.h"
#include "SaveOpen.h"
#include "SaveOpenHost.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "ScreenTestSupport.h"
#include "SettingsStore.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "Welcome/WelcomeScreens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace {
// Nine digits once the spaces are left out, which is what the new-file check accepts. The creation
// test types this form and later opens the file with the bare digits 123456782, so the spaces play
// no part in unlocking it.
constexpr const char* kTfn = "123 456 782";

// Runs the screens inside the frame alone, without the main window. The file name, password,
// loaded flag and vision mode are globals that outlive a test, so both SetUp and TearDown put them
// back. A test therefore starts with no return loaded and, unless it calls PutTaxFile, no return
// file in the documents folder.
class WelcomeTest : public FrameTest {
 protected:
  void SetUp() override {
    // Cleared before the base set-up, so that nothing prepared there can pick up the mode from an
    // earlier test. A test that wants the mode sets it in its own body.
    VisionImpairedMode = false;
    FrameTest::SetUp();
    docs = home.filePath(QStringLiteral("Documents"));
    QDir().mkpath(docs);
    CurrentFileName.clear();
    FileDataLoaded = false;
    TypedFilePassword.clear();
    // Drops the stored list of recent files, so that RecentFile1() can only answer what the
    // running test has written.
    OpenSettings()->remove(RecentFilesGroup());
  }
  void TearDown() override {
    FrameTest::TearDown();
    VisionImpairedMode = false;
    CurrentFileName.clear();
    FileDataLoaded = false;
    TypedFilePassword.clear();
  }

  // Shows a screen the way the navigator does, but without the check of the screen being
  // left: the new-file screens would otherwise refuse to be left with the edits as they are.
  void Jump(int screen) {
    // This method hides the base one of the same name, so a plain Jump in these tests skips the
    // check. It has to be asked for before each jump, as the request covers one change of screen.
    frame->SkipValidationOnce();
    FrameTest::Jump(screen);
  }
  // Screens 1 and 2 both answer to this type, which lets one set of tests serve the two. On
  // another screen the cast gives null, so callers must be sure where they are or test the result.
  TNewFileScreen* NewFileScreen() const { return dynamic_cast<TNewFileScreen*>(frame->CurrentScreen()); }
  // Types a name and a tax file number as a paste would, with the focus on Next.
  void Fill(const QString& name, const QString& tfn) {
    TNewFileScreen* s = NewFileScreen();
    // A fatal assertion in a helper returns from the helper only. The test itself goes on, so its
    // later checks must not take the edits as filled.
    ASSERT_NE(s, nullptr);
    // With the focus on neither edit, a later check that an edit has the focus proves that the
    // new-file check moved it there.
    frame->BtnNext->setFocus();
    s->FileNameEdit()->setText(name);
    s->TFNEdit()->setText(tfn);
  }
  // Opening for writing truncates, so an existing file of that name loses its content. The default
  // content is not a real return: it is enough where only the presence of a file matters, and easy
  // to recognise when a test asks whether the file was overwritten.
  void PutTaxFile(const QString& name, const QByteArray& content = "old") {
    QFile f(QDir(docs).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  QStringList DocumentFiles() const { return QDir(docs).entryList(QDir::Files); }
  // A missing label gives an empty string, so a contains() check on it fails instead of crashing.
  // The text is refreshed before it is read, and returned without its markup.
  QString LabelText(const char* name) const {
    auto* l = frame->CurrentScreen()->findChild<TTextLbl*>(QLatin1String(name));
    if (!l) return {};
    l->Refresh();
    return l->GetPlainText();
  }

  QString docs;
};

// Reads the settings through a fresh object, so it sees what was stored and not a list held by a
// menu. It is empty when there is no entry.
QString RecentFile1() {
  auto settings = OpenSettings();
  return settings->value(RecentFilesGroup() + QStringLiteral("/File1")).toString();
}

// The main window's part in a file operation, for a frame shown without it: the recent-files list
// kept as long as the File menu shows it.
struct TRecentFilesHost : ISaveOpenHost {
  // Installs itself on construction and keeps the host it displaced, which the destructor puts
  // back. Instances must therefore end in the reverse order of their creation, as locals on the
  // stack do.
  TRecentFilesHost() : replaced(SetSaveOpenHost(this)) {}
  ~TRecentFilesHost() override { SetSaveOpenHost(replaced); }
  void SetStatusText(const QString&) override {}
  void ShowProgressBar() override {}
  void AdvanceProgress(int) override {}
  void HideProgressBar() override {}
  void UpdateCaption() override {}
  void RebuildRecentFileItems() override {}
  // The one answer here that has an effect: it takes the length of the list from the menu code
  // instead of a number of its own, so both agree on how many files are kept.
  int RecentFileCount() override { return TUIMenuBars::RecentFileCount(); }
  void PauseWithHourglass() override {}
  ISaveOpenHost* replaced;
};
}  // namespace

// ---- the declarations ------------------------------------------------------------------------------

TEST_F(WelcomeTest, EveryScreenHasItsClassCaptionHelpAndButtons) {
  // In each row yesNo also decides about Next, since the two are alternatives: screen 0 asks a
  // question and shows Yes and No, while the other screens show Next. The back column is for
  // ordinary users; in vision-impaired mode screen 51 has a Back button as well.
  struct Row {
    int screen;
    const char* className;
    const char* caption;
    int help;
    bool yesNo, back;
  };
  const Row rows[] = {
      {41, "TWelcome41", "Qivo for vision impaired users", 156, false, false},
      {42, "TWelcome42", "Qivo for vision impaired users", 156, false, true},
      {51, "TAutoUpdate", "Updates to qivo", 85, false, false},
      {0, "TWelcome00", "Existing qivo files", 104, true, true},
      {1, "TWelcome0a", "Starting a new qivo file", 966, false, true},
      {2, "TWelcome0b", "Starting a new qivo file", 966, false, true},
      {3, "TWelcome01", "Our commitment to you", 293, false, false},
      {4, "TWelcome02", "Our commitment to you", 293, false, true},
      {101, "TWelcome06", "Getting started", 571, false, true},
      {102, "TWhatIsNew", "What's new this year?", 578, false, true},
      {5, "TWelcome03", "Welcome", 11, false, true},
      {6, "TWelcome04a", "Getting around in qivo", 11, false, true},
      {8, "TWelcome03a", "Frequently asked questions", 999, false, true},
  };
  PutTaxFile(QStringLiteral("A.TAX"));  // so that screen 0 is shown as itself
  for (const Row& r : rows) {
    SCOPED_TRACE(r.screen);
    Jump(r.screen);
    // Fatal, because the remaining checks of the row would otherwise be made against the wrong
    // screen.
    ASSERT_EQ(ShownName(), QLatin1String(r.className));
    EXPECT_EQ(CurrentScreenNo, r.screen);
    EXPECT_EQ(frame->TitleLabel->text(), QString::fromUtf8(r.caption));
    EXPECT_EQ(frame->CurrentScreen()->HelpContext, r.help);
    EXPECT_TRUE(frame->CurrentScreen()->ShowCloseButton);
    EXPECT_TRUE(frame->BtnClose->isVisible());
    EXPECT_EQ(frame->BtnYes->isVisible(), r.yesNo);
    EXPECT_EQ(frame->BtnNo->isVisible(), r.yesNo);
    EXPECT_EQ(frame->BtnNext->isVisible(), !r.yesNo);
    EXPECT_EQ(frame->BtnPrev->isVisible(), r.back);
    // The interview-help button stays on the update screen only.
    EXPECT_EQ(frame->BtnIntHelp->isVisible(), r.screen == 51);
  }
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(WelcomeTest, ScreenTagsAnswerTheProgramNameAndTheYears) {
  PutTaxFile(QStringLiteral("A.TAX"));
  for (int screen : {0, 1, 2}) {
    Jump(screen);
    // The space before the name matters: it shows that the name stands as a word within the
    // sentence, and that no tag is left in its place.
    EXPECT_TRUE(LabelText("TextLbl1").contains(QStringLiteral(" qivo file"))) << screen;
  }
  Jump(4);
  // The dates are literals, so this expectation belongs to the 2009-10 year and has to move along
  // with the program's year.
  EXPECT_TRUE(LabelText("TextLbl2").contains(QStringLiteral("1 July 2009 to 30 June 2010")));
}

// ---- routing ---------------------------------------------------------------------------------------

TEST_F(WelcomeTest, NextLeadsThroughTheInformationScreens) {
  struct Row {
    int from;
    int to;
  };
  // Each pair starts with its own jump, so one wrong route does not upset the rows after it. The
  // chains 3, 4, 101, 102 and 5, 6, 8 both end at 201, and the keyboard screens 41 and 42 lead
  // into the update screen 51.
  const Row rows[] = {{41, 42}, {42, 51}, {3, 4}, {4, 101}, {101, 102}, {102, 201}, {5, 6}, {6, 8}, {8, 201}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.from);
    Jump(r.from);
    Messages().Clear();
    Click(frame->BtnNext);
    EXPECT_EQ(CurrentScreenNo, r.to);
  }
}

TEST_F(WelcomeTest, ExtraInformationShowsTheWelcomeTour) {
  Jump(102);
  auto* extra = frame->CurrentScreen()->findChild<QPushButton*>(QStringLiteral("ExtraInformationBtn"));
  ASSERT_NE(extra, nullptr);
  Click(extra);
  EXPECT_EQ(CurrentScreenNo, 5);
  EXPECT_EQ(ShownName(), QStringLiteral("TWelcome03"));
}

// With an empty documents folder there is nothing to choose from, so Next passes over screen 0.
// The last check shows that merely visiting the naming screen creates no file.
TEST_F(WelcomeTest, WithoutReturnFilesTheUpdateScreenLeadsToScreen1AndBackReturnsThere) {
  Jump(51);
  EXPECT_EQ(ScreenHistory, QList<int>{51});  // the first screen is recorded
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 1);
  EXPECT_EQ(ShownName(), QStringLiteral("TWelcome0a"));
  EXPECT_TRUE(frame->BtnPrev->isEnabled());
  Click(frame->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 51);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_TRUE(DocumentFiles().isEmpty());
}

TEST_F(WelcomeTest, WithReturnFilesScreen0ShowsAndNoLeadsToScreen2) {
  PutTaxFile(QStringLiteral("MINE.TAX"));
  Jump(51);
  Click(frame->BtnNext);
  ASSERT_EQ(ShownName(), QStringLiteral("TWelcome00"));
  // Set by hand so that the check after the click means something: No has to clear the flag, and
  // not just find it clear.
  DataModified = true;
  Click(frame->BtnNo);
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(CurrentScreenNo, 2);
  EXPECT_EQ(ShownName(), QStringLiteral("TWelcome0b"));
  Click(frame->BtnPrev);  // empty edits: no message
  EXPECT_EQ(CurrentScreenNo, 0);
  Click(frame->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 51);
  // Screen 51 was showing just before this jump, yet Back leads to 0. So Back from screen 1 goes
  // by whether return files exist, not simply by the screen last seen: 51 with an empty folder, 0
  // with MINE.TAX in it.
  Jump(1);
  Click(frame->BtnPrev);  // files exist: back to the choice
  EXPECT_EQ(CurrentScreenNo, 0);
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(WelcomeTest, YesOnScreen0RunsTheOpenCommandAfterTheHandler) {
  PutTaxFile(QStringLiteral("MINE.TAX"));
  int opened = 0;
  // Only the open command is supplied; the other callbacks stay empty. The lambda counts into a
  // local variable, so the queued call has to run before the test body ends, which Settle() below
  // sees to.
  frame->SetHost({.setStatusText = {}, .applyMenuState = {}, .mainWindow = {}, .openFileCommand = [&] { ++opened; }});
  Jump(0);
  ASSERT_EQ(ShownName(), QStringLiteral("TWelcome00"));
  DataModified = true;
  // The handler is called directly, not through a mouse click, so that no events are processed
  // before the count is read. That is what makes the zero below proof of queuing.
  frame->BtnYesClick(frame->BtnYes);
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(opened, 0);  // queued, not run inside the screen's handler
  Settle();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(ShownName(), QStringLiteral("TWelcome00"));  // the open command decides what is shown
}

// ---- the new-file check ------------------------------------------------------------------------------

TEST_F(WelcomeTest, TheNewFileCheckRefusesEachFaultWithItsMessage) {
  using namespace NewFileMessages;
  struct Row {
    const char* name;
    const char* tfn;
    QString message;
    TMsgDlgType type;
    const char* focus;  // the edit that gets the focus
  };
  // Each row has a single fault, so the message can be tied to it. Blanks and a lone 0 count as no
  // number at all, while nine zeros, spaced or not, get a message of their own. Eight and ten
  // digits lie on either side of the accepted nine. Faults in the form of the name are warnings;
  // the rest are information.
  const Row rows[] = {
      {"", kTfn, NoFileName, mtInformation, "Field930"},
      {"MYRETURN", "", NoTFN, mtInformation, "Field1"},
      {"MYRETURN", "   ", NoTFN, mtInformation, "Field1"},
      {"MYRETURN", " 0 ", NoTFN, mtInformation, "Field1"},
      {"MYRETURN", "000000000", ZeroTFN, mtInformation, "Field1"},
      {"MYRETURN", "000 000 000", ZeroTFN, mtInformation, "Field1"},
      {"MYRETURN", "12345678", TFNLength, mtInformation, "Field1"},
      {"MYRETURN", "1234567890", TFNLength, mtInformation, "Field1"},
      {"MYRETURN.DOC", kTfn, WrongExtension, mtWarning, "Field930"},
      {"MY*RETURN", kTfn, InvalidName, mtWarning, "Field930"},
  };
  for (int screen : {1, 2}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << screen << " " << r.name << " / " << r.tfn);
      Jump(screen);
      ResetFieldStoreForTest();  // the jump wrote the last row's edits
      Fill(QString::fromLatin1(r.name), QString::fromLatin1(r.tfn));
      Messages().Clear();
      Click(frame->BtnNext);
      // Exactly one message: a refusal must not be followed by a second one. It is fatal because
      // the next lines read element 0.
      ASSERT_EQ(Messages().shown.size(), 1u);
      EXPECT_EQ(Messages().shown[0].text, r.message);
      EXPECT_EQ(Messages().shown[0].type, r.type);
      EXPECT_EQ(Messages().shown[0].buttons, mbOK);
      EXPECT_EQ(CurrentScreenNo, screen);  // kept on the screen
      // The edit to be corrected gets the focus. Without a focus widget the name compares as
      // empty, and the check fails instead of following a null pointer.
      EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                QLatin1String(r.focus));
      // Field 1 holds the tax file number and field 930 the name. A refused entry must leave no
      // trace in the store, on disk or in the current file name.
      EXPECT_TRUE(FieldEmpty(1));
      EXPECT_TRUE(FieldEmpty(930));
      EXPECT_TRUE(DocumentFiles().isEmpty());
      EXPECT_TRUE(CurrentFileName.isEmpty());
    }
  }
}

TEST_F(WelcomeTest, ANewFileIsCreatedAndReadBack) {
  // Must be in place before Next is clicked, because creating the file also enters it in the
  // recent-files list, which is checked below.
  TRecentFilesHost host;
  QDir(docs).removeRecursively();  // a new user's documents folder may not exist yet
  Jump(1);
  Fill(QStringLiteral("MYRETURN"), QString::fromLatin1(kTfn));
  Click(frame->BtnNext);
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(CurrentScreenNo, 3);
  EXPECT_EQ(ShownName(), QStringLiteral("TWelcome01"));
  const QFileInfo file(CurrentFileName);
  EXPECT_EQ(file.absolutePath(), QDir(docs).absolutePath());
  // Compared in capitals because the case of the extension is not the point here.
  EXPECT_EQ(file.fileName().toUpper(), QStringLiteral("MYRETURN.TAX"));
  EXPECT_TRUE(file.exists());
  EXPECT_TRUE(FileDataLoaded);
  EXPECT_EQ(GetFieldStr(1), QString::fromLatin1(kTfn));
  // The stored name is the one typed, without the extension that the file on disk carries.
  EXPECT_EQ(GetFieldStr(930), QStringLiteral("MYRETURN"));
  EXPECT_EQ(RecentFile1(), CurrentFileName);
  EXPECT_FALSE(NoTaxFilesInDocuments());

  // The file opens with its tax file number.
  const QString name = CurrentFileName;
  // Empties the store and the loaded flag, so that the values checked after the load can only have
  // come from the file.
  ResetFieldStoreForTest();
  FileDataLoaded = false;
  TypedFilePassword = QStringLiteral("123456782");
  EXPECT_EQ(LoadReturnFile(name), rfLoaded);
  EXPECT_EQ(GetFieldStr(930), QStringLiteral("MYRETURN"));
  EXPECT_EQ(GetFieldStr(1), QString::fromLatin1(kTfn));
}

TEST_F(WelcomeTest, AnExistingFileIsKeptWhenTheUserDoesNotOverwriteIt) {
  Jump(1);
  Fill(QStringLiteral("MYRETURN"), QString::fromLatin1(kTfn));
  // Creates the file once in the ordinary way to learn its exact name, whose content is then
  // replaced by a marker. Any later write would show as a change from "old".
  Click(frame->BtnNext);
  const QString name = CurrentFileName;
  ASSERT_TRUE(QFileInfo::exists(name));
  PutTaxFile(QFileInfo(name).fileName(), "old");
  ResetFieldStoreForTest();
  // Cleared so that the check at the end of each round can tell that a declined overwrite does not
  // make the file current.
  CurrentFileName.clear();

  for (int screen : {1, 2}) {
    SCOPED_TRACE(screen);
    Jump(screen);
    ResetFieldStoreForTest();
    Fill(QStringLiteral("MYRETURN"), QStringLiteral("876543210"));
    Messages().Clear();
    // Lines up the reply to the next question, so it must be set before the click that raises it.
    Messages().answers = {mrNo};
    Click(frame->BtnNext);
    ASSERT_EQ(Messages().shown.size(), 1u);
    EXPECT_EQ(Messages().shown[0].text, QStringLiteral("File exists – overwrite?"));
    EXPECT_EQ(Messages().shown[0].type, mtConfirmation);
    // No is the default, so a hasty Enter does not destroy an existing return.
    EXPECT_EQ(Messages().shown[0].defaultButton, mbNo);
    EXPECT_EQ(Messages().shown[0].buttons, mbYesNo);
    EXPECT_EQ(CurrentScreenNo, screen);
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    EXPECT_TRUE(FieldEmpty(1));
    EXPECT_TRUE(CurrentFileName.isEmpty());
  }
}

TEST_F(WelcomeTest, OverwritingAnExistingFileWritesTheNewReturn) {
  // The extension is in lower case to match the name the program forms from MYRETURN. The test
  // compares the full path exactly, and on a case-sensitive file system MYRETURN.TAX would be
  // another file, with no question asked.
  PutTaxFile(QStringLiteral("MYRETURN.tax"), "old");
  Jump(2);
  Fill(QStringLiteral("MYRETURN"), QStringLiteral("876 543 210"));
  Messages().answers = {mrYes};
  Click(frame->BtnNext);
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("File exists – overwrite?")});
  EXPECT_EQ(CurrentScreenNo, 3);
  const QString name = QDir(docs).filePath(QStringLiteral("MYRETURN.tax"));
  EXPECT_EQ(CurrentFileName, name);
  // The password keeps the number as typed, spaces included.
  EXPECT_EQ(TypedFilePassword, QStringLiteral("876 543 210"));  // screen 2's overwrite path
  EXPECT_EQ(GetFieldStr(930), QStringLiteral("MYRETURN"));      // read back from the new file
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_NE(f.readAll(), QByteArray("old"));
}

TEST_F(WelcomeTest, BackFromTheNewFileScreensRunsNoCheck) {
  for (int screen : {1, 2}) {
    Jump(51);
    Click(frame->BtnNext);
    // The first round reaches screen 1 through an empty folder. In the second, MINE.TAX is added
    // only after Next has been clicked, and the jump then goes straight to screen 2.
    if (screen == 2) {
      PutTaxFile(QStringLiteral("MINE.TAX"));
      Jump(2);
    }
    // A name without a number is an entry that Next would refuse with a message, so silence on
    // Back shows that the check did not run.
    Fill(QStringLiteral("HALF"), QString());
    Messages().Clear();
    Click(frame->BtnPrev);
    EXPECT_TRUE(Messages().Texts().isEmpty()) << screen;
    EXPECT_NE(CurrentScreenNo, screen);
    EXPECT_EQ(DocumentFiles().filter(QStringLiteral("HALF"), Qt::CaseInsensitive), QStringList{});
  }
}

TEST_F(WelcomeTest, TheNameIsKeptInCapitalsAndLimitedToItsCharacters) {
  Jump(1);
  TTaxEdit* name = NewFileScreen()->FileNameEdit();
  name->setFocus();
  // Real key presses, unlike the setText in Fill(), so the edit's filter and capitals take part.
  // Of 14 characters typed 13 arrive: the space is kept and the full stop dropped.
  QTest::keyClicks(name, QStringLiteral("my return.2010"));
  EXPECT_EQ(name->text(), QStringLiteral("MY RETURN2010"));  // "." cannot be typed
  EXPECT_EQ(name->maxLength(), 32);
  EXPECT_EQ(NewFileScreen()->TFNEdit()->NumericType(), ntTFN);
  EXPECT_EQ(NewFileScreen()->TFNEdit()->toolTip(),
            QStringLiteral("Your TFN can be found on your last notice of assessment"));
}

// ---- the update screen -------------------------------------------------------------------------------

TEST_F(WelcomeTest, CheckForUpdatesLeadsToTheUpdateCheck) {
  PutTaxFile(QStringLiteral("A.TAX"));  // so that screen 0 is shown as itself
  Jump(51);
  auto* check = frame->CurrentScreen()->findChild<QPushButton*>(QStringLiteral("CheckForUpdatesBtn"));
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->isVisible());
  EXPECT_EQ(check->text(), QStringLiteral("Check for &updates"));
  Click(check);
  // Lets the work started by the click finish before the messages are read.
  Settle();
  // No update site is configured in the tests: the check says so and ends on screen 0.
  EXPECT_EQ(Messages().Texts(), QStringList{"Error checking web updates: \rNo update site is configured."});
  EXPECT_EQ(CurrentScreenNo, 0);
}

// ---- vision-impaired mode -------------------------------------------------------------------------------

TEST_F(WelcomeTest, VisionImpairedUsersSkipScreen6AndMeetTheScreenReaderTexts) {
  VisionImpairedMode = true;
  // The mode was switched on after the fixture's set-up, so the text variables have to be worked
  // out again before a screen is shown.
  InitScreenTextVariables();
  Jump(5);
  Click(frame->BtnNext);
  // Next from 5 passes over 6 and lands on 8, where the label shows section 3; other users see
  // section 1 there.
  EXPECT_EQ(CurrentScreenNo, 8);
  EXPECT_EQ(frame->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("TextLbl2"))->CurrentSection(), 3);

  Jump(51);
  EXPECT_TRUE(frame->BtnPrev->isVisible());
  EXPECT_TRUE(frame->BtnPrev->isEnabled());

  Jump(1);
  TChildForm* screen = frame->CurrentScreen();
  // The screen reader's texts name the two boxes; no white text is left for them.
  EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("Field930"))->accessibleName(),
            QStringLiteral("Step 1. Enter a name for this file, for example JANE2010."));
  EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("Field1"))->accessibleName(),
            QStringLiteral("Step 2. Enter the tax file number corresponding to this file"));
  EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("Step1Text")), nullptr);
  // Tab from the first text meets the texts, the two boxes (their captions are no stops: the boxes
  // are named by the steps) and the last text in turn.
  QStringList tabbed;
  QWidget* w = screen->findChild<TTextLbl*>(QStringLiteral("TextLbl1"));
  // The focus chain is a ring, so the walk needs its own end: five stops found, or 200 widgets
  // passed. Only widgets that accept Tab and lie within the screen are counted, which leaves out
  // the frame's buttons.
  for (int guard = 0; w && tabbed.size() < 5 && guard < 200; ++guard, w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && screen->isAncestorOf(w)) tabbed << w->objectName();
  EXPECT_EQ(tabbed, (QStringList{"TextLbl1", "TextLbl2", "Field930", "Field1", "NoteLbl1"}));

  // Next never leads these users to screen 6, so it is built directly, without a parent, and the
  // smart pointer owns it. The screen is not shown; isHidden() still tells an explicitly hidden
  // picture from one that merely waits for its parent to appear.
  std::unique_ptr<TChildForm> tour(CreateScreenByClassName(QStringLiteral("TWelcome04a"), nullptr));
  EXPECT_TRUE(tour->findChild<QLabel*>(QStringLiteral("CloseButtonImage"))->isHidden());
}

TEST_F(WelcomeTest, OtherUsersSeeTheCloseButtonPictureAndNoScreenReaderTexts) {
  Jump(6);
  EXPECT_FALSE(frame->CurrentScreen()->findChild<QLabel*>(QStringLiteral("CloseButtonImage"))->isHidden());
  Jump(8);
  EXPECT_EQ(frame->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("TextLbl2"))->CurrentSection(), 1);
  Jump(2);
  EXPECT_EQ(frame->CurrentScreen()->findChild<QWidget*>(QStringLiteral("Field930"))->accessibleName(),
            QStringLiteral("1. Enter a name for this file"));
}

// ---- the program's window ------------------------------------------------------------------------------

namespace {
// Takes the place of the file dialogs so that no window waits for a user. It counts the requests
// to open a file and answers each with an empty name.
class TCountingFileDialogs : public IFileDialogService {
 public:
  int opened = 0;
  QString GetOpenFileName(const TFileDialogRequest&) override {
    ++opened;
    return {};
  }
  QString GetSaveFileName(const TFileDialogRequest&) override { return {}; }
};
}  // namespace

namespace {
// Runs the whole main window instead of the bare frame, with a home folder of its own. SetUp does
// not create the window: a test first arranges the mode and the files, then calls Start().
struct WelcomeProgram : ::testing::Test {
  QTemporaryDir home;
  TCountingFileDialogs dialogs;
  IFileDialogService* oldDialogs = nullptr;
  TModalRunner oldRunner;
  TMainForm* form = nullptr;

  void SetUp() override {
    VisionImpairedMode = false;
    // The home and configuration folders are redirected before the window exists, so its start-up
    // looks for returns and settings in the temporary folder.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QDir().mkpath(home.filePath(QStringLiteral("Documents")));
    ResetFieldStoreForTest();
    ClearScreenHistoryList();
    Messages().Clear();
    oldDialogs = SetFileDialogService(&dialogs);
    // Modal dialogs are answered as accepted at once; run for real they would block the test.
    oldRunner = SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });
  }
  // The program's window as main() makes it, up to its first timer tick.
  void Start() {
    ShowSplash();
    form = CreateMainWindow();
    TakeStartUpWarning();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // Called directly, so the test need not wait for the timer to bring up the first screen.
    form->FirstTimerTick();
    Settle();
  }
  void TearDown() override {
    if (form) {
      // Dropped so that closing the window meets no unsaved changes.
      DataModified = false;
      form->close();
      delete form;
    }
    delete SplashForm.data();
    TUIMenuBars::FreeMRUActions();
    SetModalRunner(oldRunner);
    // The replacement service is a member of this fixture and dies with it, so the old one must be
    // back by then. This comes after the window is gone, as closing it could still ask for a
    // dialog.
    SetFileDialogService(oldDialogs);
    VisionImpairedMode = false;
    ResetFieldStoreForTest();
    Messages().Clear();
  }
  // Empty while there is no frame or no screen, so a comparison fails cleanly if start-up did not
  // get that far.
  QString Shown() const {
    return FrameWnd && FrameWnd->CurrentScreen() ? FrameWnd->CurrentScreen()->GetScreenName() : QString();
  }
  void Click(QPushButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
    Settle();
  }
};
}  // namespace

TEST_F(WelcomeProgram, StartsOnTheUpdateScreenAndGoesOnToANewFile) {
  Start();
  EXPECT_EQ(Shown(), QStringLiteral("TAutoUpdate"));
  Click(FrameWnd->BtnNext);
  EXPECT_EQ(Shown(), QStringLiteral("TWelcome0a"));
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(WelcomeProgram, VisionImpairedUsersStartWithTheKeyboardScreens) {
  // Set after SetUp has cleared it and before Start(), since the mode decides which screen comes
  // first.
  VisionImpairedMode = true;
  Start();
  EXPECT_EQ(Shown(), QStringLiteral("TWelcome41"));
  Click(FrameWnd->BtnNext);
  EXPECT_EQ(Shown(), QStringLiteral("TWelcome42"));
  Click(FrameWnd->BtnNext);
  EXPECT_EQ(Shown(), QStringLiteral("TAutoUpdate"));
  Click(FrameWnd->BtnPrev);
  EXPECT_EQ(Shown(), QStringLiteral("TWelcome42"));
}

TEST_F(WelcomeProgram, YesOnScreen0ReachesTheMainWindowsOpenCommand) {
  // The temporary object closes the file at the end of the statement and leaves it empty. Its
  // presence alone is enough to make Next lead to the choice on screen 0.
  QFile(home.filePath(QStringLiteral("Documents/MINE.TAX"))).open(QIODevice::WriteOnly);
  Start();
  Click(FrameWnd->BtnNext);
  ASSERT_EQ(Shown(), QStringLiteral("TWelcome00"));
  Click(FrameWnd->BtnYes);
  // The command is queued by the Yes handler, so the count is right only because Click() settles
  // before it returns.
  EXPECT_EQ(dialogs.opened, 1);  // File > Open asked for the file
}
