#pragma once
// The pre-fill configuration: which kinds of data a download brings, what happened to each at
// the last download, and the information-only data the user must look at. The program carries
// a default copy as the resource PREFILLCONFIG; once the return has a copy of its own (list
// field 2330, one line of XML text per line) that copy is the configuration of the return.
//
// Here too: the base of the section classes that take each kind of downloaded data into the
// return, the two interfaces through which the download drives them, their registry by class
// name, and the stored downloads (list fields holding XML documents).

#include "FieldRoutines.h"
#include "PrefillConfigCopy.h"
#include "PrefillWireFormat.h"
#include "XMLResources.h"

#include <QDateTime>
#include <QHash>
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

// The configuration of the return (GetPrefillConfig) for a reader that only looks at it: read once
// for as long as field 2330 stays the same (the reference holds until the next call; throws as
// GetPrefillConfig does).
const TQivoXMLResource& PrefillConfigToRead();
// The text of that configuration, not read: for a reader that builds its own document of it.
QString PrefillConfigText();
// The configuration a download writes: the return's copy, or, when that copy cannot be read
// (damaged, or past the limits of a kept configuration) or could not be kept with a download's
// statuses and messages at their longest in it, the program's own, stored as the copy at once, as
// a download writes it for a return that never downloaded.
std::unique_ptr<TQivoXMLResource> GetPrefillConfigForDownload();
// The most of an office's message that the configuration keeps for an item (a longer one is cut).
constexpr qsizetype kKeptPrefillMessageLength = 1000;

// Flags of the element Prefill read as true unless their text is exactly "false".
bool IsRolloverPTRKAnswered();
// Sets an attribute of the element Prefill ("true"/"false") and stores the return's copy.
void SetPrefillFlag(const QString& attrName, bool value);
// itPrePop: hasPrefillData; itRollover: hasRolloverData; itInformationOnly:
// hasInformationOnlyData (itManual has none: false).
bool HasImportedData(TImportType kind);
// lastAttemptedDateTime of Prefill is not blank; true too for a copy that cannot be read (the
// download status says so, and a download replaces it).
bool HasPrefillBeenAttempted();
// Writes `when` as "dd/mm/yyyy hh:mm:ss" into lastAttemptedDateTime of the configuration a
// download writes (GetPrefillConfigForDownload) and stores the copy.
void SetPrefillAttemptDateTime(const QDateTime& when);

// The information-only items. Their flags read "true"/"false" in any letter case or as a
// number (0 false); any other text throws EConvertError.
bool InformationOnlyItemHasData(const QString& className);
bool IsInformationOnlyItemReviewed(const QString& className);
// Sets "reviewed" of the first item of that class ("-1" or "0") and stores the copy; a class
// that is not listed changes nothing but the copy is still stored. A copy that could not be kept
// so marked is treated as one that cannot be read: the program's own configuration, so marked,
// takes its place.
void SetInformationOnlyItemReviewed(const QString& className, bool reviewed);
// The same for several classes, the copy read and stored once.
void SetInformationOnlyItemsReviewed(const QStringList& classNames, bool reviewed);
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
// The prefillStatus of the last pre-fill item of that class (its class trimmed first, when
// trimmed), as a number; 0 when there is none.
int PrefillItemStatusOfClass(const QString& className, bool trimmed);
std::vector<TPrefillDataItem> InformationOnlyDataItems();

// The text-to-Boolean rule of the information-only flags.
bool PrefillFlagValue(const QString& text);

// ---- pre-fill status -----------------------------------------------------------------------------

enum TPrefillStatus {
  psNoData = 0,
  psDownloaded = 1,
  psNoUpdate = 2,
  psUpdated = 3,
  psError = 4,
  psDataIntegrityError = 5,
  psMessageD = 6,
};

// ---- stored downloads ----------------------------------------------------------------------------
//
// A stored download is the lines of an XML document in a list field: the element Root in the
// namespace "urn:TestNamespace" holding one object written exactly as it travels in the service
// message (element named after its type). Characters outside ASCII and line breaks inside texts
// are written as character references, so the document survives the return file's code page as
// one line. Reading goes through the hardened reader of the services; a field without a list or
// a document that does not read gives nothing.

constexpr int PREFILL_RESPONSE_FIELD = 2338;
constexpr int PREFILL_ITRDATA_FIELD = 2391;

// Takes a reply (or a stored download) into the shape the sections read: an empty list is an
// absent one (an empty wrapper and an absent element are one value), and every amount must be a
// decimal number within the program's money range; a message holding one that is not is
// damaged whole (ESoapReadError), so that nothing of it is written into the return.
void TakeInReply(prefill::PrefillProxyResponse& response);
void TakeInReply(prefill::ITRDataType& data);

// The stored form of the two kinds of object the program keeps.
void SaveRemotableToField(const prefill::ITRDataType& data, int fieldNo);
void SaveRemotableToField(const prefill::PrefillProxyResponse& response, int fieldNo);
// The whole response in field 2338, and back; nothing when the field holds no readable one.
// itrDataAsStored: the response's ITRData is the data last stored in field 2391 (its text there
// is written again without writing the data again).
void SavePrefillResponse(const prefill::PrefillProxyResponse& response, bool itrDataAsStored = false);
// The same for objects the caller shares: they are kept as they are to be read back, not copied.
void SaveRemotableToField(std::shared_ptr<const prefill::ITRDataType> data, int fieldNo);
void SavePrefillResponse(std::shared_ptr<const prefill::PrefillProxyResponse> response, bool itrDataAsStored);
std::optional<prefill::PrefillProxyResponse> LoadPrefillResponse();
// An ITRDataType kept in a list field (2391 or an item's part); nothing when none.
std::optional<prefill::ITRDataType> LoadITRDataFromField(int fieldNo);
// The stored response holds client details with a family name.
bool PrefillHasClientDetails();

