#pragma once
// Small shared tests and conversions over the field store: amounts (positive, zero, entered),
// deletion of an item's fields after a warning, dates and ages, conversions of downloaded
// values, and a few item-specific tests. They hold no state.

#include "FieldStore.h"
#include "Money.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

// Amounts.
bool FieldPositive(int field);
bool FieldNegative(int field);
// Blank: a blank or zero amount counts (markers excluded); otherwise only the zero markers count.
bool FieldZero(int field, bool blank);
bool FieldNotPositive(int field);
bool FieldHasAmount(int field);

// Texts and dates.
QChar FieldFirstChar(int field);
QString GetFieldStrUpper(int field);
QString GetTFN();
bool InvalidDate(const QString& text);
QString ConvertMonthNameDate(const QString& text);
// Creation time of the program's folder; an invalid QDateTime when it cannot be read.
QDateTime GetInstalledDateTime();

// Numbers.
double SafeStrToFloat(const QString& text, double defaultValue);
double PercentStrToFloatDef(const QString& text, double defaultValue);
// Throws EConvertError for a remainder that is not a whole number.
int64_t NumericStrToInt(const QString& text);
int64_t RoundUp(double x);
// A downloaded monetary item (its decimal text); 0 for a missing item.
double MonetaryItemToFloat(const std::optional<QString>& decimalText);
QString StringItemToStr(const std::optional<QString>& item);

// Dates and ages.
int WholeYearsBetween(const QDate& from, const QDate& to);
// A date taken apart: year, month (1 to 12) and day of the month.
struct TDateParts {
  int year = 0, month = 0, day = 0;
};
int WholeYearsBetween(const TDateParts& from, const TDateParts& to);
double YearsAndMonthsBetween(const QDate& from, const QDate& to);
// Throws EConvertError when field 27 holds text that is not a date.
double GetTaxpayerAgeAt(const QDate& date);
bool TaxpayerPensionAge();
bool TaxpayerVeteranAge();
bool SpousePensionAge();
bool SpouseVeteranAge();
// The last day of the income year, at which ages are taken.
QDate IncomeYearEndDate();

// Deleting an item's fields.
bool FieldsHaveData(const std::vector<int>& fields);
bool DeleteFieldsPrompt(const std::vector<int>& fields, bool ask, bool& asked, const QString& message);
bool DeleteItemDataAsked(const std::vector<int>& fields, bool ask, bool& asked);
bool DeleteItemData(const std::vector<int>& fields, bool ask);
bool DeleteItemDataList(const int* fields, int count, bool ask);
bool AskYesNoDefaultNo(const QString& message, const QString& caption);
// "Data exists for this item." ... the standard question before deleting an item.
QString DeleteItemMessage();

// Item-specific tests.
bool SpouseSexEntered();
bool SpouseAtYearEnd();
bool IncomeTestsReviewed();
bool NetBusinessIncomePositive();
bool HasNetBusinessIncome();
// Named amounts of a table: name -> amount (later rows of the same name replace earlier ones).
using TNamedAmounts = QMap<QString, double>;
void PartnershipGridTotals(TNamedAmounts& names);
void TrustGridTotals(TNamedAmounts& names);
bool AnyValuePositive(const TNamedAmounts& names);
bool AnyDistributionPositive();
bool Item13Empty();
void MarkEntrepreneursBusiness();
void UpdateEntrepreneursListFlag();
