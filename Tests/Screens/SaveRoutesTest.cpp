// Screens whose item amounts are derived as they are left, left by every route a user has in the
// program's real window: Next, Back, a choice in the navigator, File > Save, File > Save As, the
// close box answered Yes, and File > New or File > Open right after File > Save. Whatever the
// route, what it stores (in the return, or in the file a save wrote) is what Next stores, and no
// route closes a screen the program cannot free. The moments between screens are routes too: the
// autosave tick and File > Preview / Print store what Next stores in the file they write. A screen
// that refuses a save refuses every save command alike: it says why (or has them disabled), leaves
// the file as it was and keeps what was typed, which Next then stores.

#include "FieldStore.h"
#include "FileCommands.h"
#include "FrameWnd.h"
#include "ItemTotals.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "QivoFile.h"
#include "ReturnFileFormat.h"
#include "ReviewManager.h"
#include "SaveOpen.h"
#include "ScreenKit.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "WalkTestSupport.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace walk;

namespace {

enum class TRoute { Next, Back, Navigator, Save, SaveAs, CloseBox, NewAfterSave, OpenAfterSave, Autosave, Print };
const char* RouteName(TRoute r) {
  switch (r) {
    case TRoute::Next: return "Next";
    case TRoute::Back: return "Back";
    case TRoute::Navigator: return "the navigator";
    case TRoute::Save: return "File > Save";
    case TRoute::SaveAs: return "File > Save As";
    case TRoute::CloseBox: return "the close box";
    case TRoute::NewAfterSave: return "File > New after File > Save";
    case TRoute::OpenAfterSave: return "File > Open after File > Save";
    case TRoute::Autosave: return "the autosave tick, the file opened again";
    case TRoute::Print: return "File > Preview / Print, saved as PDF, the file opened again";
  }
  return "";
}

struct TRouteCase {
  const char* name;
  int before;  // the screen shown first: Back returns to it
  int screen;
  std::function<void()> setup;      // the return before the screens are shown
  std::function<void()> type;       // what the user types; a table row is left open in its last cell
  std::vector<int> fields;          // what the screen stores
  bool navigator = true;            // the navigator is shown on the screen
  std::function<void()> reach;      // from the screen before to the screen; none: the screen is shown
  bool back = true;                 // the screen has a Back button
  int worksheetKind = 0;            // the fields are those of the first worksheet of this kind
  bool savesRefused = false;        // the screen is one whose saves are refused while it is shown
  std::function<void()> workOut;    // the calculation that works the item out of what was stored
  std::function<QString()> state;   // what else the route left, as a text (a review mark, say)
  TRoute reference = TRoute::Next;  // the route the others store alike with (Back on a question)
};

const QString kIncomplete = QStringLiteral("You must complete this section before saving.");

QByteArray FileBytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Types into a cell of the shown table as a user does (a click on it, the text) and leaves the
// cursor in it.
void TypeOpenCell(int col, int row, const QString& text) {
  auto* grid = Screen()->Table();
  ASSERT_NE(grid, nullptr);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->model()->index(row - 1, col)).center());
  Settle();
  ASSERT_EQ(grid->Col(), col);
  QWidget* target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
  QTest::keyClicks(target, text);
}

// Types a row's cells from its first cell; the last one is typed without leaving it.
void TypeOpenRow(int row, const QStringList& cells) {
  TypeRow(row, cells.mid(0, cells.size() - 1));
  auto* grid = Screen()->Table();
  ASSERT_NE(grid, nullptr);
  QWidget* target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
  QTest::keyClicks(target, cells.last());
}

// Types a zero into a box and leaves it by Tab, then clicks back into it as a hand does (pressed,
// held, released) and types over the zero, leaving it by Tab.
void TypeOverAZero(const char* name, const QString& text) {
  auto* box = FrameWnd->CurrentScreen()->findChild<TTaxEdit*>(QLatin1String(name));
  ASSERT_NE(box, nullptr) << name;
  const QPoint at(box->width() / 2, box->height() / 2);
  for (const QString& typed : {QStringLiteral("0"), text}) {
    QTest::mousePress(box, Qt::LeftButton, {}, at);
    QTest::qWait(100);
    QTest::mouseRelease(box, Qt::LeftButton, {}, at);
    Settle();
    if (typed == text) {
      ASSERT_TRUE(box->text().contains(QLatin1Char('0'))) << name;
    }
    QTest::keyClicks(box, typed);
    ASSERT_EQ(box->text(), typed) << name;
    QTest::keyClick(box, Qt::Key_Tab);
    Settle();
  }
}

class SaveRoutes : public TWalkTest, public ::testing::WithParamInterface<size_t> {
 public:
  static const std::vector<TRouteCase>& Cases();

 protected:
  // A taxpayer with an occupation and interest income.
  static void EnterTaxpayer() {
    Taxpayer();
    SetFieldChecked(860);
    SetFieldStr(587, QStringLiteral("Accountant"));
    SetFieldInt(38, 1);
    SetFieldVal(73, 60000);
  }
  // The same taxpayer, the tax file number held as typed without its spaces: a route that stores
  // its box as leaving it shows it stores "123 456 782", one that stores nothing leaves it so.
  static void EnterUnformattedTFN() {
    EnterTaxpayer();
    SetFieldStr(1, QStringLiteral("123456782"));
  }
  // Types into the edit of a field over what it holds, and leaves it by Tab.
  static void TypeInto(int field, const QString& text) {
    TypeField(field, text);
    QTest::keyClick(Screen()->EditFor(field), Qt::Key_Tab);
    Settle();
  }

  // A field of the return as a route stored it: a list as its lines, a box as ticked or not, an
  // entered zero as such, any other field as its amount in cents and its text.
  static QString StoredField(int f) {
    const TFieldDataType type = GetFieldType(f);
    if (type == dtList) return QStringLiteral("list ") + GetFieldLstText(f);
    if (type == dtCheckbox) return FieldChecked(f) ? QStringLiteral("ticked") : QStringLiteral("0 ");
    if ((type == dtNumeric || type == dtCurrency || type == dtCurrencyCnt) && GetFieldVal(f) == ENTERED_ZERO)
      return QStringLiteral("entered 0");
    return QStringLiteral("%1 %2").arg(std::llround(GetFieldVal(f, true) * 100)).arg(GetFieldStr(f));
  }

