/*
 * Describes the pre-fill messages as plain structs that a visitor walks. A struct's Visit hands
 * over each member with its wire name, and nested structs and lists are walked in turn, so one
 * listing serves both writing the request and reading the reply. Ns names the namespace a struct
 * belongs to, and derived structs inherit it. A call starts with PrefillProxyRequest, goes through
 * QivoPrefillProxySoap and ends in PrefillProxyResponse, whose ITRData is what the sections read.
 * Member names, wire names and their order belong together and have to be changed together.
 */
#pragma once
// The wire format of the pre-fill service: its one operation GetITRData, the request and the
// response with everything the revenue office can send for the year (SoapKit.h describes the
// form). Every element is listed once, in wire order, base type first, and named exactly as the
// server names it (odd spellings included). The request and response classes and DownloadId
// are in the service namespace; every other type of the service in the pre-fill message
// namespace (Services/PrefillNamespace of the configuration). An element the server leaves out
// reads as an empty optional; an empty array wrapper reads as an empty vector.

#include "QivoCommunicator.h"
#include "SoapKit.h"

#include <QString>
#include <optional>
#include <vector>

// Enough here, since the proxy class below takes and holds the transport by reference.
class THTTPReqResp;

namespace prefill {

// Declared ahead of the aliases because they take the function itself as template argument. The
// namespace is thus looked up while the program runs and not fixed when it is compiled.
QString PrefillNamespace();

using StringItemType = TSoapStringItem<PrefillNamespace>;
using PositiveIntType = TSoapPositiveInt<PrefillNamespace>;
using BooleanType = TSoapBooleanItem<PrefillNamespace>;
using DateItemType = TSoapDateItem<PrefillNamespace>;
using MonetaryItemType = TSoapMonetaryItem<PrefillNamespace>;
using ProcessMessage = TSoapProcessMessage<PrefillNamespace>;

// Makes an item that is present even for an empty text. To leave an element out of a message, keep
// the member as an empty optional instead of calling this with an empty string.
inline std::optional<StringItemType> StringItem(const QString& value) { return StringItemType{value}; }
// Zero is wrapped like any other number, so a count of 0 is sent as present and stays distinct
// from an absent count.
inline std::optional<PositiveIntType> PositiveInt(quint32 value) { return PositiveIntType{value}; }
// The inner braces build the decimal, which keeps its text. "1234.50" stays "1234.50" and does not
// pass through a double; nothing here checks that the text is a number.
inline std::optional<MonetaryItemType> MonetaryItem(const QString& decimal) { return MonetaryItemType{{decimal}}; }
// The day is set at midnight local time. The result holds an item whatever the date is, so a
// caller with a possibly invalid QDate has to test it before this call.
inline std::optional<DateItemType> DateItem(const QDate& date) { return DateItemType{QDateTime(date, QTime(0, 0))}; }

// Shared by the request and the reply, so a change here alters both directions.
struct SenderType {
  // Static, so a namespace can be asked for without an object. It asks PrefillNamespace on each
  // call and keeps no copy.
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> SoftwareName;
  std::optional<StringItemType> SoftwarePackageName;
  std::optional<StringItemType> SoftwarePackageRelease;
  // The visitor type decides what happens to the members. Visit is not const because a reading
  // visitor fills them, so code that holds a const message has to copy it before visiting.
  template <class V>
  void Visit(V& v) {
    // The string is the element name on the wire. It is separate from the C++ name, so renaming
    // the member alone would leave the message unchanged, while editing the string would break the
    // match with the server.
    v("SoftwareName", SoftwareName);
    v("SoftwarePackageName", SoftwarePackageName);
    v("SoftwarePackageRelease", SoftwarePackageRelease);
  }
};

// Used in both directions, like SenderType. The four values are texts, the two versions included,
// so a version such as "1.10" would keep its last zero.
struct TransInfoType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> MsgVersion;
  std::optional<StringItemType> SenderTransRef;
  std::optional<StringItemType> TransCode;
  std::optional<StringItemType> WSDLVersion;
  template <class V>
  void Visit(V& v) {
    v("MsgVersion", MsgVersion);
    v("SenderTransRef", SenderTransRef);
    v("TransCode", TransCode);
    v("WSDLVersion", WSDLVersion);
  }
};

// What the service is asked for: whose data and for which year. BuildRequest fills it from the
// download screen's TPrefillInput, where the Medicare number is still as typed and may hold blanks
// that must not be sent.
struct GetPreFillSearchCriteriaType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> TFN;
  // The year is a number while the identifiers around it are texts, which lets those keep leading
  // zeros.
  std::optional<PositiveIntType> Year;
  std::optional<StringItemType> TAN;
  std::optional<StringItemType> MedicareNo;
  std::optional<StringItemType> MedicareIRN;
  // Two different kinds of nothing are possible: an empty optional is an absent list, an empty
  // vector is a list present without entries. The input gives the dependants' numbers in ascending
  // order.
  std::optional<std::vector<StringItemType>> MedicareAdditionalIRNs;
  std::optional<StringItemType> MedicareRequestOrigin;
  template <class V>
  void Visit(V& v) {
    v("TFN", TFN);
    v("Year", Year);
    v("TAN", TAN);
    v("MedicareNo", MedicareNo);
    v("MedicareIRN", MedicareIRN);
    // The first name is the wrapper element and the second the element of one entry. Two IRNs
    // become one MedicareAdditionalIRNs holding two StringItemType elements.
    v.List("MedicareAdditionalIRNs", "StringItemType", MedicareAdditionalIRNs);
    v("MedicareRequestOrigin", MedicareRequestOrigin);
  }
};

// The body that PrefillProxyRequest carries as ITRRequest. Its three parts are optional to the
// compiler, so a forgotten one raises no error when the code is built.
struct GetPreFillAdviceRequest {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<SenderType> Sender;
  std::optional<TransInfoType> TransInfo;
  std::optional<GetPreFillSearchCriteriaType> GetPreFillSearchCriteria;
  template <class V>
  void Visit(V& v) {
    v("Sender", Sender);
    v("TransInfo", TransInfo);
    v("GetPreFillSearchCriteria", GetPreFillSearchCriteria);
  }
};

// Identifies the client in the reply. It repeats the TFN and Medicare element names of the search
// criteria, but is a separate type: those are the question, these part of the answer.
struct IdentificationDetailType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> TFN;
  std::optional<StringItemType> MedicareNo;
  std::optional<StringItemType> MedicareIRN;
  template <class V>
  void Visit(V& v) {
    v("TFN", TFN);
    v("MedicareNo", MedicareNo);
    v("MedicareIRN", MedicareIRN);
  }
};

// The base of PersonType, and through it of MemberDetailsType. An element added here would appear
// in the middle of both of their sequences, not at the end.
struct PersonalDetailsType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> FamilyName;
  std::optional<StringItemType> GivenName;
  std::optional<StringItemType> MiddleName;
  std::optional<DateItemType> DateOfBirth;
  template <class V>
  void Visit(V& v) {
    v("FamilyName", FamilyName);
    v("GivenName", GivenName);
    v("MiddleName", MiddleName);
    v("DateOfBirth", DateOfBirth);
  }
};

// Adds three elements to the four of the base. Ns is inherited, so the derived type stays in the
// message namespace without naming it again.
struct PersonType : PersonalDetailsType {
  std::optional<StringItemType> Title;
  std::optional<StringItemType> Suffix;
  std::optional<StringItemType> Gender;
  template <class V>
  void Visit(V& v) {
    // This Visit hides the one of the base, so the base has to be called by name. Without the call
    // the names and date of birth would be neither read nor written; after the other calls they
    // would be in the wrong order.
    PersonalDetailsType::Visit(v);
    v("Title", Title);
    v("Suffix", Suffix);
    v("Gender", Gender);
  }
};

