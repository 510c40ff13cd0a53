// Stored downloads that a return file can carry whatever the program wrote: each crafted part is
// refused whole, with the message the printing shows, without reading it recursively or
// comparing its attributes; the caller that must not stop reads no data, and a sound part read
// after it reads as before.
#include "ModelFixtures.h"
#include "ModelTestSupport.h"
#include "StoredDownload.h"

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
