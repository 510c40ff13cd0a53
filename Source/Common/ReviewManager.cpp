#include "ReviewManager.h"

#include "FieldStore.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace {
const QString kLookupPrefix = QStringLiteral("LookupRequiresSave|");

bool IsAscii(QStringView text) {
  for (QChar c : text)
    if (c.unicode() >= 0x80) return false;
  return true;
}

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

// A name or key found without regard to case: two are equal when their lower-case texts (as
// QString::toLower gives them) are equal, and hash alike then. A text of plain characters is
// folded as it is hashed and compared, without a lower-case copy, and its hash is worked out
// once (names and keys are looked up for each of thousands of worksheets); any other text goes
// through the Unicode tables.
class TCaseless {
 public:
  explicit TCaseless(const QString& text) : FText(text) {
    uint64_t h = FoldedHash(FText, FPlain);
    if (!FPlain) {
      bool plainLower = false;
      h = FoldedHash(FText.toLower(), plainLower);
    }
    FHash = static_cast<size_t>(h);
  }
  bool operator==(const TCaseless& other) const {
    if (FHash != other.FHash) return false;
    if (!FPlain || !other.FPlain) return FText.toLower() == other.FText.toLower();
    const qsizetype n = FText.size();
    if (n != other.FText.size()) return false;
    const QChar* a = FText.constData();
    const QChar* b = other.FText.constData();
    for (qsizetype i = 0; i < n; ++i)
      if (a[i] != b[i] && AsciiLower(a[i].unicode()) != AsciiLower(b[i].unicode())) return false;
    return true;
  }
  size_t Hash() const { return FHash; }

 private:
  static constexpr uint64_t kOffset = 14695981039346656037ull, kPrime = 1099511628211ull;
  static constexpr uint64_t kOnes = 0x0001000100010001, kSigns = 0x0080008000800080;

  // The hash of the text with its capitals A..Z folded, four characters at a time; `plain` tells
  // whether every character is below 0x80 (else the folding means nothing, and the caller hashes
  // the lower-case text: the same function of the same characters, so equal texts hash alike).
  static uint64_t FoldedHash(const QString& text, bool& plain) {
    const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    uint64_t h = kOffset, any = 0;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
      uint64_t w;
      std::memcpy(&w, s + i, sizeof w);
      any |= w;
      // Bit 7 of a lane below 0x80 is set here when the lane is a capital; 0x20 is added to it.
      const uint64_t capitals = (w + kOnes * (0x80 - u'A')) & ~(w + kOnes * (0x80 - u'Z' - 1)) & kSigns;
      h = (h ^ (w + (capitals >> 2))) * kPrime;
    }
    for (; i < n; ++i) {
      any |= s[i];
      h = (h ^ AsciiLower(s[i])) * kPrime;
    }
    plain = (any & 0xFF80FF80FF80FF80) == 0;
    return h ^ (h >> 29);
  }
  QString FText;
  size_t FHash = 0;
  bool FPlain = true;
};

size_t qHash(const TCaseless& key, size_t seed = 0) { return key.Hash() ^ seed; }

// A lookup's name begins with the prefix, in any case; nearly always as it is written, which is
// checked first (the check without regard to case goes through the Unicode tables).
bool IsLookupName(const QString& name) {
  return name.startsWith(kLookupPrefix, Qt::CaseSensitive) || name.startsWith(kLookupPrefix, Qt::CaseInsensitive);
}

struct TRegistration {
  QString name;
  QString key;
  TFormClassReviewValidation validation;
};

bool PlainLookup(const TRegistration& e) { return e.validation.PageIndex == -1 && e.validation.Message.isEmpty(); }

// Registrations in registration order, found by name without regard to case, with the lines
// that save the lookups (name, then key, in registration order) kept as they are registered.
struct TRegistry {
  std::vector<TRegistration> entries;
  QHash<TCaseless, size_t> index;
  QStringList lookupLines;
  bool lookupLinesCurrent = true;  // else built again from the entries when next asked for
  bool lookupsPlain = true;        // no lookup has a screen or a message

