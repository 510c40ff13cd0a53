/*
 * Serves one section of the model's XML document to the reports as typed columns and rows. The
 * constructor resolves the connection's name once to a section element and, for a collection read
 * item by item, to its Record children; Open, GetCols and GetRow then work from those stored
 * pointers, so the document has to outlive the connection and keep its elements in place. GetCols
 * and GetRow share one walk over the fields, which is what lets a value be matched to its column
 * by position. The lists at the end name the connections, but whether a section acts as a
 * collection is read from its element.
 */
#include "ReportConnections.h"

#include <QLocale>
#include <cmath>

namespace {
// Element names that steer the walk: a Record is one item of a collection, MetaData is the blank
// item its columns come from, and TQivoData is the parent of the sections. A field with the name
// Record or MetaData would be skipped by WalkFields.
const QString kRecord = QStringLiteral("Record");
const QString kMetaData = QStringLiteral("MetaData");
const QString kTQivoData = QStringLiteral("TQivoData");

// Non-empty text counts as one more node beside the child elements: text alone gives 1, two child
// elements without text give 2. WalkFields tells a field from a nested object by this count.
int ChildNodeCount(const TXmlElement& e) {
  return static_cast<int>(e.Children().size()) + (e.Text().isEmpty() ? 0 : 1);
}

// The comparison is exact, and an unknown or empty class falls back to String, so its text is
// passed on unconverted. Whole numbers and doubles share BCD; only the column's valueClass still
// tells them apart.
TRvDataType DataTypeOf(const QString& type) {
  if (type == QLatin1String("TQivoDateTimeField")) return TRvDataType::DateTime;
  if (type == QLatin1String("TQivoIntegerField") || type == QLatin1String("TQivoDoubleField")) return TRvDataType::BCD;
  if (type == QLatin1String("TQivoBooleanField")) return TRvDataType::Boolean;
  return TRvDataType::String;
}

// The element's name with the names of its enclosing objects in front: the climb stops below
// the section (its parent's parent is TQivoData) or at the blank item "MetaData".
QString ColumnPath(const std::vector<const TXmlElement*>& chain, const TXmlElement& element) {
  QString path = element.TagName();
  // chain holds the ancestors of element from the document element down to its parent.
  auto p = static_cast<std::ptrdiff_t>(chain.size()) - 1;
  // Example: for Street1 under AddressDetails in the section PostalAddress, the first pass puts
  // "AddressDetails_" in front, and the next stops because the parent of PostalAddress is
  // TQivoData, leaving "AddressDetails_Street1". The loop needs a grandparent, hence p >= 1, and
  // the signed index lets an empty chain start at -1 and skip the loop.
  while (p >= 1) {
    const TXmlElement* parent = chain[static_cast<size_t>(p)];
    const TXmlElement* grand = chain[static_cast<size_t>(p - 1)];
    if (grand->TagName() == kTQivoData || parent->TagName() == kMetaData) break;
    path = parent->TagName() + QLatin1Char('_') + path;
    --p;
  }
  return path;
}

// Visits the fields under `element` in document order, descending into nested objects.
template <class F>
void WalkFields(const TXmlElement& element, std::vector<const TXmlElement*>& chain, F&& visit) {
  // One vector is shared by the whole recursion, so at each visit its last entry is the parent of
  // the visited field. A visitor that throws skips the matching pop; the chains passed in are
  // locals of GetCols and GetRow and are discarded then.
  chain.push_back(&element);
  for (const TXmlElement& child : element.Children()) {
    // Only children are tested, not the element the walk starts from, so a Record or MetaData can
    // itself be walked. For a totals row, which walks the section, this leaves just the fields the
    // collection holds beside its items.
    if (child.TagName() == kRecord || child.TagName() == kMetaData) continue;
    // A child with a count of 0 or 1 is visited as a field, so an empty field still takes up its
    // position in the row.
    if (ChildNodeCount(child) >= 2)
      WalkFields(child, chain, visit);
    else
      visit(child, chain);
  }
  chain.pop_back();
}

// The chain of ancestors of a section element: the document element and TQivoData.
std::vector<const TXmlElement*> SectionChain(const TXmlDocument* document) {
  // The length tells the constructor what was found: 0 without a document, 1 without TQivoData, 2
  // when sections can be looked up.
  std::vector<const TXmlElement*> chain;
  if (!document) return chain;
  chain.push_back(&document->DocumentElement());
  if (const TXmlElement* data = document->DocumentElement().FirstChild(kTQivoData)) chain.push_back(data);
  return chain;
}

// Apart from the two words in any letter case, only a whole number other than zero reads as true:
// "-1" and "2" do, while "0", "yes", "1.5" and blank text do not.
bool ReadsTrue(const QString& text) {
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const long long n = t.toLongLong(&ok);
  return ok && n != 0;
}

// The C locale keeps the decimal point a "." whatever the user's regional settings are. Infinities
// and NaN are refused along with unreadable text, since the rounding and date arithmetic that
// follow need a finite number.
double ReadNumber(const QString& text) {
  bool ok = false;
  const double value = QLocale::c().toDouble(text.trimmed(), &ok);
  if (!ok || !std::isfinite(value))
    throw EConvertError(QStringLiteral("'%1' is not a valid number").arg(text).toStdString());
  return value;
}

// An invalid variant stands for null, whether the field is marked IsNull or a value other than a
// Boolean has blank text.
QVariant FieldValue(const TXmlElement& field, TRvDataType type) {
  if (ReadsTrue(field.Attribute(u"IsNull"))) return {};
  const QString& text = field.Text();
  // This must come before the blank-text test: a true Boolean is written with no text and a false
  // one as "False", so testing for blanks first would turn each True into a null.
  if (type == TRvDataType::Boolean) return QVariant(text.isEmpty());
  if (text.trimmed().isEmpty()) return {};
  switch (type) {
    case TRvDataType::String: return QVariant(text);
    // Halves round away from zero: 1.23456 becomes 12345.6, then 12346, then 1.2346.
    case TRvDataType::BCD:
      // A currency amount: four decimals.
      return QVariant(std::round(ReadNumber(text) * 10000.0) / 10000.0);
    case TRvDataType::DateTime: return QVariant(DayNumberToDateTime(ReadNumber(text)));
    case TRvDataType::Boolean: break;
  }
  return {};
}
}  // namespace

