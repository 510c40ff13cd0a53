// The SOAP kit: the reader's refusals of hostile replies, what it reads of well-formed ones, unknown
// elements skipped, and messages written and read back in their namespaces.

#include "StandInFixture.h"

#include "SoapKit.h"
#include "VerificationWireFormat.h"

#include <QDateTime>

namespace {

QByteArray Envelope(const QByteArray& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/"
         "envelope/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body>" +
         body + "</soap:Body></soap:Envelope>";
}

// Why the reader refuses the reply; empty when it reads it.
QString Refusal(const QByteArray& xml, const TSoapReadLimits& limits = {}) {
  try {
    ReadSoapBody(xml, limits);
  } catch (const ESoapReadError& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

bool Refused(const QByteArray& xml, const TSoapReadLimits& limits = {}) { return !Refusal(xml, limits).isEmpty(); }

}  // namespace

// Each refusal says why, in words a person and the help desk can act on: what was too large, too
// deep or too many, which character or encoding, with the limit.
TEST(SoapReader, EachRefusalNamesItsReason) {
  const QByteArray deep = QByteArray("<d>").repeated(70) + QByteArray("</d>").repeated(70);
  QByteArray wide = "<a>" + QByteArray("<b/>").repeated(50) + "</a>";
  QByteArray attributes33, attributesInAll;
  for (int i = 0; i < 33; ++i) attributes33 += " a" + QByteArray::number(i) + "=\"1\"";
  for (int i = 0; i < 10; ++i) attributesInAll += "<e a=\"1\" b=\"2\"/>";
  const QString malformed = "The reply cannot be read: it is not well-formed XML: ";
  const struct {
    QByteArray xml;
    TSoapReadLimits limits;
    QString message;
  } cases[] = {
      {Envelope(wide), {.maxBytes = 16 * 1024 * 1024}, {}},
      {Envelope(wide),
       {.maxBytes = 100},
       "The reply cannot be read: it is larger than 100 bytes, the most this program reads."},
      {Envelope(wide) + QByteArray(16 * 1024 * 1024, ' '),
       {},
       "The reply cannot be read: it is larger than 16 MB, the most this program reads."},
      {Envelope(deep),
       {},
       "The reply cannot be read: its elements are nested more than 64 deep, the most this program reads."},
      {Envelope(wide),
       {.maxElements = 40},
       "The reply cannot be read: it holds more than 40 elements, the most this program reads."},
      {Envelope("<a" + attributes33 + "/>"),
       {},
       "The reply cannot be read: an element of it carries more than 32 attributes, the most this program reads."},
      {Envelope(attributesInAll),
       {.maxAttributesInAll = 20},
       "The reply cannot be read: it holds more than 20 attributes in all, the most this program reads."},
      {Envelope("<" + QByteArray(257, 'n') + "/>"),
       {},
       "The reply cannot be read: it holds a name longer than 256 characters, the most this program reads."},
      {"<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" + Envelope("<a>&e;</a>"),
       {},
       "The reply cannot be read: it holds a document type declaration, which this program does not read."},
      {Envelope("<a>x\x01</a>"),
       {},
       "The reply cannot be read: it holds a character XML does not allow (U+0001) at line 1, column 178."},
      {Envelope("<a>\xC3\x28</a>"),
       {},
       "The reply cannot be read: it holds bytes that are not text in its encoding (UTF-8)."},
      {"<?xml version=\"1.0\" encoding=\"utf8\"?><a>\xC3\x28</a>",
       {},
       "The reply cannot be read: it holds bytes that are not text in its encoding (utf8)."},
      {"<?xml version=\"1.0\" encoding=\"x-unknown\"?><a/>",
       {},
       "The reply cannot be read: it is written in the encoding \"x-unknown\", which this program does not know."},
      {Envelope("<a>&undeclared;</a>"), {}, malformed + "Entity 'undeclared' not declared (line 1, column 188)."},
      {Envelope("<a>"), {}, malformed + "Opening and ending tag mismatch (line 1, column 188)."},
      {"<html><body>Hello</body></html>", {}, "The reply cannot be read: it is not a SOAP envelope."},
      {Envelope(""), {}, "The reply cannot be read: its SOAP envelope holds no body."},
  };
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.xml, c.limits), c.message) << c.xml.left(80).toStdString();
}