  static bool IsWindowField(int f) { return (f >= 710 && f <= 749) || (f >= 1100 && f <= 1199); }

  // What the route stored: the case's fields, each as StoredField gives it, the worksheet window's
  // as the first worksheet of the case's kind holds them; the item worked out of it first.
  std::vector<QString> Stored(const TRouteCase& c) {
    std::vector<QString> out;
    const bool worksheet = c.worksheetKind != 0 && GetWorksheetCount(c.worksheetKind) > 0;
    if (c.workOut) c.workOut();
    for (int f : c.fields) {
      if (c.worksheetKind != 0 && IsWindowField(f) && !worksheet)
        out.push_back(QStringLiteral("no worksheet"));
      else if (worksheet && IsWindowField(f))
        out.push_back(QStringLiteral("%1 %2")
                          .arg(std::llround(GetWorksheetFieldVal(c.worksheetKind, 0, f) * 100))
                          .arg(GetWorksheetFieldStr(c.worksheetKind, 0, f)));
      else
        out.push_back(StoredField(f));
    }
    if (c.state) out.push_back(c.state());
    return out;
  }

  // A save command refused on the screen: said why, the file as it was, the screen still shown
  // with what was typed, and nothing stored (but by the close box, which stores the screen's
  // controls as File > Exit does before it refuses); Next then goes on with what was typed.
  std::vector<QString> AfterRefusal(const TRouteCase& c, const QStringList& said, const std::vector<QString>* untyped,
                                    const QString& file, const QByteArray& onDisk) {
    EXPECT_EQ(Messages().Texts(), said);
    EXPECT_EQ(FileBytes(file), onDisk) << "the file changed";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Position(), c.screen) << Said();
    if (untyped) {
      EXPECT_EQ(Stored(c), *untyped) << "a refused save stored the screen";
    }
    Messages().Clear();
    Next();
    EXPECT_NE(Position(), c.screen) << Said();
    return Stored(c);
  }

  bool printUnavailable = false;

  void ReopenInANewWindow(const QString& file) {
    EXPECT_FALSE(form->isVisible());
    delete form;
    form = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    FreshProgramState();
    Open(file);
  }

  std::vector<QString> Leave(const TRouteCase& c, TRoute route) {
    SCOPED_TRACE(RouteName(route));
    CloseWindow();
    FreshProgramState();
    [&] { ASSERT_NO_FATAL_FAILURE(StartProgram()); }();
    if (!form) return {};
    const QString file = home.filePath(QStringLiteral("routes.tax"));
    QFile::remove(file);
    c.setup();
    Show(c.before);
    const bool named = route != TRoute::Next && route != TRoute::Back && route != TRoute::Navigator &&
                       route != TRoute::SaveAs && route != TRoute::CloseBox;
    if (named) {
      SaveAs(file);  // the return has its name before the screen is typed
      EXPECT_EQ(CurrentFileName, file) << Said();
    }
    if (c.reach)
      c.reach();
    else
      Show(c.screen);
    EXPECT_EQ(Position(), c.screen) << Said();
    const std::vector<QString> untyped = Stored(c);
    const QByteArray onDisk = FileBytes(file);
    c.type();
    Messages().Clear();
    if (c.savesRefused && route != TRoute::Next && route != TRoute::Back && route != TRoute::Navigator) {
      // While a worksheet's pick list is open File > Save and Save As are disabled: they refuse
      // without a word, as a disabled command does.
      const bool disabled = !form->DesignAction(QStringLiteral("SaveFile"))->isEnabled();
      if (route == TRoute::SaveAs) {
        SaveAs(file);
      } else if (route == TRoute::CloseBox) {
        dialogs.answer = file;
        Messages().answers = {mrYes};  // save the changes
        form->close();
        Settle();
        return AfterRefusal(c, {QStringLiteral("You must complete this section before closing.")}, nullptr, file,
                            onDisk);
      } else {
        QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);  // Ctrl+S, as File > Save
        Settle();
      }
      return AfterRefusal(c, disabled ? QStringList() : QStringList{kIncomplete}, &untyped, file, onDisk);
    }
    switch (route) {
      case TRoute::Next: Next(); break;
      case TRoute::Back: Click(FrameWnd->BtnPrev); break;
      case TRoute::Navigator:
        FrameWnd->SelectItem(2401);  // an item elsewhere, as the navigator's tree hands it to the frame
        Settle();
        break;
      case TRoute::Save:
      case TRoute::NewAfterSave:
      case TRoute::OpenAfterSave: {
        QAction* save = form->DesignAction(QStringLiteral("SaveFile"));
        EXPECT_TRUE(save->isEnabled());
        QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);  // Ctrl+S, as File > Save
        Settle();
        EXPECT_EQ(Position(), c.screen) << Said();  // a save stays on the screen
        if (route == TRoute::NewAfterSave) {
          Menu("new");
          EXPECT_NE(Position(), c.screen);
        }
        if (route == TRoute::NewAfterSave || route == TRoute::OpenAfterSave) Open(file);
        break;
      }
      case TRoute::SaveAs: SaveAs(file); break;
      case TRoute::CloseBox:
        dialogs.answer = file;
        Messages().answers = {mrYes};  // save the changes
        form->close();
        Settle();
        ReopenInANewWindow(file);
        break;
      case TRoute::Autosave:
        [&] { ASSERT_NO_FATAL_FAILURE(TickByTheTimer(form)); }();
        EXPECT_EQ(Position(), c.screen) << Said();  // the tick leaves the user where they are
        Open(file);                                 // nothing is asked: the tick saved what there was to save
        break;
      case TRoute::Print: {
        if (!TUIMenuBars::FindAction(form->menuBar(), QStringLiteral("previewprint"))->isEnabled()) {
          printUnavailable = true;  // the screen offers no printing
          return {};
        }
        Menu("previewprint");
        EXPECT_EQ(Position(), 8103) << Said();
        auto* savePdf = Screen() ? Screen()->findChild<QPushButton*>(QStringLiteral("btnSavePdf")) : nullptr;
        EXPECT_NE(savePdf, nullptr);
        if (!savePdf) break;
        const QString pdf = home.filePath(QStringLiteral("routes.pdf"));
        dialogs.answer = pdf;
        Click(savePdf);
        EXPECT_EQ(
            Messages().Texts(),
            QStringList{QStringLiteral("Your printed forms were saved as %1.").arg(QDir::toNativeSeparators(pdf))});
        Messages().Clear();
        Open(file);
        break;
      }
    }
    EXPECT_TRUE(UnexpectedMessages().isEmpty() || route == TRoute::CloseBox) << "said: " << Said();
    if (route != TRoute::Next && route != TRoute::Back && route != TRoute::Navigator) {
      EXPECT_TRUE(QFileInfo::exists(file)) << Said();
    }
    return Stored(c);
  }
};

