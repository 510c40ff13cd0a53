#include "Windows1252.h"

#include <gtest/gtest.h>

// A text is written character by character as each character's own byte: plain letters as they
// are, the code page's other characters as their bytes, the rest as '?'.
TEST(Windows1252, ATextIsWrittenAsEachCharactersByte) {
  QString every;
  for (int c = 0; c <= 0xFFFF; ++c) every += QChar(static_cast<char16_t>(c));
  QByteArray bytes("kept ");
  AppendWindows1252(bytes, every);
  ASSERT_EQ(bytes.size(), 5 + 0x10000);
  EXPECT_TRUE(bytes.startsWith("kept "));
  for (int c = 0; c <= 0xFFFF; ++c) ASSERT_EQ(bytes[5 + c], ToWindows1252Byte(QChar(static_cast<char16_t>(c)))) << c;
  EXPECT_EQ(ToWindows1252(QStringLiteral("A\u20AC\u00E9\u2603")), QByteArray("A\x80\xE9?"));
  // One letter outside ASCII among plain ones, in the middle of a long line and at its end.
  const QString line = QString(20, QLatin1Char('a')) + QChar(0x00E9) + QString(19, QLatin1Char('b')) + QChar(0x2026);
  EXPECT_EQ(ToWindows1252(line), QByteArray(20, 'a') + '\xE9' + QByteArray(19, 'b') + '\x85');
}
