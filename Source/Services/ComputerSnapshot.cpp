/*
 * Turns the dataset configuration into in-memory text tables. GetDatasets checks the root element,
 * LoadAll makes a table per dataset and has LoadDataset fill it from the host's rows, and
 * FindByName and Column look things up afterwards. The tables live in FTables, which the next
 * LoadAll replaces.
 */
#include "ComputerSnapshot.h"

#include "HostInfo.h"

#include <QRegularExpression>

int TDataTable::Column(const QString& n) const {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].compare(n, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QDomElement GetDatasets(const QDomDocument& document) {
  const QDomElement root = document.documentElement();
  return root.tagName() == QLatin1String("datasets") ? root : QDomElement();
}

void TWMIDatasets::LoadDataset(const QDomElement& dataset, const IHostFiles& files, TDataTable& table) {
  table.name = dataset.attribute(QStringLiteral("name"));
  QStringList fields;
  for (QDomElement f = dataset.firstChildElement(QStringLiteral("field")); !f.isNull();
       f = f.nextSiblingElement(QStringLiteral("field"))) {
    // Each field is listed here but only string fields get a column, so a dataset with a field of
    // another type ends up with columns and no rows.
    fields << f.attribute(QStringLiteral("name"));
    if (f.attribute(QStringLiteral("type")).compare(QLatin1String("string"), Qt::CaseInsensitive) != 0) continue;
    table.columns << f.attribute(QStringLiteral("name"));
    table.sizes << f.attribute(QStringLiteral("size")).toInt();
  }
  if (table.columns.isEmpty()) return;  // "No fields defined": the table stays empty
  // Takes the class name out of the query: "select * from Abc where x = 1" gives "Abc".
  static const QRegularExpression from(QStringLiteral("\\bfrom\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = from.match(dataset.attribute(QStringLiteral("wql")));
  if (!m.hasMatch()) return;
  for (const THostRow& object : HostRows(files, m.captured(1))) {
    QStringList row(table.columns.size());
    bool complete = true;
    for (const QString& field : fields) {
      const int column = table.columns.indexOf(field);
      if (column < 0) {
        complete = false;  // a field without a column cancels the row
        break;
      }
      const QString value = object.contains(field) ? object.value(field) : field + QStringLiteral(" is null");
      // Size 3 cuts "abcdef" to "abc"; a missing size reads as 0 and leaves the cell empty.
      row[column] = value.left(table.sizes[column]);
    }
    if (complete) table.rows.push_back(row);
  }
}

void TWMIDatasets::LoadAll(const QDomElement& root, const IHostFiles& files) {
  FTables.clear();
  for (QDomElement d = root.firstChildElement(QStringLiteral("dataset")); !d.isNull();
       d = d.nextSiblingElement(QStringLiteral("dataset"))) {
    // Added before loading, so a dataset that yields nothing still keeps its place in the order.
    FTables.emplace_back();
    LoadDataset(d, files, FTables.back());
  }
}

// The pointer leads into FTables and is dangling after the next LoadAll.
const TDataTable* TWMIDatasets::FindByName(const QString& name) const {
  for (const TDataTable& t : FTables)
    if (t.name == name) return &t;
  return nullptr;
}