// The client's own person, residency and identifiers. Addresses and phone are not here but in
// ClientContactType, which ITRDataType holds beside this one.
struct ClientType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<PersonType> ClientDetail;
  std::optional<StringItemType> ResidencyStatus;
  std::optional<IdentificationDetailType> IdentificationDetail;
  template <class V>
  void Visit(V& v) {
    v("ClientDetail", ClientDetail);
    v("ResidencyStatus", ResidencyStatus);
    v("IdentificationDetail", IdentificationDetail);
  }
};

// One address shape for the client's postal and home address and for a rented property. Sold
// properties in CGTRentalSalesType use other element names and do not share it.
struct AddressType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> Line1;
  std::optional<StringItemType> Line2;
  std::optional<StringItemType> Suburb;
  std::optional<StringItemType> State;
  // A text, so a postcode such as "0800" keeps its leading zero.
  std::optional<StringItemType> PostCode;
  std::optional<StringItemType> Country;
  template <class V>
  void Visit(V& v) {
    v("Line1", Line1);
    v("Line2", Line2);
    v("Suburb", Suburb);
    v("State", State);
    v("PostCode", PostCode);
    v("Country", Country);
  }
};

// Area code and number are separate texts; as a number, an area code such as "02" would shrink to
// 2.
struct PhoneType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> AreaCode;
  std::optional<StringItemType> PhoneNo;
  template <class V>
  void Visit(V& v) {
    v("AreaCode", AreaCode);
    v("PhoneNo", PhoneNo);
  }
};

// Both addresses have the same type, so the element name alone tells them apart; swapping the two
// strings in Visit would compile and exchange the addresses.
struct ClientContactType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<AddressType> PostalAddress;
  std::optional<AddressType> HomeAddress;
  std::optional<PhoneType> ContactPhone;
  template <class V>
  void Visit(V& v) {
    v("PostalAddress", PostalAddress);
    v("HomeAddress", HomeAddress);
    v("ContactPhone", ContactPhone);
  }
};

// Amounts and action codes from the earlier year, reached through PriorYearDataType. The order
// follows the wire and not the subject: the car expenses and their action code have the
// superannuation amount between them. Sorting related members together in Visit would change the
// message.
struct DeductionsType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<MonetaryItemType> WorkRelatedCarExpenses;
  std::optional<MonetaryItemType> NonEmployerSponsoredSuper;
  std::optional<StringItemType> WorkRelatedCarExpenseActionCode;
  std::optional<MonetaryItemType> WorkRelatedTravelExpenses;
  std::optional<MonetaryItemType> WorkRelatedClothingCleaningExpenses;
  std::optional<StringItemType> WorkRelatedClothingCleaningExpenseActionCode;
  std::optional<MonetaryItemType> WorkRelatedSelfEducationExpenses;
  // The name has "Expenses" here, while the codes for car and clothing have "Expense". These names
  // cannot be derived from one pattern and have to be copied as they stand.
  std::optional<StringItemType> WorkRelatedSelfEducationExpensesActionCode;
  std::optional<MonetaryItemType> OtherWorkRelatedExpenses;
  std::optional<MonetaryItemType> LowValuePoolDeduction;
  std::optional<MonetaryItemType> InterestAndDividendDeduction;
  std::optional<MonetaryItemType> GiftOrDonations;
  std::optional<MonetaryItemType> TaxAffairManagementCost;
  // An odd spelling that is part of the wire name; correcting it in Visit would make the element
  // unknown to the other side.
  std::optional<MonetaryItemType> KelvFilmIndustryIncentives;
  std::optional<MonetaryItemType> ForeignPensionUPPDeductibleAmt;
  std::optional<MonetaryItemType> ProjectPoolDeduction;
  std::optional<MonetaryItemType> OtherDeductions;
  std::optional<MonetaryItemType> OtherDeductionsElectionExpenses;
  std::optional<MonetaryItemType> ForestryManagedInvestmentSchemeAmt;
  template <class V>
  void Visit(V& v) {
    v("WorkRelatedCarExpenses", WorkRelatedCarExpenses);
    v("NonEmployerSponsoredSuper", NonEmployerSponsoredSuper);
    v("WorkRelatedCarExpenseActionCode", WorkRelatedCarExpenseActionCode);
    v("WorkRelatedTravelExpenses", WorkRelatedTravelExpenses);
    v("WorkRelatedClothingCleaningExpenses", WorkRelatedClothingCleaningExpenses);
    v("WorkRelatedClothingCleaningExpenseActionCode", WorkRelatedClothingCleaningExpenseActionCode);
    v("WorkRelatedSelfEducationExpenses", WorkRelatedSelfEducationExpenses);
    v("WorkRelatedSelfEducationExpensesActionCode", WorkRelatedSelfEducationExpensesActionCode);
    v("OtherWorkRelatedExpenses", OtherWorkRelatedExpenses);
    v("LowValuePoolDeduction", LowValuePoolDeduction);
    v("InterestAndDividendDeduction", InterestAndDividendDeduction);
    v("GiftOrDonations", GiftOrDonations);
    v("TaxAffairManagementCost", TaxAffairManagementCost);
    v("KelvFilmIndustryIncentives", KelvFilmIndustryIncentives);
    v("ForeignPensionUPPDeductibleAmt", ForeignPensionUPPDeductibleAmt);
    v("ProjectPoolDeduction", ProjectPoolDeduction);
    v("OtherDeductions", OtherDeductions);
    v("OtherDeductionsElectionExpenses", OtherDeductionsElectionExpenses);
    v("ForestryManagedInvestmentSchemeAmt", ForestryManagedInvestmentSchemeAmt);
  }
};

// Groups what is carried over from an earlier return. It holds no date of its own:
// PriorYearDataLastUpdatedDate stands beside it in ITRDataType, one level up, and covers the whole
// group.
struct PriorYearDataType {
  static QString Ns() { return PrefillNamespace(); }
  // A full PersonType, so the spouse comes with the same seven elements as the client's own
  // detail.
  std::optional<PersonType> SpouseDetail;
  // The optional separates an unknown count from a count of 0, so test for presence before using
  // the number.
  std::optional<PositiveIntType> DependantsMedicareExempt;
  std::optional<PositiveIntType> DependantsMedicareSurcharge;
  std::optional<DeductionsType> Deductions;
  std::optional<StringItemType> OccupationCode;
  std::optional<StringItemType> OccupationDescription;
  std::optional<MonetaryItemType> LandcareWaterFacilityTaxOffsetAmt;
  // A flag sent as text and not as BooleanType; the reader has to compare the text, since mere
  // presence does not say what it holds.
  std::optional<StringItemType> EntrepreneursTaxOffsetReminderFlag;
  template <class V>
  void Visit(V& v) {
    v("SpouseDetail", SpouseDetail);
    v("DependantsMedicareExempt", DependantsMedicareExempt);
    v("DependantsMedicareSurcharge", DependantsMedicareSurcharge);
    v("Deductions", Deductions);
    v("OccupationCode", OccupationCode);
    v("OccupationDescription", OccupationDescription);
    v("LandcareWaterFacilityTaxOffsetAmt", LandcareWaterFacilityTaxOffsetAmt);
    v("EntrepreneursTaxOffsetReminderFlag", EntrepreneursTaxOffsetReminderFlag);
  }
};

