#include "EntryText.h"

#include <gtest/gtest.h>

#include <QString>
#include <optional>

// A typed number is read whether it is a plain decimal or written with group separators, an
// exponent or blanks around it; a text that is no finite number is not read.
TEST(EntryText, ReadNumberReadsPlainAndWrittenOutNumbers) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"1234", 1234},
               {"-56.78", -56.78},
               {" 12.5 ", 12.5},
               {"0.1", 0.1},
               {".5", 0.5},
               {"5.", 5},
               {"-0", 0},
               {"1,234", 1234},
               {"1,234.50", 1234.5},
               {"1e3", 1000},
               {"+7", 7},
               {"", std::nullopt},
               {"-", std::nullopt},
               {".", std::nullopt},
               {"abc", std::nullopt},
               {"12a", std::nullopt},
               {"1.2.3", std::nullopt},
               {"inf", std::nullopt},
               {"nan", std::nullopt},
               {"1e999", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadNumber(QString::fromLatin1(c.text)), c.value);
  }
}

// Each line break (CR LF, CR or LF) becomes one space wherever it stands, also past the first
// characters of a long line; a text without one comes back as it is.
TEST(EntryText, OneLineTextTurnsEveryLineBreakIntoASpace) {
  const QString long20 = QStringLiteral("abcdefghijklmnopqrst");
  const struct {
    QString text, line;
  } cases[] = {
      {QString(), QString()},
      {QStringLiteral("plain"), QStringLiteral("plain")},
      {QStringLiteral("a\r\nb\rc\nd"), QStringLiteral("a b c d")},
      {QStringLiteral("\n\r"), QStringLiteral("  ")},
      {QStringLiteral("x\r\n\r\n"), QStringLiteral("x  ")},
      {long20 + QStringLiteral("\r\n"), long20 + QStringLiteral(" ")},
      {long20.left(8) + QStringLiteral("\n") + long20, long20.left(8) + QStringLiteral(" ") + long20},
      {long20 + long20.left(7) + QStringLiteral("\r"), long20 + long20.left(7) + QStringLiteral(" ")},
      {long20 + QString(QChar(0x0D0A)) + QString(QChar(0x0A0D)) + QString(QChar(0x800A)),
       long20 + QString(QChar(0x0D0A)) + QString(QChar(0x0A0D)) + QString(QChar(0x800A))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(OneLineText(c.text), c.line);
  }
}
