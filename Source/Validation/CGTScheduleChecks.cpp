// The capital gains tax schedule: its amounts by part and label, the totals its lodgment tags
// carry, the small-business concessions and discount, the losses applied, the scrip-for-scrip
// and roll-over answers. Each schedule worksheet is read where it is stored.

#include "SectionCheckTools.h"
#include "SectionChecks.h"

#include "CGTAnswers.h"
#include "Identifiers.h"
#include "ValidationErrors.h"
#include "ValidationPredicates.h"
#include "Worksheets.h"

#include <vector>

namespace {

// Tests each stored capital gains worksheet for amounts out of range or not in whole dollars, for
// totals that do not add up and for answers that contradict each other. CheckCGTSchedule walks
// through the worksheets and hands each one to CheckSchedule, which wraps its reader in a
// TSchedule and sends its findings through Add. The messages carry no worksheet number, so the
// same mistake in two schedules is reported twice in the same words. CGTScheduleThresholdMet
// decides whether two of the totals are compared at all.
constexpr int CGTKind = 469, CGTScreen = 2001;
// An amount equal to the limit still passes, since the tests use greater than.
constexpr double ScheduleLimit = 999999999999.0;

// Fixes the screen, so callers give the message first and may leave out the item and the
// alternative number.
void Add(int msg, const QString& item = QString(), int alt = 0) { Report(msg, CGTScreen, item, alt); }

// Keeps only a reference to the reader and must not outlive it.
struct TSchedule {
  const TFieldReader& w;
  double V(int f) const { return w.Val(f); }
  double V0(int f) const { return w.Val0(f); }
  double Sum(std::initializer_list<int> fields) const { return w.SumVal0(fields); }
  // A sum of amounts against a total of the schedule, exactly.
  void Total(std::initializer_list<int> fields, int total, int msg) const {
    if (AmountsDiffer(Sum(fields), V(total))) Add(msg);
  }
  // For a part: every amount above the limit, then every amount that is not whole dollars.
  void Part(const std::vector<int>& fields, const char* item) const {
    // Only the upper side is tested, so a negative amount does not trigger 5107.
    for (int f : fields)
      if (V0(f) > ScheduleLimit) Add(5107, item);
    for (int f : fields)
      if (NotDollars(w, f)) Add(5122, item);
  }
};

// Both ends are included: Range(735, 737) gives three fields. If last is below first the result is
// empty.
std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int f = first; f <= last; ++f) v.push_back(f);
  return v;
}

