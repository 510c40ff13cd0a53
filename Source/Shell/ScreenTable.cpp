/*
 * Parses the screen table's text and answers which classes, look and highest sub-screen belong to
 * a screen number. Lines are collected first with their gaps left open, and page defaults are
 * filled in afterwards, so a page's line may stand after its screens. Lookups go through one
 * accessor that prefers an installed table to the program's own. Separate from the table are a
 * registry of factories by class name and a single slot for the capital-gains factory; both are
 * meant to be filled by registration before screens are created from them.
 */
#include "ScreenTable.h"

#include "ChildForm.h"
#include "ProgramHooks.h"
#include "ResourceFiles.h"

#include <QHash>
#include <QMap>
#include <QStringTokenizer>
#include <QtDebug>
#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace {

struct TNamed {
  const char16_t* name;
  int value;
};
constexpr TNamed kPanels[] = {
    {u"keep", int(TScreenPanel::Keep)},
    {u"hidden", int(TScreenPanel::Hidden)},
    {u"picture", int(TScreenPanel::Picture)},
    {u"navigator", int(TScreenPanel::Navigator)},
    {u"hidden2", int(TScreenPanel::Hidden2)},
    {u"hidden9", int(TScreenPanel::Hidden9)},
    {u"after-summary", int(TScreenPanel::AfterSummary)},
    {u"address-check", int(TScreenPanel::AddressCheck)},
    {u"hide-shown", int(TScreenPanel::HideShown)},
    {u"chosen", int(TScreenPanel::Chosen)},
    {u"hidden-chosen", int(TScreenPanel::HiddenChosen)},
};
constexpr TNamed kTitles[] = {
    {u"green", int(TTitleColour::Green)},   {u"blue", int(TTitleColour::Blue)},
    {u"olive", int(TTitleColour::Olive)},   {u"purple", int(TTitleColour::Purple)},
    {u"steel", int(TTitleColour::Steel)},   {u"teal", int(TTitleColour::Teal)},
    {u"navy", int(TTitleColour::Navy)},     {u"brown", int(TTitleColour::Brown)},
    {u"violet", int(TTitleColour::Violet)},
};

// Names are compared exactly, capitals included. Both enumerations travel as int so that one
// search serves them, and the caller casts the value back.
template <size_t N>
std::optional<int> ValueOf(const TNamed (&names)[N], QStringView text) {
  for (const TNamed& n : names)
    if (text == QStringView(n.name)) return n.value;
  return std::nullopt;
}

// The look a line gives (what it leaves out stays unset); false for an attribute it cannot read.
struct TLineLook {
  // Unset is not the same as Keep: a screen line with panel=keep overrides its page's panel, while
  // one without the attribute takes the page's.
  std::optional<TScreenPanel> panel;
  std::optional<TTitleColour> title;
  std::optional<int> last;
};
// A key given twice fails its "not yet set" test and ends in the refusing branch, as does "last"
// on a screen line. After false the look may be half filled, so the caller must drop it.
bool ReadAttributes(std::span<const QStringView> words, bool pageLine, TLineLook& look) {
  for (const QStringView word : words) {
    const qsizetype eq = word.indexOf(u'=');
    if (eq <= 0) return false;
    const QStringView key = word.left(eq), value = word.mid(eq + 1);
    if (key == u"panel" && !look.panel) {
      const auto v = ValueOf(kPanels, value);
      if (!v) return false;
      look.panel = static_cast<TScreenPanel>(*v);
    } else if (key == u"title" && !look.title) {
      const auto v = ValueOf(kTitles, value);
      if (!v) return false;
      look.title = static_cast<TTitleColour>(*v);
    } else if (key == u"last" && pageLine && !look.last) {
      bool ok = false;
      const int last = value.toInt(&ok);
      if (!ok || last < 1 || last > 100) return false;
      look.last = last;
    } else {
      return false;
    }
  }
  return true;
}

// Screen numbers are page x 100 + sub-screen, pages 0 to 99.
constexpr int kHighestNumber = 9999;

}  // namespace

