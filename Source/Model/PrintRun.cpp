/*
 * Decides which items of the print screen are preselected and which have data, and prints the
 * selected ones in order. RunPrintScreenJob loads the data module, attaches a TPrintRun to its
 * report system and calls Execute, which comes back through the two callbacks to BeforePrint and
 * Print. Print walks the return forms, the downloaded items and the other items. Items made up of
 * several reports have a method that prepares their data and runs the reports, and PageAdvance
 * sets up the page for the next item.
 */
#include "PrintRun.h"

#include "CoContributionIncomeTests.h"
#include "FieldStore.h"
#include "PrintDataPreparation.h"
#include "PrintedFormsGenerator.h"
#include "TaxEstimate.h"
#include "WorksheetView.h"
#include "WorksheetWindowKeeper.h"
#include "Worksheets.h"

#include <deque>

namespace {
bool Filled(int field) { return FieldNotEmpty(field); }
bool AnyFilled(std::initializer_list<int> fields) {
  for (int f : fields)
    if (FieldNotEmpty(f)) return true;
  return false;
}
bool AnyWorksheets(std::initializer_list<int> kinds) {
  for (int k : kinds)
    if (HasWorksheets(k)) return true;
  return false;
}
bool AnyTextNotEmpty(std::initializer_list<int> fields) {
  for (int f : fields)
    if (!GetFieldAsText(f).isEmpty()) return true;
  return false;
}

// The order is the print order, and PrintCGTWorksheets walks it twice, once to plan pages and once
// to print; both passes need the same order.
constexpr int kCGTKinds[] = {451, 452, 453, 454, 455, 456, 457, 458, 461, 1906, 1907};
constexpr int kFinancialInvestmentLossFields[] = {2717, 2718, 2719, 2720, 2721, 2722, 2738, 2739, 2740, 2741, 2742};
constexpr int kRentalPropertyLossFields[] = {2744, 2745, 2723, 2834};
constexpr int kSupplementFields[] = {
    146,  147,  148,  149, 1227, 150, 151, 152, 153, 154, 1229, 155, 156, 158, 159, 160, 388, 389, 390, 387, 163, 164,
    166,  165,  168,  383, 391,  392, 167, 171, 170, 174, 169,  175, 179, 182, 185, 180, 183, 186, 970, 187, 189, 190,
    191,  192,  194,  195, 196,  197, 198, 199, 200, 201, 202,  203, 204, 205, 206, 207, 79,  210, 211, 212, 213, 214,
    1437, 1467, 1304, 216, 217,  215, 94,  218, 219, 220, 221,  222, 887, 884, 955, 223, 224, 111, 107, 226};
constexpr int kBusinessFields[] = {1080, 1082, 1440, 1085, 1443, 1446, 1336, 176, 177, 1337, 1338, 826,
                                   827,  828,  131,  157,  261,  264,  284,  371, 387, 274,  364,  1339};
static_assert(std::size(kSupplementFields) == 86 && std::size(kBusinessFields) == 24);

template <size_t N>
bool AnyFilled(const int (&fields)[N]) {
  for (int f : fields)
    if (FieldNotEmpty(f)) return true;
  return false;
}

bool RentalDepreciationWorksheets() {
  for (int kind = 1725; kind <= 1824; ++kind)
    if (GetWorksheetCount(kind) > 0) return true;
  return false;
}

bool AnyCGTWorksheets() {
  for (int kind : kCGTKinds)
    if (HasWorksheets(kind)) return true;
  return false;
}

bool SCCIncomeAdjustments() { return AnyTextNotEmpty({2817, 2824, 2818, 2822, 2823}); }

// Preselects the worksheets as soon as one test succeeds. PrintWorksheets decides again report by
// report, so a report added there needs a matching test here to bring about the preselection.
bool WorksheetsDefault() {
  if (AnyFilled({405, 401, 402, 102, 403, 409, 508}) || AnyFilled({894, 895})) return true;
  if (HasWorksheets(799) || AnyWorksheets({1684, 1682, 1675, 1680})) return true;
  if (AnyFilled({447, 448, 847, 466, 474, 380, 425, 426, 582, 433, 839, 441, 442, 1394, 444,
                 807, 844, 443, 843, 493, 845, 429, 554, 556, 558, 560, 449, 450, 564,  566,
                 568, 570, 572, 453, 452, 830, 459, 408, 461, 510, 509, 813, 492, 480}))
    return true;
  if (LossesToApply()) return true;
  if (Filled(500) && FieldChecked(2)) return true;
  if (AnyWorksheets({16, 602, 605, 5})) return true;
  // A zero marker makes 2578 filled without an amount, so it is ruled out here and again before
  // EmployeeShareWorksheet is printed.
  if (Filled(2578) && GetFieldVal(2578) != ENTERED_ZERO) return true;
  if (AnyFilled({2055, 2100, 2101, 2102, 2114, 2594})) return true;
  if (HasWorksheets(1710) || HasLines(2430)) return true;
  if (AnyFilled({2630, 2631, 2638, 2661, 192, 2683})) return true;
  if (AnyFilled(kFinancialInvestmentLossFields) || Filled(2684) || AnyFilled(kRentalPropertyLossFields)) return true;
  return AnyFilled({2712, 2713, 2714, 2715});
}

// Holds when PrintSCCWorksheets would have at least one report to run; the conditions are the same
// in both places and have to change together.
bool SCCDefault() {
  if (!IsEligibleForSCC()) return false;
  return HasWorksheets(2023) || (SCCHasIncomeTestAmounts() && FieldChecked(2830)) || HasWorksheets(2064) ||
         Filled(2814) || SCCIncomeAdjustments();
}

}  // namespace

