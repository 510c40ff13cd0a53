// The file commands of the main window against a scripted interview frame: saving, Save as,
// opening with the tax file number, the recent files and the autosave.

#include "FieldStore.h"
#include "FileCommands.h"
#include "FileDialogService.h"
#include "InterviewPosition.h"
#include "LodgedReturn.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "QtTestPrinters.h"
#include "ReviewManager.h"
#include "SaveOpen.h"
#include "ScreenTable.h"
#include "SettingsStore.h"
#include "SmallWindows.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <deque>

namespace {
constexpr const char* kTfn = "123 456 782";
constexpr const char* kTfnDigits = "123456782";

// An overlay of the tax-return view that keeps its text.
struct TOverlay : IFieldOverlay {
  QString text = QStringLiteral("shown");
  int Tag() const override { return 0; }
  QString Text() const override { return text; }
  void SetNumValue(double) override {}
  void SetValueText(const QString& t) override { text = t; }
  void SetText(const QString& t) override { text = t; }
};

// What the file operations report, recorded instead of shown.
struct TRecordingHost : ISaveOpenHost {
  QStringList calls;
  void SetStatusText(const QString&) override {}
  void ShowProgressBar() override {}
  void AdvanceProgress(int) override {}
  void HideProgressBar() override {}
  void UpdateCaption() override { calls << "caption"; }
  void RebuildRecentFileItems() override {}
  int RecentFileCount() override { return TUIMenuBars::RecentFileCount(); }
  void PauseWithHourglass() override { calls << "hourglass"; }
};

// How often the shared session state has been reset (ResetSessionGlobals).
int SessionResets() {
  static int count = 0;
  static const bool registered = (RegisterSessionReset([] { ++count; }), true);
  (void)registered;
  return count;
}

struct FileCommandsTest : ::testing::Test {
  QTemporaryDir dir;
  TScopedSeams seams;
  TScriptedFileDialogs& dialogs = seams.dialogs;
  TMainForm* form = nullptr;
  TOverlay overlay;
  // The frame as a script: what it reports and what was asked of it.
  QStringList calls;
  std::deque<QString> tfnAnswers;  // empty: Cancel
  bool screenShown = false, incomplete = false, validates = true, checkRefuses = false, allowsNavigation = true,
       actionPanel = false;

  void SetUp() override {
    ResetFieldStoreForTest();
    form = new TMainForm();
    Messages().Clear();  // the helpdesk build's start-up warning
    form->askTaxFileNumber = [this](QString& text) {
      calls << "askTfn";
      if (tfnAnswers.empty()) return false;
      text = tfnAnswers.front();
      tfnAnswers.pop_front();
      return true;
    };
    TInterviewFrameHooks& h = form->FrameHooks();
    h.showCurrentScreen = [this] { calls << QStringLiteral("show:%1").arg(CurrentPage * 100 + CurrentSubScreen); };
    h.screenShown = [this] { return screenShown; };
    h.screenIncomplete = [this] { return incomplete; };
    h.screenCheckPassesSilently = [this] { return !checkRefuses; };
    h.validateScreen = [this] { return validates; };
    h.screenAllowsNavigation = [this](int) { return allowsNavigation; };
    h.actionPanelVisible = [this] { return actionPanel; };
    h.hideActionPanel = [this] { calls << "hidePanel"; };
    h.setSavingReturn = [this](bool saving) { calls << (saving ? "saving" : "saved"); };
    h.saveScreenFields = [this] { calls << "saveScreen"; };
    h.closeScreen = [this] { calls << "closeScreen"; };
    h.dropScreen = [this] { calls << "dropScreen"; };
  }
  void TearDown() override {
    delete form;
    ResetFieldStoreForTest();
  }
  QString Path(const QString& name) const { return dir.filePath(name); }
  QStringList RecentFiles() {
    auto s = OpenSettings();
    s->beginGroup(RecentFilesGroup());
    QStringList out;
    for (const QString& k : s->childKeys()) out << s->value(k).toString();
    return out;
  }
  // A saved return on disk with a marker text in field 3.
  QString SavedReturn(const QString& name, const QString& marker, int page = 14, int sub = 3) {
    ResetFieldStoreForTest();
    SetFieldStr(1, kTfn);
    SetFieldStr(3, marker);
    CurrentPage = page;
    CurrentSubScreen = sub;
    EXPECT_TRUE(SaveReturnFile(Path(name), false, false));
    return Path(name);
  }
  static QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Every cell of the store, the position and the history.
  struct TSnapshot {
    std::vector<TFieldCell> cells;
    int page, sub;
    QList<int> history;
    bool operator==(const TSnapshot&) const = default;
  };
  static TSnapshot Snapshot() {
    TSnapshot s{{}, CurrentPage, CurrentSubScreen, ScreenHistory};
    for (int f = 1; f <= FIELD_COUNT; ++f) s.cells.push_back(*FieldCell(f));
    return s;
  }
};
}  // namespace

