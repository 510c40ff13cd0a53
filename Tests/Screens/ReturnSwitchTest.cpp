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
#include "WorksheetClasses.h"
#include "WorksheetList.h"
#include "XGrid.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListWidget>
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

// How a lodged return's screen is left, or what is done with the return.
enum class TLodgedAction {
  Next,
  Back,
  Navigator,
  Save,
  SaveAs,
  Close,
  New,
  Open,
  Autosave,
  Print,
  Rollover,
  UpdateNotice
};
const char* ActionName(TLodgedAction a) {
  switch (a) {
    case TLodgedAction::Next: return "Next";
    case TLodgedAction::Back: return "Back";
    case TLodgedAction::Navigator: return "Navigator";
    case TLodgedAction::Save: return "Save";
    case TLodgedAction::SaveAs: return "SaveAs";
    case TLodgedAction::Close: return "Close";
    case TLodgedAction::New: return "New";
    case TLodgedAction::Open: return "Open";
    case TLodgedAction::Autosave: return "Autosave";
    case TLodgedAction::Print: return "Print";
    case TLodgedAction::Rollover: return "Rollover";
    case TLodgedAction::UpdateNotice: return "UpdateNotice";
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

// A worker's return as its lodgment saved it: the receipt stored, the lock set by that save. It
// holds a work expense in the table of item D5 beside an amount, and a super lump sum's payment
// summary in its worksheet, whose payer has no business number yet (the screen asks for one).
class TLodgedWalk : public TRolloverWalk {
 protected:
  void WriteLodged() {
    lodged = home.filePath(QStringLiteral("Documents/LODGED.TAX"));
    FreshProgramState();
    Worker(QStringLiteral("Lodged"));
    SetFieldLst(453, lodgedRow);
    SetFieldLst(847, QStringList{QStringLiteral("Royalties"), QStringLiteral("O"), QStringLiteral("500"),
                                 QStringLiteral("N"), QStringLiteral("2")});  // other income of category 2
    SetFieldVal(2841, 500);                                                   // its "other" income
    SetFieldChecked(171);  // no capital gains, as the other income's totals record
    SetFieldVal(951, 120);
    SetFieldVal(591, 420);  // the item's total: the table and the decline in value
    SetFieldVal(88, 420);
    SetFieldLst(926, QStringList{QStringLiteral("Worked from home")});  // the additional information
    {
      InstallWorksheetClasses();  // as the program's wiring does when its window is made
      auto summary = CreateClassWorksheet(1682);
      ASSERT_NE(summary, nullptr);
      summary->LoadFromReturn();
      ResetWorksheetWindow();
      SetFieldStr(721, QStringLiteral("Fund Co"));
      SetFieldVal(712, 5000);
      SetFieldChecked(718);  // not a death benefit
      SaveWorksheet(summary.get(), 1682, 1, false);
    }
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
  // File > Open of the lodged return: the reason it cannot be changed is said, once.
  void OpenLodged() {
    Open(lodged);
    ASSERT_TRUE(ReturnLodged());
    EXPECT_EQ(Messages().Texts(), QStringList{kLodged});
    Messages().Clear();
  }

  // A key pressed, held a moment and released, as a hand does.
  static void Press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyPress(w, key, mods);
    QTest::qWait(20);
    QTest::keyRelease(w, key, mods);
    Settle();
  }
  // Everything a hand tries on a box: a click in it, a word and an amount typed, the keys that
  // tick, choose and delete, the wheel, and a paste.
  static void TryToChange(QWidget* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    Settle();
    QTest::keyClicks(box, QStringLiteral("QuillX 21400.00"));
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Backspace, Qt::Key_Delete})
      Press(box, key);
    Press(box, Qt::Key_Down, Qt::AltModifier);
    QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    QApplication::clipboard()->setText(QStringLiteral("Pasted"));
    Press(box, Qt::Key_V, Qt::ControlModifier);
  }
  // What a box shows: its text, its choice or its tick.
  static QString ShownIn(const QWidget* box) {
    if (auto* edit = qobject_cast<const QLineEdit*>(box)) return edit->text();
    if (auto* list = qobject_cast<const QComboBox*>(box)) return list->currentText();
    if (auto* tick = qobject_cast<const QAbstractButton*>(box)) return tick->isChecked() ? "ticked" : "not ticked";
    return QStringLiteral("<not a box>");
  }
  // Item 8's worksheet screen with the lodged payment summary chosen in the pick list (the screen
  // opens on a new worksheet).
  void ShowLodgedSummary() {
    Show(2902);
    QListWidget* list = FrameWnd->lstPickList;
    ASSERT_TRUE(list->isVisible() && list->count() == 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    Settle();
    ASSERT_EQ(Named<QLineEdit>("PayersNameEdit")->text(), QStringLiteral("Fund Co"));
  }
  static QStringList TableRows() {
    QStringList rows;
    Screen()->Table()->SaveToStrings(rows);
    return rows;
  }

  QString lodged;
  QByteArray lodgedBytes;
  const QStringList lodgedRow{QStringLiteral("Tools"),
                              QStringLiteral("300.00"),
                              QStringLiteral("N"),
                              QStringLiteral("2"),
                              QString(),
                              QString()};
};

class LodgedReturnBoxes : public TLodgedWalk {};

// In both modes the boxes of a lodged return stay Tab stops that a screen reader reaches and
// reads: a text box is heard with its text and as read-only, a list with its choice as its value.
TEST_F(LodgedReturnBoxes, AScreenReaderStillReachesAndReadsEveryBox) {
  ASSERT_NO_FATAL_FAILURE(WriteLodged());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(OpenLodged());
  const struct {
    const char* box;
    QAccessible::Text text;
    const char* heard;
  } boxes[] = {{"FamilyNameEdit", QAccessible::Value, "Lodged"},
               {"DOBEdit", QAccessible::Value, "15/03/1964"},
               {"SexComboBox", QAccessible::Value, "Male"}};
  for (const bool impaired : {false, true}) {
    SCOPED_TRACE(impaired ? "vision-impaired mode" : "normal mode");
    VisionImpairedMode = impaired;
    Show(201);
    ASSERT_EQ(Shown(), QStringLiteral("TWelcome06a"));
    for (const auto& b : boxes) {
      SCOPED_TRACE(b.box);
      auto* box = Named<QWidget>(b.box);
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(box->isEnabled() && (box->focusPolicy() & Qt::TabFocus));
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->text(b.text), QString::fromLatin1(b.heard));
      EXPECT_EQ(a->state().readOnly, qobject_cast<QLineEdit*>(box) != nullptr);
    }
  }
  VisionImpairedMode = false;
}