// The first string is the key that the functions below compare. For items without a branch of
// their own in PrintGroup it is also the name of the report, so renaming one here breaks both.
const std::vector<TPrintItem>& ReturnFormItems() {
  static const std::vector<TPrintItem> items{
      {"Taxreturnpages", "Tax return pages"},
      {"SupplementPages", "Supplement to the tax return"},
      {"Business", "Business and professional items schedule"},
      {"PaymentSummary", "Payment summary schedule"},
      {"EmploymentTermination", "Employment termination payments schedule"},
      {"SuperannuationLumpSum", "Superannuation lump sum payments schedule"},
      {"RentalProperty", "Rental property schedule"},
      {"CGTSchedule", "Capital gains tax schedule"},
      {"AdditionalInformation", "Schedules of additional information"},
      {"FamilyAgreement", "Family agreement"},
  };
  return items;
}

const std::vector<TPrintItem>& OtherPrintItems() {
  static const std::vector<TPrintItem> items{
      {"TaxCalculation", "Tax calculation"},
      {"Notes", "Notes"},
      {"Worksheets", "Worksheets"},
      {"CGT", "Capital gains worksheets"},
      {"DepreciationWorksheets", "Depreciation worksheets"},
      {"SCCWorksheets", "Super co-contribution worksheets"},
  };
  return items;
}

