/*
 * Splits each downloaded payment summary over nine tables of the return, shares its tax withheld
 * among four of them, and later compares the rows with the stored download. The list built by
 * Targets describes each table once, and applying, removing and comparing all take widths, cells
 * and matching rules from it. GetDownloadStatus should run before ApplyToReturn on the same
 * object, because the status it remembers decides whether RemovePrefilledRows keeps the user's
 * reasons for changed payments. Amounts are handled in ten-thousandths while tax is shared out,
 * and turned into whole dollars for the cells.
 */
#include "NonBusinessPaymentSummaries.h"

#include "FieldStore.h"
#include "Money.h"
#include "PrefillSections.h"
#include "RecalcDerivedFields.h"
#include "ReviewManager.h"
#include "TableLayouts.h"

#include <cmath>

using namespace prefill;
using TSummary = IndividualNonBusinessPaymentSummaryType;

namespace {
constexpr int kDINBPart = 2406;
const QString kDINBElement = QStringLiteral("IndividualNonBusinessPaymentSummary");
constexpr qint64 kZeroUnits = 11;  // the entered-zero marker in ten-thousandths

using TAmountOf = std::optional<MonetaryItemType> TSummary::*;

QString NameAndABN(const TSummary& s) { return ItemText(s.PayerName) + QLatin1Char(' ') + ItemText(s.PayerABN); }
QString NameAndABNWithoutBlanks(const TSummary& s) {
  return ItemText(s.PayerName) + QLatin1Char(' ') + ItemText(s.PayerABN).remove(QLatin1Char(' '));
}
// Used for writing and for matching alike, so a name cut to 36 characters is still found again.
QString LumpSumEName(const TSummary& s) { return ItemText(s.PayerName).left(36); }
QString Whole(double amount) { return FormatFixed(amount, 0); }
QString Amount(const TSummary& s, TAmountOf amount) { return AmountText(s.*amount, 0); }
// Turns units back into dollars: 1250000 becomes "125".
QString ShareText(qint64 units) { return Whole(static_cast<double>(units) / 10000.0); }
// The union fees to the nearest whole dollar, shown with cents.
QString FeesText(const TSummary& s) { return FormatFixed(std::round(DownloadedAmount(s.UnionAndProfessionalFees)), 2); }

// One table that a payment summary fills: where its rows go, when a record has a row there,
// what the row holds, and how the summary finds it again.
struct TTarget {
  // Width is the number of cells in a row and source the position of the cell that holds "0" for a
  // downloaded row. Both must fit the cells that ApplyToReturn appends after those from the cells
  // function.
  int field, width, source;
  TAmountOf amount;
  QStringList screens;
  std::function<QStringList(const TSummary&, const TDINBPrefill::TTaxShares&, int& paygIndex)> cells;
  std::function<bool(const QString& cell0, const TSummary&)> matches;
  // Pairs of a cell position and the text it should still hold; a difference makes the record
  // count as changed.
  std::function<QList<std::pair<int, QString>>(const TSummary&)> compared;
};

const std::vector<TTarget>& Targets() {
  // Built at the first call and kept, so the references handed out by TargetOf stay valid.
  static const std::vector<TTarget> targets = [] {
    // Makes a matcher that wants the first cell to equal the text f gives for the record. It holds
    // its own copy of f, as it lives on after this function has returned.
    const auto key = [](std::function<QString(const TSummary&)> f) {
      return [f](const QString& cell0, const TSummary& s) { return cell0 == f(s); };
    };
    std::vector<TTarget> t;
    // Eight cells here and four appended by ApplyToReturn make the width of 12, with the source at
    // position 9. The other entries add up in the same way.
    t.push_back({404,
                 12,
                 9,
                 &TSummary::GrossPaymentAmt,
                 {"TQ03_07"},
                 [](const TSummary& s, const auto& shares, int&) {
                   return QStringList{ItemText(s.PayerABN),
                                      QString(),
                                      Amount(s, &TSummary::GrossPaymentAmt),
                                      Amount(s, &TSummary::LumpSumA),
                                      ItemText(s.LumpSumAType),
                                      Amount(s, &TSummary::LumpSumB),
                                      ShareText(shares.salary),
                                      QString()};
                 },
                 [](const QString& cell0, const TSummary& s) {
                   // Blanks are taken out of the cell first, so an ABN typed with spaces still
                   // matches one downloaded without them.
                   return ItemText(s.PayerABN) == cell0.trimmed().remove(QLatin1Char(' '));
                 },
                 [](const TSummary& s) {
                   return QList<std::pair<int, QString>>{{2, Amount(s, &TSummary::GrossPaymentAmt)},
                                                         {3, Amount(s, &TSummary::LumpSumA)},
                                                         {5, Amount(s, &TSummary::LumpSumB)}};
                 }});
    t.push_back(
        {405,
         7,
         4,
         &TSummary::TotalAllowancesAmt,
         {"TQ03_11"},
         [](const TSummary& s, const auto& shares, int&) {
           return QStringList{NameAndABN(s), Amount(s, &TSummary::TotalAllowancesAmt), ShareText(shares.allowances)};
         },
         key(NameAndABNWithoutBlanks),
         [](const TSummary& s) {
           return QList<std::pair<int, QString>>{{1, Amount(s, &TSummary::TotalAllowancesAmt)}};
         }});
    // This row brings its own "Y" and "0", because the PAYG cells must stand between the source
    // and the row's ID; ApplyToReturn therefore does not append them for field 401.
    t.push_back({401,
                 9,
                 4,
                 &TSummary::CDEPPaymentAmt,
                 {"TQ01_03"},
                 [](const TSummary& s, const auto& shares, int& paygIndex) {
                   QString description;
                   TDINBPrefill::GetCDEPDescription(s, description);
                   // The last cell numbers the CDEP rows PAYG1, PAYG2 and so on. The reasons for
                   // changed payments use keys with the same prefix, and the counter moves on only
                   // when a row is really made.
                   return QStringList{description,
                                      Amount(s, &TSummary::CDEPPaymentAmt),
                                      ShareText(shares.cdep),
                                      QStringLiteral("Y"),
                                      QStringLiteral("0"),
                                      QStringLiteral("PAYG"),
                                      QStringLiteral("PAYG") + QString::number(paygIndex++)};
                 },
                 key([](const TSummary& s) { return QStringLiteral("CDEP from ") + NameAndABN(s); }),
                 [](const TSummary& s) {
                   return QList<std::pair<int, QString>>{{1, Amount(s, &TSummary::CDEPPaymentAmt)}};
                 }});
    t.push_back({403,
                 6,
                 3,
                 &TSummary::ReportedFringeBenefits,
                 {"TQTotalFringeBenefitAmount_02"},
                 [](const TSummary& s, const auto&, int&) {
                   return QStringList{NameAndABN(s), Amount(s, &TSummary::ReportedFringeBenefits)};
                 },
                 key(NameAndABN),
                 [](const TSummary& s) {
                   return QList<std::pair<int, QString>>{{1, Amount(s, &TSummary::ReportedFringeBenefits)}};
                 }});
    t.push_back(
        {2712,
         7,
         3,
         &TSummary::ReportableEmployerSuperContributionsAmt,
         {"TQEmployerSuperContributions_02"},
         [](const TSummary& s, const auto&, int&) {
           return QStringList{NameAndABN(s), Amount(s, &TSummary::ReportableEmployerSuperContributionsAmt)};
         },
         key(NameAndABN),
         [](const TSummary& s) {
           return QList<std::pair<int, QString>>{{1, Amount(s, &TSummary::ReportableEmployerSuperContributionsAmt)}};
         }});
    t.push_back({447,
                 7,
                 4,
                 &TSummary::LumpSumE,
                 {"TQ19_02", "TQ19_04"},
                 [](const TSummary& s, const auto& shares, int&) {
                   return QStringList{LumpSumEName(s), Amount(s, &TSummary::LumpSumE), ShareText(shares.lumpSumE)};
                 },
                 key(LumpSumEName),
                 [](const TSummary& s) {
                   return QList<std::pair<int, QString>>{{1, Amount(s, &TSummary::LumpSumE)}};
                 }});
    t.push_back({1394,
                 8,
                 5,
                 &TSummary::ExemptForeignEmploymentIncomeAmt,
                 {"TQ15_14", "TQ15_09", "TQ15_13"},
                 [](const TSummary& s, const auto&, int&) {
                   return QStringList{NameAndABN(s), Amount(s, &TSummary::ExemptForeignEmploymentIncomeAmt), QString(),
                                      QString()};
                 },
                 key(NameAndABNWithoutBlanks),
                 [](const TSummary& s) {
                   return QList<std::pair<int, QString>>{{1, Amount(s, &TSummary::ExemptForeignEmploymentIncomeAmt)}};
                 }});
    t.push_back(
        {453,
         6,
         3,
         &TSummary::UnionAndProfessionalFees,
         {"TQ25_04", "TQ25_03"},
         [](const TSummary& s, const auto&, int&) {
           return QStringList{NameAndABN(s) + QStringLiteral(" Union/professional association fees"), FeesText(s)};
         },
         key([](const TSummary& s) {
           return NameAndABNWithoutBlanks(s) + QStringLiteral(" Union/professional association fees");
         }),
         [](const TSummary& s) {
           return QList<std::pair<int, QString>>{{1, FeesText(s)}};
         }});
    t.push_back(
        {459,
         6,
         3,
         &TSummary::WorkplaceGivingAmt,
         {"TQ30_02", "TQ30_01"},
         [](const TSummary& s, const auto&, int&) {
           return QStringList{NameAndABN(s) + QStringLiteral(" Workplace giving"),
                              Amount(s, &TSummary::WorkplaceGivingAmt)};
         },
         key([](const TSummary& s) { return NameAndABNWithoutBlanks(s) + QStringLiteral(" Workplace giving"); }),
         [](const TSummary& s) {
           return QList<std::pair<int, QString>>{{1, Amount(s, &TSummary::WorkplaceGivingAmt)}};
         }});
    return t;
  }();
  return targets;
}

const TTarget& TargetOf(int field) {
  for (const TTarget& t : Targets())
    if (t.field == field) return t;
  // Reached only if a field named in one of the loops below has no entry in Targets, so a new
  // table must be added in both places.
  throw std::logic_error("no such payment summary table");
}

// The record has the table's amount: salary rows come from gross payments and lump sums A and B.
bool HasAmountFor(const TTarget& t, const TSummary& s, double limit) {
  // A summary with no gross payment but a lump sum B of 500 still gets a salary row.
  if (t.field == 404)
    return AmountAbove(s.GrossPaymentAmt, limit) || AmountAbove(s.LumpSumA, limit) || AmountAbove(s.LumpSumB, limit);
  return AmountAbove(s.*t.amount, limit);
}

// Only complete records of income type "S" become rows; others are passed over without an error.
bool IsWritten(const TSummary& s) {
  return s.PaymentSummaryType && s.PayerABN && s.PayerName && s.TotalAmtTaxPaid && s.IncomeType &&
         ItemText(s.IncomeType) == QLatin1String("S");
}

// The income type is not tested here: a record that lacks it is skipped when rows are written, but
// does not fail the whole download.
bool IsIncomplete(const TSummary& s) {
  return !s.PaymentSummaryType || !s.PayerABN || !s.PayerName || !s.TotalAmtTaxPaid;
}

}  // namespace

