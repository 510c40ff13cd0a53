/*
 * Defines the properties of the deduction, loss, adjustment, tax offset and health insurance
 * sections, and loads the two that need more than their row lists. Both call LoadRows first and
 * then set the values that depend on other fields.
 */
#include "DeductionSections.h"

#include "FieldStore.h"

QIVO_PROPS(TDeductions, QIVO_ROWS_TDeductions)
QIVO_PROPS(TLosses, QIVO_ROWS_TLosses)
QIVO_PROPS(TAdjustments, QIVO_ROWS_TAdjustments)
QIVO_PROPS(TTaxOffsets, QIVO_ROWS_TTaxOffsets)
QIVO_PROPS(TTRPPrivateHealthInsurance, QIVO_ROWS_TTRPPrivateHealthInsurance)

void TTaxOffsets::LoadFromFieldStore(const TElsTagMap* tagMap) {
  LoadRows(*this, tagMap);
  // A positive 2628 is not enough by itself: 2603 or 2604 must be above zero too.
  const bool refund = GetFieldVal(2628, false) > 0 && (GetFieldVal(2603, false) > 0 || GetFieldVal(2604, false) > 0);
  if (refund) {
    LoadAmountField(tagMap, EducationTaxRefund, 2628, true);
    LoadIntegerField(tagMap, NoOfPrimarySchoolStudents, 2672);
    LoadIntegerField(tagMap, NoOfSecondarySchoolStudents, 2673);
  } else {
    // No refund: null values that keep their lodgment tags.
    EducationTaxRefund.Clear();
    EducationTaxRefund.ELSTag = QStringLiteral("JAD");
    NoOfPrimarySchoolStudents.Clear();
    NoOfPrimarySchoolStudents.ELSTag = QStringLiteral("JAE");
    NoOfSecondarySchoolStudents.Clear();
    NoOfSecondarySchoolStudents.ELSTag = QStringLiteral("JAF");
  }
}

void TTRPPrivateHealthInsurance::LoadFromFieldStore(const TElsTagMap* tagMap) {
  LoadRows(*this, tagMap);
  // The printed form has room for three policies; a fourth sends the reader to the attachments.
  const QStringList* policies = GetFieldLst(973);
  // Five cells make a policy and the division drops any remainder, so 19 cells count as 3 policies
  // and 20 as 4.
  if (policies && policies->size() / 5 > 3) {
    HealthFundID3.Value.clear();
    TypeOfCover3.Value.clear();
    MembershipNumber3.Load(QStringLiteral("See attachments"));
  }
}
