// GetITRData against the revenue office's stand-in: the request on the wire, the whole response
// through the reader into the stored downloads and out again, the download order with its
// sections, and the faults that must leave the return as it was.

#include "PrefillDownload.h"
#include "PrefillOffice.h"
#include "StandInFixture.h"

#include "Clock.h"
#include "FieldStore.h"
#include "ProgramConfig.h"
#include "QivoFile.h"

#include <QDomElement>

using namespace prefill;

namespace {

// Counts the elements of a message that are absent, everywhere inside it.
struct TCountAbsent {
  int absent = 0;
  int present = 0;
  template <class S>
  void operator()(const char*, S&) {}
  template <class T>
  void operator()(const char*, std::optional<T>& v) {
    if (!v) {
      ++absent;
      return;
    }
    ++present;
    if constexpr (requires(T & t, TCountAbsent & c) { t.Visit(c); }) v->Visit(*this);
  }
  template <class T>
  void List(const char*, const char*, std::optional<std::vector<T>>& v) {
    if (!v || v->empty()) {
      ++absent;
      return;
    }
    ++present;
    for (T& item : *v) item.Visit(*this);
  }
};

// A section of the download, as the sections that write into the return are made: it writes
// its element's name and record count into field 3 when applied.
class TTestSection : public TPrefillSection, public IPrefillSection {
 public:
  TTestSection(QString element, QString date, int segment, bool fails = false)
      : FElement(std::move(element)), FDate(std::move(date)), FSegment(segment), FFails(fails) {}
  void ApplyToReturn() override {
    if (FFails) throw std::runtime_error("broken record");
    SetFieldStr(3, FElement + QLatin1Char(' ') +
                       QString::number(ITRDataRecordCount(*Response->ITRResponse->ITRData, FElement)));
    SaveSectionData(FElement, FSegment);
  }
  void RemovePrefilledRows() override { ClearField(3); }
  int GetDownloadStatus(const PrefillProxyResponse* previous) override {
    return StatusByDateAndCount(previous, FElement, FDate, FSegment);
  }
  void CompareWithReturn(QString& summary) override { BuildSummaryLine(Id, 1, 0, 0, 0, 0, summary); }

 private:
  QString FElement, FDate;
  int FSegment;
  bool FFails;
};

class TTestInformationOnly : public TPrefillSection, public IPrefillStatus {
 public:
  int GetDownloadStatus() override {
    return ITRDataRecordCount(*Response->ITRResponse->ITRData, QStringLiteral("GovtPaymentSummary")) ? 1 : 0;
  }
};

class PrefillDownload : public TServiceFixture {
 protected:
  void SetUp() override {
    TServiceFixture::SetUp();
    state = std::make_shared<TPrefillOffice>();
    state->response = FullPrefillResponse();
    InstallPrefillOperations(*office, state);
    SetFieldStr(1, QStringLiteral("123 456 782"));
    // Only the stand-ins below are registered while a test runs, whatever ran before it.
    registry.emplace();
    for (const TPrefillDataItem& item : PrefillDataItems()) UnregisterPrefillSectionClass(item.itemClass);
    for (const TPrefillDataItem& item : InformationOnlyDataItems()) UnregisterPrefillSectionClass(item.itemClass);
    RegisterPrefillSectionClass("TBankInterestPrefill", [] {
      return std::make_unique<TTestSection>("BankInterest", "BankInterestLastUpdatedDate", 2394);
    });
    RegisterPrefillSectionClass("TCLPrefill", [] {
      return std::make_unique<TTestSection>("GovtPaymentSummary", "GovtPaymentSummaryLastUpdatedDate", 2405, failing);
    });
    RegisterPrefillSectionClass("TWelfarePayments", [] { return std::make_unique<TTestInformationOnly>(); });
  }
  void TearDown() override {
    registry.reset();  // the registry as the test found it
    failing = false;
    TServiceFixture::TearDown();
  }

