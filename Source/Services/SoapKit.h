#pragma once
// The program's SOAP 1.1 kit, shared by every service (verification, lodgment, pre-fill,
// alerts) and by the revenue office's stand-in in the tests. Document/literal messages:
//
//   <soap:Envelope><soap:Body>
//     <Operation xmlns="service namespace"><req> ...request elements... </req></Operation>
//   </soap:Body></soap:Envelope>
//
// and the reply <OperationResponse><OperationResult> ... </OperationResult></OperationResponse>
// in the same namespace. SOAPAction is the namespace followed by the operation's name.
//
// Replies are untrusted input. The reader takes at most the bytes the transport let through,
// refuses any document type declaration (so no entity can be declared, internal or external),
// limits the nesting depth and the number of elements and attributes, and keeps every text as
// plain data: texts that go on into screen mark-up are escaped there (EscapeMarkupText). What it
// refuses says why (ESoapReadError). Elements a message does not know are skipped. See
// docs/services.md for how a service uses the kit.

#include "BoundedXmlReader.h"
#include "QivoServerException.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <QXmlStreamWriter>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class THTTPReqResp;

inline const QString kSoapEnvelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString kXsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// The error-code table's text for a reply that is not XML the kit accepts: the code (8819) the user
// and the help desk are shown with the reason.
inline const QString kInvalidReplyText = QStringLiteral("An invalid character was found in text content");

// A reply (or a document the program keeps) that is not XML the kit accepts: not well formed, past
// a limit of the reader, not a SOAP envelope, or a value of the wrong form. Its message says why,
// in words that follow "The reply cannot be read: " ("it is larger than 16 MB, the most this
// program reads"); a value's names the element that holds it, from the message's element down.
class ESoapReadError : public std::runtime_error {
 public:
  explicit ESoapReadError(const QString& reason, const QString& element = {});
  // The same reason, inside the element `name`.
  ESoapReadError Within(QLatin1StringView name) const;
  QString Reason;
  QString Element;  // "ITRResponse/ITRData/BankInterest/BankInterestType/GrossInterestAmt/Value"; empty when none
};

// A SOAP fault; the fault's texts are kept, the user is shown only the code (1024).
class ESoapFault : public EQivoServerException {
 public:
  ESoapFault(const QString& faultCode, const QString& faultString)
      : EQivoServerException(1024, QStringLiteral("The service reported a fault.")),
        FaultCode(faultCode),
        FaultString(faultString) {}
  QString FaultCode;
  QString FaultString;
};

// Writes one SOAP envelope.
class TSoapWriter {
 public:
  TSoapWriter();
  // Writes the document into text instead of the UTF-8 bytes that Finish returns, as one line of
  // ASCII: every other character of a text, and its line breaks, as a character reference (the
  // documents the program keeps in the return's text fields). Finish appends it to text and
  // returns nothing.
  explicit TSoapWriter(QString* text);
  // Opens the envelope, the body and the operation's element (or a reply's response element)
  // in the namespace ns.
  void BeginOperation(const QString& ns, const QString& name);
  // Opens a document without an envelope: its document element `name` in ns, declaring each
  // (namespace, prefix) of prefixes on it (the stored pre-fill downloads).
  void BeginDocument(const QString& ns, const QString& name,
                     const std::vector<std::pair<QString, QString>>& prefixes = {});
  // A child element in the namespace of its parent, or in ns.
  void Begin(const QString& name);
  void Begin(const QString& ns, const QString& name);
  void End();

