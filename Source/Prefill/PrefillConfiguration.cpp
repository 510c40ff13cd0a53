/*
 * Reads and changes the pre-fill configuration, keeps downloaded messages as XML text in return
 * fields, and gives the pre-fill sections their shared status, amount and row-comparison logic.
 * Configuration queries share one parsed copy per thread. Stored downloads are remembered beside
 * the text they were stored as, and such a memory counts only while the field still holds that
 * text. The complete data has to be in its field before a section saves its part, because the part
 * is copied out of it. A registry of factories turns the class names in the configuration into
 * sections, which the summary lines are built from.
 */
#include "PrefillConfiguration.h"

#include "ConvertError.h"
#include "FieldStore.h"
#include "Money.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <type_traits>

namespace {
constexpr int kConfigField = 2330;

QDomElement Group(const TQivoXMLResource& config, const char* name) { return config.FindNode(QLatin1String(name)); }
}  // namespace

// Loads the configuration again when the field's text has changed since the last call on this
// thread, or when the field has gained or lost its list. The reference points into the cache, so a
// later call after such a change destroys what it refers to; do not hold it across a save.
const TQivoXMLResource& PrefillConfigToRead() {
  struct TCache {
    bool fromField = false;
    QStringList lines;
    std::unique_ptr<TQivoXMLResource> config;
  };
  thread_local TCache cache;
  const QStringList* lines = GetFieldType(kConfigField) == dtList ? GetFieldLst(kConfigField) : nullptr;
  if (!cache.config || cache.fromField != (lines != nullptr) || (lines && cache.lines != *lines)) {
    // If loading raises, the remembered lines are still the old ones, so the next call with the
    // new text tries again.
    cache.config = GetPrefillConfig();
    cache.fromField = lines != nullptr;
    cache.lines = lines ? *lines : QStringList();
  }
  return *cache.config;
}

namespace {
// The callback returns true to go on and false to stop. A null group element has no children, so
// the callback is then not called.
template <class F>
void ForItems(const TQivoXMLResource& config, const char* group, F&& f) {
  const QDomElement g = Group(config, group);
  for (QDomElement e = g.firstChildElement(QStringLiteral("DataItem")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("DataItem")))
    if (!f(e)) return;
}

// The first information-only item of that class; null when none.
QDomElement InformationOnlyItem(const TQivoXMLResource& config, const QString& className) {
  QDomElement found;
  ForItems(config, "InformationOnly", [&](const QDomElement& e) {
    if (e.attribute(QStringLiteral("class")) != className) return true;
    found = e;
    return false;
  });
  return found;
}

// An unknown class reads as false, but on an item that exists a missing attribute raises
// EConvertError, because PrefillFlagValue does not accept an empty text.
bool ItemFlag(const QString& className, const char* attribute) {
  const QDomElement e = InformationOnlyItem(PrefillConfigToRead(), className);
  return !e.isNull() && PrefillFlagValue(e.attribute(QLatin1String(attribute)));
}

template <class P>
bool AnyInformationOnlyItem(P&& predicate) {
  bool any = false;
  ForItems(PrefillConfigToRead(), "InformationOnly", [&](const QDomElement& e) {
    // Stopping at the first match also means that the flags of later items are not read, so a
    // malformed one there cannot raise.
    any = predicate(e);
    return !any;
  });
  return any;
}

bool Flag(const QDomElement& e, const char* name) { return PrefillFlagValue(e.attribute(QLatin1String(name))); }

// The values fill TPrefillDataItem by position, so their order has to follow the order of its
// fields; two swapped texts would still compile.
TPrefillDataItem ItemOf(const QDomElement& e) {
  const auto a = [&](const char* name) { return e.attribute(QLatin1String(name)); };
  return {a("class"),
          a("id"),
          a("description"),
          a("prefillStatus"),
          a("showInSummaryScreen"),
          a("messageSegmentTag"),
          a("hasData"),
          a("reviewed"),
          a("updated")};
}
}  // namespace

// Takes true and false in either case, or a whole number: "-1" and "1" are true, "0" is false.
// Other texts, the empty one included, raise EConvertError.
bool PrefillFlagValue(const QString& text) {
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const long long n = t.toLongLong(&ok);
  if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid Boolean value").arg(text).toStdString());
  return n != 0;
}

QString PrefillConfigText() {
  if (GetFieldType(kConfigField) == dtList)
    if (const QStringList* copy = GetFieldLst(kConfigField)) return copy->join(QLatin1Char('\n'));
  return TQivoXMLResource::LoadTextResource(QStringLiteral("PREFILLCONFIG"));
}

namespace {
// Whether a download can write its statuses into the configuration and the configuration still be
// kept: tried on a copy of it, with every attribute a download writes at its longest (each item's
// message 1,000 quotes, each written as a reference of six).
bool TakesADownload(const TQivoXMLResource& config) {
  const QDomDocument trial = config.Document().cloneNode(true).toDocument();
  QDomElement prefill = trial.documentElement().firstChildElement(QStringLiteral("Prefill"));
  for (const char* flag : {"hasPrefillData", "hasInformationOnlyData"})
    prefill.setAttribute(QString::fromLatin1(flag), QStringLiteral("False"));
  // Nineteen characters, as many as the format in SetPrefillAttemptDateTime produces; a longer
  // format there needs a longer text here.
  prefill.setAttribute(QStringLiteral("lastAttemptedDateTime"), QStringLiteral("00/00/0000 00:00:00"));
  for (QDomElement e = prefill.firstChildElement(QStringLiteral("DataItem")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("DataItem"))) {
    if (e.attribute(QStringLiteral("class")).isEmpty()) continue;
    e.setAttribute(QStringLiteral("prefillStatus"), QStringLiteral("0"));
    e.setAttribute(QStringLiteral("errorMessage"), QString(kKeptPrefillMessageLength, QLatin1Char('"')));
    e.setAttribute(QStringLiteral("lastDownloaded"), QStringLiteral("00/00/0000"));
  }
  const QDomElement informationOnly = trial.documentElement().firstChildElement(QStringLiteral("InformationOnly"));
  for (QDomElement e = informationOnly.firstChildElement(QStringLiteral("DataItem")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("DataItem")))
    for (const char* flag : {"hasData", "reviewed", "updated"})
      e.setAttribute(QString::fromLatin1(flag), QStringLiteral("False"));
  try {
    (void)TQivoXMLResource::KeptLines(trial);
    return true;
  } catch (const EKeptDocumentTooLarge&) {
    return false;
  }
}
}  // namespace

