#pragma once
// The program's modules. The code that needs the network, printing or cipher libraries is built
// into modules of its own (lib/qivo/libqivo-<name>.so, beside the folder of the program), each
// opened the first time it is needed, so that starting the program loads none of those
// libraries. A module hands the program one table of
// functions; the table begins with the version of its layout and its size, and a module whose
// table differs is refused.
//
// A module calls nothing of the program: what it needs of the program comes in as arguments
// and call-backs, and what it gives back is plain data or the exceptions its header declares.

#include <QString>
#include <stdexcept>

// A module that cannot be opened: missing, unreadable, or built for another table.
class EModuleUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The head of every module's table.
struct TModuleTableHead {
  int version = 0;
  int size = 0;
};

// The file of the module `name` ("crypto" -> <program's folder>/../lib/qivo/libqivo-crypto.so).
QString ProgramModuleFile(const char* name);

// Opens the module `name` (once: the system keeps it open) and returns the table its function
// `entry` gives, after checking the table's version and size. Throws EModuleUnavailable with
// the reason.
const TModuleTableHead& OpenProgramModule(const char* name, const char* entry, int version, int size);

// The table of a module, opened at the first call. TTable begins with a TModuleTableHead and
// names its module (kModule), entry function (kEntry) and layout version (kVersion).
template <class TTable>
const TTable& ProgramModule() {
  // A failed opening is tried again at the next call (the exception leaves the static unset).
  static const TTable& table = reinterpret_cast<const TTable&>(
      OpenProgramModule(TTable::kModule, TTable::kEntry, TTable::kVersion, static_cast<int>(sizeof(TTable))));
  return table;
}

// What a module's source exports: `extern "C" QIVO_MODULE_ENTRY const TModuleTableHead* entry()`.
#define QIVO_MODULE_ENTRY __attribute__((visibility("default")))
