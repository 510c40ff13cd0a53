#pragma once
// The installation identifier (ASID) that the services give each installation in their
// response header. The program keeps the first one it receives and sends it back in every
// later request. It is kept, enciphered like a service setting (ServiceSettings.h), in the
// first of four places that can be written, and read from the first of them that holds it:
//   1. the machine settings (setting 232010);
//   2. the system file, Services/SystemAsidFile of the configuration
//      ("/var/lib/qivo/ao2010e.dll");
//   3. the file "cgt2010.dll" in the program's folder;
//   4. the user's settings (setting 232010).

#include <QString>

class TAsid {
 public:
  TAsid() = delete;
  // The stored identifier; '' when none. The first existing place decides: an empty or
  // unreadable file there is not skipped. A damaged value raises "Invalid file format".
  static void LoadAsid(QString& asid);
  static QString LoadAsid();
  // Keeps asid when none is stored yet; raises std::runtime_error "Unable to store ASID" when
  // every place fails.
  static void StoreAsid(const QString& asid);

  // The two files.
  static QString SystemFileName();
  static QString ProgramFolderFileName();
  // The program's folder (tests point it elsewhere); '' restores the running program's.
  static void SetProgramFolder(const QString& folder);
};