void TDINBPrefill::GetCDEPDescription(const TSummary& summary, QString& text) {
  text = QStringLiteral("CDEP from ") + NameAndABN(summary);
}

void TDINBPrefill::GetCDEPAmountText(const TSummary& summary, QString& text) {
  text = Amount(summary, &TSummary::CDEPPaymentAmt);
}

void TDINBPrefill::GetCDEPTaxWithheldText(const TSummary& summary, QString& text) {
  text = ShareText(ApportionTax(summary).cdep);
}

// Uses the same two tests as ApplyToReturn, so the answer agrees with the rows written there.
bool TDINBPrefill::WritesCDEPRow(const TSummary& summary) {
  return IsWritten(summary) && HasAmountFor(TargetOf(401), summary, ENTERED_ZERO);
}

// Shares out the tax in a fixed order: salary takes all of it if present, otherwise allowances,
// CDEP and lump sum E take their turn from what remains. With tax of 300, allowances of 200 and
// CDEP of 500, allowances get 199 and CDEP the remaining 101, and lump sum E gets 0. Tax still
// left after lump sum E goes into no share.
TDINBPrefill::TTaxShares TDINBPrefill::ApportionTax(const TSummary& s) {
  TTaxShares shares;
  qint64 remaining = s.TotalAmtTaxPaid ? ToUnits(DownloadedAmount(s.TotalAmtTaxPaid)).Units() : kZeroUnits;
  const auto amount = [](const std::optional<MonetaryItemType>& a) {
    return ToUnits(DownloadedAmount(a, false, ENTERED_ZERO)).Units();
  };
  const qint64 gross = amount(s.GrossPaymentAmt), a = amount(s.LumpSumA), b = amount(s.LumpSumB);
  const qint64 allowances = amount(s.TotalAllowancesAmt), cdep = amount(s.CDEPPaymentAmt), e = amount(s.LumpSumE);
  // Hands out the wanted units or, if fewer remain, all that remain, so the shares together cannot
  // exceed the tax through a large amount.
  const auto take = [&remaining](qint64 wanted) {
    if (wanted >= remaining) return std::exchange(remaining, 0);
    remaining -= wanted;
    return wanted;
  };
  // Any one of the three amounts is enough for the salary row to carry the whole tax, which leaves
  // every other share at 0.
  if (gross > kZeroUnits || a > kZeroUnits || b > kZeroUnits) {
    shares.salary = std::exchange(remaining, kZeroUnits);
    return shares;
  }
  // None of the three is above the marker here; if one differs from it, as a negative amount does,
  // all shares stay 0.
  if (gross != kZeroUnits || a != kZeroUnits || b != kZeroUnits) return shares;
  // Allowances can take tax up to one dollar less than their own amount, as 10000 units are a
  // dollar.
  if (allowances > kZeroUnits) shares.allowances = take(allowances - 10000);
  if ((allowances == kZeroUnits || remaining > kZeroUnits) && cdep > kZeroUnits) shares.cdep = take(cdep - 10000);
  // Lump sum E may be taxed up to its full amount, without the dollar held back above.
  if ((cdep == kZeroUnits || remaining > kZeroUnits) && e > kZeroUnits) shares.lumpSumE = take(e);
  return shares;
}