TEST(SoapReader, RefusesWhatIsNotPlainXml) {
  EXPECT_TRUE(Refused(""));
  EXPECT_TRUE(Refused("<html><body>Hello<br></body></html>"));
  EXPECT_TRUE(Refused(Envelope("<a>")));
  EXPECT_TRUE(
      Refused("<!DOCTYPE x><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
              "<soap:Body><a/></soap:Body></soap:Envelope>"));
  EXPECT_TRUE(Refused("<Envelope><Body><a/></Body></Envelope>"));  // no SOAP namespace
  EXPECT_TRUE(Refused(Envelope("<a/>") + "<trailing/>"));          // a second root
  // Predefined entities and character references are plain text.
  const TSoapNode n = ReadSoapBody(Envelope("<a><b>&lt;T1&gt; &amp; &#65;</b></a>"));
  EXPECT_EQ(n.Text(QString(), "b"), "<T1> & A");
}

// An element of more attributes than any message carries (32, namespace declarations included) is
// refused before it is read, in whatever encoding the reply comes; '=' in texts, comments, CDATA
// sections and values counts for nothing.
TEST(SoapReader, RefusesAnElementOfTooManyAttributes) {
  const auto attributes = [](int count, const char* name = "a") {
    QByteArray out;
    for (int i = 0; i < count; ++i) out += ' ' + QByteArray(name) + QByteArray::number(i) + "=\"v=>\"";
    return out;
  };
  const auto utf16 = [](const QByteArray& utf8) {
    const QString text = QString::fromUtf8(utf8);
    return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  };
  const QByteArray latin1 = "<?xml version='1.0' encoding = 'ISO-8859-1'?>";
  const QByteArray body = Envelope("<a" + attributes(33) + "/>").mid(38);  // without its declaration
  struct Case {
    const char* name;
    QByteArray xml;
    bool refused;
  } const cases[] = {
      {"32", Envelope("<a" + attributes(32) + "/>"), false},
      {"33", Envelope("<a" + attributes(33) + "/>"), true},
      {"33 namespace declarations", Envelope("<a" + attributes(33, "xmlns:p") + "/>"), true},
      {"100,000", Envelope("<a" + attributes(100000) + "/>"), true},
      {"33 in UTF-16", utf16(Envelope("<a" + attributes(33) + "/>").mid(38)), true},
      {"32 in UTF-16", utf16(Envelope("<a" + attributes(32) + "/>").mid(38)), false},
      {"33 in Latin-1", latin1 + body, true},
      {"in a text, a comment, a CDATA section",
       Envelope("<a>" + attributes(40) + "<!--" + attributes(40) + "--><![CDATA[<b" + attributes(40) + ">]]></a>"),
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(Refused(c.xml), c.refused) << c.name;
  // A UTF-8 reply that declares another encoding is read in that encoding, as it declares.
  EXPECT_EQ(ReadSoapBody(latin1 + Envelope("<a>\xE9</a>").mid(38)).text, QStringLiteral("\u00E9"));
}

TEST(SoapReader, FaultsKeepTheirTextsAwayFromTheUser) {
  try {
    ReadSoapBody(TSoapWriter::Fault("soap:Server", "Server was unable to process request. ---> secret stack"));
    ADD_FAILURE();
  } catch (const ESoapFault& f) {
    EXPECT_EQ(f.Code, 1024);
    EXPECT_EQ(f.FaultCode, "soap:Server");
    EXPECT_TRUE(f.FaultString.contains("secret stack"));
    EXPECT_FALSE(f.Message.contains("secret"));
  }
}

class SoapMessages : public TServiceFixture {};

TEST_F(SoapMessages, RoundTripAndUnknownElementsSkipped) {
  const QString ns = ServiceNamespace();
  const QString auth = AuthenticationNamespace();
  SharedSecretAuthenticationRequest request;
  request.TFN = QStringLiteral("123456782");
  request.PIC = QString();  // assigned empty: sent empty
  request.InstalledDateTime = QDateTime(QDate(2010, 7, 1), QTime(8, 0));
  TaxpayerDetailsType details;
  details.TFN = StringItem(
      "1\x01"
      "23");
  request.ASSRequest = AuthSharedSecretRequest{PositiveInt(2010), details, std::vector<AuthDataType>{}};
  TSoapWriter w;
  w.BeginOperation(ns, QStringLiteral("SharedSecretAuthentication"));
  WriteSoapMessage(w, ns, QStringLiteral("req"), request);
  const QByteArray xml = w.Finish();
  // Elements of the authentication types carry their own namespace.
  EXPECT_TRUE(xml.contains("<ASSRequest><Year xmlns=\"" + auth.toUtf8() + "\"><Value>2010</Value></Year>"));
  EXPECT_TRUE(xml.contains("<PIC></PIC>") || xml.contains("<PIC/>"));

  const TSoapNode operation = ReadSoapBody(xml);
  const auto back = ReadSoapMessage<SharedSecretAuthenticationRequest>(*operation.Child(ns, "req"));
  EXPECT_EQ(back.TFN, "123456782");
  EXPECT_EQ(back.PIC, "");
  EXPECT_FALSE(back.ESID.has_value());
  EXPECT_EQ(back.InstalledDateTime, request.InstalledDateTime);
  ASSERT_TRUE(back.ASSRequest && back.ASSRequest->TaxPayerDetails);
  EXPECT_EQ(back.ASSRequest->TaxPayerDetails->TFN->Value, "123");  // control characters are not written
  EXPECT_EQ(back.ASSRequest->Year->Value, 2010u);
  EXPECT_TRUE(back.ASSRequest->AuthDataTypes && back.ASSRequest->AuthDataTypes->empty());

  // A reply with elements the program does not know, and one in another namespace.
  const QByteArray reply = Envelope("<VerifyTFNResponse xmlns=\"" + ns.toUtf8() +
                                    "\"><VerifyTFNResult><ErrorCode>0</ErrorCode><Extra><Deep>1</Deep></Extra>"
                                    "<ESID xmlns=\"urn:other\">not ours</ESID><ASID>A1</ASID>"
                                    "<Result><IsFirstTimeLodger>1</IsFirstTimeLodger><NewFlag>true</NewFlag>"
                                    "<PreviousRegistrationCount>3</PreviousRegistrationCount></Result>"
                                    "</VerifyTFNResult></VerifyTFNResponse>");
  const TSoapNode response = ReadSoapBody(reply);
  const auto r = ReadSoapMessage<VerificationProxyResponse>(*response.Child(ns, "VerifyTFNResult"));
  EXPECT_EQ(r.ASID, "A1");
  EXPECT_FALSE(r.ESID.has_value());
  ASSERT_TRUE(r.Result);
  EXPECT_TRUE(r.Result->IsFirstTimeLodger);
  EXPECT_EQ(r.Result->PreviousRegistrationCount, 3);

  // A value of the wrong form is no reply.
  const QByteArray bad = Envelope("<R xmlns=\"" + ns.toUtf8() + "\"><ErrorCode>seven</ErrorCode></R>");
  EXPECT_THROW(ReadSoapMessage<ProxyResponse>(ReadSoapBody(bad)), ESoapReadError);
}

// A reply's message is read whole: nested messages and lists in another namespace, a nil, elements
// the message does not know, and texts in pieces (a reference, a comment, CDATA, spaces between
// elements). The result is found, or refused, as the reply's body says.
TEST_F(SoapMessages, ResultIsReadWholeFromTextsInPieces) {
  const QString ns = ServiceNamespace();
  SharedSecretAuthenticationRequest message;
  message.TFN = QStringLiteral("123456782");
  message.InstalledDateTime = QDateTime(QDate(2010, 7, 1), QTime(8, 0));
  std::vector<AuthDataType> types(3);
  for (int i = 0; i < 3; ++i) {
    types[static_cast<size_t>(i)].DataTypeName = StringItem(QStringLiteral("Type %1").arg(i));
    types[static_cast<size_t>(i)].DataTypeFields =
        std::vector<AuthDataTypeField>{{StringItem(QStringLiteral("Name")), StringItem(QString::number(i * 7))}};
  }
  TaxpayerDetailsType details;
  details.FamilyName = StringItem(QString::fromUtf8("O'Brien & Sons \xC3\xA9"));
  details.GivenName = StringItem(QStringLiteral("A given name longer than the texts the reader shares"));
  message.ASSRequest = AuthSharedSecretRequest{PositiveInt(2010), details, std::move(types)};
  TSoapWriter w;
  w.BeginOperation(ns, QStringLiteral("OpResponse"));
  WriteSoapMessage(w, ns, QStringLiteral("OpResult"), message);
  const QByteArray reply = w.Finish();
  const auto written = [&ns](const SharedSecretAuthenticationRequest& m) {
    TSoapWriter out;
    out.BeginOperation(ns, QStringLiteral("R"));
    WriteSoapMessage(out, ns, QStringLiteral("M"), m);
    return out.Finish();
  };
  QByteArray pieces = reply;
  pieces.replace("<Value>2010</Value>",
                 "<Value>\n 20<!-- c -->1&#48;<![CDATA[]]></Value><Unknown><Value>1</Value></Unknown>");
  pieces.replace("<Value>Type 1</Value>", "<Value>Ty<![CDATA[pe]]> 1</Value>");
  pieces.replace("<ASSRequest>", "<ASSRequest>\n  <!-- spaces -->\n  ");
  pieces.replace("<TFN>", "<Extra xsi:nil=\"true\"/><TFN>");
  for (const char* piece : {"<Unknown>", "Ty<![CDATA[", "<!-- spaces -->", "<Extra"})
    ASSERT_TRUE(pieces.contains(piece));
  for (const QByteArray& xml : {reply, pieces}) {
    SCOPED_TRACE(xml.toStdString());
    const TSoapNode body = ReadSoapBody(xml);
    const SharedSecretAuthenticationRequest fromTree =
        ReadSoapMessage<SharedSecretAuthenticationRequest>(*body.Child(ns, QStringLiteral("OpResult")));
    TSoapResult result = ReadSoapResult(xml, ns, QStringLiteral("Op"));
    const auto fromDocument = result.Read<SharedSecretAuthenticationRequest>();
    EXPECT_EQ(written(fromDocument), written(fromTree));
    EXPECT_EQ(written(fromDocument), written(message));
    EXPECT_TRUE(result.TakeTree() == *body.Child(ns, QStringLiteral("OpResult")));
  }

  // Found or refused as from the tree: the error status first where the reply is no envelope,
  // and before the names are read; a fault; a missing response or result.
  const auto failed = [] { throw ENetworkError(QStringLiteral("404 Not Found")); };
  const auto code = [&](const QByteArray& xml) {
    try {
      ReadSoapResult(xml, ns, QStringLiteral("Op"));
    } catch (const EQivoServerException& e) {
      return e.Code;
    }
    return 0;
  };
  EXPECT_THROW(ReadSoapResult("<html/>", ns, QStringLiteral("Op"), failed), ENetworkError);
  EXPECT_THROW(ReadSoapResult("<html>", ns, QStringLiteral("Op"), failed), ENetworkError);
  EXPECT_THROW(ReadSoapResult("<html/>", ns, QStringLiteral("Op")), ESoapReadError);
  EXPECT_THROW(ReadSoapResult(reply, ns, QStringLiteral("Op"), failed), ENetworkError);
  EXPECT_THROW(ReadSoapResult(TSoapWriter::Fault("soap:Server", "x"), ns, QStringLiteral("Op"), failed), ESoapFault);
  EXPECT_EQ(code(reply), 0);
  EXPECT_EQ(code(Envelope("<OpResponse xmlns=\"" + ns.toUtf8() + "\"><Other/></OpResponse>")), 1005);
  EXPECT_EQ(code(Envelope("<OpReply xmlns=\"" + ns.toUtf8() + "\"><OpResult/></OpReply>")), 1005);
  EXPECT_EQ(code(Envelope("<OpResponse xmlns=\"urn:other\"><OpResult/></OpResponse>")), 1005);
}

// The writer's text, byte for byte: prefixes of the envelope, a namespace changing and coming
// back, empty texts and elements, a nil, the escaped characters and text outside ASCII (as
// UTF-8 on the wire; as references in the one-line ASCII form kept in the return).
TEST(SoapWriter, WritesExactlyThisText) {
  const QString value = QString::fromUtf8("a\r\nb\t<&>\"' \xF0\x9F\x98\x80 \xC3\xA9\x01x");
  const auto write = [&](TSoapWriter& w) {
    w.Begin(QStringLiteral("urn:y"), QStringLiteral("Inner"));
    w.Nil(QStringLiteral("urn:y"), QStringLiteral("N1"));
    w.Text(QStringLiteral("urn:z"), QStringLiteral("E"), QString());
    w.Begin(QStringLiteral("Empty"));
    w.End();
    w.Text(QStringLiteral("T"), value);
    w.End();
    w.Int(QStringLiteral("I"), 7);
  };
  TSoapWriter wire;
  wire.BeginOperation(QStringLiteral("urn:x"), QStringLiteral("Op"));
  write(wire);
  EXPECT_EQ(QString::fromUtf8(wire.Finish()),
            QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope "
                              "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><soap:Body><Op xmlns=\"urn:x\">"
                              "<Inner xmlns=\"urn:y\"><N1 xsi:nil=\"true\"/><E xmlns=\"urn:z\"></E><Empty/>"
                              "<T>a\r\nb\t&lt;&amp;&gt;&quot;' \xF0\x9F\x98\x80 \xC3\xA9x</T></Inner><I>7</I></Op>"
                              "</soap:Body></soap:Envelope>\n"));

  QString kept;
  TSoapWriter stored(&kept);
  stored.BeginDocument(QStringLiteral("urn:TestNamespace"), QStringLiteral("Root"),
                       {{QStringLiteral("Namespace1"), QStringLiteral("Pre1")}});
  stored.Begin(QStringLiteral("urn:x"), QStringLiteral("Op"));
  write(stored);
  EXPECT_TRUE(stored.Finish().isEmpty());
  EXPECT_EQ(kept, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root xmlns=\"urn:TestNamespace\" "
                                 "xmlns:Pre1=\"Namespace1\"><Op xmlns=\"urn:x\"><Inner xmlns=\"urn:y\"><N1 "
                                 "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\"/><E "
                                 "xmlns=\"urn:z\"></E><Empty/><T>a&#13;&#10;b\t&lt;&amp;&gt;&quot;' &#128512; "
                                 "&#233;x</T></Inner><I>7</I></Op></Root>"));
  const TSoapNode back = ReadXmlDocument(kept.toUtf8());
  EXPECT_EQ(back.children.at(0).children.at(0).Text(QStringLiteral("urn:y"), "T"), QString(value).remove(QChar(1)));
}