const std::vector<TRouteCase>& SaveRoutes::Cases() {
  static const std::vector<TRouteCase> cases = {
      {"D1 cents per kilometre",
       3602,
       3603,
       [] {
         EnterTaxpayer();
         SetFieldChecked(831);
         SetFieldChecked(832);
         SetFieldInt(2336, 0);
       },
       [] {
         TypeOpenRow(1, {"Sedan", "1000", "O", "1"});
       },
       {81, 82, 555}},
      {"D5 other work-related expenses",
       4001,
       4002,
       EnterTaxpayer,
       [] {
         TypeOpenRow(1, {"Union fees", "1234.02"});
       },
       {591, 88}},
      {"D9 gifts",
       4301,
       4302,
       EnterTaxpayer,
       [] {
         TypeOpenRow(1, {"Red Cross", "125"});
       },
       {90}},
      {"T1 days of FTB Part B",
       5506,
       5507,
       [] {
         EnterTaxpayer();
         SetFieldInt(819, 1);
       },
       [] { TypeInto(465, QStringLiteral("365")); },
       {819, 465}},
      {"T8 days of overseas service",
       6214,
       6215,
       EnterTaxpayer,
       [] {
         TypeInto(454, QStringLiteral("300"));
         TypeInto(455, QStringLiteral("65"));
         TypeInto(456, QStringLiteral("20"));
       },
       {424, 430, 454}},
      {"M2 private hospital cover for the year",
       7501,
       7502,
       EnterTaxpayer,
       [] {
         TypeOpenRow(1, {"01/07/2009", "30/06/2010", "H", "NIB", "A1"});
       },
       {117, 120, 2671, 910, 911, 912},
       true,
       [] { Yes(); },
       false},
      {"D1 one third of actual expenses",
       3606,
       3607,
       [] {
         EnterTaxpayer();
         SetFieldChecked(833);
       },
       [] {
         TypeOpenRow(1, {"Wagon", "6000", "3000", "10000", "20000", "365"});
       },
       {81, 82, 559}},
      {"M2 policies counted by the program",
       7504,
       7507,
       [] {
         EnterTaxpayer();
         SetFieldVal(73, 90000);  // above the surcharge threshold: the days are those the policies cover
       },
       [] {
         TypeOpenRow(1, {"01/07/2009", "31/12/2009", "H", "NIB", "A1"});
       },
       {117, 119, 120, 910, 911, 912},
       true,
       [] { No(); }},
      {"joint income group being typed",
       7804,
       7805,
       EnterTaxpayer,
       [] {
         TypeOver("TaxEdit8", QStringLiteral("Family account"));
         TypeOver("TaxEdit2", QStringLiteral("300"));
       },
       {710, 711, 739},
       false,
       [] { Yes(); },
       false,
       2023,
       true},
      // The category boxes are bound to no field: 552 keeps their bits (1 + 2 + 8).
      {"24 other income categories ticked",
       2603,
       2604,
       EnterTaxpayer,
       [] {
         for (const char* box : {"category1LSPACheckBox", "category1OtherCheckBox", "category2CheckBox"}) Tick(box);
       },
       {552}},
      // Small business amounts make the item follow the simplified depreciation rules (2577): the
      // depreciation expenses 336 = 1000 + 200, the write-off 1342 = 1000, the reconciliation's
      // copy of the low-value pool 2372 = 200, and no loss at 374.
      {"15 small business depreciation typed",
       1727,
       1745,
       [] {
         EnterTaxpayer();
         SetFieldStr(274, QStringLiteral("Accounting Services"));
         ReturnScreenNumber = 1727;
       },
       [] {
         TypeInto(1379, QStringLiteral("1000"));
         TypeInto(1377, QStringLiteral("200"));
       },
       {2577, 2379, 709, 336, 338, 374, 1342, 2372},
       true,
       nullptr,
       false},
      // The general pool's percentages typed over a zero by a click, and its opening balance left
      // with the cursor in its cell. The pool refuses saves until it is finished.
      {"15 general small business pool typed over a zero",
       1745,
       1747,
       [] {
         EnterTaxpayer();
         SetFieldStr(274, QStringLiteral("Accounting Services"));
         ReturnScreenNumber = 1727;
       },
       [] {
         TypeOverAZero("PPPercEdt", QStringLiteral("60"));
         TypeOverAZero("NPPPercEdt", QStringLiteral("40"));
         TypeOpenCell(3, 1, QStringLiteral("1500"));
       },
       {731, 732, 712, 747},
       true,
       [] { Click(FrameWnd->CurrentScreen()->findChild<QPushButton*>(QStringLiteral("Button2"))); },
       true,
       17,
       true},
      // Days in the zones typed over a zero by a click: 100 days in the area, shared out.
      {"T8 days in the zones typed over a zero",
       6209,
       6210,
       [] {
         EnterTaxpayer();
         SetFieldVal(486, 100);
       },
       [] {
         TypeOverAZero("TaxEdit1", QStringLiteral("60"));
         TypeOverAZero("TaxEdit2", QStringLiteral("40"));
       },
       {488, 489, 490}},
      // The additional information holds the amount's text.
      {"20 pre-commencement excess foreign income tax",
       2317,
       2318,
       EnterTaxpayer,
       [] { TypeInto(2632, QStringLiteral("123.45")); },
       {2638, 2632}},
      // The additional information and the schedule of the net foreign capital gain.
      {"20 net foreign capital gain",
       2309,
       2317,
       EnterTaxpayer,
       [] {
         TypeInto(1396, QStringLiteral("5000"));
         TypeInto(1397, QStringLiteral("250.5"));
       },
       {2179, 1398, 1396, 1397}},
      // The assessable amount 714 = 1000 - 200, and item 7 worked out of what was stored: 2417 = 800.
      // The deductible amount is typed last and the cursor left in its box.
      {"7 annuity with the cursor in the deductible amount",
       1005,
       1006,
       EnterTaxpayer,
       [] {
         TypeInto(710, QStringLiteral("Insurer"));
         TypeInto(712, QStringLiteral("1000"));
         TypeInto(715, QStringLiteral("0"));
         TypeField(713, QStringLiteral("200"));
       },
       {714, 2417},
       true,
       [] { Yes(); },
       true,
       1680,
       true,
       CalcSuperIncomeStreamTotals},
      // The e-mail address is bound to no field: the screen writes 1489 itself.
      {"postal address e-mail",
       202,
       203,
       EnterTaxpayer,
       [] {
         TWalkTest::TypeInto("EmailEdit", QStringLiteral("jo@example.com"));
         Tick("ChangedNoCheckBox");
       },
       {1489, 17}},
      // The code's boxes are bound to no field: P alone is 411 = 100, code "P".
      {"T3 pensioner offset code", 5302, 5303, EnterTaxpayer, [] { Tick("PCheckBox"); }, {411, 68}},
      // A non-resident who becomes a resident: the medical expenses offset (221) of a net 2,500 is
      // (2,500 - 1,500) x 20 % = 200.
      {"personal details resident again",
       102,
       201,
       [] {
         EnterTaxpayer();
         SetFieldUnchecked(2);
         SetFieldChecked(3);
         SetFieldChecked(4);
         SetFieldLst(500, QStringList{"Doctor", "3500", "1000", "", "", "", ""});
       },
       [] { Choose("ResidentComboBox", QStringLiteral("Y"), QStringLiteral("Yes")); },
       {2, 221}},
      // A home address other than the postal one: 20 records that they differ.
      {"home address other than the postal one",
       203,
       204,
       [] {
         EnterTaxpayer();
         SetFieldStr(11, QStringLiteral("1 Main Street"));
         SetFieldStr(13, QStringLiteral("Springfield"));
         SetFieldChecked(17);  // the postal address has not changed
       },
       [] {
         TWalkTest::TypeInto("HomeLine1", QStringLiteral("2 High Street"));
         TWalkTest::TypeInto("HomeSuburb", QStringLiteral("Springfield"));
       },
       {20, 19}},
      // A reason for not lodging in future: 701 records that one was given, 700 (none given) is clear.
      {"reason for not lodging in future",
       214,
       216,
       EnterTaxpayer,
       [] { TypeInto(702, QStringLiteral("Only a pension")); },
       {701, 700, 702}},
      // The senior offset's boxes are bound to no field: A alone is 853 = 1, code "A".
      {"T2 senior offset code", 5301, 5609, EnterTaxpayer, [] { Tick("cbxA"); }, {853, 103}},
      // A spouse for part of the year where the return said the full year: the offset screens are
      // told that the full-year answer changed (2754).
      {"spouse for part of the year",
       230,
       225,
       [] {
         EnterTaxpayer();
         SetFieldStr(262, QStringLiteral("Citizen"));
         SetFieldStr(580, QStringLiteral("Pat"));
         SetFieldStr(265, QStringLiteral("01/01/1970"));
         SetFieldChecked(251);
         SetFieldChecked(266);
         SetFieldInt(819, 1);
       },
       [] {
         Tick("FullYearCheckBox");
         TypeInto(268, QStringLiteral("01/07/2009"));
         TypeInto(269, QStringLiteral("31/12/2009"));
       },
       {2754, 266, 267}},
      // A question left unanswered keeps the downloaded managed fund distributions to be reviewed.
      {"managed funds question unanswered",
       3205,
       301,
       EnterTaxpayer,
       [] {},
       {},
       true,
       nullptr,
       true,
       0,
       false,
       nullptr,
       [] {
         return NeedsReview(QStringLiteral("TQManagedFunds01|prefill")) ? QStringLiteral("to review")
                                                                        : QStringLiteral("reviewed");
       },
       TRoute::Back},
      // The summary table (2737) and the item's amounts are rebuilt from the stored worksheets.
      {"12 employee share scheme",
       3201,
       3202,
       EnterTaxpayer,
       [] {
         TypeInto(710, QStringLiteral("Acme"));
         TypeInto(712, QStringLiteral("1000"));
         TypeField(716, QStringLiteral("0"));
       },
       {2737, 2693, 710, 712},
       true,
       [] { Yes(); },
       true,
       1985,
       true},
      // ---- the cursor still in a box or a cell: every route stores what leaving it gives
      // An identifier is stored as leaving its box shows it: the ABN 382 as "51 824 753 556".
      {"business ABN with the cursor in its box",
       1701,
       1703,
       EnterTaxpayer,
       [] {
         auto* list = qobject_cast<QComboBox*>(Screen()->ControlFor(274));
         ASSERT_NE(list, nullptr);
         list->setCurrentIndex(0);
         TypeField(382, QStringLiteral("51824753556"));
       },
       {382, 2128}},
      // The consent keeps its own copy of the date of birth (256), as leaving the box gives it.
      {"consent date of birth with the cursor in its box",
       228,
       229,
       [] {
         EnterTaxpayer();
         SetFieldStr(262, QStringLiteral("Citizen"));
         SetFieldStr(580, QStringLiteral("Jane"));
         SetFieldChecked(251);
         SetFieldStr(249, QStringLiteral("1234567890"));
       },
       [] { TWalkTest::TypeOver("DOBEdit", QStringLiteral("03/04/1973")); },
       {265, 256},
       true,
       [] { Yes(); }},
      // Other depreciation typed in the summary: the reconciliation's copy (2377) of the NPP loss on
      // disposal is the whole amount in the box, 1234.
      {"15 depreciation summary with the cursor in an amount",
       1727,
       1745,
       [] {
         EnterTaxpayer();
         SetFieldStr(274, QStringLiteral("Accounting Services"));
         ReturnScreenNumber = 1727;
       },
       [] { TWalkTest::TypeOver("tedNDepnLossTax", QStringLiteral("1234")); },
       {2377},
       true,
       nullptr,
       false},
      // An amount cell of the interest table is stored as leaving it shows it: "12.00".
      {"10 interest amount with the cursor in its cell",
       1301,
       1302,
       EnterTaxpayer,
       [] {
         TypeOpenRow(1, {"Kelv Bank", "12"});
       },
       {409},
       true,
       [] { Yes(); }},
      // The payer's ABN typed last into a complete row, the cursor left in its cell.
      {"9 attributed PSI with the cursor in the ABN cell",
       1101,
       1102,
       EnterTaxpayer,
       [] {
         TypeRow(1, {"", "Acme Consulting", "5000", "1000"});
         TypeOpenCell(0, 1, QStringLiteral("51824753556"));
       },
       {102, 386, 385},
       true,
       [] { Yes(); }},
      // Account details typed: the refund goes to the account (34), not "no EFT" (33).
      {"refund account details",
       226,
       227,
       EnterTaxpayer,
       [] {
         TWalkTest::TypeInto("BSBEdit", QStringLiteral("062001"));
         TWalkTest::TypeInto("AccountNumberEdit", QStringLiteral("12345678"));
         TWalkTest::TypeInto("AccountNameEdit", QStringLiteral("J Citizen"));
       },
       {34, 33, 35, 36, 37},
       true,
       [] { Yes(); }},
      // ---- a tax file number saved with the cursor still in its box or cell: "123 456 782"
      {"personal details tax file number with the cursor in its box",
       102,
       201,
       [] {
         EnterUnformattedTFN();
         SetFieldChecked(4);  // male: the screen asks for one of the two
       },
       [] { TypeField(1, QStringLiteral("123456782")); },
       {1}},
      {"identity correction tax file number with the cursor in its box",
       102,
       325,
       EnterUnformattedTFN,
       [] { TypeField(1, QStringLiteral("123456782")); },
       {1},
       false,
       nullptr,
       false},
      {"lodgment identity correction tax file number with the cursor in its box",
       102,
       8221,
       EnterUnformattedTFN,
       [] { TypeField(1, QStringLiteral("123456782")); },
       {1},
       false,
       nullptr,
       false},
      {"roll-over tax file number with the cursor in its box",
       102,
       17,
       EnterUnformattedTFN,
       [] { TypeField(1, QStringLiteral("123456782")); },
       {1},
       false,
       nullptr,
       false},
      // The fund's TFN typed last into a complete row, the cursor left in its cell: the table and
      // the single fund's copy of it (1467) hold it as leaving the cell shows it.
      {"D13 fund TFN with the cursor in its cell",
       4803,
       4804,
       EnterTaxpayer,
       [] {
         TypeRow(1, {"01/07/2009", "Kelv Super", "A1234", "", "", "1500"});
         TypeOpenCell(4, 1, QStringLiteral("123456782"));
       },
       {574, 1467, 212, 214},
       true,
       [] { Yes(); },
       false},
      // Lump sums in arrears need the years they accrued in: the schedule is filled first through
      // Tools > Additional information, as the screen asks. The tax withheld is typed last, the
      // cursor left in its cell.
      {"24 lump sum in arrears with the cursor in the tax withheld",
       2604,
       2606,
       [] {
         EnterTaxpayer();
         SetFieldInt(552, 1);
       },
       [] {
         FillAdditionalInformation(MainForm(), QStringLiteral("2007-08 600, 2008-09 400"));
         TypeOpenRow(1, {"Back pay", "1000", "100"});
       },
       {447, 202, 848, 849, 926}},
  };
  return cases;
}

