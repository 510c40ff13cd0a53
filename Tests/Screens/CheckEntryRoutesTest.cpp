// Every screen an entry of the pre-lodgment checks can name, chosen on the error list (8201) and
// on the review list (8202) in the program's window, shows a real screen of the entry's item:
// no number leads to the frame's "Page Index" report. The numbers are those the check sections
// name, as their tables give them and as the sections written as code name them in their
// sources, and the screens of the items the review registry lists. Entries that name a box lead
// to it.

#include "../Validation/CheckFixtures.h"
#include "Audit/AuditList.h"
#include "Audit/CheckEntryRoutes.h"
#include "CheckTable.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "ProgramWiring.h"
#include "ScreenControls.h"
#include "ScreenTestSupport.h"
#include "SectionTables.h"
#include "Splash.h"
#include "TaxEdit.h"
#include "WalkTestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>
#include <functional>
#include <map>
#include <set>

namespace {

// The screens the section checks written as code name, read from their sources
// (Source/Validation): the screen argument of each call that adds an entry (Report, AddError,
// ReportEdit, ...) and of each call of a routine of the same source that takes a screen (a
// parameter named `screen` or `at`), as a number or a constant of the source, and every constant
// named as a screen is (D1Screen, T7, D4).
QString CodeOnly(const QString& source) {
  static const QRegularExpression comment(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"),
                                          QRegularExpression::DotMatchesEverythingOption);
  return QString(source).remove(comment);
}

// The arguments of the call whose list begins at `open` (just after its parenthesis).
QStringList CallArguments(const QString& code, qsizetype open) {
  QStringList args{QString()};
  int depth = 1;
  for (qsizetype i = open; i < code.size() && depth > 0; ++i) {
    const QChar c = code[i];
    if (c == '(' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '}' || c == ']') --depth;
    if (depth == 1 && c == ',')
      args << QString();
    else if (depth > 0)
      args.last() += c;
  }
  for (QString& a : args) a = a.trimmed();
  return args;
}

std::set<int> ScreensTheCheckCodeNames() {
  std::set<int> screens;
  static const QRegularExpression constants(QStringLiteral(R"(constexpr int ([^;]+);)"));
  static const QRegularExpression constant(QStringLiteral(R"(^\s*(\w+)\s*=\s*(\w+)\s*$)"));
  static const QRegularExpression screenName(QStringLiteral(R"(Screen$|^[TD]\d+$)"));
  static const QRegularExpression number(QStringLiteral(R"(^\d{3,4}$)"));
  static const QRegularExpression definition(QStringLiteral(R"(\b(\w+)\s*\(([^()]*)\)\s*(?:const\s*)?\{)"));
  static const QRegularExpression screenParameter(QStringLiteral(R"(\b(?:int|TEntryPlace)\s+(?:screen|at)\b)"));
  const QDir folder(TestDataPath(QStringLiteral("../../Source/Validation")));
  for (const QString& name : folder.entryList({QStringLiteral("*.cpp")}, QDir::Files)) {
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString code = CodeOnly(QString::fromUtf8(file.readAll()));
    std::map<QString, QString> values;
    for (auto m = constants.globalMatch(code); m.hasNext();)
      for (const QString& part : m.next().captured(1).split(QLatin1Char(',')))
        if (const auto c = constant.match(part); c.hasMatch()) values[c.captured(1)] = c.captured(2);
    // A number, or a constant (of a constant) of this source; the screen of a place {screen, field}.
    const auto screenOf = [&](QString a) {
      if (a.startsWith(QLatin1Char('{'))) a = a.mid(1).section(QLatin1Char(','), 0, 0).trimmed();
      for (int i = 0; i < 4 && values.count(a); ++i) a = values[a];
      return number.match(a).hasMatch() ? a.toInt() : 0;
    };
    std::map<QString, qsizetype> routines = {{"Report", 1},      {"AddError", 1},     {"AddValidationError", 1},
                                             {"ReportEdit", 1},  {"ReportEditId", 1}, {"AddErrorEntry", 1},
                                             {"AddEditError", 1}};
    for (auto m = definition.globalMatch(code); m.hasNext();) {
      const QRegularExpressionMatch d = m.next();
      const QStringList parameters = d.captured(2).split(QLatin1Char(','));
      for (qsizetype k = 0; k < parameters.size(); ++k)
        if (screenParameter.match(parameters[k]).hasMatch()) routines.emplace(d.captured(1), k);
    }
    for (const auto& [routine, k] : routines) {
      const QRegularExpression call(QStringLiteral("\\b%1\\s*\\(").arg(routine));
      for (auto m = call.globalMatch(code); m.hasNext();) {
        const QStringList args = CallArguments(code, m.next().capturedEnd());
        if (args.size() > k)
          if (const int screen = screenOf(args[k])) screens.insert(screen);
      }
    }
    for (const auto& [constantName, value] : values)
      if (screenName.match(constantName).hasMatch())
        if (const int screen = screenOf(constantName)) screens.insert(screen);
  }
  return screens;
}

void CollectScreens(const std::vector<TCheck>& checks, std::set<int>& screens) {
  for (const TCheck& c : checks) {
    if (c.screen != 0) screens.insert(c.screen);
    CollectScreens(c.each, screens);
  }
}

// The screens of the items the review registry lists (an item still to be reviewed is an entry).
std::set<int> ReviewItemScreens() {
  std::set<int> screens;
  QFile file(TestDataPath(QStringLiteral("../../Source/Common/ReviewManager.cpp")));
  if (!file.open(QIODevice::ReadOnly)) return screens;
  static const QRegularExpression item(QStringLiteral(R"(\{"\w+", "[^"|]+", (\d{3,4}), ")"));
  for (auto m = item.globalMatch(QString::fromUtf8(file.readAll())); m.hasNext();)
    screens.insert(m.next().captured(1).toInt());
  return screens;
}

std::set<int> ScreensEntriesCanName() {
  std::set<int> screens = ScreensTheCheckCodeNames();
  for (const TCheckTable* table : {&PersonalDetailsChecks(), &IncomeChecks(), &DeductionChecks()})
    CollectScreens(*table, screens);
  const std::set<int> reviews = ReviewItemScreens();
  screens.insert(reviews.begin(), reviews.end());
  return screens;
}

// Where an entry leads when that is not the screen it names. A number that is no screen of the
// interview leads to the screen of its item (the fringe benefits of 1201 to the income test IT1);
// the spouse details item of a return without a spouse leads to the personal details' spouse
// screen. For the rest the position rules choose the item's screen for this return, a salary
// earner of 49 without a spouse: the consent to repay a spouse's debt says it needs a spouse, T3
// begins at the seniors' item T2 while no seniors code is recorded, the superannuation income
// stream offset without worksheets begins at its question, the spouse offset shows its form for
// no spouse, A2 begins at its adult question, and capital gains go on to the item's summary.
const std::map<int, int> kLeadsTo = {
    {219, 1701},  {1201, 3111}, {7602, 7702}, {7910, 7901}, {7701, 225},  {228, 231},
    {2103, 2130}, {5301, 5601}, {5701, 5708}, {6101, 6107}, {7001, 7003},
};

class CheckEntryRoutes : public walk::TCheckedWindowTest {
 protected:
  static QString Shown() {
    return FrameWnd && FrameWnd->CurrentScreen() ? FrameWnd->CurrentScreen()->GetScreenName() : QString();
  }
  static TAuditList* List(const char* name) {
    return FrameWnd->CurrentScreen() ? FrameWnd->CurrentScreen()->findChild<TAuditList*>(QLatin1String(name)) : nullptr;
  }
  // Shows a list screen of the lodgment page as the frame does, leaving the shown screen as a
  // move away from it would not (the entry's screen may be one whose check holds the user).
  static void ShowLodgmentList(int screen) {
    FrameWnd->SkipValidationOnce();
    JumpToScreen(screen);
    Settle();
  }
  // The list shows one entry naming `place`; the user selects it and clicks Next.
  static void ChooseEntry(TAuditList* list, TEntryPlace place) {
    ClearValidationErrors();
    AddErrorEntry(QStringLiteral("Entry"), place, 0);
    list->LoadValidationErrors();
    list->setCurrentRow(0);
    QTest::mouseClick(FrameWnd->BtnNext, Qt::LeftButton);
    Settle();
  }
  static QStringList PageIndexReports() {
    static const QRegularExpression report(QStringLiteral("^Page Index \\d+ out of range$"));
    QStringList texts = Messages().Texts();
    texts.removeIf([](const QString& t) { return !report.match(t).hasMatch(); });
    return texts;
  }
};

TEST_F(CheckEntryRoutes, EveryScreenAnEntryNamesShowsARealScreenOfItsItem) {
  const std::set<int> named = ScreensEntriesCanName();
  ASSERT_GE(named.size(), 85u);
  // A return with an error (the family name) and advisories (no interest, say).
  CleanSalaryEarner();
  Str(7, "Cit!zen");

  struct TListScreen {
    int screen;
    const char* className;
    const char* list;
  };
  std::map<int, QString> pageIndex, elsewhere;
  for (const TListScreen& at : {TListScreen{8201, "TValidScr", "ErrorList"}, {8202, "TAuditScr", "ReviewList"}}) {
    for (int screen : named) {
      ShowLodgmentList(at.screen);
      ASSERT_EQ(Shown(), QLatin1String(at.className)) << screen;
      TAuditList* list = List(at.list);
      ASSERT_NE(list, nullptr);
      Messages().Clear();
      ChooseEntry(list, screen);
      const auto leads = kLeadsTo.find(screen);
      const int expected = leads == kLeadsTo.end() ? screen : leads->second;
      if (!PageIndexReports().isEmpty())
        pageIndex[screen] = PageIndexReports().join(QLatin1Char('|'));
      else if (!FrameWnd->CurrentScreen() || CurrentScreenNo != expected)
        elsewhere[screen] = QStringLiteral("%1 %2").arg(CurrentScreenNo).arg(Shown());
    }
  }
  EXPECT_EQ(pageIndex, (std::map<int, QString>{}));
  EXPECT_EQ(elsewhere, (std::map<int, QString>{}));
}

// The field bound to the control that has the focus (or to the control a table's cell editor
// stands in); 0 when none.
int FocusedField() {
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (const int field = FieldTag(w)) return field;
  return 0;
}

void CollectBoxes(const std::vector<TCheck>& checks, std::set<std::pair<int, int>>& boxes) {
  for (const TCheck& c : checks) {
    if (c.field != 0) boxes.insert({c.screen, c.field});
    CollectBoxes(c.each, boxes);
  }
}

// Every check of the sections written as tables that names a box leads there: its entry, chosen
// on the error list, shows the screen where it is corrected with the focus in that field's box,
// for a return without a spouse and one with a spouse (the spouse's entries lead to the personal
// details' spouse screen, then to the spouse details item).
TEST_F(CheckEntryRoutes, EveryBoxTheCheckTablesNameTakesTheFocus) {
  std::set<std::pair<int, int>> boxes;
  for (const TCheckTable* table : {&PersonalDetailsChecks(), &IncomeChecks(), &DeductionChecks()})
    CollectBoxes(*table, boxes);
  ASSERT_GE(boxes.size(), 20u);
  for (const bool spouse : {false, true}) {
    CleanSalaryEarner();
    Str(7, "Cit!zen");  // an error, so that the list is shown
    if (spouse) {
      Str(262, "Citizen");
      Str(580, "Jane");
    }
    for (const auto& [screen, field] : boxes) {
      ShowLodgmentList(8201);
      TAuditList* list = List("ErrorList");
      ASSERT_NE(list, nullptr);
      ChooseEntry(list, {screen, field});
      const QWidget* focus = QApplication::focusWidget();
      EXPECT_EQ(FocusedField(), field) << "the entry of " << screen << " and field " << field
                                       << (spouse ? ", with a spouse," : "") << " shows " << CurrentScreenNo << " "
                                       << Shown().toStdString() << " with the focus on "
                                       << (focus ? focus->objectName().toStdString() : "nothing");
    }
  }
}

// The entries of real checks, as Lodgment > Start lodgment process lists them: the travel
// expenses' schedule leads to item D2 (not to the super lump sums that share its old number), and
// the spouse's first name typed without a family name leads to the spouse screen of the personal
// details, where the family name is typed (not to the notice of a return without a spouse).
TEST_F(CheckEntryRoutes, RealEntriesLeadToTheirItems) {
  CleanSalaryEarner();
  Chk(225);
  Lst(1011, {"a~"});  // the travel expenses' memo with a character the lodgment does not take
  Str(580, "Jane");   // the spouse's first name without the family name
  JumpToScreen(501);  // the user is in the interview, at item 1
  Settle();
  QAction* start = TUIMenuBars::FindAction(form->menuBar(), QStringLiteral("lodgetoTO"));
  ASSERT_NE(start, nullptr);

  struct TRealEntry {
    const char* text;
    int screen;
    const char* className;
  };
  for (const TRealEntry& entry :
       {TRealEntry{"V9     - Invalid Text field (D2 - WRE - Memo)", 3701, "TQ22_01"},
        {"V126   - Spouse or de facto spouse's family name and first name must be present", 225, "TWelcome06g"}}) {
    FrameWnd->SkipValidationOnce();
    start->trigger();
    Settle();
    ASSERT_EQ(Shown(), QStringLiteral("TValidScr"));
    TAuditList* list = List("ErrorList");
    ASSERT_NE(list, nullptr);
    int row = -1;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == QLatin1String(entry.text)) row = i;
    ASSERT_GE(row, 0) << entry.text;
    // The user clicks the entry and presses Enter.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    ASSERT_EQ(list->currentRow(), row);
    QTest::keyClick(list, Qt::Key_Return);
    Settle();
    EXPECT_EQ(CurrentScreenNo, entry.screen) << entry.text;
    EXPECT_EQ(Shown(), QLatin1String(entry.className)) << entry.text;
    EXPECT_EQ(PageIndexReports(), QStringList());
  }
}

// A check run as the user starts it (Lodgment > Start lodgment process) on a return with faults
// in boxes of the personal details, on the error list, and on one with advisories only, on the
// list of items to review: each entry, clicked and followed with Enter, shows the screen where
// it is corrected, with the focus in the box of the entry's field where it names one; and the
// box of each fault is the box its entry's text speaks of.
TEST_F(CheckEntryRoutes, EachEntryOfACheckRunLeadsToItsBox) {
  struct TRun {
    std::function<void()> faults;
    const char* list;
    std::map<QString, int> boxes;  // entry -> the field of its box
  };
  const TRun runs[] = {
      {[] {
         CleanSalaryEarner();
         Str(7, "Cit!zen");    // the family name: a character no name holds
         Str(577, "Pa!ul");    // the other given names: the same
         Str(15, "20000");     // the postal address's postcode: too long
         Str(23, "Spring 2");  // the home address's suburb: a digit
         Str(28, "");          // the daytime phone's area code missing
         Str(29, "99-88");     // and its number not a number
         Chk(225);
         Str(580, "Jane");  // the spouse's first name without the family name
       },
       "ErrorList",
       {{"V15    - Invalid restricted name text field in Family Name ", 7},
        {"V15    - Invalid restricted name text field in Other Given Names", 577},
        {"V7     - Length of tag value exceeds maximum length (Postal address postcode)", 15},
        {"V210A  - Suburb/town contains numerics (Home address)", 23},
        {"V173B  - Daytime phone area code required", 28},
        {"V44    - Invalid integer field (Daytime contact phone number)", 29},
        {"V126   - Spouse or de facto spouse's family name and first name must be present", 262}}},
      {[] {
         CleanSalaryEarner();
         Str(7, "Smiiith");  // a family name of three letters in a row
         Str(8, "");         // the given names as the screen joins them: none
         Str(28, "");        // no daytime phone
         Str(29, "");
       },
       "ReviewList",
       {{"W501   - Name field contains repeated alphas.", 7},
        {"W505   - First name field is blank", 576},
        {"W521   - Daytime contact phone number is not present on the return, please check and continue.", 29}}},
  };
  QAction* start = TUIMenuBars::FindAction(form->menuBar(), QStringLiteral("lodgetoTO"));
  ASSERT_NE(start, nullptr);
  for (const TRun& run : runs) {
    SCOPED_TRACE(run.list);
    // The check run started from item 1, where the user is in the interview, on the return as
    // the faults make it: the screen an entry led to stores its boxes as it is left (the
    // postcode's box keeps four digits), so each entry is followed on a return made again.
    const auto showList = [&] {
      FrameWnd->SkipValidationOnce();
      JumpToScreen(501);
      Settle();
      run.faults();
      start->trigger();
      Settle();
      return List(run.list);
    };
    TAuditList* list = showList();
    ASSERT_NE(list, nullptr) << Shown().toStdString();
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
    std::map<QString, int> met;
    for (const QString& text : entries) {
      list = showList();
      ASSERT_NE(list, nullptr) << Shown().toStdString();
      int row = -1;
      for (int i = 0; i < list->count() && row < 0; ++i)
        if (list->item(i)->text() == text) row = i;
      ASSERT_GE(row, 0) << text.toStdString();
      const int screen = CorrectionScreen(list->EntryScreen(row)), field = list->EntryField(row);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
      QTest::keyClick(list, Qt::Key_Return);
      Settle();
      EXPECT_EQ(CurrentScreenNo, screen) << text.toStdString();
      if (field == 0) continue;
      met[text] = field;
      const QWidget* focus = QApplication::focusWidget();
      EXPECT_EQ(FocusedField(), field) << text.toStdString() << ": the focus on "
                                       << (focus ? focus->objectName().toStdString() : "nothing");
    }
    for (const auto& [text, field] : run.boxes) {
      const auto m = met.find(text);
      EXPECT_TRUE(m != met.end() && m->second == field)
          << text.toStdString() << " in " << entries.join(QStringLiteral(" | ")).toStdString();
    }
  }
}
}  // namespace
