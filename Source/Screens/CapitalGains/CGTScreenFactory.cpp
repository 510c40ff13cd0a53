// The capital-gains screen factory: the screen classes behind the numbers 2004-2199.

#include "CGTCommon.h"
#include "CGTScreens.h"
#include "FieldStore.h"
#include "LodgedReturn.h"
#include "ReturnItems.h"
#include "ScreenTable.h"

#include <algorithm>
#include <iterator>

// Plain globals: a value stays until a screen overwrites it or the session reset runs. Look at
// ReopenCGTWorksheet before using the number, as TCGTReceiptScreen::Shown does, or the number of
// an earlier asset may be opened.
int CGTWorksheetKind = 0;
int CGTWorksheetNumber = 0;
bool ReopenCGTWorksheet = false;

namespace {
// Nothing needs the constant's value; initialising it is what runs the registration, once per
// program run.
const bool kHandOverReset = [] {
  RegisterSessionReset([] {
    // The three are cleared together: a flag left set would make the next return reopen a
    // worksheet by a number that belonged to the previous one.
    CGTWorksheetKind = 0;
    CGTWorksheetNumber = 0;
    ReopenCGTWorksheet = false;
  });
  return true;
}();

struct TFactoryEntry {
  int screen;
  // Matched as text with the name a class is registered under, so a misspelling still compiles and
  // shows only as a screen that cannot be created.
  const char* className;
};
// Numbers that share a class are the same screen reached from different asset kinds.
constexpr TFactoryEntry kFactory[] = {
    {2004, "TQCGT_83"},
    {2005, "TQCGT_56"},
    {2009, "TQCGT_08"},
    {2010, "TQCGT_11"},
    {2011, "TQCGT_12"},
    {2012, "TQCGT_18"},
    {2013, "TQCGT_19"},
    {2014, "TQCGT_20b"},
    {2015, "TQCGT_59a"},
    {2016, "TQCGT_58"},
    {2017, "TQCGT_40"},
    {2019, "TQCGT02_04"},
    {2022, "TQCGT_Trust"},
    {2023, "TQCGT_11"},
    {2024, "TQCGT_12b"},
    {2025, "TQCGT_18b"},
    {2026, "TQCGT_19"},
    {2027, "TQCGT_20b"},
    {2028, "TQCGT_59b"},
    {2029, "TQCGT_58"},
    {2030, "TQCGT_42"},
    {2035, "TQCGT_RealEstate"},
    {2036, "TQCGT_11"},
    {2037, "TQCGT_12c"},
    {2038, "TQCGT_19"},
    {2039, "TQCGT_20a"},
    {2040, "TQCGT_58"},
    {2041, "TQCGT_44"},
    {2045, "TQCGT_DepAssets"},
    {2046, "TQCGT_19a"},
    {2047, "TQCGT_11"},
    {2048, "TQCGT_12c"},
    {2049, "TQCGT_20"},
    {2050, "TQCGT_58A"},
    {2051, "TQCGT_82"},
    {2055, "TQCGT_PersUse"},
    {2056, "TQCGT_11"},
    {2057, "TQCGT_12c"},
    {2058, "TQCGT_19"},
    {2059, "TQCGT_20"},
    {2060, "TQCGT_58"},
    {2061, "TQCGT_46"},
    {2065, "TQCGT_NotMentioned"},
    {2066, "TQCGT_11"},
    {2067, "TQCGT_12c"},
    {2068, "TQCGT_19"},
    {2069, "TQCGT_20"},
    {2070, "TQCGT_58"},
    {2071, "TQCGT_48"},
    {2075, "TQCGT_36a"},
    {2081, "TQCGT_50"},
    {2090, "TQCGT_Forestry"},
    {2091, "TQCGT_11"},
    {2092, "TQCGT_12c"},
    {2093, "TQCGT_19"},
    {2094, "TQCGT_20"},
    {2095, "TQCGT_58"},
    {2096, "TQCGT_AnotherForestry"},
    {2097, "TQCGT_36"},
    {2098, "TQCGT_37"},
    {2101, "TQCGT02_05"},
    {2103, "TQCGT_62"},
    {2104, "TQCGT_64"},
    {2105, "TQCGT_65"},
    {2106, "TQCGT_66"},
    {2107, "TQCGT_67"},
    {2108, "TQCGTTofa_01"},
    {2109, "TQCGTTofa_02"},
    {2123, "TQCGT_70"},
    {2125, "TQCGTEventSelection"},
    {2126, "TQCGTSimpleWSShares_01"},
    {2127, "TQCGTSimpleWSShares_02"},
    {2128, "TQCGTSimpleWSOtherAssets_01"},
    {2129, "TQCGTSimpleWSOtherAssets_02"},
    {2130, "TQCGT_Summary"},
    {2131, "TQCGT_MfErrors"},
    {2140, "TQCGT_DirectDataEntrySummary"},
};
// Catches a row lost or added by accident, so change the count with the table. It does not notice
// a repeated number, of which the lookup would use the first row.
static_assert(std::size(kFactory) == 77);

TChildForm* CreateCGTScreenOfNumber(int n) { return CreateCGTScreen(n); }
// Hands the frame its way into this table during static initialisation, so no other code has to
// call the factory by name.
const bool kFactoryRegistered = [] {
  RegisterCGTScreenFactory(CreateCGTScreenOfNumber);
  return true;
}();
}  // namespace

// A linear search, so the rows need no order. 2010 and 2023 both give "TQCGT_11"; 2018 has no row
// and gives an empty string.
QString CGTScreenClassName(int ScreenNumber) {
  const auto* it = std::find_if(std::begin(kFactory), std::end(kFactory),
                                [ScreenNumber](const TFactoryEntry& e) { return e.screen == ScreenNumber; });
  return it == std::end(kFactory) ? QString() : QLatin1String(it->className);
}

TChildForm* CreateCGTScreen(int ScreenNumber) {
  const QString name = CGTScreenClassName(ScreenNumber);
  // A number without a row, such as 2018, stops here before any class is looked up.
  if (name.isEmpty()) return nullptr;
  // A class that nobody registered gives no screen: the frame then says "Page Index %d out of
  // range" and the user stays where they were.
  TChildForm* screen = CreateScreenByClassName(name, nullptr);
  // Set after construction, so it replaces a title the class gave itself; the test is needed
  // because an unregistered class leaves null here.
  if (screen) screen->setWindowTitle(QString::fromUtf8(ItemScreenCaption("18")));
  return screen;
}
