/*
 * Answers lookups on three kinds of reference data: a compiled-in title table, an occupation tree
 * read from XML, and an industry list read from a text resource. Each public occupation function
 * gets the document through LoadOccupationDocument, walks it with the small child-element helpers
 * and copies strings out, so no part of the tree is kept here between calls. A "name|subname" pair
 * is the key into that tree, and FindOccupationEntry settles which level of it answers. The
 * industry list is instead built once and kept, so LoadIndustryCodes has to run before
 * IndustryCodes returns any rows.
 */
#include "CommonLists.h"

#include "FieldStore.h"
#include "ResourceFiles.h"
#include "Windows1252.h"
#include "XMLResources.h"

#include <QDomDocument>
#include <algorithm>
#include <array>
#include <memory>

namespace {

struct TTitleRow {
  const char* title;
  const char* abbreviation;
};

// A row's position is the index that GetTitle takes and IndexOfTitleAbbreviation returns, so
// inserting or moving a row changes what an index means. TITLE_COUNT must change along with the
// rows: too many rows do not compile, while too few leave null pointers at the end.
constexpr std::array<TTitleRow, TITLE_COUNT> kTitles = {{
    {"Abbot", "ABBOT"},
    {"Able Seaman", "AB"},
    {"Admiral", "ADMIRAL"},
    {"Air Chief Marshal", "ACM"},
    {"Air Commodore", "AIR CDRE"},
    {"Air Marshal", "AM"},
    {"Air Vice Marshal", "AVM"},
    {"Airman/Aircraftman", "AC"},
    {"Alderman", "ALDERMAN"},
    {"Archbishop", "ARCHBISHOP"},
    {"Archdeacon", "ARCHDEACON"},
    {"Associate Professor", "ASSOC PROF"},
    {"Baron", "BARON"},
    {"Baroness", "BARONESS"},
    {"Bishop", "BISHOP"},
    {"Brigadier", "BRIG"},
    {"Brother", "BR"},
    {"Cadet", "CDT"},
    {"Canon", "CANON"},
    {"Captain", "CAPT"},
    {"Cardinal", "CARDINAL"},
    {"Chaplain", "CHAP"},
    {"Chief Petty Officer", "CPO"},
    {"Colonel", "COL"},
    {"Commander", "CMDR"},
    {"Commissioner", "CMM"},
    {"Commodore", "CDRE"},
    {"Constable", "CONST"},
    {"Corporal", "CPL"},
    {"Count", "COUNT"},
    {"Countess", "COUNTESS"},
    {"Dame", "DAME"},
    {"Deacon", "DEACON"},
    {"Deaconess", "DEACONESS"},
    {"Dean", "DEAN"},
    {"Deputy Superintendent", "DEPUTY SUPT"},
    {"Doctor", "DR"},
    {"Duchess", "DUCHESS"},
    {"Duke", "DUKE"},
    {"Earl", "EARL"},
    {"Executor for", "EF"},
    {"Father", "FR"},
    {"Flight Lieutenant", "FLT LT"},
    {"Flight Sergeant", "FSGT"},
    {"Flying Officer", "FLGOFF"},
    {"General", "GEN"},
    {"Group Captain", "GP CAPT"},
    {"Gunner", "GNR"},
    {"His/Her Royal Highness", "HRH"},
    {"Honourable", "HON"},
    {"Honourable Judge", "HON JUDGE"},
    {"Honourable Justice", "HON JUST"},
    {"Inspector", "INSP"},
    {"Judge", "JUDGE"},
    {"Justice", "JUST"},
    {"Lady", "LADY"},
    {"Lance Bombardier", "LBDR"},
    {"Lance Corporal", "LCPL"},
    {"Leading Aircraftman", "LAC"},
    {"Leading Aircraftwoman", "LACW"},
    {"Leading Seaman", "LS"},
    {"Lieutenant", "LT"},
    {"Lieutenant Colonel", "LT COL"},
    {"Lieutenant Commander", "LT CMDR"},
    {"Lieutenant General", "LT GEN"},
    {"Lord", "LORD"},
    {"Madam", "MADAM"},
    {"Major", "MAJ"},
    {"Major General", "MAJ GEN"},
    {"Master", "MASTER"},
    {"Matron", "MATRON"},
    {"Mayor", "MAYOR"},
    {"Mayoress", "MAYORESS"},
    {"Midshipman", "MIDN"},
    {"Miss", "MISS"},
    {"Monsignor", "MON"},
    {"Most Reverend", "MOST REV"},
    {"Mr", "MR"},
    {"Mrs", "MRS"},
    {"Ms", "MS"},
    {"Pastor", "PASTOR"},
    {"Patriarch", "PATRIARCH"},
    {"Petty Officer", "PO"},
    {"Pilot Officer", "PLT OFF"},
    {"Prior", "PRIOR"},
    {"Private", "PTE"},
    {"Professor", "PROF"},
    {"Rabbi", "RABBI"},
    {"Rear Admiral", "RADM"},
    {"Rector", "RECTOR"},
    {"Representative for", "RF"},
    {"Reverend", "REV"},
    {"Right Honourable", "RT HON"},
    {"Right Reverend", "RT REV"},
    {"Right Reverend Bishop", "RT REV BISHOP"},
    {"Right Reverend Monsignor", "RT REV MON"},
    {"Seaman", "SMN"},
    {"Second Lieutenant", "2LT"},
    {"Senator", "SEN"},
    {"Senior Constable", "SNR CONST"},
    {"Sergeant", "SGT"},
    {"Sir", "SIR"},
    {"Sister", "SR"},
    {"Squadron Leader", "SQN LDR"},
    {"Staff Sergeant", "SSGT"},
    {"Sub Lieutenant", "SBLT"},
    {"Superintendent", "SUPR"},
    {"Swami", "SWAMI"},
    {"Trustee for", "TF"},
    {"Very Reverend", "VERY REV"},
    {"Vicar", "VICAR"},
    {"Vice Admiral", "VADM"},
    {"Viscount", "VISCOUNT"},
    {"Warrant Officer", "WO"},
    {"Warrant Officer Class 1", "WO1"},
    {"Warrant Officer Class 2", "WO2"},
    {"Wing Commander", "WG CDR"},
}};

// ---- occupation document ----

QDomDocument LoadOccupationDocument() { return TQivoXMLResource(QStringLiteral("OccupationCodes"), true).Document(); }

QDomElement Occupations(const QDomDocument& doc) {
  return FindChildByName(doc.documentElement(), QStringLiteral("occupations"));
}

// The match is exact and case-sensitive: "true" or a missing attribute makes the occupation count
// as one without sub-occupations.
bool HasChildren(const QDomElement& occupation) {
  return occupation.attribute(QStringLiteral("hasChild")) == QLatin1String("True");
}

// Visits direct children only. The callback cannot end the walk, since a return inside it merely
// moves on to the next element. A null node has no children, so a missing parent gives no calls
// and needs no check by the caller.
template <typename F>
void ForEachChildElement(const QDomNode& node, const QString& name, F&& f) {
  for (QDomElement e = node.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name)) f(e);
}