TEST_P(SaveRoutes, EveryRouteStoresWhatNextStores) {  // or, on a question, what Back stores
  const TRouteCase& c = SaveRoutes::Cases()[GetParam()];
  SCOPED_TRACE(c.name);
  const std::vector<QString> next = Leave(c, c.reference);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(next.empty());
  ASSERT_NE(next[0], QStringLiteral("0 ")) << RouteName(c.reference) << " stored nothing";
  for (TRoute route : {TRoute::Back, TRoute::Navigator, TRoute::Save, TRoute::SaveAs, TRoute::CloseBox,
                       TRoute::NewAfterSave, TRoute::OpenAfterSave, TRoute::Autosave, TRoute::Print}) {
    if (route == c.reference) continue;
    if ((route == TRoute::Navigator && !c.navigator) || (route == TRoute::Back && !c.back)) continue;
    // After a refused save nothing was saved to start a new return or reopen from; the tick waits
    // on such a screen and a print stays on it.
    if (c.savesRefused && (route == TRoute::NewAfterSave || route == TRoute::OpenAfterSave ||
                           route == TRoute::Autosave || route == TRoute::Print))
      continue;
    const std::vector<QString> stored = Leave(c, route);
    ASSERT_FALSE(HasFatalFailure()) << RouteName(route);
    if (route == TRoute::Print && std::exchange(printUnavailable, false)) continue;
    EXPECT_EQ(stored, next) << RouteName(route);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SaveRoutes, ::testing::Range<size_t>(0, SaveRoutes::Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           QString name = QString::fromLatin1(SaveRoutes::Cases()[info.param].name);
                           name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                           return name.toStdString();
                         });

// ---- what a screen refuses ----------------------------------------------------------------------

// An entry a screen refuses, typed after entries it takes, and the screen left by every route. Next,
// the navigator, File > Save, File > Save As and the close box answered Yes refuse it with the
// screen's message and keep the user on the screen with the entry as typed (a save leaves the file
// as it was); Back leaves the screen. Whatever the route, the return never holds the refused entry
// nor another value in its place: a route that stores stores what the screen held before the entry
// was typed (`kept`), and one that refuses stores nothing.
struct TRefusalCase {
  const char* name;
  int before;
  int screen;
  std::function<void()> setup;
  std::function<void()> prepare;  // the entries the screen takes
  int box;                        // the field of the box the refused entry is typed into
  QString refused;                // what is typed into it
  bool leaveBox;                  // the box is left by Tab before the route (else the cursor stays in it)
  QString message;                // the screen's message for it
  std::vector<int> fields;        // what the screen stores
  std::vector<QString> kept;      // the fields as a route that stores leaves them
  int worksheetKind = 0;          // the fields are those of the first worksheet of this kind
};

class RefusedEntries : public SaveRoutes {
 public:
  static const std::vector<TRefusalCase>& Cases();

 protected:
  std::vector<QString> Stored(const TRefusalCase& c) {
    TRouteCase fields{};
    fields.fields = c.fields;
    fields.worksheetKind = c.worksheetKind;
    return SaveRoutes::Stored(fields);
  }

  void Leave(const TRefusalCase& c, TRoute route) {
    SCOPED_TRACE(RouteName(route));
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const QString file = home.filePath(QStringLiteral("refused.tax"));
    QFile::remove(file);
    c.setup();
    Show(c.before);
    if (route == TRoute::Save) SaveAs(file);  // the return has its name before the screen is typed
    Show(c.screen);
    ASSERT_EQ(Position(), c.screen) << Said();
    if (c.prepare) c.prepare();
    ASSERT_TRUE(UnexpectedMessages().isEmpty()) << "said: " << Said();
    const std::vector<QString> untyped = Stored(c);
    const QByteArray onDisk = FileBytes(file);
    TypeField(c.box, c.refused);
    if (c.leaveBox) {
      QTest::keyClick(Screen()->EditFor(c.box), Qt::Key_Tab);
      Settle();
    }
    Messages().Clear();
    switch (route) {
      case TRoute::Next: Next(); break;
      case TRoute::Back: Click(FrameWnd->BtnPrev); break;
      case TRoute::Navigator:
        FrameWnd->SelectItem(2401);
        Settle();
        break;
      case TRoute::Save:
        QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);  // Ctrl+S, as File > Save
        Settle();
        break;
      case TRoute::SaveAs: SaveAs(file); break;
      case TRoute::CloseBox:
        dialogs.answer = file;
        Messages().answers = {mrYes};  // save the changes
        form->close();
        Settle();
        break;
      default: FAIL() << "no such route here";
    }
    const std::vector<QString> stored = Stored(c);
    if (route == TRoute::Back) {
      EXPECT_NE(Position(), c.screen) << Said();
      EXPECT_EQ(stored, c.kept);
      return;
    }
    EXPECT_TRUE(Messages().Texts().contains(c.message)) << "said: " << Said();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Position(), c.screen) << Said();
    EXPECT_EQ(FileBytes(file), onDisk) << "the file changed";
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen()->EditFor(c.box)->text(), c.refused) << "what was typed is gone";
    if (stored != untyped) {
      EXPECT_EQ(stored, c.kept) << "a refusing route stored the refused entry";
    }
  }
};

