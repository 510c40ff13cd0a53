#include "SectionCheckTools.h"

#include "ELSEdit.h"
#include "ValidationErrors.h"
#include "ValidationPredicates.h"
#include "Worksheets.h"

#include <QHash>
#include <cmath>

namespace {

// The help topics of the messages of these checks, as the check tables give them.
const QHash<int, int>& HelpIds() {
  static const QHash<int, int> table{
      {5002, 97500200}, {5003, 97500300}, {5004, 97500400}, {5005, 97500500}, {5013, 97501300}, {5017, 97501700},
      {5019, 97999900}, {5021, 333369},   {5022, 622},      {5030, 792},      {5031, 1042},     {5034, 1044},
      {5035, 97999900}, {5036, 1071},     {5037, 1063},     {5038, 1065},     {5039, 999},      {5040, 1084},
      {5042, 97999900}, {5043, 1061},     {5044, 9732},     {5045, 1529},     {5046, 1530},     {5107, 99000700},
      {5109, 99000900}, {5111, 99001100}, {5115, 99001500}, {5116, 99001700}, {5119, 99002000}, {5122, 99002300},
      {5129, 99003000}, {5133, 99003401}, {5134, 99003402}, {5135, 99003500}, {5136, 99003800}, {5138, 99004000},
      {5141, 99004200}, {5142, 99004300}, {5143, 99004400}, {5187, 99007000}, {5188, 99007100}, {5216, 99009601},
      {5217, 99009602}, {5221, 99009900}, {5222, 99010000}, {5224, 38},       {5227, 99010403}, {5231, 99010600},
      {5232, 99010801}, {5233, 99010901}, {5234, 99010902}, {5241, 99011705}, {5242, 99011706}, {5243, 99011707},
      {5244, 99011709}, {5245, 99011710}, {5255, 99012800}, {5263, 99013701}, {5264, 99013702}, {5265, 99013703},
      {5266, 99013704}, {5267, 99013705}, {5269, 99013802}, {5270, 99013803}, {5271, 99013900}, {5272, 99014000},
      {5273, 99014100}, {5280, 99014801}, {5281, 99014802}, {5286, 99015100}, {5287, 99015200}, {5289, 99015323},
      {5304, 99017000}, {5305, 99017100}, {5306, 99017201}, {5307, 99017202}, {5308, 99017203}, {5310, 99017205},
      {5318, 99018000}, {5320, 99018201}, {5321, 99018202}, {5322, 99018203}, {5323, 99018204}, {5324, 99018205},
      {5325, 99018301}, {5326, 99018302}, {5327, 99018400}, {5331, 99018901}, {5332, 99018902}, {5333, 99018903},
      {5334, 99019100}, {5335, 99019200}, {5336, 99019300}, {5337, 99019500}, {5338, 99019601}, {5339, 99019602},
      {5340, 99019603}, {5342, 99019801}, {5343, 99019802}, {5345, 99020400}, {5346, 99020500}, {5347, 99021001},
      {5348, 99021002}, {5356, 99021010}, {5359, 611},      {5360, 99021100}, {5361, 99021200}, {5362, 99021400},
      {5363, 99021700}, {5364, 99022100}, {5367, 99023000}, {5368, 99023100}, {5369, 99023201}, {5370, 99023202},
      {5371, 99023203}, {5372, 99023204}, {5373, 99023205}, {5374, 99023300}, {5379, 99023600}, {5384, 99024200},
      {5387, 99024400}, {5388, 99024701}, {5389, 99024702}, {5390, 99024800}, {5391, 99024900}, {5395, 99025501},
      {5396, 99025502}, {5397, 99025601}, {5398, 99025602}, {5399, 99025701}, {5400, 99025702}, {5412, 99027000},
      {5430, 99028500}, {5431, 99028600}, {5446, 99030301}, {5447, 99030302}, {5448, 99030303}, {5449, 99030304},
      {5450, 99030305}, {5461, 99031200}, {5493, 99033400}, {5515, 99035000}, {5534, 99037000}, {5536, 99037200},
      {5597, 99041400}, {6040, 255},      {6066, 99131000}, {6067, 99131100}, {6068, 99131200}, {6077, 99132001},
      {6078, 99132002}, {6079, 99132100}, {6082, 99132400}, {6083, 99132500}, {6084, 99132600}, {6085, 99132700},
      {6086, 99132800}, {6087, 99132900}, {6088, 99133000}, {6089, 99133100}, {6090, 99133200}, {6091, 99133300},
      {6092, 99133400}, {6093, 99133500}, {6094, 99133700}, {6096, 99133801}, {6097, 99133802}, {6101, 99133902},
      {6103, 99134101}, {6104, 99134102}, {6125, 99136900}, {6127, 99137201}, {6134, 99137400}, {6139, 112},
      {6140, 201},      {6141, 332},      {6142, 99138000}, {6149, 99138602}, {6150, 99138603}, {6170, 99000100},
      {6174, 99141200}, {6196, 99143500}, {6202, 99143700}, {6204, 99143900}, {6220, 99144400}, {6221, 99144601},
      {6222, 99144602}, {6223, 99144701}, {6225, 99144900}, {6251, 99146400}, {6252, 99146500}, {6253, 99146600},
      {6254, 99146700}, {6255, 99146800}, {6256, 99146900}, {6257, 99147000}, {6258, 99147100}, {6259, 99147200},
      {6306, 354},      {6338, 99153201}, {6339, 99153202}, {6340, 99153203}, {6352, 99153900}, {6355, 99154100},
      {6357, 99154300}, {6377, 99156001}, {6378, 99156002}, {6379, 99156003}, {6380, 99156100}, {6382, 99156301},
      {6383, 99156302}, {6384, 99156303}, {6411, 99158001}, {6412, 99158002}, {6413, 99158003}, {6414, 99158100},
      {6415, 99158200}, {6451, 99160901}, {6452, 99160902}, {6453, 99160903}, {6454, 99161101}, {6455, 99161102},
      {6456, 99161103}, {6457, 99161201}, {6458, 99161202}, {6508, 99164101}, {6509, 99164102}, {6510, 99164103},
      {6555, 99167400}, {6800, 345},      {6802, 4999905},  {6804, 4999903},  {6805, 4999904},  {6815, 333371},
      {6845, 99000100}, {6846, 99000100}, {6847, 99000100}, {6848, 99000100}, {6849, 99000100}, {6850, 99000100},
      {6851, 99000100}, {6852, 99000100}, {6853, 99000100}, {6854, 99000100}, {6855, 99000100}, {6862, 744},
      {6864, 1307},     {6865, 926},      {6866, 928},      {6867, 930},      {6868, 933},      {6869, 935},
      {6870, 937},      {6871, 938},      {6872, 939},      {6873, 1012},     {6875, 1068},     {6876, 1079},
      {6877, 1083},     {6878, 1092},     {6879, 1093},     {6880, 1094},     {6890, 1221},     {6891, 424},
      {6892, 1467},     {6893, 1308},     {6996, 1532},     {6997, 1531},     {7501, 98050100}, {7505, 98050500},
      {7507, 98050700}, {7510, 98051000}, {7512, 98051200}, {7513, 98051300}, {7521, 98052100}, {7522, 98052200},
      {7628, 98062800}, {7653, 98065300}, {8002, 368},      {8012, 98101200}, {8013, 0},        {15134, 98999800},
      {15418, 474},
  };
  return table;
}

// Edits that the super lump-sum, termination-payment and payment-summary checks report without
// running them, and that the rule table does not hold: their message lines.
const QHash<QString, QString>& EditMessages() {
  static const QHash<QString, QString> table{
      {"V11", "Invalid Date8 format"},
      {"V23", "Invalid $ value"},
      {"V35", "Invalid code provided"},
      {"V44", "Invalid integer field"},
      {"V1200", "Invalid ABN"},
      {"V2131", "Check tax withheld amounts between the ETP schedule and the main return form."},
      {"V2132", "Check tax withheld amounts between the superannuation lump sum schedule and the main return form."},
      {"V2133", "Check taxable component amounts between the ETP schedule and the main return form."},
      {"V2134", "Check tax component amounts between the superannuation lump sum schedule and the main return form."},
      {"V2139", "Please review answers regarding payment type."},
      {"V2140", "Please review answers regarding death benefit payment type."},
      {"V2146A", "Total income or loss field is incorrect."},
      {"V2146B", "Total deductions field is incorrect."},
      {"V2147",
       "Superannuation lump sum payment date on the superannuation lump sum schedule is outside current year or "
       "approved substitute period"},
      {"V2148", "ETP payment date on the ETP schedule is outside current year or approved substitute period"},
      {"V2198",
       "Taxed elements paid on or after the taxpayers 60th birthday should not be declared on the superannuation lump "
       "sum schedule."},
      {"V1560E", "Gross payments subject to foreign resident withholding is incorrect"},
  };
  return table;
}

int WindowIndex(int field) {
  if (field >= 710 && field <= 749) return field - 710;
  if (field >= 1100 && field <= 1199) return 40 + field - 1100;
  return -1;
}

bool IsNumericType(uint8_t type) { return type >= dtNumeric && type <= dtCurrencyCnt; }

}  // namespace

