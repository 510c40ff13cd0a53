/*
 * Sends the pre-fill request for a return, takes the reply into the return and the configuration,
 * and supplies the status screens with their rows. GetITRData builds and sends the request,
 * snapshots the return once a reply has come, hands the reply to its callback, and puts the
 * snapshot back when a std::exception is thrown or the result could not be saved.
 * RunPrefillDownloadOrder stores the latest data, then runs the Prefill items and after them the
 * InformationOnly items through sections made from the registry. Items record their outcome as
 * attributes of one configuration document, which changes in memory until SavePrefillConfig stores
 * it. The status functions at the end read those attributes back.
 */
#include "PrefillDownload.h"

#include "AppMessages.h"
#include "Clock.h"
#include "FieldStore.h"
#include "HttpsClient.h"
#include "PrefillSections.h"
#include "QivoFile.h"
#include "ServerCommunicationCommon.h"
#include "ServiceSettings.h"

#include <QDomElement>
#include <algorithm>
#include <memory>

using namespace prefill;

namespace {
const QString kProcess = QStringLiteral("prefilling");
constexpr quint32 kCriteriaYear = 2010;

QString Attr(const QDomElement& e, const char* name) { return e.attribute(QLatin1String(name)); }
void SetAttr(QDomElement& e, const char* name, const QString& value) { e.setAttribute(QLatin1String(name), value); }
// The capital letter matters: information-only flags are read in any letter case, but a flag of
// the element Prefill is false only when exactly "false", so "False" written there would read as
// true. The code here sets flags of that element to true only.
QString TruthText(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

// A reply whose data would leave a return that no save accepts.
class EReplyTooLarge : public std::runtime_error {
 public:
  // The reason lands in the middle of the text, so it must be a whole sentence with its own full
  // stop. The UTF-8 text made here is turned back with fromStdString where the error is shown.
  explicit EReplyTooLarge(const QString& reason)
      : std::runtime_error(QStringLiteral("The data downloaded cannot be added to your return: %1 Nothing has been "
                                          "downloaded into your return.")
                               .arg(reason)
                               .toStdString()) {}
};

// Every item of the return's copy of the configuration may keep one of the office's messages (the
// whole message of a refused request is kept by each), and a copy read back is held to
// kKeptConfigurationLimits: each keeps at most kKeptPrefillMessageLength characters of it. The
// office's messages are a sentence or two; each of the 22 items keeping 1,000 characters, each
// written as a reference of six (&quot;), still leaves the copy within its 256 KB.
// The message as the copy keeps it: a longer one is cut at a whole character and ends "...".
QString KeptMessage(const QString& message) {
  // A message of 1,200 characters keeps its first 997 and gains three dots, exactly 1,000. When
  // character 997 is the first half of a surrogate pair it is dropped too, which gives 999.
  if (message.size() <= kKeptPrefillMessageLength) return message;
  qsizetype end = kKeptPrefillMessageLength - 3;
  if (message.at(end - 1).isHighSurrogate()) --end;
  return message.left(end) + QStringLiteral("...");
}

// A QDomElement is a handle on its node, so what f sets on the item changes the document even
// though config is const. The next sibling is looked up after f returns; f must therefore not take
// the item out of the document.
template <class F>
void ForEachItem(const TQivoXMLResource& config, const char* group, F&& f) {
  for (QDomElement e = config.FindNode(QLatin1String(group)).firstChildElement(QStringLiteral("DataItem")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("DataItem")))
    f(e);
}

// A section's own failure is its item's status, never the user's concern. A section that refuses
// its data whole (EPrefillSectionRefused) is passed on: its item shows the reason.
template <class F>
bool Guarded(F&& f) {
  // True means f ran to its end; false means it threw and the error was dropped, so the caller
  // must turn false into a status. The refusal clause has to stay ahead of the general one, which
  // could otherwise swallow it.
  try {
    f();
    return true;
  } catch (const EPrefillSectionRefused&) {
    throw;
  } catch (const std::exception&) {
    return false;
  }
}

// The process messages decide first. Only when they give 1 does a writing section compare with the
// previous download, and only a result of 1 or 3 writes into the return. With 1 from the messages
// and 2 from the comparison, for example, nothing is written, lastDownloaded keeps its old date
// and prefillStatus becomes "2".
void RunItem(QDomElement& item, const PrefillProxyResponse& response, const PrefillProxyResponse* previous,
             QDomElement& prefillElement) {
  std::unique_ptr<TPrefillSection> section = CreatePrefillSection(Attr(item, "class"));
  if (!section) return;  // not registered: passed over, its old status kept
  section->SetResponse(&response);
  SetAttr(item, "prefillStatus", QString());
  SetAttr(item, "errorMessage", QString());
  // Without the attribute the section keeps its default, false. "true" in any letter case and "-1"
  // count as true, other text as false.
  if (item.hasAttribute(QStringLiteral("fromZRVService")))
    section->FromZRVService = Attr(item, "fromZRVService").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                              Attr(item, "fromZRVService") == QLatin1String("-1");
  QString message;
  const int fromMessages = section->GetResponseStatus(Attr(item, "errorCodePrefix"), message);
  int status = fromMessages;
  auto* writer = dynamic_cast<IPrefillSection*>(section.get());
  if (status == psDownloaded && writer) {
    // A comparison that fails gives 5, which also keeps the data from being written below.
    if (!Guarded([&] { status = writer->GetDownloadStatus(previous); })) status = psDataIntegrityError;
    if (status == psDownloaded || status == psUpdated) {
      try {
        if (Guarded([&] { writer->ApplyToReturn(); }))
          SetAttr(item, "lastDownloaded", Today().toString(QStringLiteral("d/M/yyyy")));
        else
          status = psDataIntegrityError;
      } catch (const EPrefillSectionRefused& refused) {
        // Nothing of the item was stored; the status screen shows why.
        status = psError;
        message = QString::fromStdString(refused.what());
      }
      // Set even when the comparison gives 2 and nothing new is written.
      SetAttr(prefillElement, "hasPrefillData", TruthText(true));
    }
  }
  // Tests what the messages said, not the final status: a 4 from a refusal above, or a 0 from the
  // comparison, does not lead here.
  if ((fromMessages == psNoData || fromMessages == psError) && Attr(item, "class") == QLatin1String("THELPSFSSPrefill"))
    MarkReviewed(QStringLiteral("TQDownloadedHELPSFSSData"));
  // The 0 may come from the messages or from the comparison; either way the rows of an earlier
  // download go. If removing them fails, the item shows 5 instead.
  if (status == psNoData && writer && !Guarded([&] { writer->RemovePrefilledRows(); })) status = psDataIntegrityError;
  SetAttr(item, "prefillStatus", QString::number(status));
  SetAttr(item, "errorMessage", KeptMessage(message));
}

// An unregistered class gives a null section, and dynamic_cast of null is null, so the one test
// below covers both that and a section of another kind. Such an item, like one whose query fails,
// keeps its flags.
void RunInformationOnlyItem(QDomElement& item, const PrefillProxyResponse& response, QDomElement& prefillElement) {
  std::unique_ptr<TPrefillSection> section = CreatePrefillSection(Attr(item, "class"));
  auto* status = dynamic_cast<IPrefillStatus*>(section.get());
  if (!status) return;
  section->SetResponse(&response);
  int s = psError;
  if (!Guarded([&] { s = status->GetDownloadStatus(); })) return;
  switch (s) {
    case psDownloaded:
      SetAttr(item, "hasData", TruthText(true));
      SetAttr(item, "reviewed", TruthText(false));
      SetAttr(item, "updated", TruthText(false));
      SetAttr(prefillElement, "hasInformationOnlyData", TruthText(true));
      break;
    // reviewed and updated stay as they are, so data the user has already looked at need not be
    // looked at again.
    case psNoUpdate: SetAttr(item, "hasData", TruthText(true)); break;
    // Changed data must be looked at again, so an earlier review no longer counts.
    case psUpdated:
      SetAttr(item, "hasData", TruthText(true));
      SetAttr(item, "reviewed", TruthText(false));
      SetAttr(item, "updated", TruthText(true));
      break;
    case psError:
    case psDataIntegrityError:
    case psMessageD: break;
    default:  // 0, or anything above 6
      SetAttr(item, "hasData", TruthText(false));
      SetAttr(item, "reviewed", TruthText(false));
      SetAttr(item, "updated", TruthText(false));
      break;
  }
}
}  // namespace

// ---- the snapshot --------------------------------------------------------------------------------

TReturnSnapshot::TReturnSnapshot() : FModified(DataModified) {
  // Fields are numbered from 1 and FCells from 0: field 1 is kept in FCells[0].
  FCells.reserve(FIELD_COUNT);
  for (int f = 1; f <= FIELD_COUNT; ++f) FCells.push_back(*FieldCell(f));
  TReviewManager::SaveReviewList(FReviewList);
  TReviewManager::SaveLookups(FLookups);
}

void TReturnSnapshot::Restore() const {
  for (int f = 1; f <= FIELD_COUNT; ++f) *FieldCell(f) = FCells[static_cast<size_t>(f - 1)];
  TReviewManager::LoadReviewList(&FReviewList);
  TReviewManager::LoadLookups(FLookups);
  // Set last, so that the flag ends as it was saved whatever the steps above do to it.
  DataModified = FModified;
}

// ---- the download order --------------------------------------------------------------------------

void RunPrefillDownloadOrder(const PrefillProxyResponse& reply, const std::function<void()>& advance) {
  // Taken in first: a damaged reply stops here, before anything is written. The one copy is kept
  // by the stored download's readers as it is (the latest data and the response are not copied
  // again for them).
  const auto taken = std::make_shared<PrefillProxyResponse>(reply);
  TakeInReply(*taken);
  const PrefillProxyResponse& response = *taken;
  const auto config = GetPrefillConfigForDownload();
  // Must be read before SavePrefillResponse below replaces field 2338; otherwise the sections
  // would compare the download with itself.
  const std::optional<PrefillProxyResponse> previous = LoadPrefillResponse();
  const bool answered = response.ErrorCode == 0;
  // A refused request brings no data: the latest data of the return stays as it was.
  if (answered) {
    // Field 2391 is written before the items run because SaveSectionData takes a section's part
    // from it. The shared pointer points at the ITRData but shares ownership of the whole
    // response, so the data lives on without a copy. An answer without ITRData stores an empty
    // object, replacing older data.
    if (response.ITRResponse && response.ITRResponse->ITRData)
      SaveRemotableToField(std::shared_ptr<const ITRDataType>(taken, &*response.ITRResponse->ITRData),
                           PREFILL_ITRDATA_FIELD);
    else
      SaveRemotableToField(ITRDataType{}, PREFILL_ITRDATA_FIELD);
  }
  QDomElement prefillElement = config->FindNode(QStringLiteral("Prefill"));
  ForEachItem(*config, "Prefill", [&](QDomElement& item) {
    if (Attr(item, "class").isEmpty()) return;
    // Called before the item is handled, also for a refused request; items without a class do not
    // count as progress.
    if (advance) advance();
    // No section is made for a refused request: the item gets status 4 and the office's message,
    // and its rows in the return stay.
    if (!answered) {
      SetAttr(item, "prefillStatus", QString::number(psError));
      SetAttr(item, "errorMessage", KeptMessage(response.ErrorMessage.value_or(QString())));
      return;
    }
    RunItem(item, response, previous ? &*previous : nullptr, prefillElement);
  });
  if (answered) SavePrefillResponse(taken, true);  // its ITRData was stored above
  SavePrefillConfig(*config);
  // After a refused request the new statuses are stored, while the information-only items and the
  // stored response remain as they were.
  if (!answered) return;
  ForEachItem(*config, "InformationOnly",
              [&](QDomElement& item) { RunInformationOnlyItem(item, response, prefillElement); });
  // Stored again because the loop above changed the flags in the document only.
  SavePrefillConfig(*config);
}

// ---- the client ----------------------------------------------------------------------------------

PrefillProxyRequest TQivoPrefill::BuildRequest(const TPrefillInput& input) const {
  PrefillProxyRequest r;
  FillCommonHeader(r, input.TFN);
  r.PIC = input.PIC;
  GetPreFillAdviceRequest advice;
  advice.Sender = SenderType{StringItem(QStringLiteral("qivo")), StringItem(QStringLiteral("qivo")),
                             StringItem(QStringLiteral("1.0.0.0"))};
  const auto empty = [] { return StringItem(QString()); };
  advice.TransInfo = TransInfoType{empty(), empty(), empty(), empty()};
  GetPreFillSearchCriteriaType criteria;
  criteria.TFN = StringItem(input.TFN);
  criteria.Year = PositiveInt(kCriteriaYear);
  criteria.TAN = StringItemType{};
  // The Medicare elements stay unset unless the input asks for them. Spaces are taken out of the
  // number, so "1234 56789 0" goes as "1234567890"; the list of additional IRNs is set even when
  // it is empty.
  if (input.Medicare) {
    criteria.MedicareNo = StringItem(QString(input.MedicareNo).remove(QLatin1Char(' ')));
    criteria.MedicareIRN = StringItem(input.MedicareIRN);
    std::vector<StringItemType> irns;
    for (const QString& irn : input.AdditionalIRNs) irns.push_back(StringItemType{irn});
    criteria.MedicareAdditionalIRNs = std::move(irns);
  }
  advice.GetPreFillSearchCriteria = std::move(criteria);
  r.ITRRequest = std::move(advice);
  return r;
}

// Reports failures to the user rather than to the caller, for whom Succeeded tells the outcome.
void TQivoPrefill::GetITRData(const TPrefillInput& input,
                              const std::function<void(const PrefillProxyResponse&)>& answered) {
  // Declared outside the try block so that the error report can name the address; it is still
  // empty when finding the address is what failed.
  QString address;
  // Empty until a reply has come: an error before that has nothing to put back.
  std::optional<TReturnSnapshot> snapshot;
  try {
    address = TQivoRegistry::GetPrefillServiceURL(true);
    const std::unique_ptr<THTTPReqResp> transport = MakeServiceTransport(address);
    QivoPrefillProxySoap service(*transport);
    const PrefillProxyResponse response = service.GetITRData(BuildRequest(input));
    if (response.InformationContinue && !response.InformationContinue->isEmpty())
      ShowServiceMessage(*response.InformationContinue);
    // Taken before the header and the callback, which may both change the return.
    snapshot.emplace();
    TakeResponseHeader(response);
    answered(response);
    // Asked after the callback, since it is the return with the new data in it that must be fit to
    // save. Throwing leads to the same restore as other errors.
    if (const QString refusal = ReturnSaveRefusal(); !refusal.isEmpty()) throw EReplyTooLarge(refusal);
    Succeeded = true;
  } catch (const std::exception& e) {
    Succeeded = false;
    // Put back before the error is shown, so the old return is in place while the user reads the
    // message.
    if (snapshot) snapshot->Restore();
    if (dynamic_cast<const EReplyTooLarge*>(&e))
      ShowServerError(1030, QString::fromStdString(e.what()), kProcess);
    else if (dynamic_cast<const EKeptDocumentTooLarge*>(&e))
      ShowServerError(1030,
                      QString::fromStdString(EReplyTooLarge(QStringLiteral("the pre-fill information stored with it "
                                                                           "would be larger than this program can read "
                                                                           "back."))
                                                 .what()),
                      kProcess);
    else
      ReportServerException(address, kProcess, e);
  }
}

// ---- the status screens --------------------------------------------------------------------------

std::vector<TPrefillStatusRow> PrefillStatusRows() {
  // Items with a blank status, or with showInSummaryScreen exactly "false", get no row. Text that
  // is not a number reads as 0 and so shows as no data.
  std::vector<TPrefillStatusRow> rows;
  ForEachItem(PrefillConfigToRead(), "Prefill", [&](QDomElement& item) {
    const QString status = Attr(item, "prefillStatus");
    if (status.isEmpty() || Attr(item, "showInSummaryScreen") == QLatin1String("false")) return;
    TPrefillStatusRow row{Attr(item, "description"), {}, 0};
    switch (status.toInt()) {
      case psNoData: row = {row.description, QStringLiteral("No data available"), 5}; break;
      case psDownloaded:
        row = {row.description,
               row.description == QLatin1String("Baby bonus")
                   ? QStringLiteral("Data downloaded. Not available for preview or print")
                   : QStringLiteral("Data downloaded"),
               1};
        break;
      case psNoUpdate: row = {row.description, QStringLiteral("No updated data available"), 3}; break;
      case psUpdated: row = {row.description, QStringLiteral("Updated data downloaded"), 2}; break;
      // These two show the message kept with the item, cut to the kept length.
      case psError:
      case psMessageD: row = {row.description, Attr(item, "errorMessage"), 4}; break;
      case psDataIntegrityError: row = {row.description, QStringLiteral("Data integrity error"), 5}; break;
      default: return;
    }
    rows.push_back(row);
  });
  // Downloaded items come first, then updated, not updated, those with a message, and last those
  // without data or with an integrity error. Items of one group go by description.
  std::stable_sort(rows.begin(), rows.end(), [](const TPrefillStatusRow& a, const TPrefillStatusRow& b) {
    return a.sortKey != b.sortKey ? a.sortKey < b.sortKey : a.description < b.description;
  });
  return rows;
}

// Information-only data takes precedence: when both conditions hold, the result is 360, not 350.
int PrefillNextScreen() {
  try {
    if (HasImportedData(itInformationOnly)) return 360;
    if (IsRolloverPTRKAnswered()) return 350;
  } catch (const EQivoXMLResourceError&) {
    // The return's copy cannot be read: on as for a return that never downloaded.
  }
  return 11;
}

QStringList PrefillSummaryClasses() {
  QStringList classes;
  // Stricter than PrefillStatusRows: the text must be exactly "true", so an item with a blank
  // attribute can have a row there and still be left out here. The status plays no part.
  for (const TPrefillDataItem& item : PrefillDataItems())
    if (item.showInSummaryScreen == QLatin1String("true")) classes << item.itemClass;
  return classes;
}
