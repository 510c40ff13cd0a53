/*
 * Fills the Medicare model from two sources: the numbered fields and policy table of the return,
 * or the stored downloads. Each collection clears itself and then adds one item per policy or
 * expense found. The download loads walk nested elements, leave early when the section they need
 * is absent, and set the download date only once it is found. Small helpers map a missing or
 * invalid element to a null field, so incomplete downloads still load.
 */
#include "MedicareSections.h"

#include "FieldStore.h"
#include "FieldTests.h"
#include "StoredDownload.h"

QIVO_PROPS(TMedicareLevyReductionExemption, QIVO_ROWS_TMedicareLevyReductionExemption)
QIVO_PROPS(TMedicareLevySurcharge, QIVO_ROWS_TMedicareLevySurcharge)
QIVO_PROPS(TPrivateHealthInsurance, QIVO_ROWS_TPrivateHealthInsurance)
QIVO_PROPS(TMedicareCollection, QIVO_ROWS_TMedicareCollection)
QIVO_PROPS(TMedicalExpense, QIVO_ROWS_TMedicalExpense)
QIVO_PROPS(TMedicalExpenseCollection, QIVO_ROWS_TMedicalExpenseCollection)

namespace {
// The table is one flat list of cells, so cell c of policy i sits at 5 * i + c. Only cells 0 to 2
// of a line are read.
constexpr int kPolicyTable = 973, kPolicyCols = 5;

// Without a known download day the field becomes null and does not keep a day from an earlier
// load.
void LoadDownloadDay(TQivoDateTimeField& field, const QString& itemId) {
  if (const std::optional<double> day = PrefillItemDownloadDay(itemId))
    field.Load(*day);
  else
    field.Clear();
}

void LoadText(TQivoStringField& field, const TStoredElement& parent, const QString& name) {
  if (const std::optional<QString> text = ItemText(parent, name))
    field.Load(*text);
  else
    field.Clear();
}

// An invalid date stands for a missing one and gives null; a valid one is stored as a day number.
void LoadDate(TQivoDateTimeField& field, const TStoredElement& parent, const QString& name) {
  const QDate d = ItemDate(parent, name);
  if (d.isValid())
    field.Load(DateToDayNumber(d));
  else
    field.Clear();
}

// The amount is parsed and formatted again, so the field holds display text and not a number. A
// missing element gives null, which stays distinct from a zero amount.
void LoadMoney(TQivoStringField& field, const TStoredElement& parent, const QString& name) {
  if (const std::optional<QString> text = ItemText(parent, name))
    field.Load(FormatThousands(MonetaryItemToFloat(*text)));
  else
    field.Clear();
}
}  // namespace

void TMedicareCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  Clear();
  // Also loads the two levy objects, as their rows are marked Own. It stands before the early
  // return, so they are filled even when the policy table is empty.
  LoadRows(*this, tagMap);
  const QStringList* list = GetFieldLst(kPolicyTable);
  if (!list || list->isEmpty()) return;
  // The bounds check is needed because the last line may be cut short; a missing cell reads as
  // empty text.
  const auto cell = [list](qsizetype at) { return at < list->size() ? list->at(at).toUpper().trimmed() : QString(); };
  // (lines - 5) / 5 cut towards zero: one to nine lines give one policy.
  const qsizetype last = (list->size() - kPolicyCols) / kPolicyCols;
  // Twelve cells give (12 - 5) / 5 = 1, so two policies are added and cells 10 and 11 are not
  // used.
  for (qsizetype i = 0; i <= last; ++i) {
    TPrivateHealthInsurance& policy = Add();
    policy.PolicyIdentityCode.Load(cell(kPolicyCols * i));
    policy.PolicyNumber.Load(cell(kPolicyCols * i + 1));
    // Code B is stored as C, the letter the download load also accepts for cover; other codes pass
    // unchanged.
    const QString cover = cell(kPolicyCols * i + 2);
    policy.PolicyCoverType.Load(cover == QLatin1String("B") ? QStringLiteral("C") : cover);
  }
}