  // A download as the download screen runs it; true when the service answered.
  bool Download(const TPrefillInput& extra = {}) {
    TPrefillInput input = extra;
    input.TFN = QStringLiteral("123456782");
    input.PIC = QStringLiteral("PIC4711X");
    TQivoPrefill client;
    SetupCommunicator(client);
    client.GetITRData(input, [](const PrefillProxyResponse& r) { RunPrefillDownloadOrder(r); });
    return client.Succeeded;
  }
  static QString ItemAttribute(const char* id, const char* attribute) {
    return GetPrefillItemAttribute(QLatin1String(attribute), QLatin1String(id));
  }

  std::shared_ptr<TPrefillOffice> state;
  std::optional<TPrefillSectionRegistryScope> registry;
  static inline bool failing = false;
};

TEST_F(PrefillDownload, TheRequestCarriesWhatTheServiceExpects) {
  ASSERT_TRUE(Download());
  ASSERT_EQ(state->requests.size(), 1u);
  const PrefillProxyRequest& plain = state->requests[0];
  EXPECT_EQ(plain.TFN, QStringLiteral("123456782"));
  EXPECT_EQ(plain.PIC, QStringLiteral("PIC4711X"));
  EXPECT_FALSE(plain.Year);
  EXPECT_FALSE(plain.Patches);
  ASSERT_TRUE(plain.ITRRequest && plain.ITRRequest->GetPreFillSearchCriteria);
  const GetPreFillSearchCriteriaType& criteria = *plain.ITRRequest->GetPreFillSearchCriteria;
  EXPECT_EQ(criteria.Year->Value, 2010u);
  ASSERT_TRUE(criteria.TAN);
  EXPECT_FALSE(criteria.TAN->Value);
  EXPECT_FALSE(criteria.MedicareNo);
  EXPECT_FALSE(criteria.MedicareAdditionalIRNs);
  EXPECT_FALSE(criteria.MedicareRequestOrigin);
  EXPECT_EQ(plain.ITRRequest->Sender->SoftwarePackageRelease->Value, QStringLiteral("1.0.0.0"));
  EXPECT_EQ(plain.ITRRequest->TransInfo->WSDLVersion->Value, QString());
  const QByteArray body = office->RequestsOf(QStringLiteral("GetITRData"))[0].body;
  EXPECT_TRUE(body.contains("<TAN></TAN>") || body.contains("<TAN/>")) << body.toStdString();
  EXPECT_TRUE(office->RequestsOf(QStringLiteral("GetITRData"))[0].soapActionMatches);

  TPrefillInput medicare;
  medicare.Medicare = true;
  medicare.MedicareNo = QStringLiteral("2123 45670 1");
  medicare.MedicareIRN = QStringLiteral("2");
  medicare.AdditionalIRNs = {QStringLiteral("1"), QStringLiteral("9")};
  ASSERT_TRUE(Download(medicare));
  const GetPreFillSearchCriteriaType& asked = *state->requests[1].ITRRequest->GetPreFillSearchCriteria;
  EXPECT_EQ(asked.MedicareNo->Value, QStringLiteral("2123456701"));
  EXPECT_EQ(asked.MedicareIRN->Value, QStringLiteral("2"));
  ASSERT_EQ(asked.MedicareAdditionalIRNs->size(), 2u);
  EXPECT_EQ((*asked.MedicareAdditionalIRNs)[1].Value, QStringLiteral("9"));
  medicare.AdditionalIRNs.clear();
  ASSERT_TRUE(Download(medicare));
  ASSERT_TRUE(state->requests[2].ITRRequest->GetPreFillSearchCriteria->MedicareAdditionalIRNs);
  EXPECT_TRUE(state->requests[2].ITRRequest->GetPreFillSearchCriteria->MedicareAdditionalIRNs->empty());
}

TEST_F(PrefillDownload, EveryElementTravelsIntoTheStoredDownloadsAndBack) {
  ASSERT_TRUE(Download()) << Shown().join('\n').toStdString();
  const std::optional<PrefillProxyResponse> stored = LoadPrefillResponse();
  ASSERT_TRUE(stored);
  // Nothing was lost on the way: written again, the stored response is the one served.
  SaveRemotableToField(state->response, 2400 + 1);  // a scratch list field
  const QStringList served = *GetFieldLst(2401);
  SaveRemotableToField(*stored, 2401);
  EXPECT_EQ(*GetFieldLst(2401), served);
  TCountAbsent count;
  PrefillProxyResponse copy = *stored;
  copy.ITRResponse->ITRData->Visit(count);
  EXPECT_EQ(count.absent, 0);
  EXPECT_GT(count.present, 400);
  // The texts are data: mark-up characters and letters outside ASCII come back as they went.
  EXPECT_EQ(stored->ITRResponse->ITRData->Client->ResidencyStatus->Value,
            state->response.ITRResponse->ITRData->Client->ResidencyStatus->Value);
  EXPECT_TRUE(GetFieldLst(PREFILL_RESPONSE_FIELD)->join(QString()).contains(QStringLiteral("&#937;")));
  // The latest data, and the part of each applied item.
  const std::optional<ITRDataType> latest = LoadITRDataFromField(PREFILL_ITRDATA_FIELD);
  ASSERT_TRUE(latest && latest->NonLodgerReminders);
  EXPECT_EQ(ITRDataRecordCount(*LoadITRDataFromField(2394), QStringLiteral("BankInterest")), 2);
  EXPECT_EQ(GetFieldStr(3), QStringLiteral("BankInterest 2"));
  EXPECT_TRUE(PrefillHasClientDetails());
  // And out through what the status screen lists.
  const std::vector<TPrefillStatusRow> rows = PrefillStatusRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].description, QStringLiteral("Bank interest"));
  EXPECT_EQ(rows[0].message, QStringLiteral("Data downloaded"));
  EXPECT_EQ(ItemAttribute("BI", "lastDownloaded"), Today().toString(QStringLiteral("d/M/yyyy")));
  EXPECT_TRUE(HasImportedData(itPrePop));
  EXPECT_TRUE(InformationOnlyItemHasData(QStringLiteral("TWelfarePayments")));
  EXPECT_TRUE(HasImportedData(itInformationOnly));

  // The same download again: no update; a changed date: updated.
  ASSERT_TRUE(Download());
  EXPECT_EQ(ItemAttribute("BI", "prefillStatus"), QStringLiteral("2"));
  state->response.ITRResponse->ITRData->BankInterestLastUpdatedDate = DateItem(QDate(2010, 8, 2));
  ASSERT_TRUE(Download());
  EXPECT_EQ(ItemAttribute("BI", "prefillStatus"), QStringLiteral("3"));
  EXPECT_EQ(PrefillStatusRows()[0].message, QStringLiteral("Updated data downloaded"));
}

