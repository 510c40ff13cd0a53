/*
 * Keeps last year's deductions in field 2403 and offers their clothing, other work-related and
 * gift amounts in fields of their own when the return has no deductions yet. ApplyToReturn stores
 * the download, clears what an earlier one left and then decides whether to offer an amount.
 * Removal and comparison look for list rows with "0" in their source cell, which ApplyToReturn
 * itself doesn't write. CompareWithReturn sets those rows against the stored copy, so it depends
 * on that copy having been saved first.
 */
#include "PriorYearDeductions.h"

#include "FieldStore.h"
#include "PrefillSections.h"
#include "TaxQuestions.h"

#include <cmath>

using namespace prefill;

namespace {
constexpr int kDeductionsPart = 2403;

const DeductionsType* DeductionsOf(const ITRDataType* data) {
  return data && data->PriorYearData && data->PriorYearData->Deductions ? &*data->PriorYearData->Deductions : nullptr;
}

// Last year's deductions were clothing, other work-related expenses and gifts only.
bool OnlyTheThreeItems(const DeductionsType& d) {
  if (AmountAbove(d.ProjectPoolDeduction, ENTERED_ZERO) || AmountAbove(d.TaxAffairManagementCost, ENTERED_ZERO))
    return false;
  for (const auto* amount :
       {&d.WorkRelatedCarExpenses, &d.WorkRelatedSelfEducationExpenses, &d.WorkRelatedTravelExpenses,
        &d.KelvFilmIndustryIncentives, &d.ForeignPensionUPPDeductibleAmt, &d.InterestAndDividendDeduction,
        &d.LowValuePoolDeduction, &d.OtherDeductions, &d.OtherDeductionsElectionExpenses})
    if (AmountAbove(*amount, 0)) return false;
  // Blanks are dropped first, so a code made of spaces counts as no code.
  for (const auto* code : {&d.WorkRelatedCarExpenseActionCode, &d.WorkRelatedSelfEducationExpensesActionCode})
    if (!ItemText(*code).remove(QLatin1Char(' ')).isEmpty()) return false;
  return true;
}

bool HasClothingCode(const DeductionsType& d) {
  return !ItemText(d.WorkRelatedClothingCleaningExpenseActionCode).trimmed().isEmpty();
}

// The deduction lists as the download and the screens store them: (field, cells a row, source
// cell, the field of the item's amount).
struct TDeductionList {
  int field, width, source;
};
constexpr TDeductionList kClothing{450, 3, 2}, kOtherWork{453, 6, 3}, kGifts{459, 6, 3};

// The cell before the list's first cell that reads "0" when the list holds a pre-filled row.
std::optional<QString> PrefilledAmountCell(const TDeductionList& l) {
  // Lists are flat: for kClothing a first row of text, "125" and "0" has its "0" at index 2, so
  // the amount is read at index 1. A "0" at index 0 has no cell before it and gives no amount.
  const QStringList* list = GetFieldType(l.field) == dtList ? GetFieldLst(l.field) : nullptr;
  if (!ListHasPrefilledRows(list, l.width, l.source)) return std::nullopt;
  const qsizetype i = list->indexOf(QStringLiteral("0"));
  if (i <= 0) return std::nullopt;
  return list->at(i - 1).trimmed();
}

QString NearestWhole(const std::optional<MonetaryItemType>& amount) {
  return QString::number(std::llround(DownloadedAmount(amount)));
}
}  // namespace

// The stored copy and fields 2344 and 2351 to 2353 are set even when no amount is offered.
void TDeductionsPrefill::ApplyToReturn() {
  SaveSectionData(QStringLiteral("PriorYearData"), kDeductionsPart);
  RemovePrefilledRows();
  SetFieldChecked(2344);
  for (int f : {2351, 2352, 2353}) SetFieldUnchecked(f);
  const DeductionsType* d = DeductionsOf(ResponseData(Response));
  // RemovePrefilledRows has run by now, so the rows it took out can't pass for deductions entered
  // this year.
  if (!d || AnyDeductionQuestionHasData() || !OnlyTheThreeItems(*d)) return;
  // A code is enough by itself: with an amount of 0 and a code, both clothing fields are filled.
  if (AmountAbove(d->WorkRelatedClothingCleaningExpenses, 0) || HasClothingCode(*d)) {
    if (d->WorkRelatedClothingCleaningExpenses)
      SetFieldVal(2345, DownloadedAmount(d->WorkRelatedClothingCleaningExpenses));
    if (d->WorkRelatedClothingCleaningExpenseActionCode)
      SetFieldStr(2454, ItemText(d->WorkRelatedClothingCleaningExpenseActionCode));
  }
  if (AmountAbove(d->OtherWorkRelatedExpenses, 0)) SetFieldVal(2346, DownloadedAmount(d->OtherWorkRelatedExpenses));
  if (AmountAbove(d->GiftOrDonations, 0)) SetFieldVal(2347, DownloadedAmount(d->GiftOrDonations));
}