// Ten text flags and one amount. InstallStoredPrefillReaders turns the stored copy into a table
// from element name to text through TElementTexts, so the strings in Visit are also keys for the
// program's checks. An element of another type than text or money would compile but be missing
// from that table.
struct ComplianceProfilingType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> PartnershipAndTrustsIncomeFlag;
  std::optional<StringItemType> NetPersonalServicesIncomeFlag;
  std::optional<StringItemType> NetIncomeOrLossFromBusinessFlag;
  std::optional<StringItemType> ForeignIncomeFlag;
  std::optional<StringItemType> ForeignSourceIncomeFlag;
  std::optional<StringItemType> CGTSharesIncomeReminderFlag;
  std::optional<StringItemType> CGTExceededFlag;
  // The one amount among the flags; in the table of texts it appears as its decimal text.
  std::optional<MonetaryItemType> CGTLossesCarryForward;
  std::optional<StringItemType> WorkRelatedExpensesReminderFlag;
  std::optional<StringItemType> SweAdvisoryReminderFlag;
  std::optional<StringItemType> ForestryManagedInvestmentSchemeReminderFlag;
  template <class V>
  void Visit(V& v) {
    v("PartnershipAndTrustsIncomeFlag", PartnershipAndTrustsIncomeFlag);
    v("NetPersonalServicesIncomeFlag", NetPersonalServicesIncomeFlag);
    v("NetIncomeOrLossFromBusinessFlag", NetIncomeOrLossFromBusinessFlag);
    v("ForeignIncomeFlag", ForeignIncomeFlag);
    v("ForeignSourceIncomeFlag", ForeignSourceIncomeFlag);
    v("CGTSharesIncomeReminderFlag", CGTSharesIncomeReminderFlag);
    v("CGTExceededFlag", CGTExceededFlag);
    v("CGTLossesCarryForward", CGTLossesCarryForward);
    v("WorkRelatedExpensesReminderFlag", WorkRelatedExpensesReminderFlag);
    v("SweAdvisoryReminderFlag", SweAdvisoryReminderFlag);
    v("ForestryManagedInvestmentSchemeReminderFlag", ForestryManagedInvestmentSchemeReminderFlag);
  }
};

// A government payment. It has period dates like the other payment summaries but does not derive
// from CommonPaymentSummaryType: there is no payer here, and the tax element is TaxWithheldAmt,
// not TotalAmtTaxPaid.
struct GovtPaymentSummaryType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> BenefitTypeDescription;
  // Read back from the stored download by the benefit code reader, which goes by this code and not
  // by the description.
  std::optional<StringItemType> BenefitTypeCode;
  std::optional<StringItemType> TaxReturnLabel;
  std::optional<DateItemType> PaymentPeriodStartDate;
  std::optional<DateItemType> PaymentPeriodEndDate;
  std::optional<MonetaryItemType> RemoteAreaAllowanceAmt;
  std::optional<MonetaryItemType> TaxExemptAmt;
  std::optional<MonetaryItemType> TaxWithheldAmt;
  std::optional<MonetaryItemType> TaxableIncomeAmt;
  std::optional<StringItemType> GroupTypeCode;
  template <class V>
  void Visit(V& v) {
    v("BenefitTypeDescription", BenefitTypeDescription);
    v("BenefitTypeCode", BenefitTypeCode);
    v("TaxReturnLabel", TaxReturnLabel);
    v("PaymentPeriodStartDate", PaymentPeriodStartDate);
    v("PaymentPeriodEndDate", PaymentPeriodEndDate);
    v("RemoteAreaAllowanceAmt", RemoteAreaAllowanceAmt);
    v("TaxExemptAmt", TaxExemptAmt);
    v("TaxWithheldAmt", TaxWithheldAmt);
    v("TaxableIncomeAmt", TaxableIncomeAmt);
    v("GroupTypeCode", GroupTypeCode);
  }
};

// The common front of five payment summary types, written before their own elements. An element
// added, removed or moved here changes those five messages together. The type is not an entry of
// any list in ITRDataType by itself.
struct CommonPaymentSummaryType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> PaymentSummaryType;
  // Business numbers are kept as text, here and for the payer, so blanks or leading zeros arrive
  // as sent.
  std::optional<StringItemType> ClientABN;
  std::optional<StringItemType> PayerABN;
  std::optional<StringItemType> PayerCAC;
  std::optional<StringItemType> PayerName;
  std::optional<DateItemType> PaymentPeriodStartDate;
  std::optional<DateItemType> PaymentPeriodEndDate;
  std::optional<StringItemType> AmendmentIndicator;
  // Declared in the base, so code that adds up the tax of different kinds of summary can take it
  // from one member.
  std::optional<MonetaryItemType> TotalAmtTaxPaid;
  std::optional<StringItemType> PaymentSummaryVersion;
  template <class V>
  void Visit(V& v) {
    v("PaymentSummaryType", PaymentSummaryType);
    v("ClientABN", ClientABN);
    v("PayerABN", PayerABN);
    v("PayerCAC", PayerCAC);
    v("PayerName", PayerName);
    v("PaymentPeriodStartDate", PaymentPeriodStartDate);
    v("PaymentPeriodEndDate", PaymentPeriodEndDate);
    v("AmendmentIndicator", AmendmentIndicator);
    v("TotalAmtTaxPaid", TotalAmtTaxPaid);
    v("PaymentSummaryVersion", PaymentSummaryVersion);
  }
};

// Termination payments: a single payment date beside the period dates inherited from the base, and
// a taxable and a tax-free part. The codes at the end are texts, to be compared as such.
struct EmploymentTerminationPaymentSummaryType : CommonPaymentSummaryType {
  std::optional<DateItemType> PaymentDate;
  std::optional<MonetaryItemType> TaxableComponent;
  std::optional<MonetaryItemType> TaxFreeComponent;
  std::optional<StringItemType> DeathBenefit;
  std::optional<StringItemType> DeathBenefitType;
  std::optional<StringItemType> TransitionalTermPaymentCode;
  std::optional<StringItemType> RelatedToTermPayment;
  template <class V>
  void Visit(V& v) {
    // The ten common elements come first on the wire, then the seven below.
    CommonPaymentSummaryType::Visit(v);
    v("PaymentDate", PaymentDate);
    v("TaxableComponent", TaxableComponent);
    v("TaxFreeComponent", TaxFreeComponent);
    v("DeathBenefit", DeathBenefit);
    v("DeathBenefitType", DeathBenefitType);
    v("TransitionalTermPaymentCode", TransitionalTermPaymentCode);
    v("RelatedToTermPayment", RelatedToTermPayment);
  }
};

// Close to the termination summary but not interchangeable with it: an untaxed part stands between
// the taxable and tax-free parts, and the last element is the age status instead of the two
// termination codes.
struct NonGovtSuperLumpSumPaymentSummaryType : CommonPaymentSummaryType {
  std::optional<DateItemType> PaymentDate;
  std::optional<MonetaryItemType> TaxableComponent;
  std::optional<MonetaryItemType> TaxableComponentUntaxed;
  std::optional<MonetaryItemType> TaxFreeComponent;
  std::optional<StringItemType> DeathBenefit;
  std::optional<StringItemType> DeathBenefitType;
  std::optional<StringItemType> AgeStatusInd;
  template <class V>
  void Visit(V& v) {
    CommonPaymentSummaryType::Visit(v);
    v("PaymentDate", PaymentDate);
    v("TaxableComponent", TaxableComponent);
    v("TaxableComponentUntaxed", TaxableComponentUntaxed);
    v("TaxFreeComponent", TaxFreeComponent);
    v("DeathBenefit", DeathBenefit);
    v("DeathBenefitType", DeathBenefitType);
    v("AgeStatusInd", AgeStatusInd);
  }
};

