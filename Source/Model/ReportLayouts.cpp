#include "ReportLayouts.h"

#include "CGTSections.h"
#include "DownloadedSections.h"
#include "FieldCaptions.h"
#include "FormPageWriter.h"
#include "PrintedFormsDataModule.h"
#include "QivoConverter.h"
#include "QivoFields.h"
#include "ReturnFormPages.h"
#include "TaxEstimateLines.h"
#include "Worksheets.h"

#include <map>

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// ---- page geometry ---------------------------------------------------------------------------

constexpr double kMargin = 0.5;
constexpr double kBottomMargin = 0.6;
constexpr double kRowStep = 0.17;
constexpr double kTagWidth = 0.5;
constexpr double kValueWidth = 2.1;
constexpr double kTitleBarHeight = 0.24;

// ---- values ----------------------------------------------------------------------------------

QString AmountText(double value, bool whole) {
  static const QLocale grouping = [] {
    QLocale l(QLocale::English, QLocale::UnitedKingdom);
    return l;
  }();
  const bool cents = !whole && std::fabs(value - std::round(value)) >= 0.00005;
  return grouping.toString(value, 'f', cents ? 2 : 0);
}

// The answer boxes of the printed return: a text "-1" ticks the box, a "0" leaves it empty.
bool IsAnswerBox(const TRvColumn& column, const QString& text) {
  if (text == QLatin1String("-1")) return true;
  return text == QLatin1String("0") && (column.elsTag.isEmpty() || column.path.endsWith(QLatin1String("Yes")) ||
                                        column.path.endsWith(QLatin1String("No")));
}

// The text a listing shows for a value; empty when the line is left out.
QString ValueText(const TRvColumn& column, const QVariant& value) {
  if (!value.isValid()) return {};
  switch (column.type) {
    case TRvDataType::Boolean: return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    case TRvDataType::BCD: return AmountText(value.toDouble(), column.valueClass == QLatin1String("TQivoIntegerField"));
    case TRvDataType::DateTime: {
      const QDateTime d = value.toDateTime();
      if (!d.isValid() || d.date() == QDate(1899, 12, 30)) return {};
      return d.date().toString(QStringLiteral("dd/MM/yyyy"));
    }
    case TRvDataType::String: {
      QString text = value.toString();
      // "-1" ticks an answer box, "0" leaves it empty.
      if (IsAnswerBox(column, text)) return text == QLatin1String("-1") ? QStringLiteral("X") : QString();
      while (text.endsWith(QLatin1Char(' '))) text.chop(1);
      // An amount the model keeps as its text ("56012.50") reads as the other amounts do.
      static const QRegularExpression amount(QStringLiteral("^\\s*-?\\d{4,}\\.\\d\\d$"));
      if (amount.match(text).hasMatch()) return GroupedAmountText(text.trimmed().toDouble(), 2);
      return text;
    }
  }
  return {};
}

// ---- captions of the listings ---------------------------------------------------------------------

// The column of that path among the columns; null when there is none.
const TRvColumn* ColumnAt(const std::vector<TRvColumn>& columns, const QString& path) {
  for (const TRvColumn& c : columns)
    if (c.path == path) return &c;
  return nullptr;
}

// The two answer boxes of a question ("...Yes" and "...No", "GenderM" and "GenderF"): the stem
// and the answer each box gives.
struct TAnswerBox {
  QString stem;
  QString answer;
};
TAnswerBox AnswerBoxOf(const TRvColumn& c) {
  static const std::pair<const char*, const char*> endings[] = {{"Yes", "Yes"}, {"No", "No"}};
  if (c.valueClass != QLatin1String("TQivoStringField") && c.valueClass != QLatin1String("TQivoBooleanField"))
    return {};
  if (c.path == QLatin1String("GenderM")) return {QStringLiteral("Sex"), QStringLiteral("Male")};
  if (c.path == QLatin1String("GenderF")) return {QStringLiteral("Sex"), QStringLiteral("Female")};
  for (const auto& [ending, answer] : endings)
    if (const auto n = static_cast<qsizetype>(qstrlen(ending));
        c.path.endsWith(QLatin1String(ending)) && c.path.size() > n)
      return {c.path.left(c.path.size() - n), QLatin1String(answer)};
  return {};
}

// Values the listings leave out: texts the printed forms work with (the year texts, the
// declaration's tax agent), the second box of an answer that has a Boolean of its own or is
// given by Booleans, and the loss flags (shown with their amounts).
bool IsHelperValue(const std::vector<TRvColumn>& columns, const TRvColumn& c) {
  static const char* const internal[] = {
      "TaxAgentNumber",   "CurrentTaxYear",  "NextTaxYear",    "PrevTaxYear",   "TaxYearRange",      "TaxYearRange1",
      "FullTaxYearRange", "TaxYearMinusOne", "FullEndTaxYear", "TaxYearRange2", "PrevTaxYearRange2", "HasSpouseYes",
      "HasSpouseNo",      "TitleFull",       "FullName",       "SuperText",     "GenderMale",        "GrossRentLoss"};
  for (const char* name : internal)
    if (c.path == QLatin1String(name)) return true;
  const TAnswerBox box = AnswerBoxOf(c);
  if (!box.stem.isEmpty() && box.stem != QLatin1String("Sex")) {
    const TRvColumn* twin = ColumnAt(columns, box.stem);
    if (twin && twin->type == TRvDataType::Boolean) return true;
    // A question answered by two Booleans is shown once, by its Yes box, and not at all where a
    // value of the question's own name holds the answer.
    if (c.type == TRvDataType::Boolean) {
      if (twin) return true;
      const TRvColumn* yes = ColumnAt(columns, box.stem + QStringLiteral("Yes"));
      if (box.answer == QLatin1String("No") && yes && yes->type == TRvDataType::Boolean) return true;
    }
  }
  // The rental schedule's address in one line repeats the lines above it.
  if (c.path == QLatin1String("CompleteAddress") && ColumnAt(columns, QStringLiteral("AddressLine1"))) return true;
  if (c.valueClass == QLatin1String("TQivoStringField") && c.path.endsWith(QLatin1String("Loss"))) {
    const TRvColumn* amount = ColumnAt(columns, c.path.left(c.path.size() - 4));
    if (amount && amount->type == TRvDataType::BCD) return true;
  }
  return false;
}