const std::vector<TRefusalCase>& RefusedEntries::Cases() {
  static const std::vector<TRefusalCase> cases = {
      // A computer bought on 1 January 2010 for $1,000 with an effective life of 5 years, prime
      // cost: 1000 x 20 % x 181 / 365 = 99 for the 181 days it was held. A date after the end of the
      // income year typed over its acquisition would make it a year's decline (200).
      {"D5 asset acquired after the income year",
       4002,
       4003,
       EnterTaxpayer,
       [] {
         TypeInto(710, QStringLiteral("Computer"));
         TypeInto(711, QStringLiteral("01/01/2010"));
         TypeInto(746, QStringLiteral("1000"));
         Choose("AssetTypeComboBox", QStringLiteral("Ot"), QStringLiteral("Other than motor vehicles"));
         Tick("cbPrimeCost");
         TypeInto(1120, QStringLiteral("5"));
         Tick("cbSelfAssessEffLifeNoCheckBox");
       },
       711,
       QStringLiteral("31/12/9999"),
       false,
       QStringLiteral(
           "Date of acquisition cannot be after end of tax year. You must correct the date before continuing."),
       {711, 722, 725},
       {QStringLiteral("0 01/01/2010"), QStringLiteral("9900 "), QStringLiteral("9900 ")},
       10},
      // More days in the locality than the year has: the days held before (none) stay.
      {"T8 more days of overseas service than the year has",
       6214,
       6215,
       EnterTaxpayer,
       nullptr,
       454,
       QStringLiteral("400"),
       true,
       QStringLiteral(
           "Check the number of days entered. The total number of days cannot exceed 365. Correct before continuing."),
       {454, 424},
       {QStringLiteral("0 "), QStringLiteral("0 ")}},
  };
  return cases;
}