// Day 2.5 gives 1 January 1900, 12:00. Because floor rounds downwards, the time part runs forward
// for negative numbers too: -0.25 splits into day -1 and 0.75, which is 29 December 1899, 18:00.
QDateTime DayNumberToDateTime(double dayNumber) {
  static const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
  const double days = std::floor(dayNumber);
  // Rounding to the nearest millisecond absorbs the floating-point error of the fraction; a result
  // of a full 86400000 ms simply carries into the next day.
  const qint64 ms = static_cast<qint64>(std::llround((dayNumber - days) * 86400000.0));
  return base.addDays(static_cast<qint64>(days)).addMSecs(ms);
}

// "CGTWorksheetCollection" gives "CGTWorksheet" with totals set to true. The flag is written in
// both cases, so a caller need not initialise it, and a null pointer leaves it out.
QString TReportConnection::StripCollectionSuffix(const QString& name, bool* totals) {
  static const QString suffix = QStringLiteral("Collection");
  const bool has = name.size() >= suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive);
  if (totals) *totals = has;
  return has ? name.left(name.size() - suffix.size()) : name;
}

// The attribute's presence is not enough: with an empty value, "False" or "0" the section is still
// served as a plain one.
bool TReportConnection::IsCollectionElement(const TXmlElement& element) {
  if (!element.HasAttribute(u"Collection")) return false;
  const QString text = element.Attribute(u"Collection");
  return !text.isEmpty() && ReadsTrue(text);
}

// The suffix is stripped before the lookup, so both connections of a collection find the same
// section, while FName keeps the full name. A section that is not found leaves FSection null, and
// the other methods then serve nothing.
TReportConnection::TReportConnection(const TXmlDocument* document, QString name) : FName(std::move(name)) {
  const QString base = StripCollectionSuffix(FName, &FTotals);
  FChain = SectionChain(document);
  if (FChain.size() == 2) FSection = FChain[1]->FirstChild(base);
  FCollection = FSection && IsCollectionElement(*FSection);
  // Items are gathered only for the per-item connection; a totals connection keeps FRecords empty
  // and reads the section element itself.
  if (FCollection && !FTotals)
    for (const TXmlElement& c : FSection->Children())
      if (c.TagName() == kRecord) FRecords.push_back(&c);
}