// A code with the words it stands for: the payment summary schedule's natures and types ("B –
// business income"), the capital gains cost elements ("2A – Incidentals re holding and
// acquisition") and asset types ("SN - Non-active asset - Shares"); a business number in its
// groups ("51 824 753 556"); any other text as it is.
QString CodeInWords(const QString& path, const QString& text) {
  static const std::pair<const char*, const char*> natures[] = {{"P", "personal services income"},
                                                                {"B", "business income"}};
  static const std::pair<const char*, const char*> types[] = {{"V", "voluntary agreement"},
                                                              {"S", "labour hire or other specified payments"},
                                                              {"N", "withholding where ABN not quoted"},
                                                              {"A", "attributed personal services income"}};
  const auto words = [&](const auto& table) {
    for (const auto& [code, meaning] : table)
      if (text == QLatin1String(code)) return text + QStringLiteral(" – ") + QLatin1String(meaning);
    return text;
  };
  static const std::pair<const char*, const char*> costElements[] = {
      {"1", "Purchase/Acquisition cost"},
      {"1D", "Purchase by instalments"},
      {"2A", "Incidentals re holding and acquisition"},
      {"2B", "Incidentals re specific CGT event"},
      {"3A", "Costs of owning the asset"},
      {"3B", "Balancing charges"},
      {"4", "Capital costs to increase/preserve value"},
      {"5", "Capital costs to establish/maintain ownership"},
      {"6C", "Adjustments to the cost base"},
      {"6R", "Adjustments to the reduced cost base"},
      {"O", "Capital proceeds"}};
  if (path == QLatin1String("PaymentNature")) return words(natures);
  if (path == QLatin1String("PaymentType")) return words(types);
  if (path == QLatin1String("CostElement")) return words(costElements);
  if (path == QLatin1String("AssetType") && text.size() <= 2 && !text.isEmpty()) {
    const QString described = AssetTypeDescription(text);
    return described == QLatin1String("Other") ? text : described;
  }
  static const QRegularExpression abn(QStringLiteral("^\\d{11}$"));
  if (path.endsWith(QLatin1String("ABN")) && abn.match(text).hasMatch())
    return text.left(2) + QLatin1Char(' ') + text.mid(2, 3) + QLatin1Char(' ') + text.mid(5, 3) + QLatin1Char(' ') +
           text.mid(8);
  return text;
}

// The text a listing shows for value `i`: an answer box gives its answer, an amount shows
// "LOSS" after it when its loss flag is set.
QString ListingValueText(const std::vector<TRvColumn>& columns, const std::vector<QVariant>& values, size_t i) {
  const TRvColumn& c = columns[i];
  const QString raw = values[i].isValid() ? values[i].toString() : QString();
  const TAnswerBox box = AnswerBoxOf(c);
  if (!box.stem.isEmpty() && (raw == QLatin1String("-1") || raw == QLatin1String("0")))
    return raw == QLatin1String("-1") ? box.answer : QString();
  QString text = CodeInWords(c.path, ValueText(c, values[i]));
  if (c.type == TRvDataType::BCD && !text.isEmpty())
    for (size_t j = 0; j < columns.size() && j < values.size(); ++j)
      // The rental schedule's "GrossRentLoss" flags the net rent, not the gross rent.
      if (((columns[j].path == c.path + QStringLiteral("Loss") && c.path != QLatin1String("GrossRent")) ||
           (c.path == QLatin1String("GrossRentLessExpenses") && columns[j].path == QLatin1String("GrossRentLoss"))) &&
          values[j].toString() == QLatin1String("L"))
        text += QStringLiteral(" LOSS");
  return text;
}

// Amounts a listing prints only where there is one, as their screens leave them blank: the
// balancing adjustments of a rental property's depreciating assets (the schedule's totals hold
// 0 where no asset has one) and the amounts excluded from a capital gains cost base (the
// worksheet's rows hold 0 where none is excluded).
bool LeftOutWhenNothing(const QString& connection, const TRvColumn& c, const QString& text) {
  static const QHash<QString, QStringList> amounts{
      {QStringLiteral("DepreciationRentalHeader"),
       {QStringLiteral("Assessable"), QStringLiteral("AssessableShare"), QStringLiteral("Deductible"),
        QStringLiteral("DeductibleShare")}},
      {QStringLiteral("CGTSimpleWorksheet"), {QStringLiteral("ExcludeAmount"), QStringLiteral("ExcludedAmount")}},
      {QStringLiteral("CGTWorksheet"), {QStringLiteral("ExcludeAmount"), QStringLiteral("ExcludedAmount")}},
  };
  static const QRegularExpression nothing(QStringLiteral("^-?0(\\.0+)?$"));
  const auto it = amounts.constFind(connection);
  return it != amounts.constEnd() && it->contains(c.path) && nothing.match(text.trimmed()).hasMatch();
}

// A caption as printed: without the "$" that marks an amount kept as a text.
QString CaptionText(const QString& caption) { return caption.startsWith(QLatin1Char('$')) ? caption.mid(1) : caption; }

// Whether a listing's text answers a question.
bool IsAnswerText(const TRvColumn& c, const QString& text) {
  return c.type == TRvDataType::Boolean || text == QLatin1String("Yes") || text == QLatin1String("No");
}

struct TShownValue {
  size_t column;
  QString text;
};

// The values a listing shows of one row, with their texts: helper values and empty values left
// out; a ticked box and a question answered by a code letter read as words; of the values a
// screen asks as one question (a code and its two boxes, a type and the boxes that give it),
// the one that says most: a value in words before answers, else the first answer.
std::vector<TShownValue> ShownValues(const std::vector<TRvColumn>& columns, const std::vector<QVariant>& values,
                                     const std::vector<QString>& captions) {
  std::vector<TShownValue> shown;
  for (size_t i = 0; i < columns.size() && i < values.size() && i < captions.size(); ++i) {
    const TRvColumn& c = columns[i];
    // A value of the program's own bookkeeping has the caption "-".
    if (IsHelperValue(columns, c) || captions[i] == QLatin1String("-")) continue;
    QString text = ListingValueText(columns, values, i);
    if (text.isEmpty()) continue;
    if (text == QLatin1String("X") && values[i].toString() == QLatin1String("-1")) text = QStringLiteral("Yes");
    if (captions[i].endsWith(QLatin1Char('?')) && (text == QLatin1String("Y") || text == QLatin1String("N")))
      text = text == QLatin1String("Y") ? QStringLiteral("Yes") : QStringLiteral("No");
    // A table's cell that holds an amount as its text (a caption marked "$") reads as an amount.
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    if (captions[i].startsWith(QLatin1Char('$')) && number.match(text).hasMatch())
      text = GroupedAmountText(text.toDouble(), text.contains(QLatin1Char('.')) ? 2 : 0);
    shown.push_back({i, text});
  }
  std::vector<TShownValue> kept;
  for (const TShownValue& v : shown) {
    const TRvColumn& c = columns[v.column];
    if (!IsAnswerText(c, v.text)) {
      kept.push_back(v);
      continue;
    }
    bool outdone = false;
    for (const TShownValue& other : shown) {
      if (&other == &v || captions[other.column] != captions[v.column]) continue;
      // A value in words says more; of two answers the first stands.
      if (!IsAnswerText(columns[other.column], other.text) || &other < &v) outdone = true;
    }
    if (!outdone) kept.push_back(v);
  }
  // The taxpayer's share of an amount of a jointly held property ("InterestOnLoansShare") follows
  // the amount, as the schedule's screen shows each amount beside its share.
  const auto shareOf = [&](size_t amount) -> size_t {
    const QString share = columns[kept[amount].column].path + QStringLiteral("Share");
    for (size_t j = 0; j < kept.size(); ++j)
      if (columns[kept[j].column].path == share) return j;
    return kept.size();
  };
  std::vector<size_t> shareAt(kept.size(), kept.size());
  std::vector<bool> isShare(kept.size(), false);
  for (size_t i = 0; i < kept.size(); ++i)
    if (const size_t j = shareOf(i); j < kept.size() && j != i) {
      shareAt[i] = j;
      isShare[j] = true;
    }
  std::vector<TShownValue> ordered;
  ordered.reserve(kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    if (isShare[i]) continue;
    ordered.push_back(kept[i]);
    if (shareAt[i] < kept.size()) ordered.push_back(kept[shareAt[i]]);
  }
  return ordered;
}

