// The computer information, the snapshot tables and the virtual-machine indicators, driven by a
// computer made of a table of files.

#include "FakeHostFiles.h"
#include "TestSupport.h"

#include "ComputerSnapshot.h"
#include "EncipheredComputerInfo.h"
#include "ProgramConfig.h"
#include "ProgramIdentity.h"
#include "VirtualMachineIndicators.h"
#include "XMLResources.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// A laptop with one NVMe disk holding the root file system, a second disk, a DVD drive, a
// network card, a mouse and a few processes and modules.
TFakeHostFiles Laptop() {
  TFakeHostFiles f;
  // Several entries are here to be passed over or cleaned: loop0 and the DVD drive must not count
  // as disks, the second processor's model name must not replace the first, and /proc/self is no
  // numbered process. In the board vendor the bar becomes an underscore and the bytes of the
  // registered sign are dropped, giving LENOVO_Inc.
  f.files = {
      {"/etc/os-release",
       "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION=\"12 (bookworm)\"\n"},
      {"/proc/sys/kernel/osrelease", "6.1.0-18-amd64\n"},
      {"/sys/class/dmi/id/sys_vendor", "LENOVO\n"},
      {"/sys/class/dmi/id/product_name", "20L5 & Co\n"},
      {"/sys/class/dmi/id/bios_vendor", "LENOVO\n"},
      {"/sys/class/dmi/id/bios_version", "N24ET76W (1.51 )\n"},
      {"/sys/class/dmi/id/board_vendor", "LENOVO|Inc\xc2\xae\n"},
      {"/sys/class/dmi/id/board_serial", "L1HF8AB01XY\n"},
      {"/proc/cpuinfo",
       "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 142\nmodel name\t: Intel(R) Core(TM) "
       "i5-8250U CPU @ 1.60GHz\nstepping\t: 10\n\nprocessor\t: 1\nmodel name\t: other\n"},
      {"/proc/self/mounts", "proc /proc proc rw 0 0\n/dev/nvme0n1p2 / ext4 rw 0 0\n/dev/sda1 /data ext4 rw 0 0\n"},
      {"/sys/class/block/nvme0n1/device/model", "SAMSUNG MZVLB256HAHQ-000L7\n"},
      {"/sys/class/block/nvme0n1/device/serial", "S41GNX0M123456\n"},
      {"/sys/class/block/nvme0n1/nvme0n1p2/partition", "2\n"},
      {"/sys/class/block/nvme0n1p2/partition", "2\n"},
      {"/sys/class/block/sda/device/vendor", "ATA\n"},
      {"/sys/class/block/sda/device/model", "WDC WD10EZEX-08W\n"},
      {"/sys/class/block/sda1/partition", "1\n"},
      {"/sys/class/block/sr0/device/vendor", "HL-DT-ST\n"},
      {"/sys/class/block/sr0/device/model", "DVDRAM GUD0N\n"},
      {"/sys/class/block/loop0/device/model", "loop\n"},
      {"/sys/class/drm/card0/device/vendor", "0x8086\n"},
      {"/sys/class/drm/card0/device/device", "0x5917\n"},
      {"/sys/class/drm/card0-eDP-1/status", "connected\n"},
      {"/sys/class/net/lo/carrier", "1\n"},
      {"/sys/class/net/wlp3s0/carrier", "1\n"},
      {"/sys/class/net/wlp3s0/address", "9c:b6:d0:12:34:56\n"},
      {"/proc/bus/input/devices",
       "I: Bus=0011\nN: Name=\"AT Translated Set 2 keyboard\"\nH: Handlers=sysrq kbd event0\n\n"
       "I: Bus=0011\nN: Name=\"TPPS/2 IBM TrackPoint\"\nH: Handlers=mouse0 event5\n"},
      {"/proc/1/comm", "systemd\n"},
      {"/proc/412/comm", "vmtoolsd.exe\n"},
      {"/proc/self/comm", "self\n"},
      {"/proc/modules", "iwlwifi 450560 1 iwlmvm, Live 0x0\nvboxguest 20480 0 - Live 0x0\n"},
  };
  f.links = {{"/sys/class/drm/card0/device/driver", "i915"}, {"/sys/class/net/wlp3s0/device/driver", "iwlwifi"}};
  return f;
}

}  // namespace

