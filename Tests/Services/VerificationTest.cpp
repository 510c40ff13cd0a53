// The verification client against the stand-in: each operation, what it sends and takes in,
// and every scripted fault of the office, each reported once with the return left alone.

#include "StandInFixture.h"

#include "IdentityRoutines.h"
#include "QivoVerify.h"
#include "ReturnSession.h"

#include <QRegularExpression>
#include <QSettings>

namespace {

class Verification : public TServiceFixture {
 protected:
  // Dates are day first: 10/12/1975 is 10 December, sent later as 1975-12-10. The issue date and
  // reference number are left empty for the tests that need them.
  TRegistrationInput Input() const {
    TRegistrationInput in;
    in.TFN = QStringLiteral("123456782");
    in.GivenName = QStringLiteral("Ada");
    in.FamilyName = QStringLiteral("Lovelace");
    in.DateOfBirth = QStringLiteral("10/12/1975");
    in.Address1 = QStringLiteral("1 Main St");
    in.Suburb = QStringLiteral("Eastwick");
    in.PostCode = QStringLiteral("2999");
    in.State = QStringLiteral("KV");
    return in;
  }
  // This reads the newest request, so it must follow the call being tested, and at least one
  // request must have arrived. The tree is returned by value, and the caller has to keep it as
  // long as it uses pointers into it.
  TSoapNode LastOperation() const { return ReadSoapBody(office->Requests().back().body); }
  const QString ns = ServiceNamespace();
  const QString auth = AuthenticationNamespace();
};

}  // namespace

