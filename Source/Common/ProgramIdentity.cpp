/*
 * Keeps process-wide state in globals and builds texts from it. The command-line switches alter
 * the modes, the caption joins the open file's name with the lodgment fields, and the service
 * texts stay in file-local slots until they are cleared together. The key text uses none of this
 * state: it is computed anew on each call from the seed and two configured sequences.
 */
#include "ProgramIdentity.h"

#include "FieldStore.h"
#include "ProgramConfig.h"
#include "SettingsStore.h"
#include "YearConstants.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

#ifdef QIVO_HELPDESK
bool HelpdeskMode = true;
bool HelpdeskStaffMode = true;
#else
bool HelpdeskMode = false;
bool HelpdeskStaffMode = false;
#endif
bool VisionImpairedMode = false;
QString CurrentFileName;

namespace {
QString g_esid;
QString g_computerInfo[2];
QString g_nonSSIDInfo[2];

// An empty value leaves the earlier text standing, so a slot is emptied through
// ClearServiceSessionTexts, not by setting it.
void StoreUnlessEmpty(QString& slot, const QString& value) {
  if (!value.isEmpty()) slot = value;
}

QString ProgramName() { return QStringLiteral("Qivo %1").arg(TAX_YEAR); }

QString KeySequence(const char* key, int length) {
  const QString value = ProgramConfig::RequiredValue(QString::fromLatin1(key));
  // DeriveKeyText indexes the first sequence by position, so too short a value would be read past
  // its end.
  if (value.size() != length)
    throw EProgramConfigError(
        QStringLiteral("The setting %1 of the configuration file has the wrong length.").arg(key).toStdString());
  return value;
}
}  // namespace

void ReadCommandLineSwitches(const QStringList& arguments) {
  for (const QString& a : arguments) {
    if (a.compare(QLatin1String("/S"), Qt::CaseInsensitive) == 0) {
      HelpdeskMode = false;
      HelpdeskStaffMode = false;
    } else if (a.compare(QLatin1String("/V"), Qt::CaseInsensitive) == 0) {
      VisionImpairedMode = true;
    }
  }
}

void ReadCommandLineSwitches() {
  // The first argument is the program's name, hence mid(1); without an application object the
  // modes stay as they are.
  if (QCoreApplication::instance()) ReadCommandLineSwitches(QCoreApplication::arguments().mid(1));
}

void BuildMainCaption(bool withLodgment, QString& caption) {
  caption = ProgramName();
  if (!CurrentFileName.isEmpty()) caption += QStringLiteral(" - ") + CurrentFileName;
  if (withLodgment)
    caption += QStringLiteral(" (Lodged on ") + GetFieldStr(1478).trimmed() + QStringLiteral(" at ") +
               GetFieldStr(1490).trimmed() + QStringLiteral(".  Ref:") + GetFieldStr(1479).trimmed() + QLatin1Char(')');
}

void ReadRegistryValue(const QString& keyPath, const QString& valueName, QVariant& value) {
  auto settings = OpenSettings();
  QString group = keyPath;
  // The path "\A\B" with the value name "C" looks up the key "A/B/C".
  group.replace(QLatin1Char('\\'), QLatin1Char('/'));
  while (group.startsWith(QLatin1Char('/'))) group.remove(0, 1);
  const QString key = group.isEmpty() ? valueName : group + QLatin1Char('/') + valueName;
  if (settings->contains(key)) value = settings->value(key);
}

QString GetLeadingLetters(const QString& text) {
  const QString t = text.trimmed().toLower();
  int n = 0;
  while (n < t.size() && t.at(n) >= QLatin1Char('a') && t.at(n) <= QLatin1Char('z')) ++n;
  return t.left(n);
}

QString ApplicationNameFromPrefix(const QString& prefix) {
  return prefix.trimmed().toLower() == QLatin1String("qivo") ? ProgramName() : QStringLiteral("Unknown application");
}

void SetESID(const QString& value) { StoreUnlessEmpty(g_esid, value); }
QString GetESID() { return g_esid; }
void ClearServiceSessionTexts() {
  g_esid.clear();
  for (QString& s : g_computerInfo) s.clear();
  for (QString& s : g_nonSSIDInfo) s.clear();
}
void SetComputerInfoText(const QString& value, bool enciphered) { StoreUnlessEmpty(g_computerInfo[enciphered], value); }
QString GetComputerInfoText(bool enciphered) { return g_computerInfo[enciphered]; }
void SetNonSSIDInfoText(const QString& value, bool enciphered) { StoreUnlessEmpty(g_nonSSIDInfo[enciphered], value); }
QString GetNonSSIDInfoText(bool enciphered) { return g_nonSSIDInfo[enciphered]; }

QString DeriveKeyText(const QString& seed) {
  if (seed.isEmpty()) return {};
  const QString a = KeySequence("Keys/DeriveKeyTextA", 10);
  const QString b = KeySequence("Keys/DeriveKeyTextB", 35);

  QString w = seed;
  std::reverse(w.begin(), w.end());
  int sum = 0;
  for (QChar c : seed) sum += c.unicode();
  for (QChar c : b) {
    // The text grows with each insertion, so the divisor changes and the order of b matters. For
    // the seed "AB", w starts as "BA" and sum is 131; a character of code 50 gives 181 % 2 = 1 and
    // goes to index 0.
    const int position = (c.unicode() + sum) % w.size();  // 1-based; 0 inserts in front
    w.insert(std::max(position - 1, 0), c);
  }

  QString result;
  result.reserve(w.size());
  for (int k = 0; k < w.size(); ++k) {
    const int e = w.at(k).unicode();
    // Runs from 0 to 9, where 0 adds nothing. At k = 0 a code of 65 gives i = 6; if the sixth
    // character of a has code 50, added is 115, reversed 511, and 511 % 256 leaves 255.
    const int i = (k + e + 1) % 10;
    const int added = e + (i == 0 ? 0 : a.at(i - 1).unicode());
    QString digits = QString::number(added);
    std::reverse(digits.begin(), digits.end());
    result += QChar(digits.toInt() % 256);
  }
  return result;
}