// A plain section or a totals connection counts one row even if it has no fields, whereas a
// collection without items counts none.
int TReportConnection::Open() const {
  if (!FSection) return 0;
  if (!FCollection || FTotals) return 1;
  return static_cast<int>(FRecords.size());
}

// Taking the columns from the blank item means a collection without a single Record still has its
// columns. If there is no MetaData element the result is null and GetCols returns an empty list.
const TXmlElement* TReportConnection::ColumnElement() const {
  if (!FSection) return nullptr;
  if (FCollection && !FTotals) return FSection->FirstChild(kMetaData);
  return FSection;
}

// An index out of range gives null, which GetRow turns into an empty row rather than an error.
const TXmlElement* TReportConnection::RowElement(int index) const {
  if (!FSection) return nullptr;
  if (!FCollection || FTotals) return index == 0 ? FSection : nullptr;
  return index >= 0 && static_cast<size_t>(index) < FRecords.size() ? FRecords[static_cast<size_t>(index)] : nullptr;
}

std::vector<TRvColumn> TReportConnection::GetCols() const {
  std::vector<TRvColumn> columns;
  const TXmlElement* element = ColumnElement();
  if (!element) return columns;
  // The ancestors of the element walked: the document element, TQivoData and, for the blank
  // item, the section.
  std::vector<const TXmlElement*> chain = FChain;
  if (element != FSection) chain.push_back(FSection);
  WalkFields(*element, chain, [&](const TXmlElement& field, const std::vector<const TXmlElement*>& ancestors) {
    TRvColumn c;
    c.valueClass = field.Attribute(u"type");
    c.type = DataTypeOf(c.valueClass);
    c.elsTag = field.Attribute(u"ELSTag");
    c.path = ColumnPath(ancestors, field);
    // With the tag "XXX" and the path "AddressDetails_Street1" the name is
    // "_XXX_AddressDetails_Street1"; an empty tag leaves two underscores in front. The path keeps
    // apart fields of different nested objects whose fullName is the same.
    c.name = QLatin1Char('_') + c.elsTag + QLatin1Char('_') + c.path;
    c.fullName = field.TagName();
    columns.push_back(std::move(c));
  });
  return columns;
}

// Value i belongs to column i only while a Record has the same fields, in the same order and
// nesting, as the blank item GetCols walks. Each value is converted by the type attribute of its
// own element, and one unreadable number raises EConvertError for the whole row.
std::vector<QVariant> TReportConnection::GetRow(int index) const {
  std::vector<QVariant> values;
  const TXmlElement* element = RowElement(index);
  if (!element) return values;
  // The chain starts empty because no paths are built here.
  std::vector<const TXmlElement*> chain;
  WalkFields(*element, chain, [&](const TXmlElement& field, const std::vector<const TXmlElement*>&) {
    values.push_back(FieldValue(field, DataTypeOf(field.Attribute(u"type"))));
  });
  return values;
}

// The constructor looks sections up by these names, so a spelling such as
// "FarmManagmentCapitalGains" is part of the key and has to agree with the document and the report
// definitions.
const QStringList& PlainSectionConnections() {
  static const QStringList names{"GeneralTaxPayerInfo",
                                 "PersonalDetails",
                                 "PostalAddress",
                                 "HomeAddress",
                                 "EFT",
                                 "Deductions",
                                 "Losses",
                                 "TaxOffsets",
                                 "TRPPrivateHealthInsurance",
                                 "Adjustments",
                                 "SpousePersonalDetails",
                                 "SpouseIncome",
                                 "TaxpayerDeclaration",
                                 "PartnershipsTrusts",
                                 "PSI",
                                 "NetIncomeLossBusiness",
                                 "DeferredNonCommercialBusinessLosses",
                                 "FarmManagmentCapitalGains",
                                 "ForeignEntities",
                                 "CGTFMISRelated",
                                 "ForeignIncome",
                                 "RentBonuses",
                                 "OtherIncome",
                                 "SupplementDeductions",
                                 "SupplementOffsets",
                                 "AdjustmentsAndCredit",
                                 "BusinessPSI",
                                 "BusinessP2toP7",
                                 "BusinessP8",
                                 "BusinessP8Expenses",
                                 "BusinessP8ReconItems",
                                 "BusinessP9",
                                 "BusinessP10toP19",
                                 "CGTPartA",
                                 "CGTPartBtoD",
                                 "CGTPartEtoG",
                                 "CGTPartHtoJ",
                                 "CGTPartKtoN",
                                 "DownloadedHELP",
                                 "DownloadedDeductions",
                                 "ZRVImposed",
                                 "ZRVImposedPrefill",
                                 "CarryForwardCapitalLosses",
                                 "FamilyAgreement",
                                 "NonLodgment",
                                 "TaxCalculation",
                                 "AIForeignTaxCredit",
                                 "SuperIncomeStreamWorksheet",
                                 "NonSuperAnnuityWorksheet",
                                 "FMISDeduction",
                                 "PAYGSummary",
                                 "IncomeTests",
                                 "NetRentalPropertyLossWorksheetOnly",
                                 "NetFinancialInvestmentLossWorksheetOnly",
                                 "SuperCoContributionSolelyEarned",
                                 "SuperCoContributionIncomeAdjustments"};
  return names;
}

