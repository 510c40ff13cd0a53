#pragma once
// The interview navigation document ("ScreenNavigation"): the items of the return in interview
// order, their sections with the fields that carry each section's amounts and the first screen
// of each section. The summary screens read it, together with the few services of the
// interview frame and the tax calculation that they call through installed hooks.

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

struct TNavSection {
  QString id;                                 // a question identifier of the question catalogue
  QString name;                               // caption
  QString itemNumber;                         // "1", "D1", "T14", ... or empty
  QString taxField, incomeField, otherField;  // field numbers as text, or empty
  int firstScreen = 0;                        // screen number of its first screen; 0 when it has none
};

struct TNavItem {
  QString id;
  QString name;
  int screen = 0;
  bool displayInSummaryGrid = false;
  QList<TNavSection> sections;
  QList<int> screens;  // screens listed directly under the item
};

// The navigation document's items (comments skipped), read once: the document is built into the
// program. Throws EQivoXMLResourceError when the document is missing or malformed.
QList<TNavItem> LoadScreenNavigation();
// The item of that id; null when there is none.
const TNavItem* FindNavItem(const QList<TNavItem>& items, const QString& id);

// A field attribute as a field number; 0 for an empty attribute. Throws EConvertError for a
// text that is not a number.
int NavFieldNumber(const QString& text);
// The question status of a section (0 no data, 1 needs review, 2 has data); 0 for an id that
// names no question.
int NavSectionStatus(const TNavSection& section);
// A section has data when its question has a status, or when its tax, income or other field
// (tried in that order) holds an amount other than 0 (the entered-zero marker read as 0).
bool NavSectionHasData(const TNavSection& section, int& status);
// The amount an item of the navigator shows from one of its fields (the entered-zero marker read
// as 0); for the tax-free threshold, the part-year threshold claimed at item A2.
constexpr int kTaxFreeThresholdField = 883;
double NavFieldAmount(int field);
// A summary section (its id contains "summary") is never a row of a summary.
bool IsNavSummarySection(const TNavSection& section);

// A number in a display pattern of '#', '0', ',' and '.': "###,###,##0.00", "###,###,###",
// "###,###,###.##", "###,###,###.00", "###,###,##0.##". '#' digits are optional (a value that
// rounds to 0 under "###,###,###" gives an empty text), '0' digits are always written; halves
// round away from zero.
QString FormatFloat(const QString& pattern, double value);

// What the summary and section screens need from the interview frame and the tax calculation.
// The frame and the calculation install them at start-up; a hook not installed does nothing.
struct TSummaryScreenHooks {
  std::function<void()> recalcDerivedFields = {};    // RecalcDerivedFields
  std::function<void()> calcTaxEstimate = {};        // CalcTaxEstimate
  std::function<void()> postShowCurrentScreen = {};  // post the frame's "show the current screen" message (1027)
  std::function<void(int screenNo)> setCurrentScreenNo = {};  // the frame's CurrentScreenNo
  std::function<uint32_t()> titleColor = {};                  // colour of the frame's title label, 0xRRGGBB
  std::function<void()> hideHelpButton = {};                  // hides the frame's help button (BtnIntHelp)
  std::function<QString()> prefillConfigXml = {};             // XML text of GetPrefillConfig
  std::function<void(int topic)> showHelpTopic = {};          // opens a help topic (a "J" jump of a label)
};
void SetSummaryScreenHooks(TSummaryScreenHooks hooks);
TSummaryScreenHooks& SummaryScreenHooks();

// Moves the interview to a screen number (page = n div 100, sub-screen = n mod 100) and posts
// the frame's show message.
void MoveInterviewTo(int screenNo);
// Sets the position only (a Next hook: the frame shows the position after the hook returns).
void SetInterviewPosition(int screenNo);
