/*
 * Declares the sections as row lists, each of which yields both the members of a class and its
 * property table, so the two cannot drift apart. The table order is also the order in which the
 * row values load. Calc rows wait for the class's own loader, which is why two classes override it
 * and the others use the inherited one. The two address sections share one nested type and fill it
 * from their own fields.
 */
#pragma once
// The first page of the printed return and its headings: the year texts, identifiers and
// residency, name, sex, birth date and telephone, the two addresses, the refund account and
// the declaration's lodgment details.

#include "ModelObject.h"

// A Yes/No pair reads two separate check boxes, so with 2 and 3 both unticked
// IsKelvandianResidentYes and IsKelvandianResidentNo are both "0". TaxYearRange1 declares no
// member: its row points to TaxYearRange, so filling that one serves both names. The loader reads
// 1715 by its own literal, so a change of that number must be made there too.
#define QIVO_ROWS_TGeneralTaxPayerInfo(F, O, SL, X)                                          \
  F(String, TaxAgentNumber, S, 997, "AAE")                                                   \
  F(String, TaxFileNumber, S, 1, "AAD")                                                      \
  F(Boolean, IsKelvandianResident, B, 2, "AJY")                                              \
  F(String, IsKelvandianResidentYes, YN, 2, "")                                              \
  F(String, IsKelvandianResidentNo, YN, 3, "")                                               \
  F(String, NeedToLodgeInFutureYes, YN, 30, "")                                              \
  F(String, NeedToLodgeInFutureNo, YN, 32, "")                                               \
  F(String, LodgementReferenceNumber, Calc, 1715, "") /* text of 1715, cleared when empty */ \
  F(String, CurrentTaxYear, Calc, 0, "")                                                     \
  F(String, NextTaxYear, Calc, 0, "")                                                        \
  F(String, PrevTaxYear, Calc, 0, "")                                                        \
  F(String, TaxYearRange, Calc, 0, "")                                                       \
  X(TaxYearRange1, TaxYearRange)                                                             \
  F(String, FullTaxYearRange, Calc, 0, "")                                                   \
  F(String, TaxYearMinusOne, Calc, 0, "")                                                    \
  F(String, FullEndTaxYear, Calc, 0, "")                                                     \
  F(String, TaxYearRange2, Calc, 0, "")                                                      \
  F(String, PrevTaxYearRange2, Calc, 0, "")                                                  \
  F(String, LodgementId, Txt, 1479, "")                                                      \
  F(String, LodgementDate, Txt, 1478, "")                                                    \
  F(String, LodgementTime, Txt, 1490, "")                                                    \
  F(String, SuperText, Txt, 2675, "")

class TGeneralTaxPayerInfo : public TModelObject {
  // The macro opens a public section, so the loader declared after it is public too.
  QIVO_OBJECT(TGeneralTaxPayerInfo, QIVO_ROWS_TGeneralTaxPayerInfo)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
};

// One field may feed several values: 4 sets GenderMale and GenderM, 10 sets ChangedName and
// ChangedNameYes, and 6 sets Title and, through the loader, TitleFull. The loader reads 6, 7 and 8
// by number, so renumbering those rows means changing it as well.
#define QIVO_ROWS_TPersonalDetails(F, O, SL, X)                                   \
  F(Boolean, GenderMale, B, 4, "ABD")                                             \
  F(String, GenderM, YN, 4, "")                                                   \
  F(String, GenderF, YN, 5, "")                                                   \
  F(String, Title, S, 6, "ABE")                                                   \
  F(String, TitleFull, Calc, 6, "") /* the full title of the abbreviation in 6 */ \
  F(String, FamilyName, S, 7, "ABF")                                              \
  F(String, OtherGivenNames, S, 577, "BBB")                                       \
  F(String, GivenNames, S, 8, "XXX")                                              \
  F(String, Suffix, S, 981, "BAW")                                                \
  F(String, FirstName, S, 576, "ABG")                                             \
  F(String, ChangedNameYes, YN, 10, "")                                           \
  F(String, ChangedNameNo, YN, 9, "")                                             \
  F(Boolean, ChangedName, B, 10, "BFG")                                           \
  F(String, PreviousSurname, S, 384, "ABT")                                       \
  F(String, FullName, Calc, 0, "") /* text of 8, a blank, text of 7 */            \
  F(DateTime, BirthDate, T, 27, "ABQ")                                            \
  F(String, AreaCode, S, 28, "BOC")                                               \
  F(String, PhoneNumber, S, 29, "BOD")                                            \
  F(Boolean, NeedToLodge, B, 30, "XXX")                                           \
  F(String, HasSpouseYes, Calc, 0, "") /* "-1" when the spouse rule holds */      \
  F(String, HasSpouseNo, Calc, 0, "")