TEST_F(PrefillDownload, ASectionsFailureIsItsItemsStatusAndTheOthersGoOn) {
  failing = true;
  ASSERT_TRUE(Download());
  EXPECT_EQ(ItemAttribute("CL", "prefillStatus"), QStringLiteral("5"));
  EXPECT_EQ(ItemAttribute("BI", "prefillStatus"), QStringLiteral("1"));
  EXPECT_EQ(ItemAttribute("DINB", "prefillStatus"), QString());  // not registered: passed over
  const std::vector<TPrefillStatusRow> rows = PrefillStatusRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].message, QStringLiteral("Data integrity error"));
  EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(PrefillDownload, AnErrorCodeMarksEveryItemAndKeepsTheDownloadedData) {
  ASSERT_TRUE(Download());
  const QStringList response = *GetFieldLst(PREFILL_RESPONSE_FIELD);
  const QStringList latest = *GetFieldLst(PREFILL_ITRDATA_FIELD);
  const QString applied = GetFieldStr(3);
  office->Script(QStringLiteral("GetITRData"),
                 {.kind = TReplyKind::ErrorCode, .errorCode = 5020, .errorMessage = QStringLiteral("Try later <b>")});
  ASSERT_TRUE(Download());
  EXPECT_EQ(*GetFieldLst(PREFILL_RESPONSE_FIELD), response);
  EXPECT_EQ(*GetFieldLst(PREFILL_ITRDATA_FIELD), latest);
  EXPECT_EQ(GetFieldStr(3), applied);
  for (const TPrefillDataItem& item : PrefillDataItems()) {
    EXPECT_EQ(item.prefillStatus, QStringLiteral("4")) << item.id.toStdString();
  }
  const std::vector<TPrefillStatusRow> rows = PrefillStatusRows();
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows[0].message, QStringLiteral("Try later <b>"));
}