// Falls back to the program's own configuration when the copy in the field cannot be read or has
// no room for a download's results. Without a copy in the field the size trial is skipped, and a
// read error is passed on because there is nothing left to fall back to.
std::unique_ptr<TQivoXMLResource> GetPrefillConfigForDownload() {
  try {
    std::unique_ptr<TQivoXMLResource> config = GetPrefillConfig();
    if (GetFieldType(kConfigField) != dtList || TakesADownload(*config)) return config;
  } catch (const EQivoXMLResourceError&) {
    if (GetFieldType(kConfigField) != dtList) throw;  // the program's own is missing
  }
  return OwnPrefillConfigInPlaceOfCopy();
}

// The comparison is exact: a missing attribute, or "False" with a capital, counts as answered.
// HasImportedData reads its flags the same way, unlike PrefillFlagValue.
bool IsRolloverPTRKAnswered() {
  return Group(PrefillConfigToRead(), "Prefill").attribute(QStringLiteral("rolloverPTRKAnswered")) !=
         QLatin1String("false");
}

void SetPrefillFlag(const QString& attrName, bool value) {
  const auto config = GetPrefillConfig();
  // Lower case matters here, since IsRolloverPTRKAnswered and HasImportedData compare with exactly
  // "false".
  Group(*config, "Prefill").setAttribute(attrName, value ? QStringLiteral("true") : QStringLiteral("false"));
  SavePrefillConfig(*config);
}

bool InformationOnlyItemHasData(const QString& className) { return ItemFlag(className, "hasData"); }

bool IsInformationOnlyItemReviewed(const QString& className) { return ItemFlag(className, "reviewed"); }

void SetInformationOnlyItemReviewed(const QString& className, bool reviewed) {
  SetInformationOnlyItemsReviewed({className}, reviewed);
}

// The whole list is handled in one change of the configuration. Class names without an
// information-only item are skipped silently.
void SetInformationOnlyItemsReviewed(const QStringList& classNames, bool reviewed) {
  ChangePrefillConfig(
      [&](TQivoXMLResource& config) {
        for (const QString& className : classNames) {
          // A QDomElement is a handle to a shared node, so setting the attribute on it changes
          // config itself. The value "-1" reads back as true through PrefillFlagValue.
          QDomElement e = InformationOnlyItem(config, className);
          if (!e.isNull())
            e.setAttribute(QStringLiteral("reviewed"), reviewed ? QStringLiteral("-1") : QStringLiteral("0"));
        }
      },
      TUnreadableCopy::Refused);
}

bool HasUnreviewedInformationOnlyData() {
  return AnyInformationOnlyItem([](const QDomElement& e) { return Flag(e, "hasData") && !Flag(e, "reviewed"); });
}

bool AnyInformationOnlyItemHasData() {
  return AnyInformationOnlyItem([](const QDomElement& e) { return Flag(e, "hasData"); });
}

bool HasUpdatedInformationOnlyData() {
  return AnyInformationOnlyItem([](const QDomElement& e) { return Flag(e, "hasData") && Flag(e, "updated"); });
}

// The walk runs to the end, so of several items with the same id the last one wins. An unknown id
// gives an empty text.
QString GetPrefillItemAttribute(const QString& attrName, const QString& itemId) {
  QString value;
  ForItems(PrefillConfigToRead(), "Prefill", [&](const QDomElement& e) {
    if (e.attribute(QStringLiteral("id")) == itemId) value = e.attribute(attrName);
    return true;
  });
  return value;
}

std::vector<TPrefillDataItem> PrefillDataItems() {
  std::vector<TPrefillDataItem> items;
  ForItems(PrefillConfigToRead(), "Prefill", [&](const QDomElement& e) {
    items.push_back(ItemOf(e));
    return true;
  });
  return items;
}

// Returns 0 for an unknown class and also for a status that is not a number, so the two cannot be
// told apart. The last matching item wins, and trimming applies to the item's class, not to the
// argument.
int PrefillItemStatusOfClass(const QString& className, bool trimmed) {
  int status = 0;
  ForItems(PrefillConfigToRead(), "Prefill", [&](const QDomElement& e) {
    const QString itemClass = e.attribute(QStringLiteral("class"));
    if ((trimmed ? itemClass.trimmed() : itemClass) == className)
      status = e.attribute(QStringLiteral("prefillStatus")).toInt();
    return true;
  });
  return status;
}

std::vector<TPrefillDataItem> InformationOnlyDataItems() {
  std::vector<TPrefillDataItem> items;
  ForItems(PrefillConfigToRead(), "InformationOnly", [&](const QDomElement& e) {
    items.push_back(ItemOf(e));
    return true;
  });
  return items;
}

// ---- the Prefill flags and the attempt time ---------------------------------------------------------

namespace {
QString PrefillAttribute(const char* name) {
  return Group(PrefillConfigToRead(), "Prefill").attribute(QLatin1String(name));
}
}  // namespace

bool HasImportedData(TImportType kind) {
  switch (kind) {
    case itPrePop: return PrefillAttribute("hasPrefillData") != QLatin1String("false");
    case itRollover: return PrefillAttribute("hasRolloverData") != QLatin1String("false");
    case itInformationOnly: return PrefillAttribute("hasInformationOnlyData") != QLatin1String("false");
    default: return false;
  }
}