// A record of downloaded dividends begins with the company that paid them and its account, as
// the dividends table of item 11 names its rows.
std::vector<TShownValue> LeadingNamesFirst(const QString& connection, const std::vector<TRvColumn>& columns,
                                           std::vector<TShownValue> shown) {
  if (connection != QLatin1String("SD")) return shown;
  const auto rank = [&](const TShownValue& v) {
    const QString& path = columns[v.column].path;
    return path == QLatin1String("FinancialInstitutionName") ? 0 : path == QLatin1String("CompanyName") ? 1 : 2;
  };
  std::stable_sort(shown.begin(), shown.end(),
                   [&](const TShownValue& a, const TShownValue& b) { return rank(a) < rank(b); });
  return shown;
}

// The captions the screens give the values the listings show most; any other value is named
// by its words.
const std::map<QString, QString>& FixedCaptions() {
  static const std::map<QString, QString> captions{
      {"TaxFileNumber", "Tax file number"},
      {"IsKelvandianResident", "Kelvandian resident"},
      {"IsKelvandianResidentYes", "Kelvandian resident"},
      {"IsKelvandianResidentNo", "Kelvandian resident"},
      {"NeedToLodgeInFuture", "Will you need to lodge a tax return in the future?"},
      {"LodgementReferenceNumber", "Lodgment reference"},
      {"LodgementId", "Lodgment receipt"},
      {"LodgementDate", "Date lodged"},
      {"LodgementTime", "Time lodged"},
      {"FamilyName", "Family name"},
      {"FirstName", "First given name"},
      {"GivenNames", "Given names"},
      {"OtherGivenNames", "Other given names"},
      {"ChangedName", "Has any part of your name changed since your last tax return?"},
      {"PreviousSurname", "Previous family name"},
      {"BirthDate", "Date of birth"},
      {"AreaCode", "Daytime phone number – area code"},
      {"PhoneNumber", "Daytime phone number"},
      {"NeedToLodge", "Need to lodge"},
      {"AddressChanged", "Has your postal address changed since your last tax return?"},
      {"HomeDifferentToPostal", "Is your home address different from your postal address?"},
      {"AddressDetails_Street1", "Address"},
      {"AddressDetails_Street2", "Address (second line)"},
      {"AddressDetails_Suburb", "Suburb or town"},
      {"AddressDetails_State", "State"},
      {"AddressDetails_Postcode", "Postcode"},
      {"AddressDetails_Country", "Country if not Kelvandia"},
      {"UseEFTThisYear", "Do you want to use EFT for your refund this year?"},
      {"BSBNumber", "BSB number"},
      {"AccountNumber", "Account number"},
      {"AccountName", "Account name"},
      {"NonOfTheReasonsApply", "None of the reasons apply"},
      {"AnyFutureYears", "Will you need to lodge a tax return for any future year?"},
      {"ReasonLine1", "Reason"},
      {"ReasonLine2", "Reason (continued)"},
      {"ReasonLine3", "Reason (continued)"},
      {"PayerABN", "Payer's Kelvandian business number"},
      {"PayerName", "Payer's name"},
      {"PaymentNature", "Nature of payment"},
      {"PaymentType", "Payment type"},
      {"TaxWithheld", "Tax withheld"},
      {"GrossPayment", "Gross payment"},
      {"TaxOffsetsAvailable", "Tax offsets available"},
      {"RefundText", "Result"},
      {"TotalRefund", "Amount"},
      {"CurrentDate", "Date"},
  };
  return captions;
}

// The model's row behind a column's path in an object: the names of nested objects come first,
// joined by "_". Null when there is none.
const TPropRow* PropRowAt(TModelObject& object, const QString& path) {
  for (const TPropRow& row : object.Props()) {
    const QLatin1String name(row.name);
    if ((row.kind == TPropRow::Value || row.kind == TPropRow::Alias) && path == name) return &row;
    if (row.kind == TPropRow::Object && path.size() > name.size() + 1 && path.startsWith(name) &&
        path[name.size()] == QLatin1Char('_'))
      if (TModelObject* nested = row.object(object))
        if (const TPropRow* found = PropRowAt(*nested, path.mid(name.size() + 1))) return found;
  }
  return nullptr;
}

// No field below this one is worked out by the model: a smaller number is a table cell's.
constexpr int kFirstCaptionedField = 20;

// The field a row loads its value from; 0 for the values that come from a table's cells, a
// download or the model's own working.
int FieldOfRow(const TPropRow& row) {
  if (row.number <= 0) return 0;
  if (row.load >= TLoad::S && row.load <= TLoad::Txt2) return row.number;
  if (row.load >= TLoad::FText && row.load <= TLoad::FAsset) return row.number;
  // Values the section works out itself that still stand for one field; the small numbers of
  // such values are the positions of the table cells they are worked out from.
  return row.load == TLoad::Calc && row.number >= kFirstCaptionedField ? row.number : 0;
}

// The kind of worksheet whose window a section reads; 0 for the sections of the return itself.
int SectionWorksheetKind(const QString& section) {
  static const std::pair<const char*, int> kinds[] = {
      {"RentalProperty", 4},
      {"LowValuePool", 5},
      {"DepreciationDeduction", 10},
      {"DepreciationBusiness", 11},
      {"DeductionforPPQ", 16},
      {"BusinessSTSImmediateWriteOff", 17},
      {"BusinessGeneralSTSPool", 17},
      {"BusinessLongLifeSTSPool", 17},
      {"CGTPartA", 469},
      {"CGTPartBtoD", 469},
      {"CGTPartEtoG", 469},
      {"CGTPartHtoJ", 469},
      {"CGTPartKtoN", 469},
      {"BusinessDeductionPP", 602},
      {"BusinessDeductionNPP", 605},
      {"ManagedFundsALL", 799},
      {"SuperIncomeStreamWorksheet", 1675},
      {"NonSuperAnnuityWorksheet", 1680},
      {"SuperLumpSumWorksheetOnly", 1682},
      {"EmploymentTerminationWorksheetOnly", 1684},
      {"FMISIncome", 1710},
      {"FMISIncomeInitial", 1710},
      {"DepreciationRental", 1725},
      {"EmployeeShareScheme", 1985},
      {"SuperCoContributionALL", 2023},
      {"Partnership", 2064},
  };
  for (const auto& [name, kind] : kinds)
    if (section == QLatin1String(name)) return kind;
  return 0;
}