struct TFault {
  const char* name;
  TScriptedReply reply;
  const char* interest = nullptr;  // the text of a downloaded interest amount
};

TEST_F(PrefillDownload, FaultsLeaveTheReturnAsItWas) {
  const TFault faults[] = {
      {"SOAP fault", {.kind = TReplyKind::SoapFault}},
      {"HTML page", {.kind = TReplyKind::HtmlErrorPage}},
      {"time-out", {.kind = TReplyKind::Slow, .delayMs = 3000}},
      {"malformed amount in the middle", {}, "12,50"},
      // Well-formed but beyond the program's money range (10^14 dollars either way).
      {"401 digits", {}, "401-digits"},
      {"10^20", {}, "100000000000000000000"},
      {"just beyond the range, negative", {}, "-100000000000000.01"},
  };
  for (const TFault& f : faults) {
    ResetFieldStoreForTest();
    SetFieldStr(1, QStringLiteral("123 456 782"));
    // Field 2294 keeps the text of the last error box, by design.
    const QStringList before = FieldStoreSnapshot({2294});
    AllowTimeFor(f.reply);
    office->Script(QStringLiteral("GetITRData"), f.reply);
    state->response = FullPrefillResponse();
    if (f.interest) {
      auto& interest = *state->response.ITRResponse->ITRData->BankInterest;
      interest[1].GrossInterestAmt->Value.text = QLatin1String(f.interest) == QLatin1String("401-digits")
                                                     ? QString(401, QLatin1Char('9'))
                                                     : QString::fromLatin1(f.interest);
    }
    Messages().Clear();
    EXPECT_FALSE(Download()) << f.name;
    EXPECT_EQ(FieldStoreSnapshot({2294}), before) << f.name;
    ASSERT_EQ(Shown().size(), 1) << f.name;
    EXPECT_TRUE(Shown()[0].contains(QStringLiteral("prefilling"))) << f.name << Shown()[0].toStdString();
  }
}

TEST_F(PrefillDownload, AFailureAfterTheAnswerPutsTheReturnBack) {
  const QStringList before = FieldStoreSnapshot({2294});
  TQivoPrefill client;
  SetupCommunicator(client);
  TPrefillInput input;
  input.TFN = QStringLiteral("123456782");
  client.GetITRData(input, [](const PrefillProxyResponse& r) {
    SetPrefillAttemptDateTime(QDateTime::currentDateTime());
    RunPrefillDownloadOrder(r);
    throw std::runtime_error("The disk is full");
  });
  EXPECT_FALSE(client.Succeeded);
  EXPECT_EQ(FieldStoreSnapshot({2294}), before);
  EXPECT_EQ(Shown().size(), 1);
}

TEST_F(PrefillDownload, AmountsAtTheEdgeOfTheMoneyRangeAreTakenIn) {
  auto& interest = *state->response.ITRResponse->ITRData->BankInterest;
  interest[0].GrossInterestAmt->Value.text = QStringLiteral("100000000000000");
  interest[1].GrossInterestAmt->Value.text = QStringLiteral("-100000000000000.00");
  ASSERT_TRUE(Download()) << Shown().join('\n').toStdString();
  const std::optional<ITRDataType> stored = LoadITRDataFromField(2394);
  ASSERT_TRUE(stored && stored->BankInterest);
  EXPECT_EQ((*stored->BankInterest)[0].GrossInterestAmt->Value.text, QStringLiteral("100000000000000"));
  EXPECT_EQ(TPrefillSection::DecimalToAmount((*stored->BankInterest)[1].GrossInterestAmt->Value, false), -1e14);
}