void CheckSchedule(const TFieldReader& w) {
  const TSchedule s{w};
  s.Part(Range(711, 731), "Capital gains schedule - Part A");
  // Fields 711 to 731 form three columns, so every third number belongs to the same total, and
  // some fields from 1167 to 1176 join them. With 100 in 711, 50 in 714 and nothing else in the
  // column, 732 must be 150.
  s.Total({711, 1173, 714, 717, 720, 723, 1168, 726, 729}, 732, 6845);
  s.Total({712, 1171, 715, 718, 721, 1174, 724, 1172, 727, 730}, 733, 6846);
  s.Total({713, 1167, 716, 719, 722, 1175, 725, 1170, 728, 731}, 734, 6847);
  s.Part(Range(735, 737), "Capital gains schedule - Part B");
  s.Total({735, 1169, 736, 1176, 737}, 738, 6848);

  const std::pair<std::vector<int>, const char*> partD[] = {
      {Range(739, 741), "Capital gains schedule - Part D - Labels E-G"},
      {Range(743, 745), "Capital gains schedule - Part D - Labels I-K"},
      {Range(747, 749), "Capital gains schedule - Part D - Labels M-N"}};
  // Part is not used here because it would finish one label group before the next. These loops
  // test the limit for all groups first and whole dollars afterwards.
  for (const auto& [fields, item] : partD)
    for (int f : fields)
      if (s.V0(f) > ScheduleLimit) Add(5107, item);
  for (const auto& [fields, item] : partD)
    for (int f : fields)
      if (NotDollars(w, f)) Add(5122, item);
  // The Part D amounts are added down the columns here, and the first group is also added across
  // into 742. Changing 739 therefore affects both 1101 and 742.
  s.Total({739, 743, 747}, 1101, 6849);
  s.Total({740, 744, 748}, 1102, 6850);
  s.Total({741, 745, 749}, 1103, 6851);
  s.Total({739, 740, 741}, 742, 6852);
  s.Part(Range(1105, 1110), "Capital gains schedule - Part E");
  s.Total({1105, 1108}, 1111, 6853);
  s.Total({1106, 1109}, 1112, 6854);
  s.Total({1107, 1110}, 1113, 6855);
  s.Part({1114, 1115}, "Capital gains schedule - Part F");
  s.Part(Range(1116, 1124), "Capital gains schedule - Part G");
  s.Part(Range(1125, 1130), "Capital gains schedule - Part H");
  s.Part({1132, 1133}, "Capital gains schedule - Part I");

  const char* labelJ = "Capital gains schedule - Part J - Label J";
  const char* labelK = "Capital gains schedule - Part J - Label K";
  if (s.V0(1134) > ScheduleLimit) Add(5107, labelJ);
  if (LongerThan(w, 1135, 1)) Add(5107, labelK);
  if (BadTextChars(w, 1135)) Add(5109, labelK);
  if (NotDollars(w, 1134)) Add(5122, labelJ);
  if (w.Filled(1135) && !FirstCharIn(w, 1135, "GORSU")) Add(5135, "CGT - Part J - Label K", 15116);
  for (int f : {1137, 1138, 1139})
    if (s.V0(f) > ScheduleLimit) Add(5107, "Capital gains schedule - Part K");

  if (s.V0(1142) > 999) Add(5107, "Capital gains schedule - Part L - Label F");
  if (s.V0(1144) > 99999999999.0) Add(5107, "Capital gains schedule - Part L - Label H");
  if (s.V0(1145) > 99999999999.0) Add(5107, "Capital gains schedule - Part L - Label I");
  if (s.V0(1146) > ScheduleLimit) Add(5107, "Capital gains schedule - Part L - Label J");
  if (s.V0(1147) > ScheduleLimit) Add(5107, "Capital gains schedule - Part L - Label K");
  if (s.V0(1150) > ScheduleLimit) Add(5107, "Capital gains schedule - Part L - Label M");
  for (int f : {1146, 1147})
    if (NotDollars(w, f)) Add(5122, "Capital gains schedule - Part L - Labels J-K");
  if (NotDollars(w, 1150)) Add(5122, "Capital gains schedule - Part L - Label M");
  const QString otherPartyTFN = w.Text(1143);
  // Blanks are ignored for the length only; the validity test gets the text as it was read.
  if (RemoveAllBlanks(otherPartyTFN).size() > 9) Add(5107, "GBP - Tax File Number");
  if (!IsValidTFN(otherPartyTFN)) Add(5119, "GBP - Tax File Number");

  for (auto [f, item] : {std::pair{1157, "Capital gains schedule - Part O - Label Q"},
                         std::pair{1160, "Capital gains schedule - Part O - Label S"}})
    if (s.V0(f) > ScheduleLimit) Add(5107, item);
  for (auto [f, item] : {std::pair{1157, "Capital gains schedule - Part O - Label Q"},
                         std::pair{1160, "Capital gains schedule - Part O - Label S"}})
    if (NotDollars(w, f)) Add(5122, item);
  if (s.V0(1163) > ScheduleLimit) Add(5107, "Capital gains schedule - Part P - Label U");
  if (s.V0(1166) > ScheduleLimit) Add(5107, "Capital gains schedule - Part P - Label W");
  if (NotDollars(w, 1163)) Add(5122, "Capital gains schedule - Part P - Label U");
  if (NotDollars(w, 1166)) Add(5122, "Capital gains schedule - Part O - Label W");

  // Losses applied, concessions and net gains.
  if (s.V0(732) < s.V0(1101)) Add(6066);
  if (s.V0(733) < s.V0(1102)) Add(6067);
  if (s.V0(734) < s.V0(1103)) Add(6068);
  // The extra dollar leaves room for rounding. With 1001 in 1108 the bound is 501.5, so 501 passes
  // and 502 is reported.
  if (s.V0(1116) > s.V0(1108) * 0.5 + 1) Add(6077);
  if (s.V0(1118) > s.V0(1110) * 0.5 + 1) Add(6078);
  // In this column 1115 comes off before halving: 1000 in 1109 and 200 in 1115 allow up to 401.
  if (s.V0(1117) > (s.V0(1109) - s.V0(1115)) * 0.5 + 1) Add(6079);
  if (s.V0(1108) < s.Sum({1116, 1119, 1122})) Add(6082);
  if (s.V0(1109) < s.Sum({1115, 1117, 1120, 1123})) Add(6083);
  if (s.V0(1110) < s.Sum({1118, 1121, 1124})) Add(6084);
  if (AmountsDiffer(s.V0(1125), s.Sum({1116, 1119, 1122}))) Add(6085);
  // Includes 1114, which the test of 1109 above leaves out. The complete total is then held
  // against 1106 plus 1109.
  if (AmountsDiffer(s.V0(1126), s.Sum({1114, 1115, 1117, 1120, 1123}))) Add(6086);
  if (s.V0(1125) > s.Sum({1105, 1108})) Add(6087);
  if (s.V0(1126) > s.Sum({1106, 1109})) Add(6088);
  if (AmountsDiffer(s.V0(1127), s.Sum({1118, 1121, 1124}))) Add(6089);
  if (s.V0(1127) > s.Sum({1107, 1110})) Add(6090);
  // What remains after concessions: 100 in 1105 and 400 in 1108 less 200 in 1125 requires 300 in
  // 1128.
  if (AmountsDiffer(s.V0(1128), s.Sum({1105, 1108}) - s.V0(1125))) Add(6091);
  if (AmountsDiffer(s.V0(1129), s.Sum({1106, 1109}) - s.V0(1126))) Add(6092);
  if (AmountsDiffer(s.V0(1130), s.Sum({1107, 1110}) - s.V0(1127))) Add(6093);
  if (w.Positive(1132) && (w.Positive(720) || w.Positive(721) || w.Positive(722))) Add(6094);
  // Less than half a cent counts as nothing left, so a tiny remainder from floating-point sums
  // does not set off the message.
  if (w.Positive(1133) && s.Sum({1128, 1129, 1130}) > 0.005) Add(6096);
  if (w.Positive(1133) && s.Sum({1105, 1106, 1107, 1108, 1109, 1110}) > 0) Add(6097);
  if (w.NotPositive(1134) && w.Filled(1135)) Add(6101);
  if (w.Checked(1136) && (w.Empty(1137) || w.Empty(1138))) Add(6103);
  if (w.NotChecked(1136) && w.AnyFilled({1137, 1138, 1139})) Add(6104);
  // Below the threshold, 174 and 169 are not compared with the schedule's own totals.
  const bool thresholdMet = CGTScheduleThresholdMet();
  if (thresholdMet && AmountsDiffer(s.V0(174), s.Sum({1128, 1129, 1130}))) Add(6125);
  if (AmountsDiffer(s.V0(175), s.Sum({1132, 1133}))) Add(6196);
  if (w.Filled(1153)) Add(6225);
  if (w.AnyFilled({747, 748, 749})) Add(6251);
  if (s.V0(738) < s.V0(742)) Add(6252);
  if (thresholdMet && AmountsDiffer(s.V0(169), s.Sum({732, 733, 734}))) Add(6253);
  if (s.V0(1108) > s.Sum({723, 726, 729, 1168})) Add(6254);
  if (s.V0(1109) > s.Sum({724, 727, 730, 1172})) Add(6255);
  if (s.V0(1110) > s.Sum({725, 728, 731, 1170})) Add(6256);
  // Ties in with the Part E totals: 500 in 732 less 200 in 1101 requires 300 in 1111, which must
  // also equal 1105 plus 1108.
  if (AmountsDiffer(s.V0(1111), s.V0(732) - s.V0(1101))) Add(6257);
  if (AmountsDiffer(s.V0(1112), s.V0(733) - s.V0(1102))) Add(6258);
  if (AmountsDiffer(s.V0(1113), s.V0(734) - s.V0(1103))) Add(6259);

  // Scrip for scrip (part L) and the ownership questions.
  const std::initializer_list<int> partL = {1140, 1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148, 1149, 1150};
  // Leaves out 1140 and 1141, so 1141 filled alone gives 6202 but not 6204.
  const std::initializer_list<int> partLDetails = {1142, 1143, 1144, 1145, 1146, 1147, 1148, 1149, 1150};
  if (w.AnyFilled(partL)) Add(6202);
  if (w.NotChecked(1140) && w.AnyFilled(partLDetails)) Add(6204);
  if (w.Checked(1140)) {
    // The else chain reports 6220 once at most. Fields 1142, 1144 and 1147 may be empty but not
    // filled with zero or less, whereas 1143 must be filled.
    if (w.Filled(1142) && !(s.V0(1142) > 0))
      Add(6220);
    else if (w.Empty(1143) || (w.Filled(1147) && !(s.V0(1147) > 0)))
      Add(6220);
    else if (w.Filled(1144) && !(s.V0(1144) > 0))
      Add(6220);
  }
  for (int f : {1142, 1143, 1144, 1145})
    if (NotAnInteger(w, f)) Add(5143);
  if (w.NotChecked(1148) && w.Filled(1150)) Add(6221);
  if (w.Checked(1148) && !(s.V0(1150) > 0)) Add(6222);
  if (w.Filled(1151) || w.Filled(1152)) Add(6223);
  if (w.Filled(1155) || w.Filled(1156)) Add(6225);
}

}  // namespace

// Exactly 10000 does not meet the threshold; either amount above it, or a Yes to the event
// question, is enough.
bool CGTScheduleThresholdMet() {
  return GetFieldVal(174) > 10000 || GetFieldVal(169) > 10000 || GetFMISEventAnswer().IsYes();
}

void CheckCGTSchedule() {
  const int count = GetWorksheetCount(CGTKind);
  // Worksheets are numbered from 1, and a count of zero reports nothing. The temporary reader
  // lives until CheckSchedule returns, so the reference held by TSchedule stays valid.
  for (int n = 1; n <= count; ++n) CheckSchedule(TStoredWorksheet(CGTKind, n));
}
