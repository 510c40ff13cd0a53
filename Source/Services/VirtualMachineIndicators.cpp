/*
 * Compares the machine's snapshot tables with the signatures in an XML document and asks the
 * processor for its hypervisor. RunSignatureChecks writes each hit into Matches as text ending in
 * "=" and the kind, and Score reads the kinds back from there, so it has to run second and with
 * the same root. The processor probes are kept apart and do not affect the code.
 * GetMachineIndicators loads both documents and the tables, runs the checks and hands out the two
 * texts.
 */
#include "VirtualMachineIndicators.h"

#include "ComputerSnapshot.h"
#include "HostInfo.h"
#include "XMLResources.h"

#include <QSet>

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

// Direct children only; elements of the same name deeper down are not found. A null parent gives
// an empty list.
QList<QDomElement> Children(const QDomElement& parent, const QString& tag) {
  QList<QDomElement> out;
  for (QDomElement e = parent.firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag)) out << e;
  return out;
}

// A missing attribute reads as an empty text, so the checks below treat missing and empty alike.
QString Attr(const QDomElement& e, const char* name) { return e.attribute(QString::fromLatin1(name)); }

bool SingleHolds(const TDataTable& table, const QDomElement& check) {
  const QString field = Attr(check, "field"), value = Attr(check, "value");
  if (field.isEmpty() || value.isEmpty()) return false;
  const int column = table.Column(field);
  if (column < 0) return false;
  for (const QStringList& row : table.rows)
    if (row[column].compare(value, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Holds when one row matches in all the listed fields. The key field picks the row, and the first
// row with the key's value decides: if another field differs there, later rows are not tried.
bool MultipleHolds(const TDataTable& table, const QDomElement& check) {
  const QString key = Attr(check, "key");
  const QList<QDomElement> fields = Children(check, QStringLiteral("field"));
  QString keyValue;
  bool keyFound = false;
  for (const QDomElement& f : fields)
    if (Attr(f, "name") == key) {
      keyValue = Attr(f, "value");
      keyFound = true;
      break;
    }
  if (!keyFound || key.isEmpty() || keyValue.isEmpty()) return false;
  const int keyColumn = table.Column(key);
  if (keyColumn < 0) return false;
  for (const QStringList& row : table.rows) {
    if (row[keyColumn].compare(keyValue, Qt::CaseInsensitive) != 0) continue;
    for (const QDomElement& f : fields) {
      const int column = table.Column(Attr(f, "name"));
      if (column < 0 || row[column].toLower() != Attr(f, "value").toLower()) return false;
    }
    return true;
  }
  return false;
}

}  // namespace

// Any other root gives a null element, which has no children, so no kind matches and the code
// becomes "Z".
QDomElement GetVirtualMachines(const QDomDocument& document) {
  const QDomElement root = document.documentElement();
  return root.tagName() == QLatin1String("virtualMachines") ? root : QDomElement();
}

void TVMChecks::RunSignatureChecks(const TWMIDatasets& tables, const QDomElement& root) {
  Matches.clear();
  for (const QDomElement& vm : Children(root, QStringLiteral("virtualMachine"))) {
    const QString kind = Attr(vm, "name");
    for (const QDomElement& dataset : Children(vm, QStringLiteral("dataset"))) {
      const TDataTable* table = tables.FindByName(Attr(dataset, "name"));
      if (!table) continue;
      const QList<QDomElement> multiple = Children(dataset, QStringLiteral("multipleCheck"));
      // Multiple checks take precedence: a dataset that has one is judged by those alone.
      if (multiple.isEmpty()) {
        for (const QDomElement& check : Children(dataset, QStringLiteral("singleCheck")))
          if (SingleHolds(*table, check))
            Matches << QStringLiteral("%1.%2.%3=%4").arg(table->name, Attr(check, "field"), Attr(check, "value"), kind);
        continue;
      }
      for (const QDomElement& check : multiple)
        if (MultipleHolds(*table, check)) {
          // last() needs a non-empty list, which holds here because MultipleHolds is true only
          // after finding the key among these fields.
          const QList<QDomElement> fields = Children(check, QStringLiteral("field"));
          Matches << QStringLiteral("%1.%2.MultiCheck=%3").arg(table->name, Attr(fields.last(), "name"), kind);
        }
    }
  }
}

void TVMChecks::Score(const QDomElement& root) {
  QStringList kinds;
  QSet<QString> seen;
  for (const QString& m : Matches) {
    const QString kind = m.mid(m.indexOf(QLatin1Char('=')) + 1);
    // Kinds are compared without regard to case, so "Abc" and "abc" count as one; a blank kind
    // counts as none.
    if (kind.trimmed().isEmpty() || seen.contains(kind.toLower())) continue;
    seen.insert(kind.toLower());
    kinds << kind;
  }
  if (kinds.isEmpty()) {
    Code = QStringLiteral("Z");
    return;
  }
  if (kinds.size() > 1) {
    Code = QStringLiteral("Y");
    return;
  }
  for (const QDomElement& vm : Children(root, QStringLiteral("virtualMachine"))) {
    if (Attr(vm, "name").compare(kinds.first(), Qt::CaseInsensitive) != 0) continue;
    const QString tag = Attr(vm, "HighRangeTag");
    const QChar letter = tag.isEmpty() ? QLatin1Char(' ') : tag.front();
    // Counts every check listed for the kind, including those of datasets whose table was not
    // found, so missing tables lower the percentage.
    int defined = 0;
    for (const QDomElement& d : Children(vm, QStringLiteral("dataset")))
      defined += static_cast<int>(Children(d, QStringLiteral("multipleCheck")).size() +
                                  Children(d, QStringLiteral("singleCheck")).size());
    const double p = defined == 0 ? 0.0 : static_cast<double>(Matches.size()) / defined * 100.0;
    // With the tag "A" and 4 checks defined, 4 matches give 100 % and "A", 2 give 50 % and "I" (8
    // on), and 0.5 of 4 or less would fall below 20 % and give "Q" (16 on).
    const int offset = p >= 90.0 ? 0 : p >= 20.0 ? 8 : 16;
    Code = QString(QChar(letter.unicode() + offset));
    return;
  }
  // Reached only when the matched kind has no entry under this root, as when Score is given
  // another document than the signature checks.
  Code = QStringLiteral(" ");
}

void TVMChecks::Run(const TWMIDatasets& tables, const QDomElement& root) {
  RunSignatureChecks(tables, root);
  Score(root);
  LowLevelResults.clear();
  TLowLevelChecks::Run(LowLevelResults);
}

QString TLowLevelChecks::HypervisorVendor() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  // Bit 31 of ECX in CPUID leaf 1 says that a hypervisor is present. Without it the vendor leaf
  // has no defined meaning, so it is not read.
  if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & (1u << 31))) return {};
  // __get_cpuid would refuse this leaf, since it lies above the highest basic leaf it checks
  // against; the plain macro does not check.
  __cpuid(0x40000000, a, b, c, d);
  // Twelve characters from EBX, ECX and EDX, in that order, and a closing zero that fromLatin1
  // needs to find the end.
  char vendor[13] = {};
  std::memcpy(vendor, &b, 4);
  std::memcpy(vendor + 4, &c, 4);
  std::memcpy(vendor + 8, &d, 4);
  return QString::fromLatin1(vendor).trimmed();
