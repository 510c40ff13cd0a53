#pragma once
// What the screens call the return's fields, so that a printed listing names a value as the
// user met it: the caption beside its box, the question it answers, the heading of its table
// column. The screens' declarations are the source; they live above this library, so the
// program's wiring installs a reader of them (SetScreenCaptionReader) and the captions are
// read on first use. The reader keeps them up to date as screens are declared.

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

struct TScreenCaptions {
  // Field number -> caption, for the fields outside the worksheet window: the caption beside the
  // field's control, the heading of the table column it totals, the item of the table it holds.
  QHash<int, QString> fields;
  // Field number -> the item ("D1 Work-related car expenses") of a field that a screen only
  // names among the item's fields (those it offers to delete), without showing it.
  QHash<int, QString> itemFields;
  // (worksheet kind, window field) -> caption: the window fields mean something else for each
  // kind of worksheet.
  QHash<QPair<int, int>, QString> worksheetFields;
};

using TScreenCaptionReader = std::function<std::shared_ptr<const TScreenCaptions>()>;

// Installs the reader (an empty function removes it).
void SetScreenCaptionReader(TScreenCaptionReader reader);
// The captions the installed reader gives; an empty set without a reader.
std::shared_ptr<const TScreenCaptions> ScreenCaptions();

// The caption a screen gives a field; worksheetKind names the kind of worksheet a window
// field (710-749, 1100-1199) belongs to (0: none, and a window field then has no caption).
// Empty when no screen shows the field; an item's caption does not count.
QString ScreenFieldCaption(const TScreenCaptions& captions, int field, int worksheetKind = 0);

// The caption the program keeps for a field that no screen shows (the compiled-in document
// "FieldCaptions.txt"); empty when it keeps none.
QString DefinedFieldCaption(int field);

// The caption the program keeps for a value of the model that stands for no field of its own (a
// figure the model works out, a cell of a table): the section and the value's path
// ("RentalProperty", "InterestOnLoansShare"; a record's value without its "Record_"), from the
// same document; empty when it keeps none.
QString DefinedValueCaption(const QString& section, const QString& path);

// The caption of an element of a downloaded record ("GrossPaymentAmt",
// "PolicyDetails/FundName"; the compiled-in document "DownloadedCaptions.txt"); empty when
// there is none.
QString DownloadedElementCaption(const QString& element);

// A caption as a listing prints it: mark-up and accelerator marks taken out, line breaks as
// blanks, a trailing colon dropped, the first letter made a capital.
QString CleanCaption(const QString& text);
