/*
 * Mixes a seed with two configured character sequences into a repeatable key text, and reads
 * program names from prefixes. Any change to the order of the steps gives different keys.
 */
#include "KeyText.h"

#include "ProgramConfig.h"

#include <QStringList>
#include <algorithm>

namespace {
// A text made of the blank-separated character codes of a configuration value.
QString CharCodesFromConfig(const QString& key, int expectedLength) {
  const QStringList codes = ProgramConfig::RequiredValue(key).split(QChar(' '), Qt::SkipEmptyParts);
  QString text;
  for (const QString& c : codes) {
    bool ok = false;
    const int code = c.toInt(&ok);
    // A bad code or a wrong count throws, because going on would silently derive a different key.
    if (!ok || code <= 0 || code > 255)
      throw EProgramConfigError(("The setting " + key + " is malformed.").toStdString());
    text += QChar(code);
  }
  if (text.size() != expectedLength) throw EProgramConfigError(("The setting " + key + " is malformed.").toStdString());
  return text;
}
}  // namespace

QString DeriveKeyText(const QString& seed) {
  if (seed.isEmpty()) return {};
  const QString a = CharCodesFromConfig(QStringLiteral("Keys/DeriveKeyTextA"), 10);
  const QString b = CharCodesFromConfig(QStringLiteral("Keys/DeriveKeyTextB"), 35);
  QString w = seed;
  std::reverse(w.begin(), w.end());
  int sum = 0;
  for (QChar c : seed) sum += c.unicode();
  for (QChar c : b) {
    // Positions count from 1; positions 0 and 1 both insert in front.
    const int pos = (c.unicode() + sum) % static_cast<int>(w.size());
    // The text grows with each insertion, so the modulus changes on every pass; a seed of 4
    // characters ends with 39.
    w.insert(std::max(pos - 1, 0), c);
  }
  QString out;
  out.reserve(w.size());
  for (int k = 0; k < w.size(); ++k) {
    const int e = w.at(k).unicode();
    const int i = (k + e + 1) % 10;
    // Index 0 adds nothing; 1 to 9 pick a character of a.
    const int add = i == 0 ? 0 : a.at(i - 1).unicode();
    QString digits = QString::number(e + add);
    std::reverse(digits.begin(), digits.end());
    // The decimal digits are read backwards and cut to one byte: 197 becomes 791, and 791 % 256 =
    // 23. Leading zeros vanish, so 120 becomes 21.
    out += QChar(digits.toInt() % 256);
  }
  return out;
}

QString GetLeadingLetters(const QString& text) {
  const QString t = text.trimmed().toLower();
  int n = 0;
  while (n < t.size() && t.at(n) >= QChar('a') && t.at(n) <= QChar('z')) ++n;
  // Stops at the first other character: "QIVO2010" gives "qivo".
  return t.left(n);
}

QString ApplicationNameFromPrefix(const QString& prefix) {
  if (prefix.trimmed().toLower() == QStringLiteral("qivo")) return QStringLiteral("Qivo 2010");
  return QStringLiteral("Unknown application");
}