// Typed, ticked, chosen and pasted as a hand does: a text box, a date, an amount, lists, a tick
// box and an option of a worksheet, a table's cells, its tick cell and its rows. Every box shows
// what was lodged, nothing is asked, nothing more is said than the reason as the return opened,
// the return in memory holds what its file holds and the file is not written. A worksheet whose
// check would ask for the payer's business number does not keep anyone on it: nothing there can
// be entered.
TEST_F(LodgedReturnBoxes, NothingTypedTickedOrChosenReachesTheReturn) {
  ASSERT_NO_FATAL_FAILURE(WriteLodged());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(OpenLodged());
  // Each screen shown once: what the screens and the running estimate work out is in place.
  for (const int screen : {201, 4002, 4101, 2609, 2902, 201}) Show(screen);
  const QStringList shown = StoreImage();
  const struct {
    int screen;
    const char* box;
  } boxes[] = {
      {201, "FamilyNameEdit"},        {201, "DOBEdit"},
      {201, "TitleComboBox"},         {201, "SexComboBox"},
      {4002, "edDepreciation"},       {2902, "PayersNameEdit"},
      {2902, "TotalTaxWithheldEdit"}, {2902, "DeathBenefitYesCheckBox"},
      {2902, "NonDependantRB"},
  };
  for (const auto& b : boxes) {
    SCOPED_TRACE(std::to_string(b.screen) + " " + b.box);
    if (Position() != b.screen && b.screen == 2902) {
      ASSERT_NO_FATAL_FAILURE(ShowLodgedSummary());
    }
    if (Position() != b.screen) Show(b.screen);
    auto* box = Named<QWidget>(b.box);
    ASSERT_NE(box, nullptr) << Here();
    const QString before = ShownIn(box);
    TryToChange(box);
    EXPECT_EQ(ShownIn(box), before);
    EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
  }
  EXPECT_EQ(Shown(), QStringLiteral("TQSuperLumpSum02"));
  EXPECT_FALSE(FrameWnd->btnRemove->isEnabled()) << "the worksheet could be deleted";

  // The tables of work expenses and of other income: their cells (a list of income types among
  // them), their tick cells, the keys and the clicks that add, delete, choose and paste.
  const struct {
    int screen;
    std::vector<int> columns;  // a text, an amount, and the tick or the list
  } tables[] = {{4002, {0, 1, 5}}, {2609, {0, 2, 1}}};
  for (const auto& [screen, columns] : tables) {
    SCOPED_TRACE(screen);
    Show(screen);
    TXGrid* table = Screen()->Table();
    ASSERT_NE(table, nullptr);
    const QStringList rows = TableRows();
    const int rowCount = table->RowCount();
    const auto hand = [table]() -> QWidget* {
      return table->Editor()->isVisible() ? static_cast<QWidget*>(table->Editor()) : table;
    };
    const auto click = [table](int col, int row, bool button = false) {
      const QRect cell = table->visualRect(table->model()->index(row - 1, col));
      QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                        button ? QPoint(cell.right() - 3, cell.center().y()) : cell.center());
      Settle();
    };
    for (const int col : columns) {
      SCOPED_TRACE(col);
      click(col, 1);
      ASSERT_EQ(table->Col(), col) << "the cursor does not move";
      TryToChange(hand());
      QTest::mouseClick(table->viewport(), Qt::RightButton, {},
                        table->visualRect(table->model()->index(0, col)).center());
      Settle();
      if (table->Column(col).EditStyle == esPickList) {
        click(col, 1, true);  // the button of its list, on the table and on the cell's editor
        QTest::mouseClick(table->Editor(), Qt::LeftButton, {}, QPoint(table->Editor()->width() - 3, 5));
        Settle();
        EXPECT_FALSE(table->Editor()->ListVisible());
      }
      EXPECT_EQ(TableRows(), rows);
    }
    EXPECT_EQ(table->Column(columns[2]).EditStyle, screen == 4002 ? esCheckBox : esPickList);
    Press(hand(), Qt::Key_Delete, Qt::ControlModifier);
    // Ctrl+Insert with Ctrl let go first.
    QTest::keyPress(hand(), Qt::Key_Control);
    QTest::keyPress(hand(), Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyRelease(hand(), Qt::Key_Control, Qt::ControlModifier);
    QTest::keyRelease(hand(), Qt::Key_Insert);
    Settle();
    // Tab past the last row's last cell, and Down from the last row, add no row.
    click(0, rowCount - 1);
    for (int i = 0; i <= table->ColCount(); ++i) Press(hand(), Qt::Key_Tab);
    click(0, rowCount - 1);
    Press(hand(), Qt::Key_Down);
    EXPECT_EQ(table->RowCount(), rowCount);
    EXPECT_EQ(TableRows(), rows);
    EXPECT_FALSE(FrameWnd->btnMultiDelete->isEnabled()) << "rows could be deleted";
    EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
  }

  EXPECT_FALSE(DataModified);

  // Leaving by Next stores nothing, and the worksheet that lacks its business number lets the
  // person go on.
  Next();
  ASSERT_NO_FATAL_FAILURE(ShowLodgedSummary());
  Messages().Clear();
  Next();
  EXPECT_NE(Position(), 2902);
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
  Show(201);
  const QStringList now = StoreImage();
  EXPECT_TRUE(now == shown) << Differences(now, shown);
  EXPECT_TRUE(FileBytes(lodged) == lodgedBytes) << "the lodged file was written";

  // The additional information the return was lodged with is read in its window, not changed.
  Show(225);
  ASSERT_NO_FATAL_FAILURE(FillAdditionalInformation(form, QStringLiteral("QuillX")));
  ASSERT_NE(GetFieldLst(926), nullptr);
  EXPECT_EQ(*GetFieldLst(926), QStringList{QStringLiteral("Worked from home")});
  EXPECT_TRUE(FileBytes(lodged) == lodgedBytes) << "the lodged file was written";
}