#else
  return {};
#endif
}

// Clears the list first, so it holds only this call's answer: nothing for an empty vendor,
// otherwise exactly one code, since the two prefixes exclude each other.
void TLowLevelChecks::RunFor(const QString& vendor, TFailedChecks& results) {
  results.clear();
  if (vendor.isEmpty()) return;
  const bool virtualPC = vendor.startsWith(QLatin1String("Microsoft Hv"));
  const bool vmware = vendor.startsWith(QLatin1String("VMwareVMware"));
  if (virtualPC) results.push_back(2);
  if (vmware) results.push_back(3);
  if (!virtualPC && !vmware) results.push_back(1);
}

void TLowLevelChecks::Run(TFailedChecks& results) { RunFor(HypervisorVendor(), results); }

qint32 FailedTestsFlags(const TFailedChecks& results) {
  qint32 flags = 0;
  // Combining with "or" makes a repeated code harmless, and an unknown code adds nothing.
  for (quint8 code : results) flags |= code == 1 ? 0x400 : code == 2 ? 0x800 : code == 3 ? 0x1000 : 0;
  return flags;
}

void GetMachineIndicators(const IHostFiles& files, QString& virtualMachine, QString& failedTests) {
  const TQivoXMLResource vmConfig(QStringLiteral("VirtualMachineConfig"), true);
  const TQivoXMLResource datasetConfig(QStringLiteral("WMIDatasetConfig"), true);
  TWMIDatasets tables;
  tables.LoadAll(GetDatasets(datasetConfig.Document()), files);
  TVMChecks checks;
  checks.Run(tables, GetVirtualMachines(vmConfig.Document()));
  virtualMachine = checks.Code;
  // A lone code 2 gives 0x800 and so the text "2048"; no hypervisor gives "0", not an empty text.
  failedTests = QString::number(FailedTestsFlags(checks.LowLevelResults));
}

void GetMachineIndicators(QString& virtualMachine, QString& failedTests) {
  GetMachineIndicators(RealHostFiles(), virtualMachine, failedTests);
}
