// Moving from one return to another in the program's real window: File > Open, a recent file,
// File > New, an open cancelled at its tax-file-number question and an open that fails, from a
// screen with typing not yet left, an empty screen, a table with a row still open and File > New's
// blank screen. The screen of the return left behind goes into that return (after the question
// whether to save it) and nothing of it into the next one, which holds exactly what its file
// holds, is not marked modified and shows its own data. A lodged return's file is written by
// nothing but its lodgment: a print, the roll-over, the update notice's Next and the autosave
// leave its bytes as they are.

#include "FieldStore.h"
#include "FileCommands.h"
#include "FrameWnd.h"
#include "LodgedReturn.h"
#include "MainForm.h"
#include "PreviousYearWriter.h"
#include "ProgramConfig.h"
#include "RecalcDerivedFields.h"
#include "ReturnFileFormat.h"
#include "ReturnSession.h"
#include "RolloverFixture.h"
#include "ScreenKit.h"
#include "ScreenTestSupport.h"
#include "WalkTestSupport.h"
#include "XGrid.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>
#include <tuple>

using namespace walk;

namespace {

QByteArray FileBytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every field the return in memory holds, as "field=text" (numbers to the full); but the label
// the frame writes into 709 whenever it shows a screen.
QStringList StoreImage() {
  QStringList out;
  for (int f = 1; f <= FIELD_COUNT; ++f) {
    if (f == 709) continue;
    const TFieldCell* c = FieldCell(f);
    if (!c) continue;
    QString text = GetFieldAsText(f);
    if (c->type == dtNumeric || c->type == dtCurrency || c->type == dtCurrencyCnt)
      text = std::fabs(c->value) < 0.00001 ? QString() : QString::number(c->value, 'g', 17);
    if (!text.isEmpty()) out << QStringLiteral("%1=%2").arg(f).arg(text);
  }
  return out;
}
// The fields in which two images differ, each as "field: this | that".
std::string Differences(const QStringList& a, const QStringList& b) {
  QStringList only;
  for (const QString& x : a)
    if (!b.contains(x)) only << QStringLiteral("in this: ") + x;
  for (const QString& x : b)
    if (!a.contains(x)) only << QStringLiteral("in that: ") + x;
  return only.join(QStringLiteral(" ; ")).toStdString();
}

// Where the user is when the other return is reached for.
enum class TFrom {
  TypedPersonalDetails,  // 201, the family name typed over, the cursor still in its box
  EmptyPostalAddress,    // 203, nothing on it
  OpenTableRow,          // 4002, a row typed, the cursor still in its last cell
  NewFileScreen,         // File > New's blank screen, no file
};
// How the other return is reached for.
enum class TPath { Open, Recent, New, CancelledOpen, CancelledRecent, FailedOpen, FailedRecent };

const char* FromName(TFrom f) {
  switch (f) {
    case TFrom::TypedPersonalDetails: return "TypedPersonalDetails";
    case TFrom::EmptyPostalAddress: return "EmptyPostalAddress";
    case TFrom::OpenTableRow: return "OpenTableRow";
    case TFrom::NewFileScreen: return "NewFileScreen";
  }
  return "";
}
const char* PathName(TPath p) {
  switch (p) {
    case TPath::Open: return "Open";
    case TPath::Recent: return "Recent";
    case TPath::New: return "New";
    case TPath::CancelledOpen: return "CancelledOpen";
    case TPath::CancelledRecent: return "CancelledRecent";
    case TPath::FailedOpen: return "FailedOpen";
    case TPath::FailedRecent: return "FailedRecent";
  }
  return "";
}

const QString kSaveQuestion = QStringLiteral("Do you wish to save your current file?");

class TReturnsWalk : public TWalkTest {
 protected:
  // A taxpayer with an occupation and wages, so that the work-expenses table is reached.
  static void Worker(const QString& familyName) {
    Taxpayer();
    SetFieldStr(7, familyName);
    SetFieldChecked(4);  // male
    SetFieldChecked(860);
    SetFieldStr(587, QStringLiteral("Accountant"));
    SetFieldInt(38, 1);
    SetFieldVal(73, 60000);
  }
  // B: another worker, with a postal address, a phone, an e-mail address and a work expense,
  // saved on the personal details screen, written as a save writes it.
  void WriteOther() {
    FreshProgramState();
    Worker(QStringLiteral("Bravo"));
    SetFieldStr(11, QStringLiteral("2 Bravo St"));
    SetFieldStr(28, QStringLiteral("03"));
    SetFieldStr(29, QStringLiteral("55551234"));
    SetFieldStr(1489, QStringLiteral("bravo@example.com"));
    SetFieldLst(453, otherRow);
    SetFieldVal(591, 300);
    SetFieldVal(88, 300);
    CurrentPage = 2;
    CurrentSubScreen = 1;
    ASSERT_TRUE(SaveReturnFile(other, false, false)) << Said();
    otherBytes = FileBytes(other);
    FreshProgramState();
  }
  // What a file holds, read with nothing else in memory; as the program opens it (its derived
  // fields worked out) when `opened`.
  static QStringList ImageOfFile(const QString& file, bool opened = true) {
    ResetFieldStoreForTest();
    TypedFilePassword = DigitsOnly(kTFN);
    const int code = LoadReturnFile(file);
    TypedFilePassword.clear();
    if (code != rfLoaded) return {};
    if (opened) {
      RecalcDerivedFields();
      SetFieldStr(1300, QStringLiteral("EI"));
    }
    return StoreImage();
  }
  // A new return, as File > New leaves it.
  static QStringList BlankImage() {
    ResetReturnSession();
    SetReturnDefaults();
    return StoreImage();
  }
  QAction* RecentEntry(const QString& file) {
    for (QAction* a : TUIMenuBars::MRUActions())
      if (a->data().toString() == file) return a;
    return nullptr;
  }
  // The shown screen's box of a field.
  static QString Box(int field) {
    TTaxEdit* e = Screen() ? Screen()->EditFor(field) : nullptr;
    return e ? e->text() : QStringLiteral("<no box>");
  }