  const TRegistration* Find(const QString& name) const {
    auto it = index.constFind(TCaseless{name});
    return it == index.constEnd() ? nullptr : &entries[*it];
  }
  const QStringList& LookupLines() {
    if (!lookupLinesCurrent) {
      lookupLines.clear();
      lookupsPlain = true;
      for (const TRegistration& e : entries) {
        if (!IsLookupName(e.name)) continue;
        lookupLines << e.name << e.key;
        lookupsPlain = lookupsPlain && PlainLookup(e);
      }
      lookupLinesCurrent = true;
    }
    return lookupLines;
  }
};

TRegistry& Registry() {
  static TRegistry registry;
  return registry;
}

// The review keys that still need review, without duplicates (compared without regard to case),
// with the indexes that answer whether a key, or a key beginning with it, is listed without going
// through the list (a roll-over marks a lookup of each of thousands of worksheets).
struct TReviewList {
  QStringList keys;
  std::multiset<QString> ordered;  // the keys in order: those beginning with a key follow it
  QHash<TCaseless, int> caseless;  // each key of plain characters, how often
  int otherKeys = 0;               // keys with other characters, whose case the index does not fold

  void Add(const QString& key, bool plain) {
    ordered.insert(key);
    if (plain)
      ++caseless[TCaseless(key)];
    else
      ++otherKeys;
  }
  void Reindex() {
    ordered.clear();
    caseless.clear();
    otherKeys = 0;
    for (const QString& key : keys) Add(key, IsAscii(key));
  }
  void Append(const QString& key, bool plain) {
    keys.append(key);
    Add(key, plain);
  }
  // Equal to a listed key without regard to case.
  bool Contains(const QString& key, bool plain) const {
    if (otherKeys == 0 && plain) return caseless.contains(TCaseless{key});
    return keys.contains(key, Qt::CaseInsensitive);
  }
  // A listed key begins with `key` (case counts).
  bool HasKeyBeginningWith(const QString& key) const {
    const auto it = ordered.lower_bound(key);
    return it != ordered.end() && it->startsWith(key, Qt::CaseSensitive);
  }
  // The key is listed, or a key beginning with it.
  bool Covers(const QString& key, bool plain) const { return Contains(key, plain) || HasKeyBeginningWith(key); }
};

TReviewList& ReviewList() {
  static TReviewList list;
  return list;
}

// The lines list the lookups as they are registered, in order, as SaveLookups gives them, each
// without a screen or message: loading them again would change nothing.
bool LookupsAsRegistered(const QStringList& list) {
  TRegistry& r = Registry();
  return r.LookupLines() == list && r.lookupsPlain;
}

// The review key of a name; empty when the name is not registered.
QString KeyOf(const QString& name) {
  const TRegistration* e = Registry().Find(name);
  return e ? e->key : QString();
}

bool KeyRequiresReview(const QString& key) { return !key.isEmpty() && ReviewList().Covers(key, IsAscii(key)); }

// Marks the key (when the name has one) unless it, or a key beginning with it, is listed; the
// return counts as modified unless it was listed.
void MarkKeyForReview(const QString& key) {
  if (!key.isEmpty()) {
    const bool plain = IsAscii(key);
    TReviewList& list = ReviewList();
    if (list.Covers(key, plain)) return;
    list.Append(key, plain);
  }
  DataModified = true;
}

void SetKeyRequiresReview(const QString& key) {
  if (key.isEmpty()) return;
  const bool plain = IsAscii(key);
  if (!ReviewList().Contains(key, plain)) ReviewList().Append(key, plain);
}
}  // namespace