// The widest of the summaries built on the common base, with seventeen elements of its own. Most
// are amounts, and each of them may be absent independently, so a sum has to treat absence as
// zero, as AmountUnits does.
struct IndividualNonBusinessPaymentSummaryType : CommonPaymentSummaryType {
  std::optional<MonetaryItemType> ReportedFringeBenefits;
  std::optional<MonetaryItemType> CDEPPaymentAmt;
  std::optional<MonetaryItemType> LumpSumA;
  std::optional<MonetaryItemType> LumpSumB;
  // The lump sums on the wire are A, B, D and E; the letters are not consecutive, so a loop over A
  // to E would not fit.
  std::optional<MonetaryItemType> LumpSumD;
  std::optional<MonetaryItemType> LumpSumE;
  std::optional<MonetaryItemType> TotalAllowancesAmt;
  std::optional<MonetaryItemType> GrossPaymentAmt;
  std::optional<StringItemType> IncomeType;
  std::optional<MonetaryItemType> OtherIncome;
  std::optional<StringItemType> PaperScanIndicator;
  std::optional<MonetaryItemType> ReportableEmployerSuperContributionsAmt;
  std::optional<MonetaryItemType> WorkplaceGivingAmt;
  std::optional<MonetaryItemType> UnionAndProfessionalFees;
  std::optional<MonetaryItemType> ExemptForeignEmploymentIncomeAmt;
  // Belongs by name to LumpSumA but comes after the other amounts, because the listing keeps the
  // wire order.
  std::optional<StringItemType> LumpSumAType;
  std::optional<StringItemType> BarCode;
  template <class V>
  void Visit(V& v) {
    CommonPaymentSummaryType::Visit(v);
    v("ReportedFringeBenefits", ReportedFringeBenefits);
    v("CDEPPaymentAmt", CDEPPaymentAmt);
    v("LumpSumA", LumpSumA);
    v("LumpSumB", LumpSumB);
    v("LumpSumD", LumpSumD);
    v("LumpSumE", LumpSumE);
    v("TotalAllowancesAmt", TotalAllowancesAmt);
    v("GrossPaymentAmt", GrossPaymentAmt);
    v("IncomeType", IncomeType);
    v("OtherIncome", OtherIncome);
    v("PaperScanIndicator", PaperScanIndicator);
    v("ReportableEmployerSuperContributionsAmt", ReportableEmployerSuperContributionsAmt);
    v("WorkplaceGivingAmt", WorkplaceGivingAmt);
    v("UnionAndProfessionalFees", UnionAndProfessionalFees);
    v("ExemptForeignEmploymentIncomeAmt", ExemptForeignEmploymentIncomeAmt);
    v("LumpSumAType", LumpSumAType);
    v("BarCode", BarCode);
  }
};

// Adds four elements to the common ones. PaymentDate is one day, while the inherited start and end
// dates give a period.
struct BusinessAndPersonalServiceIncomePaymentSummaryType : CommonPaymentSummaryType {
  std::optional<DateItemType> PaymentDate;
  std::optional<MonetaryItemType> GrossPaymentAmt;
  // A number, unlike the inherited PaymentSummaryType, which is text. The two names are close, but
  // they are separate elements and one does not replace the other.
  std::optional<PositiveIntType> PaymentType;
  std::optional<MonetaryItemType> ReportableEmployerSuperContributionsAmt;
  template <class V>
  void Visit(V& v) {
    CommonPaymentSummaryType::Visit(v);
    v("PaymentDate", PaymentDate);
    v("GrossPaymentAmt", GrossPaymentAmt);
    v("PaymentType", PaymentType);
    v("ReportableEmployerSuperContributionsAmt", ReportableEmployerSuperContributionsAmt);
  }
};

// Income stream payments. Unlike the lump sum summary there is no PaymentDate, so the inherited
// period dates are the ones to use.
struct NonGovtSuperPensionPaymentSummaryType : CommonPaymentSummaryType {
  std::optional<MonetaryItemType> TaxableComponent;
  std::optional<MonetaryItemType> TaxableComponentUntaxed;
  std::optional<MonetaryItemType> TaxFreeComponent;
  std::optional<MonetaryItemType> TaxableOffsetAmt;
  // The arrears repeat the split of the components above: taxed, untaxed and tax free. The two
  // sets are separate elements, so the arrears can be present when the components are not.
  std::optional<MonetaryItemType> LumpSumArrearsTaxed;
  std::optional<MonetaryItemType> LumpSumArrearsUntaxed;
  std::optional<MonetaryItemType> LumpSumArrearsTaxFree;
  std::optional<StringItemType> AgeStatusInd;
  template <class V>
  void Visit(V& v) {
    CommonPaymentSummaryType::Visit(v);
    v("TaxableComponent", TaxableComponent);
    v("TaxableComponentUntaxed", TaxableComponentUntaxed);
    v("TaxFreeComponent", TaxFreeComponent);
    v("TaxableOffsetAmt", TaxableOffsetAmt);
    v("LumpSumArrearsTaxed", LumpSumArrearsTaxed);
    v("LumpSumArrearsUntaxed", LumpSumArrearsUntaxed);
    v("LumpSumArrearsTaxFree", LumpSumArrearsTaxFree);
    v("AgeStatusInd", AgeStatusInd);
  }
};

// The numbers are texts, which keeps leading zeros and any separator in a branch number or account
// number.
struct BankAccountType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> BSB;
  std::optional<StringItemType> AccountNumber;
  std::optional<StringItemType> AccountName;
  template <class V>
  void Visit(V& v) {
    v("BSB", BSB);
    v("AccountNumber", AccountNumber);
    v("AccountName", AccountName);
  }
};

// The common front of bank interest, dividends, managed funds and farm management deposits.
// Several amounts in this family come twice, once plain and once with an apportioned counterpart.
// Both are delivered by the service and nothing here computes one from the other, so a section has
// to choose which it uses.
struct CommonAIIRType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> FinancialInstitutionName;
  // A nested struct inside an optional: test BankDetail before reaching for the account number,
  // then the number itself, because either level may be missing.
  std::optional<BankAccountType> BankDetail;
  // A count and not an amount; being optional, it has to be tested before it is used as a divisor
  // or shown.
  std::optional<PositiveIntType> NumberOfInvestors;
  std::optional<MonetaryItemType> TFNWithheldCreditAmt;
  std::optional<MonetaryItemType> ApportionedTFNWithheldCreditAmt;
  template <class V>
  void Visit(V& v) {
    v("FinancialInstitutionName", FinancialInstitutionName);
    v("BankDetail", BankDetail);
    v("NumberOfInvestors", NumberOfInvestors);
    v("TFNWithheldCreditAmt", TFNWithheldCreditAmt);
    v("ApportionedTFNWithheldCreditAmt", ApportionedTFNWithheldCreditAmt);
  }
};

// Interest on one account. The two amounts follow the five elements of the base, the plain one
// before its apportioned counterpart.
struct BankInterestType : CommonAIIRType {
  std::optional<MonetaryItemType> GrossInterestAmt;
  std::optional<MonetaryItemType> ApportionedInterestAmt;
  template <class V>
  void Visit(V& v) {
    CommonAIIRType::Visit(v);
    v("GrossInterestAmt", GrossInterestAmt);
    v("ApportionedInterestAmt", ApportionedInterestAmt);
  }
};

// Three pairs of amounts. The apportioned names start with "Apport" here, while the base and the
// managed funds spell out "Apportioned", so the names of one type cannot be used to guess those of
// another.
struct ShareDividendType : CommonAIIRType {
  std::optional<MonetaryItemType> UnfrankedDividend;
  std::optional<MonetaryItemType> ApportUnfrankedDividend;
  std::optional<MonetaryItemType> FrankedDividend;
  std::optional<MonetaryItemType> ApportFrankedDividend;
  std::optional<MonetaryItemType> TotalFranking;
  std::optional<MonetaryItemType> ApportFranking;
  template <class V>
  void Visit(V& v) {
    CommonAIIRType::Visit(v);
    v("UnfrankedDividend", UnfrankedDividend);
    v("ApportUnfrankedDividend", ApportUnfrankedDividend);
    v("FrankedDividend", FrankedDividend);
    v("ApportFrankedDividend", ApportFrankedDividend);
    v("TotalFranking", TotalFranking);
    v("ApportFranking", ApportFranking);
  }
};

