#pragma once
// The snapshot of the computer taken with a lodgment: named in-memory tables of text columns,
// one per dataset of the compiled-in WMIDATASETCONFIG (which class each table reads and its
// columns), filled from the host's management classes (HostInfo.h). The virtual-machine
// indicators (VirtualMachineIndicators.h) search them. Nothing is written to disk.

#include <QDomElement>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class IHostFiles;

// One table: named text columns of fixed widths and its rows.
struct TDataTable {
  QString name;
  QStringList columns;
  QList<int> sizes;
  std::vector<QStringList> rows;
  // The column of that name, ignoring case; -1 when none.
  int Column(const QString& name) const;
};

// The typed view of the configuration.
QDomElement GetDatasets(const QDomDocument& document);

class TWMIDatasets {
 public:
  // One table per dataset element in order. A dataset whose query names no class the host
  // knows, or that fails, leaves its table empty.
  void LoadAll(const QDomElement& root, const IHostFiles& files);
  // The first table of that name (letter case counts); null when none.
  const TDataTable* FindByName(const QString& name) const;
  const std::vector<TDataTable>& Tables() const { return FTables; }

  // Fills one table from one dataset element.
  static void LoadDataset(const QDomElement& dataset, const IHostFiles& files, TDataTable& table);

 private:
  std::vector<TDataTable> FTables;
};
