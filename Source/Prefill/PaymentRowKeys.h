#pragma once
// The downloaded payments that the download writes as rows of the tables of items 5 and 6 (list
// fields 401 and 402), with the key each row carries: "CL" + n for government payments, n
// counting the records of that item written as rows, in download order; for item 5 also "PAYG" +
// n for the community development (CDEP) payments of the non-business payment summaries. A
// reason for a changed payment (lists 2367 and 2368) names its payment by the same key.

#include "PrefillConfiguration.h"

#include <QString>
#include <vector>

struct TDownloadedPayment {
  QString key;
  // The texts of the row the download wrote for the record.
  QString description, gross, withheld;
};

// The payments of item 5 (government payments, then CDEP payments) or item 6 (government
// payments), in download order.
std::vector<TDownloadedPayment> DownloadedPayments(const prefill::ITRDataType& data, int item);