// What a listing calls a column of a section, the first of: the caption the program keeps for
// the value (a figure the model works out, a table's cell); the caption the screens give its
// field (the estimate screen's lines among them); the caption of the downloaded element it
// holds; the caption the return's pages print it under; the caption of the few values of the
// printing's own; the item a screen counts the field among; the caption the program keeps for
// a field no screen shows. Empty when none is known.
QString KnownListingCaption(const TRvColumn& c, const QString& section, const TPropRow* row,
                            const TScreenCaptions& screens) {
  if (const QString caption = DefinedValueCaption(section, c.path); !caption.isEmpty()) return caption;
  if (row)
    if (const int field = FieldOfRow(*row); field > 0) {
      const QString caption = ScreenFieldCaption(screens, field, SectionWorksheetKind(section));
      if (!caption.isEmpty()) return caption;
      // The figures of the estimate screen.
      for (const TEstimateLine& line : TaxEstimateLines())
        if (line.field == field && line.style != TEstimateLine::Result) return QString::fromUtf8(line.caption);
    }
  if (row && row->element)
    if (const QString caption = DownloadedElementCaption(QLatin1String(row->element)); !caption.isEmpty())
      return caption;
  if (const QString caption = FormPageCaption(section, c.path); !caption.isEmpty()) return caption;
  const TAnswerBox box = AnswerBoxOf(c);
  const QString key = box.stem.isEmpty() ? c.path : box.stem;
  const std::map<QString, QString>& captions = FixedCaptions();
  if (auto it = captions.find(key); it != captions.end()) return it->second;
  if (auto it = captions.find(c.path); it != captions.end()) return it->second;
  if (const int field = row ? FieldOfRow(*row) : 0; field > 0 && !IsWorksheetWindowField(field)) {
    if (const QString caption = screens.itemFields.value(field); !caption.isEmpty()) return caption;
    if (const QString caption = DefinedFieldCaption(field); !caption.isEmpty()) return caption;
  }
  return {};
}

// The known caption, else the value's name in words.
QString ListingCaption(const TRvColumn& c, const QString& section, const TPropRow* row, const TScreenCaptions& screens,
                       bool* known = nullptr) {
  const QString caption = KnownListingCaption(c, section, row, screens);
  if (known) *known = !caption.isEmpty();
  if (!caption.isEmpty()) return caption;
  const TAnswerBox box = AnswerBoxOf(c);
  QString path = box.stem.isEmpty() ? c.path : box.stem;
  if (path.startsWith(QLatin1String("Record_"))) path = path.mid(7);
  return HumaniseName(path);
}

// The captions of the columns of a connection.
std::vector<QString> ColumnCaptions(TPrintedFormsData& data, const QString& connection,
                                    const std::vector<TRvColumn>& columns, const TScreenCaptions& screens,
                                    std::vector<bool>* known = nullptr) {
  bool totals = false;
  const QString section = TReportConnection::StripCollectionSuffix(connection, &totals);
  TModelObject* object = data.Model().ObjectByName(section);
  std::unique_ptr<TModelObject> item;
  if (object && object->AsCollection() && !totals) {
    item = object->AsCollection()->NewItem();
    object = item.get();
  }
  std::vector<QString> captions;
  captions.reserve(columns.size());
  std::vector<bool> found;
  for (const TRvColumn& c : columns) {
    bool isKnown = false;
    captions.push_back(ListingCaption(c, section, object ? PropRowAt(*object, c.path) : nullptr, screens, &isKnown));
    found.push_back(isKnown);
  }
  // The taxpayer's share of an amount of a jointly held property ("InterestOnLoansShare") is
  // named after the amount.
  for (size_t i = 0; i < columns.size(); ++i) {
    const QString& path = columns[i].path;
    if (found[i] || !path.endsWith(QLatin1String("Share"))) continue;
    for (size_t j = 0; j < columns.size(); ++j)
      if (found[j] && columns[j].path == path.chopped(5)) {
        captions[i] = captions[j] + QStringLiteral(" – your share");
        found[i] = true;
        break;
      }
  }
  if (known) *known = std::move(found);
  return captions;
}

// ---- the listing writer ------------------------------------------------------------------------

class TListingWriter {
 public:
  // A listing of one section puts it under the listing's title when it has none of its own.
  TListingWriter(TReportContext& context, QString title, bool singleSection = false)
      : FContext(context), FTitle(std::move(title)), FSingleSection(singleSection) {
    ReadHeaderValues();
  }

  // Begins the listing on the current page, or a form page on a page of its own.
  void Begin(const QString& bookmark = QString()) {
    TReportOutput& out = FContext.output;
    if (!out.Page().Empty()) out.NewPage();
    out.Page().bookmark = bookmark;
    StartPage(true);
  }

  void PrintSection(const QString& name) {
    TReportConnection items = FContext.data.Connection(name);
    const QString title = SectionTitle(name, FSingleSection ? FTitle : QString());
    if (!items.Section()) {
      TitleBar(title);
      Line(QStringLiteral("No entries"), false);
      return;
    }
    TitleBar(title);
    int printed = 0;
    if (items.IsCollection()) {
      const std::vector<TRvColumn> columns = items.GetCols();
      const int rows = items.Open();
      // A downloaded record whose row the user deleted from the return's table is listed as the
      // office sent it, marked as deleted.
      const std::vector<bool> deleted = DeletedDownloadedRecords(name);
      bool anyDeleted = false;
      int number = 0;
      for (int r = 0; r < rows; ++r) {
        const std::vector<QVariant> values = items.GetRow(r);
        if (!AnyValue(columns, values)) continue;
        const bool gone = static_cast<size_t>(r) < deleted.size() && deleted[static_cast<size_t>(r)];
        anyDeleted = anyDeleted || gone;
        Line(QStringLiteral("%1.").arg(++number) + (gone ? QStringLiteral("  Deleted from your return") : QString()),
             true);
        printed += ValueRows(name, columns, values);
      }
      TReportConnection totals = FContext.data.Connection(name + QStringLiteral("Collection"));
      const std::vector<TRvColumn> totalColumns = totals.GetCols();
      const std::vector<QVariant> totalValues = totals.GetRow(0);
      if (AnyValue(totalColumns, totalValues)) {
        if (AnyFigure(totals.Name(), totalColumns, totalValues))
          Line(anyDeleted ? QStringLiteral("Totals as downloaded, the deleted records included")
                          : QStringLiteral("Totals"),
               true);
        printed += ValueRows(totals.Name(), totalColumns, totalValues);
      }
    } else {
      printed = ValueRows(name, items.GetCols(), items.GetRow(0));
    }
    if (printed == 0) Line(QStringLiteral("No entries"), false);
    FY += 0.08;
  }

 private:
  double PageWidth() { return FContext.output.Page().Width(); }
  double PageBottom() { return FContext.output.Page().Height() - kBottomMargin; }
  double Right() { return PageWidth() - kMargin; }