TEST(ComputerInfo, TheItemsComeFromTheHostAndNothingIdentifyingIsSent) {
  const TFakeHostFiles laptop = Laptop();
  TEncryptURL info(laptop);
  info.Gather();
  // K follows the mount table: / is on nvme0n1p2, a partition of nvme0n1, so that disk's model is
  // taken. J joins four fields of the first processor, and N is built from the card's 0x8086 and
  // 0x5917 without their 0x.
  EXPECT_EQ(info.Items,
            (QStringList{"A=Debian GNU/Linux 12 (bookworm)", "B=6.1.0-18-amd64", "C=12 (bookworm)", "D=Unknown",
                         "E=N24ET76W (1.51 )", "F=Unknown", "G=LENOVO_Inc", "H=Unknown",
                         "I=Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz", "J=GenuineIntel Family 6 Model 142 Stepping 10",
                         "K=SAMSUNG MZVLB256HAHQ-000L7", "L=Unknown", "M=i915", "N=PCI\\VEN_8086DEV_5917", "O="}));
  // The last disk's model, the adapter's driver; no hardware address, no serial.
  EXPECT_EQ(info.NetworkText,
            "<OtherData><AdditionalInfo><ZA><![CDATA[UnknownMacAddr]]></ZA><ZB><![CDATA[iwlwifi]]></ZB>"
            "<ZC><![CDATA[ATA WDC WD10EZEX-08W]]></ZC><ZD><![CDATA[Unknown]]></ZD></AdditionalInfo></OtherData>");
  QString nonSSID, computer, plainNonSSID, plainComputer;
  // All four results are strings passed out by position, so a swapped pair would still compile;
  // the plain computer text is the last.
  info.Encrypt(nonSSID, computer, plainNonSSID, plainComputer);
  EXPECT_TRUE(plainComputer.startsWith("<Data><CI><A><![CDATA[Debian GNU/Linux 12 (bookworm)]]></A><B>"));
  EXPECT_TRUE(plainComputer.endsWith("<O><![CDATA[]]></O></CI></Data>"));
  for (const char* secret : {"L1HF8AB01XY", "S41GNX0M123456", "9c:b6:d0"}) {
    EXPECT_FALSE(plainComputer.contains(secret));
    EXPECT_FALSE(plainNonSSID.contains(secret));
  }
}

TEST(ComputerInfo, AComputerThatAnswersNothingFallsBackToTheSystemVersion) {
  const TFakeHostFiles empty;
  TEncryptURL info(empty);
  info.Gather();
  ASSERT_EQ(info.Items.size(), 15);
  EXPECT_TRUE(info.Items[0].startsWith("A=")) << info.Items[0].toStdString();
  EXPECT_TRUE(info.Items[0].contains(" (Version ")) << info.Items[0].toStdString();
  for (int i = 1; i < 14; ++i) EXPECT_TRUE(info.Items[i].endsWith("=Unknown")) << info.Items[i].toStdString();
  EXPECT_TRUE(info.NetworkText.contains("<ZB><![CDATA[UnknownAdapterName]]></ZB><ZC><![CDATA[Unknown]]></ZC>"));
  EXPECT_EQ(FormatOSVersion({6, 1, 7600, "Windows 7", "Service Pack 1"}),
            "Windows 7 (Version 6.1 : Build 7600 : Service Pack 1)");
}

TEST(ComputerInfo, EnciphermentKnownAnswer) {
  // EncipherComputerInfoText takes no key; it derives one from this configured seed, so the seed
  // must be in place before the call.
  ProgramConfig::SetValue("Keys/ComputerInfoSeed", "Hk3vQ9zLw2Rm7Tp4Xa");
  // Blowfish ECB under MD5(DeriveKeyText(seed)); one whole block and a final block holding 3;
  // worked out apart from the program with the openssl command.
  EXPECT_EQ(EncipherComputerInfoText("<Data>abcde"),
            QStringLiteral("496A777A7550736C42614C574D315464526C686259513D3D"));
  EXPECT_EQ(EncipherComputerInfoText("<Data>abcde").size() % 2, 0);
}

namespace {
#ifdef __linux__
// The files of a computer, noting the nice value of the thread that reads them.
class TNiceNotingFiles : public IHostFiles {
 public:
  explicit TNiceNotingFiles(const IHostFiles& inner) : FInner(inner) {}
  // On Linux the nice value belongs to the thread, not the whole process, so the kernel's id of
  // the calling thread is asked for.
  static int NiceOfThisThread() { return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))); }
  std::optional<QByteArray> Read(const QString& path) const override {
    // Each read overwrites the value, so the test sees that of the last read; List and LinkName
    // note nothing.
    readerNice = NiceOfThisThread();
    return FInner.Read(path);
  }
  QStringList List(const QString& folder) const override { return FInner.List(folder); }
  QString LinkName(const QString& path) const override { return FInner.LinkName(path); }
  // Written by the gathering thread and read by the test, hence atomic, and mutable because Read
  // is const. The start value lies outside the range of nice values, -20 to 19, so a run in which
  // nothing was read fails the check.
  mutable std::atomic<int> readerNice{-100};

 private:
  // Held by reference and not owned: the wrapped files must outlive this object.
  const IHostFiles& FInner;
};
#endif
}  // namespace

