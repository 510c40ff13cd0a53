#pragma once
// Plain answers of the return for their own printed pages: the names of the family
// agreement, the non-lodgment advice, the user's notes with the date, and the schedule of
// payment summaries.

#include "ModelObject.h"

#define QIVO_ROWS_TFamilyAgreement(F, O, SL, X) \
  F(String, YourName, S, 397, "XXX")            \
  F(String, SpouseName, S, 406, "XXX")          \
  F(String, ExemptionName, S, 407, "XXX")

class TFamilyAgreement : public TModelObject {
  QIVO_OBJECT(TFamilyAgreement, QIVO_ROWS_TFamilyAgreement)
};

#define QIVO_ROWS_TNonLodgment(F, O, SL, X)       \
  F(Boolean, NonOfTheReasonsApply, B, 700, "XXX") \
  F(Boolean, AnyFutureYears, B, 701, "XXX")       \
  F(String, ReasonLine1, S, 702, "XXX")           \
  F(String, ReasonLine2, S, 703, "XXX")           \
  F(String, ReasonLine3, S, 704, "XXX")

class TNonLodgment : public TModelObject {
  QIVO_OBJECT(TNonLodgment, QIVO_ROWS_TNonLodgment)
};

#define QIVO_ROWS_TNotes(F, O, SL, X) F(String, TextData, Calc, 399, "") /* one line */
#define QIVO_ROWS_TNotesCollection(F, O, SL, X) F(String, CurrentDate, S, 396, "XXX")

class TNotes : public TModelObject {
  QIVO_OBJECT(TNotes, QIVO_ROWS_TNotes)
};
// One item per line of the notes (list 399) that is not empty; a line of blanks is kept.
class TNotesCollection : public TModelCollection<TNotes> {
  QIVO_OBJECT(TNotesCollection, QIVO_ROWS_TNotesCollection)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// One row of the payment-summary schedule (list 600, 6 cells a row); an amount that is not a
// number shows 0.
#define QIVO_ROWS_TPaymentSummarySchedule(F, O, SL, X) \
  F(String, PayerABN, CRaw, 1, "")                     \
  F(String, PayerName, CRaw, 5, "")                    \
  F(String, PaymentNature, CRaw, 0, "")                \
  F(String, PaymentType, CRaw, 4, "")                  \
  F(Double, TaxWithheld, CNumOr0, 2, "")               \
  F(Double, GrossPayment, CNumOr0, 3, "")

#define QIVO_ROWS_TPaymentSummaryScheduleCollection(F, O, SL, X)

class TPaymentSummarySchedule : public TModelObject {
  QIVO_OBJECT(TPaymentSummarySchedule, QIVO_ROWS_TPaymentSummarySchedule)
};
// Rows whose six cells are all empty are left out.
class TPaymentSummaryScheduleCollection : public TModelCollection<TPaymentSummarySchedule> {
  QIVO_OBJECT(TPaymentSummaryScheduleCollection, QIVO_ROWS_TPaymentSummaryScheduleCollection)
  void LoadFromFieldStore(const TElsTagMap* tagMap = nullptr) override;
};