// The override replaces the inherited loader, so it has to run LoadRows itself or the plain rows
// stay unfilled.
class TPersonalDetails : public TModelObject {
  QIVO_OBJECT(TPersonalDetails, QIVO_ROWS_TPersonalDetails)
  void LoadFromFieldStore(const TElsTagMap* tagMap) override;
  // Spouse details are given and some item needs them.
  static bool SpouseRuleHolds();
};

// With None in each row an address loads nothing by itself; the section that holds it fills it
// through SL rows. Those rows use the member names given here, so a rename must be made in both
// address sections.
#define QIVO_ROWS_TAddress(F, O, SL, X) \
  F(String, Street1, None, 0, "")       \
  F(String, Street2, None, 0, "")       \
  F(String, Suburb, None, 0, "")        \
  F(String, State, None, 0, "")         \
  F(String, Postcode, None, 0, "")      \
  F(String, Country, None, 0, "")

class TAddress : public TModelObject {
  QIVO_OBJECT(TAddress, QIVO_ROWS_TAddress)
};

// The SL rows reach into the nested object, so the text of field 11 ends up in
// AddressDetails.Street1. They declare no member and are not published themselves; the values
// appear through AddressDetails. Both street lines carry the same tag.
#define QIVO_ROWS_TPostalAddress(F, O, SL, X) \
  F(Boolean, AddressChanged, B, 18, "BFH")    \
  F(String, AddressChangedYes, YN, 18, "")    \
  F(String, AddressChangedNo, YN, 17, "")     \
  O(TAddress, AddressDetails, None)           \
  SL(AddressDetails, Street1, S, 11, "ABH")   \
  SL(AddressDetails, Street2, S, 12, "ABH")   \
  SL(AddressDetails, Suburb, S, 13, "AME")    \
  SL(AddressDetails, State, S, 14, "AMF")     \
  SL(AddressDetails, Postcode, S, 15, "APE")  \
  SL(AddressDetails, Country, S, 16, "AMG")

class TPostalAddress : public TModelObject {
  QIVO_OBJECT(TPostalAddress, QIVO_ROWS_TPostalAddress)
};

// Works as the postal address does, from fields 21 to 26. Nothing is copied from the postal
// address when box 19 is ticked: AddressDetails holds just what its own fields give.
#define QIVO_ROWS_THomeAddress(F, O, SL, X)       \
  F(String, HomeDifferentToPostalYes, YN, 20, "") \
  F(String, HomeDifferentToPostalNo, YN, 19, "")  \
  F(Boolean, HomeDifferentToPostal, B, 20, "XXX") \
  O(TAddress, AddressDetails, None)               \
  SL(AddressDetails, Street1, S, 21, "ABK")       \
  SL(AddressDetails, Street2, S, 22, "ABK")       \
  SL(AddressDetails, Suburb, S, 23, "AXQ")        \
  SL(AddressDetails, State, S, 24, "AXR")         \
  SL(AddressDetails, Postcode, S, 25, "APH")      \
  SL(AddressDetails, Country, S, 26, "BAU")

class THomeAddress : public TModelObject {
  QIVO_OBJECT(THomeAddress, QIVO_ROWS_THomeAddress)
};

// The bank numbers are String rows: as a numeric value, 012 would become 12.
#define QIVO_ROWS_TEFT(F, O, SL, X)        \
  F(String, UseEFTThisYearYes, YN, 34, "") \
  F(String, UseEFTThisYearNo, YN, 33, "")  \
  F(String, BSBNumber, S, 35, "ABV")       \
  F(String, AccountNumber, S, 36, "BFE")   \
  F(String, AccountName, S, 37, "ANH")

class TEFT : public TModelObject {
  QIVO_OBJECT(TEFT, QIVO_ROWS_TEFT)
};

// Fields 1478 and 1490 also feed LodgementDate and LodgementTime of TGeneralTaxPayerInfo, there as
// plain text without a tag, here through S, which takes the tag from the map.
#define QIVO_ROWS_TTaxpayerDeclaration(F, O, SL, X) \
  F(String, SupplementarySection, YN, 133, "")      \
  F(String, Attachments, YN, 135, "")               \
  F(String, BusinessProfessionalItems, YN, 139, "") \
  F(String, LodgedOn, S, 1478, "XXX")               \
  F(String, LodgedAt, S, 1490, "XXX")               \
  F(Double, ReferenceID, A, 1429, "XXX")

class TTaxpayerDeclaration : public TModelObject {
  QIVO_OBJECT(TTaxpayerDeclaration, QIVO_ROWS_TTaxpayerDeclaration)
};