void TDeductionsPrefill::RemovePrefilledRows() {
  // The union fees and workplace giving rows of the payment summaries are that section's to take
  // out: last year's deductions leave them in place.
  const auto remove = [](const TDeductionList& l, const char* paymentSummaryRow, const std::function<void()>& eachRow) {
    DeleteListRowsWhere(l.field, l.width, [&](const QStringList& row) {
      if (row[l.source] != QLatin1String("0")) return false;
      if (paymentSummaryRow && row[0].endsWith(QLatin1String(paymentSummaryRow))) return false;
      // Runs for deleted rows alone, so the fields it resets keep their values when no row goes.
      eachRow();
      return true;
    });
  };
  remove(kClothing, nullptr, [] {
    SetFieldVal(84, 0);
    SetFieldStr(85, QString());
  });
  remove(kOtherWork, " Union/professional association fees", [] { SetFieldVal(591, 0); });
  remove(kGifts, " Workplace giving", [] { SetFieldVal(90, 0); });
}

int TDeductionsPrefill::GetDownloadStatus(const PrefillProxyResponse* previous) {
  const ITRDataType* data = ResponseData(Response);
  const DeductionsType* d = DeductionsOf(data);
  if (!d || !data->PriorYearDataLastUpdatedDate ||
      !(d->WorkRelatedClothingCleaningExpenses || d->WorkRelatedClothingCleaningExpenseActionCode ||
        d->OtherWorkRelatedExpenses || d->GiftOrDonations))
    return psNoData;
  // Deductions outside the three items count as data too, although ApplyToReturn then offers no
  // amounts.
  const bool hasData = !OnlyTheThreeItems(*d) || AmountAbove(d->OtherWorkRelatedExpenses, 0) ||
                       AmountAbove(d->GiftOrDonations, 0) || AmountAbove(d->WorkRelatedClothingCleaningExpenses, 0);
  if (!hasData) return psNoData;
  const ITRDataType* before = ResponseData(previous);
  if (!before || !before->PriorYearDataLastUpdatedDate) return psDownloaded;
  // Without a stored copy that holds deductions the download counts as new, even when both dates
  // agree.
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kDeductionsPart);
  if (!stored || !DeductionsOf(&*stored)) return psDownloaded;
  return ItemDate(data->PriorYearDataLastUpdatedDate) != ItemDate(before->PriorYearDataLastUpdatedDate) ? psUpdated
                                                                                                        : psNoUpdate;
}

void TDeductionsPrefill::CompareWithReturn(QString& summary) {
  const std::optional<ITRDataType> stored = LoadITRDataFromField(kDeductionsPart);
  const DeductionsType* d = stored ? DeductionsOf(&*stored) : nullptr;
  int changed = 0, unchanged = 0, added = 0;
  // Texts are compared as they stand, so each amount must be formatted the way its list holds it:
  // 125.50 becomes "126" for clothing and gifts, while other work expenses go through AmountText
  // with 2 decimals.
  const auto compare = [&](const QString& inReturn, const QString& downloaded) {
    ++(inReturn == downloaded ? unchanged : changed);
  };
  if (d) {
    bool clothingNew = false;
    if (d->WorkRelatedClothingCleaningExpenses) {
      if (const auto cell = PrefilledAmountCell(kClothing))
        compare(*cell, NearestWhole(d->WorkRelatedClothingCleaningExpenses));
      else
        added = 1, clothingNew = true;
    }
    if (d->WorkRelatedClothingCleaningExpenseActionCode) {
      // Amount and code count as separate items: a missing amount and an empty field 85 make added
      // 2, a matched amount and an empty field 85 make it 1.
      if (FieldNotEmpty(85))
        compare(GetFieldStr(85), ItemText(d->WorkRelatedClothingCleaningExpenseActionCode));
      else
        added = clothingNew ? 2 : 1;
    }
    if (d->OtherWorkRelatedExpenses) {
      if (const auto cell = PrefilledAmountCell(kOtherWork))
        compare(*cell, AmountText(d->OtherWorkRelatedExpenses, 2));
      else
        ++added;
    }
    if (d->GiftOrDonations) {
      if (const auto cell = PrefilledAmountCell(kGifts))
        compare(*cell, NearestWhole(d->GiftOrDonations));
      else
        ++added;
    }
  }
  // The total counts items, not records: an equal amount, a changed code and a missing gift row
  // give 3, with 1 changed and 1 added.
  BuildSummaryLine(Id, changed + unchanged + added, changed, added, 0, 0, summary);
}