void TReviewManager::RegisterValidation(const QString& name, const QString& key, int pageIndex,
                                        const QString& message) {
  if (!key.contains(QChar('|')) && (pageIndex < -1 || message.trimmed().isEmpty()))
    throw ENoValidationMessageProvidedException(
        ("qivo Internal Error: No validation error or page index provided for screen class " + name).toStdString());
  TRegistry& r = Registry();
  const TCaseless caseless(name);
  auto it = r.index.constFind(caseless);
  if (it != r.index.constEnd()) {
    TRegistration& e = r.entries[*it];
    if (IsLookupName(e.name) &&
        (e.key != key || e.validation.PageIndex != pageIndex || e.validation.Message != message))
      r.lookupLinesCurrent = false;
    e.key = key;
    e.validation = {pageIndex, message};
    return;
  }
  r.index.insert(caseless, r.entries.size());
  r.entries.push_back({name, key, {pageIndex, message}});
  const TRegistration& e = r.entries.back();
  if (r.lookupLinesCurrent && IsLookupName(name)) {
    r.lookupLines << e.name << e.key;
    r.lookupsPlain = r.lookupsPlain && PlainLookup(e);
  }
}

void TReviewManager::RegisterLookup(const QString& name, const QString& key) {
  RegisterValidation(kLookupPrefix + name, key, -1, QString());
}

QString TReviewManager::GetReviewKey(const QString& name) { return KeyOf(name); }

bool TReviewManager::RequiresReview(const QString& name) { return KeyRequiresReview(KeyOf(name)); }

bool TReviewManager::LookupRequiresReview(const QString& name) { return RequiresReview(kLookupPrefix + name); }

void TReviewManager::SetRequiresReview(const QString& name) { SetKeyRequiresReview(KeyOf(name)); }

void TReviewManager::SetLookupRequiresReview(const QString& name) { SetRequiresReview(kLookupPrefix + name); }

void TReviewManager::ClearRequiresReview(const QString& name) {
  const QString key = GetReviewKey(name);
  if (key.isEmpty()) return;
  TReviewList& list = ReviewList();
  if (list.keys.removeIf([&key](const QString& entry) { return entry.startsWith(key, Qt::CaseSensitive); }) > 0)
    list.Reindex();
}

void TReviewManager::ClearLookupRequiresReview(const QString& name) { ClearRequiresReview(kLookupPrefix + name); }

void TReviewManager::SaveReviewList(QStringList& list) { list = ReviewList().keys; }

void TReviewManager::LoadReviewList(const QStringList* list) {
  // The same list again (a return put back from the image just saved) leaves the indexes as
  // they are.
  if (list ? *list == ReviewList().keys : ReviewList().keys.isEmpty()) return;
  if (list)
    ReviewList().keys = *list;
  else
    ReviewList().keys.clear();
  ReviewList().Reindex();
}

void TReviewManager::SaveLookups(QStringList& list) { list = Registry().LookupLines(); }

void TReviewManager::LoadLookups(const QStringList& list) {
  if (LookupsAsRegistered(list)) return;
  // The lines come from a return file: only lookup names are taken, and only with a sub-key,
  // so a damaged file cannot re-register a screen or raise.
  for (qsizetype i = 0; i + 1 < list.size(); i += 2) {
    const QString& name = list[i];
    const QString& key = list[i + 1];
    if (!IsLookupName(name) || !key.contains(QChar('|'))) continue;
    RegisterValidation(name, key, -1, QString());
  }
}

void TReviewManager::GetFirstOutstandingReview(QStringList* list) {
  if (!list) return;
  list->clear();
  for (const TRegistration& e : Registry().entries) {
    if (e.key.contains(QChar('|')) || !RequiresReview(e.name)) continue;
    list->append(QString::asprintf("%.4d", e.validation.PageIndex) + e.validation.Message);
    return;
  }
}

QString TReviewManager::GetLookupPrefix() { return kLookupPrefix; }

void TReviewManager::Clear() {
  Registry() = TRegistry();
  ReviewList().keys.clear();
  ReviewList().Reindex();
}

// ---- routines ----------------------------------------------------------------------------

void MarkForReview(const QString& name) { MarkKeyForReview(KeyOf(name)); }

void MarkLookupForReview(const QString& name) { MarkKeyForReview(KeyOf(kLookupPrefix + name)); }

void RegisterAndMarkLookup(const QString& name, const QString& key) {
  // The name's key is the one just registered.
  TReviewManager::RegisterLookup(name, key);
  MarkKeyForReview(key);
}