TEST_P(RefusedEntries, NoRouteStoresWhatTheScreenRefuses) {
  const TRefusalCase& c = RefusedEntries::Cases()[GetParam()];
  SCOPED_TRACE(c.name);
  for (TRoute route : {TRoute::Next, TRoute::Back, TRoute::Navigator, TRoute::Save, TRoute::SaveAs, TRoute::CloseBox}) {
    Leave(c, route);
    ASSERT_FALSE(HasFatalFailure()) << RouteName(route);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, RefusedEntries, ::testing::Range<size_t>(0, RefusedEntries::Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           QString name = QString::fromLatin1(RefusedEntries::Cases()[info.param].name);
                           name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                           return name.toStdString();
                         });

// ---- rows begun but not finished ---------------------------------------------------------------

// A table row begun but not finished, typed into the real grid, and the screen saved by File >
// Save, File > Save As or the close box answered Yes. Nothing typed is lost: the row is either
// stored as typed (the file holds it, and the screen still shows it), or the save refuses it with
// the screen's message, the file as it was and the cursor on the row, which still shows what was
// typed.
struct TBegunRowCase {
  const char* name;
  int before;
  int screen;
  std::function<void()> type;  // leaves the row begun in row 1
  int field;                   // the table's list field
  int col;                     // a cell of row 1 holding what was typed
  QString typed;               // as the cell shows it
  QString message;             // the save's refusal; empty: the row is stored as typed
};

class BegunRows : public SaveRoutes {
 public:
  static const std::vector<TBegunRowCase>& Cases();

 protected:
  static bool FieldHolds(int field, const QString& text) {
    const QStringList* rows = GetFieldLst(field);
    return rows && rows->join(QLatin1Char('\n')).contains(text);
  }

  void Save(const TBegunRowCase& c, TRoute route) {
    SCOPED_TRACE(RouteName(route));
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const QString file = home.filePath(QStringLiteral("begun.tax"));
    QFile::remove(file);
    EnterTaxpayer();
    Show(c.before);
    SaveAs(file);
    ASSERT_EQ(CurrentFileName, file) << Said();
    Show(c.screen);
    ASSERT_EQ(Position(), c.screen) << Said();
    c.type();
    ASSERT_FALSE(HasFatalFailure());
    const QByteArray onDisk = FileBytes(file);
    Messages().Clear();
    Messages().answers = {mrYes};  // the close box: save the changes
    switch (route) {
      case TRoute::Save:
        QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);  // Ctrl+S, as File > Save
        break;
      case TRoute::SaveAs: SaveAs(file); break;
      case TRoute::CloseBox: form->close(); break;
      default: FAIL() << "no such route here";
    }
    Settle();
    if (!c.message.isEmpty()) {
      EXPECT_TRUE(Messages().Texts().contains(c.message)) << "said: " << Said();
      EXPECT_EQ(FileBytes(file), onDisk) << "the file changed";
      ASSERT_TRUE(form->isVisible());
      ASSERT_EQ(Position(), c.screen) << Said();
      TXGrid* grid = Screen()->Table();
      EXPECT_EQ(grid->Cells(c.col, 1), c.typed) << "what was typed is gone";
      EXPECT_EQ(grid->Row(), 1) << "the cursor is not on the row";
      EXPECT_TRUE(grid->hasFocus() || (grid->Editor() && grid->Editor()->hasFocus())) << "the table has no focus";
      return;
    }
    EXPECT_NE(FileBytes(file), onDisk) << "nothing was saved: " << Said();
    if (route == TRoute::CloseBox) {
      ReopenInANewWindow(file);
    } else {
      EXPECT_TRUE(UnexpectedMessages().isEmpty()) << "said: " << Said();
      ASSERT_EQ(Position(), c.screen) << Said();
      // The cell being typed shows its text as typed until it is left.
      EXPECT_EQ(Screen()->Table()->Cells(c.col, 1).remove(QLatin1Char(' ')), QString(c.typed).remove(QLatin1Char(' ')))
          << "the row is gone from the screen";
      EXPECT_TRUE(FieldHolds(c.field, c.typed)) << "the return lost the row";
      FreshProgramState();
      ASSERT_NO_FATAL_FAILURE(Open(file));
    }
    EXPECT_TRUE(FieldHolds(c.field, c.typed)) << "the file lost the row";
  }
};