  // Leaf elements in the namespace ns, or in the current element's namespace.
  void Text(const QString& ns, const QString& name, const QString& value);
  void Text(const QString& name, const QString& value) { Text(CurrentNamespace(), name, value); }
  void OptionalText(const QString& name, const std::optional<QString>& value) {
    if (value) Text(name, *value);
  }
  void Int(const QString& ns, const QString& name, qint64 value) { Text(ns, name, QString::number(value)); }
  void Int(const QString& name, qint64 value) { Int(CurrentNamespace(), name, value); }
  void Bool(const QString& ns, const QString& name, bool value) {
    Text(ns, name, value ? QStringLiteral("true") : QStringLiteral("false"));
  }
  // xsd:dateTime with the local offset ("2010-08-15T10:30:00+10:00").
  void DateTime(const QString& ns, const QString& name, const QDateTime& value);
  void DateTime(const QString& name, const QDateTime& value) { DateTime(CurrentNamespace(), name, value); }
  // An element with xsi:nil="true".
  void Nil(const QString& ns, const QString& name);

  QString CurrentNamespace() const { return FNamespaces.empty() ? QString() : FNamespaces.back(); }

  // Closes what is open and the envelope; the UTF-8 document.
  QByteArray Finish();

  // The elements written so far, and the deepest nesting of them (the document element at 1).
  int ElementCount() const { return FElements; }
  int MaxDepth() const { return FMaxDepth; }

  // From here until the element now open ends, Spans tells where each element written directly
  // inside it is in the text written, and Contents where its content is, from the end
  // of its start tag to its end tag: the text of the elements inside it, which another document
  // can hold again as it stands (Prewritten).
  void MarkSpans();
  struct TSpan {
    QString name;
    qsizetype begin = 0, end = 0;  // in the text written
    int elements = 0, depth = 0;   // the element and those inside it; their nesting, itself at 1
  };
  const std::vector<TSpan>& Spans() const { return FSpans; }
  struct TContent {
    qsizetype begin = 0, end = 0;  // in the text written
    int elements = 0, depth = 0;   // the elements inside; their nesting, those directly inside at 1
  };
  const TContent& Contents() const { return FContent; }

  // An element in the namespace ns whose content was written before inside an element of ns:
  // its text, the elements in it and their deepest nesting (as Contents tells them).
  void Prewritten(const QString& ns, const QString& name, QStringView content, int elements, int depth);
  // A message member that is written from such content (while content lives) instead of from
  // its value, when a message is written; member is the address of the member's std::optional.
  void WriteMemberFrom(const void* member, QStringView content, int elements, int depth) {
    FMember = member;
    FMemberContent = content;
    FMemberElements = elements;
    FMemberDepth = depth;
  }
  // Writes the member from its content when it is that member (TSoapWriteVisitor).
  bool WritePrewrittenMember(const void* member, const QString& ns, const char* name) {
    if (member != FMember || !FMember) return false;
    WriteMember(ns, name);
    return true;
  }

  // A whole envelope holding a fault (the stand-in's replies).
  static QByteArray Fault(const QString& faultCode, const QString& faultString);

 private:
  // The document so far, written straight into the string that Finish hands over as it stands:
  // a stored download is megabytes, which are then neither copied again nor written twice into
  // memory the system has to map first.
  class TBuffer {
   public:
    TBuffer() = default;
    TBuffer(const TBuffer&) = delete;
    TBuffer& operator=(const TBuffer&) = delete;
    size_t size() const { return static_cast<size_t>(At - Begin); }
    const char16_t* data() const { return Begin; }
    void push_back(char16_t c) {
      if (At == End) Grow(1);
      *At++ = c;
    }
    void append(const char16_t* p, size_t n) {
      if (static_cast<size_t>(End - At) < n) Grow(n);
      if (n) std::memcpy(At, p, n * sizeof(char16_t));
      At += n;
    }
    void append(std::u16string_view text) { append(text.data(), text.size()); }
    // Room for n characters in all.
    void reserve(size_t n) {
      if (n > static_cast<size_t>(End - Begin)) Grow(n - size());
    }
    // The text written; the buffer is empty after.
    QString Take();

   private:
    void Grow(size_t more);
    QString Text;  // its characters from Begin up to End, written up to At
    char16_t* Begin = nullptr;
    char16_t* At = nullptr;
    char16_t* End = nullptr;
  };