// Eleven pairs, each a plain amount followed directly by the same name with "Apportioned" in
// front. A new amount would need both members and both lines in Visit, in this order. Because the
// members share one type, a line that pairs a name with the wrong member compiles and shifts money
// between two figures.
struct ManagedFundDistributionType : CommonAIIRType {
  std::optional<MonetaryItemType> FrankingCreditsAmt;
  std::optional<MonetaryItemType> ApportionedFrankingCreditsAmt;
  std::optional<MonetaryItemType> CreditTaxPaidByTrusteeAmt;
  std::optional<MonetaryItemType> ApportionedCreditTaxPaidByTrusteeAmt;
  std::optional<MonetaryItemType> NZFrankingCreditsAmt;
  std::optional<MonetaryItemType> ApportionedNZFrankingCreditsAmt;
  std::optional<MonetaryItemType> NonPrimaryProductionIncomeAmt;
  std::optional<MonetaryItemType> ApportionedNonPrimaryProductionIncomeAmt;
  // The name is close to OtherDeductions in DeductionsType but is another element in another type;
  // the suffix "Amt" is part of it.
  std::optional<MonetaryItemType> OtherDeductionsAmt;
  std::optional<MonetaryItemType> ApportionedOtherDeductionsAmt;
  std::optional<MonetaryItemType> CreditForeignResidentWithholdingAmt;
  std::optional<MonetaryItemType> ApportionedCreditForeignResidentWithholdingAmt;
  std::optional<MonetaryItemType> NetCapitalGainsAmt;
  std::optional<MonetaryItemType> ApportionedNetCapitalGainsAmt;
  std::optional<MonetaryItemType> TotalCurrentYearCGAmt;
  std::optional<MonetaryItemType> ApportionedTotalCurrentYearCGAmt;
  std::optional<MonetaryItemType> AssessableForeignIncomeAmt;
  std::optional<MonetaryItemType> ApportionedAssessableForeignIncomeAmt;
  std::optional<MonetaryItemType> OtherForeignIncomeAmt;
  std::optional<MonetaryItemType> ApportionedOtherForeignIncomeAmt;
  std::optional<MonetaryItemType> ForeignTaxOffsetAmt;
  std::optional<MonetaryItemType> ApportionedForeignTaxOffsetAmt;
  template <class V>
  void Visit(V& v) {
    CommonAIIRType::Visit(v);
    v("FrankingCreditsAmt", FrankingCreditsAmt);
    v("ApportionedFrankingCreditsAmt", ApportionedFrankingCreditsAmt);
    v("CreditTaxPaidByTrusteeAmt", CreditTaxPaidByTrusteeAmt);
    v("ApportionedCreditTaxPaidByTrusteeAmt", ApportionedCreditTaxPaidByTrusteeAmt);
    v("NZFrankingCreditsAmt", NZFrankingCreditsAmt);
    v("ApportionedNZFrankingCreditsAmt", ApportionedNZFrankingCreditsAmt);
    v("NonPrimaryProductionIncomeAmt", NonPrimaryProductionIncomeAmt);
    v("ApportionedNonPrimaryProductionIncomeAmt", ApportionedNonPrimaryProductionIncomeAmt);
    v("OtherDeductionsAmt", OtherDeductionsAmt);
    v("ApportionedOtherDeductionsAmt", ApportionedOtherDeductionsAmt);
    v("CreditForeignResidentWithholdingAmt", CreditForeignResidentWithholdingAmt);
    v("ApportionedCreditForeignResidentWithholdingAmt", ApportionedCreditForeignResidentWithholdingAmt);
    v("NetCapitalGainsAmt", NetCapitalGainsAmt);
    v("ApportionedNetCapitalGainsAmt", ApportionedNetCapitalGainsAmt);
    v("TotalCurrentYearCGAmt", TotalCurrentYearCGAmt);
    v("ApportionedTotalCurrentYearCGAmt", ApportionedTotalCurrentYearCGAmt);
    v("AssessableForeignIncomeAmt", AssessableForeignIncomeAmt);
    v("ApportionedAssessableForeignIncomeAmt", ApportionedAssessableForeignIncomeAmt);
    v("OtherForeignIncomeAmt", OtherForeignIncomeAmt);
    v("ApportionedOtherForeignIncomeAmt", ApportionedOtherForeignIncomeAmt);
    v("ForeignTaxOffsetAmt", ForeignTaxOffsetAmt);
    v("ApportionedForeignTaxOffsetAmt", ApportionedForeignTaxOffsetAmt);
  }
};

// Deposits and transfers come as an amount followed by its date. The repayment total has no date
// element. There are no apportioned counterparts for these amounts; the one inherited from the
// base concerns withheld tax.
struct FarmManagementDepositsType : CommonAIIRType {
  std::optional<MonetaryItemType> TotalRepaymentAmt;
  std::optional<MonetaryItemType> DepositAmt;
  std::optional<DateItemType> DepositDate;
  std::optional<MonetaryItemType> TransferInAmt;
  std::optional<DateItemType> TransferInDate;
  std::optional<MonetaryItemType> TransferOutAmt;
  std::optional<DateItemType> TransferOutDate;
  template <class V>
  void Visit(V& v) {
    CommonAIIRType::Visit(v);
    v("TotalRepaymentAmt", TotalRepaymentAmt);
    v("DepositAmt", DepositAmt);
    v("DepositDate", DepositDate);
    v("TransferInAmt", TransferInAmt);
    v("TransferInDate", TransferInDate);
    v("TransferOutAmt", TransferOutAmt);
    v("TransferOutDate", TransferOutDate);
  }
};

// One rented property. The address is nested, so an entry can exist with a date and no address.
struct RentalScheduleType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<AddressType> PropertyAddress;
  std::optional<DateItemType> DateIncomeFirstEarned;
  template <class V>
  void Visit(V& v) {
    v("PropertyAddress", PropertyAddress);
    v("DateIncomeFirstEarned", DateIncomeFirstEarned);
  }
};

// A struct around the list of properties, unlike bank interest, where ITRDataType holds the list
// directly. The presence of RentalIncome therefore does not mean that there is a property: the
// inner list may be absent or empty.
struct RentalIncomeType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> InvalidRentalAddressInd;
  std::optional<std::vector<RentalScheduleType>> RentalSchedules;
  template <class V>
  void Visit(V& v) {
    v("InvalidRentalAddressInd", InvalidRentalAddressInd);
    // On the wire the entries sit three levels down: RentalIncome, RentalSchedules,
    // RentalScheduleType.
    v.List("RentalSchedules", "RentalScheduleType", RentalSchedules);
  }
};

// A sold property with its address written flat. The lines are named StreetAddressLine1 and
// StreetAddressLine2, and there is neither a postcode nor a country, so AddressType cannot stand
// in for it.
struct CGTRentalSalesType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> StreetAddressLine1;
  std::optional<StringItemType> StreetAddressLine2;
  std::optional<StringItemType> Suburb;
  std::optional<StringItemType> State;
  template <class V>
  void Visit(V& v) {
    v("StreetAddressLine1", StreetAddressLine1);
    v("StreetAddressLine2", StreetAddressLine2);
    v("Suburb", Suburb);
    v("State", State);
  }
};

// One share sale advisory: a company by name and number, with no quantity, price or date. The
// entries can be shown as reminders, but no gain can be worked out from them.
struct CGTShareType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> CompanyName;
  std::optional<StringItemType> CompanyABN;
  std::optional<StringItemType> ZRVRuling;
  template <class V>
  void Visit(V& v) {
    v("CompanyName", CompanyName);
    v("CompanyABN", CompanyABN);
    v("ZRVRuling", ZRVRuling);
  }
};