// ---- readers ---------------------------------------------------------------------------------

int64_t TFieldReader::Rounded(int field) const { return RoundToInt(Val(field)); }

bool TFieldReader::Zero(int field, bool blank) const {
  const TMoneyUnits c = ToUnits(Val(field));
  if (c == 0) return blank;
  return c == ENTERED_ZERO_UNITS || c == COMPUTED_ZERO_UNITS;
}

QChar TFieldReader::FirstChar(int field) const {
  const QString s = Str(field);
  return s.isEmpty() ? QChar(' ') : s.at(0);
}

bool TFieldReader::AnyFilled(std::initializer_list<int> fields) const {
  for (int f : fields)
    if (Filled(f)) return true;
  return false;
}

double TFieldReader::SumVal0(std::initializer_list<int> fields) const {
  double sum = 0;
  for (int f : fields) sum += Val0(f);
  return sum;
}

const TReturnFields& ReturnFields() {
  static const TReturnFields fields;
  return fields;
}

TStoredWorksheet::TStoredWorksheet(int kind, int number) {
  VisitStoredRecords(kind, number, [this](const TWorksheetRecord& r) {
    if (const int i = WindowIndex(r.field); i >= 0) FCells[static_cast<size_t>(i)] = &r.cell;
  });
}

void TStoredWorksheet::Blank(int field) {
  const int i = WindowIndex(field);
  if (i >= 0) FCells[static_cast<size_t>(i)] = nullptr;
}