class LodgedReturnLock : public TLodgedWalk, public ::testing::WithParamInterface<TLodgedAction> {};

// The family name typed over on the personal details, then the screen left, the return saved,
// closed or replaced, the autosave's tick, a print, the roll-over, the update notice: the lodged
// file keeps its bytes, and a return that stays open shows and holds the name it was lodged
// with. No route asks to save it; a save says why it cannot.
TEST_P(LodgedReturnLock, LeavesTheLodgedFileAsItWasLodged) {
  const TLodgedAction action = GetParam();
  ASSERT_NO_FATAL_FAILURE(WriteLodged());
  if (action == TLodgedAction::Rollover) {
    ASSERT_NO_FATAL_FAILURE(WriteLastYear());
  }
  if (action == TLodgedAction::Open) {
    other = home.filePath(QStringLiteral("bravo.tax"));
    ASSERT_NO_FATAL_FAILURE(WriteOther());
  }
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(OpenLodged());
  Show(350);  // the summary: from then on the navigator stands beside the personal details
  Show(201);
  TypeOver("FamilyNameEdit", QStringLiteral("QuillX"));
  EXPECT_EQ(Box(7), QStringLiteral("Lodged"));
  bool stays = true;  // the lodged return is still the one open
  switch (action) {
    case TLodgedAction::Next:
      Next();
      EXPECT_NE(Position(), 201);
      EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
      break;
    case TLodgedAction::Back:
      Click(FrameWnd->BtnPrev);
      EXPECT_NE(Position(), 201);
      EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
      break;
    case TLodgedAction::Navigator:
      ChooseInNavigator(4001);
      EXPECT_EQ(Position(), 4001);
      EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
      break;
    case TLodgedAction::Save:
      Menu("save");
      EXPECT_EQ(Messages().Texts(), QStringList{kLodged});
      break;
    case TLodgedAction::SaveAs: {
      const QString copy = home.filePath(QStringLiteral("copy.tax"));
      SaveAs(copy);
      EXPECT_EQ(Messages().Texts(), QStringList{kLodged});
      EXPECT_FALSE(QFile::exists(copy));
      break;
    }
    case TLodgedAction::Close:
      // From a worksheet, which a return being prepared must finish first.
      ASSERT_NO_FATAL_FAILURE(ShowLodgedSummary());
      form->close();
      Settle();
      EXPECT_FALSE(form->isVisible());
      EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
      stays = false;
      break;
    case TLodgedAction::New:
      Menu("new");
      EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
      EXPECT_TRUE(CurrentFileName.isEmpty());
      stays = false;
      break;
    case TLodgedAction::Open:
      Open(other);
      EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
      stays = false;
      break;
    case TLodgedAction::Autosave:
      ASSERT_NO_FATAL_FAILURE(TickByTheTimer(form));
      EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
      break;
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
  }
  if (stays) {
    EXPECT_TRUE(ReturnLodged());
    EXPECT_EQ(GetFieldStr(7), QStringLiteral("Lodged"));
    EXPECT_FALSE(DataModified);
  }
  EXPECT_TRUE(FileBytes(lodged) == lodgedBytes) << "the lodged file was written";
}

INSTANTIATE_TEST_SUITE_P(Screens, LodgedReturnLock,
                         ::testing::Values(TLodgedAction::Next, TLodgedAction::Back, TLodgedAction::Navigator,
                                           TLodgedAction::Save, TLodgedAction::SaveAs, TLodgedAction::Close,
                                           TLodgedAction::New, TLodgedAction::Open, TLodgedAction::Autosave,
                                           TLodgedAction::Print, TLodgedAction::Rollover, TLodgedAction::UpdateNotice),
                         [](const ::testing::TestParamInfo<TLodgedAction>& info) {
                           return std::string(ActionName(info.param));
                         });

}  // namespace