// ---- the section classes -------------------------------------------------------------------------

// Base of the classes that handle one kind of downloaded data (one per configuration item). A
// section lives for one item of one download, one information-only query or one summary line.
// Looks for a downloaded record among the pre-filled rows (source cell "0") of a table list
// `width` cells a row: the first such row that `matches` is its row, and counts in `changed`
// when one of the `compared` cells, trimmed, differs from its downloaded text; a record without
// a row (or without a list) counts in `added`.
void CountPrefilledRecord(const QStringList* list, int width, int sourceCell,
                          const std::function<bool(const QStringList& cells)>& matches,
                          const QList<std::pair<int, QString>>& compared, int& changed, int& added);

// The pre-filled rows of a table list (source cell "0") by the text of one cell, each text's rows
// in table order: made once for a comparison of every downloaded record with the table.
class TPrefilledRows {
 public:
  TPrefilledRows(const QStringList* list, int width, int sourceCell, int keyCell);
  // As CountPrefilledRecord, among the rows whose key cell is exactly `key`; `matches` must hold
  // only for such rows.
  void Count(const QString& key, const std::function<bool(const QStringList& cells)>& matches,
             const QList<std::pair<int, QString>>& compared, int& changed, int& added) const;

 private:
  const QStringList* FList;
  int FWidth;
  QHash<QString, std::vector<qsizetype>> FRows;
};

class TPrefillSection {
 public:
  virtual ~TPrefillSection() = default;

  const prefill::PrefillProxyResponse* Response = nullptr;  // not owned
  QString Id;                                               // the item's id; set before a summary line is asked for
  bool Changed = false;                                     // the summary line counted a changed record
  bool FromZRVService = false;

  // Keeps the response and clears Changed.
  void SetResponse(const prefill::PrefillProxyResponse* response);
  // 0, 1, 4 or 6 from the process messages (the first pass looks for the letter "D", the second
  // decides by general errors, the item's own message and the Medicare codes); message is left
  // as it was when no message decides (result 1).
  int GetResponseStatus(const QString& errorCodePrefix, QString& message) const;
  // The decimal as a number (floored with wholeDollars); exactly 0 gives the entered-zero marker.
  static double DecimalToAmount(const TXSDecimal& decimal, bool wholeDollars);
  // id|1|changed|new|extra1|extra2|unchanged|(total != new)|^ ; sets Changed to changed > 0.
  void BuildSummaryLine(const QString& id, int total, int changed, int added, int extra1, int extra2, QString& line);
  // Stores the ITRDataType of field 2391 with every element but propName emptied into fieldNo.
  void SaveSectionData(const QString& propName, int fieldNo);
  // The sections' shared rule "download status by date and count" for the ITRData element
  // `element` with its date element: 0 when the download lacks either; 1 when there is no
  // previous download with that date or the item's stored part (segmentField) holds no records;
  // 3 when the dates or the numbers of records differ; else 2.
  int StatusByDateAndCount(const prefill::PrefillProxyResponse* previous, const QString& element,
                           const QString& dateElement, int segmentField) const;
};

// The records of an ITRData element (an array's items; 1 for a present object, 0 when absent),
// and the date of a date element (invalid when absent).
int ITRDataRecordCount(const prefill::ITRDataType& data, const QString& element);
QDateTime ITRDataDate(const prefill::ITRDataType& data, const QString& dateElement);

// The sections that write into the return.
class IPrefillSection {
 public:
  virtual ~IPrefillSection() = default;
  virtual void ApplyToReturn() = 0;
  virtual void RemovePrefilledRows() = 0;
  // 0 to 3 (or 5) by comparing the download with the previous one (null when none).
  virtual int GetDownloadStatus(const prefill::PrefillProxyResponse* previous) = 0;
  virtual void CompareWithReturn(QString& summary) = 0;
};

// The information-only sections.
class IPrefillStatus {
 public:
  virtual ~IPrefillStatus() = default;
  virtual int GetDownloadStatus() = 0;
};

// The registry by class name, filled at start-up by the sources of the sections.
using TPrefillSectionFactory = std::function<std::unique_ptr<TPrefillSection>()>;
void RegisterPrefillSectionClass(const QString& className, TPrefillSectionFactory factory);
void UnregisterPrefillSectionClass(const QString& className);
// While it lives, classes may be registered and unregistered; it puts the registry back as it
// found it (tests register stand-ins of the sections for a while).
class TPrefillSectionRegistryScope {
 public:
  TPrefillSectionRegistryScope();
  ~TPrefillSectionRegistryScope();
  TPrefillSectionRegistryScope(const TPrefillSectionRegistryScope&) = delete;
  TPrefillSectionRegistryScope& operator=(const TPrefillSectionRegistryScope&) = delete;

 private:
  struct TSaved;
  std::unique_ptr<TSaved> FSaved;
};
// A new section of that class; null when the class is not registered.
std::unique_ptr<TPrefillSection> CreatePrefillSection(const QString& className);

// ---- summary lines -------------------------------------------------------------------------------

// The summary lines that a lodgment reports: one for every configured item with a class and a
// status that was downloaded (status 1 to 3) or still keeps its part of the download, made by its
// section from the stored response; an item whose class is not registered adds nothing.
// anyChanged tells whether some section counted a changed record.
QStringList PrefillSummaryLines(bool* anyChanged = nullptr);
