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

QList<QDomElement> ChildElements(const QDomNode& parent, const QString& tag) {
  QList<QDomElement> out;
  for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling())
    if (n.isElement() && n.toElement().tagName() == tag) out.append(n.toElement());
  return out;
}

int ScreenAttribute(const QDomElement& e) {
  const QString text = e.attribute(QStringLiteral("screen"));
  bool ok = false;
  const int n = text.toInt(&ok);
  if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
  return n;
}
}  // namespace

namespace {
QList<TNavItem> ReadScreenNavigation() {
  const TQivoXMLResource& doc = ScreenNavigationDocument();
  QList<TNavItem> items;
  for (const QDomElement& itemNode : ChildElements(doc.FindNode(QString()), QStringLiteral("TaxItem"))) {
    TNavItem item;
    item.id = itemNode.attribute(QStringLiteral("id"));
    item.name = itemNode.attribute(QStringLiteral("name"));
    item.screen = ScreenAttribute(itemNode);
    item.displayInSummaryGrid = itemNode.attribute(QStringLiteral("displayInSummaryGrid")) == QLatin1String("true");
    for (const QDomElement& s : ChildElements(itemNode, QStringLiteral("Section"))) {
      TNavSection section;
      section.id = s.attribute(QStringLiteral("id"));
      section.name = s.attribute(QStringLiteral("name"));
      section.itemNumber = s.attribute(QStringLiteral("itemNumber"));
      section.taxField = s.attribute(QStringLiteral("taxField"));
      section.incomeField = s.attribute(QStringLiteral("incomeField"));
      section.otherField = s.attribute(QStringLiteral("otherField"));
      const QList<QDomElement> screens = ChildElements(s, QStringLiteral("Screen"));
      if (!screens.isEmpty()) section.firstScreen = ScreenAttribute(screens.first());
      item.sections.append(section);
    }
    for (const QDomElement& s : ChildElements(itemNode, QStringLiteral("Screen")))
      item.screens.append(ScreenAttribute(s));
    items.append(item);
  }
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

void MoveInterviewTo(int screenNo) {
  SetInterviewPosition(screenNo);
  if (g_hooks.postShowCurrentScreen) g_hooks.postShowCurrentScreen();
}