TEST(ComputerInfo, TheThreadHandsTheTextsOverOnTheGuiThread) {
  // The texts are held outside the test, so clearing them first makes sure the ones checked below
  // come from this run.
  ClearServiceSessionTexts();
  const TFakeHostFiles laptop = Laptop();
#ifdef __linux__
  // The gathering gives way to the window: it reads at a lower weight than the GUI thread's.
  const TNiceNotingFiles files(laptop);
#else
  const IHostFiles& files = laptop;
#endif
  // A plain flag is enough, because the callback runs on this thread from within processEvents;
  // without the loop below turning the events it would never be set.
  bool done = false;
  StartComputerInfoThread(files, [&] { done = true; });
  QElapsedTimer wait;
  wait.start();
  while (!done && wait.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(done);
  EXPECT_TRUE(GetComputerInfoText(false).startsWith("<Data><CI><A>"));
  // Equal plain texts give equal enciphered ones, as ECB uses no starting value, so the stored
  // pair can be checked by enciphering the plain half again.
  EXPECT_EQ(GetComputerInfoText(true), EncipherComputerInfoText(GetComputerInfoText(false)));
  EXPECT_EQ(GetNonSSIDInfoText(true), EncipherComputerInfoText(GetNonSSIDInfoText(false)));
#ifdef __linux__
  const int guiNice = TNiceNotingFiles::NiceOfThisThread();
  EXPECT_GT(files.readerNice.load(), guiNice);
  // The gathering thread's value is 10 above the GUI thread's, and 19 is the highest there is: 0
  // gives 10, while 12 gives 19.
  EXPECT_EQ(files.readerNice.load(), std::min(guiNice + 10, 19));
#endif
}

// ---- the snapshot tables and the indicators --------------------------------------------------------

TEST(MachineSnapshot, TablesFollowTheConfiguration) {
  const TFakeHostFiles laptop = Laptop();
  const TQivoXMLResource config("WMIDatasetConfig", true);
  TWMIDatasets tables;
  tables.LoadAll(GetDatasets(config.Document()), laptop);
  ASSERT_EQ(tables.Tables().size(), 11u);
  const TDataTable* disks = tables.FindByName("Disk");
  ASSERT_NE(disks, nullptr);
  // The vendor is put before the model where the host has one, so sda reads ATA WDC WD10EZEX-08W.
  // The DVD drive and the loop device give no rows.
  EXPECT_EQ(disks->rows, (std::vector<QStringList>{{"SAMSUNG MZVLB256HAHQ-000L7"}, {"ATA WDC WD10EZEX-08W"}}));
  EXPECT_EQ(tables.FindByName("RunningTasks")->rows.size(), 2u);
  // The keyboard is left out: of the two input devices only the TrackPoint has a mouse handler.
  EXPECT_EQ(tables.FindByName("PointingDevice")->rows, (std::vector<QStringList>{{"TPPS/2 IBM TrackPoint"}}));
  // A configured table for which the host has nothing is still there, with no rows, so the pointer
  // can be followed; an unknown name gives null instead.
  EXPECT_EQ(tables.FindByName("SCSI")->rows.size(), 0u);
  EXPECT_EQ(tables.FindByName("disk"), nullptr);  // names are matched exactly

  // Values are cut to the column's size; a property the host lacks reads "<name> is null"; a
  // field of another type has no column and cancels every row.
  TFakeHostFiles one;
  one.files["/sys/class/dmi/id/sys_vendor"] = QByteArray(54, 'V');
  QDomDocument doc;
  doc.setContent(QStringLiteral(
      "<datasets><dataset name='Cut' wql='select Manufacturer, Colour from Win32_ComputerSystem'>"
      "<field name='Manufacturer' type='String' size='50'/><field name='Colour' type='string' size='50'/></dataset>"
      "<dataset name='Typed' wql='select Manufacturer from Win32_ComputerSystem'>"
      "<field name='Manufacturer' type='string' size='50'/><field name='Model' type='integer' size='4'/></dataset>"
      "<dataset name='Cut' wql='select Model from Win32_ComputerSystem'/></datasets>"));
  TWMIDatasets custom;
  custom.LoadAll(GetDatasets(doc), one);
  // Two datasets are named Cut and both are kept, but the lookup returns the first. Its first
  // field has the type String with a capital and still gets its column, so the type is compared
  // without regard to case.
  EXPECT_EQ(custom.FindByName("Cut")->rows, (std::vector<QStringList>{{QString(50, 'V'), "Colour is null"}}));
  EXPECT_TRUE(custom.FindByName("Typed")->rows.empty());
  EXPECT_EQ(custom.Tables().size(), 3u);
}

TEST(MachineIndicators, SignaturesScoreToTheCodes) {
  const TQivoXMLResource config("VirtualMachineConfig", true);
  const QDomElement root = GetVirtualMachines(config.Document());
  int vmware = 0;
  for (QDomElement vm = root.firstChildElement(); !vm.isNull(); vm = vm.nextSiblingElement())
    if (vm.attribute("name") == "VMware")
      for (QDomElement d = vm.firstChildElement(); !d.isNull(); d = d.nextSiblingElement())
        vmware += d.childNodes().count();
  // The cases below are worked out against this total, so a signature added to or taken from the
  // configuration can move them to other codes.
  EXPECT_EQ(vmware, 21);

  struct Case {
    const char* name;
    QStringList matches;
    const char* code;
  };
  // Builds n different matches, such as T.f.v0=VMware, with the kind after the equals sign.
  const auto lines = [](const char* kind, int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << QString("T.f.v%1=%2").arg(i).arg(kind);
    return out;
  };
  // The matches are weighed against the kind's total: 19 of 21 is about 90 percent and gives A, 18
  // of 21 is about 86 percent and gives I, so the limit lies between them. For XPMode, 2 of 10
  // gives N and 1 of 10 gives V. Matches of two kinds give Y, and none at all gives Z.
  for (const Case& c : {Case{"firmware only", lines("VMware", 1), "Q"}, Case{"19 of 21", lines("VMware", 19), "A"},
                        Case{"18 of 21", lines("VMware", 18), "I"}, Case{"2 of 10", lines("XPMode", 2), "N"},
                        Case{"1 of 10", lines("XPMode", 1), "V"},
                        Case{"two kinds", lines("VMware", 1) + lines("virtualbox", 1), "Y"}, Case{"none", {}, "Z"}}) {
    TVMChecks checks;
    checks.Matches = c.matches;
    checks.Score(root);
    EXPECT_EQ(checks.Code, c.code) << c.name;
  }

  // On the laptop: the VMware tools process and a VirtualBox module name... only the process
  // matches exactly (a module name is none of the driver names the configuration lists).
  const TFakeHostFiles laptop = Laptop();
  const TQivoXMLResource datasets("WMIDatasetConfig", true);
  TWMIDatasets tables;
  tables.LoadAll(GetDatasets(datasets.Document()), laptop);
  TVMChecks checks;
  checks.RunSignatureChecks(tables, root);
  EXPECT_EQ(checks.Matches, QStringList{"RunningTasks.name.vmtoolsd.exe=VMware"});
  checks.Score(root);
  EXPECT_EQ(checks.Code, "Q");
}

TEST(MachineIndicators, ProcessorProbesGiveTheFlagWord) {
  struct Case {
    const char* vendor;
    const char* flags;
  };
  for (const Case& c :
       {Case{"", "0"}, Case{"Microsoft Hv", "2048"}, Case{"VMwareVMware", "4096"}, Case{"KVMKVMKVM", "1024"}}) {
    TFailedChecks results;
    TLowLevelChecks::RunFor(c.vendor, results);
    EXPECT_EQ(QString::number(FailedTestsFlags(results)), c.flags) << c.vendor;
  }
  // Each check number adds its own bit and the order does not matter: 2 and 3 give 2048 + 4096 =
  // 6144, and 1 brings 1024 more, making 7168.
  EXPECT_EQ(FailedTestsFlags({2, 3}), 6144);
  EXPECT_EQ(FailedTestsFlags({2, 3, 1}), 7168);
  // The machine's own answer is one of the four.
  QString code, flags;
  GetMachineIndicators(code, flags);
  EXPECT_EQ(code.size(), 1);
  EXPECT_TRUE(QStringList({"0", "1024", "2048", "4096"}).contains(flags)) << flags.toStdString();
}