// Dates and times go as xsd:dateTime with the offset of their own time zone, seconds and all.
TEST(SoapWriter, WritesDateTimesWithTheirOffset) {
  const auto at = [](int y, int mo, int d, int h, int mi, int s, int offsetSeconds) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::OffsetFromUTC, offsetSeconds);
  };
  const struct {
    QDateTime value;
    const char* text;
  } cases[] = {
      {at(2010, 7, 1, 8, 0, 0, 36000), "2010-07-01T08:00:00+10:00"},
      {at(2009, 12, 31, 23, 59, 59, 0), "2009-12-31T23:59:59+00:00"},
      {at(1999, 1, 2, 3, 4, 5, -(3 * 3600 + 30 * 60)), "1999-01-02T03:04:05-03:30"},
      {at(2010, 2, 28, 12, 30, 9, 5 * 3600 + 45 * 60), "2010-02-28T12:30:09+05:45"},
      {at(999, 6, 7, 1, 2, 3, 3600), "0999-06-07T01:02:03+01:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(XsdDateTimeText(c.value).toStdString(), c.text);
}

// What XML cannot hold is left out of the kept text, also half of a surrogate pair; a pair whose
// halves a left-out character kept apart is one character.
TEST(SoapWriter, LeavesOutWhatXmlCannotHold) {
  const QString value = QString(QChar(0xD83D)) + QChar(1) + QChar(0xDE00) + QLatin1Char('a') + QChar(0xDE00) +
                        QChar(0xD800) + QLatin1Char('b') + QChar(0xFFFE) + QChar(0x7F);
  QString kept;
  TSoapWriter w(&kept);
  w.BeginDocument(QStringLiteral("urn:x"), QStringLiteral("R"));
  w.Text(QStringLiteral("T"), value);
  w.Finish();
  EXPECT_EQ(kept, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><R xmlns=\"urn:x\"><T>&#128512;ab") +
                      QChar(0x7F) + QStringLiteral("</T></R>"));
  EXPECT_EQ(w.ElementCount(), 2);
  EXPECT_EQ(w.MaxDepth(), 2);
}