const std::vector<TBegunRowCase>& BegunRows::Cases() {
  static const std::vector<TBegunRowCase> cases = {
      // Next drops a row of no more than an ABN; a save keeps it.
      {"9 attributed PSI row of an ABN",
       1101,
       1102,
       [] { TypeOpenCell(0, 1, QStringLiteral("51824753556")); },
       102,
       0,
       QStringLiteral("51 824 753 556"),
       {}},
      {"9 attributed PSI row of an ABN left by Tab",
       1101,
       1102,
       [] { TypeRow(1, {"51824753556"}); },
       102,
       0,
       QStringLiteral("51 824 753 556"),
       {}},
      {"5 government payment of only a description", 801, 802, [] { TypeRow(1, {"Youth allowance"}); }, 0, 0,
       QStringLiteral("Youth allowance"),
       QStringLiteral("All columns of the table must be completed if a description is entered.")},
  };
  return cases;
}

TEST_P(BegunRows, NoSaveLosesWhatWasTyped) {
  const TBegunRowCase& c = Cases()[GetParam()];
  SCOPED_TRACE(c.name);
  for (TRoute route : {TRoute::Save, TRoute::SaveAs, TRoute::CloseBox}) {
    Save(c, route);
    ASSERT_FALSE(HasFatalFailure()) << RouteName(route);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BegunRows, ::testing::Range<size_t>(0, BegunRows::Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           QString name = QString::fromLatin1(BegunRows::Cases()[info.param].name);
                           name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                           return name.toStdString();
                         });

// ---- the new-file screens ------------------------------------------------------------------------

// A new return's name and tax file number typed on a new-file screen, the cursor left in the tax
// file number's box, where the documents folder holds a return of that name, and the screen left
// by a route. Each route that writes the new return meets the question whether to overwrite that
// file, answered as a person does. No leaves the file's bytes as they were, the screen shown as
// typed and nothing asked twice; Next then still creates the return. Yes writes the new return over
// the file, its tax file number as Next stores it ("123 456 782"), and nothing of the return that
// was there. The autosave tick asks nothing and writes nothing (the new return has no file yet), and
// the screens offer no printing.
enum class TNewFileRoute { Next, Save, SaveAs, SaveAsCancelled, CloseBox, New, Open, Print, Autosave };
const char* NewFileRouteName(TNewFileRoute r) {
  switch (r) {
    case TNewFileRoute::Next: return "Next";
    case TNewFileRoute::Save: return "Save";
    case TNewFileRoute::SaveAs: return "SaveAs";
    case TNewFileRoute::SaveAsCancelled: return "SaveAsCancelled";
    case TNewFileRoute::CloseBox: return "CloseBox";
    case TNewFileRoute::New: return "New";
    case TNewFileRoute::Open: return "Open";
    case TNewFileRoute::Print: return "Print";
    case TNewFileRoute::Autosave: return "Autosave";
  }
  return "";
}

const QString kOverwrite = QStringLiteral("File exists – overwrite?");
const QString kSaveFirst = QStringLiteral("Do you wish to save your current file?");

class NewFileRoutes : public TWalkTest, public ::testing::WithParamInterface<std::tuple<int, TNewFileRoute>> {
 protected:
  // Another person's return, saved as the program saves it, under the name the user will type.
  void WriteExisting() {
    FreshProgramState();
    Taxpayer();
    SetFieldStr(1, QStringLiteral("876 543 210"));
    SetFieldStr(7, QStringLiteral("Bravo"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(existing).absolutePath()));
    ASSERT_TRUE(SaveReturnFile(existing, false, false)) << Said();
    existingBytes = FileBytes(existing);
    FreshProgramState();
  }
  // The program on the new-file screen (1 as the interview's start shows it, 2 as File > New
  // does), the name typed and left by Tab, the tax file number typed and the cursor left in it.
  void TypeOnTheScreen(int screen) {
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    if (screen == 2)
      Menu("new");
    else
      Show(screen);
    ASSERT_EQ(Position(), screen) << Said();
    TWalkTest::TypeInto("Field930", QStringLiteral("MYRETURN"));
    TypeField(1, QStringLiteral("123456782"));
    Messages().Clear();
  }
  // The route, the overwrite question answered `overwrite`; what else is asked is answered Yes
  // (save the changes) and the file dialogs name the file typed.
  void Leave(TNewFileRoute route, TModalResult overwrite) {
    dialogs.answer = existing;
    switch (route) {
      case TNewFileRoute::Next:
        Messages().answers = {overwrite};
        Next();
        break;
      case TNewFileRoute::Save:
        Messages().answers = {overwrite};
        dialogs.answer.clear();                                 // the check names the return: no name is asked for
        QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);  // Ctrl+S, as File > Save
        Settle();
        break;
      case TNewFileRoute::SaveAs:
        Messages().answers = {overwrite};
        Menu("saveas");
        break;
      case TNewFileRoute::SaveAsCancelled:  // the check has created the file before the name is asked
        Messages().answers = {overwrite};
        dialogs.answer.clear();
        Menu("saveas");
        break;
      case TNewFileRoute::CloseBox:
        Messages().answers = {mrYes, overwrite};
        form->close();
        Settle();
        break;
      case TNewFileRoute::New:
        Messages().answers = {mrYes, overwrite};
        Menu("new");
        break;
      case TNewFileRoute::Open:
        Messages().answers = {mrYes, overwrite};
        Menu("open");
        break;
      case TNewFileRoute::Print:  // the new-file screens offer no printing
        EXPECT_FALSE(TUIMenuBars::FindAction(form->menuBar(), QStringLiteral("previewprint"))->isEnabled());
        break;
      case TNewFileRoute::Autosave: ASSERT_NO_FATAL_FAILURE(TickByTheTimer(form)); break;
    }
  }
  // What the file holds, read with nothing else in memory.
  static QStringList FileFields(const QString& file) {
    ResetFieldStoreForTest();
    TypedFilePassword = QStringLiteral("123456782");
    const int code = LoadReturnFile(file);
    TypedFilePassword.clear();
    if (code != rfLoaded) return {QStringLiteral("not read: %1").arg(code)};
    return {GetFieldStr(1), GetFieldStr(930), GetFieldStr(7)};
  }

  QString existing;
  QByteArray existingBytes;
};