// When the configuration cannot be read, a list in the field counts as an attempt; a failure
// without one counts as none.
bool HasPrefillBeenAttempted() {
  try {
    return !PrefillAttribute("lastAttemptedDateTime").trimmed().isEmpty();
  } catch (const EQivoXMLResourceError&) {
    return GetFieldType(kConfigField) == dtList;  // a copy that cannot be read
  }
}

void SetPrefillAttemptDateTime(const QDateTime& when) {
  const auto config = GetPrefillConfigForDownload();
  Group(*config, "Prefill")
      .setAttribute(QStringLiteral("lastAttemptedDateTime"), when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
  SavePrefillConfig(*config);
}

// ---- taking in a reply ---------------------------------------------------------------------------

namespace {
// Walks a message: an empty list becomes an absent one, and an amount that is not a decimal
// number within the money range makes the whole message damaged (naming the element that holds it).
class TReplyIntake {
 public:
  // The fallback for members that need no check; overload resolution prefers the versions below
  // for amounts, optional members and lists.
  template <class S>
  void operator()(const char*, S&) {}
  void operator()(const char* name, TXSDecimal& amount) {
    // An amount element without a value reads as no amount, as it always has.
    if (!amount.text.trimmed().isEmpty() && !AmountTextUnits(amount.text))
      throw ESoapReadError(QStringLiteral("an amount outside the range this program keeps"), QString::fromLatin1(name));
  }
  template <class T>
  void operator()(const char* name, std::optional<T>& v) {
    if constexpr (requires(T & t, TReplyIntake & intake) { t.Visit(intake); })
      if (v) Within(name, [&] { v->Visit(*this); });
  }
  template <class T>
  void List(const char* name, const char* itemName, std::optional<std::vector<T>>& v) {
    if (v && v->empty()) v.reset();
    if (!v) return;
    if constexpr (requires(T & t, TReplyIntake & intake) { t.Visit(intake); })
      Within(name, [&] {
        for (T& item : *v) Within(itemName, [&] { item.Visit(*this); });
      });
  }

 private:
  // Rethrows an error with the name of the element it passes through, working outwards: for an
  // amount in a list the item's name is added first, then the list's.
  template <class F>
  static void Within(const char* name, F&& f) {
    try {
      f();
    } catch (const ESoapReadError& e) {
      throw e.Within(QLatin1StringView(name));
    }
  }
};
}  // namespace

// Works in place, so when it raises, the message may already be partly changed and should be
// dropped.
void TakeInReply(prefill::PrefillProxyResponse& response) {
  TReplyIntake intake;
  response.Visit(intake);
}

void TakeInReply(prefill::ITRDataType& data) {
  TReplyIntake intake;
  data.Visit(intake);
}

// ---- stored downloads ----------------------------------------------------------------------------

namespace {
const QString kStoredRootNamespace = QStringLiteral("urn:TestNamespace");

// Writes a stored document: what body writes inside its document element. readable: the reader's
// limits let the text be read back.
template <class F>
QString WriteStored(F&& body, bool& readable) {
  QString written;
  TSoapWriter w(&written);
  w.BeginDocument(
      kStoredRootNamespace, QStringLiteral("Root"),
      {{QStringLiteral("Namespace1"), QStringLiteral("Pre1")}, {QStringLiteral("Namespace2"), QStringLiteral("Pre2")}});
  body(w);
  w.Finish();  // one line of ASCII
  const TSoapReadLimits limits;
  // The length counts characters, which can stand for bytes only because the text is ASCII.
  // Testing the limits here tells whether the text can be read back without parsing it.
  readable =
      written.size() <= limits.maxBytes && w.ElementCount() <= limits.maxElements && w.MaxDepth() <= limits.maxDepth;
  return written;
}

void StoreText(int fieldNo, const QString& written) {
  if (QStringList* held = GetFieldLst(fieldNo); held && GetFieldType(fieldNo) == dtList) {
    *held = QStringList{written};  // the list in the field is reused
    return;
  }
  SetFieldLst(fieldNo, QStringList{written});
}

// Stores the message in the field; whether the reader's limits let the text be read back.
template <class T>
bool SaveStored(const T& obj, const QString& elementName, int fieldNo) {
  bool readable = false;
  StoreText(fieldNo, WriteStored([&](TSoapWriter& w) { WriteSoapMessage(w, T::Ns(), elementName, obj); }, readable));
  return readable;
}

// A text as it reads back from the stored document: what XML cannot hold is not written, nor
// half of a surrogate pair whose other half is missing.
QString StoredText(const QString& text) {
  const auto unsafe = [](char16_t u) {
    return (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF;
  };
  const auto plain = [&](QChar c) { return !unsafe(c.unicode()) && !c.isSurrogate(); };
  if (std::all_of(text.cbegin(), text.cend(), plain)) return text;
  // Forbidden characters go first and lone surrogates second. The order matters: in high
  // surrogate, 0x01, low surrogate, removing 0x01 brings the halves together and the pair is kept,
  // where a single pass would drop both.
  QString safe;
  for (QChar c : text)
    if (!unsafe(c.unicode())) safe += c;
  QString out;
  for (qsizetype i = 0; i < safe.size(); ++i) {
    const QChar c = safe[i];
    if (c.isHighSurrogate() && i + 1 < safe.size() && safe[i + 1].isLowSurrogate()) {
      out += c;
      out += safe[++i];
    } else if (!c.isSurrogate()) {
      out += c;
    }
  }
  return out;
}

// Turns a message into what reading its stored document gives back: the texts as StoredText, an
// empty amount as "0", a date and time as its xsd:dateTime text reads (to the second, at its
// offset; an invalid one as 29/12/1899). What the reader would refuse raises ESoapReadError.
class TStoredForm {
 public:
  template <class S>
  void operator()(const char*, S&) {}  // numbers and truth values come back as they went
  void operator()(const char*, std::optional<QString>& v) {
    if (v) *v = StoredText(*v);
  }
  void operator()(const char*, QString& v) { v = StoredText(v); }
  void operator()(const char*, QDateTime& v) { v = ReadBack(v); }
  void operator()(const char*, TXSDecimal& v) {
    // An empty amount becomes "0" before the check, so it passes; other texts have to be valid
    // decimals.
    const QString text = StoredText(v.text.isEmpty() ? QStringLiteral("0") : v.text);
    if (!IsXsdDecimalText(text)) throw ESoapReadError(QStringLiteral("a value that is not a decimal number"));
    v.text = text.trimmed();
  }
  void Nillable(const char*, std::optional<QDateTime>& v) {
    if (v) *v = ReadBack(*v);
  }
  void Optional(const char* name, std::optional<QDateTime>& v) { Nillable(name, v); }
  // T needs a Visit of its own here. An optional member of a new plain type will not compile until
  // it gets its own overload, as the texts and dates have.
  template <class T>
  void operator()(const char*, std::optional<T>& v) {
    if (v) v->Visit(*this);
  }
  template <class T>
  void List(const char*, const char*, std::optional<std::vector<T>>& v) {
    if (v)
      for (T& item : *v) item.Visit(*this);
  }

 private:
  static QDateTime ReadBack(const QDateTime& v) {
    QDateTime back = QDateTime::fromString(XsdDateTimeText(v).trimmed(), Qt::ISODateWithMs);
    if (!back.isValid()) throw ESoapReadError(QStringLiteral("a value that is not a date and time"));
    return back;
  }
};

// Gives nullopt for a field that is no list, an empty list, a foreign root element and a text the
// reader or TakeInReply refuses. Callers therefore cannot tell a damaged store from an absent one.
template <class T>
std::optional<T> LoadStored(int fieldNo) {
  if (GetFieldType(fieldNo) != dtList) return std::nullopt;
  const QStringList* lines = GetFieldLst(fieldNo);
  if (!lines || lines->isEmpty()) return std::nullopt;
  try {
    const TSoapDocument document = ReadSoapDocument(lines->join(QLatin1Char('\n')).toUtf8());
    const TSoapTreeElement root = document.Root();
    std::optional<T> stored;
    if (root.Name() == QLatin1String("Root") && root.Ns() == kStoredRootNamespace && root.FirstChild())
      stored = ReadSoapMessage<T>(root.FirstChild());
    if (stored) TakeInReply(*stored);  // a stored download is read as the reply it came from was
    return stored;
  } catch (const ESoapReadError&) {
    return std::nullopt;
  }
}

// The last ITRDataType stored in or read from each field, by the text it was stored as: the download
// reads field 2391 once per applied item, and each item reads back the part it stored of it.
struct TItrCache {
  QStringList lines;
  std::shared_ptr<const prefill::ITRDataType> data;
  // The stored text (shared with the field), where the data's elements are in it, and each member.
  struct TWritten {
    // The content and spans are positions in exactly this text, so the three have to be replaced
    // together.
    QString text;
    TSoapWriter::TContent content;
    std::vector<TSoapWriter::TSpan> spans;
    // The end position is exclusive: a content from 40 to 100 is 60 characters. The view points
    // into text, so this object has to outlive its use.
    QStringView Content() const { return QStringView(text).sliced(content.begin, content.end - content.begin); }
    QStringView Span(const TSoapWriter::TSpan& span) const {
      return QStringView(text).sliced(span.begin, span.end - span.begin);
    }
  };
  std::shared_ptr<const TWritten> written;
};
// SaveSectionData holds a pointer to one entry while it may insert another. std::map leaves
// existing entries in place on insertion; a container that moves its elements would break that.
std::map<int, TItrCache>& ItrCaches() {
  thread_local std::map<int, TItrCache> caches;
  return caches;
}

const QString kITRDataElement = QStringLiteral("ITRDataType");

// Stores an ITRDataType whose elements were written already.
void StoreITRDataText(QStringView content, int elements, int depth, int fieldNo) {
  bool readable = false;
  StoreText(fieldNo, WriteStored(
                         [&](TSoapWriter& writer) {
                           writer.Prewritten(prefill::ITRDataType::Ns(), kITRDataElement, content, elements, depth);
                         },
                         readable));
}

// Stores the data in the field and remembers it by the text stored; withText: remembers the
// text of its elements as well, for the items' parts and the response that hold them again.
void SaveITRData(std::shared_ptr<const prefill::ITRDataType> data, int fieldNo, bool withText = false) {
  TItrCache& cache = ItrCaches()[fieldNo];
  // The old positions must not survive beside a new text, so they go before anything is stored.
  cache.written.reset();
  if (withText) {
    // Written once into the stored text, which the response and the parts then copy from.
    auto written = std::make_shared<TItrCache::TWritten>();
    bool readable = false;
    written->text = WriteStored(
        [&](TSoapWriter& w) {
          w.Begin(prefill::ITRDataType::Ns(), kITRDataElement);
          // Marking starts once the data element is open, so that the spans are those of its
          // members, which SaveSectionData later looks up by name.
          w.MarkSpans();
          TSoapWriteVisitor v(w, prefill::ITRDataType::Ns());
          const_cast<prefill::ITRDataType&>(*data).Visit(v);
          w.End();
          written->content = w.Contents();
          written->spans = w.Spans();
        },
        readable);
    StoreText(fieldNo, written->text);
    cache.written = std::move(written);
  } else {
    SaveStored(*data, kITRDataElement, fieldNo);
  }
  // Lines and data are replaced after the field is. If writing the message raises, the field still
  // has its old text and the cache still matches it.
  cache.lines = *GetFieldLst(fieldNo);
  cache.data = std::move(data);
}

// The cache of a field while it holds what the cache holds.
const TItrCache* CurrentItrCache(int fieldNo) {
  // Other code can change the field without telling the cache, so the whole text is compared
  // before the cached data is used. A field that is no longer a list has no valid cache.
  const QStringList* lines = GetFieldType(fieldNo) == dtList ? GetFieldLst(fieldNo) : nullptr;
  if (!lines) return nullptr;
  const std::map<int, TItrCache>& caches = ItrCaches();
  const auto it = caches.find(fieldNo);
  return it != caches.end() && it->second.data && it->second.lines == *lines ? &it->second : nullptr;
}

// The data stored in a field, read back through the cache without a copy; null when the field
// holds none. It stays valid until that field's data is read or stored again.
const prefill::ITRDataType* CachedITRData(int fieldNo) {
  const QStringList* lines = GetFieldType(fieldNo) == dtList ? GetFieldLst(fieldNo) : nullptr;
  if (!lines) return nullptr;
  if (const TItrCache* current = CurrentItrCache(fieldNo)) return &*current->data;
  std::optional<prefill::ITRDataType> data = LoadStored<prefill::ITRDataType>(fieldNo);
  if (!data) return nullptr;
  TItrCache& cache = ItrCaches()[fieldNo];
  // The positions are known only when this program has just written the text. Data that was parsed
  // gets no written text, and parts taken from it are written afresh.
  cache = {*lines, std::make_shared<const prefill::ITRDataType>(std::move(*data)), nullptr};
  return &*cache.data;
}
}  // namespace

void SaveRemotableToField(std::shared_ptr<const prefill::ITRDataType> data, int fieldNo) {
  // The latest data is stored again in parts and in the response: its text is kept for them.
  SaveITRData(std::move(data), fieldNo, fieldNo == PREFILL_ITRDATA_FIELD);
}

void SaveRemotableToField(const prefill::ITRDataType& data, int fieldNo) {
  SaveRemotableToField(std::make_shared<const prefill::ITRDataType>(data), fieldNo);
}

namespace {
// The response last stored in the response field, as it was stored, and the text it was stored
// as: a download repeated in the session reads the previous one without parsing that text again.
struct TResponseCache {
  QStringList lines;
  std::shared_ptr<const prefill::PrefillProxyResponse> stored;
  // False when the stored text exceeds the reader's limits. LoadPrefillResponse then returns
  // nothing, just as parsing the field would.
  bool readable = false;
};
TResponseCache& ResponseCache() {
  thread_local TResponseCache cache;
  return cache;
}

bool SaveResponse(const prefill::PrefillProxyResponse& response, int fieldNo) {
  return SaveStored(response, QStringLiteral("PrefillProxyResponse"), fieldNo);
}
}  // namespace

void SaveRemotableToField(const prefill::PrefillProxyResponse& response, int fieldNo) {
  SaveResponse(response, fieldNo);
}

void SavePrefillResponse(const prefill::PrefillProxyResponse& response, bool itrDataAsStored) {
  SavePrefillResponse(std::make_shared<const prefill::PrefillProxyResponse>(response), itrDataAsStored);
}

// With itrDataAsStored the caller states that the response's ITRData equals the data last saved in
// PREFILL_ITRDATA_FIELD, and its text is copied from there. If the flag is false, the field has
// changed since or no written text is at hand, the response is written out in full.
void SavePrefillResponse(std::shared_ptr<const prefill::PrefillProxyResponse> shared, bool itrDataAsStored) {
  const prefill::PrefillProxyResponse& response = *shared;
  TResponseCache& cache = ResponseCache();
  cache.stored.reset();  // while the field changes
  const TItrCache* latest = itrDataAsStored ? CurrentItrCache(PREFILL_ITRDATA_FIELD) : nullptr;
  if (latest && latest->written && response.ITRResponse && response.ITRResponse->ITRData) {
    const TItrCache::TWritten& w = *latest->written;
    bool readable = false;
    const QString text = WriteStored(
        [&](TSoapWriter& writer) {
          // This has to come before the message is written, and it takes the address of the member
          // inside this very response; the address of a copy would not belong to the object being
          // written.
          writer.WriteMemberFrom(&response.ITRResponse->ITRData, w.Content(), w.content.elements, w.content.depth);
          WriteSoapMessage(writer, prefill::PrefillProxyResponse::Ns(), QStringLiteral("PrefillProxyResponse"),
                           response);
        },
        readable);
    StoreText(PREFILL_RESPONSE_FIELD, text);
    cache.readable = readable;
  } else {
    cache.readable = SaveResponse(response, PREFILL_RESPONSE_FIELD);
  }
  cache.lines = *GetFieldLst(PREFILL_RESPONSE_FIELD);
  // Set last, because a non-null pointer tells LoadPrefillResponse that lines and readable belong
  // to the text now in the field. If storing raised, it stays null and the next load parses the
  // field.
  cache.stored = std::move(shared);
}

std::optional<prefill::PrefillProxyResponse> LoadPrefillResponse() {
  const TResponseCache& cache = ResponseCache();
  const QStringList* lines =
      GetFieldType(PREFILL_RESPONSE_FIELD) == dtList ? GetFieldLst(PREFILL_RESPONSE_FIELD) : nullptr;
  if (cache.stored && lines && *lines == cache.lines) {
    // What reading the stored text gives, without reading it.
    if (!cache.readable) return std::nullopt;
    // A copy, because the steps below change the message and the cached one has to stay as it was
    // stored.
    prefill::PrefillProxyResponse response = *cache.stored;
    try {
      // The same two steps as a real read, in the same order: first the form the text would give,
      // then the intake checks. An amount stored empty comes back as "0" on either path.
      TStoredForm form;
      response.Visit(form);
      TakeInReply(response);
    } catch (const ESoapReadError&) {
      return std::nullopt;
    }
    return response;
  }
  return LoadStored<prefill::PrefillProxyResponse>(PREFILL_RESPONSE_FIELD);
}

// Returns a copy that the caller may keep, whereas the pointer from CachedITRData ends with the
// next store or read of that field.
std::optional<prefill::ITRDataType> LoadITRDataFromField(int fieldNo) {
  const prefill::ITRDataType* data = CachedITRData(fieldNo);
  return data ? std::optional<prefill::ITRDataType>(*data) : std::nullopt;
}

bool PrefillHasClientDetails() {
  const auto response = LoadPrefillResponse();
  if (!response || !response->ITRResponse || !response->ITRResponse->ITRData) return false;
  const auto& client = response->ITRResponse->ITRData->Client;
  return client && client->ClientDetail && client->ClientDetail->FamilyName &&
         !client->ClientDetail->FamilyName->Value.value_or(QString()).isEmpty();
}

// ---- the section base ----------------------------------------------------------------------------

void TPrefillSection::SetResponse(const prefill::PrefillProxyResponse* response) {
  // The section keeps the caller's pointer, so the response has to outlive the section's use of
  // it. Clearing Changed stops a result from an earlier comparison carrying over.
  Response = response;
  Changed = false;
}

// Derives the item's status from the reply's messages in two passes. A code of this item ending in
// D wins wherever it stands; otherwise the first message that decides is taken. For prefix
// APS101_18, APS101_18D gives psMessageD, APS101_18N normally psNoData, and another last character
// psError. If no message decides, the status is psDownloaded.
int TPrefillSection::GetResponseStatus(const QString& prefix, QString& message) const {
  if (!Response || !Response->ITRResponse || !Response->ITRResponse->ProcessMessages) return psDownloaded;
  const auto& messages = *Response->ITRResponse->ProcessMessages;
  const auto code = [](const prefill::ProcessMessage& m) { return m.MessageCode.value_or(QString()); };
  const auto description = [](const prefill::ProcessMessage& m) { return m.Description.value_or(QString()); };
  // Exactly one character may follow the prefix: APSM01_1N belongs to APSM01_1, but APSM01_12N
  // does not, since it shortens to APSM01_12.
  const auto concernsItem = [&](const QString& c) { return !c.isEmpty() && c.chopped(1) == prefix; };
  for (const auto& m : messages) {
    const QString c = code(m);
    if (!concernsItem(c)) continue;
    // Without a D this text is provisional. The second pass returns at this message at the latest
    // and sets the text again.
    message = description(m);
    if (c.endsWith(QLatin1Char('D'))) return psMessageD;
  }
  // A digit has to follow APE, so APEM22 is not a general error and reaches the Medicare table
  // below. General errors concern whichever item is asked about, unless FromZRVService is set.
  static const QRegularExpression kGeneral(QStringLiteral("^APE\\d"));
  for (const auto& m : messages) {
    const QString c = code(m);
    if (!FromZRVService && kGeneral.match(c).hasMatch()) {
      message = description(m);
      return psError;
    }
    if (concernsItem(c)) {
      message = description(m);
      if (!c.endsWith(QLatin1Char('N'))) return psError;
      // For this one item, prior-year spouse details in the data outweigh the N message: the
      // status is psDownloaded, though the message text stays set.
      if (prefix == QLatin1String("APS101_18") && Response->ITRResponse->ITRData &&
          Response->ITRResponse->ITRData->PriorYearData && Response->ITRResponse->ITRData->PriorYearData->SpouseDetail)
        return psDownloaded;
      return psNoData;
    }
    if (prefix != QLatin1String("APSM01_1") || !c.startsWith(QLatin1String("APEM"))) continue;
    static const struct {
      const char* code;
      int status;
      const char* text;
    } kMedicare[] = {
        {"APEM22", psError, "No data available. Code APEM22"},
        {"APEM27", psError,
         "Service currently unavailable. Try again later or manually enter your data if applicable. Code APEM27"},
        {"APEM31", psError, "No data available."},
        {"APEM15", psDownloaded,
         "Data downloaded. One or more dependant's details not downloaded as you are not eligible to obtain data "
         "for IRN(s) provided. Code APEM15"},
        {"APEM16", psDownloaded,
         "Data downloaded. One or more dependant's details not downloaded due to invalid IRN(s) provided. Code "
         "APEM16"},
    };
    bool known = false;
    for (const auto& k : kMedicare)
      if (c == QLatin1String(k.code)) {
        message = QString::fromUtf8(k.text);
        return k.status;
      }
    // These codes decide nothing, and the search goes on to the next message. An APEM code found
    // neither here nor in the table is an error with its own description.
    for (const char* passed : {"APEM25", "APEM26", "APEM29", "APEM30"}) known = known || c == QLatin1String(passed);
    if (known) continue;
    message = description(m);
    return psError;
  }
  return psDownloaded;
}

// A blank amount counts as zero, and zero is returned as ENTERED_ZERO in place of 0.0. A text that
// is no amount raises EConvertError.
double TPrefillSection::DecimalToAmount(const TXSDecimal& decimal, bool wholeDollars) {
  double v = 0.0;
  if (!decimal.text.trimmed().isEmpty()) {
    const std::optional<TMoneyUnits> units = AmountTextUnits(decimal.text);
    if (!units) throw EConvertError(("'" + decimal.text + "' is not an amount").toStdString());
    v = FromUnits(*units);
  }
  // Rounds down, not towards zero: 12.99 becomes 12 and -0.50 becomes -1. It comes before the zero
  // test, so 0.40 also ends as ENTERED_ZERO.
  if (wholeDollars) v = std::floor(v);
  return v == 0.0 ? ENTERED_ZERO : v;
}

namespace {
// Whether a pre-filled row is the record's; when it is, `changed` counts it if a compared cell
// differs.
bool CountAgainstRow(const QStringList& cells, const std::function<bool(const QStringList& cells)>& matches,
                     const QList<std::pair<int, QString>>& compared, int& changed) {
  if (!matches(cells)) return false;
  // Only the cell is trimmed, so the compared text has to arrive trimmed or it counts as a
  // difference. The break counts a record once, however many cells differ.
  for (const auto& [cell, text] : compared)
    if (cells[cell].trimmed() != text) {
      ++changed;
      break;
    }
  return true;
}
}  // namespace

// The list is flat, with width cells to a row: at width 8, row 2 is cells 16 to 23, and cells
// short of a full row are ignored. Only rows with "0" in the source cell are considered. The first
// match ends the search, and a record without one counts as added.
void CountPrefilledRecord(const QStringList* list, int width, int sourceCell,
                          const std::function<bool(const QStringList& cells)>& matches,
                          const QList<std::pair<int, QString>>& compared, int& changed, int& added) {
  for (qsizetype row = 0; list && row < list->size() / width; ++row) {
    const QStringList cells = list->mid(row * width, width);
    if (cells[sourceCell] == QLatin1String("0") && CountAgainstRow(cells, matches, compared, changed)) return;
  }
  ++added;
}

// Indexes the pre-filled rows by key, so that many records can be counted without scanning the
// list for each. It keeps the list's pointer and row numbers, so the list has to stay alive and
// unchanged while this object is used.
TPrefilledRows::TPrefilledRows(const QStringList* list, int width, int sourceCell, int keyCell)
    : FList(list), FWidth(width) {
  for (qsizetype row = 0; list && row < list->size() / width; ++row)
    if (list->at(row * width + sourceCell) == QLatin1String("0")) FRows[list->at(row * width + keyCell)].push_back(row);
}

// Gives the same counts as CountPrefilledRecord provided that matches accepts only rows with this
// key. Keys are compared exactly, without trimming.
void TPrefilledRows::Count(const QString& key, const std::function<bool(const QStringList& cells)>& matches,
                           const QList<std::pair<int, QString>>& compared, int& changed, int& added) const {
  const auto rows = FRows.constFind(key);
  if (rows != FRows.cend())
    for (const qsizetype row : *rows)
      if (CountAgainstRow(FList->mid(row * FWidth, FWidth), matches, compared, changed)) return;
  ++added;
}

// With id X, 5 records, 1 changed, 2 added and no extras the line is X|1|1|2|0|0|2|1|^. The
// second-last number is the unchanged rest, 5 - 1 - 2, and the last flag is 0 only when total
// equals added.
void TPrefillSection::BuildSummaryLine(const QString& id, int total, int changed, int added, int extra1, int extra2,
                                       QString& line) {
  line = id + QStringLiteral("|1|") + QString::number(changed) + QLatin1Char('|') + QString::number(added) +
         QLatin1Char('|') + QString::number(extra1) + QLatin1Char('|') + QString::number(extra2) + QLatin1Char('|') +
         QString::number(total - changed - added) + QLatin1Char('|') +
         (total != added ? QLatin1Char('1') : QLatin1Char('0')) + QStringLiteral("|^");
  // Added records alone do not set this. PrefillSummaryLines reads it after the comparison.
  Changed = changed > 0;
}

namespace {
// Finds the element of a message that has a given name.
class TFindMemberVisitor {
 public:
  explicit TFindMemberVisitor(const QString& name) : Name(name) {}
  // The address of a std::optional with its type dropped. TCopyMemberVisitor casts it back to the
  // type of its own member of that name, which holds only between messages of the same type.
  const void* found = nullptr;
  template <class T>
  void operator()(const char* name, std::optional<T>& v) {
    if (!found && Name == QLatin1String(name)) found = &v;
  }
  template <class T>
  void List(const char* name, const char*, std::optional<std::vector<T>>& v) {
    if (!found && Name == QLatin1String(name)) found = &v;
  }

 private:
  const QString& Name;
};

// Copies into a message the element of that name that TFindMemberVisitor found in another message
// of the same type.
class TCopyMemberVisitor {
 public:
  TCopyMemberVisitor(const QString& name, const void* from) : Name(name), From(from) {}
  template <class T>
  void operator()(const char* name, std::optional<T>& v) {
    Copy(name, v);
  }
  template <class T>
  void List(const char* name, const char*, std::optional<std::vector<T>>& v) {
    Copy(name, v);
  }

 private:
  template <class T>
  void Copy(const char* name, std::optional<T>& v) {
    // From is null when the name was not found, and the target then stays empty. It is cleared
    // after a copy, so only the first member of that name is filled, matching what the search
    // found.
    if (!From || Name != QLatin1String(name)) return;
    v = *static_cast<const std::optional<T>*>(From);
    From = nullptr;
  }

  const QString& Name;
  const void* From;
};
}  // namespace

// Stores a message that holds just the named element. When the latest data or the element is
// missing, an empty message is stored all the same, so a part from an earlier download does not
// linger.
void TPrefillSection::SaveSectionData(const QString& propName, int fieldNo) {
  // Only the one element is copied out of the latest data, and its text out of the latest data's
  // text when that is at hand.
  prefill::ITRDataType kept;
  if (const prefill::ITRDataType* data = CachedITRData(PREFILL_ITRDATA_FIELD)) {
    TFindMemberVisitor find(propName);
    // The visitor only takes an address, so the cast changes nothing. One that wrote here would
    // alter the cached data while its remembered text stayed the same.
    const_cast<prefill::ITRDataType*>(data)->Visit(find);
    TCopyMemberVisitor copy(propName, find.found);
    kept.Visit(copy);
  }
  // Looked up after CachedITRData, which may have just replaced this entry. Freshly parsed data
  // has no written text, and the part is then written from kept.
  const TItrCache* latest = CurrentItrCache(PREFILL_ITRDATA_FIELD);
  if (!latest || !latest->written) {
    SaveITRData(std::make_shared<const prefill::ITRDataType>(std::move(kept)), fieldNo);
    return;
  }
  const TItrCache::TWritten& w = *latest->written;
  const auto span =
      std::find_if(w.spans.cbegin(), w.spans.cend(), [&](const TSoapWriter::TSpan& s) { return s.name == propName; });
  // An absent member has no span; the empty content stored here agrees with the empty kept that is
  // cached below.
  if (span == w.spans.cend())
    StoreITRDataText(QStringView(), 0, 0, fieldNo);
  else
    StoreITRDataText(w.Span(*span), span->elements, span->depth, fieldNo);
  // The part is cached from the copy already made, so the next status check need not parse it. It
  // gets no written text, as the positions in the latest data's text do not fit the part's.
  TItrCache& cache = ItrCaches()[fieldNo];
  cache.written.reset();
  cache.lines = *GetFieldLst(fieldNo);
  cache.data = std::make_shared<const prefill::ITRDataType>(std::move(kept));
}

namespace {
// Finds one element of a message by name: its record count, or its date.
class TFindElementVisitor {
 public:
  explicit TFindElementVisitor(QString name) : Name(std::move(name)) {}
  int count = 0;
  QDateTime date;
  template <class T>
  void operator()(const char* name, std::optional<T>& v) {
    if (Name != QLatin1String(name) || !v) return;
    count = 1;
    if constexpr (std::is_same_v<T, prefill::DateItemType>) date = v->Value;
  }
  template <class T>
  void List(const char* name, const char*, std::optional<std::vector<T>>& v) {
    if (Name == QLatin1String(name) && v) count = static_cast<int>(v->size());
  }

 private:
  QString Name;
};
}  // namespace

// Gives the size of a list, 1 for a single element that is present, and 0 for an absent element or
// an unknown name.
int ITRDataRecordCount(const prefill::ITRDataType& data, const QString& element) {
  TFindElementVisitor find(element);
  const_cast<prefill::ITRDataType&>(data).Visit(find);
  return find.count;
}

// An element that is absent or is not a DateItemType leaves the default QDateTime, which is
// invalid; callers test isValid.
QDateTime ITRDataDate(const prefill::ITRDataType& data, const QString& dateElement) {
  TFindElementVisitor find(dateElement);
  const_cast<prefill::ITRDataType&>(data).Visit(find);
  return find.date;
}

// Compares the new response with the previous one and with the stored part. Records without a
// valid date count as psNoData. With 3 records stored and the dates equal, 3 new ones give
// psNoUpdate and 4 give psUpdated.
int TPrefillSection::StatusByDateAndCount(const prefill::PrefillProxyResponse* previous, const QString& element,
                                          const QString& dateElement, int segmentField) const {
  const auto itrOf = [](const prefill::PrefillProxyResponse* r) -> const prefill::ITRDataType* {
    return r && r->ITRResponse && r->ITRResponse->ITRData ? &*r->ITRResponse->ITRData : nullptr;
  };
  const prefill::ITRDataType* now = itrOf(Response);
  if (!now || ITRDataRecordCount(*now, element) == 0 || !ITRDataDate(*now, dateElement).isValid()) return psNoData;
  const prefill::ITRDataType* before = itrOf(previous);
  if (!before || !ITRDataDate(*before, dateElement).isValid()) return psDownloaded;
  // This has to be the part from the earlier download, so the status is asked for before
  // SaveSectionData overwrites the field.
  const prefill::ITRDataType* stored = CachedITRData(segmentField);
  const int storedCount = stored ? ITRDataRecordCount(*stored, element) : 0;
  if (storedCount == 0) return psDownloaded;
  if (ITRDataDate(*now, dateElement) != ITRDataDate(*before, dateElement) ||
      storedCount != ITRDataRecordCount(*now, element))
    return psUpdated;
  return psNoUpdate;
}

// ---- the registry --------------------------------------------------------------------------------

namespace {
std::map<QString, TPrefillSectionFactory>& SectionClasses() {
  // Created on first use, so a registration made during static initialisation finds the map
  // whatever the order of the source files.
  static std::map<QString, TPrefillSectionFactory> classes;
  return classes;
}
}  // namespace

void RegisterPrefillSectionClass(const QString& className, TPrefillSectionFactory factory) {
  SectionClasses()[className] = std::move(factory);
}

void UnregisterPrefillSectionClass(const QString& className) { SectionClasses().erase(className); }

struct TPrefillSectionRegistryScope::TSaved {
  std::map<QString, TPrefillSectionFactory> classes;
};

// Takes a snapshot of the whole registry, which the destructor puts back, undoing both
// registrations and removals made in between. Nested scopes have to end in reverse order.
TPrefillSectionRegistryScope::TPrefillSectionRegistryScope() : FSaved(std::make_unique<TSaved>()) {
  FSaved->classes = SectionClasses();
}

TPrefillSectionRegistryScope::~TPrefillSectionRegistryScope() { SectionClasses() = std::move(FSaved->classes); }

// Returns null for a class that is not registered, and callers have to test for it.
std::unique_ptr<TPrefillSection> CreatePrefillSection(const QString& className) {
  const auto it = SectionClasses().find(className);
  return it == SectionClasses().end() ? nullptr : it->second();
}

QStringList PrefillSummaryLines(bool* anyChanged) {
  if (anyChanged) *anyChanged = false;
  QStringList lines;
  const auto response = LoadPrefillResponse();
  for (const TPrefillDataItem& item : PrefillDataItems()) {
    if (item.itemClass.isEmpty() || item.prefillStatus.isEmpty()) continue;
    const int status = item.prefillStatus.toInt();
    bool isField = false;
    const int part = item.messageSegmentTag.toInt(&isField);
    // A part still in its field brings the item into the comparison even when its status, such as
    // psError, speaks of no data. A tag that is not a number names no field.
    const bool holdsPart = isField && FieldNotEmpty(part);
    if (status != psDownloaded && status != psNoUpdate && status != psUpdated && !holdsPart) continue;
    std::unique_ptr<TPrefillSection> section = CreatePrefillSection(item.itemClass);
    // Yields null for an unregistered class and for a section that only reports a status, such as
    // TPAYGSummaries, and both are skipped.
    auto* compare = dynamic_cast<IPrefillSection*>(section.get());
    if (!compare) continue;
    // Has to precede the comparison, since it clears Changed. The pointer refers to the local
    // response, which outlives the section.
    section->SetResponse(response ? &*response : nullptr);
    section->Id = item.id;
    QString line;
    compare->CompareWithReturn(line);
    // Checked apart from the line, so a change is reported even when the section leaves its line
    // empty.
    if (anyChanged && section->Changed) *anyChanged = true;
    if (!line.isEmpty()) lines << line;
  }
  return lines;
}