namespace {
QString AmountsNamespace() { return QStringLiteral("urn:amounts"); }
}  // namespace

// An amount is a decimal text: blanks around it, a sign, digits with at most one point.
TEST(SoapReader, TakesOnlyDecimalTextsAsAmounts) {
  for (const char* text : {"1", "0", " +1.5 ", "-.5", "5.", "\t7\r\n", "\v\f12.30"})
    EXPECT_TRUE(IsXsdDecimalText(QString::fromUtf8(text))) << text;
  for (const char* text : {"", " ", ".", "+", "-.", "1.2.3", "1 2", "+-1", "- 1", "1e5", "0x10", "1,000",
                           "\xC2\xA0"
                           "1",
                           "\xD9\xA1"})
    EXPECT_FALSE(IsXsdDecimalText(QString::fromUtf8(text))) << text;
  TSoapNode amount;
  amount.children.push_back({AmountsNamespace(), QStringLiteral("Value"), QStringLiteral(" 12.5\n"), false, {}});
  EXPECT_EQ(ReadSoapMessage<TSoapMonetaryItem<AmountsNamespace>>(amount).Value.text, QStringLiteral("12.5"));
  amount.children[0].text = QStringLiteral("1e5");
  EXPECT_THROW(ReadSoapMessage<TSoapMonetaryItem<AmountsNamespace>>(amount), ESoapReadError);
}