void TDINBPrefill::ApplyToReturn() {
  SaveSectionData(kDINBElement, kDINBPart);
  SetFieldUnchecked(2835);
  SetFieldUnchecked(2837);
  // Old rows go before new ones are appended, otherwise applying twice would double them.
  RemovePrefilledRows();
  RecalcDerivedFields();
  const ITRDataType* data = ResponseData(Response);
  // An empty list stands in for missing data, so the loop still runs and marks the screens of
  // tables without rows as reviewed.
  static const std::vector<TSummary> kNone;
  const auto& records =
      data && data->IndividualNonBusinessPaymentSummary ? *data->IndividualNonBusinessPaymentSummary : kNone;
  for (const int field : {1394, 453, 459, 404, 405, 401, 447, 403, 2712}) {
    const TTarget& t = TargetOf(field);
    // Starts again for each table, and only the rows of field 401 use it, so the same records in
    // the same order get the same PAYG keys.
    FPAYGIndex = 1;
    QStringList& list = ListOfField(field);
    int rowId = 0;
    for (const TSummary& s : records) {
      if (!IsWritten(s) || !HasAmountFor(t, s, ENTERED_ZERO)) continue;
      QStringList cells = t.cells(s, ApportionTax(s), FPAYGIndex);
      if (field != 401) cells << QStringLiteral("Y") << QStringLiteral("0");
      // The row's ID counts the written rows of this table from 1, and CompareWithReturn uses it
      // to tell apart two summaries with the same payer.
      cells << QString::number(++rowId) << QString();
      // Tells these rows from the "DVLP" rows in the same table, which RemovePrefilledRows leaves
      // alone.
      if (field == 2712) cells << QStringLiteral("DINB");
      list << cells;
      if (field == 403) SetFieldChecked(2837);
      if (field == 2712) SetFieldChecked(2835);
      if (field == 447) SetFieldChecked(2446);
    }
    // With rows the screens are flagged, without rows they are marked reviewed. Field 2712 is left
    // out of the second case because its table may hold other rows; RemovePrefilledRows has
    // already marked its screen if the table was empty.
    for (const QString& screen : t.screens)
      if (rowId > 0)
        MarkForReview(screen);
      else if (field != 2712)
        MarkReviewed(screen);
  }
}