void MarkReviewed(const QString& name) {
  if (!TReviewManager::RequiresReview(name)) return;
  TReviewManager::ClearRequiresReview(name);
  DataModified = true;
}

void MarkLookupReviewed(const QString& name) {
  if (!TReviewManager::LookupRequiresReview(name)) return;
  TReviewManager::ClearLookupRequiresReview(name);
  DataModified = true;
}

bool NeedsReview(const QString& name) { return TReviewManager::RequiresReview(name); }

bool LookupNeedsReview(const QString& name) { return TReviewManager::LookupRequiresReview(name); }

void FirstOutstandingReview(QStringList* list) { TReviewManager::GetFirstOutstandingReview(list); }

void SyncItem7ReviewMark() {
  if (!NeedsReview(QStringLiteral("TQ06_02")) && !NeedsReview(QStringLiteral("TQ06_05")))
    MarkReviewed(QStringLiteral("TQ06_01"));
}

void RegisterReviewItems() {
  struct TItem {
    const char* name;
    const char* key;
    int page;
    const char* message;
  };
  // Each item's main screen (with its page and message) followed by the screens and
  // pseudo-names of its parts, registered under sub-keys.
  static const TItem kItems[] = {
      {"TWelcome06a", "Personal details", 201, "Personal details"},
      {"TWelcome06d", "Postal address", 203, "Postal address"},
      {"TWelcome06f", "Home address", 204, "Home address"},
      {"TQEFT_00", "EFT", 226, "EFT details"},
      {"TWelcome06l", "EFT|details", -1, ""},
      {"TWelcome06i", "Spouse", 225, "Spouse details"},
      {"TWelcome06g", "Spouse|details", -1, ""},
      {"TWelcome07", "ConsentFTB", 228, "FTB Consent"},
      {"TWelcome08", "ConsentFTB|Consent", -1, ""},
      {"TQSTS_01a", "STS", 219, "STS election"},
      {"TQ03_03", "Q01", 501, "Item 1 && 3 - Salary and wages"},
      {"TQ03_03a", "Q01|Item 1 - occupation", -1, ""},
      {"TQ03_07", "Q01|Item 1 - Table", -1, ""},
      {"TQ03_10", "Q02", 601, "Item 2 - Allowances, earnings, tips, director's fees, etc"},
      {"TQ03_11", "Q02|Item 2 - Table", -1, ""},
      {"TQ03_08", "Q04", 701, "Item 4 - Employment terminaton payments"},
      {"TQ03_08a", "Q04|Worksheets", -1, ""},
      {"TQ01_02", "Q05", 801, "Item 5 - Kelvandian Government allowances and payments"},
      {"TQ01_03", "Q05|802", -1, ""},
      {"TQ02_01", "Q06", 901, "Item 6 - Kelvandian Government pensions and allowances"},
      {"TQ02_02", "Q06|902", -1, ""},
      {"TQ06_01", "Q07.EntryScreen", 1001, "Item 7 - Kelvandian annuities and superannuation income streams"},
      {"TQ06_02", "Q07.Super", 1002, "Item 7 - Kelvandian superannuation income streams"},
      {"TQ06_03", "Q07.Super|worksheetsSuper", -1, ""},
      {"TQ06_05", "Q07.Annuity", 1005, "Item 7 - Kelvandian annuities income streams"},
      {"TQ06_06", "Q07.Annuity|worksheetsAnnuity", -1, ""},
      {"TQ08_11", "Q08", 1101, "Item 9 - Attributed personal services income"},
      {"TQ08_12", "Q08|Item 9 - Table", -1, ""},
      {"TQ08_01", "Q09", 1201, "Item 10 - Total reportable fringe benefits amount"},
      {"TQ08_02", "Q09|Item 10 - Table", -1, ""},
      {"TQ09_01", "Q10", 1301, "Item 10 - Gross interest"},
      {"TQ09_02", "Q10|Item 10 - Table", -1, ""},
      {"TQ17_01", "Q11", 1401, "Item 11 - Dividends"},
      {"TQ17_02", "Q11|1402", -1, ""},
      {"TQ10_02", "Q12.Partnerships", 1502, "Item 13 - Partnerships"},
      {"TQ10_03", "Q12.Partnerships|1503", -1, ""},
      {"TQ10_05", "Q12.Partnerships|1504", -1, ""},
      {"TQ10_06", "Q12.Trusts", 1506, "Item 13 - Trusts"},
      {"TQ10_10", "Q12.Trusts|1507", -1, ""},
      {"TQManagedFunds01", "Managed Funds", 301, "Managed Funds"},
      {"TQManagedFunds01|prefill", "Managed Funds|prefill", 301, "Managed Funds"},
      {"TQPSI_01", "Q13", 1601, "Item 14 - Personal services income (PSI)"},
      {"TQPSI_04", "Q13|PSI determination test", -1, ""},
      {"TQPSI_06", "Q13|PSI unrelated clients test", -1, ""},
      {"TQPSI_07", "Q13|PSI employment test", -1, ""},
      {"TQPSI_08", "Q13|PSI business premises test", -1, ""},
      {"TQPSI_11", "Q13|Payment summary table", -1, ""},
      {"TQPSI_12", "Q13|Other PSI income table", -1, ""},
      {"TQPSI_13", "Q13|PSI deductions table", -1, ""},
      {"TQPSI_15", "Q13|PSI results test", -1, ""},
      {"TQPSI_16", "Q13|80% income test", -1, ""},
      {"TQ11_01", "Q14", 1701, "Item 15 - Net income or loss from business"},
      {"TQ11_02", "Q14|1703", -1, ""},
      {"TQ11_04", "Q14|Other business income table", -1, ""},
      {"TQ11_05", "Q14|Other business expenses table", -1, ""},
      {"TQ11_05.depr", "Q14|1727|Items|depr", -1, ""},
      {"TQ11_06", "Q14|1727", -1, ""},
      {"TQ11_09", "Q14|1706", -1, ""},
      {"TQLPD_01.Q14", "Q14|Low value pool", -1, ""},
      {"TQUCA_01.PP", "Q14|1727|Items|Pool|PP", -1, ""},
      {"TQUCA_01.NPP", "Q14|1727|Items|Pool|NPP", -1, ""},
      {"TQDNCBL_02", "Q15", 1801, "Item 16 - Deferred non-commercial business losses"},
      {"TQ12_01", "Q16", 1901, "Item 17 - Net farm management deposits or withdrawals"},
      {"TQCGT_01", "Q17", 2001, "Item 18 - Capital gains"},
      {"TQ14_01", "Q18", 2201, "Item 19 - Foreign entities"},
      {"TQ14_02", "Q18|2202", -1, ""},
      {"TQ14_03a", "Q18|2205", -1, ""},
      {"TQ14_04", "Q18|2203", -1, ""},
      {"TQ14_05", "Q18|2204", -1, ""},
      {"TQ14_07", "Q18|2206", -1, ""},
      {"TQ14_08", "Q18|2207", -1, ""},
      {"TQ15_09", "Q19", 2301, "Item 20 - Foreign source income and foreign assets or property"},
      {"TQForeignIncome_02", "Q19|2309", -1, ""},
      {"TQ15_10", "Q19|2302", -1, ""},
      {"TQ15_12", "Q19|2303", -1, ""},
      {"TQ15_10a", "Q19|2304", -1, ""},
      {"TQ15_12a", "Q19|2305", -1, ""},
      {"TQ15_13", "Q19|2306", -1, ""},
      {"TQ15_14", "Q19|2307", -1, ""},
      {"TQ15_16", "Q19|2308", -1, ""},
      {"TQ15_27", "Q19|2318", -1, ""},
      {"TQ15_21", "Q19|MULTI", -1, ""},
      {"TQ15_24", "Q19|MULTI|2312", -1, ""},
      {"TQForeignRentalProperty_01", "Q19|MULTI|2313", -1, ""},
      {"TQForeignIncome_01", "Q19|MULTI|2314", -1, ""},
      {"Q19.ForeignInterestReceived", "Q19|MULTI|ForeignInterestReceived", -1, ""},
      {"Q19.ForeignOffshoreBanking", "Q19|MULTI|ForeignOffshoreBanking", -1, ""},
      {"Q19.OtherForeignIncomeReceived", "Q19|MULTI|OtherForeignIncomeReceived", -1, ""},
      {"TQ16_01", "Q20", 2401, "Item 21 - Rent"},
      {"TQ16_01|prefill", "Q20|prefill", 2401, "Item 21 - Rent"},
      {"TQ16_02", "Q20|2403", -1, ""},
      {"TQ18_01", "Q21", 2501, "Item 22 - Bonuses from life insurance companies and friendly societies"},
      {"TQ18_02", "Q21|2502", -1, ""},
      {"TQ_FMISIncome", "Q23", 3002, "Item 23 - FMIS"},
      {"TQ19_01", "Q22b", 2603, "Item 24 - Other income"},
      {"TQ19_02", "Q22b|2604", -1, ""},
      {"TQ19_04", "Q22b|2606", -1, ""},
      {"TQ19_08", "Q22b|2607", -1, ""},
      {"TQ19_10", "Q22b|2609", -1, ""},
      {"TQPreFillDeductionsScreen", "DPF", 3601, "Pre-fill Deductions"},
      {"TQPlad", "DPP", 3601, "Pre-fill Deductions"},
      {"TQ21_01", "D01", 3601, "Item D1 - Work related car expenses"},
      {"TQ21_02", "D01|3602", -1, ""},
      {"TQ21_03", "D01|3603", -1, ""},
      {"TQ21_05", "D01|3605", -1, ""},
      {"TQ21_07", "D01|3607", -1, ""},
      {"TQ21_09", "D01|3609", -1, ""},
      {"TQ22_01", "D02", 3701, "Item D2 - Work related travel expenses"},
      {"TQ22_03", "D02|3702", -1, ""},
      {"TQ23_01", "D03", 3801,
       "Item D3 - Work related uniform, occupation specific or protective clothing, laundry and dry cleaning"},
      {"TQ23_03", "D03|3804", -1, ""},
      {"TQ24_01", "D04", 3901, "Item D4 - Work related self-education expenses"},
      {"TQ24_05", "D04|3903", -1, ""},
      {"TQ24_06", "D04|3904", -1, ""},
      {"TQ24_07", "D04|3905", -1, ""},
      {"TQ24_08", "D04|3906", -1, ""},
      {"TQ24_09", "D04|3907", -1, ""},
      {"TQ25_03", "D05", 4001, "Item D5 - Other work related expenses"},
      {"TQ25_04", "D05|4002", -1, ""},
      {"D5.Depn", "D05|4002|Depreciation", -1, ""},
      {"TQLPD_01", "D06", 4101, "Item D6 - Low value pool deduction"},
      {"TQLPD_01.D6", "D06|pool", -1, ""},
      {"TQ29_01", "D07", 4201, "Item D7 - Interest deductions"},
      {"TQ29_02", "D07|4203", -1, ""},
      {"TQ30_01", "D09", 4301, "Item D9 - Gifts or donations"},
      {"TQ30_02", "D09|4302", -1, ""},
      {"TQ32_01", "D10", 4501, "Item D10 - Cost of managing tax affairs"},
      {"TQ32_02", "D10|4502", -1, ""},
      {"TQ27_01", "D11", 4601, "Item D11 - Kelvandian film industry incentives"},
      {"TQ27_02", "D11|4602", -1, ""},
      {"TQ28_01", "D13", 4801, "Item D13 - Non-employer sponsored superannuation contributions"},
      {"TQ28_05", "D13|4804", -1, ""},
      {"TQPPD_01", "D14", 4901, "Item D14 - Deduction for project pool"},
      {"TFMISDeductionsCheck", "D15", 5901, "Item D15 - Forestry managed investment scheme deduction"},
      {"TQFMISDeductionsDetails", "D15|5902", -1, ""},
      {"TQ33_01", "D16", 5001, "Item D16 - Other deductions"},
      {"TQ33_02", "D16|5002", -1, ""},
      {"TQ26_01", "L01", 5101, "Item L1 - Tax losses of earlier income years claimed this income year"},
      {"TQL1_01", "L01|5102", -1, ""},
      {"TQR6_10", "T05", 5801, "Item T5 - Private health insurance"},
      {"TQr6_13", "T05|5803", -1, ""},
      {"TQEDU_01", "T06", 2801, "Item T6 - Education tax refund"},
      {"TQEDU_02", "T06|2802", -1, ""},
      {"TQEDU_03", "T06|2803", -1, ""},
      {"TQEDU_04", "T06|2804", -1, ""},
      {"TfmEditCCB", "T06", 2806, "Item T6 - 30% Child Care Tax Rebate"},
      {"TQT7_00", "T08", 6201, "Item T8 - Zone or Overseas forces"},
      {"TQ38_04", "T08|Item T8 - notional dependants table", -1, ""},
      {"TQ38_05", "T08|Item T8 - notional dependants table|Set this one only", -1, ""},
      {"TQT8_01", "T09", 6301, "Item T9 - 20% tax offset on net medical expenses over $1,500"},
      {"TQ40_01", "T09|Item T9 - table", -1, ""},
      {"TQ42_01", "T10", 6401, "Item T10 - Parent, spouse's parent or invalid relative"},
      {"TQ42_02", "T10|Item 10 - dependant details table", -1, ""},
      {"TQ42_03", "T10|Item 10 - proportion table", -1, ""},
      {"TQ42_04", "T10|Item 10 - proportion table|Set this one only", -1, ""},
      {"TQTotalFringeBenefitAmount_01", "IT1", 3111, "Item IT1 - Total reportable fringe benefits amount"},
      {"TQTotalFringeBenefitAmount_02", "IT1|Item IT1 - Table", -1, ""},
      {"TQEmployerSuperContributions_01", "IT2", 3121, "Item IT2 - Reportable employer superannuation contributions"},
      {"TQEmployerSuperContributions_02", "IT2|Item IT2 - Table", -1, ""},
      {"TQTaxFreeGovernmentPensions_01", "IT3", 3131, "Item IT3 - Tax free govenrment pensinos"},
      {"TQTaxFreeGovernmentPensions_02", "IT3|Item IT3 - Table", -1, ""},
      {"TQTargetForeignIncome_01", "IT4", 3141, "Item IT4 - Target foreign income"},
      {"TQTargetForeignIncome_02", "IT4|Item IT4 - Table", -1, ""},
      {"TQNetFinancialInvestmentLoss_01", "IT5", 3151, "Item IT5 - Net financial investment"},
      {"TQNetFinancialInvestmentLoss_02", "IT5|Item IT5 - Table", -1, ""},
      {"TQNetRentalPropertyLoss_01", "IT6", 3161, "Item IT6 - Net rental property loss"},
      {"TQNetRentalPropertyLoss_02", "IT6|Item IT6 - Table", -1, ""},
      {"TQChildSupportYouPaid_01", "IT7", 3171, "Item IT7 - Child support you paid"},
      {"TQChildSupportYouPaid_02", "IT7|Item IT7 - Table", -1, ""},
      {"TQ48_01", "M01", 7401, "Item M1 - Medicare levy reduction or exemption"},
      {"TQM2_01", "M02", 7501, "Item M2 - Medicare levy surcharge"},
      {"TQM2_02", "M02|Item M2 - fund details table", -1, ""},
      {"TQM2_11", "M02|Item M2 - fund details table|1", -1, ""},
      {"TQM2_13", "M02|Item M2 - fund details table|1|Set this one only", -1, ""},
      {"TQDownloadedHELPSFSSData", "HS1", 7906, "HELP/SFSS"},
      {"TQSuperLumpSum01", "SLS", 2901, "Super Lump Sum Payment"},
      {"TQSuperLumpSum02", "SLS|Worksheets", -1, ""},
  };
  for (const TItem& i : kItems)
    TReviewManager::RegisterValidation(QString::fromUtf8(i.name), QString::fromUtf8(i.key), i.page,
                                       QString::fromUtf8(i.message));
}