TEST_F(Verification, VerifyTFN) {
  // The field starts checked, so finding it unchecked below proves that the reply cleared it.
  SetFieldChecked(2663);
  TQivoVerify v;
  SetupCommunicator(v);
  v.VerifyTFN(QStringLiteral("123456782"));
  ASSERT_TRUE(v.Succeeded);
  EXPECT_EQ(v.ErrorCode, 0);
  EXPECT_EQ(v.PreviousRegistrationCount, 2);
  EXPECT_TRUE(v.IsAuthServiceEnabled);
  EXPECT_TRUE(v.IsAuthServiceAvailable);
  EXPECT_FALSE(IsFirstTimeLodger);
  EXPECT_FALSE(FieldChecked(2663));  // a prior lodger
  EXPECT_EQ(TAsid::LoadAsid(), "ASID-STANDIN-0001");

  // The same client is used for a second call, so the answer for this number has to replace the
  // one before it.
  office->Verification.firstTimeLodgerTfns = {QStringLiteral("876543210")};
  v.VerifyTFN(QStringLiteral("876543210"));
  EXPECT_TRUE(IsFirstTimeLodger);
  EXPECT_TRUE(FieldChecked(2663));

  // A reply without Result: the last answer decides the field.
  office->Verification.previousRegistrationCount = -1;
  office->Verification.signatureErrorCode = 0;  // never reached
  // An error code inside a readable reply is an answer and not a failed call: Succeeded is true,
  // the code and text are kept, and no box is shown.
  office->Script("VerifyTFN", {.kind = TReplyKind::ErrorCode, .errorCode = 77, .errorMessage = "Unknown TFN"});
  TQivoVerify refused;
  SetupCommunicator(refused);
  refused.VerifyTFN(QStringLiteral("876543210"));
  EXPECT_TRUE(refused.Succeeded);
  EXPECT_EQ(refused.ErrorCode, 77);
  EXPECT_EQ(refused.ErrorMessage, "Unknown TFN");
  EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(Verification, VerifyTFNWithoutResultKeepsTheLastAnswer) {
  // The flag is set by hand to play the part of an earlier answer. The reply brings no result, so
  // field 2663 must be checked from this value.
  IsFirstTimeLodger = true;
  // The empty response stands for a reply that is well formed but has no Result element.
  office->AddOperation(QString::fromLatin1(kVerificationServicePath), "VerifyTFN",
                       [](const TStandInCall& call) { return call.Reply(VerificationProxyResponse{}); });
  TQivoVerify v;
  SetupCommunicator(v);
  v.VerifyTFN(QStringLiteral("123456782"));
  EXPECT_TRUE(v.Succeeded);
  EXPECT_TRUE(FieldChecked(2663));
  EXPECT_EQ(v.PreviousRegistrationCount, 0);
}

TEST_F(Verification, NOAAuthentication) {
  // The input names Ada Lovelace and the return names Charles Percy Babbage, so the request shows
  // which of the two a name was taken from.
  TRegistrationInput in = Input();
  in.LastIssueDate = QStringLiteral("20/09/2009");
  in.ReferenceNumber = QStringLiteral("REF1");
  SetFieldStr(6, QStringLiteral("MR"));
  SetFieldStr(576, QStringLiteral("Charles"));
  SetFieldStr(577, QStringLiteral("Percy"));
  SetFieldStr(7, QStringLiteral("Babbage"));
  TQivoVerify v;
  SetupCommunicator(v);
  v.NOAAuthentication(in);
  ASSERT_TRUE(v.Succeeded);
  EXPECT_EQ(v.PIC, "PIC4711X");
  EXPECT_EQ(v.RegistrationId, "4711");
  // The tree is kept in a variable because p points into it.
  TSoapNode op = LastOperation();
  const TSoapNode* p = op.Child(ns, "req")->Child(ns, "NOAParams");
  ASSERT_NE(p, nullptr);
  // A prior lodger without a notice family name: the full name from the return.
  QString fullName;
  GetTaxpayerFullName(fullName);
  EXPECT_EQ(p->Text(ns, "FamilyName"), fullName);
  // The full name travels as the family name alone, so the given name and title are left out
  // instead of being sent empty.
  EXPECT_EQ(p->Child(ns, "GivenName"), nullptr);
  EXPECT_EQ(p->Child(ns, "Title"), nullptr);
  EXPECT_EQ(p->Text(ns, "ID"), "0");
  EXPECT_EQ(p->Text(ns, "YearOfBirth"), "1975");
  // Only the start of the value is compared; what follows the seconds is not part of the check.
  EXPECT_TRUE(p->Text(ns, "DOB").startsWith("1975-12-10T00:00:00"));
  EXPECT_TRUE(p->Text(ns, "LastIssueDate").startsWith("2009-09-20T"));
  EXPECT_EQ(p->Text(ns, "IsFirstTimeLodger"), "false");
  EXPECT_EQ(p->Child(ns, "LastJobNumber"), nullptr);

  // A first-time lodger sends the names given and the fixed issue date.
  in.IsFirstTimeLodger = true;
  v.NOAAuthentication(in);
  // Assigning a new tree ends the life of the nodes p pointed to, so p is looked up again before
  // it is used.
  op = LastOperation();
  p = op.Child(ns, "req")->Child(ns, "NOAParams");
  EXPECT_EQ(p->Text(ns, "FamilyName"), "Lovelace");
  EXPECT_EQ(p->Text(ns, "GivenName"), "Ada");
  // The input still says 20/09/2009, but for a first-time lodger the fixed date wins.
  EXPECT_TRUE(p->Text(ns, "LastIssueDate").startsWith("1999-01-01T"));
}

TEST_F(Verification, NOAParamsWithoutAFamilyNameLeaveItOut) {
  NOAParamType p;
  // The date of birth is the only value set, so the other elements show what a message writes by
  // default.
  p.DOB = QDateTime(QDate(1980, 1, 2), QTime(0, 0));
  TSoapWriter w;
  w.BeginOperation(ns, "Test");
  WriteSoapMessage(w, ns, "NOAParams", p);
  const TSoapNode body = ReadSoapBody(w.Finish());
  const TSoapNode& node = *body.Child(ns, "NOAParams");
  QStringList names;
  for (const TSoapNode& c : node.children) names << c.name;
  // The list is compared in order, because a sequence in a SOAP message has a fixed order. An
  // unset issue date is still written, marked nil, while the unset family name is missing
  // altogether.
  EXPECT_EQ(names, QStringList({"ID", "DOB", "YearOfBirth", "IsFirstTimeLodger", "LastIssueDate"}));
  EXPECT_TRUE(node.Child(ns, "LastIssueDate")->nil);
}

TEST_F(Verification, POIMatch) {
  // One code is in lower case on purpose: it is stored as it came, so the search for APS101 below
  // must fail.
  office->Verification.processMessageCodes = {QStringLiteral("APE013"), QStringLiteral("aps101")};
  TQivoVerify v;
  SetupCommunicator(v);
  v.POIMatch(Input());
  ASSERT_TRUE(v.Succeeded);
  ASSERT_TRUE(DNADataTypes);
  EXPECT_TRUE(DNADataTypes->CurrentYearPAYG());
  EXPECT_TRUE(DNADataTypes->PriorYearBankInterest());
  EXPECT_FALSE(DNADataTypes->CurrentYearShareDividend());
  EXPECT_TRUE(v.HasListedProcessMessage());
  EXPECT_TRUE(v.HasProcessMessage("APE013"));
  EXPECT_FALSE(v.HasProcessMessage("APS101"));  // exact comparison
  const TSoapNode op = LastOperation();
  const TSoapNode* adt = op.Child(ns, "req")->Child(ns, "ADTRequest");
  ASSERT_NE(adt, nullptr);
  EXPECT_EQ(adt->Child(auth, "Year")->Text(auth, "Value"), "2010");
  const TSoapNode* details = adt->Child(auth, "TaxPayerDetails");
  EXPECT_EQ(details->Child(auth, "TFN")->Text(auth, "Value"), "123456782");
  // The one date of birth is split for this message: 10/12/1975 gives day 10 and month 12.
  EXPECT_EQ(details->Child(auth, "DayDateOfBirth")->Text(auth, "Value"), "10");
  EXPECT_EQ(details->Child(auth, "MonthDateOfBirth")->Text(auth, "Value"), "12");
  EXPECT_EQ(details->Child(auth, "PriorYearLodgerInd")->Text(auth, "Value"), "Y");

  // A non-zero ErrorCode leaves the data types but still takes the messages.
  TDNADataTypes* before = DNADataTypes.get();
  office->Verification.matchedDataTypes = {QStringLiteral("CurrentYearShareDividend")};
  office->Verification.processMessageCodes = {QStringLiteral("APE020")};
  office->Script("POIMatch", {.kind = TReplyKind::ErrorCode, .errorCode = 12, .errorMessage = "No match"});
  // A new client starts without messages, so APE020 can only come from this reply.
  TQivoVerify again;
  SetupCommunicator(again);
  again.POIMatch(Input());
  EXPECT_TRUE(again.Succeeded);
  EXPECT_EQ(DNADataTypes.get(), before);
  EXPECT_FALSE(DNADataTypes->CurrentYearShareDividend());
  EXPECT_TRUE(again.HasProcessMessage("APE020"));
}

TEST_F(Verification, SharedSecretAuthentication) {
  // One value is filled in, so exactly one group with one field may be sent; empty values must not
  // make groups of their own.
  TDNAInput dna;
  dna.CurrentDividendIRN = QStringLiteral("I00012345");
  TQivoVerify v;
  SetupCommunicator(v);
  v.SharedSecretAuthentication(Input(), dna);
  ASSERT_TRUE(v.Succeeded);
  EXPECT_EQ(v.PIC, "PIC4711X");
  const TSoapNode op = LastOperation();
  const TSoapNode* ass = op.Child(ns, "req")->Child(ns, "ASSRequest");
  ASSERT_NE(ass, nullptr);
  // The groups point into the request's tree, so op has to outlive them.
  const auto groups = ass->Child(auth, "AuthDataTypes")->Children(auth, "AuthDataType");
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->Child(auth, "DataTypeName")->Text(auth, "Value"), "CurrentYearShareDividend");
  const auto fields = groups[0]->Child(auth, "DataTypeFields")->Children(auth, "AuthDataTypeField");
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0]->Child(auth, "DataTypeFieldName")->Text(auth, "Value"), "CurrentYearShareDividendIRN");
  EXPECT_EQ(fields[0]->Child(auth, "DataTypeFieldValue")->Text(auth, "Value"), "I00012345");
  // The notice parameters travel in the same request, beside the shared secrets.
  EXPECT_NE(op.Child(ns, "req")->Child(ns, "NOAParams"), nullptr);

  // A bank group always carries its three fields.
  dna = {};
  // Only the BSB is given, yet the group has three fields, and the third is present with an empty
  // value.
  dna.PriorBankBSB = QStringLiteral("012-345");
  const std::vector<AuthDataType> built = TQivoVerify::BuildAuthDataTypes(dna);
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0].DataTypeFields->size(), 3u);
  EXPECT_EQ((*built[0].DataTypeFields)[2].DataTypeFieldValue->Value, "");
}