  void WriteMember(const QString& ns, const char* name);
  void Put(std::u16string_view text) { FOut.append(text); }
  void Put(const QString& text) {
    FOut.append(reinterpret_cast<const char16_t*>(text.constData()), static_cast<size_t>(text.size()));
  }
  void StartElement(const QString& ns, const QString& name);
  // Writes "<name" and its namespace declaration, counting the element at that depth.
  void OpenTag(const QString& ns, const QString& name, int depth);
  // The document, and the fragment's outermost element being written, reach that depth.
  void ReachDepth(int depth);
  // The element just opened in ns declares it when its parent is of another namespace.
  void DeclareNamespace(const QString& ns);
  // Ends the start tag of the element just opened, when it is still open.
  void CloseStartTag();
  void CloseElement();
  void Declaration();
  // The text as character data: what XML cannot hold left out, the mark-up characters escaped.
  void Escaped(const QString& text);

  // The document is built here, and handed over once by Finish (encoded, or into FText).
  TBuffer FOut;
  QString* FText = nullptr;
  int FElements = 0;
  int FMaxDepth = 0;
  // The depth of the open element whose children are marked as spans (MarkSpans); 0 when none.
  size_t FSpanDepth = 0;
  TContent FContent;
  std::vector<TSpan> FSpans;
  const void* FMember = nullptr;
  QStringView FMemberContent;
  int FMemberElements = 0;
  int FMemberDepth = 0;
  std::vector<QString> FTags;        // the tag of each open element, the envelope's included
  bool FInStartTag = false;          // the last start tag still takes attributes
  std::vector<QString> FNamespaces;  // the namespace of each open element of the body
  int FEnvelopeDepth = 0;
};

// An element of a read document.
struct TSoapNode {
  QString ns;
  QString name;
  QString text;  // the element's own character data
  bool nil = false;
  std::vector<TSoapNode> children;

  // The first child of that namespace and local name; null when there is none.
  const TSoapNode* Child(const QString& ns, QAnyStringView name) const;
  std::vector<const TSoapNode*> Children(const QString& ns, QAnyStringView name) const;
  // Values of children; absent children give the empty value. A value of the wrong form
  // raises ESoapReadError.
  std::optional<QString> OptionalText(const QString& ns, QAnyStringView name) const;
  QString Text(const QString& ns, QAnyStringView name) const { return OptionalText(ns, name).value_or(QString()); }
  qint64 Int(const QString& ns, QAnyStringView name, qint64 absent = 0) const;
  bool Bool(const QString& ns, QAnyStringView name, bool absent = false) const;
  std::optional<QDateTime> DateTime(const QString& ns, QAnyStringView name) const;

  // The same namespace, name, text, nil and children, all the way down.
  bool operator==(const TSoapNode&) const = default;
};

// The limits of the reader: the program's one reader of outside XML (BoundedXmlReader.h).
using TSoapReadLimits = TXmlReadLimits;

class TSoapTreeElement;

// A document as the reader read it: its elements in document order, the document element first,
// each with the index of its next sibling, the ids of its namespace and name (each distinct name
// of the document held once) and of its own character data (held apart: most elements have
// none). Made as it is read, twenty bytes an element, without a node of its own for each: a
// reply at the size limit holds a million elements, and the memory the system maps for them as
// they are first written is most of what reading them costs.
class TSoapDocument {
 public:
  struct TElement {
    int ns = 0;  // ids of Name()
    int name = 0;
    int next = 0;   // the index of its next sibling; 0 for the last
    int text = -1;  // the index of its character data in Text(); -1 when it has none
    bool nil = false;
    bool parent = false;  // it has children: its first is the element after it
  };
  // The document element; none when the document is empty.
  TSoapTreeElement Root() const;
  const std::vector<TElement>& Elements() const { return FElements; }
  const QString& Name(int id) const { return FNames[static_cast<size_t>(id)]; }
  const QString& Text(int id) const { return id < 0 ? EmptyText() : FTexts[static_cast<size_t>(id)]; }