TEST_F(PrefillDownload, AnEmptyListIsTakenAsAnAbsentOne) {
  // The office sends empty wrappers: <MemberDetails/>, <PHIRebates/>, <ProcessMessages/>.
  ITRDataType& data = *state->response.ITRResponse->ITRData;
  data.MedicareData = MedicareDataType{std::vector<MemberDetailsType>{}};
  data.PHIRebates = std::vector<PHIRebateType>{};
  state->response.ITRResponse->ProcessMessages = std::vector<prefill::ProcessMessage>{};
  ASSERT_TRUE(Download()) << Shown().join('\n').toStdString();
  SaveRemotableToField(state->response, 2401);  // the reply as the office writes it, in a scratch field
  EXPECT_TRUE(GetFieldLst(2401)->join(QString()).contains(QStringLiteral("MemberDetails")));
  const std::optional<PrefillProxyResponse> stored = LoadPrefillResponse();
  ASSERT_TRUE(stored && stored->ITRResponse && stored->ITRResponse->ITRData);
  ASSERT_TRUE(stored->ITRResponse->ITRData->MedicareData);
  EXPECT_FALSE(stored->ITRResponse->ITRData->MedicareData->MemberDetails);
  EXPECT_FALSE(stored->ITRResponse->ITRData->PHIRebates);
  EXPECT_FALSE(stored->ITRResponse->ProcessMessages);
}

TEST_F(PrefillDownload, AReplyThatWouldMakeTheReturnTooLargeToSaveIsRefusedWhole) {
  // Within the reply's cap, but each stored copy of the download writes the name as character
  // references: the return would pass what a save accepts.
  (*state->response.ITRResponse->ITRData->BankInterest)[0].FinancialInstitutionName =
      prefill::StringItem(QString(1800000, QChar(0x20AC)));
  const QStringList before = FieldStoreSnapshot({2294});
  Messages().Clear();
  EXPECT_FALSE(Download());
  EXPECT_EQ(FieldStoreSnapshot({2294}), before);
  ASSERT_EQ(Shown().size(), 1);
  EXPECT_TRUE(Shown()[0].contains(QStringLiteral("larger than 32 MB"))) << Shown()[0].toStdString();
  EXPECT_TRUE(ReturnSaveRefusal().isEmpty());
}

TEST_F(PrefillDownload, TenThousandAccountsOfOneSectionAreTakenIn) {
  // As many accounts as the interest table holds rows, each as an office reports it.
  std::vector<BankInterestType> accounts(10000);
  for (size_t n = 0; n < accounts.size(); ++n) {
    BankInterestType& b = accounts[n];
    b.FinancialInstitutionName = prefill::StringItem(QStringLiteral("Coastal Savings Bank"));
    b.BankDetail = BankAccountType{prefill::StringItem(QStringLiteral("062000")),
                                   prefill::StringItem(QString::number(10000000 + n)),
                                   prefill::StringItem(QStringLiteral("J CITIZEN"))};
    b.NumberOfInvestors = prefill::PositiveInt(1);
    b.TFNWithheldCreditAmt = b.ApportionedTFNWithheldCreditAmt = prefill::MonetaryItem(QStringLiteral("0.00"));
    b.GrossInterestAmt = b.ApportionedInterestAmt = prefill::MonetaryItem(QStringLiteral("12.34"));
  }
  state->response.ITRResponse->ITRData->BankInterest = std::move(accounts);
  ASSERT_TRUE(Download()) << Shown().join('\n').toStdString();
  EXPECT_EQ(GetFieldStr(3), QStringLiteral("BankInterest 10000"));
  EXPECT_EQ(LoadITRDataFromField(2394)->BankInterest->back().BankDetail->AccountNumber->Value,
            QStringLiteral("10009999"));
}