// Every fault of the office: the call fails, the user sees one error box of the verification
// process, and the return is as it was (but for the error text the box keeps in field 2294).
TEST_F(Verification, EveryFaultIsOneMessageAndLeavesTheReturnAlone) {
  SetFieldStr(1, QStringLiteral("123 456 782"));
  SetFieldStr(7, QStringLiteral("Lovelace"));
  SetFieldChecked(2663);
  DataModified = false;
  // The snapshot is taken after the fields are filled and before the first fault. It leaves out
  // field 2294, which the error box writes to, and every case is compared with this one picture.
  const QStringList before = FieldStoreSnapshot({2294});
  // The cap is 65,536 bytes so that the oversized reply of 200,000 goes past it without a large
  // transfer.
  ProgramConfig::SetValue(QStringLiteral("Services/MaxReplyBytes"), QStringLiteral("65536"));

  // The codes group the faults by where they are noticed. Malformed XML, a DTD and the page with a
  // charset all stop the reader with 8819, while an empty body and a wrong namespace both end as
  // 1005. A slow reply has no code, so its text runs straight into the line break. For a dropped
  // connection only the start of the code is compared.
  struct Case {
    TScriptedReply reply;
    const char* code;  // the code in the message
  } const cases[] = {
      {{.kind = TReplyKind::SoapFault}, "(Code:1024)"},
      {{.kind = TReplyKind::HtmlErrorPage}, "(Code:8064)"},
      {{.kind = TReplyKind::Html200}, "(Code:1023)"},
      {{.kind = TReplyKind::Html200Charset}, "(Code:8819)"},
      {{.kind = TReplyKind::EmptyBody}, "(Code:1005)"},
      {{.kind = TReplyKind::MalformedXml}, "(Code:8819)"},
      {{.kind = TReplyKind::Dtd}, "(Code:8819)"},
      {{.kind = TReplyKind::WrongNamespace}, "(Code:1005)"},
      {{.kind = TReplyKind::Slow, .delayMs = 3000}, "Please Try again.\r\n"},
      {{.kind = TReplyKind::Drop}, "(Code:80"},
      {{.kind = TReplyKind::Redirect}, "(Code:1026)"},
      {{.kind = TReplyKind::Oversized, .oversizeBytes = 200000}, "(Code:1025)"},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    // The waiting time is set to suit the reply, so this comes before the call. The slow case
    // delays its answer by 3000 ms and must end as a timeout.
    AllowTimeFor(c.reply);
    office->Script("VerifyTFN", c.reply);
    TQivoVerify v;
    SetupCommunicator(v);
    v.VerifyTFN(QStringLiteral("123456782"));
    EXPECT_FALSE(v.Succeeded) << c.code;
    // The count is asserted because the next lines read the first box, which would not exist if
    // none had been shown.
    ASSERT_EQ(Shown().size(), 1) << c.code;
    EXPECT_TRUE(Shown()[0].startsWith("An error has occurred during the verification process.")) << c.code;
    EXPECT_TRUE(Shown()[0].contains(QString::fromLatin1(c.code))) << c.code << Shown()[0].toStdString();
    EXPECT_EQ(FieldStoreSnapshot({2294}), before) << c.code;
    // A failed call must not leave a session behind, so both identifiers are still empty after
    // each case.
    EXPECT_EQ(TAsid::LoadAsid(), "") << c.code;
    EXPECT_EQ(GetESID(), "") << c.code;
  }
  // A damaged setting and a missing address are told the same way.
  ProgramConfig::SetValue(QStringLiteral("Services/Host"), QString());
  Messages().Clear();
  TQivoVerify v;
  SetupCommunicator(v);
  v.VerifyTFN(QStringLiteral("123456782"));
  ASSERT_EQ(Shown().size(), 1);
  EXPECT_TRUE(Shown()[0].contains("1030: No service address configured.")) << Shown()[0].toStdString();
  EXPECT_EQ(FieldStoreSnapshot({2294}), before);
}