  // Making one: an element opened inside the one open (the document element first), text added
  // to the element open, the element open closed.
  void Reserve(qsizetype elements);
  void Open(QStringView ns, QStringView name, bool nil);
  void AddText(QStringView text);
  void Close();
  // Closes what is open and lets go of what making it needed.
  void Finish();
  int OpenCount() const { return static_cast<int>(FOpen.size()); }

 private:
  int NameId(QStringView name);
  static const QString& EmptyText();
  std::vector<TElement> FElements;
  std::vector<QString> FNames;
  std::vector<QString> FTexts;
  QHash<QString, int> FIds;
  int FLastNs = -1;
  struct TOpen {
    int element;
    int lastChild;  // -1 before its first
  };
  std::vector<TOpen> FOpen;
};

// Reads an envelope and returns the first element of its body. A fault raises ESoapFault;
// anything else that is not a SOAP 1.1 envelope of acceptable XML raises ESoapReadError.
TSoapNode ReadSoapBody(const QByteArray& xml, const TSoapReadLimits& limits = {});
// Reads a whole document through the program's bounded reader (BoundedXmlReader.h): what it
// refuses, and what is not well formed, raises ESoapReadError with the reason.
TSoapDocument ReadSoapDocument(const QByteArray& xml, const TSoapReadLimits& limits = {});
// The same, as nodes.
TSoapNode ReadXmlDocument(const QByteArray& xml, const TSoapReadLimits& limits = {});

// Whether the reader takes the text as an xsd:decimal: blanks around it, a sign, digits with at
// most one point and at least one digit.
bool IsXsdDecimalText(QStringView text);

// ---- message types ---------------------------------------------------------------------------
//
// A message type lists its elements once, in wire order, base type first:
//
//   struct TaxpayerDetailsType {
//     static QString Ns() { return AuthenticationNamespace(); }  // the namespace of its elements
//     std::optional<StringItemType> TFN;
//     std::optional<PositiveIntType> DayDateOfBirth;
//     template <class V> void Visit(V& v) { v("TFN", TFN); v("DayDateOfBirth", DayDateOfBirth); }
//   };
//
// and WriteSoapMessage / ReadSoapMessage write and read it. The kinds of member:
//   std::optional<QString>         an optional text, written only when it holds a value
//   QString, qint64, int, quint32, bool, QDateTime
//                                  always written (an absent element reads as the empty value)
//   std::optional<QDateTime> via v.Nillable(...)
//                                  written as xsi:nil when empty
//   std::optional<QDateTime> via v.Optional(...)
//                                  written only when it holds a value
//   std::optional<T> (T a type)    an optional element holding T's elements in T::Ns()
//   std::optional<std::vector<T>> via v.List(name, itemName, ...)
//                                  an optional list element, one itemName element per item

// An xsd:decimal held as its text, never as a floating-point number. Read: a text that is not a
// decimal raises ESoapReadError; an absent element reads as the empty text. Written: the text,
// "0" when empty.
struct TXSDecimal {
  QString text;
  bool operator==(const TXSDecimal&) const = default;
};

// The element name of a message's member as a string, made once per name: the names are the
// literals of the messages' Visit functions, so that a name's address stands for it.
const QString& SoapElementName(const char* name);

// The namespaces of the message types met while one message is written or read, each asked for
// once.
class TSoapNamespaces {
 public:
  template <class T>
  QString Of() {
    for (const auto& [of, ns] : FSpaces)
      if (of == &T::Ns) return ns;
    FSpaces.emplace_back(&T::Ns, T::Ns());
    return FSpaces.back().second;
  }