// One line of medical expenses for a member. The four amounts are separate elements and nothing
// here ties them together, so code must not assume that they add up.
struct MedicalExpensesType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> ServiceType;
  std::optional<MonetaryItemType> ChargeAmt;
  std::optional<MonetaryItemType> TotalBenefitsPaid;
  std::optional<MonetaryItemType> TotalReceiptsPresented;
  std::optional<MonetaryItemType> TotalReceiptsUnpresented;
  template <class V>
  void Visit(V& v) {
    v("ServiceType", ServiceType);
    v("ChargeAmt", ChargeAmt);
    v("TotalBenefitsPaid", TotalBenefitsPaid);
    v("TotalReceiptsPresented", TotalReceiptsPresented);
    v("TotalReceiptsUnpresented", TotalReceiptsUnpresented);
  }
};

// Third step of a chain: PersonalDetailsType gives four elements, PersonType three more, and this
// type the last four. Calling PersonType::Visit is enough to bring in both earlier steps, since
// that one calls its own base.
struct MemberDetailsType : PersonType {
  std::optional<DateItemType> MemberFromDate;
  std::optional<DateItemType> MemberToDate;
  // Has three states: absent, false and true. Testing the optional alone answers whether the
  // element came, not whether the member is under age.
  std::optional<BooleanType> UnderAge;
  // A list inside an entry of another list, so totals over the family need two loops, with a
  // presence test at each level.
  std::optional<std::vector<MedicalExpensesType>> MedicalExpenses;
  template <class V>
  void Visit(V& v) {
    PersonType::Visit(v);
    v("MemberFromDate", MemberFromDate);
    v("MemberToDate", MemberToDate);
    v("UnderAge", UnderAge);
    v.List("MedicalExpenses", "MedicalExpensesType", MedicalExpenses);
  }
};

// Wraps a single list, which adds a level on the wire: MedicareData, then MemberDetails, then one
// MemberDetailsType per member. An existing MedicareData can thus still be without members.
struct MedicareDataType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<std::vector<MemberDetailsType>> MemberDetails;
  template <class V>
  void Visit(V& v) {
    v.List("MemberDetails", "MemberDetailsType", MemberDetails);
  }
};

// Shared by cover periods and rebates, which both carry it as PolicyDetails. A change here affects
// both messages.
struct PHIPolicyDetailType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> PolicyIdentityCode;
  std::optional<StringItemType> FundName;
  std::optional<StringItemType> PolicyNumber;
  std::optional<StringItemType> CoverType;
  template <class V>
  void Visit(V& v) {
    v("PolicyIdentityCode", PolicyIdentityCode);
    v("FundName", FundName);
    v("PolicyNumber", PolicyNumber);
    v("CoverType", CoverType);
  }
};

// One period of cover under a policy. The dates belong to this entry, so a policy whose cover was
// interrupted can take more than one entry with the same policy details.
struct PHIPolicyType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<DateItemType> CoverPeriodStartDate;
  std::optional<DateItemType> CoverPeriodEndDate;
  std::optional<MonetaryItemType> PolicyExcessAmt;
  std::optional<PHIPolicyDetailType> PolicyDetails;
  template <class V>
  void Visit(V& v) {
    v("CoverPeriodStartDate", CoverPeriodStartDate);
    v("CoverPeriodEndDate", CoverPeriodEndDate);
    v("PolicyExcessAmt", PolicyExcessAmt);
    v("PolicyDetails", PolicyDetails);
  }
};

// One rebate statement. The limits before and after reductions are both delivered; no subtraction
// takes place here.
struct PHIRebateType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<MonetaryItemType> TotalPolicyCostAmt;
  std::optional<MonetaryItemType> TotalPremiumsPaidAmt;
  std::optional<MonetaryItemType> PremiumReductionsAmt;
  std::optional<MonetaryItemType> MaxRebateBeforeReductionsAmt;
  std::optional<MonetaryItemType> MaxRebateAfterReductionsAmt;
  std::optional<MonetaryItemType> MedicareRebateAmt;
  // A whole number of percent and not an amount, so the helpers for MonetaryItemType do not accept
  // it.
  std::optional<PositiveIntType> HighestRebatePercentage;
  std::optional<PHIPolicyDetailType> PolicyDetails;
  template <class V>
  void Visit(V& v) {
    v("TotalPolicyCostAmt", TotalPolicyCostAmt);
    v("TotalPremiumsPaidAmt", TotalPremiumsPaidAmt);
    v("PremiumReductionsAmt", PremiumReductionsAmt);
    v("MaxRebateBeforeReductionsAmt", MaxRebateBeforeReductionsAmt);
    v("MaxRebateAfterReductionsAmt", MaxRebateAfterReductionsAmt);
    v("MedicareRebateAmt", MedicareRebateAmt);
    v("HighestRebatePercentage", HighestRebatePercentage);
    v("PolicyDetails", PolicyDetails);
  }
};

// Two separate balances, either of which may be absent; a missing balance is not the same as a
// downloaded balance of zero.
struct HELPType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<MonetaryItemType> HECSBalance;
  std::optional<MonetaryItemType> HESLBalance;
  template <class V>
  void Visit(V& v) {
    v("HECSBalance", HECSBalance);
    v("HESLBalance", HESLBalance);
  }
};

// Nine amounts. GIC, SIC and LPI come as separate credit and debit amounts, credit first; IOP, IEP
// and DRI are single. Nothing is netted here, so code that needs one figure has to subtract and
// must treat a missing side as zero.
struct ZRVImposedType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<MonetaryItemType> IOPAmount;
  std::optional<MonetaryItemType> IEPAmount;
  std::optional<MonetaryItemType> GICCreditAmount;
  std::optional<MonetaryItemType> GICDebitAmount;
  std::optional<MonetaryItemType> SICCreditAmount;
  std::optional<MonetaryItemType> SICDebitAmount;
  std::optional<MonetaryItemType> DRIAmount;
  std::optional<MonetaryItemType> LPICreditAmount;
  std::optional<MonetaryItemType> LPIDebitAmount;
  template <class V>
  void Visit(V& v) {
    v("IOPAmount", IOPAmount);
    v("IEPAmount", IEPAmount);
    v("GICCreditAmount", GICCreditAmount);
    v("GICDebitAmount", GICDebitAmount);
    v("SICCreditAmount", SICCreditAmount);
    v("SICDebitAmount", SICDebitAmount);
    v("DRIAmount", DRIAmount);
    v("LPICreditAmount", LPICreditAmount);
    v("LPIDebitAmount", LPIDebitAmount);
  }
};

// These instalment figures are text items, not MonetaryItemType. AmountText and AmountUnits do not
// take them; a section has to read them with ItemText and convert the text itself.
struct PAYGInstalmentsType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<StringItemType> TotalNetDebit;
  std::optional<StringItemType> Quarter1;
  std::optional<StringItemType> Quarter2;
  std::optional<StringItemType> Quarter3;
  std::optional<StringItemType> Quarter4;
  template <class V>
  void Visit(V& v) {
    v("TotalNetDebit", TotalNetDebit);
    v("Quarter1", Quarter1);
    v("Quarter2", Quarter2);
    v("Quarter3", Quarter3);
    v("Quarter4", Quarter4);
  }
};

// One claim against the cap, tied to a year. The year is part of the entry, so the position in the
// list need not be relied on to find it.
struct LowRateCapClaimType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<PositiveIntType> Year;
  std::optional<MonetaryItemType> LrcUsedAmt;
  std::optional<StringItemType> LastAction;
  std::optional<DateItemType> DateClaimed;
  template <class V>
  void Visit(V& v) {
    v("Year", Year);
    v("LrcUsedAmt", LrcUsedAmt);
    v("LastAction", LastAction);
    v("DateClaimed", DateClaimed);
  }
};

