#include "PlainXmlReader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace {

// Raised where the document holds something the quick reader leaves to the general reader.
struct TNotPlain {};

[[noreturn]] void NotPlain() { throw TNotPlain(); }

// The two namespaces no declaration may bind (but "xml" to its own, left to the general reader).
constexpr std::string_view kXmlNamespaceName = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespaceName = "http://www.w3.org/2000/xmlns/";

// The bytes of character data taken as they stand: printable ASCII but the mark-up's '<', '&' and
// ']' (of "]]>"), and the tab and line feed.
constexpr auto kPlainAscii = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x7F; ++c) plain[static_cast<size_t>(c)] = c != '<' && c != '&' && c != ']';
  plain['\n'] = plain['\t'] = true;
  return plain;
}();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The ASCII letters and '_' start a name; they, the digits, '.' and '-' go on with it (names beyond
// ASCII are left to the general reader). One look-up a byte: a reply of 10,000 records holds some
// 400,000 tags.
enum : unsigned char { kNameStart = 1, kNameChar = 2 };
constexpr auto kNameBytes = [] {
  std::array<unsigned char, 256> kinds{};
  for (int c = 0; c < 256; ++c) {
    const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    const bool rest = start || (c >= '0' && c <= '9') || c == '.' || c == '-';
    kinds[static_cast<size_t>(c)] = static_cast<unsigned char>((start ? kNameStart : 0) | (rest ? kNameChar : 0));
  }
  return kinds;
}();
bool IsNameStart(char c) { return kNameBytes[static_cast<unsigned char>(c)] & kNameStart; }
bool IsNameChar(char c) { return kNameBytes[static_cast<unsigned char>(c)] & kNameChar; }

// The characters taken as plain: those of XML 1.0 but the carriage return (whose line ends the
// general reader turns into line feeds), the delete and C1 controls, the surrogates, the
// non-characters and the byte order mark.
bool IsPlainChar(char32_t c) {
  if (c < 0x20) return c == '\t' || c == '\n';
  if (c >= 0x7F && c <= 0x9F) return false;
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  if (c >= 0xFDD0 && c <= 0xFDEF) return false;
  if (c == 0xFEFF) return false;  // a byte order mark, which the general reader's decoder may drop
  if ((c & 0xFFFE) == 0xFFFE) return false;
  return c <= 0x10FFFF;
}

// One element's name as written: its prefix (empty when none) and local part.
struct TQName {
  std::string_view prefix, local, whole;
};

struct TAttribute {
  TQName name;
  std::string_view value;
  int32_t ns = -1;  // a prefixed attribute's namespace (not a declaration's), in the document's names
};

struct TBinding {
  std::string_view prefix;  // empty for the default namespace
  int32_t uri;              // in the document's names
};

struct TOpen {
  int32_t element;
  int32_t lastChild;  // -1 while it has none
  std::string_view qname;
  size_t bindings;  // the bindings in scope before the element's own
};

// The longest text shared with the same text read before, and how many texts are shared.
constexpr size_t kSharedTextLength = 40;
constexpr size_t kSharedTexts = 4096;

// The text of UTF-8 bytes; ASCII (nearly every value of a reply) is widened as it stands.
QString TextOf(const char* from, size_t length) {
  QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  for (size_t i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(from[i]);
    if (byte >= 0x80) return QString::fromUtf8(from, static_cast<qsizetype>(length));
    out[i] = byte;
  }
  return text;
}

class TReader {
 public:
  TReader(const QByteArray& xml, const TSoapReadLimits& limits, TPlainXmlDocument& document)
      : Begin(xml.constData()), P(Begin), End(Begin + xml.size()), Limits(limits), Doc(document) {
    Doc.Source = xml;
    bool added = false;
    Doc.Names.emplace_back(QString());  // no namespace, also as a default namespace declared empty
    Names.Number(std::string_view(""), 0, added);
  }

  void Read() {
    Take("\xEF\xBB\xBF");  // a byte order mark
    if (Looking("<?xml") && Rest() > 5 && IsSpace(P[5])) {
      P += 5;
      Declaration();
    }
    Misc();
    if (P == End || *P != '<') NotPlain();
    Elements();
    Misc();
    if (P != End) NotPlain();
  }

 private:
  const char* const Begin;
  const char* P;
  const char* const End;
  const TSoapReadLimits& Limits;
  TPlainXmlDocument& Doc;
  std::vector<TOpen> Open;
  std::vector<TBinding> Bindings;
  std::vector<TAttribute> Attributes;
  TTextNumbers Names;
  // The element names met last, by their length and first and last bytes: a list of 10,000 records
  // repeats a few dozen names, found here without hashing them whole.
  struct TRecentName {
    std::string_view text;
    int32_t number = -1;
  };
  std::array<TRecentName, 64> RecentNames{};
  int ElementCount = 0;

  qsizetype Rest() const { return End - P; }
  bool Looking(std::string_view s) const {
    return Rest() >= static_cast<qsizetype>(s.size()) && std::string_view(P, s.size()) == s;
  }
  // Moves past `s` when it comes next.
  bool Take(std::string_view s) {
    if (!Looking(s)) return false;
    P += s.size();
    return true;
  }
  void Expect(std::string_view s) {
    if (!Take(s)) NotPlain();
  }
  bool SkipSpace() {
    const char* from = P;
    while (P != End && IsSpace(*P)) ++P;
    return P != from;
  }

  // The number of a name or namespace in the document's names.
  int32_t Intern(std::string_view text) {
    bool added = false;
    const int32_t number = Names.Number(text, static_cast<int32_t>(Doc.Names.size()), added);
    if (added) Doc.Names.push_back(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return number;
  }

  // The number of an element's local name (never empty).
  int32_t ElementName(std::string_view text) {
    const auto byte = [](char c) { return static_cast<size_t>(static_cast<unsigned char>(c)); };
    TRecentName& recent =
        RecentNames[(text.size() * 31 + byte(text.front()) * 7 + byte(text.back())) % RecentNames.size()];
    if (recent.number < 0 || recent.text != text) recent = {text, Intern(text)};
    return recent.number;
  }

  std::string_view NCName() {
    const char* from = P;
    if (P == End || !IsNameStart(*P)) NotPlain();
    while (P != End && IsNameChar(*P)) ++P;
    return {from, static_cast<size_t>(P - from)};
  }

  TQName QName() {
    const char* from = P;
    TQName q;
    q.local = NCName();
    if (Take(":")) {
      q.prefix = q.local;
      q.local = NCName();
    }
    q.whole = {from, static_cast<size_t>(P - from)};
    return q;
  }

  void Eq() {
    SkipSpace();
    Expect("=");
    SkipSpace();
  }

  // A quoted value of printable ASCII without references.
  std::string_view Quoted() {
    if (P == End || (*P != '"' && *P != '\'')) NotPlain();
    const char quote = *P++;
    const char* from = P;
    for (; P != End && *P != quote; ++P)
      if (*P < 0x20 || *P > 0x7E || *P == '<' || *P == '&') NotPlain();
    if (P == End) NotPlain();
    return {from, static_cast<size_t>(P++ - from)};
  }

  // version="1.0" encoding="UTF-8" standalone="yes"?> after "<?xml", the last two optional.
  void Declaration() {
    SkipSpace();
    Expect("version");
    Eq();
    if (Quoted() != "1.0") NotPlain();
    bool space = SkipSpace();
    if (space && Take("encoding")) {
      Eq();
      const std::string_view encoding = Quoted();
      if (QByteArrayView(encoding.data(), static_cast<qsizetype>(encoding.size()))
              .compare("utf-8", Qt::CaseInsensitive))
        NotPlain();
      space = SkipSpace();
    }
    if (space && Take("standalone")) {
      Eq();
      const std::string_view standalone = Quoted();
      if (standalone != "yes" && standalone != "no") NotPlain();
      SkipSpace();
    }
    Expect("?>");
  }

  // Spaces and comments outside the root.
  void Misc() {
    for (;;) {
      SkipSpace();
      if (!Take("<!--")) return;
      Comment();
    }
  }

  // A comment after its "<!--".
  void Comment() {
    for (; P != End; ++P) {
      if (*P == '-' && End - P >= 2 && P[1] == '-') {
        if (End - P < 3 || P[2] != '>') NotPlain();
        P += 3;
        return;
      }
      if ((*P < 0x20 && *P != '\t' && *P != '\n') || *P > 0x7E) NotPlain();
    }
    NotPlain();
  }

  // One character of UTF-8 at P, checked to be plain; P moves past it.
  char32_t Utf8Char() {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(P[i]); };
    const unsigned char lead = byte(0);
    int length;
    char32_t c, least;
    if (lead < 0x80) {
      length = 1, c = lead, least = 0;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, c = lead & 0x07, least = 0x10000;
    } else {
      NotPlain();
    }
    if (Rest() < length) NotPlain();
    for (int i = 1; i < length; ++i) {
      if ((byte(i) & 0xC0) != 0x80) NotPlain();
      c = (c << 6) | (byte(i) & 0x3F);
    }
    if (c < least || !IsPlainChar(c)) NotPlain();
    P += length;
    return c;
  }

  // The element's text made in Decoded from here on (it has come in more than one piece).
  QString& DecodedText(int32_t element) {
    TPlainXmlDocument::TElement& e = Doc.Elements[static_cast<size_t>(element)];
    if (e.decoded < 0) {
      e.decoded = static_cast<int32_t>(Doc.Decoded.size());
      Doc.Decoded.push_back(TextOf(Begin + e.textFrom, static_cast<size_t>(e.textLength)));
      e.textLength = 0;
    }
    return Doc.Decoded[static_cast<size_t>(e.decoded)];
  }

  // Character data added to the element's text: the first piece is kept where it stands.
  void Append(int32_t element, const char* from, const char* to) {
    if (from == to) return;
    TPlainXmlDocument::TElement& e = Doc.Elements[static_cast<size_t>(element)];
    if (e.decoded < 0 && e.textLength == 0) {
      e.textFrom = static_cast<int32_t>(from - Begin);
      e.textLength = static_cast<int32_t>(to - from);
      return;
    }
    DecodedText(element) += QString::fromUtf8(from, static_cast<qsizetype>(to - from));
  }

  void AppendChar(int32_t element, char32_t c) {
    QString& text = DecodedText(element);
    if (QChar::requiresSurrogates(c)) {
      text += QChar(QChar::highSurrogate(c));
      text += QChar(QChar::lowSurrogate(c));
    } else {
      text += QChar(static_cast<char16_t>(c));
    }
  }

  // &lt; &gt; &amp; &quot; &apos; &#N; &#xH; after the '&'.
  char32_t Reference() {
    static constexpr std::pair<std::string_view, char32_t> kPredefined[] = {
        {"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
    for (const auto& [name, c] : kPredefined)
      if (Take(name)) return c;
    Expect("#");
    const bool hex = Take("x");
    char32_t c = 0;
    int digits = 0;
    for (; P != End && *P != ';'; ++P, ++digits) {
      int d;
      if (*P >= '0' && *P <= '9')
        d = *P - '0';
      else if (hex && *P >= 'a' && *P <= 'f')
        d = *P - 'a' + 10;
      else if (hex && *P >= 'A' && *P <= 'F')
        d = *P - 'A' + 10;
      else
        NotPlain();
      c = c * (hex ? 16 : 10) + static_cast<char32_t>(d);
      if (c > 0x10FFFF) NotPlain();
    }
    Expect(";");
    // A carriage return written as a reference is kept as it is (no line end to turn).
    if (digits == 0 || !(IsPlainChar(c) || c == '\r')) NotPlain();
    return c;
  }

  // The character data up to the next markup, added to the element's text.
  void Text(int32_t element) {
    const char* run = P;
    while (P != End) {
      if (kPlainAscii[static_cast<unsigned char>(*P)]) {
        ++P;
        continue;
      }
      const char c = *P;
      if (c == '<') break;
      if (c == '&') {
        Append(element, run, P);
        ++P;
        AppendChar(element, Reference());
        run = P;
      } else if (c == ']' && Looking("]]>")) {
        NotPlain();
      } else {
        Utf8Char();
      }
    }
    if (P == End) NotPlain();
    Append(element, run, P);
  }

  // A CDATA section after its "<![CDATA[".
  void CData(int32_t element) {
    const char* from = P;
    while (!Looking("]]>")) {
      if (P == End) NotPlain();
      Utf8Char();
    }
    Append(element, from, P);
    P += 3;
  }

  int32_t Resolve(std::string_view prefix) {
    if (prefix == "xml") return Intern(kXmlNamespaceName);
    for (auto b = Bindings.rbegin(); b != Bindings.rend(); ++b)
      if (b->prefix == prefix) return b->uri;
    if (!prefix.empty()) NotPlain();  // a prefix never declared
    return 0;
  }

  // The start tag after its '<'; true when it closed itself.
  bool StartTag() {
    const TQName name = QName();
    if (++ElementCount > Limits.maxElements || static_cast<int>(Open.size()) >= Limits.maxDepth) throw ESoapReadError();
    Attributes.clear();
    for (;;) {
      const bool space = SkipSpace();
      if (Looking(">") || Looking("/>")) break;
      if (!space) NotPlain();
      TAttribute a;
      a.name = QName();
      Eq();
      a.value = Quoted();
      for (const TAttribute& other : Attributes)
        if (other.name.whole == a.name.whole) NotPlain();
      Attributes.push_back(a);
    }
    const size_t scope = Bindings.size();
    for (const TAttribute& a : Attributes) {
      const bool declaration = (a.name.prefix.empty() && a.name.local == "xmlns") || a.name.prefix == "xmlns";
      if (declaration && (a.value == kXmlNamespaceName || a.value == kXmlnsNamespaceName)) NotPlain();
      if (a.name.prefix.empty() && a.name.local == "xmlns") {
        Bindings.push_back({{}, Intern(a.value)});
      } else if (a.name.prefix == "xmlns") {
        if (a.name.local == "xml" || a.name.local == "xmlns" || a.value.empty()) NotPlain();
        Bindings.push_back({a.name.local, Intern(a.value)});
      }
    }
    if (name.prefix == "xml" || name.prefix == "xmlns") NotPlain();

    const auto element = static_cast<int32_t>(Doc.Elements.size());
    Doc.Elements.emplace_back();
    if (!Open.empty()) {
      TOpen& parent = Open.back();
      if (parent.lastChild < 0)
        Doc.Elements[static_cast<size_t>(parent.element)].firstChild = element;
      else
        Doc.Elements[static_cast<size_t>(parent.lastChild)].nextSibling = element;
      parent.lastChild = element;
    }
    TPlainXmlDocument::TElement& e = Doc.Elements.back();
    e.ns = Resolve(name.prefix);
    e.name = ElementName(name.local);

    // The attributes' namespaces: two of one namespace and name are an error, xsi:nil is kept.
    for (TAttribute& a : Attributes) {
      if (a.name.prefix.empty() || a.name.prefix == "xmlns") continue;
      a.ns = Resolve(a.name.prefix);  // (one number a namespace: its text is held once)
      for (const TAttribute* b = Attributes.data(); b != &a; ++b)
        if (b->ns == a.ns && b->name.local == a.name.local) NotPlain();
      if (Doc.Names[static_cast<size_t>(a.ns)] == kXsiNamespace && a.name.local == "nil")
        Doc.Elements[static_cast<size_t>(element)].nil = a.value == "true" || a.value == "1";
    }

    if (Take("/>")) {
      if (Bindings.size() != scope) Bindings.resize(scope);
      return true;
    }
    Expect(">");
    Open.push_back({element, -1, name.whole, scope});
    return false;
  }

  // The end tag of the innermost open element after its "</", which must name it as its start tag did.
  void EndTag() {
    const TOpen& open = Open.back();
    const size_t n = open.qname.size();
    if (static_cast<size_t>(Rest()) < n || std::memcmp(P, open.qname.data(), n) != 0) NotPlain();
    P += n;
    if (P != End && (IsNameChar(*P) || *P == ':')) NotPlain();  // a longer name
    SkipSpace();
    Expect(">");
    if (Bindings.size() != open.bindings) Bindings.resize(open.bindings);
    Open.pop_back();
  }

  // The root and everything in it, from the root's '<' to the end of its end tag.
  void Elements() {
    for (;;) {
      // P is at a '<' (where the root starts and where every text ends).
      if (Take("</")) {
        if (Open.empty()) NotPlain();
        EndTag();
        if (Open.empty()) return;
      } else if (!Open.empty() && Take("<!--")) {
        Comment();
      } else if (!Open.empty() && Take("<![CDATA[")) {
        CData(Open.back().element);
      } else if (Rest() > 1 && IsNameStart(P[1])) {
        ++P;
        if (StartTag() && Open.empty()) return;
      } else {
        NotPlain();
      }
      Text(Open.back().element);
    }
  }
};

bool g_plainXmlReaderUsed = true;

}  // namespace

void SetPlainXmlReaderUsed(bool used) { g_plainXmlReaderUsed = used; }
bool PlainXmlReaderUsed() { return g_plainXmlReaderUsed; }

// ---- the document -------------------------------------------------------------------------------

int32_t TTextNumbers::Number(std::string_view text, int32_t next, bool& added) {
  size_t at = SlotOf(text);
  added = Slots[at].number < 0;
  if (!added) return Slots[at].number;
  if (2 * (Used + 1) > Slots.size()) {
    Grow();
    at = SlotOf(text);
  }
  ++Used;
  Slots[at] = {text, next};
  return next;
}

size_t TTextNumbers::SlotOf(std::string_view text) const {
  // Every byte counts, eight at a time.
  const auto mix = [](uint64_t h, uint64_t word) {
    h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
    return h ^ (h >> 32);
  };
  uint64_t h = 0x9E3779B97F4A7C15ULL ^ text.size();
  const char* p = text.data();
  size_t n = text.size();
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    h = mix(h, word);
  }
  uint64_t last = 0;
  if (n) std::memcpy(&last, p, n);
  const size_t mask = Slots.size() - 1;
  for (size_t i = static_cast<size_t>(mix(h, last)) & mask;; i = (i + 1) & mask)
    if (Slots[i].number < 0 || Slots[i].text == text) return i;
}

void TTextNumbers::Grow() {
  std::vector<TSlot> old(Slots.size() * 2);
  old.swap(Slots);
  for (const TSlot& slot : old)
    if (slot.number >= 0) Slots[SlotOf(slot.text)] = slot;  // (each text is there once)
}

QString TPlainXmlDocument::Text(int32_t element) const {
  const TElement& e = Elements[static_cast<size_t>(element)];
  if (e.decoded >= 0) return Decoded[static_cast<size_t>(e.decoded)];
  if (e.textLength == 0) return QString();
  const std::string_view text(Source.constData() + e.textFrom, static_cast<size_t>(e.textLength));
  if (text.size() > kSharedTextLength) return TextOf(text.data(), text.size());
  if (SharedNumbers.Size() < kSharedTexts) {
    bool added = false;
    const int32_t number = SharedNumbers.Number(text, static_cast<int32_t>(Shared.size()), added);
    if (added) Shared.push_back(TextOf(text.data(), text.size()));
    return Shared[static_cast<size_t>(number)];
  }
  // The table is full, but a text it holds is still shared.
  const int32_t number = SharedNumbers.Find(text);
  return number >= 0 ? Shared[static_cast<size_t>(number)] : TextOf(text.data(), text.size());
}

std::optional<TPlainXmlDocument> ReadPlainXml(const QByteArray& xml, const TSoapReadLimits& limits) {
  if (xml.size() > limits.maxBytes) throw ESoapReadError();
  // (The document's places are 32-bit: a larger one, past any limit the program sets, is left to
  // the general reader.)
  if (xml.size() > std::numeric_limits<int32_t>::max()) return std::nullopt;
  std::optional<TPlainXmlDocument> document(std::in_place);
  try {
    TReader(xml, limits, *document).Read();
  } catch (const TNotPlain&) {
    return std::nullopt;
  }
  return document;
}

namespace {
TSoapNode TreeOf(TPlainXmlElement element) {
  TSoapNode node;
  node.ns = element.Ns();
  node.name = element.Name();
  node.nil = element.Nil();
  node.text = element.Text();
  size_t children = 0;
  for (TPlainXmlElement c = element.FirstChild(); c; c = c.NextSibling()) ++children;
  node.children.reserve(children);
  for (TPlainXmlElement c = element.FirstChild(); c; c = c.NextSibling()) node.children.push_back(TreeOf(c));
  return node;
}
}  // namespace

TSoapNode PlainXmlTree(TPlainXmlElement element) { return TreeOf(element); }

std::optional<TSoapNode> ReadPlainXmlDocument(const QByteArray& xml, const TSoapReadLimits& limits) {
  const std::optional<TPlainXmlDocument> document = ReadPlainXml(xml, limits);
  if (!document) return std::nullopt;
  return TreeOf(TPlainXmlElement(&*document, 0));
}
