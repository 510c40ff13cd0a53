// What a download leaves in the return's download fields, to the character, and the previous
// download that a repeated one reads: the same whether it was stored in this session or the
// return was opened again.

#include "SectionFixture.h"

#include "PrefillOffice.h"
#include "QivoCommunicator.h"
#include "SoapKit.h"

using namespace section_test;

namespace {

const QString kHead = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root xmlns=\"urn:TestNamespace\" xmlns:Pre1=\"Namespace1\" "
    "xmlns:Pre2=\"Namespace2\">");

QDateTime AtOffset(const QDate& date, const QTime& time) { return QDateTime(date, time, Qt::OffsetFromUTC, 36000); }

QString FieldText(int field) { return GetFieldLst(field)->join(QLatin1Char('\n')); }

// The stored document of a message written whole, as the download fields hold them.
template <class T>
QString WrittenWhole(const T& message, const char* element) {
  QString text;
  TSoapWriter w(&text);
  w.BeginDocument(
      QStringLiteral("urn:TestNamespace"), QStringLiteral("Root"),
      {{QStringLiteral("Namespace1"), QStringLiteral("Pre1")}, {QStringLiteral("Namespace2"), QStringLiteral("Pre2")}});
  WriteSoapMessage(w, T::Ns(), QString::fromLatin1(element), message);
  w.Finish();
  return text;
}

using StoredDownload = SectionFixture;

TEST_F(StoredDownload, TheDownloadIsStoredAsThisText) {
  BankInterestType interest;
  interest.FinancialInstitutionName =
      StringItem(QString::fromUtf8("Bank <A> & \"Co\"\n\xE2\x80\x93 \xCE\xA9\x01\xF0\x9F\x98\x80"));
  interest.BankDetail.emplace().AccountNumber = StringItem(QStringLiteral("12-34"));
  interest.NumberOfInvestors = PositiveInt(2);
  interest.TFNWithheldCreditAmt = MonetaryItem(QString());
  interest.GrossInterestAmt = MonetaryItem(QStringLiteral("201.00"));
  interest.ApportionedInterestAmt = MonetaryItem(QStringLiteral("100.50"));
  ITRDataType data;
  data.BankInterest = std::vector<BankInterestType>{interest};
  data.BankInterestLastUpdatedDate = DateItemType{AtOffset(QDate(2010, 7, 21), QTime(0, 0))};
  Download(Answer(data));
  EXPECT_EQ(Status("BI"), QStringLiteral("1"));

  const QString records = QStringLiteral(
      "<BankInterest><BankInterestType><FinancialInstitutionName><Value>Bank &lt;A&gt; &amp; &quot;Co&quot;&#10;"
      "&#8211; &#937;&#128512;</Value></FinancialInstitutionName><BankDetail><AccountNumber><Value>12-34</Value>"
      "</AccountNumber></BankDetail><NumberOfInvestors><Value>2</Value></NumberOfInvestors><TFNWithheldCreditAmt>"
      "<Value>0</Value></TFNWithheldCreditAmt><GrossInterestAmt><Value>201.00</Value></GrossInterestAmt>"
      "<ApportionedInterestAmt><Value>100.50</Value></ApportionedInterestAmt></BankInterestType></BankInterest>");
  const QString date = QStringLiteral(
      "<BankInterestLastUpdatedDate><Value>2010-07-21T00:00:00+10:00</Value></BankInterestLastUpdatedDate>");
  const QString ns = PrefillNamespace();
  EXPECT_EQ(FieldText(PREFILL_ITRDATA_FIELD),
            kHead + "<ITRDataType xmlns=\"" + ns + "\">" + records + date + "</ITRDataType></Root>");
  EXPECT_EQ(FieldText(2394), kHead + "<ITRDataType xmlns=\"" + ns + "\">" + records + "</ITRDataType></Root>");
  EXPECT_EQ(FieldText(PREFILL_RESPONSE_FIELD), kHead + "<PrefillProxyResponse xmlns=\"" + ServiceNamespace() +
                                                   "\"><ErrorCode>0</ErrorCode><ITRResponse><ITRData xmlns=\"" + ns +
                                                   "\">" + records + date +
                                                   "</ITRData></ITRResponse></PrefillProxyResponse></Root>");
}

// The latest data is written once and its text used again for the response and the items'
// parts: each is the text that writing its own object whole gives.
TEST_F(StoredDownload, EachDownloadFieldHoldsTheTextOfItsOwnObject) {
  PrefillProxyResponse response = FullPrefillResponse();
  Download(response);
  TakeInReply(response);  // as the download took it in
  EXPECT_EQ(FieldText(PREFILL_RESPONSE_FIELD), WrittenWhole(response, "PrefillProxyResponse"));
  EXPECT_EQ(FieldText(PREFILL_ITRDATA_FIELD), WrittenWhole(*response.ITRResponse->ITRData, "ITRDataType"));
  int parts = 0;
  for (const TPrefillDataItem& item : PrefillDataItems()) {
    bool isField = false;
    const int part = item.messageSegmentTag.toInt(&isField);
    if (!isField || !FieldNotEmpty(part)) continue;
    ++parts;
    EXPECT_EQ(FieldText(part), WrittenWhole(*LoadITRDataFromField(part), "ITRDataType")) << part;
  }
  EXPECT_GT(parts, 2);
}