// Splits at the first bar only: "Driver|Taxi" has its bar at 6 and gives "Driver" and "Taxi",
// while "A|B|C" gives "A" and "B|C".
void SplitNamePair(const QString& pair, QString& name, QString& subname) {
  const qsizetype bar = pair.indexOf(u'|');
  if (bar < 0) {
    name = pair;
    // Cleared so that a pair without a bar does not leave the caller's earlier subname in place.
    subname.clear();
  } else {
    name = pair.left(bar);
    subname = pair.mid(bar + 1);
  }
}

// The element that carries the code and help links of a name pair: the occupation itself when
// it has no sub-occupations, else the named sub-occupation. Null when not found.
QDomElement FindOccupationEntry(const QDomElement& occupations, const QString& namePair) {
  QString name, subname;
  SplitNamePair(namePair, name, subname);
  const QDomElement occupation = FindChildByAttribute(occupations, QStringLiteral("name"), name);
  // An occupation without sub-occupations is the answer whatever the subname says. One with them
  // never answers for itself, so its bare name without a subname does not fall back to the
  // occupation.
  if (occupation.isNull() || !HasChildren(occupation)) return occupation;
  return FindChildByAttribute(FindChildByName(occupation, QStringLiteral("codes")), QStringLiteral("name"), subname);
}

QStringList HelpLinkNames(const QDomElement& entry) {
  QStringList names;
  ForEachChildElement(FindChildByName(entry, QStringLiteral("helpLinks")), QStringLiteral("helplink"),
                      [&](const QDomElement& link) { names << link.attribute(QStringLiteral("name")); });
  return names;
}

