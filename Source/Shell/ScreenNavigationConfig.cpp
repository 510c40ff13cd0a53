/*
 * Reads the built-in navigation document into items and sections and answers questions about them:
 * which item has an id, what status a section has, whether it holds an amount. Parsing happens on
 * the first load and the result is kept, so later loads share it. An amount is reached from an
 * attribute's text through a field number to the field store, except for one field answered from
 * the part-year claim. The installed hooks live here too, and moving the interview means splitting
 * a screen number and then calling one of them.
 */
#include "ScreenNavigationConfig.h"

#include "ConvertError.h"
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "OtherItemAmounts.h"
#include "ProgramHooks.h"
#include "TaxQuestions.h"
#include "XMLResources.h"

#include <cmath>

namespace {
TSummaryScreenHooks g_hooks;

int ScreenAttribute(const TXmlTag& tag) {
  const QString text = tag.Attr(QLatin1StringView("screen"));
  bool ok = false;
  const int n = text.toInt(&ok);
  if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
  return n;
}

// The items (TaxItem elements of the document element), each with its sections (its Section
// elements) and the screens listed directly under it (its Screen elements); a section's first
// screen is that of its first Screen element.
QList<TNavItem> ReadScreenNavigation() {
  QList<TNavItem> items;
  TNavItem* item = nullptr;        // the open item
  TNavSection* section = nullptr;  // the open section of the open item, before its first screen
  ReadResourceTags(
      QStringLiteral("ScreenNavigation.xml"),
      [&](const TXmlTag& tag) {
        const QStringView name = tag.Name();
        if (tag.Depth() == 2 && name == u"TaxItem") {
          // The pointer into the list stays good because the next item is added only when another
          // TaxItem opens, and that replaces the pointer at once.
          item = &items.emplace_back();
          item->id = tag.Attr(QLatin1StringView("id"));
          item->name = tag.Attr(QLatin1StringView("name"));
          item->screen = ScreenAttribute(tag);
          item->displayInSummaryGrid = tag.Attr(QLatin1StringView("displayInSummaryGrid")) == u"true";
        } else if (tag.Depth() == 3 && item && name == u"Section") {
          section = &item->sections.emplace_back();
          section->id = tag.Attr(QLatin1StringView("id"));
          section->name = tag.Attr(QLatin1StringView("name"));
          section->itemNumber = tag.Attr(QLatin1StringView("itemNumber"));
          section->taxField = tag.Attr(QLatin1StringView("taxField"));
          section->incomeField = tag.Attr(QLatin1StringView("incomeField"));
          section->otherField = tag.Attr(QLatin1StringView("otherField"));
        } else if (tag.Depth() == 3 && item && name == u"Screen") {
          item->screens.append(ScreenAttribute(tag));
        } else if (tag.Depth() == 4 && section && name == u"Screen") {
          section->firstScreen = ScreenAttribute(tag);
          // Closing the section here makes later Screen elements fail the test above: a section
          // listing 501 and then 502 keeps 501.
          section = nullptr;
        }
      },
      [&](int depth) {
        // A section without a Screen ends here with firstScreen 0; otherwise a Screen deeper in
        // the next element could be credited to it.
        if (depth <= 3) section = nullptr;
        if (depth == 2) item = nullptr;
      });
  return items;
}
}  // namespace

QList<TNavItem> LoadScreenNavigation() {
  // The document is built into the program: its items are read once.
  static const QList<TNavItem> items = ReadScreenNavigation();
  return items;
}

