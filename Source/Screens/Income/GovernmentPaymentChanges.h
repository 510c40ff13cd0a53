#pragma once
// Downloaded government payments that the user changed or deleted in the tables of items 5 and
// 6 (list fields 401 and 402): each such record needs a reason row in field 2367 (item 5) or
// 2368 (item 6), which the reason screens 804 and 903 then ask for.
//
// The records come from the pre-fill response kept with the return (field 2338), keyed as the
// download keyed their rows (DownloadedPayments).

#include "PaymentRowKeys.h"

#include <QString>
#include <QStringList>
#include <vector>

class TTableView;
struct TTableLayout;

// The downloaded records of item 5 or 6, in download order; none without a stored response.
std::vector<TDownloadedPayment> DownloadedGovernmentPayments(int item);

// Compares the rows of the item's table (as the screen shows them; the row's key in column
// `indexCol`) with the downloaded records of the item and brings the reason list up to date: a
// record whose rows are unchanged loses its reason row, a changed or deleted record gets one (a
// changed record's downloaded texts are written again; its reason stays). True when some record
// is changed or deleted.
bool DetectPrefilledChanges(const TTableView& rows, int indexCol, const TTableLayout& reasons, int item);