// Answers whether an item is selected by default; an unknown name gives false. This is kept apart
// from ItemHasData, which is asked while printing and may look at other fields for the same item.
bool DefaultPrintSelection(const QString& item) {
  const auto is = [&](const char* name) { return item == QLatin1String(name); };
  if (is("Taxreturnpages")) return true;
  if (is("SupplementPages"))
    return AnyFilled({79, 94, 111, 107, 226, 987, 2465, 2630, 1394}) ||
           (AnyFilled({894, 895}) && AnyFilled({582, 433}));
  if (is("Business"))
    return AnyFilled({1080, 1443, 1446, 1336, 1335, 387, 274, 381, 276, 277,  278, 279,  529, 364, 227,
                      230,  1339, 1342, 1343, 1344, 365, 366, 367, 369, 1345, 370, 1346, 371, 373});
  if (is("TaxCalculation")) return AnyFilled({671, 675});
  if (is("PaymentSummary")) return Filled(600);
  if (is("EmploymentTermination")) return GetWorksheetCount(1684) > 1;
  if (is("SuperannuationLumpSum")) return GetWorksheetCount(1682) > 1;
  if (is("RentalProperty")) return FieldChecked(137);
  if (is("FamilyAgreement")) return Filled(406);
  // Besides 1220, one of the two check marks or an amount of 10001 or more is needed: 10000 does
  // not preselect the schedule, 10001 does.
  if (is("CGTSchedule"))
    return Filled(1220) && (FieldChecked(2427) || FieldChecked(2769) || GetFieldVal(169, true) >= 10001 ||
                            GetFieldVal(983, true) >= 10001);
  if (is("AdditionalInformation")) {
    // Rows of 574 are seven cells wide. The division below is in floating point, so seven strings
    // are not enough but eight already count as more than one row.
    const QStringList* super = ListOf(574);
    return HasLines(2475) || AnyFilled({410, 840, 841, 541, 926, 2007, 974, 553, 842}) || FieldChecked(135) ||
           Filled(1324) || HasLines(2179) || (super && super->size() / 7.0 > 1) || HasOtherIncomeAttachments() ||
           Filled(2764);
  }
  if (is("Worksheets")) return WorksheetsDefault();
  if (is("Notes")) return Filled(399);
  if (is("CGT")) return AnyCGTWorksheets() || Filled(1201);
  if (is("DepreciationWorksheets")) return AnyWorksheets({11, 12, 10}) || RentalDepreciationWorksheets();
  if (is("SCCWorksheets")) return SCCDefault();
  return false;
}

// PrintGroup heeds the answer just for items printed by a report of their own name. Names not
// listed here give true, and SelectReport then decides whether there is a report.
bool ItemHasData(const QString& item) {
  const auto is = [&](const char* name) { return item == QLatin1String(name); };
  if (is("SupplementPages")) return AnyFilled(kSupplementFields);
  if (is("Business")) return AnyFilled(kBusinessFields);
  if (is("PaymentSummary")) return HasLines(600);
  if (is("EmploymentTermination")) return GetWorksheetCount(1684) > 1;
  if (is("SuperannuationLumpSum")) return GetWorksheetCount(1682) > 1;
  if (is("CGTSchedule")) return HasWorksheets(469);
  if (is("RentalProperty")) return HasWorksheets(4);  // no schedule of "No entries"
  if (is("FamilyAgreement")) return !GetFieldAsText(406).isEmpty();
  if (is("Notes")) return ListOf(399) != nullptr;
  return true;
}

bool IsLandscapeItem(const QString& item) {
  return item == QLatin1String("CGTSchedule") || item == QLatin1String("CGT") ||
         item == QLatin1String("DepreciationWorksheets");
}

QString TPrintSelection::First() const {
  const QStringList all = All();
  return all.isEmpty() ? QString() : all.first();
}

QString TPrintSelection::Last() const {
  const QStringList all = All();
  return all.isEmpty() ? QString() : all.last();
}

// Looks for the first place of the item, so names must not repeat across the groups: a repeated
// one would be given the successor of its first place. Unknown and last items give an empty
// string.
QString TPrintSelection::NextAfter(const QString& item) const {
  const QStringList all = All();
  const qsizetype i = all.indexOf(item);
  return i >= 0 && i + 1 < all.size() ? all[i + 1] : QString();
}

TPrintRun::TPrintRun(TPrintedFormsData& data, TPrintSelection selection)
    : FData(data), FSelection(std::move(selection)) {}

// The callbacks hold this object by pointer, so it must live until they are cleared.
// RunPrintScreenJob sees to that by declaring its TDetach after the run, so that the detaching
// happens before the run is destroyed.
void TPrintRun::Attach() {
  FData.QivoRvSystem.OnBeforePrint = [this](TReportOutput& out) { BeforePrint(out); };
  FData.QivoRvSystem.OnPrint = [this](TReportOutput& out) { Print(out); };
}

void TPrintRun::BeforePrint(TReportOutput& output) {
  if (IsLandscapeItem(FSelection.First())) output.SetOrientation(TPageOrientation::Landscape);
}

void TPrintRun::Print(TReportOutput& output) {
  FExecuted.clear();
  PrintGroup(FSelection.returnForms, output);
  PrintGroup(FSelection.downloaded, output);
  PrintGroup(FSelection.otherItems, output);
}