// The accumulated amount and the claims behind it arrive side by side. They are independent
// elements: the amount may be present without claims, and nothing here checks one against the
// other.
struct LowRateCapType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<MonetaryItemType> AccumLrcAmt;
  std::optional<std::vector<LowRateCapClaimType>> LrcClaims;
  template <class V>
  void Visit(V& v) {
    v("AccumLrcAmt", AccumLrcAmt);
    // The wrapper has the short name LrcClaims while its entries are called LowRateCapClaimType;
    // both strings are wire names.
    v.List("LrcClaims", "LowRateCapClaimType", LrcClaims);
  }
};

// Holds one year and its taxable income. Several years take several entries of the surrounding
// list, not a list in here: three years make three PrimaryProducersType entries with one
// IncomeAveraging each.
struct IncomeAveragingType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<PositiveIntType> IncomeYear;
  std::optional<MonetaryItemType> TaxableIncomeAmt;
  template <class V>
  void Visit(V& v) {
    v("IncomeYear", IncomeYear);
    v("TaxableIncomeAmt", TaxableIncomeAmt);
  }
};

// A wrapper with one element, kept because its name is that of the list entry on the wire. An
// entry may be present with no IncomeAveraging inside.
struct PrimaryProducersType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<IncomeAveragingType> IncomeAveraging;
  template <class V>
  void Visit(V& v) {
    v("IncomeAveraging", IncomeAveraging);
  }
};

// Same shape as PrimaryProducersType, yet a separate type: the entry names differ, and the two
// lists have their own dates in ITRDataType.
struct SpecialProfessionalsType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<IncomeAveragingType> IncomeAveraging;
  template <class V>
  void Visit(V& v) {
    v("IncomeAveraging", IncomeAveraging);
  }
};

// One reminder per year, so two open years are two entries. The year is optional within the entry
// and has to be tested.
struct NonLodgerReminderType {
  static QString Ns() { return PrefillNamespace(); }
  std::optional<PositiveIntType> NonLodgmentYear;
  template <class V>
  void Visit(V& v) {
    v("NonLodgmentYear", NonLodgmentYear);
  }
};

// Everything the service delivers about one client, in blocks that most often have a last-updated
// date beside them. The same type is read from the reply and from the copies stored in the
// return's fields, and StatusByDate compares the two downloads by those dates. A block and its
// date are independent elements, and a missing one of either gives the status for no data.
struct ITRDataType {
  static QString Ns() { return PrefillNamespace(); }
  // Has no date beside it; the one two members below belongs by name to ClientContact. The date
  // rule of StatusByDate cannot be used for this block alone.
  std::optional<ClientType> Client;
  std::optional<ClientContactType> ClientContact;
  std::optional<DateItemType> ClientContactLastUpdatedDate;
  std::optional<PriorYearDataType> PriorYearData;
  std::optional<DateItemType> PriorYearDataLastUpdatedDate;
  std::optional<ComplianceProfilingType> ComplianceProfiling;
  std::optional<DateItemType> ComplianceProfilingLastUpdatedDate;
  // An absent list and an empty one are different values here, but StatusByDate treats both as
  // having no records.
  std::optional<std::vector<CGTRentalSalesType>> CGTRentalSales;
  std::optional<DateItemType> CGTRentalSalesLastUpdatedDate;
  std::optional<std::vector<CGTShareType>> CGTShares;
  std::optional<DateItemType> CGTSharesLastUpdatedDate;
  std::optional<RentalIncomeType> RentalIncome;
  std::optional<DateItemType> RentalIncomeLastUpdatedDate;
  std::optional<std::vector<BankInterestType>> BankInterest;
  std::optional<DateItemType> BankInterestLastUpdatedDate;
  std::optional<std::vector<ManagedFundDistributionType>> ManagedFundDistribution;
  std::optional<DateItemType> ManagedFundDistributionLastUpdatedDate;
  std::optional<std::vector<ShareDividendType>> ShareDividend;
  std::optional<DateItemType> ShareDividendLastUpdatedDate;
  std::optional<std::vector<FarmManagementDepositsType>> FarmManagementDeposits;
  std::optional<DateItemType> FarmManagementDepositsLastUpdatedDate;
  std::optional<std::vector<GovtPaymentSummaryType>> GovtPaymentSummary;
  std::optional<DateItemType> GovtPaymentSummaryLastUpdatedDate;
  std::optional<std::vector<EmploymentTerminationPaymentSummaryType>> EmploymentTerminationPaymentSummary;
  // The date's name drops "PaymentSummary" from that of its list, whereas the date for
  // GovtPaymentSummary keeps it. This is why StatusByDate takes the element name and the date name
  // as two arguments and does not derive one from the other.
  std::optional<DateItemType> EmploymentTerminationLastUpdatedDate;
  std::optional<std::vector<IndividualNonBusinessPaymentSummaryType>> IndividualNonBusinessPaymentSummary;
  std::optional<DateItemType> IndividualNonBusinessLastUpdatedDate;
  std::optional<std::vector<NonGovtSuperLumpSumPaymentSummaryType>> NonGovtSuperLumpSumPaymentSummary;
  std::optional<DateItemType> NonGovtSuperLumpSumLastUpdatedDate;
  std::optional<std::vector<NonGovtSuperPensionPaymentSummaryType>> NonGovtSuperPensionPaymentSummary;
  std::optional<DateItemType> NonGovtSuperPensionLastUpdatedDate;
  std::optional<std::vector<BusinessAndPersonalServiceIncomePaymentSummaryType>>
      BusinessAndPersonalServiceIncomePaymentSummary;
  std::optional<DateItemType> BusinessAndPersonalServiceIncomeLastUpdatedDate;
  std::optional<ZRVImposedType> ZRVImposed;
  std::optional<DateItemType> ZRVImposedLastUpdatedDate;
  std::optional<HELPType> HELP;
  std::optional<DateItemType> HELPLastUpdatedDate;
  // No last-updated date goes with the Medicare data, so its status cannot come from a comparison
  // of dates.
  std::optional<MedicareDataType> MedicareData;
  std::optional<std::vector<PHIPolicyType>> PHIPolicies;
  std::optional<DateItemType> PHIPoliciesLastUpdatedDate;
  std::optional<std::vector<PHIRebateType>> PHIRebates;
  std::optional<DateItemType> PHIRebatesLastUpdatedDate;
  std::optional<PAYGInstalmentsType> PAYGInstalments;
  std::optional<DateItemType> PAYGInstalmentsLastUpdatedDate;
  std::optional<LowRateCapType> LowRateCap;
  std::optional<DateItemType> LowRateCapLastUpdatedDate;
  std::optional<std::vector<PrimaryProducersType>> PrimaryProducers;
  std::optional<DateItemType> PrimaryProducersLastUpdatedDate;
  std::optional<std::vector<SpecialProfessionalsType>> SpecialProfessionals;
  std::optional<DateItemType> SpecialProfessionalsLastUpdatedDate;
  std::optional<std::vector<NonLodgerReminderType>> NonLodgerReminders;
  std::optional<DateItemType> NonLodgerRemindersLastUpdatedDate;
  // The longest sequence of the format. Blocks go through the plain call and lists through v.List
  // with the entry's name. A member added above but forgotten here compiles and then stays empty
  // after each download.
  template <class V>
  void Visit(V& v) {
    v("Client", Client);
    v("ClientContact", ClientContact);
    v("ClientContactLastUpdatedDate", ClientContactLastUpdatedDate);
    v("PriorYearData", PriorYearData);
    v("PriorYearDataLastUpdatedDate", PriorYearDataLastUpdatedDate);
    v("ComplianceProfiling", ComplianceProfiling);
    v("ComplianceProfilingLastUpdatedDate", ComplianceProfilingLastUpdatedDate);
    v.List("CGTRentalSales", "CGTRentalSalesType", CGTRentalSales);
    v("CGTRentalSalesLastUpdatedDate", CGTRentalSalesLastUpdatedDate);
    // The wrapper is plural and the entry singular, while the property sales above use the plural
    // in both names.
    v.List("CGTShares", "CGTShareType", CGTShares);
    v("CGTSharesLastUpdatedDate", CGTSharesLastUpdatedDate);
    v("RentalIncome", RentalIncome);
    v("RentalIncomeLastUpdatedDate", RentalIncomeLastUpdatedDate);
    v.List("BankInterest", "BankInterestType", BankInterest);
    v("BankInterestLastUpdatedDate", BankInterestLastUpdatedDate);
    v.List("ManagedFundDistribution", "ManagedFundDistributionType", ManagedFundDistribution);
    v("ManagedFundDistributionLastUpdatedDate", ManagedFundDistributionLastUpdatedDate);
    v.List("ShareDividend", "ShareDividendType", ShareDividend);
    v("ShareDividendLastUpdatedDate", ShareDividendLastUpdatedDate);
    v.List("FarmManagementDeposits", "FarmManagementDepositsType", FarmManagementDeposits);
    v("FarmManagementDepositsLastUpdatedDate", FarmManagementDepositsLastUpdatedDate);
    v.List("GovtPaymentSummary", "GovtPaymentSummaryType", GovtPaymentSummary);
    v("GovtPaymentSummaryLastUpdatedDate", GovtPaymentSummaryLastUpdatedDate);
    v.List("EmploymentTerminationPaymentSummary", "EmploymentTerminationPaymentSummaryType",
           EmploymentTerminationPaymentSummary);
    v("EmploymentTerminationLastUpdatedDate", EmploymentTerminationLastUpdatedDate);
    v.List("IndividualNonBusinessPaymentSummary", "IndividualNonBusinessPaymentSummaryType",
           IndividualNonBusinessPaymentSummary);
    v("IndividualNonBusinessLastUpdatedDate", IndividualNonBusinessLastUpdatedDate);
    v.List("NonGovtSuperLumpSumPaymentSummary", "NonGovtSuperLumpSumPaymentSummaryType",
           NonGovtSuperLumpSumPaymentSummary);
    v("NonGovtSuperLumpSumLastUpdatedDate", NonGovtSuperLumpSumLastUpdatedDate);
    v.List("NonGovtSuperPensionPaymentSummary", "NonGovtSuperPensionPaymentSummaryType",
           NonGovtSuperPensionPaymentSummary);
    v("NonGovtSuperPensionLastUpdatedDate", NonGovtSuperPensionLastUpdatedDate);
    v.List("BusinessAndPersonalServiceIncomePaymentSummary", "BusinessAndPersonalServiceIncomePaymentSummaryType",
           BusinessAndPersonalServiceIncomePaymentSummary);
    v("BusinessAndPersonalServiceIncomeLastUpdatedDate", BusinessAndPersonalServiceIncomeLastUpdatedDate);
    v("ZRVImposed", ZRVImposed);
    v("ZRVImposedLastUpdatedDate", ZRVImposedLastUpdatedDate);
    v("HELP", HELP);
    v("HELPLastUpdatedDate", HELPLastUpdatedDate);
    v("MedicareData", MedicareData);
    v.List("PHIPolicies", "PHIPolicyType", PHIPolicies);
    v("PHIPoliciesLastUpdatedDate", PHIPoliciesLastUpdatedDate);
    v.List("PHIRebates", "PHIRebateType", PHIRebates);
    v("PHIRebatesLastUpdatedDate", PHIRebatesLastUpdatedDate);
    v("PAYGInstalments", PAYGInstalments);
    v("PAYGInstalmentsLastUpdatedDate", PAYGInstalmentsLastUpdatedDate);
    v("LowRateCap", LowRateCap);
    v("LowRateCapLastUpdatedDate", LowRateCapLastUpdatedDate);
    v.List("PrimaryProducers", "PrimaryProducersType", PrimaryProducers);
    v("PrimaryProducersLastUpdatedDate", PrimaryProducersLastUpdatedDate);
    v.List("SpecialProfessionals", "SpecialProfessionalsType", SpecialProfessionals);
    v("SpecialProfessionalsLastUpdatedDate", SpecialProfessionalsLastUpdatedDate);
    v.List("NonLodgerReminders", "NonLodgerReminderType", NonLodgerReminders);
    v("NonLodgerRemindersLastUpdatedDate", NonLodgerRemindersLastUpdatedDate);
  }
};