  // Whether a read node's namespace is the one a message type asks for. The reader holds each
  // namespace of a document once, so a pair found equal is known by the addresses of its texts
  // while the message is read (both texts live as long as that).
  bool Same(const QString& nodeNs, const QString& ns) {
    if (nodeNs.size() != ns.size()) return false;
    if (nodeNs.constData() == ns.constData()) return true;
    for (const auto& [a, b] : FSame)
      if (a == nodeNs.constData() && b == ns.constData()) return true;
    if (nodeNs != ns) return false;
    if (FSame.size() < 16) FSame.emplace_back(nodeNs.constData(), ns.constData());
    return true;
  }

 private:
  std::vector<std::pair<QString (*)(), QString>> FSpaces;
  std::vector<std::pair<const QChar*, const QChar*>> FSame;
};

class TSoapWriteVisitor {
 public:
  TSoapWriteVisitor(TSoapWriter& w, QString ns) : W(w), Ns(std::move(ns)), Spaces(&OwnSpaces) {}
  TSoapWriteVisitor(const TSoapWriteVisitor&) = delete;
  TSoapWriteVisitor& operator=(const TSoapWriteVisitor&) = delete;
  void operator()(const char* name, const std::optional<QString>& v) {
    if (v) W.Text(Ns, SoapElementName(name), *v);
  }
  void operator()(const char* name, const QString& v) { W.Text(Ns, SoapElementName(name), v); }
  void operator()(const char* name, qint64 v) { W.Int(Ns, SoapElementName(name), v); }
  void operator()(const char* name, int v) { W.Int(Ns, SoapElementName(name), v); }
  void operator()(const char* name, quint32 v) { W.Int(Ns, SoapElementName(name), v); }
  void operator()(const char* name, bool v) { W.Bool(Ns, SoapElementName(name), v); }
  void operator()(const char* name, const QDateTime& v) { W.DateTime(Ns, SoapElementName(name), v); }
  void operator()(const char* name, const TXSDecimal& v) {
    W.Text(Ns, SoapElementName(name), v.text.isEmpty() ? QStringLiteral("0") : v.text);
  }
  void Nillable(const char* name, const std::optional<QDateTime>& v) {
    if (v)
      W.DateTime(Ns, SoapElementName(name), *v);
    else
      W.Nil(Ns, SoapElementName(name));
  }
  void Optional(const char* name, const std::optional<QDateTime>& v) {
    if (v) W.DateTime(Ns, SoapElementName(name), *v);
  }
  template <class T>
  void operator()(const char* name, const std::optional<T>& child) {
    if (!child || W.WritePrewrittenMember(&child, Ns, name)) return;
    W.Begin(Ns, SoapElementName(name));
    TSoapWriteVisitor sub(W, NamespaceOf<T>(), Spaces);
    const_cast<T&>(*child).Visit(sub);
    W.End();
  }
  template <class T>
  void List(const char* name, const char* itemName, const std::optional<std::vector<T>>& list) {
    if (!list) return;
    W.Begin(Ns, SoapElementName(name));
    const QString itemNs = NamespaceOf<T>();
    const QString& item = SoapElementName(itemName);
    for (const T& it : *list) {
      W.Begin(itemNs, item);
      TSoapWriteVisitor sub(W, itemNs, Spaces);
      const_cast<T&>(it).Visit(sub);
      W.End();
    }
    W.End();
  }

 private:
  TSoapWriteVisitor(TSoapWriter& w, QString ns, TSoapNamespaces* spaces) : W(w), Ns(std::move(ns)), Spaces(spaces) {}
  template <class T>
  QString NamespaceOf() {
    return Spaces->Of<T>();
  }

  TSoapWriter& W;
  QString Ns;
  TSoapNamespaces OwnSpaces;
  TSoapNamespaces* Spaces;
};

