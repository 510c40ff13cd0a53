#pragma once
// The virtual-machine indicators sent with a lodgment: a one-letter code worked out from the
// signatures of known virtual machines (the compiled-in VIRTUALMACHINECONFIG) found in the
// snapshot tables (ComputerSnapshot.h), and a flag word of the processor-level probes. Nothing in
// the program acts on them; they are only sent.
//
// The code: "Z" no kind matched, "Y" two or more kinds; for one kind its letter (HighRangeTag)
// when at least 90 % of its checks matched, the letter 8 places on from 20 %, 16 places on
// below. The flag word: 0x400 a third monitor, 0x800 the Virtual PC family, 0x1000 VMware, as
// the processor reports them (CPUID); no probe library is loaded.

#include <QDomElement>
#include <QString>
#include <QStringList>
#include <vector>

class TWMIDatasets;
class IHostFiles;

QDomElement GetVirtualMachines(const QDomDocument& document);

using TFailedChecks = std::vector<quint8>;

class TVMChecks {
 public:
  // Signature checks, scoring, processor probes.
  void Run(const TWMIDatasets& tables, const QDomElement& root);
  // The two steps alone.
  void RunSignatureChecks(const TWMIDatasets& tables, const QDomElement& root);
  void Score(const QDomElement& root);
  QStringList Matches;
  QString Code;
  TFailedChecks LowLevelResults;
};

class TLowLevelChecks {
 public:
  // Appends 2 (Virtual PC family), 3 (VMware) and 1 (another monitor), in that order, for each
  // probe that answers yes.
  static void Run(TFailedChecks& results);
  // The same for a hypervisor vendor text as the processor reports it ('' when none).
  static void RunFor(const QString& hypervisorVendor, TFailedChecks& results);
  // The processor's hypervisor vendor text; '' on bare metal or another architecture.
  static QString HypervisorVendor();
};

// The flag word of the probe results.
qint32 FailedTestsFlags(const TFailedChecks& results);

// What the lodgment sends: VirtualMachine (the code) and FailedTests (the flag word as signed
// decimal text), worked out now from the machine's files.
void GetMachineIndicators(QString& virtualMachine, QString& failedTests);
void GetMachineIndicators(const IHostFiles& files, QString& virtualMachine, QString& failedTests);