// The office's answer inside the service's reply. Messages and data are independent, so an answer
// can carry messages and no ITRData; ResponseData gives null for that case and callers have to
// expect it.
struct GetPreFillAdviceResponse {
  static QString Ns() { return PrefillNamespace(); }
  // A list, so several messages may arrive together; an absent list and an empty one both mean
  // that there is nothing to report.
  std::optional<std::vector<ProcessMessage>> ProcessMessages;
  std::optional<SenderType> Sender;
  std::optional<TransInfoType> TransInfo;
  // Large and held by value inside the optional, so passing the response by reference avoids
  // copying the whole download.
  std::optional<ITRDataType> ITRData;
  template <class V>
  void Visit(V& v) {
    v.List("ProcessMessages", "ProcessMessage", ProcessMessages);
    v("Sender", Sender);
    v("TransInfo", TransInfo);
    v("ITRData", ITRData);
  }
};

// ---- the service namespace: request, response and download ids ---------------------------------

struct PrefillProxyRequest : ProxyRequest {
  std::optional<GetPreFillAdviceRequest> ITRRequest;
  template <class V>
  void Visit(V& v) {
    ProxyRequest::Visit(v);
    v("ITRRequest", ITRRequest);
  }
};

// Names its own namespace, unlike the other plain structs here, because it belongs to the service
// and not to the office's message. The members are a plain text and number without the item types,
// and their names begin with a small letter on the wire as well.
struct DownloadId {
  static QString Ns() { return ServiceNamespace(); }
  std::optional<QString> prefillId;
  // A plain int has no absent state: 0 may mean that nothing was read, while prefillId can tell
  // the two apart.
  int downloadId = 0;
  template <class V>
  void Visit(V& v) {
    v("prefillId", prefillId);
    v("downloadId", downloadId);
  }
};

// The outer reply, and the source for ResponseData. The base's elements are read first, then the
// ids, then the office's answer. ITRResponse may be absent although the call itself succeeded, so
// a returned object is no proof of data.
struct PrefillProxyResponse : ProxyResponse {
  std::optional<std::vector<DownloadId>> PrefillDownloadIds;
  std::optional<GetPreFillAdviceResponse> ITRResponse;
  template <class V>
  void Visit(V& v) {
    ProxyResponse::Visit(v);
    v.List("PrefillDownloadIds", "DownloadId", PrefillDownloadIds);
    v("ITRResponse", ITRResponse);
  }
};

// ---- the interface -----------------------------------------------------------------------------

// The one operation over a transport whose address is set: the request as the parameter "req" of
// <GetITRData> in the service namespace, SOAPAction = the service namespace + "GetITRData".
// Transport, fault and reply failures raise (SoapKit.h, QivoServerException.h).
class QivoPrefillProxySoap {
 public:
  // Stores a reference and takes no ownership: the transport must outlive this object, and its
  // address has to be set before GetITRData is called.
  explicit QivoPrefillProxySoap(THTTPReqResp& transport) : FTransport(transport) {}
  // Returns the reply by value, so it stays valid after the proxy and its transport are gone. The
  // request is taken as const and can be used again for a second call.
  PrefillProxyResponse GetITRData(const PrefillProxyRequest& req);

 private:
  THTTPReqResp& FTransport;
};

}  // namespace prefill