// A null pointer means the list has not been built yet, which is different from a list that was
// built and holds no rows. LoadIndustryCodes relies on this to run its work once.
std::unique_ptr<std::vector<TIndustryCode>>& IndustryList() {
  static std::unique_ptr<std::vector<TIndustryCode>> list;
  return list;
}

// The industry document is a Windows-1252 text; its only characters outside ASCII are the en
// dash and the right single quote, which become "-" and "'".
QString DecodeIndustryLine(const QByteArray& bytes) {
  // The en dash and the right single quote of the code page become their plain forms.
  return FromWindows1252(bytes).replace(QChar(0x2013), QChar('-')).replace(QChar(0x2019), QChar('\''));
}

}  // namespace

void FillTitleList(QStringList& list, bool fullTitles) {
  list.clear();
  // Either form is added in table order, so a position in the filled list can be passed to
  // GetTitle unchanged.
  for (const TTitleRow& row : kTitles) list << QString::fromLatin1(fullTitles ? row.title : row.abbreviation);
}

void GetTitle(int index, QString& title, QString& abbreviation) {
  // The -1 that IndexOfTitleAbbreviation returns for no match can be passed straight in and ends
  // here.
  if (index < 0 || index >= TITLE_COUNT) {
    title.clear();
    abbreviation.clear();
    return;
  }
  title = QString::fromLatin1(kTitles[static_cast<size_t>(index)].title);
  abbreviation = QString::fromLatin1(kTitles[static_cast<size_t>(index)].abbreviation);
}

int IndexOfTitleAbbreviation(const QString& s) {
  for (int i = 0; i < TITLE_COUNT; ++i)
    if (s == QLatin1String(kTitles[static_cast<size_t>(i)].abbreviation)) return i;
  return -1;
}

int IndexOfPrefix(const QStringList& items, const QString& s) {
  // Every string starts with the empty string, so without this test an empty search would match
  // item 0.
  if (s.isEmpty()) return -1;
  for (int i = 0; i < items.size(); ++i)
    if (items[i].startsWith(s, Qt::CaseInsensitive)) return i;
  return -1;
}

QDomElement FindChildByName(const QDomNode& node, const QString& name) {
  for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
    if (e.nodeName() == name) return e;
  return {};
}

// The attribute has to be present as well as equal. QDom reads an absent attribute as empty text,
// so an empty `value` would otherwise match the first element that lacks the attribute.
QDomElement FindChildByAttribute(const QDomNode& node, const QString& attrName, const QString& value) {
  for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
    if (e.hasAttribute(attrName) && e.attribute(attrName) == value) return e;
  return {};
}

void LoadOccupationNames(QStringList& list) {
  const QDomDocument doc = LoadOccupationDocument();
  // Names are added after whatever the list already holds; a caller that wants a fresh list clears
  // it first.
  ForEachChildElement(Occupations(doc), QStringLiteral("occupation"),
                      [&](const QDomElement& e) { list << e.attribute(QStringLiteral("name")); });
}

void LoadOccupationGroups(TNamedLists& groups) {
  const QDomDocument doc = LoadOccupationDocument();
  ForEachChildElement(Occupations(doc), QStringLiteral("occupation"), [&](const QDomElement& occupation) {
    if (!HasChildren(occupation)) return;
    const QString name = occupation.attribute(QStringLiteral("name"));
    // Occupations that share a name are merged into one group. Groups the caller passed in are
    // matched too, so a second call with the same list appends the sub-occupation names again.
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == name; });
    if (it == groups.end()) {
      groups.append({name, QStringList()});
      // Appending can move the list's storage, so the iterator is taken again before it is used
      // below.
      it = groups.end() - 1;
    }
    ForEachChildElement(FindChildByName(occupation, QStringLiteral("codes")), QStringLiteral("code"),
                        [&](const QDomElement& code) { it->second << code.attribute(QStringLiteral("name")); });
  });
}

std::optional<QStringList> GetOccupationHelpLinks(const QString& namePair) {
  if (namePair.isEmpty()) return std::nullopt;
  const QDomDocument doc = LoadOccupationDocument();
  const QDomElement entry = FindOccupationEntry(Occupations(doc), namePair);
  if (entry.isNull()) return QStringList();
  return HelpLinkNames(entry);
}

