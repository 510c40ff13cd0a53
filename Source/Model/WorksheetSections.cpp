/*
 * Copies stored worksheets into typed collections, one item per worksheet. Most loaders pass their
 * kind to LoadWorksheetItems, which opens each worksheet in the window fields, loads the item's
 * rows and then calls the lambda given here for values that the rows do not supply. Those lambdas
 * read fields by number, so they depend on the view still being open. The super lump sum loader
 * runs its own loop because FieldsToItem fills its items, and it reworks them after the view has
 * closed.
 */
#include "WorksheetSections.h"

#include "FieldStore.h"
#include "Money.h"
#include "WorksheetView.h"

#include <cmath>
#include <utility>

QIVO_PROPS(TRentalProperty, QIVO_ROWS_TRentalProperty)
QIVO_PROPS(TRentalPropertyCollection, QIVO_ROWS_TNoValues)
QIVO_PROPS(TManagedFundsALL, QIVO_ROWS_TManagedFundsALL)
QIVO_PROPS(TManagedFundsALLCollection, QIVO_ROWS_TWorksheetDownloadDate)
QIVO_PROPS(TEmploymentTerminationWorksheetOnly, QIVO_ROWS_TEmploymentTerminationWorksheetOnly)
QIVO_PROPS(TEmploymentTerminationWorksheetOnlyCollection, QIVO_ROWS_TWorksheetDownloadDate)
QIVO_PROPS_DERIVED(TSuperLumpSumFormatted, TSuperLumpSum, QIVO_ROWS_TSuperLumpSumFormatted)
QIVO_PROPS(TSuperLumpSumWorksheetFormatted, QIVO_ROWS_TNoValues)
QIVO_PROPS(TSuperIncomeStreamWorksheet, QIVO_ROWS_TSuperIncomeStreamWorksheet)
QIVO_PROPS(TSuperIncomeStreamWorksheetCollection, QIVO_ROWS_TWorksheetDownloadDate)
QIVO_PROPS(TNonSuperAnnuityWorksheet, QIVO_ROWS_TNonSuperAnnuityWorksheet)
QIVO_PROPS(TNonSuperAnnuityWorksheetCollection, QIVO_ROWS_TWorksheetDownloadDate)

void TRentalPropertyCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  LoadWorksheetItems(*this, 4, tagMap, [](TRentalProperty& p, int) {
    QStringList address;
    // An empty part still gets its separator, so a blank second address line leaves two blanks in
    // a row in the joined text.
    for (int f = 710; f <= 714; ++f) address << GetFieldStr(f);
    p.CompleteAddress.Load(address.join(QLatin1Char(' ')));
    // (W) as the schedule shows it: the whole of the expenses (D) to (V); its share is 1124.
    TMoneyUnits expenses;
    // Each of the nineteen amounts is converted to money units before it is added, and only the
    // finished sum is converted back.
    for (int f = 720; f <= 738; ++f) expenses += ToUnits(GetFieldVal(f, true));
    p.TotalExpenses.Load(FromUnits(expenses));
    const double net = GetFieldVal(740, true);
    // The sign moves into a separate text: a net of -250 loads 250 and "L", while 250 loads 250
    // and an empty text.
    p.GrossRentLessExpenses.Load(std::fabs(net));
    p.GrossRentLoss.Load(net < 0 ? QStringLiteral("L") : QString());
  });
}

void TManagedFundsALLCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  LoadWorksheetItems(*this, 799, tagMap);
}

void TEmploymentTerminationWorksheetOnlyCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  LoadWorksheetItems(*this, 1684, tagMap, [](TEmploymentTerminationWorksheetOnly& p, int) {
    // Yes wins when both boxes are ticked. With neither ticked nothing is loaded, so an unanswered
    // question is not turned into "N".
    const auto yesOrNo = [](TQivoStringField& value, int yes, int no) {
      if (FieldChecked(yes))
        value.Load(QStringLiteral("Y"));
      else if (FieldChecked(no))
        value.Load(QStringLiteral("N"));
    };
    yesOrNo(p.TransitionalTermination, 713, 718);
    yesOrNo(p.RelatedToPriorPayment, 722, 719);
    // Repeats the precedence of yesOrNo: with 722 and 719 both ticked the text is "Y" and this
    // flag is false.
    p.RelatedToPriorPaymentNo.Load(!FieldChecked(722) && FieldChecked(719));
    p.TransitionalNo.Load(!FieldChecked(713) && FieldChecked(718));
    const bool death = FieldChecked(714);
    p.DeathBenefit.Load(death ? QStringLiteral("Y") : QStringLiteral("N"));
    // A death benefit with neither 715 nor 716 ticked matches no branch, so no type is loaded for
    // it.
    if (!death)
      p.DeathBenefitType.Load(QStringLiteral("N/A"));
    else if (FieldChecked(715))
      p.DeathBenefitType.Load(QStringLiteral("Dependant"));
    else if (FieldChecked(716))
      p.DeathBenefitType.Load(QStringLiteral("Non-dependant"));
    p.DeathBenefitNo.Load(!death);
    p.DependantYes.Load(death && FieldChecked(715));
    p.DependantNo.Load(death && !FieldChecked(715));
  });
}

void TSuperLumpSumWorksheetFormatted::LoadFromFieldStore(const TElsTagMap*) {
  Clear();
  const int count = GetWorksheetCount(1682);
  for (int n = 1; n <= count; ++n) {
    TSuperLumpSumFormatted& item = Add();
    {
      // The inner block closes the view, restoring the window, once the item is filled; the steps
      // after it use only the item.
      const TWorksheetView view(1682, n);
      TSuperLumpSumWorksheet::FieldsToItem(item);
    }
    for (TQivoDoubleField* amount :
         {&item.TaxWithheld, &item.TaxedElement, &item.UntaxedElement, &item.TaxFreeComponent})
      if (amount->Value == ENTERED_ZERO) amount->Value = 0;
    item.DeathBenefit.Load(QString());
    // A null IsDeathBenefit means there is no answer: DeathBenefit keeps the empty text loaded
    // above, and a default field is created so that the pointer is set for every loaded item.
    if (item.IsDeathBenefit)
      item.DeathBenefit.Load(item.IsDeathBenefit->Value ? QStringLiteral("Y") : QStringLiteral("N"));
    else
      item.IsDeathBenefit = std::make_unique<TQivoBooleanField>();
    // The stored code is compared before Load replaces it; anything other than "N", an empty code
    // included, becomes "N/A".
    item.DeathBenefitType.Load(item.DeathBenefitType.Value == QLatin1String("N") ? QStringLiteral("Non-dependant")
                                                                                 : QStringLiteral("N/A"));
  }
}

void TSuperIncomeStreamWorksheetCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  // An amount left blank stays blank (an entered zero reads 0), so the listing prints nothing for it.
  LoadWorksheetItems(*this, 1675, tagMap, [](TSuperIncomeStreamWorksheet& stream, int) {
    // These pairs repeat the field numbers of the item's rows, so renumbering a row means changing
    // its pair too.
    const std::pair<TQivoDoubleField*, int> amounts[] = {
        {&stream.TaxedElement, 713},           {&stream.UntaxedElement, 714},      {&stream.TaxFreeComponent, 715},
        {&stream.TaxOffsetAmount, 716},        {&stream.LumpSumTaxedElement, 717}, {&stream.LumpSumUntaxedElement, 718},
        {&stream.LumpSumTaxFreeComponent, 719}};
    for (const auto& [amount, field] : amounts)
      if (!FieldNotEmpty(field)) amount->Clear();
  });
}

void TNonSuperAnnuityWorksheetCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  // The rows supply all that is loaded for an annuity, so no fill step is passed.
  LoadWorksheetItems(*this, 1680, tagMap);
}