  void ReadHeaderValues() {
    const auto read = [this](const char* section, const char* field) -> QString {
      TReportConnection c = FContext.data.Connection(QLatin1String(section));
      const std::vector<TRvColumn> cols = c.GetCols();
      const std::vector<QVariant> row = c.GetRow(0);
      for (size_t i = 0; i < cols.size() && i < row.size(); ++i)
        if (cols[i].fullName == QLatin1String(field)) return ValueText(cols[i], row[i]);
      return {};
    };
    FName = read("PersonalDetails", "FullName").trimmed();
    FTFN = read("GeneralTaxPayerInfo", "TaxFileNumber");
  }

  void StartPage(bool first) {
    FY = StartFormPage(FContext.output, FName, FTFN, first ? FTitle : FTitle + QStringLiteral(" (continued)"));
  }

  void NeedSpace(double height) {
    if (FY + height <= PageBottom()) return;
    FContext.output.NewPage();
    StartPage(false);
  }

  void TitleBar(const QString& title) {
    NeedSpace(kTitleBarHeight + kRowStep);
    TReportPage& page = FContext.output.Page();
    TReportItem& bar = page.AddRect(kMargin, FY, Right() - kMargin, kTitleBarHeight);
    bar.filled = true;
    bar.fillColor = 0xD9D9D9;
    bar.bordered = false;
    page.AddText(kMargin + 0.08, FY + 0.045, Right() - kMargin - 0.16, title, FormFont(9, true));
    FY += kTitleBarHeight + 0.06;
  }

  void Line(const QString& text, bool bold) {
    NeedSpace(kRowStep);
    FContext.output.Page().AddText(kMargin + kTagWidth, FY, Right() - kMargin - kTagWidth, text, FormFont(8, bold));
    FY += kRowStep;
  }

  static bool AnyValue(const std::vector<TRvColumn>& columns, const std::vector<QVariant>& values) {
    for (size_t i = 0; i < columns.size() && i < values.size(); ++i)
      if (!ValueText(columns[i], values[i]).isEmpty()) return true;
    return false;
  }

  // Whether a row shows an amount (a number, or an amount kept as a text, whose caption is marked
  // "$"): what a collection holds beside its rows is printed under the heading "Totals" only then
  // (a collection's title or message alone is no total).
  bool AnyFigure(const QString& connection, const std::vector<TRvColumn>& columns,
                 const std::vector<QVariant>& values) {
    const std::vector<QString>& captions = Captions(connection, columns);
    for (const TShownValue& shown : ShownValues(columns, values, captions))
      if (columns[shown.column].type == TRvDataType::BCD || captions[shown.column].startsWith(QLatin1Char('$')))
        return true;
    return false;
  }

  // The captions of a connection's columns, worked out once per listing.
  const std::vector<QString>& Captions(const QString& connection, const std::vector<TRvColumn>& columns) {
    auto it = FCaptions.find(connection);
    if (it != FCaptions.end() && it->second.size() == columns.size()) return it->second;
    if (!FScreens) FScreens = ScreenCaptions();
    return FCaptions[connection] = ColumnCaptions(FContext.data, connection, columns, *FScreens);
  }

  int ValueRows(const QString& connection, const std::vector<TRvColumn>& columns, const std::vector<QVariant>& values) {
    const std::vector<QString>& captions = Captions(connection, columns);
    int printed = 0;
    for (const TShownValue& shown : LeadingNamesFirst(connection, columns, ShownValues(columns, values, captions))) {
      const TRvColumn& c = columns[shown.column];
      const QString& text = shown.text;
      if (LeftOutWhenNothing(connection, c, text)) continue;
      // Figures stand at the right of their boxes, amounts kept as texts ("1,026.70") too.
      static const QRegularExpression amount(QStringLiteral("^-?\\d{1,3}(,\\d{3})*\\.\\d\\d$"));
      const bool right = c.type == TRvDataType::BCD || captions[shown.column].startsWith(QLatin1Char('$')) ||
                         amount.match(text).hasMatch();
      const double valueLeft = Right() - kValueWidth;
      const QString caption = CaptionText(captions[shown.column]);
      const double labelWidth = valueLeft - kMargin - kTagWidth - 0.1;
      const QStringList labels = WrapFormText(caption, labelWidth, 8);
      const QStringList lines = right ? QStringList{text} : WrapFormText(text, kValueWidth - 0.06, 8);
      const auto rows = std::max(labels.size(), lines.size());
      NeedSpace(kRowStep * static_cast<double>(rows));
      TReportPage& page = FContext.output.Page();
      if (!c.elsTag.isEmpty() && c.elsTag != QLatin1String("XXX")) {
        TReportItem& tag = page.AddText(kMargin, FY, kTagWidth - 0.05, c.elsTag, FormFont(7));
        tag.color = 0x606060;
      }
      for (qsizetype l = 0; l < labels.size(); ++l)
        page.AddText(kMargin + kTagWidth, FY + kRowStep * static_cast<double>(l), labelWidth, labels[l], FormFont(8))
            .truncate = false;
      for (qsizetype l = 0; l < lines.size(); ++l) {
        TReportItem& value = page.AddText(valueLeft, FY + kRowStep * static_cast<double>(l), kValueWidth, lines[l],
                                          FormFont(8, true), right ? TJustify::Right : TJustify::Left);
        value.dataText = true;
        value.truncate = false;
        if (FContext.report.boxDataTexts) {
          value.framed = true;
          // Framed texts keep clear of their frame.
          value.width -= 0.03;
          if (!right) value.left += 0.03;
        }
      }
      FY += kRowStep * static_cast<double>(rows);
      ++printed;
    }
    return printed;
  }

  // The section's own title; else the given one, else its name in words.
  static QString SectionTitle(const QString& name, const QString& otherwise);

  TReportContext& FContext;
  QString FTitle;
  bool FSingleSection;
  QString FName, FTFN;
  std::shared_ptr<const TScreenCaptions> FScreens;
  std::map<QString, std::vector<QString>> FCaptions;
  double FY = 0;
};