TEST_F(FileCommandsTest, OpenWithTheRightNumber) {
  const QString path = SavedReturn("a.tax", "from a", 82, 5);
  ResetFieldStoreForTest();
  const int resets = SessionResets();
  RegisterReviewItems();  // the review registry of the return that was open
  MarkForReview("TQ03_07");
  ASSERT_TRUE(NeedsReview("TQ03_07"));
  form->NotesExecute();  // the notes window is open
  ASSERT_TRUE(FieldChecked(2579));
  tfnAnswers = {"123-456-782"};
  DataModified = true;
  ASSERT_TRUE(OpenReturnFile(path, false));
  EXPECT_EQ(SessionResets() - resets, 1);
  EXPECT_FALSE(NeedsReview("TQ03_07"));  // the opened file's review list replaces it
  EXPECT_FALSE(TReviewManager::GetReviewKey("TQ03_07").isEmpty());
  EXPECT_FALSE(form->NotesWindow && form->NotesWindow->isVisible());
  EXPECT_FALSE(FieldChecked(2579));
  EXPECT_EQ(GetFieldStr(3), "from a");
  EXPECT_EQ(CurrentFileName, path);
  EXPECT_FALSE(DataModified);
  EXPECT_TRUE(TypedFilePassword.isEmpty());
  EXPECT_EQ(std::pair(CurrentPage, CurrentSubScreen), std::pair(82, 1));  // normalised
  EXPECT_EQ(calls.last(), "show:8201");
  // The screen of the return left behind is dropped, not stored into the opened one.
  EXPECT_TRUE(calls.contains("dropScreen") && calls.contains("hidePanel"));
  EXPECT_FALSE(calls.contains("closeScreen") || calls.contains("saveScreen"));
  EXPECT_EQ(RecentFiles(), QStringList{path});
  EXPECT_EQ(form->windowTitle(), "Qivo 2010 - " + path);
}

TEST_F(FileCommandsTest, OpenedPositionIsNormalised) {
  struct Case {
    int page, sub, toPage, toSub;
  } cases[] = {{0, 1, 0, 8},    {0, 16, 0, 11}, {0, 26, 0, 21}, {3, 28, 3, 10}, {20, 41, 21, 25},
               {21, 3, 21, 25}, {82, 5, 82, 1}, {82, 1, 82, 1}, {14, 3, 14, 3}};
  for (const Case& c : cases) {
    const QString path = SavedReturn("p.tax", "x", c.page, c.sub);
    tfnAnswers = {kTfn};
    ASSERT_TRUE(OpenReturnFile(path, false));
    EXPECT_EQ(std::pair(CurrentPage, CurrentSubScreen), std::pair(c.toPage, c.toSub)) << c.page << "/" << c.sub;
    // A return saved on a screen reopens on a screen.
    const auto hasScreen = [](int n) { return FindScreenTableEntry(n) || IsCGTFactoryScreen(n); };
    if (hasScreen(c.page * 100 + c.sub)) {
      EXPECT_TRUE(hasScreen(c.toPage * 100 + c.toSub)) << c.page << "/" << c.sub;
    }
  }
}