// The latest data's elements are copied out of its stored text into the response whatever they
// are: none at all (an element that closes itself), a single date, and a list.
TEST_F(StoredDownload, TheResponseHoldsTheLatestDataAsItsOwnTextWouldBe) {
  ITRDataType dated;
  dated.BankInterestLastUpdatedDate = DateItemType{AtOffset(QDate(2010, 7, 21), QTime(0, 0))};
  ITRDataType listed = dated;
  BankInterestType interest;
  interest.NumberOfInvestors = PositiveInt(1);
  listed.BankInterest = std::vector<BankInterestType>{interest};
  for (const ITRDataType& data : {ITRDataType{}, dated, listed}) {
    PrefillProxyResponse response = Answer(data);
    Download(response);
    TakeInReply(response);
    EXPECT_EQ(FieldText(PREFILL_ITRDATA_FIELD), WrittenWhole(data, "ITRDataType"));
    EXPECT_EQ(FieldText(PREFILL_RESPONSE_FIELD), WrittenWhole(response, "PrefillProxyResponse"));
  }
}

// Values that the stored text cannot carry as they are: an empty amount, a date and time that is
// not valid or has milliseconds, characters XML cannot hold.
TEST_F(StoredDownload, ThePreviousDownloadReadsTheSameInTheSessionAsFromTheReturn) {
  BankInterestType interest;
  interest.FinancialInstitutionName = StringItem(QStringLiteral("Kelv") + QChar(1) + QChar(0xD800) + " Bank");
  interest.NumberOfInvestors = PositiveInt(1);
  interest.GrossInterestAmt = MonetaryItem(QString());
  ITRDataType data;
  data.BankInterest = std::vector<BankInterestType>{interest};
  data.BankInterestLastUpdatedDate = DateItemType{};
  data.ShareDividendLastUpdatedDate = DateItemType{AtOffset(QDate(2010, 7, 22), QTime(9, 30, 15, 250))};
  Download(Answer(data));

  const std::optional<PrefillProxyResponse> inSession = LoadPrefillResponse();
  const QStringList stored = *GetFieldLst(PREFILL_RESPONSE_FIELD);
  SavePrefillResponse(Answer(ITRDataType{}));   // another download since
  SetFieldLst(PREFILL_RESPONSE_FIELD, stored);  // and the return opened again
  const std::optional<PrefillProxyResponse> reopened = LoadPrefillResponse();
  ASSERT_TRUE(inSession && reopened);

  for (const std::optional<PrefillProxyResponse>* read : {&inSession, &reopened}) {
    const ITRDataType& back = *(*read)->ITRResponse->ITRData;
    const BankInterestType& record = back.BankInterest->at(0);
    EXPECT_EQ(record.FinancialInstitutionName->Value, QStringLiteral("Kelv Bank"));
    EXPECT_EQ(record.GrossInterestAmt->Value.text, QStringLiteral("0"));
    EXPECT_EQ(back.BankInterestLastUpdatedDate->Value.date(), QDate(1899, 12, 29));
    EXPECT_EQ(back.ShareDividendLastUpdatedDate->Value, AtOffset(QDate(2010, 7, 22), QTime(9, 30, 15)));
  }
  // Written again, both are the same text.
  EXPECT_EQ(WrittenWhole(*inSession, "PrefillProxyResponse"), WrittenWhole(*reopened, "PrefillProxyResponse"));
}

// A download the reader would refuse for its size reads as no previous download, in the session too.
TEST_F(StoredDownload, AStoredDownloadBeyondTheReadersLimitsReadsAsNone) {
  BankInterestType interest;
  interest.NumberOfInvestors = PositiveInt(1);
  ITRDataType data;
  // Three elements a record: more than the elements the reader takes.
  const size_t records = static_cast<size_t>(TSoapReadLimits{}.maxElements / 3 + 1);
  data.BankInterest = std::vector<BankInterestType>(records, interest);
  SavePrefillResponse(Answer(data));
  EXPECT_FALSE(LoadPrefillResponse());
  data.BankInterest->resize(1000);
  SavePrefillResponse(Answer(data));
  ASSERT_TRUE(LoadPrefillResponse());
  EXPECT_EQ(LoadPrefillResponse()->ITRResponse->ITRData->BankInterest->size(), 1000u);
}

}  // namespace