// The values of a read element's text (absent: the element is not there or is nil), as the
// message readers take them. A value of the wrong form raises ESoapReadError.
qint64 SoapIntOf(const std::optional<QString>& text, qint64 absent = 0);
int SoapInt32Of(const std::optional<QString>& text);
quint32 SoapUInt32Of(const std::optional<QString>& text);
bool SoapBoolOf(const std::optional<QString>& text, bool absent = false);
std::optional<QDateTime> SoapDateTimeOf(const std::optional<QString>& text);
TXSDecimal SoapDecimalOf(const std::optional<QString>& text);

// An element of a read document as the message readers see it.
class TSoapTreeElement {
 public:
  TSoapTreeElement() = default;
  TSoapTreeElement(const TSoapDocument& document, int index) : D(&document), I(index) {}

  explicit operator bool() const { return D != nullptr; }
  const QString& Ns() const { return D->Name(E().ns); }
  const QString& Name() const { return D->Name(E().name); }
  bool Nil() const { return E().nil; }
  const QString& Text() const { return D->Text(E().text); }
  TSoapTreeElement FirstChild() const { return E().parent ? TSoapTreeElement(*D, I + 1) : TSoapTreeElement(); }
  TSoapTreeElement NextSibling() const { return E().next ? TSoapTreeElement(*D, E().next) : TSoapTreeElement(); }
  int Index() const { return I; }

 private:
  const TSoapDocument::TElement& E() const { return D->Elements()[static_cast<size_t>(I)]; }
  const TSoapDocument* D = nullptr;
  int I = 0;
};

inline TSoapTreeElement TSoapDocument::Root() const {
  return FElements.empty() ? TSoapTreeElement() : TSoapTreeElement(*this, 0);
}

// The element and everything in it as nodes, and nodes as a document.
TSoapNode ToSoapNode(TSoapTreeElement element);
TSoapDocument ToSoapDocument(const TSoapNode& node);

// Reads a message's members from a read element.
class TSoapReadVisitor {
 public:
  TSoapReadVisitor(TSoapTreeElement element, QString ns) : N(element), Ns(std::move(ns)), Spaces(&OwnSpaces) {}
  TSoapReadVisitor(const TSoapReadVisitor&) = delete;
  TSoapReadVisitor& operator=(const TSoapReadVisitor&) = delete;
  void operator()(const char* name, std::optional<QString>& v) { v = TextOf(Child(name)); }
  void operator()(const char* name, QString& v) { v = TextOf(Child(name)).value_or(QString()); }
  void operator()(const char* name, qint64& v) {
    v = Value(name, [](const auto& t) { return SoapIntOf(t); });
  }
  void operator()(const char* name, int& v) { v = Value(name, SoapInt32Of); }
  void operator()(const char* name, quint32& v) { v = Value(name, SoapUInt32Of); }
  void operator()(const char* name, bool& v) {
    v = Value(name, [](const auto& t) { return SoapBoolOf(t); });
  }
  void operator()(const char* name, QDateTime& v) { v = Value(name, SoapDateTimeOf).value_or(QDateTime()); }
  void operator()(const char* name, TXSDecimal& v) { v = Value(name, SoapDecimalOf); }
  void Nillable(const char* name, std::optional<QDateTime>& v) { v = Value(name, SoapDateTimeOf); }
  void Optional(const char* name, std::optional<QDateTime>& v) { Nillable(name, v); }
  template <class T>
  void operator()(const char* name, std::optional<T>& child) {
    const TSoapTreeElement c = Child(name);
    if (!c || c.Nil()) {
      child.reset();
      return;
    }
    T t{};
    TSoapReadVisitor sub(c, NamespaceOf<T>(), Spaces);
    try {
      t.Visit(sub);
    } catch (const ESoapReadError& e) {
      throw e.Within(QLatin1StringView(name));
    }
    child = std::move(t);
  }
  template <class T>
  void List(const char* name, const char* itemName, std::optional<std::vector<T>>& list) {
    const TSoapTreeElement c = Child(name);
    if (!c || c.Nil()) {
      list.reset();
      return;
    }
    std::vector<T> items;
    size_t count = 0;
    for (TSoapTreeElement item = c.FirstChild(); item; item = item.NextSibling()) ++count;
    items.reserve(count);
    const QString itemNs = NamespaceOf<T>();
    const QLatin1String itemLatin1(itemName);
    for (TSoapTreeElement item = c.FirstChild(); item; item = item.NextSibling()) {
      if (!Named(item, itemNs, itemLatin1)) continue;
      T& t = items.emplace_back();
      TSoapReadVisitor sub(item, itemNs, Spaces);
      try {
        t.Visit(sub);
      } catch (const ESoapReadError& e) {
        throw e.Within(itemLatin1).Within(QLatin1StringView(name));
      }
    }
    list = std::move(items);
  }

