#include "ScreenFieldCaptions.h"

#include "ScreenKit.h"
#include "Worksheets.h"

#include <QRegularExpression>

namespace {
// Where a caption comes from, in the order that one wins over another: the caption beside the
// field's control, the heading of the table column the field totals, the item of the table the
// field holds. The item whose fields a field belongs to is kept apart: it names the field only
// where nothing better does.
enum TCaptionSource { csControl, csTotal, csTable, csItem };

struct TCollected {
  TScreenCaptions captions;
  QHash<int, TCaptionSource> fieldSources;
  QHash<QPair<int, int>, TCaptionSource> windowSources;

  void Add(int field, int worksheetKind, const QString& text, TCaptionSource source) {
    const QString caption = CleanCaption(text);
    if (field <= 0 || caption.isEmpty()) return;
    if (source == csItem) {
      if (!IsWorksheetWindowField(field) && !captions.itemFields.contains(field)) captions.itemFields[field] = caption;
      return;
    }
    if (IsWorksheetWindowField(field)) {
      // A window field means something only for the worksheet it belongs to.
      if (worksheetKind == 0) return;
      const QPair<int, int> key{worksheetKind, field};
      if (auto it = windowSources.constFind(key); it != windowSources.cend() && *it <= source) return;
      windowSources[key] = source;
      captions.worksheetFields[key] = caption;
      return;
    }
    if (auto it = fieldSources.constFind(field); it != fieldSources.cend() && *it <= source) return;
    fieldSources[field] = source;
    captions.fields[field] = caption;
  }
};

// The heading of a table column: the first part of its definition line.
QString ColumnHeading(const char* definition) {
  return CleanCaption(QString::fromUtf8(definition).section(QLatin1Char('|'), 0, 0));
}

void ReadDeclaration(const TKitDeclaration& d, TCollected& out) {
  const TScreenSpec& spec = d.Spec();
  const QString item = ItemCaption(QString::fromUtf8(spec.caption));
  const int kind = spec.worksheetKind;
  for (const TKitControl& row : spec.controls)
    for (const auto& [field, caption] : KitRowCaptions(row)) out.Add(field, kind, caption, csControl);
  if (spec.table) {
    const TKitTable& t = *spec.table;
    for (const auto& [field, column] : t.totalFields)
      if (column >= 0 && static_cast<size_t>(column) < t.columns.size())
        out.Add(field, kind, ColumnHeading(t.columns[static_cast<size_t>(column)]), csTotal);
    out.Add(t.field, kind, item, csTable);
  }
  for (int field : spec.deletion) out.Add(field, kind, item, csItem);
}
}  // namespace

QString ItemCaption(const QString& screenCaption) {
  const QString caption = CleanCaption(screenCaption);
  const QStringList parts = caption.split(QStringLiteral(" – "));
  // An item number or letter code: "10", "1 & 3", "D1", "T10", "IT1", "P8".
  static const QRegularExpression item(QStringLiteral("^[A-Z]{0,2}\\d+[A-Z]?( & [A-Z]{0,2}\\d+[A-Z]?)*$"));
  if (parts.size() >= 3 && item.match(parts.first()).hasMatch()) return parts.first() + QLatin1Char(' ') + parts.last();
  return caption;
}

TScreenCaptions ReadScreenFieldCaptions() {
  TCollected collected;
  for (const TKitDeclaration& d : KitDeclarations()) ReadDeclaration(d, collected);
  return std::move(collected.captions);
}

void InstallScreenFieldCaptions() {
  struct TCache {
    size_t declarations = 0;
    std::shared_ptr<const TScreenCaptions> captions;
  };
  auto cache = std::make_shared<TCache>();
  SetScreenCaptionReader([cache] {
    const size_t declared = KitDeclarations().size();
    if (!cache->captions || cache->declarations != declared) {
      cache->captions = std::make_shared<const TScreenCaptions>(ReadScreenFieldCaptions());
      cache->declarations = declared;
    }
    return cache->captions;
  });
}
