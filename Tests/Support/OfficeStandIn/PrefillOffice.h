#pragma once
// The pre-fill service of the revenue office's stand-in: GetITRData answers with the response the
// test (or qivo-office) put into TPrefillOffice, and the fixture responses that fill it: one
// holding every element the service can send, and a large one for the benchmark.

#include "OfficeStandIn.h"

#include "PrefillWireFormat.h"

#include <memory>
#include <vector>

struct TPrefillOffice {
  prefill::PrefillProxyResponse response;
  std::vector<prefill::PrefillProxyRequest> requests;  // every request received, in order
};

// Adds GetITRData to the stand-in; the office's state is shared with the caller.
void InstallPrefillOperations(TOfficeStandIn& office, std::shared_ptr<TPrefillOffice> state);

// Gives every element of a message (and of everything inside it) a value: texts are the
// element's name and a running number (some with characters outside ASCII and mark-up
// characters), numbers count up, dates run from 1 July 2009, decimals carry cents, and every
// array holds `arrayItems` items.
class TFillEveryElement {
 public:
  explicit TFillEveryElement(int arrayItems = 2) : FItems(arrayItems) {}
  void operator()(const char* name, std::optional<QString>& v);
  void operator()(const char* name, QString& v);
  void operator()(const char*, qint64& v) { v = ++FCount; }
  void operator()(const char*, int& v) { v = ++FCount; }
  void operator()(const char*, quint32& v) { v = static_cast<quint32>(++FCount); }
  void operator()(const char*, bool& v) { v = (++FCount % 2) == 0; }
  void operator()(const char*, QDateTime& v);
  void operator()(const char*, TXSDecimal& v);
  template <class T>
  void operator()(const char*, std::optional<T>& child) {
    child.emplace();
    child->Visit(*this);
  }
  template <class T>
  void List(const char*, const char*, std::optional<std::vector<T>>& list) {
    list.emplace(static_cast<size_t>(FItems));
    for (T& item : *list) item.Visit(*this);
  }

 private:
  int FItems;
  int FCount = 0;
};

// A response with ErrorCode 0, every element of ITRData, the sender and transaction blocks, two
// download ids and process messages that decide nothing.
prefill::PrefillProxyResponse FullPrefillResponse();
// A response whose ITRData holds `summaries` individual non-business payment summaries and
// `rows` bank interest and `rows` dividend records.
prefill::PrefillProxyResponse LargePrefillResponse(int summaries, int rows);
// What the try-out office (qivo-office) sends: the interest of two bank accounts and the
// dividends of one company, each amount as an office would report it, and the client's details
// (which open the alerts service to the user).
prefill::PrefillProxyResponse TryOutPrefillResponse();
