#pragma once
// What the section tests share: a download as the office sends it (built from records), run
// through the real download order with the program's section classes, and the tables read back.

#include "FieldStore.h"
#include "PrefillDownload.h"
#include "PrefillSections.h"
#include "ReviewManager.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace section_test {

using namespace prefill;

inline std::optional<MonetaryItemType> Money(const char* decimal) {
  return decimal ? MonetaryItem(QString::fromLatin1(decimal)) : std::nullopt;
}
inline std::optional<StringItemType> Text(const char* text) {
  return text ? StringItem(QString::fromUtf8(text)) : std::nullopt;
}
inline std::optional<DateItemType> Updated(int day) { return DateItem(QDate(2010, 7, day)); }

// A government payment of the whole income year.
inline GovtPaymentSummaryType GovtPayment(const char* description, const char* label, const char* taxable,
                                          const char* withheld, const char* exempt = nullptr) {
  GovtPaymentSummaryType p;
  p.BenefitTypeDescription = Text(description);
  p.BenefitTypeCode = Text("NSA");
  p.GroupTypeCode = Text("G1");
  p.TaxReturnLabel = Text(label);
  p.PaymentPeriodStartDate = DateItem(QDate(2009, 7, 1));
  p.PaymentPeriodEndDate = DateItem(QDate(2010, 6, 30));
  p.TaxableIncomeAmt = Money(taxable);
  p.TaxWithheldAmt = Money(withheld);
  p.TaxExemptAmt = Money(exempt);
  return p;
}

inline PrefillProxyResponse Answer(ITRDataType data) {
  PrefillProxyResponse r;
  r.ErrorCode = 0;
  GetPreFillAdviceResponse advice;
  advice.ITRData = std::move(data);
  r.ITRResponse = std::move(advice);
  return r;
}

// The rows of a list field, each as one line of cells joined by "|".
inline QStringList Rows(int field, int width) {
  QStringList rows;
  const QStringList* list = GetFieldType(field) == dtList ? GetFieldLst(field) : nullptr;
  for (qsizetype r = 0; list && r < list->size() / width; ++r)
    rows << list->mid(r * width, width).join(QLatin1Char('|'));
  return rows;
}
// Stores rows given as "|"-joined lines.
inline void SetRows(int field, const QStringList& rows) {
  QStringList cells;
  for (const QString& row : rows) cells << row.split(QLatin1Char('|'));
  SetFieldLst(field, cells);
}

inline QString Status(const char* itemId) {
  return GetPrefillItemAttribute(QStringLiteral("prefillStatus"), QString::fromLatin1(itemId));
}

struct SectionFixture : ::testing::Test {
  void SetUp() override {
    ResetFieldStoreForTest();
    registry.emplace();
    RegisterPrefillSections();  // as the program's wiring does
  }
  void TearDown() override {
    registry.reset();  // the registry as the test found it
    ResetFieldStoreForTest();
  }
  std::optional<TPrefillSectionRegistryScope> registry;

  static void Download(const PrefillProxyResponse& response) { RunPrefillDownloadOrder(response); }
  // The summary line of one item from the stored download.
  static QString SummaryLine(const char* className, const char* id) {
    const auto stored = LoadPrefillResponse();
    std::unique_ptr<TPrefillSection> section = CreatePrefillSection(QString::fromLatin1(className));
    section->SetResponse(stored ? &*stored : nullptr);
    section->Id = QString::fromLatin1(id);
    QString line;
    dynamic_cast<IPrefillSection&>(*section).CompareWithReturn(line);
    return line;
  }
};

}  // namespace section_test