 private:
  // A value of the child `name` as `of` reads it; a value of the wrong form names the child.
  template <class F>
  auto Value(const char* name, F&& of) const -> std::invoke_result_t<F&, const std::optional<QString>&> {
    try {
      return of(TextOf(Child(name)));
    } catch (const ESoapReadError& e) {
      throw e.Within(QLatin1StringView(name));
    }
  }
  static std::optional<QString> TextOf(const TSoapTreeElement& c) {
    if (!c || c.Nil()) return std::nullopt;
    return c.Text();
  }
  bool Named(const TSoapTreeElement& element, const QString& ns, QLatin1String name) const {
    const QString& elementName = element.Name();
    if (elementName.size() != name.size()) return false;
    // Compared here, character by character: a list of 10,000 records asks some 400,000 times.
    const char16_t* text = reinterpret_cast<const char16_t*>(elementName.constData());
    for (qsizetype i = 0; i < name.size(); ++i)
      if (text[i] != static_cast<unsigned char>(name.data()[i])) return false;
    return Spaces->Same(element.Ns(), ns);
  }
  // The first child of the message's namespace and that name (TSoapNode::Child); none when none.
  TSoapTreeElement Child(const char* name) const {
    const QLatin1String latin1(name);
    for (TSoapTreeElement c = N.FirstChild(); c; c = c.NextSibling())
      if (Named(c, Ns, latin1)) return c;
    return TSoapTreeElement();
  }

  TSoapReadVisitor(TSoapTreeElement element, QString ns, TSoapNamespaces* spaces)
      : N(element), Ns(std::move(ns)), Spaces(spaces) {}
  template <class T>
  QString NamespaceOf() {
    return Spaces->Of<T>();
  }

  const TSoapTreeElement N;
  QString Ns;
  TSoapNamespaces OwnSpaces;
  TSoapNamespaces* Spaces;
};

// Writes msg as the element `name` (in the namespace ns) holding msg's elements.
template <class T>
void WriteSoapMessage(TSoapWriter& w, const QString& ns, const QString& name, const T& msg) {
  w.Begin(ns, name);
  TSoapWriteVisitor v(w, T::Ns());
  const_cast<T&>(msg).Visit(v);
  w.End();
}
// Reads a message of type T from the element that holds its elements.
template <class T>
T ReadSoapMessage(TSoapTreeElement element) {
  T msg{};
  TSoapReadVisitor v(element, T::Ns());
  msg.Visit(v);
  return msg;
}
template <class T>
T ReadSoapMessage(const TSoapNode& element) {
  const TSoapDocument document = ToSoapDocument(element);
  return ReadSoapMessage<T>(document.Root());
}

// The result element of an operation's reply.
class TSoapResult {
 public:
  template <class T>
  T Read() const {
    return ReadSoapMessage<T>(TSoapTreeElement(Document, Result));
  }
  // The element and everything in it as a tree of nodes.
  TSoapNode TakeTree() const { return ToSoapNode(TSoapTreeElement(Document, Result)); }