// An unknown report gives false and is not noted in FExecuted. The name is noted before the report
// runs, so one that throws is listed too. Frames are put on after the report is selected and
// before it runs.
bool TPrintRun::Execute(const QString& report, bool mark) {
  TReportProject& project = FData.QivoRvProject;
  if (!project.SelectReport(report)) return false;
  if (mark) BoxReportDataTexts(project, report);
  FExecuted << report;
  project.ExecuteReport(report);
  return true;
}

// The orientation is set before NewPage so that the new page starts with it. With Taxreturnpages
// and CGT selected, the first call goes to landscape and opens a page; the second returns to
// portrait and opens none.
void TPrintRun::PageAdvance(const QString& item, TReportOutput& output) {
  output.SetOrientation(TPageOrientation::Portrait);
  const QString next = FSelection.NextAfter(item);
  if (IsLandscapeItem(next)) output.SetOrientation(TPageOrientation::Landscape);
  if (item != FSelection.Last()) output.NewPage();
}

// Items made up of several reports have their own branch, which tests its data itself; the rest
// need ItemHasData. An item without data still reaches PageAdvance, while a name with no report
// skips it.
void TPrintRun::PrintGroup(const QStringList& items, TReportOutput& output) {
  for (const QString& item : items) {
    const bool hasData = ItemHasData(item);
    if (item == QLatin1String("DepreciationWorksheets")) {
      PrintDepreciationWorksheets();
    } else if (item == QLatin1String("SCCWorksheets")) {
      PrintSCCWorksheets();
    } else if (item == QLatin1String("Worksheets")) {
      PrintWorksheets();
    } else if (item == QLatin1String("AdditionalInformation")) {
      PrintAdditionalInformation();
    } else if (item == QLatin1String("CGT")) {
      PrintCGTWorksheets(output);
    } else if (hasData) {
      TReportProject& project = FData.QivoRvProject;
      if (!project.SelectReport(item)) continue;  // no report of that name: nothing, no new page
      BoxReportDataTexts(project, item);
      FExecuted << item;
      try {
        project.ExecuteReport(item);
      } catch (const std::exception&) {
        // A report that fails prints what it printed; the next item follows on a new page.
      }
    }
    PageAdvance(item, output);
  }
}

void TPrintRun::PrintDepreciationWorksheets() {
  if (AnyWorksheets({11, 12})) Execute(QStringLiteral("DepreciationWorksheetBusiness"), false);
  if (RentalDepreciationWorksheets()) Execute(QStringLiteral("DepreciationWorksheetRental"), false);
  if (HasWorksheets(10)) Execute(QStringLiteral("DepreciationWorksheetDeduction"), false);
}

void TPrintRun::PrintSCCWorksheets() {
  if (!IsEligibleForSCC()) return;
  if (HasWorksheets(2023)) Execute(QStringLiteral("SCC_JointIncomeGroup"), true);
  if (SCCHasIncomeTestAmounts() && FieldChecked(2830)) Execute(QStringLiteral("SCC_SolelyEarnedIncome"), true);
  if (HasWorksheets(2064)) Execute(QStringLiteral("SCC_Partnerships"), true);
  if (SCCIncomeAdjustments()) Execute(QStringLiteral("SCC_IncomeAdjustments"), true);
  if (Filled(2814)) Execute(QStringLiteral("SCC_Summary"), true);
}