TEST_P(NewFileRoutes, TheOverwriteQuestionDecidesWhatIsWritten) {
  const auto [screen, route] = GetParam();
  existing = home.filePath(QStringLiteral("Documents/MYRETURN.tax"));
  const bool asks = route != TNewFileRoute::Autosave && route != TNewFileRoute::Print;
  // The questions the route asks before the overwrite question.
  const QStringList before =
      route == TNewFileRoute::CloseBox || route == TNewFileRoute::New || route == TNewFileRoute::Open
          ? QStringList{kSaveFirst}
          : QStringList{};
  for (TModalResult overwrite : {mrNo, mrYes}) {
    if (!asks && overwrite == mrYes) continue;
    SCOPED_TRACE(overwrite == mrYes ? "overwrite: Yes" : "overwrite: No");
    CloseWindow();
    ASSERT_NO_FATAL_FAILURE(WriteExisting());
    ASSERT_NO_FATAL_FAILURE(TypeOnTheScreen(screen));
    ASSERT_NO_FATAL_FAILURE(Leave(route, overwrite));
    EXPECT_EQ(Messages().Texts(), asks ? before + QStringList{kOverwrite} : QStringList{}) << Said();
    if (overwrite == mrNo) {
      EXPECT_EQ(FileBytes(existing), existingBytes) << "the file was written";
      ASSERT_TRUE(form->isVisible());
      ASSERT_EQ(Position(), screen) << Said();
      EXPECT_TRUE(CurrentFileName.isEmpty());
      EXPECT_EQ(Screen()->EditFor(930)->text(), QStringLiteral("MYRETURN")) << "what was typed is gone";
      EXPECT_EQ(DigitsOnly(Screen()->EditFor(1)->text()), QStringLiteral("123456782")) << "what was typed is gone";
      // Next goes on with what was typed.
      Messages().Clear();
      Messages().answers = {mrYes};
      Next();
      EXPECT_EQ(Messages().Texts(), QStringList{kOverwrite});
      EXPECT_EQ(Position(), 3) << Said();
    } else {
      switch (route) {
        case TNewFileRoute::Next: EXPECT_EQ(Position(), 3); break;
        case TNewFileRoute::Save:
        case TNewFileRoute::SaveAs:
        case TNewFileRoute::SaveAsCancelled:
          EXPECT_EQ(Position(), screen);
          EXPECT_EQ(CurrentFileName, existing);
          // A save that went through leaves nothing to save; one whose name was not given may ask.
          if (route != TNewFileRoute::SaveAsCancelled) {
            EXPECT_FALSE(DataModified);
          }
          EXPECT_EQ(GetFieldStr(1), kTFN);
          break;
        case TNewFileRoute::CloseBox: EXPECT_FALSE(form->isVisible()); break;
        case TNewFileRoute::New:
          EXPECT_EQ(Position(), 2);
          EXPECT_TRUE(CurrentFileName.isEmpty());
          EXPECT_TRUE(FieldEmpty(1));
          break;
        case TNewFileRoute::Open:
          EXPECT_EQ(CurrentFileName, existing);
          EXPECT_EQ(GetFieldStr(1), kTFN);
          break;
        case TNewFileRoute::Print:
        case TNewFileRoute::Autosave: break;
      }
    }
    EXPECT_EQ(FileFields(existing), (QStringList{kTFN, QStringLiteral("MYRETURN"), QString()}))
        << "the file does not hold the new return as Next creates it";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, NewFileRoutes,
    ::testing::Combine(::testing::Values(1, 2),
                       ::testing::Values(TNewFileRoute::Next, TNewFileRoute::Save, TNewFileRoute::SaveAs,
                                         TNewFileRoute::SaveAsCancelled, TNewFileRoute::CloseBox, TNewFileRoute::New,
                                         TNewFileRoute::Open, TNewFileRoute::Print, TNewFileRoute::Autosave)),
    [](const ::testing::TestParamInfo<std::tuple<int, TNewFileRoute>>& info) {
      return "Screen" + std::to_string(std::get<0>(info.param)) + "_" + NewFileRouteName(std::get<1>(info.param));
    });

}  // namespace
