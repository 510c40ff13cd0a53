#pragma once

// A document as the quick reader of plain XML reads it (PlainXmlReader.h): every element in one
// array, in document order, with its namespace and name (each text held once), its first child and
// next sibling, and its text, kept as it stands in the document's bytes until a reader asks for it.
// A reply of 10,000 records is some 200,000 elements: read this way they cost no allocation each,
// and the message readers (SoapKit.h) take their values straight from it.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

// Texts met, each numbered once, by their bytes: a table of open addressing by a hash of the whole
// text (a reply of 10,000 records holds some 200,000 tags of a few dozen names).
class TTextNumbers {
 public:
  TTextNumbers() : Slots(64) {}

  size_t Size() const { return Used; }
  // The number given to that text; -1 when it has none.
  int32_t Find(std::string_view text) const { return Slots[SlotOf(text)].number; }
  // The number of that text; a text met for the first time is given `next` (and `added` is set).
  // The text's bytes must stay where they are while the table is used.
  int32_t Number(std::string_view text, int32_t next, bool& added);

 private:
  struct TSlot {
    std::string_view text;
    int32_t number = -1;  // -1 while the slot is free
  };
  std::vector<TSlot> Slots;
  size_t Used = 0;

  // The slot that holds the text, or the free slot where it would go.
  size_t SlotOf(std::string_view text) const;
  void Grow();
};

class TPlainXmlDocument {
 public:
  struct TElement {
    int32_t ns = 0;  // in Names (0: no namespace)
    int32_t name = 0;
    int32_t firstChild = -1;
    int32_t nextSibling = -1;
    // The text as it stands in Source (plain UTF-8 without references), or, where it came in
    // several pieces or held a reference, made once in Decoded.
    int32_t textFrom = 0;
    int32_t textLength = 0;
    int32_t decoded = -1;
    bool nil = false;
  };

  QByteArray Source;
  std::vector<TElement> Elements;  // the root first
  std::vector<QString> Names;      // names and namespaces; the first is the empty one
  std::vector<QString> Decoded;

  // The element's text. A short text is shared with the same text read before (the institutions'
  // names and the amounts repeat from record to record), up to a number of them.
  QString Text(int32_t element) const;

 private:
  mutable TTextNumbers SharedNumbers;
  mutable std::vector<QString> Shared;
};

// One element of a read document, as the message readers see it (TSoapTreeElement's interface).
class TPlainXmlElement {
 public:
  TPlainXmlElement() = default;
  TPlainXmlElement(const TPlainXmlDocument* document, int32_t at) : D(document), At(at) {}

  explicit operator bool() const { return At >= 0; }
  int32_t Index() const { return At; }
  const QString& Ns() const { return D->Names[static_cast<size_t>(Element().ns)]; }
  const QString& Name() const { return D->Names[static_cast<size_t>(Element().name)]; }
  bool Nil() const { return Element().nil; }
  QString Text() const { return D->Text(At); }
  TPlainXmlElement FirstChild() const { return {D, Element().firstChild}; }
  TPlainXmlElement NextSibling() const { return {D, Element().nextSibling}; }

 private:
  const TPlainXmlDocument* D = nullptr;
  int32_t At = -1;
  const TPlainXmlDocument::TElement& Element() const { return D->Elements[static_cast<size_t>(At)]; }
};