  QString other;
  QByteArray otherBytes;
  const QStringList otherRow{
      QStringLiteral("Tools"), QStringLiteral("300"), QStringLiteral("N"), QStringLiteral("2"), QString(), QString()};
};

class ReturnSwitch : public TReturnsWalk, public ::testing::WithParamInterface<std::tuple<TFrom, TPath>> {};

TEST_P(ReturnSwitch, EachReturnKeepsItsOwnData) {
  const auto [from, path] = GetParam();
  const QString mine = home.filePath(QStringLiteral("alpha.tax"));
  other = home.filePath(QStringLiteral("bravo.tax"));
  ASSERT_NO_FATAL_FAILURE(WriteOther());
  const QStringList otherImage = ImageOfFile(other);
  ASSERT_FALSE(otherImage.isEmpty());
  const QStringList blankImage = BlankImage();
  FreshProgramState();

  ASSERT_NO_FATAL_FAILURE(StartProgram());
  AddToRecentFiles(other);
  // A: the return the user works on, saved under its name on the screen before anything is
  // typed there.
  int screen = 0;
  switch (from) {
    case TFrom::TypedPersonalDetails: screen = 201; break;
    case TFrom::EmptyPostalAddress: screen = 203; break;
    case TFrom::OpenTableRow: screen = 4002; break;
    case TFrom::NewFileScreen: screen = 2; break;
  }
  if (from == TFrom::NewFileScreen) {
    Menu("new");
  } else {
    Worker(QStringLiteral("Alpha"));
    Show(screen);
    SaveAs(mine);
    ASSERT_EQ(CurrentFileName, mine) << Said();
  }
  ASSERT_EQ(Position(), screen) << Said();
  const QByteArray mineBefore = FileBytes(mine);
  switch (from) {
    case TFrom::TypedPersonalDetails: TypeField(7, QStringLiteral("Alphonse")); break;
    case TFrom::OpenTableRow: {
      TypeRow(1, {QStringLiteral("Union fees")});
      auto* grid = Screen()->Table();
      ASSERT_NE(grid, nullptr);
      QWidget* target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
      QTest::keyClicks(target, QStringLiteral("1234"));
      break;
    }
    default: break;
  }
  const bool typed = from == TFrom::TypedPersonalDetails || from == TFrom::OpenTableRow;

  // The other return is reached for; the question whether to save A is answered Yes.
  Messages().Clear();
  Messages().answers = {mrYes};
  const bool cancelled = path == TPath::CancelledOpen || path == TPath::CancelledRecent;
  const bool failed = path == TPath::FailedOpen || path == TPath::FailedRecent;
  if (cancelled)
    form->askTaxFileNumber = [](QString&) { return false; };
  else if (failed)
    form->askTaxFileNumber = [](QString& text) {
      text = QStringLiteral("876 543 210");  // not the number the file is kept under
      return true;
    };
  switch (path) {
    case TPath::Open:
    case TPath::CancelledOpen:
    case TPath::FailedOpen:
      dialogs.answer = other;
      Menu("open");
      break;
    case TPath::Recent:
    case TPath::CancelledRecent:
    case TPath::FailedRecent: {
      QAction* entry = RecentEntry(other);
      ASSERT_NE(entry, nullptr);
      entry->trigger();
      Settle();
      break;
    }
    case TPath::New: Menu("new"); break;
  }

  // A was offered for saving exactly when something had been typed, and its file holds the
  // typing (File > New's blank return has no file and nothing typed).
  QStringList said = Messages().Texts();
  EXPECT_EQ(said.removeAll(kSaveQuestion), typed ? 1 : 0) << Said();
  EXPECT_EQ(FileBytes(other), otherBytes) << "B's file was written";
  if (from == TFrom::NewFileScreen) {
    EXPECT_FALSE(QFile::exists(mine));
  } else if (!typed) {
    EXPECT_EQ(FileBytes(mine), mineBefore) << "A's file was written with nothing new";
  }
  // What is shown and held after the move.
  const QString nowFile = CurrentFileName;
  const bool nowModified = DataModified;
  const int nowAt = Position();
  const QStringList now = StoreImage();
  const QString familyBox = Position() == 201 ? Box(7) : QString();
  if (path == TPath::Open || path == TPath::Recent) {
    EXPECT_TRUE(said.isEmpty()) << Said();
    EXPECT_EQ(nowFile, other);
    EXPECT_FALSE(nowModified);
    EXPECT_EQ(nowAt, 201);
    EXPECT_EQ(familyBox, QStringLiteral("Bravo"));
    EXPECT_TRUE(now == otherImage) << "B does not hold exactly its file: " << Differences(now, otherImage);
    EXPECT_EQ(GetFieldStr(1), kTFN);
    EXPECT_EQ(GetFieldStr(7), QStringLiteral("Bravo"));
    EXPECT_EQ(GetFieldStr(11), QStringLiteral("2 Bravo St"));
    EXPECT_EQ(GetFieldStr(1489), QStringLiteral("bravo@example.com"));
    ASSERT_NE(GetFieldLst(453), nullptr);
    EXPECT_EQ(*GetFieldLst(453), otherRow);
    EXPECT_EQ(GetFieldVal(591), 300);
    // File > Save writes B as its file holds it.
    Messages().Clear();
    Menu("save");
    EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
    {
      const QStringList saved = ImageOfFile(other);
      EXPECT_TRUE(saved == otherImage) << "B's file changed by its own save: " << Differences(saved, otherImage);
    }
  } else if (path == TPath::New || path == TPath::CancelledOpen ||
             (path == TPath::CancelledRecent && from == TFrom::NewFileScreen)) {
    // A new, empty return, not modified: a cancelled open empties the return.
    EXPECT_TRUE(said.isEmpty()) << Said();
    EXPECT_TRUE(nowFile.isEmpty());
    EXPECT_FALSE(nowModified) << nowAt;
    EXPECT_TRUE(now == blankImage) << "the new return holds something: " << Differences(now, blankImage);
  } else {
    // A stays (a cancelled recent file reads A's file again): as its file holds it, with the
    // typing, shown on its screen.
    if (failed) {
      EXPECT_EQ(said, QStringList{QStringLiteral("Unable to open file - ") + other}) << Said();
    }
    if (cancelled) {
      EXPECT_TRUE(said.isEmpty()) << Said();
    }
    EXPECT_EQ(nowAt, screen);
    if (from == TFrom::NewFileScreen) {
      EXPECT_TRUE(nowFile.isEmpty());
      EXPECT_TRUE(now == blankImage) << Differences(now, blankImage);
    } else {
      EXPECT_EQ(nowFile, mine);
      EXPECT_FALSE(nowModified);
      if (from == TFrom::TypedPersonalDetails) {
        EXPECT_EQ(familyBox, QStringLiteral("Alphonse"));
      }
      const QStringList file = ImageOfFile(mine, false);
      EXPECT_TRUE(now == file) << "A in memory is not what its file holds: " << Differences(now, file);
    }
  }
  // A's file holds what A's save stored: the typing.
  if (typed) {
    ASSERT_FALSE(ImageOfFile(mine).isEmpty());
    if (from == TFrom::TypedPersonalDetails) {
      EXPECT_EQ(GetFieldStr(7), QStringLiteral("Alphonse"));
    }
    if (from == TFrom::OpenTableRow) {
      ASSERT_NE(GetFieldLst(453), nullptr);
      // The amount still being typed is stored as leaving its cell shows it, as Next stores it.
      EXPECT_EQ(GetFieldLst(453)->mid(0, 2), (QStringList{QStringLiteral("Union fees"), QStringLiteral("1234.00")}));
      EXPECT_EQ(GetFieldVal(591), 1234);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ReturnSwitch,
                         ::testing::Combine(::testing::Values(TFrom::TypedPersonalDetails, TFrom::EmptyPostalAddress,
                                                              TFrom::OpenTableRow, TFrom::NewFileScreen),
                                            ::testing::Values(TPath::Open, TPath::Recent, TPath::New,
                                                              TPath::CancelledOpen, TPath::CancelledRecent,
                                                              TPath::FailedOpen, TPath::FailedRecent)),
                         [](const ::testing::TestParamInfo<std::tuple<TFrom, TPath>>& info) {
                           return std::string(FromName(std::get<0>(info.param))) + "_" +
                                  PathName(std::get<1>(info.param));
                         });

// ---- a lodged return ------------------------------------------------------------------------------

enum class TLodgedAction { Print, Rollover, UpdateNotice, Autosave };
const char* ActionName(TLodgedAction a) {
  switch (a) {
    case TLodgedAction::Print: return "Print";
    case TLodgedAction::Rollover: return "Rollover";
    case TLodgedAction::UpdateNotice: return "UpdateNotice";
    case TLodgedAction::Autosave: return "Autosave";
  }
  return "";
}

const QString kLodged = QStringLiteral(
    "This data file has been lodged and is locked to preserve your lodgment details.\r\n\r\n"
    "You will not be able to change the information contained in this file.\r\n\r\n"
    "However, you can continue to view the details of this file.");

// The roll-over's work folder and data folder, and last year's program's folder, in the home.
class TRolloverWalk : public TReturnsWalk {
 protected:
  void SetUp() override {
    TReturnsWalk::SetUp();
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral(".cache")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral(".local/share")).toLocal8Bit());
    QDir().mkpath(home.filePath(QStringLiteral("qivo2009")));
    QDir().mkpath(home.filePath(QStringLiteral("Documents")));
  }
  // Last year's return of this taxpayer, where last year's program kept it.
  void WriteLastYear() {
    FreshProgramState();
    RolloverFixture::Fill();
    ASSERT_TRUE(WritePreviousYearFile(lastYear, DigitsOnly(kTFN)));
    lastYearBytes = FileBytes(lastYear);
    FreshProgramState();
  }
  // From the roll-over offer (11) to the list of files (13), the file chosen, Yes.
  void RollOver() {
    Show(11);
    Yes();
    ASSERT_EQ(Position(), 13) << Said();
    auto* grid = FrameWnd->CurrentScreen()->findChild<QTableWidget*>(QStringLiteral("FileGrid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 0)).center());
    Messages().Clear();
    Yes();
  }
  const QString lastYear = home.filePath(QStringLiteral("qivo2009/LAST.TAX"));
  QByteArray lastYearBytes;
};

class ReturnRollover : public TRolloverWalk {};

// The roll-over from the personal details with typing not yet left: the typing goes into this
// year's return as it is left, and this year's file then holds last year's return rolled into it
// with the typing, as the return in memory does; last year's file is only read.
TEST_F(ReturnRollover, TheRolloverKeepsWhatWasTypedAndWritesOnlyThisYearsFile) {
  ASSERT_NO_FATAL_FAILURE(WriteLastYear());
  const QString mine = home.filePath(QStringLiteral("Documents/ALPHA.TAX"));
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  Worker(QStringLiteral("Alpha"));
  Show(201);
  SaveAs(mine);
  ASSERT_EQ(CurrentFileName, mine) << Said();
  TypeField(7, QStringLiteral("Alphonse"));
  ASSERT_NO_FATAL_FAILURE(RollOver());
  EXPECT_EQ(Position(), 14) << Said();
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
  EXPECT_EQ(CurrentFileName, mine);
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(GetFieldStr(7), QStringLiteral("Alphonse"));
  EXPECT_EQ(GetFieldStr(11), QStringLiteral("1 High St"));
  // The pre-fill configuration (2330) records the rolled-over data, in the file as in the return.
  const QStringList* config = GetFieldLst(2330);
  ASSERT_NE(config, nullptr);
  EXPECT_TRUE(config->join(QLatin1Char('\n')).contains(QStringLiteral("hasRolloverData=\"true\"")));
  const QStringList now = StoreImage();
  EXPECT_EQ(FileBytes(lastYear), lastYearBytes);
  const QStringList file = ImageOfFile(mine, false);
  EXPECT_TRUE(now == file) << Differences(now, file);
}

class LodgedReturnLock : public TRolloverWalk, public ::testing::WithParamInterface<TLodgedAction> {
 protected:
  // A worker's return as its lodgment saved it: the receipt stored, the lock set by that save.
  void WriteLodged() {
    FreshProgramState();
    Worker(QStringLiteral("Lodged"));
    SetFieldStr(1479, QStringLiteral("123456"));
    SetFieldStr(1478, QStringLiteral("02/08/2010"));
    SetFieldStr(1490, QStringLiteral("10:15"));
    CurrentPage = 2;
    CurrentSubScreen = 1;
    ASSERT_TRUE(SaveReturnFile(lodged, false, false)) << Said();
    ASSERT_TRUE(ReturnLodged());
    lodgedBytes = FileBytes(lodged);
    FreshProgramState();
  }
  QString lodged;
  QByteArray lodgedBytes;
};

TEST_P(LodgedReturnLock, LeavesTheLodgedFileAsItWasLodged) {
  lodged = home.filePath(QStringLiteral("Documents/LODGED.TAX"));
  ASSERT_NO_FATAL_FAILURE(WriteLodged());
  if (GetParam() == TLodgedAction::Rollover) {
    ASSERT_NO_FATAL_FAILURE(WriteLastYear());
  }
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  Open(lodged);
  ASSERT_TRUE(ReturnLodged());
  EXPECT_EQ(Messages().Texts(), QStringList{kLodged});
  Messages().Clear();
  QStringList expected;
  switch (GetParam()) {
    case TLodgedAction::Print: {
      Show(8103);
      ASSERT_EQ(Shown(), QStringLiteral("TPrint"));
      const QString pdf = home.filePath(QStringLiteral("lodged.pdf"));
      dialogs.answer = pdf;
      for (int i = 0; i < 2; ++i) Click(Screen()->findChild<QPushButton*>(QStringLiteral("btnSavePdf")));
      EXPECT_TRUE(QFile::exists(pdf));
      EXPECT_FALSE(Messages().Texts().contains(kLodged)) << Said();
      break;
    }
    case TLodgedAction::Rollover: {
      ASSERT_NO_FATAL_FAILURE(RollOver());
      EXPECT_EQ(Messages().Texts(), QStringList{kLodged});
      EXPECT_EQ(Position(), 13);
      EXPECT_EQ(GetFieldStr(11), QString()) << "last year's address rolled into the lodged return";
      break;
    }
    case TLodgedAction::UpdateNotice:
      ProgramConfig::SetValue("Updates/Site", QString());
      Show(52);
      ASSERT_EQ(Shown(), QStringLiteral("TfrmProceedWithPatching"));
      Next();
      EXPECT_NE(Position(), 52);
      EXPECT_FALSE(Messages().Texts().contains(kLodged)) << Said();
      break;
    case TLodgedAction::Autosave:
      TypeField(7, QStringLiteral("Changed"));
      for (int i = 0; i < 6; ++i) form->Timer1Timer();
      Settle();
      EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
      break;
  }
  EXPECT_TRUE(ReturnLodged());
  EXPECT_TRUE(FileBytes(lodged) == lodgedBytes) << "the lodged file was written";
}

INSTANTIATE_TEST_SUITE_P(Screens, LodgedReturnLock,
                         ::testing::Values(TLodgedAction::Print, TLodgedAction::Rollover, TLodgedAction::UpdateNotice,
                                           TLodgedAction::Autosave),
                         [](const ::testing::TestParamInfo<TLodgedAction>& info) {
                           return std::string(ActionName(info.param));
                         });

}  // namespace