// The titles of the sections that have a name on the printed return.
const std::vector<std::pair<const char*, const char*>>& SectionTitles() {
  static const std::vector<std::pair<const char*, const char*>> titles{
      {"GeneralTaxPayerInfo", "Tax return details"},
      {"PersonalDetails", "Personal details"},
      {"PostalAddress", "Postal address"},
      {"HomeAddress", "Home address"},
      {"EFT", "Electronic funds transfer"},
      {"Salary", "Income – items 1 to 12"},
      {"Deductions", "Deductions – items D1 to D10"},
      {"Losses", "Losses and taxable income"},
      {"TaxOffsets", "Tax offsets"},
      {"TRPPrivateHealthInsurance", "Private health insurance policy details"},
      {"Medicare", "Medicare levy related items"},
      {"Adjustments", "Adjustments"},
      {"IncomeTests", "Income tests"},
      {"SpousePersonalDetails", "Spouse details – married or de facto"},
      {"SpouseIncome", "Spouse's income"},
      {"TaxpayerDeclaration", "Taxpayer's declaration"},
      {"PartnershipsTrusts", "Partnerships and trusts"},
      {"PSI", "Personal services income"},
      {"NetIncomeLossBusiness", "Net income or loss from business"},
      {"DeferredNonCommercialBusinessLosses", "Deferred non-commercial business losses"},
      {"FarmManagmentCapitalGains", "Net farm management deposits or withdrawals and capital gains"},
      {"CGTFMISRelated", "Capital gains from forestry managed investment schemes"},
      {"ForeignEntities", "Foreign entities"},
      {"ForeignIncome", "Foreign source income and foreign assets or property"},
      {"RentBonuses", "Rent and bonuses from life insurance companies"},
      {"OtherIncome", "Other income"},
      {"SupplementDeductions", "Supplementary deductions"},
      {"SupplementOffsets", "Supplementary tax offsets"},
      {"AdjustmentsAndCredit", "Adjustments and credit for interest on early payments"},
      {"BusinessPSI", "Business and professional items – personal services income"},
      {"BusinessP2toP7", "Business and professional items – items P2 to P7"},
      {"BusinessP8", "Business income and expenses – item P8"},
      {"BusinessP8Expenses", "Business expenses – item P8"},
      {"BusinessP8ReconItems", "Reconciliation items – item P8"},
      {"BusinessP9", "Business loss activity details – item P9"},
      {"BusinessP10toP19", "Business and professional items – items P10 to P19"},
      {"TaxCalculation", "Tax calculation"},
      {"Notes", "Notes"},
      {"FamilyAgreement", "Family agreement"},
      {"NonLodgment", "Non-lodgment advice"},
      {"PaymentSummarySchedule", "Payment summary schedule"},
      {"RentalProperty", "Rental property schedule"},
      {"CGTPartA", "Part A"},
      {"CGTPartBtoD", "Parts B to D"},
      {"CGTPartEtoG", "Parts E to G"},
      {"CGTPartHtoJ", "Parts H to J"},
      {"CGTPartKtoN", "Parts K to N"},
      {"DeductionforPPQ", "Project pools"},
      {"DeductionforPPQCostElement", "Project pool cost elements"},
      {"BusinessDeductionPP", "Project pools"},
      {"BusinessDeductionPPCostElement", "Project pool cost elements"},
      {"BusinessDeductionNPP", "Project pools"},
      {"BusinessDeductionNPPCostElement", "Project pool cost elements"},
      {"DepreciationRentalHeader", "Rental properties"},
      {"DepreciationRental", "Depreciating assets"},
      {"EducationTaxRefund", "Education tax refund"},
      {"EducationTaxRefundEducationExpences", "Education expenses"},
  };
  return titles;
}

QString TListingWriter::SectionTitle(const QString& name, const QString& otherwise) {
  for (const auto& [section, title] : SectionTitles())
    if (name == QLatin1String(section)) return QString::fromUtf8(title);
  return otherwise.isEmpty() ? HumaniseName(name) : otherwise;
}

// ---- the reports -------------------------------------------------------------------------------

struct TListingSpec {
  const char* name;
  const char* title;
  std::vector<const char*> sections;
};

// The form pages of the three reports of the printed return.
struct TFormPages {
  const char* name;
  const char* title;
  std::vector<std::vector<const char*>> pages;
};

const std::vector<TFormPages>& FormPageReports() {
  static const std::vector<TFormPages> reports{
      {"Taxreturnpages",
       "Tax return for individuals",
       {{"GeneralTaxPayerInfo", "PersonalDetails", "PostalAddress", "HomeAddress", "EFT"},
        {"Salary"},
        {"Deductions"},
        {"Losses"},
        {"TaxOffsets"},
        {"TRPPrivateHealthInsurance"},
        {"Medicare"},
        {"Adjustments", "IncomeTests"},
        {"SpousePersonalDetails", "SpouseIncome"},
        {"TaxpayerDeclaration"}}},
      {"SupplementPages",
       "Tax return for individuals (supplementary section)",
       {{"PartnershipsTrusts", "PSI", "NetIncomeLossBusiness", "DeferredNonCommercialBusinessLosses"},
        {"FarmManagmentCapitalGains", "CGTFMISRelated", "ForeignEntities", "ForeignIncome"},
        {"RentBonuses", "OtherIncome"},
        {"SupplementDeductions", "SupplementOffsets", "AdjustmentsAndCredit"}}},
      {"Business",
       "Business and professional items schedule for individuals",
       {{"BusinessPSI", "BusinessP2toP7"},
        {"BusinessP8", "BusinessP8Expenses"},
        {"BusinessP8ReconItems", "BusinessP9"},
        {"BusinessP10toP19"}}},
  };
  return reports;
}

