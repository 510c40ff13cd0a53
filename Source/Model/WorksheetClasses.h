#pragma once
// Worksheet kinds held through a collection of typed items: resource WORKSHEETCONFIG names,
// for each such kind, the collection class and its item class. The classes are found by name
// in the registry below; InstallWorksheetClasses connects the scheme to the worksheet list
// routines at start-up.

#include "ModelObject.h"
#include "WorksheetList.h"

#include <QDomDocument>
#include <QHash>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

// A worksheet collection: the items of one kind, with the list operations every class kind
// shares. The item class supplies the name of an item through GetItemName.
template <class TItem>
class TWorksheet : public TModelCollection<TItem>, public IWorksheet {
 public:
  void Add() override { TModelCollection<TItem>::Add(); }
  TItem& AddItem() { return TModelCollection<TItem>::Add(); }
  void Delete(int index) override { TModelCollection<TItem>::Delete(index); }
  QStringList GetNames() override {
    QStringList names;
    for (int i = 0; i < this->Count(); ++i) names << GetItemName(i);
    return names;
  }
};

// A class name in WORKSHEETCONFIG that is not registered, or a document that cannot be read.
class EWorksheetClassError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Registers a worksheet collection class under its name with the item class it is made for.
using TWorksheetFactory = std::function<std::unique_ptr<IWorksheet>()>;
void RegisterWorksheetClass(const QString& worksheetClass, const QString& itemClass, TWorksheetFactory factory);

// The configuration's entry for a kind: its classes, or nothing when the kind has no entry
// with all three attributes.
struct TWorksheetClassEntry {
  QString worksheetClass;
  QString itemClass;
};
std::optional<TWorksheetClassEntry> WorksheetClassEntry(int kind);
// The entries of a configuration document: DataItem elements with all three attributes.
QHash<int, TWorksheetClassEntry> ReadWorksheetConfig(const QDomDocument& doc);
// The collection of a class kind, made through the registry; null for a record-list kind.
// Throws EWorksheetClassError when a configured class is not registered.
std::unique_ptr<IWorksheet> CreateWorksheetOfKind(int kind);

// Registers the model's worksheet classes and installs the class scheme for the worksheet
// list routines. Running it again does nothing more.
void InstallWorksheetClasses();
