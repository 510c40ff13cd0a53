// Numbers read from a return file must be amounts the program can hold: a file whose number is
// not finite or lies beyond the money range is refused as damaged, in a field and in a
// worksheet record alike.

#include "Money.h"
#include "ReturnFileTestSupport.h"

#include <QtEndian>
#include <bit>
#include <limits>

namespace {
QByteArray Int32Bytes(int32_t v) {
  const auto le = qToLittleEndian(v);
  return QByteArray(reinterpret_cast<const char*>(&le), 4);
}
QByteArray DoubleBytes(double v) {
  const auto le = qToLittleEndian(std::bit_cast<uint64_t>(v));
  return QByteArray(reinterpret_cast<const char*>(&le), 8);
}
QByteArray Body(const QByteArray& records) {
  return MakeFileHeader(2010) + Int32Bytes(0) + Int32Bytes(0) + Int32Bytes(0) + records;
}
// Field 40 holding an amount.
QByteArray AmountImage(double v) { return Body(Int32Bytes(40) + QByteArray(1, dtCurrency) + DoubleBytes(v)); }
// One worksheet of kind 4 (field 755) whose window field 711 holds an amount.
QByteArray WorksheetImage(double v) {
  return Body(Int32Bytes(755) + QByteArray(1, dtWorksheet) + Int32Bytes(1) + QByteArray("\x01\x00", 2) +
              Int32Bytes(711) + QByteArray(1, dtCurrency) + QByteArray(1, dtCurrency) + DoubleBytes(v) +
              QByteArray(2, '\0'));
}
}  // namespace

class ReturnFileValuesTest : public ReturnFileTest {};

TEST_F(ReturnFileValuesTest, NumbersOutsideTheMoneyRangeAreRefusedAsDamaged) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    double value;
    bool loads;
  } cases[] = {
      {"an amount", 12345.67, true},
      {"the largest amount", MONEY_LIMIT_DOLLARS, true},
      {"the smallest amount", -MONEY_LIMIT_DOLLARS, true},
      {"beyond the range", 9e14, false},
      {"below the range", -2e14, false},
      {"infinity", inf, false},
      {"minus infinity", -inf, false},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), false},
  };
  for (const auto& c : cases) {
    for (const QByteArray& image : {AmountImage(c.value), WorksheetImage(c.value)}) {
      TParsedReturn parsed;
      const int result = ParseReturnImage(image, TReturnFileVariant::Current, 2010, parsed);
      if (c.loads) {
        EXPECT_EQ(result, rfLoaded) << c.what;
      } else {
        EXPECT_EQ(result, rfBadRecord) << c.what;
        EXPECT_EQ(parsed.fault, TParseFault::DamagedRecord) << c.what;
      }
    }
  }
}

TEST_F(ReturnFileValuesTest, LastYearsExtendedNumbersAreCheckedToo) {
  for (double v : {std::numeric_limits<double>::infinity(), 5e14}) {
    unsigned char e[10];
    DoubleToExtended(v, e);
    const QByteArray image =
        Body(Int32Bytes(40) + QByteArray(1, dtCurrency) + QByteArray(reinterpret_cast<const char*>(e), 10));
    TParsedReturn parsed;
    EXPECT_EQ(ParseReturnImage(image, TReturnFileVariant::PreviousYear, 2010, parsed), rfBadRecord) << v;
  }
}