const std::vector<TListingSpec>& ReturnListings() {
  static const std::vector<TListingSpec> listings{
      {"PaymentSummary", "Payment summary schedule", {"PaymentSummarySchedule"}},
      {"EmploymentTermination", "Employment termination payments schedule", {"EmploymentTerminationWorksheetOnly"}},
      {"SuperannuationLumpSum", "Superannuation lump sum payments schedule", {"SuperLumpSumWorksheetOnly"}},
      {"RentalProperty", "Rental property schedule", {"RentalProperty"}},
      {"CGTSchedule",
       "Capital gains tax schedule",
       {"CGTPartA", "CGTPartBtoD", "CGTPartEtoG", "CGTPartHtoJ", "CGTPartKtoN"}},
      {"FamilyAgreement", "Family agreement", {"FamilyAgreement"}},
      {"TaxCalculation", "Tax calculation", {"TaxCalculation"}},
      {"Notes", "Notes", {"Notes"}},
      {"NonLodgment",
       "Non-lodgment advice",
       {"PersonalDetails", "PostalAddress", "GeneralTaxPayerInfo", "NonLodgment"}},
      {"LodgmentConf", "Lodgment confirmation", {"GeneralTaxPayerInfo", "PersonalDetails", "TaxCalculation"}},
      // Worksheets printed from the model.
      {"EmployeeShareWorksheet", "Employee share scheme worksheet", {"EmployeeShareScheme"}},
      {"DeductionforPPQ", "Project pool worksheet", {"DeductionforPPQ", "DeductionforPPQCostElement"}},
      {"BusinessDeductionPP",
       "Project pool worksheet – primary production",
       {"BusinessDeductionPP", "BusinessDeductionPPCostElement"}},
      {"BusinessDeductionNPP",
       "Project pool worksheet – non-primary production",
       {"BusinessDeductionNPP", "BusinessDeductionNPPCostElement"}},
      {"BusinessSTSImmediateWriteOff", "Small business immediate write-off", {"BusinessSTSImmediateWriteOff"}},
      {"BusinessGeneralSTSPool", "Small business general pool", {"BusinessGeneralSTSPool"}},
      {"BusinessLongLifeSTSPool", "Small business long life pool", {"BusinessLongLifeSTSPool"}},
      {"NetFinancialInvestmentLossWorksheet",
       "Net financial investment loss worksheet",
       {"NetFinancialInvestmentLossWorksheetOnly"}},
      {"NetRentalPropertyLossWorksheet", "Net rental property loss worksheet", {"NetRentalPropertyLossWorksheetOnly"}},
      {"TManagedFundsAll", "Managed funds worksheet", {"ManagedFundsALL"}},
      {"TLowValuePool", "Low-value pool worksheet", {"LowValuePool"}},
      {"ETPWorksheet", "Employment termination payments worksheet", {"EmploymentTerminationWorksheetOnly"}},
      {"SuperIncomeStreamWorksheet", "Superannuation income stream worksheet", {"SuperIncomeStreamWorksheet"}},
      {"NonSuperAnnuityWorksheet", "Annuity worksheet", {"NonSuperAnnuityWorksheet"}},
      {"SuperLumpSumWorksheet", "Superannuation lump sum worksheet", {"SuperLumpSumWorksheetOnly"}},
      {"ETRWorksheet", "Education tax refund worksheet", {"EducationTaxRefund", "EducationTaxRefundEducationExpences"}},
      {"FMIS_INCOM_INI", "Forestry managed investment scheme income – initial participant", {"FMISIncomeInitial"}},
      {"FMIS_INCOM_SUB", "Forestry managed investment scheme income – subsequent participant", {"FMISIncome"}},
      {"DepreciationWorksheetBusiness", "Depreciation worksheet – business", {"DepreciationBusiness"}},
      {"DepreciationWorksheetRental",
       "Depreciation worksheet – rental properties",
       {"DepreciationRentalHeader", "DepreciationRental"}},
      {"DepreciationWorksheetDeduction", "Depreciation worksheet – work-related deductions", {"DepreciationDeduction"}},
      {"SCC_JointIncomeGroup", "Super co-contribution – income from joint sources", {"SuperCoContributionALL"}},
      {"SCC_SolelyEarnedIncome", "Super co-contribution – income earned solely", {"SuperCoContributionSolelyEarned"}},
      {"SCC_Partnerships", "Super co-contribution – partnerships", {"Partnership"}},
      {"SCC_IncomeAdjustments", "Super co-contribution – income adjustments", {"SuperCoContributionIncomeAdjustments"}},
      {"SCC_Summary", "Super co-contribution – summary", {"SuperCoContributionSummary"}},
      // Capital gains worksheets.
      {"CGTAssReg", "Capital gains tax asset register", {"CGTAssReg"}},
      {"CGTSimpleWorksheet", "Capital gains tax simple worksheet", {"CGTSimpleWorksheet"}},
      {"CGTWorksheet", "Capital gains tax worksheet", {"CGTWorksheet"}},
      {"CGTNonAssWorksheet", "Capital gains tax worksheet – CGT events not involving an asset", {"CGTNonAssWorksheet"}},
      {"CapitalGainsChoiceTableSummary", "Capital gains choice table summary", {"CGTChoiceTable"}},
      {"TCGTShortForm", "Capital gains tax summary worksheet", {"CGTShortForm"}},
      // Downloaded data.
      {"TComplianceProfilingPrefill", "Reminder – Carry forward capital losses", {"CarryForwardCapitalLosses"}},
  };
  return listings;
}

// The downloaded-data reports: one per pre-fill class, named after it.
const std::vector<std::pair<const char*, const char*>>& DownloadedReportTitles() {
  static const std::vector<std::pair<const char*, const char*>> titles{
      {"TDINBPrefill", "Individual non-business payment summary"},
      {"TCLPrefill", "Government payments"},
      {"TBankInterestPrefill", "Bank interest"},
      {"TSDPrefill", "Public company dividends"},
      {"TManagedFundsPrefill", "Managed funds"},
      {"THELPSFSSPrefill", "HELP/SFSS"},
      {"TDVLPPrefill", "Business and personal services income payment summary"},
      {"TDeductionsPrefill", "Prior year deductions"},
      {"TZRVImposedPrefill", "ZRV related interest"},
      {"TMedicareLevySurchargePrefill", "Medicare levy surcharge"},
      {"TMedicarePrefill", "Medicare net medical expenses"},
      {"TPrivHealthInsPrefill", "Private health insurance tax offset details"},
      {"TRentalCGTAdvisoriesPrefill", "Property CGT advisories"},
      {"TDividendsCGTAdvisoriesPrefill", "Shares CGT advisories"},
      {"TNonGovtSuperPrefill", "Super income stream payment summary"},
      {"TEmpTerminationPaymentPrefill", "Employment termination payment summary"},
      {"TNonGovtSuperLumpSumPrefill", "Kelvandian super lump sum payment summary"},
      {"TRentalPropAddrPrefill", "Rental property address details"},
      {"TPAYGPrefill", "PAYG Income tax instalments"},
  };
  return titles;
}

const std::vector<std::pair<const char*, const char*>>& InformationOnlyReportTitles() {
  static const std::vector<std::pair<const char*, const char*>> titles{
      {"TDINBPaymentSummaries", "Individual non-business payment summary"},
      {"TWelfarePayments", "Government payments"},
      {"TPAYGSummaries", "PAYG Income tax instalments"},
      {"TCarryForwardCapitalLosses", "Reminder – Carry forward capital losses"},
      {"TZRVImposedInfo", "ZRV-related interest"},
      {"TDVLPPaymentSummaries", "Business and personal services income payment summary"},
  };
  return titles;
}

// The model sections a pre-fill class loads.
QStringList DownloadedSections(const char* prefillClass) {
  QStringList sections;
  for (const TQivoConvert::TDownloadedLoad& load : TQivoConvert::DownloadedList())
    if (qstrcmp(load.prefillClass, prefillClass) == 0 && !sections.contains(QLatin1String(load.section)))
      sections << QLatin1String(load.section);
  return sections;
}

// The capital gains tax schedule: its parts as the return holds them. A return whose gains are
// below the schedule's threshold (and not from a forestry scheme interest) lodges no schedule:
// its gains were worked out on the capital gains worksheets and item 18 shows them, which the
// page says rather than showing a schedule of empty parts.
void PrintCGTSchedule(TReportContext& context, const QString& title, const QStringList& sections) {
  if (CGTSchedulePartApplies(TCGTSchedulePart::A)) {
    PrintSectionListing(context, title, sections);
    return;
  }
  TFormPageWriter writer(context, title);
  writer.Begin();
  writer.Paragraph(QStringLiteral(
      "No capital gains tax schedule is lodged with this return. Its capital gains were worked out on the "
      "capital gains worksheets, and item 18 of the supplementary section shows the total current year capital "
      "gains and the net capital gain."));
}

TReportDefinition Listing(const QString& name, const QString& title, QStringList sections) {
  TReportDefinition r;
  r.name = name;
  r.title = title;
  const bool schedule = name == QLatin1String("CGTSchedule");
  r.print = [title, schedule, sections = std::move(sections)](TReportContext& context) {
    if (schedule)
      PrintCGTSchedule(context, title, sections);
    else
      PrintSectionListing(context, title, sections);
  };
  return r;
}

TReportDefinition FormPages(const TFormPages& spec) {
  TReportDefinition r;
  r.name = QLatin1String(spec.name);
  r.title = QString::fromUtf8(spec.title);
  r.print = [name = r.name](TReportContext& context) { PrintReturnFormPages(context, name); };
  return r;
}

