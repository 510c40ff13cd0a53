// Stored downloads that a return file can carry whatever the program wrote: each crafted part is
// refused whole, with the message the printing shows, without reading it recursively or
// comparing its attributes; the caller that must not stop reads no data, and a sound part read
// after it reads as before.
#include "ModelFixtures.h"
#include "ModelTestSupport.h"
#include "StoredDownload.h"

#include <functional>

namespace {
class StoredDownloadLimitsTest : public ModelTest {};
using ModelFixtures::E;
using ModelFixtures::StoredDownload;
using ModelFixtures::V;

QString Nested(int depth) { return QStringLiteral("<d>").repeated(depth) + QStringLiteral("</d>").repeated(depth); }

QString ManyAttributes(int count) {
  QString tag = QStringLiteral("<IndividualNonBusinessPaymentSummary");
  for (int i = 0; i < count; ++i) tag += QStringLiteral(" a%1=\"\"").arg(i);
  return tag + QStringLiteral("/>");
}
}  // namespace

TEST_F(StoredDownloadLimitsTest, ACraftedPartIsRefusedWithAMessageAndASoundOneStillReads) {
  const QString sound =
      E("IndividualNonBusinessPaymentSummary", E("IndividualNonBusinessPaymentSummaryType", V("PayerName", "Coastal")));
  const struct {
    const char* what;
    QString part;   // placed inside the stored document's data object
    QString whole;  // or the whole text of the field
  } cases[] = {
      {"1,000,000 levels", Nested(1000000), {}},
      {"65 levels in all", Nested(63), {}},
      {"100,000 attributes", ManyAttributes(100000), {}},
      {"a name of 300 characters", E(QByteArray(300, 'N').constData(), QString()), {}},
      {"a document type", {}, QStringLiteral("<!DOCTYPE Root [<!ENTITY e \"x\">]><Root><D>&e;</D></Root>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.whole.isEmpty())
      StoredDownload(2406, c.part);
    else
      SetFieldLst(2406, {c.whole});
    try {
      TStoredDownload stored(2406);
      ADD_FAILURE() << "read";
    } catch (const EStoredDownloadRefused& e) {
      EXPECT_EQ(QString::fromStdString(e.what()), kStoredDownloadRefusedText);
    }
    // Asked again, it is refused again (the refusal is kept with the text read).
    EXPECT_THROW(TStoredDownload{2406}, EStoredDownloadRefused);
    EXPECT_TRUE(TStoredDownload(2406, TStoredRefusal::NoData).Data().IsNull());
    TDINBCollection dinb;
    EXPECT_THROW(dinb.LoadFromPrefill(false), EStoredDownloadRefused);

    StoredDownload(2406, sound);
    dinb.LoadFromPrefill(false);
    ASSERT_EQ(dinb.Count(), 1);
    EXPECT_EQ(dinb.Items(0).PayerName.Value, QStringLiteral("Coastal"));
  }
}

// A part at the limits is read: 64 levels in all, 32 attributes on an element, names of 256.
TEST_F(StoredDownloadLimitsTest, APartAtTheLimitsIsRead) {
  QString attributes;
  for (int i = 0; i < 32; ++i) attributes += QStringLiteral(" a%1=\"\"").arg(i);
  StoredDownload(2406, QStringLiteral("<d>").repeated(61) +
                           QStringLiteral("<%1%2/>").arg(QString(256, QLatin1Char('N')), attributes) +
                           QStringLiteral("</d>").repeated(61));
  const TStoredDownload stored(2406);
  ASSERT_FALSE(stored.Data().IsNull());
  TStoredElement deepest = ChildElement(stored.Data(), QStringLiteral("d"));
  for (int level = 1; level < 61; ++level) deepest = ChildElement(deepest, QStringLiteral("d"));
  EXPECT_FALSE(ChildElement(deepest, QString(256, QLatin1Char('N'))).IsNull());
}

// The parts one print reads are held together to what one download brings: 30,000 records, and
// 16 MB and 600,000 elements of text. Past that the print's load is refused with the message,
// before the records past it are built; each part still reads alone afterwards.
TEST_F(StoredDownloadLimitsTest, ThePartsOfOnePrintHoldWhatOneDownloadBrings) {
  const auto accounts = [](int count, const QString& inside = {}) {
    return QStringLiteral("<a><BankDetail/>%1</a>").arg(inside) +
           QStringLiteral("<a><BankDetail/></a>").repeated(count - 1);
  };
  const QString manyElements = QStringLiteral("<x/>").repeated(300000);
  const QString eightMegabytes(8 * 1024 * 1024, QLatin1Char('t'));
  const struct {
    const char* what;
    int interest, funds;    // records in the two parts
    const QString* inside;  // inside the first record of each
    bool refused;
  } cases[] = {
      {"30,000 records", 30000, 0, nullptr, false},
      {"30,001 records", 30001, 0, nullptr, true},
      {"15,000 records in each of two parts", 15000, 15000, nullptr, false},
      {"15,001 records in each of two parts", 15001, 15000, nullptr, true},
      {"two parts of 300,000 elements and more", 1, 1, &manyElements, true},
      {"two parts of 8 MB and more", 1, 1, &eightMegabytes, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString inside = c.inside ? (c.inside == &eightMegabytes ? V("Note", *c.inside) : *c.inside) : QString();
    StoredDownload(2394, E("BankInterest", accounts(c.interest, inside)));
    if (c.funds)
      StoredDownload(2400, E("ManagedFundDistribution", accounts(c.funds, inside)));
    else
      SetFieldLst(2400, QStringList());
    TQivoData data;
    const QStringList print{"TBankInterestPrefill", "TManagedFundsPrefill"};
    if (!c.refused) {
      TQivoConvert::LoadDownloadedSections(data, print);
      EXPECT_EQ(data.BankInterest.Count(), c.interest);
      EXPECT_EQ(data.ManagedFunds.Count(), c.funds);
      continue;
    }
    try {
      TQivoConvert::LoadDownloadedSections(data, print);
      ADD_FAILURE() << "loaded";
    } catch (const EStoredDownloadRefused& e) {
      EXPECT_EQ(QString::fromStdString(e.what()), kStoredDownloadRefusedText);
    }
    EXPECT_LE(data.BankInterest.Count() + data.ManagedFunds.Count(), kStoredDownloadRecords);
    for (const int part : {2394, 2400}) {
      if (!GetFieldLst(part)->isEmpty()) {
        EXPECT_FALSE(TStoredDownload(part).Data().IsNull()) << part;
      }
    }
  }
}

// A part alone is held to the limits of one: 600,000 elements.
TEST_F(StoredDownloadLimitsTest, APartOfMoreElementsThanAReplyAtItsCapIsRefused) {
  StoredDownload(2394, E("BankInterest", QStringLiteral("<x/>").repeated(599990)));
  EXPECT_FALSE(TStoredDownload(2394).Data().IsNull());
  StoredDownload(2394, E("BankInterest", QStringLiteral("<x/>").repeated(600000)));
  EXPECT_THROW(TStoredDownload{2394}, EStoredDownloadRefused);
}

// The pre-fill configuration's copy that the download dates are read from: a crafted copy gives
// no dates (the print screen tells the user it cannot be read).
TEST_F(StoredDownloadLimitsTest, ACraftedConfigurationCopyGivesNoDates) {
  ModelFixtures::PrefillDates({{"DINB", "3/8/2010"}});
  EXPECT_TRUE(PrefillItemDownloadDay(QStringLiteral("DINB")).has_value());
  QString deep = GetFieldLst(2330)->join(QString());
  deep.replace(QStringLiteral("<InformationOnly/>"),
               QStringLiteral("<InformationOnly>") + Nested(30000) + QStringLiteral("</InformationOnly>"));
  SetFieldLst(2330, {deep});
  EXPECT_EQ(PrefillItemAttribute(QStringLiteral("lastDownloaded"), QStringLiteral("DINB")), QString());
  EXPECT_FALSE(PrefillItemDownloadDay(QStringLiteral("DINB")).has_value());
}