 private:
  friend TSoapResult ReadSoapResult(const QByteArray&, const QString&, const QString&, const std::function<void()>&);
  TSoapDocument Document;
  int Result = 0;
};

// Reads the reply of the operation `operation` of the service in namespace ns and finds its result
// element, as InvokeSoapOperation does. failedStatus raises the transport's error where its status
// says the request failed (asked where a reply is no SOAP envelope, and before its names are read).
TSoapResult ReadSoapResult(const QByteArray& reply, const QString& ns, const QString& operation,
                           const std::function<void()>& failedStatus = {});

// Sends one document-style operation of the service in namespace ns through the transport
// (whose address is set) and returns the result element. writeRequest writes the elements of
// the operation's element (for the program's services: the "req" element and its content).
// A reply without <operation>Response/<operation>Result raises 1005 "Missing reply".
TSoapResult CallSoapOperation(THTTPReqResp& transport, const QString& ns, const QString& operation,
                              const std::function<void(TSoapWriter&)>& writeRequest);
// The same, with the result element as a tree of nodes.
TSoapNode InvokeSoapOperation(THTTPReqResp& transport, const QString& ns, const QString& operation,
                              const std::function<void(TSoapWriter&)>& writeRequest);

// One operation of the program's services: the request is the operation's parameter "req" in
// the namespace ns, and the result element is read as Response.
template <class Response, class Request>
Response CallServiceOperation(THTTPReqResp& transport, const QString& ns, const char* operation, const Request& req) {
  const TSoapResult result = CallSoapOperation(transport, ns, QString::fromLatin1(operation), [&](TSoapWriter& w) {
    WriteSoapMessage(w, ns, QStringLiteral("req"), req);
  });
  return result.Read<Response>();
}

// xsd:dateTime text of a local date and time, with its offset.
QString XsdDateTimeText(const QDateTime& value);

// ---- value wrappers --------------------------------------------------------------------------
//
// The office's data services carry nearly every value one level deeper than its element, in a
// child element `Value`, with the wrappers registered in the service's message namespace (the
// template argument names it). Only StringItemType's value is optional.

template <QString (*NsOf)()>
struct TSoapStringItem {
  static QString Ns() { return NsOf(); }
  std::optional<QString> Value;
  template <class V>
  void Visit(V& v) {
    v("Value", Value);
  }
};
template <QString (*NsOf)()>
struct TSoapPositiveInt {
  static QString Ns() { return NsOf(); }
  quint32 Value = 0;
  template <class V>
  void Visit(V& v) {
    v("Value", Value);
  }
};
template <QString (*NsOf)()>
struct TSoapBooleanItem {
  static QString Ns() { return NsOf(); }
  bool Value = false;
  template <class V>
  void Visit(V& v) {
    v("Value", Value);
  }
};
template <QString (*NsOf)()>
struct TSoapDateItem {
  static QString Ns() { return NsOf(); }
  QDateTime Value;
  template <class V>
  void Visit(V& v) {
    v("Value", Value);
  }
};
template <QString (*NsOf)()>
struct TSoapMonetaryItem {
  static QString Ns() { return NsOf(); }
  TXSDecimal Value;
  template <class V>
  void Visit(V& v) {
    v("Value", Value);
  }
};
// A processing message of a data service; SeverityCode (SeverityEnum) is "Informational",
// "Warning" or "Error".
template <QString (*NsOf)()>
struct TSoapProcessMessage {
  static QString Ns() { return NsOf(); }
  std::optional<QString> MessageCode, Description, CategoryCode, FieldName, Location;
  QString SeverityCode = QStringLiteral("Informational");
  template <class V>
  void Visit(V& v) {
    v("MessageCode", MessageCode);
    v("Description", Description);
    v("CategoryCode", CategoryCode);
    v("FieldName", FieldName);
    v("Location", Location);
    v("SeverityCode", SeverityCode);
  }
};