TReportDefinition HandLaid(const char* name, const char* title, void (*print)(TReportContext&)) {
  TReportDefinition r;
  r.name = QLatin1String(name);
  r.title = QString::fromUtf8(title);
  r.print = print;
  return r;
}

bool FindHandLaid(const char* name) {
  for (const char* n : {"TaxCalculation", "Notes", "FamilyAgreement", "LodgmentConf"})
    if (qstrcmp(n, name) == 0) return true;
  return false;
}

TReportDefinition Generated(const char* name, const char* title) {
  TReportDefinition r;
  r.name = QLatin1String(name);
  r.title = QString::fromUtf8(title);
  r.generated = true;
  r.pages.emplace_back();
  return r;
}

}  // namespace

QString FormPageBookmark(const QString& reportName, int formPage) {
  return reportName + QLatin1Char('#') + QString::number(formPage);
}

void PrintSectionListing(TReportContext& context, const QString& title, const QStringList& sections) {
  TListingWriter writer(context, title, sections.size() == 1);
  writer.Begin();
  for (const QString& s : sections) writer.PrintSection(s);
}

// Calls check(connection, section) for the section of every listing the reports print and, where
// the section is a collection, for its collection too.
template <typename Check>
void ForEachListedConnection(TPrintedFormsData& data, const QStringList& reports, const Check& check) {
  for (const QString& report : reports)
    for (const QString& section : ReportSections(report)) {
      const TReportConnection c = data.Connection(section);
      if (!c.Section()) continue;
      check(section, section);
      if (c.IsCollection()) check(section + QStringLiteral("Collection"), section);
    }
}

QStringList UncaptionedListingValues(TPrintedFormsData& data, const QStringList& reports) {
  const std::shared_ptr<const TScreenCaptions> screens = ScreenCaptions();
  QStringList found;
  const auto check = [&](const QString& connection, const QString& section) {
    TReportConnection c = data.Connection(connection);
    const std::vector<TRvColumn> columns = c.GetCols();
    std::vector<bool> known;
    const std::vector<QString> captions = ColumnCaptions(data, connection, columns, *screens, &known);
    for (int r = 0, rows = c.Open(); r < rows; ++r)
      for (const TShownValue& v : ShownValues(columns, c.GetRow(r), captions))
        if (!known[v.column]) {
          const QString name = section + QLatin1Char('/') + columns[v.column].path;
          if (!found.contains(name)) found << name;
        }
  };
  ForEachListedConnection(data, reports, check);
  return found;
}

QStringList RepeatedListingCaptions(TPrintedFormsData& data, const QStringList& reports) {
  const std::shared_ptr<const TScreenCaptions> screens = ScreenCaptions();
  QStringList found;
  const auto check = [&](const QString& connection, const QString& section) {
    TReportConnection c = data.Connection(connection);
    const std::vector<TRvColumn> columns = c.GetCols();
    const std::vector<QString> captions = ColumnCaptions(data, connection, columns, *screens);
    for (int r = 0, rows = c.Open(); r < rows; ++r) {
      QHash<QString, QString> first;
      for (const TShownValue& v : ShownValues(columns, c.GetRow(r), captions)) {
        const QString caption = CaptionText(captions[v.column]);
        const QString path = columns[v.column].path;
        if (auto it = first.constFind(caption); it != first.constEnd() && *it != path) {
          const QString name =
              section + QLatin1Char('/') + *it + QLatin1Char('/') + path + QStringLiteral(": ") + caption;
          if (!found.contains(name)) found << name;
        } else {
          first.insert(caption, path);
        }
      }
    }
  };
  ForEachListedConnection(data, reports, check);
  return found;
}

QString HumaniseName(const QString& name) {
  QStringList parts;
  for (const QString& part : name.split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
    QStringList words;
    QString word;
    for (qsizetype i = 0; i < part.size(); ++i) {
      const QChar c = part[i];
      const QChar prev = i > 0 ? part[i - 1] : QChar();
      const QChar next = i + 1 < part.size() ? part[i + 1] : QChar();
      const bool boundary =
          !word.isEmpty() && c.isUpper() && (prev.isLower() || prev.isDigit() || (prev.isUpper() && next.isLower()));
      const bool digitBoundary = !word.isEmpty() && c.isDigit() && prev.isLetter() && !prev.isUpper();
      if (boundary || digitBoundary) {
        words << word;
        word.clear();
      }
      word += c;
    }
    if (!word.isEmpty()) words << word;
    for (qsizetype w = 0; w < words.size(); ++w) {
      QString& text = words[w];
      const bool acronym = text.size() > 1 && text == text.toUpper();
      if (!acronym) text = w == 0 ? text.left(1).toUpper() + text.mid(1).toLower() : text.toLower();
    }
    parts << words.join(QLatin1Char(' '));
  }
  return parts.join(QStringLiteral(" – "));
}

std::vector<TReportDefinition> BuildReturnProjectReports() {
  std::vector<TReportDefinition> reports;
  for (const TFormPages& f : FormPageReports()) reports.push_back(FormPages(f));
  reports.push_back(HandLaid("TaxCalculation", "Tax calculation", PrintTaxCalculationPage));
  reports.push_back(HandLaid("Notes", "Notes", PrintNotesPage));
  reports.push_back(HandLaid("FamilyAgreement", "Family agreement", PrintFamilyAgreementPage));
  reports.push_back(HandLaid("LodgmentConf", "Lodgment confirmation", PrintLodgmentConfirmationPage));
  for (const TListingSpec& l : ReturnListings()) {
    if (FindHandLaid(l.name)) continue;
    QStringList sections;
    for (const char* s : l.sections) sections << QLatin1String(s);
    reports.push_back(Listing(QLatin1String(l.name), QString::fromUtf8(l.title), sections));
  }
  for (const auto& [name, title] : DownloadedReportTitles())
    reports.push_back(Listing(QLatin1String(name), QString::fromUtf8(title), DownloadedSections(name)));
  reports.push_back(Generated("Worksheets", "Worksheets"));
  reports.push_back(Generated("AdditionalInformationSchedules", "Schedules of additional information"));
  return reports;
}

std::vector<TReportDefinition> BuildInformationOnlyProjectReports() {
  std::vector<TReportDefinition> reports;
  for (const auto& [name, title] : InformationOnlyReportTitles())
    reports.push_back(Listing(QLatin1String(name), QString::fromUtf8(title), DownloadedSections(name)));
  return reports;
}

QStringList ReportSections(const QString& reportName) {
  for (const TFormPages& f : FormPageReports())
    if (reportName.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) {
      QStringList sections;
      for (const auto& page : f.pages)
        for (const char* s : page) sections << QLatin1String(s);
      return sections;
    }
  for (const TListingSpec& l : ReturnListings())
    if (reportName.compare(QLatin1String(l.name), Qt::CaseInsensitive) == 0) {
      QStringList sections;
      for (const char* s : l.sections) sections << QLatin1String(s);
      return sections;
    }
  for (const auto& [name, title] : DownloadedReportTitles())
    if (reportName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return DownloadedSections(name);
  for (const auto& [name, title] : InformationOnlyReportTitles())
    if (reportName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return DownloadedSections(name);
  return {};
}
