#pragma once
// Shared lists that many screens use: the personal titles, the occupation code tree with its
// help links, the industry code list, and small list and document helpers.

#include <QDomNode>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// ---- personal titles (117 rows: title and abbreviation) ------------------------------------
constexpr int TITLE_COUNT = 117;
// Clears the list and fills it with the titles (fullTitles) or abbreviations, in table order.
void FillTitleList(QStringList& list, bool fullTitles);
// The title and abbreviation of a row; both empty for -1 (or any index outside the table).
void GetTitle(int index, QString& title, QString& abbreviation);
// The row whose abbreviation equals `s` exactly (case counts); -1 when none.
int IndexOfTitleAbbreviation(const QString& s);

// The first index whose item begins with `s`, ignoring case; -1 when `s` is empty or none does.
int IndexOfPrefix(const QStringList& items, const QString& s);

// The first child element of `node` named `name`; a null node when none.
QDomElement FindChildByName(const QDomNode& node, const QString& name);
// The first child element whose attribute `attrName` equals `value`; a null node when none.
QDomElement FindChildByAttribute(const QDomNode& node, const QString& attrName, const QString& value);

// ---- occupations (resource OccupationCodes) --------------------------------------------------
// A list of names, each with a list of texts attached.
using TNamedLists = QList<QPair<QString, QStringList>>;

// Appends the name of every occupation, in document order.
void LoadOccupationNames(QStringList& list);
// For every occupation with sub-occupations: finds or adds its name in `groups` and appends
// the sub-occupation names to its attached list.
void LoadOccupationGroups(TNamedLists& groups);
// The help topic ids of the occupation or sub-occupation named by "name|subname"; empty when
// either is not found; no list at all for an empty pair.
std::optional<QStringList> GetOccupationHelpLinks(const QString& namePair);
// GetOccupationHelpLinks of the return's occupation (fields 587 and 2299).
std::optional<QStringList> GetReturnOccupationHelpLinks();
// The help topics of the occupation groups: each topic id with [its group's text, its help id]
// attached, in document order. The text is what a screen shows for the topic; the id is not.
void LoadHelpLinkTopics(TNamedLists& topics);
// True when an occupation without sub-occupations, or a sub-occupation, has this code.
// Throws EOccupationCodeError when `code` is not a number.
bool IsValidOccupationCode(const QString& code);
// The code of the occupation (without sub-occupations) or of the named sub-occupation;
// -1 when not found.
int GetOccupationCode(const QString& namePair);

class EOccupationCodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---- industry codes (resource ANZSIC) --------------------------------------------------------
struct TIndustryCode {
  QString description;
  int code = 0;
};
// Builds the industry list on first use; later calls do nothing.
void LoadIndustryCodes();
// The industry list, sorted by description ignoring case; empty until LoadIndustryCodes.
const std::vector<TIndustryCode>& IndustryCodes();
