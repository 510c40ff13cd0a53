#pragma once
// The pre-fill configuration: which kinds of data a download brings, what happened to each at
// the last download, and the information-only data the user must look at. The program carries
// a default copy as the resource PREFILLCONFIG; once the return has a copy of its own (list
// field 2330, one line of XML text per line) that copy is the configuration of the return.
//
// Only the readers and the one writer that the print screens use are here; the download is
// the pre-fill service's work.

#include "uQivoXMLResource.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The configuration of the return: its own copy in field 2330, else the resource.
std::unique_ptr<TQivoXMLResource> GetPrefillConfig();
// Stores the document as the return's copy (field 2330).
void SavePrefillConfig(const TQivoXMLResource& config);

// Flags of the element Prefill read as true unless their text is exactly "false".
bool IsRolloverPTRKAnswered();
// Sets an attribute of the element Prefill ("true"/"false") and stores the return's copy.
void SetPrefillFlag(const QString& attrName, bool value);

// The information-only items. Their flags read "true"/"false" in any letter case or as a
// number (0 false); any other text throws EConvertError.
bool InformationOnlyItemHasData(const QString& className);
bool IsInformationOnlyItemReviewed(const QString& className);
// Sets "reviewed" of the first item of that class ("-1" or "0") and stores the copy; a class
// that is not listed changes nothing but the copy is still stored.
void SetInformationOnlyItemReviewed(const QString& className, bool reviewed);
bool HasUnreviewedInformationOnlyData();
bool AnyInformationOnlyItemHasData();
bool HasUpdatedInformationOnlyData();

// Attribute `attrName` of the last Prefill data item whose id is `itemId`; empty when none.
QString GetPrefillItemAttribute(const QString& attrName, const QString& itemId);

// The data items of the element Prefill and of the element InformationOnly in document order:
// every attribute by name.
struct TPrefillDataItem {
  QString itemClass, id, description, prefillStatus, showInSummaryScreen, messageSegmentTag;
  QString hasData, reviewed, updated;  // information-only items
};
std::vector<TPrefillDataItem> PrefillDataItems();
std::vector<TPrefillDataItem> InformationOnlyDataItems();

// The text-to-Boolean rule of the information-only flags.
bool PrefillFlagValue(const QString& text);