// A reply the program cannot read is told with its code and why, whatever the reason and whichever
// stopped it, the transport at its cap or the reader: the box the user sees (and the help desk is
// read) names it.
TEST_F(Verification, AReplyThatCannotBeReadIsToldWithItsReason) {
  // One text serves both limits, and only the code tells them apart: 1025 when the transport stops
  // at its cap, 8819 when the reader refuses.
  const QString tooLarge =
      QStringLiteral("The reply cannot be read: it is larger than 16 MB, the most this program reads.");
  // 16 MB is 16,777,216 bytes, and the oversized replies are 100 bytes longer. With the program's
  // own cap the transport stops them. With 33,554,432, which is 32 MB, they pass the transport and
  // meet the reader's own limit, which the setting does not raise.
  const struct {
    TScriptedReply reply;
    const char* cap;  // Services/MaxReplyBytes; empty: the program's own (16 MB)
    QString shown;
  } cases[] = {
      {{.kind = TReplyKind::Oversized, .oversizeBytes = 16 * 1024 * 1024 + 100}, "", "(Code:1025)\r\n" + tooLarge},
      // An administrator's cap above the reader's own: the reply passes the transport, not the reader.
      {{.kind = TReplyKind::Oversized, .oversizeBytes = 16 * 1024 * 1024 + 100},
       "33554432",
       "(Code:8819)\r\n" + tooLarge},
      {{.kind = TReplyKind::Dtd},
       "",
       "(Code:8819)\r\nThe reply cannot be read: it holds a document type declaration, which this program does not "
       "read."},
      {{.kind = TReplyKind::MalformedXml},
       "",
       "(Code:8819)\r\nThe reply cannot be read: it is not well-formed XML: Premature end of document"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    // The setting is written in every pass, an empty one too, so that the raised cap of the second
    // case does not carry over to those after it.
    ProgramConfig::SetValue(QStringLiteral("Services/MaxReplyBytes"), QString::fromLatin1(c.cap));
    Messages().Clear();
    office->Script("VerifyTFN", c.reply);
    TQivoVerify v;
    SetupCommunicator(v);
    v.VerifyTFN(QStringLiteral("123456782"));
    EXPECT_FALSE(v.Succeeded);
    ASSERT_EQ(Shown().size(), 1);
    // The code and the reason are compared as one string, which also fixes their order and the
    // line break between them.
    EXPECT_TRUE(Shown()[0].contains(QStringLiteral("1030: A problem has occurred. Please Try again. ") + c.shown))
        << Shown()[0].toStdString();
  }
}

// A reply whose result element carries more attributes than any message does is refused before
// they are read, with the message of a reply that cannot be read.
TEST_F(Verification, AReplyOfTooManyAttributesOnOneElementIsRefused) {
  // The limit lies between the first two counts: 32 attributes are still read and 33 are refused.
  // The last count shows that a very large number ends in the same message.
  for (const int count : {32, 33, 200000}) {
    SCOPED_TRACE(count);
    office->AddOperation(
        QString::fromLatin1(kVerificationServicePath), QStringLiteral("VerifyTFN"), [count](const TStandInCall& call) {
          QByteArray attributes;
          // Each attribute has a name of its own, a0, a1 and so on. A repeated name would make the
          // XML malformed, and the reply would be refused for that reason instead.
          for (int i = 0; i < count; ++i) attributes += " a" + QByteArray::number(i) + "=\"1\"";
          // The attributes go in right after the element's name. The closing tag starts with a
          // slash and is not matched, so the reply stays well formed.
          return call.Reply(VerificationProxyResponse{}).replace("<VerifyTFNResult", "<VerifyTFNResult" + attributes);
        });
    Messages().Clear();
    TQivoVerify v;
    SetupCommunicator(v);
    v.VerifyTFN(QStringLiteral("123456782"));
    if (count == 32) {
      EXPECT_TRUE(v.Succeeded);
      EXPECT_TRUE(Shown().isEmpty());
    } else {
      EXPECT_FALSE(v.Succeeded);
      ASSERT_EQ(Shown().size(), 1);
      EXPECT_TRUE(Shown()[0].startsWith("An error has occurred during the verification process."));
      EXPECT_TRUE(Shown()[0].contains("(Code:8819)")) << Shown()[0].toStdString();
    }
  }
}

TEST_F(Verification, ServerTextsAreKeptAsPlainData) {
  // The text holds tags, an ampersand and a name in angle brackets. It must come back character
  // for character, with nothing removed or filled in.
  office->Script("NOAAuthentication",
                 {.kind = TReplyKind::ErrorCode, .errorCode = 5, .errorMessage = "<T1>bold</T1> & <@TaxYear>"});
  TQivoVerify v;
  SetupCommunicator(v);
  v.NOAAuthentication(Input());
  EXPECT_TRUE(v.Succeeded);
  EXPECT_EQ(v.ErrorMessage, "<T1>bold</T1> & <@TaxYear>");
  EXPECT_EQ(v.ErrorCode, 5);
}

// A certificate that does not verify: nothing is sent, and the probe (refused the same way)
// names the reason's code in the one message.
TEST_F(Verification, ARefusedCertificateIsOneMessageAndNothingSent) {
  for (TServerCertificateKind kind :
       {TServerCertificateKind::Expired, TServerCertificateKind::WrongHost, TServerCertificateKind::UnknownAuthority}) {
    TOfficeStandIn other(kind);
    ASSERT_NE(other.Start(), 0);
    ProgramConfig::SetValue(QStringLiteral("Services/Host"), other.BaseUrl());
    Messages().Clear();
    TQivoVerify v;
    SetupCommunicator(v);
    v.VerifyTFN(QStringLiteral("123456782"));
    EXPECT_FALSE(v.Succeeded);
    ASSERT_EQ(Shown().size(), 1);
    // This code is written differently from the others, with a space after the colon and a c
    // before the number: c81 and two more digits.
    EXPECT_TRUE(Shown()[0].contains(QRegularExpression(R"(\(Code: c81\d\d\))"))) << Shown()[0].toStdString();
    // The certificate is checked while the connection is being set up, before any request goes
    // out, so the taxpayer's number never reaches this server.
    EXPECT_TRUE(other.Requests().empty());
  }
}

TEST_F(Verification, ADamagedSettingIsReportedByTheOperation) {
  QSettings file(MachineFile(), QSettings::IniFormat);
  // The value is written straight into the settings file, past the program's own way of storing
  // it, so that reading it back fails.
  file.setValue(QStringLiteral("ZRV.qivo.2010.Services.v1/8"), QStringLiteral("00112233"));
  // The change has to be on disk before the operation reads the file.
  file.sync();
  TQivoVerify v;  // nothing is read yet
  SetupCommunicator(v);
  v.VerifyTFN(QStringLiteral("123456782"));
  EXPECT_FALSE(v.Succeeded);
  ASSERT_EQ(Shown().size(), 1);
  // The fault appears when VerifyTFN needs the setting, and it takes the same box as a fault of
  // the office, with code 8818. The check on the requests below shows that the call stopped before
  // sending.
  EXPECT_TRUE(
      Shown()[0].startsWith("An error has occurred during the verification process.\r\n\r\n1030: A problem "
                            "has occurred. Please Try again. (Code:8818)"))
      << Shown()[0].toStdString();
  EXPECT_TRUE(office->Requests().empty());
}

TEST_F(Verification, WhatItFoundStartsOverWithTheReturn) {
  office->Verification.firstTimeLodgerTfns = {QStringLiteral("123456782")};
  TQivoVerify v;
  SetupCommunicator(v);
  v.VerifyTFN(QStringLiteral("123456782"));
  v.POIMatch(Input());
  // Both must be set first, or the checks after the reset would pass without it having done
  // anything. VerifyTFN sets the flag and POIMatch makes the data types.
  ASSERT_TRUE(IsFirstTimeLodger);
  ASSERT_TRUE(DNADataTypes);
  // The two results are kept outside the client, so they outlive a call and would otherwise pass
  // from one taxpayer's return to the next.
  ResetReturnSession();
  EXPECT_FALSE(IsFirstTimeLodger);
  EXPECT_FALSE(DNADataTypes);
}
