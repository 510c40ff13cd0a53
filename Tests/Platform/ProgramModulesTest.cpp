// The program's modules are opened from the folder one up from the program's, refused whole
// when missing or built for another table, and what they throw reaches the program as the
// program's own error.

#include "CryptoModule.h"
#include "ProgramModules.h"
#include "PublicKeyCrypto.h"

#include <gtest/gtest.h>
#include <QFileInfo>

namespace {
// Gives the outcome as text, so that a refusal and a success are compared alike. An exception of
// another type is not caught here and fails the test.
QString RefusalOf(const char* name, const char* entry, int version, int size) {
  try {
    OpenProgramModule(name, entry, version, size);
  } catch (const EModuleUnavailable& e) {
    return QString::fromStdString(e.what());
  }
  return QStringLiteral("(opened)");
}
}  // namespace

TEST(ProgramModules, AreFoundBesideTheProgramAndRefusedWithTheReason) {
  const QString crypto = ProgramModuleFile("crypto");
  EXPECT_TRUE(crypto.endsWith("/lib/qivo/libqivo-crypto.so")) << crypto.toStdString();
  EXPECT_TRUE(QFileInfo::exists(crypto)) << crypto.toStdString();

  // The table's size is asked for along with its version, and a difference in either is refused:
  // one version more, or the right version with 8 bytes more.
  const int size = static_cast<int>(sizeof(TCryptoModule));
  struct Case {
    const char* name;
    const char* entry;
    int version, size;
    QString why;
  } cases[] = {
      {"absent", "qivo_absent_module", 1, size, "the file is missing."},
      {"crypto", "qivo_no_such_entry", TCryptoModule::kVersion, size, "it has no entry qivo_no_such_entry."},
      {"crypto", TCryptoModule::kEntry, TCryptoModule::kVersion + 1, size, "built for another version of the program."},
      {"crypto", TCryptoModule::kEntry, TCryptoModule::kVersion, size + 8, "built for another version of the program."},
  };
  for (const Case& c : cases) {
    const QString refusal = RefusalOf(c.name, c.entry, c.version, c.size);
    // Both places are filled by one arg() call, so a "%" sequence in the path is not taken for a
    // place. The path is named even for "absent", which has no file.
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("The program's %1 module (%2) cannot be used: ")
                                       .arg(QLatin1String(c.name), ProgramModuleFile(c.name))))
        << refusal.toStdString();
    EXPECT_TRUE(refusal.endsWith(c.why)) << refusal.toStdString();
  }
  // With nothing altered the same module opens, so each refusal of it above came from the one
  // argument changed there.
  EXPECT_EQ(RefusalOf("crypto", TCryptoModule::kEntry, TCryptoModule::kVersion, size), QStringLiteral("(opened)"));
}

TEST(ProgramModules, TheCipherModuleWorksAndItsErrorsAreThePrograms) {
  // The well-known MD5 digest of "abc".
  EXPECT_EQ(Crypto::Md5("abc").toHex(), "900150983cd24fb0d6963f7d28e17f72");
  try {
    Crypto::RsaEncryptPkcs1("not a key", "data");
    ADD_FAILURE() << "a text that is no key was taken";
  } catch (const Crypto::ECryptoError& e) {
    // Compares the characters, not the pointers. Catching by the program's own type is part of the
    // test: an error of another type would escape and fail it.
    EXPECT_STREQ(e.what(), Crypto::kInvalidRsaKey);
  }
}