// A value of the wrong form names the element that holds it, from the message's element down.
TEST(SoapReader, AValueOfTheWrongFormNamesItsElement) {
  TSoapNode amount;
  amount.children.push_back({AmountsNamespace(), QStringLiteral("Value"), QStringLiteral("1e5"), false, {}});
  try {
    ReadSoapMessage<TSoapMonetaryItem<AmountsNamespace>>(amount);
    ADD_FAILURE();
  } catch (const ESoapReadError& e) {
    EXPECT_EQ(e.Element, QStringLiteral("Value"));
    EXPECT_STREQ(e.what(), "The reply cannot be read: its element Value holds a value that is not a decimal number.");
  }
}

// ---- the reader on documents of every form ----------------------------------------------------

// Well-formed documents in their forms are read; what is not well-formed, or not namespace-well-
// formed, is refused.
TEST(XmlReader, ReadsWellFormedDocumentsAndRefusesTheRest) {
  enum TWho { kRead, kNeither };
  const struct {
    QByteArray xml;
    TWho who;  // read, or refused
  } cases[] = {
      // Plain documents: declarations, spaces, comments, CDATA, references, text beyond ASCII.
      {"<a/>", kRead},
      {"\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8' standalone=\"yes\" ?>\n<a >x</a >\n<!-- after -->\n", kRead},
      {"<?xml version=\"1.0\"?><!----><a>\n  <b>1</b>\n  <b>2</b>\n</a>", kRead},
      {"<a>&lt;T1&gt; &amp; &quot;&apos; &#65;&#x42;&#x1F600;&#13;&#10; ]] > \xC3\xA9 \xE2\x82\xAC "
       "\xF0\x9F\x98\x80\t</a>",
       kRead},
      {"<a>x<!-- between -->y<![CDATA[<not> & ]] markup]]>z<b/>w</a>", kRead},
      {"<s:E xmlns:s=\"urn:s\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns=\"urn:d\">"
       "<s:B><R><N i:nil=\"true\"/><M i:nil='1'/><O nil=\"true\"/><P i:nil=\"false\" xml:lang=\"en\"/>"
       "<Q xmlns=\"\"><U/></Q><s:S xmlns:s=\"urn:t\"/></R></s:B></s:E>",
       kRead},
      {"<a b=\"x > y\" c='\"' d=\"'\"/>", kRead},
      // Line ends, other encodings, processing instructions, references in values, names beyond
      // ASCII.
      {"<a>one\r\ntwo\rthree</a>", kRead},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xE9</a>", kRead},
      {QByteArray("\xFF\xFE<\0a\0/\0>\0", 10), kRead},
      {"<a><?pi data?>x</a>", kRead},
      {"<?pi data?><a/>", kRead},
      {"<a b=\"x&amp;y\"/>", kRead},
      {"<a b=\"x\ty\"/>", kRead},
      {"<\xC3\xA9l\xC3\xA9ment/>", kRead},
      {"<a>\xC2\x85</a>", kRead},
      {"<a>\x7F</a>", kRead},
      {"<a>x\xEF\xBB\xBFy</a>", kRead},
      {"<a xmlns:xml=\"http://www.w3.org/XML/1998/namespace\" xml:lang=\"en\"/>", kRead},
      // Refused.
      {"", kNeither},
      {"   ", kNeither},
      {"<a>", kNeither},
      {"<a></b>", kNeither},
      {"<a><b></a></b>", kNeither},
      {"<a/><b/>", kNeither},
      {"<a/>text", kNeither},
      {"text<a/>", kNeither},
      {"<p:a/>", kNeither},
      {"<a p:b=\"1\"/>", kNeither},
      {"<a x=\"1\" x=\"2\"/>", kNeither},
      {"<a xmlns:p=\"u\" xmlns:q=\"u\" p:x=\"1\" q:x=\"2\"/>", kNeither},
      {"<a x=1/>", kNeither},
      {"<a x=\"1\"y=\"2\"/>", kNeither},
      {"<a x=\"1/>", kNeither},
      {"<a>]]></a>", kNeither},
      {"<a>&unknown;</a>", kNeither},
      {"<a>&#0;</a>", kNeither},
      {"<a>&#xD800;</a>", kNeither},
      {"<a>&#x110000;</a>", kNeither},
      {"<a>&#;</a>", kNeither},
      {"<a>&#x41</a>", kNeither},
      {"<a>&amp</a>", kNeither},
      {"<a>\x01</a>", kNeither},
      {"<a>\xC3\x28</a>", kNeither},
      {"<a>\xC0\xAF</a>", kNeither},
      {"<a>\xED\xA0\x80</a>", kNeither},
      {"<a>\xF4\x90\x80\x80</a>", kNeither},
      {"<a>\xE2\x82</a>", kNeither},
      {"<a><!-- a -- b --></a>", kNeither},
      {"<a><!-- open </a>", kNeither},
      {"<a><![CDATA[open</a>", kNeither},
      {"<![CDATA[x]]><a/>", kNeither},
      {"<!DOCTYPE a><a/>", kNeither},
      {" <?xml version=\"1.0\"?><a/>", kNeither},
      {"<?xml version=\"1.0\"encoding=\"UTF-8\"?><a/>", kNeither},
      {"<a xmlns:p=\"\"/>", kNeither},
      // The xml and xmlns namespaces bound to another prefix, or as the default.
      {"<r xmlns:p=\"http://www.w3.org/XML/1998/namespace\"><p:a/></r>", kNeither},
      {"<r xmlns=\"http://www.w3.org/XML/1998/namespace\"/>", kNeither},
      {"<r xmlns:p=\"http://www.w3.org/2000/xmlns/\"/>", kNeither},
      {"<r xmlns=\"http://www.w3.org/2000/xmlns/\"/>", kNeither},
      {"<r xmlns:xml=\"urn:x\"/>", kNeither},
      {"<xmlns:a/>", kNeither},
      {"<a:b:c xmlns:a=\"u\"/>", kNeither},
      {"<1a/>", kNeither},
      {"<a></a >x</a>", kNeither},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml.toStdString());
    if (c.who == kRead)
      EXPECT_NO_THROW(ReadXmlDocument(c.xml));
    else
      EXPECT_THROW(ReadXmlDocument(c.xml), ESoapReadError);
  }
}