TScreenTable ReadScreenTable(const QString& text) {
  TScreenTable table;
  const auto refuse = [&table](QStringView line, const char* why) {
    const QString problem = QStringLiteral("%1: %2").arg(QLatin1String(why), line);
    qWarning().noquote() << "Screen table: line refused:" << problem;
    table.problems << problem;
  };
  // The lines are cut as views of the text, and only the class names are copied. Numbers are
  // taken in the order of the text; each is kept once.
  struct TScreenLine {
    int number;
    QStringList classes;
    TLineLook look;
  };
  std::vector<TScreenLine> screens;
  std::array<std::optional<TLineLook>, kHighestNumber / 100 + 1> pageLines;
  std::vector<bool> numberSeen(kHighestNumber + 1);
  // More words than a line can hold (a number, a class and each attribute once): such a line
  // has an attribute it cannot read.
  constexpr qsizetype kMaxWords = 8;
  // Words of the previous line remain beyond the current count, so words[1] may be read only once
  // count is known to be at least 2.
  std::array<QStringView, kMaxWords + 1> words;
  for (qsizetype from = 0; from < text.size();) {
    qsizetype end = text.indexOf(u'\n', from);
    if (end < 0) end = text.size();
    const QStringView line = QStringView(text).mid(from, end - from).trimmed();
    from = end + 1;
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    qsizetype count = 0;
    // Stops after the ninth word, which fills the array and only proves the line too long. Blanks
    // alone separate words: a tab inside a line becomes part of a word.
    for (qsizetype i = 0; i < line.size() && count <= kMaxWords;) {
      while (i < line.size() && line[i] == u' ') ++i;
      const qsizetype start = i;
      while (i < line.size() && line[i] != u' ') ++i;
      if (i > start) words[size_t(count++)] = line.mid(start, i - start);
    }
    const bool pageLine = words[0] == u"page";
    bool ok = false;
    // "page 35 last=12" has its number in the second word, "3501 TQIncSum" in the first. A single
    // word leaves ok false and is refused. The range test that follows also guards the indexing by
    // number further down.
    const int number = count >= 2 ? words[pageLine ? 1 : 0].toInt(&ok) : 0;
    if (!ok || number < 0 || number > (pageLine ? kHighestNumber / 100 : kHighestNumber)) {
      refuse(line, "not a number and a class");
      continue;
    }
    TLineLook look;
    if (count > kMaxWords || !ReadAttributes(std::span(words.data() + 2, size_t(count - 2)), pageLine, look)) {
      refuse(line, "an attribute it cannot read");
      continue;
    }
    if (pageLine) {
      if (pageLines[size_t(number)])
        refuse(line, "a second line for the page");
      else
        pageLines[size_t(number)] = look;
      continue;
    }
    QStringList classes;
    bool emptyName = false;
    // The tokenizer keeps empty parts, so "A||B" and "A|" are noticed and refused instead of
    // losing a name silently.
    for (const QStringView name : QStringTokenizer(words[1], u'|')) {
      emptyName |= name.isEmpty();
      classes << name.toString();
    }
    if (emptyName) {
      refuse(line, "an empty class name");
      continue;
    }
    // Tested after the other checks, so a line refused for another reason does not use up its
    // number and a later good line can still take it.
    if (numberSeen[size_t(number)]) {
      refuse(line, "a second line for the number");
      continue;
    }
    numberSeen[size_t(number)] = true;
    screens.push_back({number, std::move(classes), look});
  }
  for (size_t number = 0; number < pageLines.size(); ++number) {
    if (!pageLines[number]) continue;
    const TLineLook& line = *pageLines[number];
    TScreenTablePage& page = table.pages[int(number)];
    page.look = {line.panel.value_or(TScreenPanel::Keep), line.title.value_or(TTitleColour::Blue)};
    page.last = line.last.value_or(0);
  }
  // The binary search in FindScreenTableEntry needs this order, and so does the loop below.
  // Numbers are unique by now, so the result does not depend on the order of the text.
  std::sort(screens.begin(), screens.end(),
            [](const TScreenLine& a, const TScreenLine& b) { return a.number < b.number; });
  std::array<int, kHighestNumber / 100 + 1> highest{};
  table.entries.reserve(screens.size());
  for (TScreenLine& screen : screens) {
    // Indexing the map creates a record for a page that has screens but no line, with the default
    // look. A screen 3601 without a title takes the title of page 36.
    const TScreenLook pageLook = table.pages[screen.number / 100].look;
    table.entries.push_back({screen.number,
                             std::move(screen.classes),
                             {screen.look.panel.value_or(pageLook.panel), screen.look.title.value_or(pageLook.title)}});
    // Screens come in ascending order, so the last write for a page is its highest sub-screen.
    highest[size_t(screen.number / 100)] = screen.number % 100;
  }
  for (auto& [number, page] : table.pages) {
    const int screensLast = highest[size_t(number)];
    // A bound of 0 means none was given. With screens up to 8, last=12 stays 12, while last=5 is
    // reported and raised to 8.
    if (page.last != 0 && page.last < screensLast)
      refuse(QStringLiteral("page %1 last=%2").arg(number).arg(page.last), "a bound below the page's screens");
    page.last = std::max(page.last, screensLast);
  }
  return table;
}