// The order matters: the estimate runs before the foreign tax and losses lists are built from its
// amounts, and the generator runs after them, so that it finds the lists filled.
void TPrintRun::PrintWorksheets() {
  PrepareWorksheetPrintData();
  {
    // The estimate fills the amounts the worksheets show; it is not a change of the return.
    const bool modified = DataModified;
    CalcTaxEstimate();
    DataModified = modified;
  }
  PrepareForeignTaxCreditList();
  PrepareLossesAppliedList();
  bool placed = false;
  {
    // A non-resident's medical expenses are kept out of the worksheets and put back after.
    struct TMedicalExpenses {
      bool hidden = false;
      QStringList kept;
      ~TMedicalExpenses() {
        if (!hidden) return;
        const bool modified = DataModified;
        SetFieldLst(500, kept);
        DataModified = modified;
      }
    } medical;
    if (FieldChecked(3) && Filled(500)) {
      if (const QStringList* l = ListOf(500)) medical.kept = *l;
      medical.hidden = true;
      const bool modified = DataModified;
      SetFieldLst(500, QStringList());
      DataModified = modified;
    }
    TPrintedFormsGenerator generator;
    // The block ends before the reports run, so 500 is put back by then, and also if generation
    // throws. The second argument is true for the Worksheets report and false for
    // AdditionalInformationSchedules.
    placed = generator.Generate(FData.QivoRvProject, true);
  }
  if (placed) Execute(QStringLiteral("Worksheets"), false);
  if (Filled(2578) && GetFieldVal(2578) != ENTERED_ZERO) Execute(QStringLiteral("EmployeeShareWorksheet"), false);
  if (HasWorksheets(16)) Execute(QStringLiteral("DeductionforPPQ"), true);
  if (HasWorksheets(602)) Execute(QStringLiteral("BusinessDeductionPP"), true);
  if (HasWorksheets(605)) Execute(QStringLiteral("BusinessDeductionNPP"), true);
  {
    // 744, 745 and 746 are read with worksheet 1 of kind 17 in view, so their tests have to stay
    // within the life of this object.
    const TWorksheetView pools(17, 1);
    if (Filled(744)) Execute(QStringLiteral("BusinessSTSImmediateWriteOff"), true);
    if (Filled(745)) Execute(QStringLiteral("BusinessGeneralSTSPool"), true);
    // The amounts behind both losses are filled for a profit too: a loss worksheet is printed for
    // a loss, with the loss as its result.
    if (GetFieldVal(2683, false) > 0) Execute(QStringLiteral("NetFinancialInvestmentLossWorksheet"), true);
    if (GetFieldVal(2684, false) > 0) Execute(QStringLiteral("NetRentalPropertyLossWorksheet"), true);
    if (Filled(746)) Execute(QStringLiteral("BusinessLongLifeSTSPool"), true);
  }
  if (HasWorksheets(799)) Execute(QStringLiteral("TManagedFundsAll"), true);
  if (HasWorksheets(5)) Execute(QStringLiteral("TLowValuePool"), false);
  if (HasWorksheets(1684)) Execute(QStringLiteral("ETPWorksheet"), false);
  if (HasWorksheets(1675)) Execute(QStringLiteral("SuperIncomeStreamWorksheet"), false);
  if (HasWorksheets(1680)) Execute(QStringLiteral("NonSuperAnnuityWorksheet"), false);
  if (HasWorksheets(1682)) Execute(QStringLiteral("SuperLumpSumWorksheet"), false);
  if (Filled(2594)) Execute(QStringLiteral("ETRWorksheet"), false);
  // Each of the two reports is run once at most, however many participants there are. Worksheets
  // are counted from 1, but GetWorksheetFieldStr is given a position from 0, hence n - 1.
  bool initial = false, subsequent = false;
  for (int n = 1, count = GetWorksheetCount(1710); n <= count; ++n) {
    const QString participant = GetWorksheetFieldStr(1710, n - 1, 711);
    initial = initial || participant == QLatin1String("Initial participant");
    subsequent = subsequent || participant == QLatin1String("Subsequent participant");
  }
  if (initial) Execute(QStringLiteral("FMIS_INCOM_INI"), false);
  if (subsequent) Execute(QStringLiteral("FMIS_INCOM_SUB"), false);
}

// Both preparations have to come before Generate, or it would work with the lists of an earlier
// print. The report runs only if Generate returns true.
void TPrintRun::PrintAdditionalInformation() {
  PrepareAdditionalInformation();
  PrepareHousekeeperText();
  TPrintedFormsGenerator generator;
  if (generator.Generate(FData.QivoRvProject, false)) Execute(QStringLiteral("AdditionalInformationSchedules"), false);
}