void TStoredWorksheet::BlankDefaultName() {
  if (Text(WORKSHEET_NAME_FIELD).startsWith(QStringLiteral("Worksheet No"))) Blank(WORKSHEET_NAME_FIELD);
}

const TFieldCell* TStoredWorksheet::Cell(int field) const {
  const int i = WindowIndex(field);
  return i >= 0 ? FCells[static_cast<size_t>(i)] : nullptr;
}

// Outside the window a worksheet reads the return's own fields, as the window would leave them.
double TStoredWorksheet::Val(int field, bool zeroTiny) const {
  if (WindowIndex(field) < 0) return GetFieldVal(field, zeroTiny);
  const TFieldCell* c = Cell(field);
  if (!c || c->type > dtCurrencyCnt) return 0.0;
  if (zeroTiny && c->value > 0.0 && c->value < 0.005) return 0.0;
  return c->value;
}

QString TStoredWorksheet::Str(int field) const {
  if (WindowIndex(field) < 0) return GetFieldStr(field);
  const TFieldCell* c = Cell(field);
  if (!c) return {};
  if (c->type == dtSmallStr) return c->text;
  if (c->type == dtString && c->hasText) return c->text;
  return {};
}

QString TStoredWorksheet::Text(int field) const {
  if (WindowIndex(field) < 0) return GetFieldAsText(field);
  const TFieldCell* c = Cell(field);
  if (!c) return {};
  if (IsNumericType(c->type) && std::fabs(c->value) < 0.001) return {};
  switch (c->type) {
    case dtNumeric: return QString::number(RoundToInt(c->value));
    case dtCurrency: return FormatFixed(c->value, 0);
    case dtCurrencyCnt: return FormatFixed(c->value, 2);
    case dtString:
    case dtSmallStr: return c->text;
    case dtCheckbox: return c->check ? QStringLiteral("X") : QString();
    default: return {};
  }
}