TEST_F(FileCommandsTest, WrongNumberLeavesTheOpenReturnAsItWas) {
  const QString other = SavedReturn("other.tax", "other");
  const QString mine = SavedReturn("mine.tax", "mine");
  tfnAnswers = {kTfn};
  ASSERT_TRUE(OpenReturnFile(mine, false));
  SetFieldStr(5, "typed but not saved");
  const TSnapshot before = Snapshot();
  const int resets = SessionResets();
  TRecordingHost host;  // the pause before the message, without waiting for it
  seams.Install(SetSaveOpenHost, static_cast<ISaveOpenHost*>(&host));
  for (const char* typed : {"987654321", "", "no digits"}) {
    Messages().Clear();
    tfnAnswers = {typed};
    EXPECT_FALSE(OpenReturnFile(other, true)) << typed;
    EXPECT_EQ(Messages().Texts(), QStringList{"Unable to open file - " + other}) << typed;
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_EQ(CurrentFileName, mine);
    EXPECT_EQ(FilePassword, kTfnDigits);
    EXPECT_TRUE(DataModified);
    EXPECT_TRUE(TypedFilePassword.isEmpty());
  }
  EXPECT_EQ(SessionResets(), resets);
  EXPECT_EQ(host.calls, QStringList{"hourglass"});  // only the number that reached the file
  // A missing file: the exception's message, and nothing else happens.
  Messages().Clear();
  calls.clear();
  tfnAnswers = {kTfn};
  EXPECT_FALSE(OpenReturnFile(Path("gone.tax"), true));
  ASSERT_EQ(Messages().shown.size(), 1u);
  EXPECT_TRUE(Messages().Texts()[0].startsWith("Cannot open file \"" + Path("gone.tax") + "\"."));
  EXPECT_EQ(Messages().shown[0].type, mtCustom);
  EXPECT_FALSE(calls.join(",").contains("show:"));
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(FileCommandsTest, CancelledNumberEmptiesTheReturn) {
  const QString path = SavedReturn("a.tax", "kept?");
  tfnAnswers = {kTfn};
  ASSERT_TRUE(OpenReturnFile(path, false));
  ReturnViewEdits[0] = &overlay;  // an overlay of the tax-return view shows a value
  tfnAnswers = {};
  EXPECT_FALSE(OpenReturnFile(path, false));
  EXPECT_TRUE(GetFieldStr(3).isEmpty());
  EXPECT_TRUE(CurrentFileName.isEmpty());
  EXPECT_TRUE(ScreenHistory.isEmpty());
  EXPECT_EQ(std::pair(CurrentPage, CurrentSubScreen), std::pair(0, 0));
  EXPECT_TRUE(FieldChecked(9));  // the return defaults
  EXPECT_TRUE(overlay.text.isEmpty());
}

TEST_F(FileCommandsTest, SelectAndOpen) {
  const QString path = SavedReturn("a.tax", "a");
  ResetFieldStoreForTest();
  // The dialog: a wrong extension first, then the file.
  dialogs.answers = {Path("a.txt"), path};
  tfnAnswers = {kTfn};
  ASSERT_TRUE(OpenReturnFileDialog());
  EXPECT_EQ(Messages().Texts(), QStringList{"The file extension must be .TAX"});
  ASSERT_EQ(dialogs.requests.size(), 2u);
  EXPECT_EQ(dialogs.requests[0].folder, GetMyDocumentsFolder());
  EXPECT_EQ(dialogs.requests[0].filter, "qivo files|*.tax");
  EXPECT_EQ(dialogs.requests[0].defaultExtension, "tax");
  // With a current file the dialog starts in its folder; Cancel ends.
  dialogs.requests.clear();
  EXPECT_FALSE(SelectAndOpenReturnFile(QString(), true));
  EXPECT_EQ(dialogs.requests.at(0).folder, QFileInfo(path).absolutePath());
  // A given name that is not valid is not asked for again.
  Messages().Clear();
  dialogs.requests.clear();
  EXPECT_FALSE(SelectAndOpenReturnFile(Path("bad name!.tax"), true));
  EXPECT_EQ(Messages().Texts(), QStringList{"Invalid file name."});
  EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(FileCommandsTest, SaveAs) {
  SetFieldStr(1, kTfn);
  DataModified = true;
  // A new return: the dialog opens in the documents folder, not in the program's folder.
  ASSERT_NE(QDir::currentPath(), GetMyDocumentsFolder());
  dialogs.answers = {Path("first")};
  ASSERT_TRUE(SaveReturn(true));
  EXPECT_EQ(dialogs.requests.at(0).folder, GetMyDocumentsFolder());
  EXPECT_EQ(CurrentFileName, Path("first.tax"));
  EXPECT_FALSE(DataModified);
  EXPECT_TRUE(QFile::exists(Path("first.tax")));
  EXPECT_EQ(dialogs.requests.at(0).caption, "Save as");
  EXPECT_EQ(RecentFiles(), QStringList{Path("first.tax")});
  // Save as to its own name does not ask about overwriting; the dialog opens in its folder.
  dialogs.answers = {Path("first.tax")};
  ASSERT_TRUE(SaveReturn(true));
  EXPECT_TRUE(Messages().shown.empty());
  EXPECT_EQ(dialogs.requests.at(1).fileName, "first.tax");
  EXPECT_EQ(dialogs.requests.at(1).folder, dir.path());
  // Another existing file: asked, with No as the button Enter chooses; No saves nothing.
  {
    QFile other(Path("other.tax"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("keep me");
  }
  dialogs.answers = {Path("other.tax")};
  EXPECT_FALSE(SaveReturn(true));
  EXPECT_EQ(Messages().Texts(), QStringList{"File exists - Overwrite?"});
  EXPECT_EQ(Messages().shown.at(0).defaultButton, mbNo);
  EXPECT_EQ(Messages().shown.at(0).buttons, mbYesNo);
  EXPECT_EQ(ReadFile(Path("other.tax")), "keep me");
  EXPECT_EQ(CurrentFileName, Path("first.tax"));
  // Yes replaces it.
  Messages().Clear();
  Messages().answers = {mrYes};
  dialogs.answers = {Path("other.tax")};
  EXPECT_TRUE(SaveReturn(true));
  EXPECT_NE(ReadFile(Path("other.tax")), "keep me");
  EXPECT_EQ(CurrentFileName, Path("other.tax"));
  // Invalid names run the dialog again; Cancel saves nothing.
  Messages().Clear();
  dialogs.answers = {Path(".tax"), Path("x(1).tax")};
  EXPECT_FALSE(SaveReturn(true));
  EXPECT_EQ(Messages().Texts(), (QStringList{"The file extension must be .TAX", "Invalid file name."}));
}

TEST_F(FileCommandsTest, SaveIsRefused) {
  SetFieldStr(1, kTfn);
  CurrentFileName = Path("r.tax");
  DataModified = true;
  // Lodged and locked: the receipt and the lock marker.
  SetFieldStr(1478, "12/08/2010");
  SetFieldStr(1490, "10:15");
  SetFieldStr(1479, "ABC123");
  SetFieldStr(1453, "999999999");
  EXPECT_FALSE(SaveReturn(false));
  ASSERT_EQ(Messages().shown.size(), 1u);
  EXPECT_TRUE(Messages().Texts()[0].startsWith("This data file has been lodged and is locked"));
  EXPECT_FALSE(QFile::exists(Path("r.tax")));
  ClearField(1453);
  Messages().Clear();
  // An incomplete screen, a failed validity check, an open worksheet pick list.
  screenShown = true;
  incomplete = true;
  EXPECT_FALSE(SaveReturn(false));
  incomplete = false;
  validates = false;
  EXPECT_FALSE(SaveReturn(false));
  validates = true;
  actionPanel = true;
  EXPECT_FALSE(SaveReturn(false));
  calls.clear();
  form->SaveFileExecute();
  AutoSave(CurrentFileName);  // waits silently
  EXPECT_EQ(Messages().Texts(), (QStringList{"You must complete this section before saving.",
                                             "You must complete this section before saving.",
                                             "You must complete this section before saving."}));
  EXPECT_FALSE(calls.contains("saveScreen"));  // a refused save stores nothing of the screen
  EXPECT_FALSE(QFile::exists(Path("r.tax")));
  actionPanel = false;
  // No tax file number: nothing saved, the user told why and shown the personal details.
  ClearField(1);
  calls.clear();
  Messages().Clear();
  EXPECT_FALSE(SaveReturn(false));
  EXPECT_EQ(Messages().Texts(), QStringList{"Your return cannot be saved without a tax file number. Enter it on the "
                                            "personal details screen, then save again."});
  EXPECT_TRUE(calls.contains("show:201"));
  EXPECT_FALSE(QFile::exists(Path("r.tax")));
  EXPECT_TRUE(DataModified);
  EXPECT_EQ(calls.first(), "saving");
  EXPECT_EQ(calls.last(), "saved");
  // All well: saved, with the screen's fields stored first.
  SetFieldStr(1, kTfn);
  calls.clear();
  EXPECT_TRUE(SaveReturn(false));
  EXPECT_TRUE(calls.contains("saveScreen"));
  EXPECT_EQ(form->StatusPanel(1)->text(), QString());  // the progress is over
  EXPECT_TRUE(QFile::exists(Path("r.tax")));
  EXPECT_FALSE(DataModified);
}

TEST_F(FileCommandsTest, NewReturnAsksForAName) {
  // A return never saved: the save-before questions get a Save as dialog.
  SetFieldStr(1, kTfn);
  DataModified = true;
  EXPECT_FALSE(SaveReturn(false));  // cancelled dialog
  EXPECT_EQ(dialogs.requests.size(), 1u);
  EXPECT_TRUE(DataModified);
}

TEST_F(FileCommandsTest, EverySaveStoresTheShownScreenFirst) {
  SetFieldStr(1, kTfn);
  CurrentFileName = Path("r.tax");
  screenShown = true;
  // File > Save and the autosave write what the screen holds.
  for (const char* command : {"save", "autosave"}) {
    calls.clear();
    DataModified = true;
    if (QString(command) == "save")
      form->SaveFileExecute();
    else
      AutoSave(CurrentFileName);
    EXPECT_TRUE(calls.contains("saveScreen")) << command;
    EXPECT_FALSE(DataModified) << command;
  }
  // The save question of New, Open and the recent files comes after the screen is stored.
  form->FrameHooks().saveScreenFields = [this] {
    calls << "saveScreen";
    // The screen held something new: a value that ends different marks the return modified.
    SetFieldStr(7, QStringLiteral("Typed %1").arg(calls.size()));
  };
  DataModified = false;
  Messages().answers = {mrCancel, mrCancel};
  calls.clear();
  form->NewFileExecute();
  form->OpenFileExecute();
  EXPECT_EQ(Messages().Texts(),
            QStringList({"Do you wish to save your current file?", "Do you wish to save your current file?"}));
  EXPECT_EQ(calls.count("saveScreen"), 2);
}

TEST_F(FileCommandsTest, Autosave) {
  SetFieldStr(1, kTfn);
  DataModified = true;
  // No name yet: never a dialog, nothing saved.
  for (int i = 0; i < 6; ++i) AutosaveTimerTick();
  EXPECT_TRUE(dialogs.requests.empty());
  EXPECT_TRUE(DataModified);
  EXPECT_EQ(form->AutosaveTicks, 6);  // declined: each tick tries again
  // With a name: saved on the fifth tick after the last autosave.
  CurrentFileName = Path("auto.tax");
  form->AutosaveTicks = 0;
  for (int i = 0; i < 4; ++i) form->Timer1Timer();
  EXPECT_FALSE(QFile::exists(Path("auto.tax")));
  form->Timer1Timer();
  EXPECT_TRUE(QFile::exists(Path("auto.tax")));
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(form->AutosaveTicks, 0);
  // Not while the screen's check would refuse, nor on screens that refuse file commands.
  QFile::remove(Path("auto.tax"));
  DataModified = true;
  screenShown = true;
  checkRefuses = true;
  AutoSave(CurrentFileName);
  checkRefuses = false;
  allowsNavigation = false;
  AutoSave(CurrentFileName);
  EXPECT_FALSE(QFile::exists(Path("auto.tax")));
  EXPECT_TRUE(DataModified);
  EXPECT_FALSE(calls.contains("saveScreen"));
  // A tick declined by the screen's check is tried again at the next tick, not a period later.
  allowsNavigation = true;
  checkRefuses = true;
  form->AutosaveTicks = 4;
  form->Timer1Timer();
  EXPECT_FALSE(QFile::exists(Path("auto.tax")));
  checkRefuses = false;
  form->Timer1Timer();
  EXPECT_TRUE(QFile::exists(Path("auto.tax")));
  EXPECT_EQ(form->AutosaveTicks, 0);
  EXPECT_TRUE(Messages().Texts().isEmpty());  // an autosave never interrupts the user
}