// Each name here stands for two connections, the second of which ReportConnectionNames forms by
// adding "Collection".
const QStringList& CollectionSectionConnections() {
  static const QStringList names{"CGTAssReg",
                                 "CGTChoiceTable",
                                 "CGTNonAssWorksheet",
                                 "CGTWorksheet",
                                 "CGTSimpleWorksheet",
                                 "CGTShortForm",
                                 "Salary",
                                 "Medicare",
                                 "DAIP",
                                 "DVLP",
                                 "DBUS",
                                 "DINB",
                                 "DLHO",
                                 "ManagedFunds",
                                 "ManagedFundsALL",
                                 "PrivateHealthInsurance",
                                 "PrivHealthIns",
                                 "SD",
                                 "CL",
                                 "MedicalExpense",
                                 "RentalCGTAdvisories",
                                 "DividendsCGTAdvisories",
                                 "RentalProperty",
                                 "RentalPropertyDownloaded",
                                 "Notes",
                                 "PaymentSummarySchedule",
                                 "BankInterest",
                                 "AIOtherPensionsOrAnnuities",
                                 "AIPartnershipsAndTrusts",
                                 "AIForeignEntitiesPartB",
                                 "AIForeignEntitiesPartC",
                                 "AIOtherIncomeCategoryOne",
                                 "AIOtherIncomeCategoryTwo",
                                 "AINonEmployerSuperContribution",
                                 "AIOtherDeductions",
                                 "AISpouseTaxOffset",
                                 "AIGrossInterest",
                                 "AIDividends",
                                 "AIStandAlone",
                                 "DepreciationBusiness",
                                 "DepreciationDeduction",
                                 "DepreciationRental",
                                 "DepreciationRentalHeader",
                                 "EmploymentTermination",
                                 "EmploymentTerminationWorksheetOnly",
                                 "SuperLumpSumPrefill",
                                 "SuperLumpSumWorksheetOnly",
                                 "SuperIncomeStream",
                                 "LowValuePool",
                                 "DeductionforPPQ",
                                 "DeductionforPPQCostElement",
                                 "BusinessDeductionPP",
                                 "BusinessDeductionPPCostElement",
                                 "BusinessDeductionNPP",
                                 "BusinessDeductionNPPCostElement",
                                 "BusinessLongLifeSTSPool",
                                 "BusinessSTSImmediateWriteOff",
                                 "BusinessGeneralSTSPool",
                                 "FMISIncome",
                                 "FMISIncomeInitial",
                                 "EducationTaxRefundEducationExpences",
                                 "EducationTaxRefund",
                                 "EmployeeShareScheme",
                                 "SuperCoContributionALL",
                                 "Partnership",
                                 "SuperCoContributionSummary"};
  return names;
}

// Built on the first call and then shared by reference: 56 plain names, 66 pairs and the last two
// make 190 entries, with each totals name directly after the name of its items.
const QStringList& ReportConnectionNames() {
  static const QStringList names = [] {
    QStringList all = PlainSectionConnections();
    for (const QString& c : CollectionSectionConnections()) all << c << c + QStringLiteral("Collection");
    all << QStringLiteral("QivoData") << QStringLiteral("NonSuperAnnuity");
    return all;
  }();
  return names;
}
