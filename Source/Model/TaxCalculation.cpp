/*
 * Registers the rows of the tax estimate and of the additional-information classes, and loads the
 * estimate from the field store. Loading runs in two steps: the row table supplies the plain
 * values, then code composes the one text that a row cannot describe.
 */
#include "TaxCalculation.h"

#include "FieldStore.h"

// Each class must name the same row macro here as in its QIVO_OBJECT. The collections share the
// empty QIVO_ROWS_TNoOwnValues because their content is their items.
QIVO_PROPS(TTaxCalculation, QIVO_ROWS_TTaxCalculation)
QIVO_PROPS(TAIOtherPensionsOrAnnuities, QIVO_ROWS_TAIOtherPensionsOrAnnuities)
QIVO_PROPS(TAIOtherPensionsOrAnnuitiesCollection, QIVO_ROWS_TNoOwnValues)
QIVO_PROPS(TAIPartnershipsAndTrusts, QIVO_ROWS_TAIPartnershipsAndTrusts)
QIVO_PROPS(TAIPartnershipsAndTrustsCollection, QIVO_ROWS_TNoOwnValues)
QIVO_PROPS(TAIForeignEntitiesPartB, QIVO_ROWS_TAIForeignEntitiesPartB)
QIVO_PROPS(TAIForeignEntitiesPartBCollection, QIVO_ROWS_TNoOwnValues)
QIVO_PROPS(TAIForeignEntitiesPartC, QIVO_ROWS_TAIForeignEntitiesPartC)
QIVO_PROPS(TAIForeignEntitiesPartCCollection, QIVO_ROWS_TNoOwnValues)
QIVO_PROPS(TAIOtherIncomeCategoryOne, QIVO_ROWS_TAIOtherIncomeCategoryOne)
QIVO_PROPS(TAIOtherIncomeCategoryOneCollection, QIVO_ROWS_TNoOwnValues)
QIVO_PROPS(TAIOtherIncomeCategoryTwo, QIVO_ROWS_TAIOtherIncomeCategoryTwo)
QIVO_PROPS(TAIOtherIncomeCategoryTwoCollection, QIVO_ROWS_TNoOwnValues)
QIVO_PROPS(TAINonEmployerSuperContribution, QIVO_ROWS_TAINonEmployerSuperContribution)
QIVO_PROPS(TAINonEmployerSuperContributionCollection, QIVO_ROWS_TNoOwnValues)
QIVO_PROPS(TAIOtherDeductions, QIVO_ROWS_TAIOtherDeductions)
QIVO_PROPS(TAIOtherDeductionsCollection, QIVO_ROWS_TNoOwnValues)
QIVO_PROPS(TAISpouseTaxOffset, QIVO_ROWS_TAISpouseTaxOffset)
QIVO_PROPS(TAISpouseTaxOffsetCollection, QIVO_ROWS_TNoOwnValues)
QIVO_PROPS(TAIGrossInterest, QIVO_ROWS_TAIGrossInterest)
QIVO_PROPS(TAIGrossInterestCollection, QIVO_ROWS_TNoOwnValues)
QIVO_PROPS(TAIDividends, QIVO_ROWS_TAIDividends)
QIVO_PROPS(TAIDividendsCollection, QIVO_ROWS_TNoOwnValues)
QIVO_PROPS(TAIStandAlone, QIVO_ROWS_TAIStandAlone)
QIVO_PROPS(TAIStandAloneCollection, QIVO_ROWS_TNoOwnValues)
QIVO_PROPS(TAIForeignTaxCredit, QIVO_ROWS_TAIForeignTaxCredit)

void TTaxCalculation::LoadFromFieldStore(const TElsTagMap* tagMap) {
  LoadRows(*this, tagMap);
  // Set after LoadRows so that the composed sentence is what remains. An amount of 12.5 in field
  // 2661 gives "Foreign income tax credits allowed (amount available: 12.50)".
  TaxOffsetsAvailable.Load(QStringLiteral("Foreign income tax credits allowed (amount available: ") +
                           FormatFixed(GetFieldVal(2661, false), 2) + QLatin1Char(')'));
}