namespace {
// Built on first use, so a static initialiser that registers a class finds the registry ready
// whichever source file is initialised first.
QHash<QString, TScreenFactory>& Registry() {
  // Room for every screen class of the program from the first registration: the static
  // registrations then never grow and rehash it.
  static QHash<QString, TScreenFactory> registry = [] {
    QHash<QString, TScreenFactory> classes;
    classes.reserve(1024);
    return classes;
  }();
  return registry;
}

std::optional<TScreenTable>& InstalledTable() {
  static std::optional<TScreenTable> table;
  return table;
}
}  // namespace

const TScreenTable& ScreenTable() {
  // The program's table is read on the first call even when another one is installed, because this
  // static is initialised before the choice is made.
  static const TScreenTable programTable =
      ReadScreenTable(QString::fromUtf8(LoadResourceBytes(QStringLiteral("SCREENTABLE.txt"))));
  return InstalledTable() ? *InstalledTable() : programTable;
}

// Replaces or drops the installed table, so references and entry pointers taken from it earlier
// must not be used afterwards.
void InstallScreenTable(TScreenTable table) { InstalledTable() = std::move(table); }
void RestoreScreenTable() { InstalledTable().reset(); }

const std::vector<TScreenTableEntry>& ScreenTableEntries() { return ScreenTable().entries; }

const TScreenTableEntry* FindScreenTableEntry(int screenNumber) {
  const auto& entries = ScreenTableEntries();
  auto it = std::lower_bound(entries.begin(), entries.end(), screenNumber,
                             [](const TScreenTableEntry& e, int n) { return e.number < n; });
  return it != entries.end() && it->number == screenNumber ? &*it : nullptr;
}

int ScreenTableLastSubScreen(int page) {
  const auto& pages = ScreenTable().pages;
  const auto it = pages.find(page);
  return it == pages.end() ? 0 : it->second.last;
}

// A number without an entry still gets its page's look: 3650 is looked up as page 36.
TScreenLook ScreenLookOf(int screenNumber) {
  if (const TScreenTableEntry* e = FindScreenTableEntry(screenNumber)) return e->look;
  const auto& pages = ScreenTable().pages;
  const auto it = pages.find(screenNumber / 100);
  return it == pages.end() ? TScreenLook{} : it->second.look;
}

bool IsCGTFactoryScreen(int n) {
  return (n >= 2004 && n <= 2098) || (n >= 2100 && n <= 2119) || n == 2123 || (n >= 2125 && n <= 2199);
}

// Covers the factory's numbers and also 2121 and 2124, which run in capital-gains mode but are not
// created by the factory.
bool IsCGTModeScreen(int n) {
  return (n >= 2004 && n <= 2098) || (n >= 2100 && n <= 2119) || n == 2121 || (n >= 2123 && n <= 2199);
}

namespace {
TCGTScreenFactory& CGTFactory() {
  static TCGTScreenFactory factory = nullptr;
  return factory;
}
}  // namespace

// A later registration replaces the earlier one, unlike screen classes, where the first stays.
void RegisterCGTScreenFactory(TCGTScreenFactory factory) { CGTFactory() = factory; }
const TProgramHookRegistration kCGTFactorySeam("RegisterCGTScreenFactory", [] { return CGTFactory() != nullptr; });

TChildForm* CreateRegisteredCGTScreen(int screenNumber) { return CGTFactory() ? CGTFactory()(screenNumber) : nullptr; }

bool RegisterScreenClass(const QString& className, TScreenFactory factory) {
  auto& registry = Registry();
  // Checked before inserting because QHash::insert would overwrite the factory already there.
  if (registry.contains(className)) {
    qWarning().noquote() << "Screen class registered twice:" << className;
    return false;
  }
  registry.insert(className, std::move(factory));
  return true;
}

bool IsScreenClassRegistered(const QString& className) { return Registry().contains(className); }

TChildForm* CreateScreenByClassName(const QString& className, QWidget* owner) {
  const auto it = Registry().constFind(className);
  return it == Registry().constEnd() ? nullptr : (*it)(owner);
}

void UnregisterScreenClass(const QString& className) { Registry().remove(className); }

// The result must be tested before use: calling an empty std::function throws.
TScreenFactory ScreenClassFactory(const QString& className) { return Registry().value(className); }