// The documents the program keeps read back as written (a line end kept as a reference), within
// the reader's limits: at the limit of depth read, past it refused.
TEST(XmlReader, ReadsWhatTheWriterWritesWithinTheLimits) {
  QString kept;
  TSoapWriter stored(&kept);
  stored.BeginDocument(QStringLiteral("urn:TestNamespace"), QStringLiteral("Root"), {});
  stored.Text(QStringLiteral("T"), QString::fromUtf8("a\r\nb \xC3\xA9"));
  stored.Finish();
  EXPECT_EQ(ReadXmlDocument(kept.toUtf8()).Text(QStringLiteral("urn:TestNamespace"), "T"),
            QString::fromUtf8("a\r\nb \xC3\xA9"));
  const auto nested = [](int depth) {
    QByteArray xml;
    for (int i = 0; i < depth; ++i) xml += "<d>";
    for (int i = 0; i < depth; ++i) xml += "</d>";
    return xml;
  };
  EXPECT_NO_THROW(ReadXmlDocument(nested(64)));
  EXPECT_THROW(ReadXmlDocument(nested(65)), ESoapReadError);
}

// A long reply: thousands of records whose names and texts repeat, texts split by a reference or a
// comment, and lists of many siblings, one of them nested in another's child.
TEST(XmlReader, ReadsLongRepeatingReplies) {
  QByteArray xml = "<r xmlns=\"urn:r\">";
  for (int i = 0; i < 6000; ++i) {
    xml += "<item><Name>Coastal</Name><Id>" + QByteArray::number(i) + "</Id><Amt>0.00</Amt><Note>a&amp;b";
    if (i % 7 == 0) xml += "<!-- c -->more";
    xml += "</Note><Nested><Value>Coastal</Value>";
    if (i % 1000 == 0)
      for (int k = 0; k < 50; ++k) xml += "<Value>" + QByteArray::number(k) + "</Value>";
    xml += "</Nested></item>\n";
  }
  xml += "</r>";
  const TSoapNode read = ReadXmlDocument(xml);
  ASSERT_EQ(read.children.size(), 6000u);
  EXPECT_EQ(read.children[5999].Text(QStringLiteral("urn:r"), "Id"), QStringLiteral("5999"));
  EXPECT_EQ(read.children[7].Text(QStringLiteral("urn:r"), "Note"), QStringLiteral("a&bmore"));
  EXPECT_EQ(read.children[1000].children.back().children.size(), 51u);
}