const TNavItem* FindNavItem(const QList<TNavItem>& items, const QString& id) {
  for (const TNavItem& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

int NavFieldNumber(const QString& text) {
  // Empty is sorted out before parsing because toInt fails on it. A text of blanks only is not
  // empty, so it reaches the parse and throws.
  if (text.isEmpty()) return 0;
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
  return n;
}

int NavSectionStatus(const TNavSection& section) {
  const int q = StrToTaxQuestion(section.id);
  return q < 0 ? 0 : GetTaxQuestionStatus(static_cast<TTaxQuestion>(q));
}

// status is written before any return, so the caller can use it whatever the result. True with
// status 0 means that only an amount was found. The search stops at the first amount, so a
// malformed later attribute goes unnoticed.
bool NavSectionHasData(const TNavSection& section, int& status) {
  status = NavSectionStatus(section);
  if (status != 0) return true;
  for (const QString* f : {&section.taxField, &section.incomeField, &section.otherField})
    if (!f->isEmpty() && NavFieldAmount(NavFieldNumber(*f)) != 0) return true;
  return false;
}

double NavFieldAmount(int field) {
  // Field 883 holds the threshold the estimate used, 6,000 for every full-year resident: item A2
  // has an amount only where a part-year threshold is claimed.
  if (field == kTaxFreeThresholdField) return ClaimedPartYearThreshold();
  return GetFieldVal(field, true);
}

bool IsNavSummarySection(const TNavSection& section) { return section.id.contains(QLatin1String("summary")); }

// Rounds to as many decimals as the pattern has places, then drops trailing zeros beyond its '0'
// places, then groups by threes. 1234.5 becomes "1234.50" and ends as "1,234.50" under
// "###,###,##0.00" but as "1,234.5" under "###,###,###.##"; 0.25 gives ".25" under the latter,
// which has no '0' before the point.
QString FormatFloat(const QString& pattern, double value) {
  const int point = pattern.indexOf(QLatin1Char('.'));
  const QString intPart = point < 0 ? pattern : pattern.left(point);
  const QString fracPart = point < 0 ? QString() : pattern.mid(point + 1);
  const int required = static_cast<int>(fracPart.count(QLatin1Char('0')));
  const int decimals = static_cast<int>(fracPart.size());
  const bool thousands = intPart.contains(QLatin1Char(','));
  const bool intDigit = intPart.contains(QLatin1Char('0'));

  const QString fixed = FormatFixed(std::fabs(value), decimals);
  const int dot = fixed.indexOf(QLatin1Char('.'));
  QString whole = dot < 0 ? fixed : fixed.left(dot);
  QString frac = dot < 0 ? QString() : fixed.mid(dot + 1);
  while (frac.size() > required && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
  const bool zero = whole.count(QLatin1Char('0')) == whole.size() && frac.count(QLatin1Char('0')) == frac.size();
  if (whole == QLatin1String("0") && !intDigit) whole.clear();
  if (thousands)
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char(','));
  QString out = whole;
  if (!frac.isEmpty()) out += QLatin1Char('.') + frac;
  // The sign depends on the rounded digits: -0.004 with two decimals is written without a minus.
  if (value < 0 && !zero) out.prepend(QLatin1Char('-'));
  return out;
}

void SetSummaryScreenHooks(TSummaryScreenHooks hooks) { g_hooks = std::move(hooks); }
TSummaryScreenHooks& SummaryScreenHooks() { return g_hooks; }
// The pre-fill configuration text has no provider yet; every other hook is the program's.
const TProgramHookRegistration kSummarySeam("SetSummaryScreenHooks", [] {
  return g_hooks.recalcDerivedFields && g_hooks.calcTaxEstimate && g_hooks.postShowCurrentScreen &&
         g_hooks.setCurrentScreenNo && g_hooks.titleColor && g_hooks.hideHelpButton && g_hooks.showHelpTopic;
});

void SetInterviewPosition(int screenNo) {
  CurrentPage = screenNo / 100;
  CurrentSubScreen = screenNo % 100;
}

// The position is set first, so that the frame finds the new screen when it is told to show the
// current one. 3501 becomes page 35, sub-screen 1.
void MoveInterviewTo(int screenNo) {
  SetInterviewPosition(screenNo);
  if (g_hooks.postShowCurrentScreen) g_hooks.postShowCurrentScreen();
}