void TMedicareCollection::LoadFromPrefill(bool) {
  Clear();
  const TStoredDownload stored(2399);
  const TStoredElement policies = ChildElement(stored.Data(), QStringLiteral("PHIPolicies"));
  // Without a policies element the collection stays empty and no download date is loaded.
  if (policies.IsNull()) return;
  LoadDownloadDay(DateDownloaded, QStringLiteral("MLS"));
  for (const TStoredElement& p : ArrayItems(policies)) {
    const TStoredElement details = ChildElement(p, QStringLiteral("PolicyDetails"));
    if (details.IsNull()) continue;
    const QString cover = ItemText(details, QStringLiteral("CoverType")).value_or(QString());
    // Tested before a policy is added, so a skipped one leaves no blank item. A missing cover type
    // reads as empty text and is skipped too; the test is case-sensitive.
    if (!cover.startsWith(QLatin1Char('C')) && !cover.startsWith(QLatin1Char('H'))) continue;
    TPrivateHealthInsurance& policy = Add();
    LoadText(policy.PolicyNumber, details, QStringLiteral("PolicyNumber"));
    LoadText(policy.PolicyIdentityCode, details, QStringLiteral("PolicyIdentityCode"));
    policy.PolicyCoverType.Load(cover);
    // The cover dates and the excess come from the policy element itself, whereas number, code,
    // cover and fund name come from its details.
    LoadDate(policy.CoverPeriodStartDate, p, QStringLiteral("CoverPeriodStartDate"));
    LoadDate(policy.CoverPeriodEndDate, p, QStringLiteral("CoverPeriodEndDate"));
    LoadText(policy.FundName, details, QStringLiteral("FundName"));
    LoadText(policy.HighestLevelOfExcess, p, QStringLiteral("PolicyExcessAmt"));
  }
}

void TMedicalExpenseCollection::LoadFromPrefill(bool) {
  Clear();
  const TStoredDownload stored(2398);
  const TStoredElement members =
      ChildElement(ChildElement(stored.Data(), QStringLiteral("MedicareData")), QStringLiteral("MemberDetails"));
  if (members.IsNull()) return;
  LoadDownloadDay(DateDownloaded, QStringLiteral("MEDINET"));
  for (const TStoredElement& m : ArrayItems(members)) {
    const TStoredElement expenses = ChildElement(m, QStringLiteral("MedicalExpenses"));
    // A member without an expenses element adds no rows.
    if (expenses.IsNull()) continue;
    // Name parts that are missing add no extra blank: title "Ms", given name "Ann", no middle name
    // and family name "Lee" give "Ms Ann Lee".
    QString patient = ItemText(m, QStringLiteral("Title")).value_or(QString());
    for (const char* part : {"GivenName", "MiddleName", "FamilyName"})
      if (const std::optional<QString> text = ItemText(m, QLatin1String(part))) patient += QLatin1Char(' ') + *text;
    // Name and membership dates belong to the member, so they are read once and copied to each of
    // that member's expenses.
    const QDate from = ItemDate(m, QStringLiteral("MemberFromDate"));
    const QDate to = ItemDate(m, QStringLiteral("MemberToDate"));
    for (const TStoredElement& e : ArrayItems(expenses)) {
      TMedicalExpense& expense = Add();
      LoadMoney(expense.GrossAmnt, e, QStringLiteral("ChargeAmt"));
      LoadMoney(expense.RefundAmnt, e, QStringLiteral("TotalBenefitsPaid"));
      LoadMoney(expense.NetExpense, e, QStringLiteral("TotalReceiptsPresented"));
      LoadText(expense.ServiceType, e, QStringLiteral("ServiceType"));
      expense.PatientsName.Load(patient);
      // An invalid membership date is simply not loaded, leaving the field as the new item had it.
      if (from.isValid()) expense.MemberFromDate.Load(DateToDayNumber(from));
      if (to.isValid()) expense.MemberToDate.Load(DateToDayNumber(to));
      LoadMoney(expense.UnpresentedExpense, e, QStringLiteral("TotalReceiptsUnpresented"));
    }
  }
}