// Walks the worksheets twice. The first pass queues an entry for each report to come, the second
// prints them and opens a page between two reports. Both must test 1102, 1105, 1199 and 803 in the
// same way, or the queue and the reports get out of step.
void TPrintRun::PrintCGTWorksheets(TReportOutput& output) {
  const TWorksheetWindowKeeper window;
  const auto load = [](int kind, int n) {
    // The cells must be in the window first, because the register list 1102 is built from them.
    CopyWorksheetCells(WorksheetRecords(kind), n);
    BuildCGTAssetRegisterList(kind);
  };
  // Planning: the orientation of each page that follows a printed worksheet report.
  std::deque<bool> landscape;
  bool choiceQueued = false;
  for (int kind : kCGTKinds) {
    ZeroWorksheetWindow();
    for (int n = 1, count = GetWorksheetCount(kind); n <= count; ++n) {
      load(kind, n);
      for (int list : {1102, 1105, 1199})
        if (HasLines(list)) landscape.push_back(true);
      if (!choiceQueued && HasLines(803)) {
        landscape.push_back(true);
        choiceQueued = true;
      }
    }
  }
  // The first report uses the page already open, so its entry goes. Four reports leave three
  // entries, which means three new pages and none after the last report.
  if (!landscape.empty()) landscape.pop_front();
  const auto nextOrientation = [&] {
    if (landscape.empty()) return;
    output.SetOrientation(landscape.front() ? TPageOrientation::Landscape : TPageOrientation::Portrait);
    landscape.pop_front();
    output.NewPage();
  };
  bool choicePrinted = false;
  for (int kind : kCGTKinds) {
    ZeroWorksheetWindow();
    const bool simple = kind == 1906 || kind == 1907;
    for (int n = 1, count = GetWorksheetCount(kind); n <= count; ++n) {
      load(kind, n);
      FData.LoadCGTData();
      if (HasLines(1102)) {
        FData.RefreshXMLData();
        Execute(QStringLiteral("CGTAssReg"), false);
        nextOrientation();
      }
      if (HasLines(1105)) {
        FData.RefreshXMLData();
        Execute(simple ? QStringLiteral("CGTSimpleWorksheet") : QStringLiteral("CGTWorksheet"), false);
        nextOrientation();
      }
      if (HasLines(1199)) {
        FData.RefreshXMLData();
        Execute(QStringLiteral("CGTNonAssWorksheet"), false);
        nextOrientation();
      }
      // The choice table appears once for all kinds, in step with choiceQueued in the first pass.
      if (HasLines(803) && !choicePrinted) {
        FData.RefreshXMLData();
        Execute(QStringLiteral("CapitalGainsChoiceTableSummary"), false);
        choicePrinted = true;
        nextOrientation();
      }
    }
    ZeroWorksheetWindow();
  }
  if (Filled(1201)) {
    // Says whether a worksheet has lines in 1102, 1105 or 1199. If so the short form begins on a
    // new landscape page, otherwise it takes the page already open.
    bool lists = false;
    for (int kind : kCGTKinds) {
      ZeroWorksheetWindow();
      for (int n = 1, count = GetWorksheetCount(kind); n <= count && !lists; ++n) {
        CopyWorksheetCells(WorksheetRecords(kind), n);
        lists = HasLines(1102) || HasLines(1105) || HasLines(1199);
      }
      ZeroWorksheetWindow();
    }
    if (lists) {
      output.SetOrientation(TPageOrientation::Landscape);
      output.NewPage();
    }
    Execute(QStringLiteral("TCGTShortForm"), false);
  }
}

// Data is loaded and refreshed before Execute, which calls back into the run while it works. The
// list of executed reports is handed over even when Execute returns false, so the caller can see
// how far it got.
bool RunPrintScreenJob(TPrintedFormsData& data, const TPrintSelection& selection, QString* error,
                       QStringList* executed) {
  data.LoadAllData();
  data.SetReportProject(0);
  TPrintRun run(data, selection);
  run.Attach();
  data.LoadDownloadedData(selection.downloaded);
  data.RefreshXMLData();
  struct TDetach {
    TReportSystem& system;
    ~TDetach() {
      system.OnBeforePrint = nullptr;
      system.OnPrint = nullptr;
    }
  } detach{data.QivoRvSystem};
  const bool ok = data.QivoRvSystem.Execute(error);
  if (executed) *executed = run.Executed();
  return ok;
}