bool TStoredWorksheet::Empty(int field) const {
  if (WindowIndex(field) < 0) return FieldEmpty(field);
  return StoredCellEmpty(Cell(field));
}

bool TStoredWorksheet::Checked(int field) const {
  if (WindowIndex(field) < 0) return FieldChecked(field);
  return StoredCellChecked(Cell(field));
}

TFieldsKept::TFieldsKept(std::initializer_list<int> fields) : FModified(DataModified) {
  for (int f : fields)
    if (const TFieldCell* c = FieldCell(f)) FKept.emplace_back(f, *c);
}

TFieldsKept::~TFieldsKept() {
  for (auto& [field, cell] : FKept) *FieldCell(field) = std::move(cell);
  DataModified = FModified;
}

// ---- tests -----------------------------------------------------------------------------------

bool LongerThan(const TFieldReader& r, int field, int maxLen) { return r.Text(field).size() > maxLen; }
bool OverLimit(const TFieldReader& r, int field) { return r.Val(field) > 99999999.0; }
bool OutsideSignedRange(const TFieldReader& r, int field) {
  const double v = r.Val(field);
  return v > 9999999999.0 || v < -99999999.0;
}
bool NotDollars(const TFieldReader& r, int field) { return HasNonDigit(r.Text(field)); }
bool NotWholeDollars(const TFieldReader& r, int field) { return IsNotInteger(r.Text(field)); }
bool NotAnInteger(const TFieldReader& r, int field) {
  if (r.Empty(field)) return false;
  const QString t = TrimText(RemoveAllBlanks(r.Text(field)));
  return t.isEmpty() || HasNonDigit(t);
}
bool BadTextChars(const TFieldReader& r, int field) { return HasInvalidChars(r.Text(field)); }
bool FirstCharIn(const TFieldReader& r, int field, const char* chars) {
  const QChar c = r.FirstChar(field);
  for (const char* p = chars; *p; ++p)
    if (c == QLatin1Char(*p)) return true;
  return false;
}

bool HasNoLodgmentChar(const QString& text) {
  static const QString refused = QStringLiteral("#+<>\\^_`{}|~");
  for (QChar c : text)
    if (c.unicode() >= 0x20 && c.unicode() <= 0x7E && !refused.contains(c)) return false;
  return true;
}

bool TextHasStateName(const QString& text) { return !TrimText(text).isEmpty() && ContainsStateName(text); }

bool TextHasDigit(const QString& text) {
  // Neither upper case nor blanks change the digits a text holds.
  for (QChar c : text)
    if (c >= '0' && c <= '9') return true;
  return false;
}

QString FloatToStr(double value) { return QString::number(value, 'g', 15); }

QString FormatTwoDecimals(double value) { return QString::number(value, 'f', 2); }

bool AmountsDiffer(double a, double b) { return ToAmount(a) != ToAmount(b); }

// ---- entries ---------------------------------------------------------------------------------

int HelpIdOfMessage(int msgId) { return HelpIds().value(msgId); }

void Report(int msgId, int screen, const QString& item, int altMsgId) {
  if (ValidationErrors.size() >= MAX_VALIDATION_ERRORS) return;  // a full list takes no more
  AddError(msgId, screen, HelpIdOfMessage(msgId), item, altMsgId);
}

bool ReportEdit(const char* editId, int screen, int helpId) {
  const QString id = QString::fromLatin1(editId);
  if (!GlobalELSEditor().RunEdit(id)) return false;
  AddEditError(id, screen, helpId);
  return true;
}

void ReportEditId(const QString& editId, int screen, int helpId) {
  const QString message = ScheduleEditMessage(editId);
  if (message.isEmpty())
    AddEditError(editId, screen, helpId);
  else
    AddErrorEntry(editId + QStringLiteral(" - ") + message, screen, helpId);
}

QString ScheduleEditMessage(const QString& editId) { return EditMessages().value(editId); }
