/*
 * Fills the tag map in one pass over the lodgment tag table and builds the root's property table
 * from the section list of the header. The constructor runs the pass, so the map is ready before a
 * section is loaded.
 */
#include "QivoData.h"

#include "ELSTags.h"

const TPropTable& TElsTagMapObject::Props() const {
  static const TPropTable none;
  return none;
}

void LoadElsTagMap(TElsTagMap& map) {
  const TExpRecordList& records = ELSTagTable();
  // The loop has no step of its own because a skipped group moves i by its length: a grid at 10
  // with columns at 11 and 12 leaves i at 13.
  for (size_t i = 0; i < records.size();) {
    const TExpRecord& r = records[i];
    if (r.TypeCode == u'G') {
      // A grid and its columns.
      for (++i; i < records.size() && records[i].Mandatory == u'M'; ++i) {
      }
      // Record i has not been looked at yet, so it must not be stepped over.
      continue;
    }
    if (r.TypeCode == u'W') {
      // A worksheet and its entries, up to its end record, which is read as any other.
      for (++i; i < records.size() && records[i].Mandatory != u'E'; ++i) {
      }
      continue;
    }
    map.SetTag(r.FieldNumber, r.Name);
    ++i;
  }
}

TQivoData::TQivoData() {
  LoadElsTagMap(FieldNumbersToElsTagsMap);
  // DepreciationBusiness has the same class and keeps the default form.
  DepreciationDeduction.Form = TDepreciationCollection::OtherWorkRelated;
}

// The cast is unchecked, so these rows fit only a TQivoData.
#define QIVO_ROOT_ROW(Name)                                                                   \
  TPropRow{TPropRow::Object,                                                                  \
           #Name,                                                                             \
           TValueClass::Object,                                                               \
           TLoad::None,                                                                       \
           0,                                                                                 \
           "",                                                                                \
           nullptr,                                                                           \
           [](TModelObject& o) -> TModelObject* { return &static_cast<TQivoData&>(o).Name; }, \
           nullptr},
#define QIVO_ROOT_SECTION(Cls, Name) QIVO_ROOT_ROW(Name)

const TPropTable& TQivoData::Props() const {
  static const TPropTable rows{QIVO_SECTIONS_TQivoData(QIVO_ROOT_SECTION, QIVO_ROOT_ROW)};
  return rows;
}