// A refused request writes the office's message into every item of the return's copy of the
// configuration, each character of it perhaps as a reference of six (&quot;): each item keeps at
// most 1,000 characters of it, cut before a character whose half would be left, and the copy
// reads back.
TEST_F(PrefillDownload, AnOfficesLongMessageLeavesACopyThatReadsBack) {
  const QString head(996, QLatin1Char('"'));
  office->Script(QStringLiteral("GetITRData"),
                 {.kind = TReplyKind::ErrorCode,
                  .errorCode = 5020,
                  .errorMessage = head + QStringLiteral("\U0001F600") + QString(20000, QLatin1Char('"'))});
  ASSERT_TRUE(Download()) << Shown().join('\n').toStdString();
  const std::vector<TPrefillStatusRow> rows = PrefillStatusRows();  // reads the copy as a reopened return does
  ASSERT_EQ(rows.size(), 20u);
  for (const TPrefillStatusRow& row : rows) EXPECT_EQ(row.message, head + QStringLiteral("..."));
  // A message within the bound is kept whole.
  office->Script(QStringLiteral("GetITRData"),
                 {.kind = TReplyKind::ErrorCode, .errorCode = 5020, .errorMessage = QString(1000, QLatin1Char('<'))});
  ASSERT_TRUE(Download());
  EXPECT_EQ(PrefillStatusRows()[0].message, QString(1000, QLatin1Char('<')));
}

// A copy already near what the program reads back, that the download's messages could take past
// it: as a copy that cannot be read, it gives way to the program's own configuration, and the
// download is taken in whole.
TEST_F(PrefillDownload, ACopyThatCannotTakeTheDownloadGivesWayToTheProgramsOwn) {
  QString copy = TQivoXMLResource::LoadTextResource(QStringLiteral("PREFILLCONFIG"));
  copy.replace(QStringLiteral("<Prefill "),
               QStringLiteral("<Prefill note=\"%1\" ").arg(QString(250 * 1024 - copy.size(), QLatin1Char('n'))));
  SetFieldLst(2330, copy.split(QLatin1Char('\n')));
  ASSERT_NO_THROW(GetPrefillConfig()->KeptLines());
  office->Script(QStringLiteral("GetITRData"),
                 {.kind = TReplyKind::ErrorCode, .errorCode = 5020, .errorMessage = QString(1000, QLatin1Char('"'))});
  ASSERT_TRUE(Download()) << Shown().join('\n').toStdString();
  EXPECT_TRUE(Shown().isEmpty()) << Shown().join('\n').toStdString();
  EXPECT_FALSE(GetFieldLst(2330)->join(QLatin1Char('\n')).contains(QStringLiteral("note=")));
  EXPECT_EQ(ItemAttribute("BI", "errorMessage"), QString(1000, QLatin1Char('"')));
}

// A return whose copy of the configuration cannot be read (damaged, past what the program reads
// back, or read but not written back as it is) downloads as a return that never downloaded: the
// program's own configuration takes the copy's place.
TEST_F(PrefillDownload, AnUnreadableCopyIsReplacedByTheDownload) {
  const QString own = TQivoXMLResource::LoadTextResource(QStringLiteral("PREFILLCONFIG"));
  const auto inside = [&own](const QString& inner) {
    QString text = own;
    return text.insert(text.indexOf(QStringLiteral("</InformationOnly>")), inner);
  };
  const qsizetype room = 256 * 1024 - own.size() - 64;
  const QString copies[] = {
      QStringLiteral("<PrefillConfig><Prefill><DataItem"),
      inside(QStringLiteral("<d/>").repeated(1000)),
      // Read within the limits, but written back past them: quotes in a value in apostrophes,
      // each written as a reference of six.
      inside(QStringLiteral("<d note='%1'/>").arg(QString(room, QLatin1Char('"')))),
  };
  for (const QString& copy : copies) {
    SCOPED_TRACE(copy.left(40).toStdString());
    ResetFieldStoreForTest();
    SetFieldStr(1, QStringLiteral("123 456 782"));
    SetFieldLst(2330, copy.split(QLatin1Char('\n')));
    ASSERT_THROW(GetPrefillConfig(), EQivoXMLResourceError);
    SetPrefillAttemptDateTime(QDateTime::currentDateTime());  // as the download screen does first
    ASSERT_TRUE(Download()) << Shown().join('\n').toStdString();
    ASSERT_NO_THROW(GetPrefillConfig());
    EXPECT_EQ(ItemAttribute("BI", "prefillStatus"), QStringLiteral("1"));
    EXPECT_EQ(ItemAttribute("CL", "prefillStatus"), QStringLiteral("1"));
    EXPECT_TRUE(HasImportedData(itPrePop));
    EXPECT_TRUE(HasPrefillBeenAttempted());
  }
}

}  // namespace