std::optional<QStringList> GetReturnOccupationHelpLinks() {
  // The bar is added even when both fields are blank, so the pair is not empty and the lookup
  // always runs.
  return GetOccupationHelpLinks(GetFieldStr(587) + u'|' + GetFieldStr(2299));
}

void LoadHelpLinkTopics(TNamedLists& topics) {
  const QDomDocument doc = LoadOccupationDocument();
  ForEachChildElement(FindChildByName(doc.documentElement(), QStringLiteral("helpLinks")), QStringLiteral("helpLink"),
                      [&](const QDomElement& link) {
                        // The attached list has two places, text first and help id second. A
                        // missing attribute fills its place with an empty string, so the positions
                        // hold.
                        topics.append({link.attribute(QStringLiteral("topicId")),
                                       {link.attribute(QStringLiteral("occupationSummary")),
                                        link.attribute(QStringLiteral("helpId"))}});
                      });
}

bool IsValidOccupationCode(const QString& code) {
  bool ok = false;
  // Codes are compared as numbers, so " 0123 " and "123" ask for the same code. Text that is not a
  // number throws before the document is loaded.
  const int wanted = code.trimmed().toInt(&ok);
  if (!ok) throw EOccupationCodeError("'" + code.toStdString() + "' is not a valid integer value");
  const QDomDocument doc = LoadOccupationDocument();
  bool found = false;
  ForEachChildElement(Occupations(doc), QStringLiteral("occupation"), [&](const QDomElement& occupation) {
    // The walk cannot be stopped early, so once a match is found the remaining occupations are
    // passed over here.
    if (found) return;
    if (!HasChildren(occupation)) {
      found = occupation.attribute(QStringLiteral("code")).toInt() == wanted &&
              occupation.hasAttribute(QStringLiteral("code"));
      return;
    }
    ForEachChildElement(
        FindChildByName(occupation, QStringLiteral("codes")), QStringLiteral("code"), [&](const QDomElement& c) {
          // The presence test matters because an absent code would read as 0 and match a wanted
          // code of 0.
          if (c.hasAttribute(QStringLiteral("code")) && c.attribute(QStringLiteral("code")).toInt() == wanted)
            found = true;
        });
  });
  return found;
}

int GetOccupationCode(const QString& namePair) {
  const QDomDocument doc = LoadOccupationDocument();
  const QDomElement entry = FindOccupationEntry(Occupations(doc), namePair);
  if (entry.isNull() || !entry.hasAttribute(QStringLiteral("code"))) return -1;
  bool ok = false;
  const int code = entry.attribute(QStringLiteral("code")).toInt(&ok);
  // A code attribute that is not a number gives the same -1 as an entry that was not found.
  return ok ? code : -1;
}

void LoadIndustryCodes() {
  auto& list = IndustryList();
  if (list) return;
  list = std::make_unique<std::vector<TIndustryCode>>();
  const QList<QByteArray> raw = LoadResourceBytes(QStringLiteral("ANZSIC")).split('\n');
  QStringList lines;
  for (QByteArray line : raw) {
    // Splitting at the line feed leaves the carriage return of a CR LF ending on the line, where
    // it would become part of the description.
    if (line.endsWith('\r')) line.chop(1);
    lines << DecodeIndustryLine(line);
  }
  // A text ending in a line break has no empty line after it.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  // Lines come in pairs, the code and then its description. The lines "12", "Beta", "7", "alpha"
  // give two rows, which the sort below puts as alpha (7), Beta (12). A last line without a
  // partner is left out.
  for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
    bool ok = false;
    const int code = lines[i].toInt(&ok);
    // A pair whose first line is not a number is skipped whole, and the step of two keeps the
    // later pairs aligned.
    if (!lines[i].isEmpty() && ok) list->push_back({lines[i + 1], code});
  }
  // The stable sort keeps rows whose descriptions differ only in case in their resource order.
  std::stable_sort(list->begin(), list->end(), [](const TIndustryCode& a, const TIndustryCode& b) {
    return a.description.compare(b.description, Qt::CaseInsensitive) < 0;
  });
}

// Before the load this refers to a separate empty vector, which stays empty. A reference taken
// then does not see the rows later, so call this again after LoadIndustryCodes.
const std::vector<TIndustryCode>& IndustryCodes() {
  static const std::vector<TIndustryCode> empty;
  const auto& list = IndustryList();
  return list ? *list : empty;
}
