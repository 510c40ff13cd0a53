// The pre-fill configuration: the shipped document whole, the flags of a new return and the
// writers that create the return's own copy.

#include "FieldStore.h"
#include "PrefillConfiguration.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDomElement>
#include <functional>
#include <string>

namespace {

class PrefillConfig : public ::testing::Test {
 protected:
  void SetUp() override { ResetFieldStoreForTest(); }
};

TEST_F(PrefillConfig, TheShippedDocumentListsEveryItemInProcessingOrder) {
  const std::vector<TPrefillDataItem> items = PrefillDataItems();
  ASSERT_EQ(items.size(), 22u);
  QStringList ids, segments;
  int shown = 0;
  for (const TPrefillDataItem& i : items) {
    ids << i.id;
    segments << i.messageSegmentTag;
    shown += i.showInSummaryScreen == QLatin1String("true");
    EXPECT_TRUE(i.prefillStatus.isEmpty()) << i.id.toStdString();
  }
  EXPECT_EQ(ids.join(','), QStringLiteral("DINB,CL,BI,SD,MFD,HELP,PERSONAL,DVLP,DED,TORI,MLS,CP,MEDINET,PHI,RENTALAD,"
                                          "DIVIDENDSAD,PEN,EMP,SLS,RPA,PAYG,NLA"));
  EXPECT_EQ(segments.join(','), QStringLiteral("2406,2405,2394,2397,2400,2401,,2726,2403,2392,2399,2432,2398,2590,2396,"
                                               "2402,2434,2437,2438,2591,2613,2709"));
  EXPECT_EQ(shown, 20);  // personal details and the non-lodger alerts are never shown
  const auto config = GetPrefillConfig();
  QStringList prefixes;
  for (QDomElement e = config->FindNode(QStringLiteral("Prefill")).firstChildElement(); !e.isNull();
       e = e.nextSiblingElement())
    prefixes << e.attribute(QStringLiteral("errorCodePrefix"));
  EXPECT_EQ(prefixes.join(','), QStringLiteral("APS101_6,APS101_4,APS101_1,APS101_5,APS101_2,APS101_13,APS101_18,"
                                               "APS101_31,APS101_14,APS101_16,APS101_24,APS101_17,APSM01_1,APS101_29,"
                                               "APS101_19,APS101_20,APS101_11,APS101_8,APS101_12,APS101_21,APS101_25,"
                                               "APS101_30"));
  const std::vector<TPrefillDataItem> info = InformationOnlyDataItems();
  ASSERT_EQ(info.size(), 6u);
  EXPECT_EQ(info[3].description, QStringLiteral("Reminder – Carry forward capital losses"));
  EXPECT_EQ(info[5].itemClass, QStringLiteral("TDVLPPaymentSummaries"));
}

TEST_F(PrefillConfig, ANewReturnHasNoDownloadAndNoCopy) {
  EXPECT_FALSE(HasImportedData(itPrePop));
  EXPECT_FALSE(HasImportedData(itInformationOnly));
  EXPECT_FALSE(HasImportedData(itManual));
  EXPECT_FALSE(IsRolloverPTRKAnswered());
  EXPECT_FALSE(HasPrefillBeenAttempted());
  EXPECT_FALSE(AnyInformationOnlyItemHasData());
  EXPECT_EQ(GetFieldLst(PREFILL_CONFIG_FIELD), nullptr);
}

TEST_F(PrefillConfig, WritersCreateTheReturnsCopyThatReadersThenSee) {
  SetPrefillAttemptDateTime(QDateTime(QDate(2010, 7, 14), QTime(9, 5, 7)));
  ASSERT_NE(GetFieldLst(PREFILL_CONFIG_FIELD), nullptr);
  EXPECT_TRUE(HasPrefillBeenAttempted());
  const auto config = GetPrefillConfig();
  EXPECT_EQ(config->FindNode(QStringLiteral("Prefill")).attribute(QStringLiteral("lastAttemptedDateTime")),
            QStringLiteral("14/07/2010 09:05:07"));
  // A flag is written so that it reads back as written.
  SetPrefillFlag(QStringLiteral("hasRolloverData"), true);
  EXPECT_TRUE(HasImportedData(itRollover));
  SetPrefillFlag(QStringLiteral("hasRolloverData"), false);
  EXPECT_FALSE(HasImportedData(itRollover));
  EXPECT_EQ(GetPrefillItemAttribute(QStringLiteral("description"), QStringLiteral("CL")),
            QStringLiteral("Government payments"));
  EXPECT_EQ(GetPrefillItemAttribute(QStringLiteral("nothing"), QStringLiteral("CL")), QString());
}

// Whether a download was attempted, whatever the return holds: no copy, an unchanged copy, a
// pre-filled copy, a rolled-over one and one with a blank time read as the document says; a
// damaged copy fails as reading the configuration does, each time it is asked.
TEST_F(PrefillConfig, TheAttemptIsReadFromWhateverCopyTheReturnHolds) {
  const auto storeCopy = [](const std::function<void()>& write) {
    ResetFieldStoreForTest();
    write();
  };
  const struct {
    const char* name;
    std::function<void()> write;
    bool attempted;
  } cases[] = {
      {"no copy", [] {}, false},
      {"an unchanged copy", [] { SavePrefillConfig(*GetPrefillConfig()); }, false},
      {"pre-filled", [] { SetPrefillAttemptDateTime(QDateTime(QDate(2010, 8, 2), QTime(9, 30))); }, true},
      {"rolled over", [] { SetPrefillFlag(QStringLiteral("hasRolloverData"), true); }, false},
      {"a blank time",
       [] {
         const auto config = GetPrefillConfig();
         config->FindNode(QStringLiteral("Prefill"))
             .setAttribute(QStringLiteral("lastAttemptedDateTime"), QStringLiteral("  "));
         SavePrefillConfig(*config);
       },
       false},
  };
  for (const auto& c : cases) {
    storeCopy(c.write);
    EXPECT_EQ(HasPrefillBeenAttempted(), c.attempted) << c.name;
    EXPECT_EQ(HasPrefillBeenAttempted(), c.attempted) << c.name << ", asked again";
  }
  // The answer follows the copy as it changes, and a damaged copy never answers from an earlier one:
  // a copy that cannot be read (or an empty one) is an attempt whose status cannot be shown, which
  // the download status says and a download replaces.
  storeCopy([] { SavePrefillConfig(*GetPrefillConfig()); });
  ASSERT_FALSE(HasPrefillBeenAttempted());
  SetFieldLst(PREFILL_CONFIG_FIELD, {QStringLiteral("<PrefillConfig><Prefill lastAttemptedDateTime=\"\">")});
  EXPECT_THROW(GetPrefillConfig(), EQivoXMLResourceError);
  for (int ask = 0; ask < 2; ++ask) EXPECT_TRUE(HasPrefillBeenAttempted());
  SetFieldLst(PREFILL_CONFIG_FIELD, QStringList());
  EXPECT_THROW(GetPrefillConfig(), EQivoXMLResourceError);  // an empty copy is no document
  EXPECT_TRUE(HasPrefillBeenAttempted());
}

}  // namespace