void TDINBPrefill::RemovePrefilledRows() {
  for (const int field : {404, 1394, 453, 459, 405, 401, 403, 2712, 447}) {
    const TTarget& t = TargetOf(field);
    DeleteListRowsWhere(field, t.width, [&](const QStringList& row) {
      if (row[t.source] != QLatin1String("0")) return false;
      // Table 401 also takes downloaded rows that are not from payment summaries, so source "0"
      // alone does not decide.
      if (field == 401) return SameText(row[TGovernmentAllowancesTable::PAYG], QStringLiteral("PAYG"));
      if (field == 2712) return !SameText(row[TEmployerSuperTable::PreFillClass], QStringLiteral("DVLP"));
      return true;
    });
  }
  if (ListOfField(2712).isEmpty()) MarkReviewed(QStringLiteral("TQEmployerSuperContributions_02"));
  // Reasons are tied to payments by PAYG number. After a changed download the same number may mean
  // another payment, so they are kept only if the last status was psNoUpdate.
  if (FLastStatus == psNoUpdate) return;
  const TTableLayout& reasons = TChangedPaymentReasonsTable::Item5;
  DeleteListRowsWhere(reasons.field, reasons.width, [](const QStringList& row) {
    return row[TChangedPaymentReasonsTable::Index].startsWith(QLatin1String("PAYG"), Qt::CaseInsensitive);
  });
}

int TDINBPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  const ITRDataType* data = ResponseData(Response);
  if (data && data->IndividualNonBusinessPaymentSummary && data->IndividualNonBusinessLastUpdatedDate) {
    // One incomplete record is enough to refuse the whole download. This way out leaves
    // FLastStatus as it was.
    for (const TSummary& s : *data->IndividualNonBusinessPaymentSummary)
      if (IsIncomplete(s)) {
        SaveSectionData(kDINBElement, kDINBPart);  // kept so that the records can be shown
        return psDataIntegrityError;
      }
  }
  FLastStatus =
      StatusByDateAndCount(previous, kDINBElement, QStringLiteral("IndividualNonBusinessLastUpdatedDate"), kDINBPart);
  return FLastStatus;
}

void TDINBPrefill::CompareWithReturn(QString& summary) {
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kDINBPart);
  int total = 0, changed = 0, added = 0;
  std::map<int, int> counters;
  if (stored && stored->IndividualNonBusinessPaymentSummary)
    for (const TSummary& s : *stored->IndividualNonBusinessPaymentSummary)
      for (const int field : {404, 405, 401, 403, 2712, 447, 1394, 453, 459}) {
        const TTarget& t = TargetOf(field);
        // total counts pairs of record and table: a summary with a gross payment and allowances
        // adds 2.
        if (!HasAmountFor(t, s, 0.005)) continue;
        // The position among the stored records with an amount for this table; a row is the
        // record's own only if its ID equals this and its first cell matches too.
        const int id = ++counters[field];
        ++total;
        const QStringList* list = GetFieldType(field) == dtList ? GetFieldLst(field) : nullptr;
        // Elsewhere the ID follows the source cell directly, but in table 401 the PAYG cells come
        // between them.
        const int idCell = field == 401 ? TGovernmentAllowancesTable::ID : t.source + 1;
        CountPrefilledRecord(
            list, t.width, t.source,
            [&](const QStringList& cells) { return cells[idCell] == QString::number(id) && t.matches(cells[0], s); },
            t.compared(s), changed, added);
      }
  BuildSummaryLine(Id, total, changed, added, 0, 0, summary);
}

// Works from the stored part, and the first record with other income above 0 decides. It also sets
// or clears field 2588 from that record's scan indicator, then passes on the status of the
// TDINBPrefill section; without such a record the field is left untouched.
int TDINBPaymentSummaries::GetDownloadStatus() {
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kDINBPart);
  if (!stored || !stored->IndividualNonBusinessPaymentSummary) return psNoData;
  for (const TSummary& s : *stored->IndividualNonBusinessPaymentSummary) {
    if (!AmountAbove(s.OtherIncome, 0)) continue;
    if (ItemText(s.PaperScanIndicator) == QLatin1String("I"))
      SetFieldChecked(2588);
    else
      SetFieldUnchecked(2588);
    return PrefillStatusOfClass(QStringLiteral("TDINBPrefill"));
  }
  return psNoData;
}
