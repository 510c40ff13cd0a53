/*
 * Runs tables of checks and builds the entries they consist of. RunChecks hands each entry to
 * RunCheck, which tells from the members that are set whether it is a grid, a guard, an edit or a
 * plain test; grids and guards lead back to RunCheck for their own lists, so entries may nest.
 * Faults go to the shared list ValidationErrors, whose size also tells the runner when to stop.
 * The builders set just the members their kind needs, and the Collect functions walk the same
 * nesting without running a test.
 */
#include "CheckTable.h"

#include "DecimalReader.h"
#include "ELSEdit.h"
#include "FieldStore.h"
#include "QivoMath.h"
#include "ValidationErrors.h"

#include <QHash>
#include <algorithm>

QString TGridRow::Cell(int column) const {
  // The column is checked against the end of the list, not the width of the row: with first = 7,
  // column 2 reads cell 9, and a column past the row's width would read the next row. A row
  // without a list gives empty text.
  const qsizetype i = static_cast<qsizetype>(first) + column;
  return cells && column >= 0 && i < cells->size() ? cells->at(i) : QString();
}

double TGridRow::Number(int column) const {
  bool ok = false;
  const double v = ReadDecimal(Cell(column).trimmed(), &ok);
  // A cell that cannot be read counts as 0, so a check that must tell it from an entered 0 has to
  // look at the text from Cell.
  return ok ? v : 0.0;
}

namespace {

// Declared ahead because RunGrid and RunCheck call each other.
void RunCheck(const TCheck& c, const TGridRow& row);

void RunGrid(const TCheck& c) {
  const QStringList* list = GetFieldLst(c.grid);
  // Without a list there is nothing to check, and a row width of 0 would make the division below
  // divide by zero.
  if (!list || c.cellsPerRow <= 0) return;
  // Whole rows only: 15 cells at 7 a row make 2 rows, and the last cell is not visited.
  const int rows = static_cast<int>(list->size() / c.cellsPerRow);
  for (int r = 0; r < rows; ++r) {
    // The second row of a grid with 7 cells a row gets first = 7 and number = 2.
    const TGridRow row{list, r * c.cellsPerRow, r + 1};
    // RunCheck returns nothing, so growth of the error list is the sign that a check of this row
    // fired.
    const qsizetype before = ValidationErrors.size();
    for (const TCheck& each : c.each) RunCheck(each, row);
    if (c.firstOnly && ValidationErrors.size() != before) return;
  }
}

void RunCheck(const TCheck& c, const TGridRow& row) {
  // A full list takes no more entries, and the checks change nothing: the rest need not run.
  if (ValidationErrors.size() >= MAX_VALIDATION_ERRORS) return;
  // Grids must be handled before any call of fires: Grid leaves that function empty, and calling
  // an empty std::function throws. The row passed in is not used here, as a grid makes its own
  // rows.
  if (c.grid != 0) {
    RunGrid(c);
    return;
  }
  // A guard adds no entry of its own. Its condition is asked once, before its list starts, and the
  // current row is passed on so that a guard inside a grid tests and checks the same row.
  if (c.guard) {
    if (c.fires(row))
      for (const TCheck& each : c.each) RunCheck(each, row);
    return;
  }
  // Edit checks have no fires function either, so this branch must return before the plain test
  // below.
  if (!c.edit.isEmpty()) {
    // A true result means that the edit fired.
    if (!GlobalELSEditor().RunEdit(c.edit)) return;
    // An edit built by EditsAsMessages carries a message id and is reported with that message and
    // its help page; one built by Edits has msg 0 and is reported as the edit itself, with the
    // page stored in editHelp.
    if (c.msg != 0)
      AddError(c.msg, {c.screen, c.field}, CheckHelpId(c.msg));
    else
      AddEditError(c.edit, c.screen, c.editHelp);
    return;
  }
  if (!c.fires(row)) return;
  // The item is built only now, after the test has fired, so its text shows the values at this
  // moment. When itemOf is empty the fixed item is used, which may be empty too.
  AddError(c.msg, {c.screen, c.field}, CheckHelpId(c.msg), c.itemOf ? c.itemOf(row) : c.item, c.alt);
}

// Adds an entry's own ids before those of its nested list, which gives table order. Grids, guards
// and edits without a paired message hold 0 and are left out; an id used by several checks appears
// several times.
void CollectIds(const TCheckTable& table, std::vector<int>& ids) {
  for (const TCheck& c : table) {
    if (c.msg != 0) ids.push_back(c.msg);
    if (c.alt != 0) ids.push_back(c.alt);
    CollectIds(c.each, ids);
  }
}

// Edits paired with a catalogue message are included, as the edit id alone decides.
void CollectEdits(const TCheckTable& table, QStringList& ids) {
  for (const TCheck& c : table) {
    if (!c.edit.isEmpty()) ids << c.edit;
    CollectEdits(c.each, ids);
  }
}

// Takes the row number of grids and guards as well as of the checks inside them, repeats included;
// CheckTableRows removes the repeats.
void CollectRows(const TCheckTable& table, std::vector<int>& rows) {
  for (const TCheck& c : table) {
    rows.push_back(c.row);
    CollectRows(c.each, rows);
  }
}

// The help page of each message the checks add (a message without a pair has none; an
// alternative wording keeps its message's page): one table for every section, by message id.
const QHash<int, int>& HelpIds() {
  // Filled on the first call and kept for the rest of the run, so later lookups only read the
  // hash.
  static const QHash<int, int> table = [] {
    static const int pairs[][2] = {
        {5002, 97500200}, {5003, 97500300}, {5004, 97500400},  {5005, 97500500}, {5009, 97500900}, {5013, 97501300},
        {5017, 97501700}, {5019, 97999900}, {5021, 333369},    {5022, 622},      {5026, 291},      {5030, 792},
        {5031, 1042},     {5034, 1044},     {5035, 97999900},  {5036, 1071},     {5037, 1063},     {5038, 1065},
        {5039, 999},      {5040, 1084},     {5041, 616},       {5042, 97999900}, {5043, 1061},     {5044, 9732},
        {5045, 1529},     {5046, 1530},     {5047, 1306},      {5107, 99000700}, {5109, 99000900}, {5111, 99001100},
        {5115, 99001500}, {5116, 99001700}, {5119, 99002000},  {5120, 99002100}, {5122, 99002300}, {5125, 99002500},
        {5126, 99002602}, {5129, 99003000}, {5133, 99003401},  {5134, 99003402}, {5135, 99003500}, {5136, 99003800},
        {5138, 99004000}, {5139, 99004101}, {5140, 99004102},  {5141, 99004200}, {5142, 99004300}, {5143, 99004400},
        {5144, 99004501}, {5146, 99004601}, {5147, 99004602},  {5148, 99004701}, {5149, 99004702}, {5151, 99004900},
        {5152, 0},        {5169, 99006101}, {5170, 99006102},  {5173, 99006301}, {5174, 99006302}, {5187, 99007000},
        {5188, 99007100}, {5196, 99008000}, {5197, 99008100},  {5198, 99008200}, {5201, 99008500}, {5202, 99008600},
        {5203, 99008700}, {5207, 99009101}, {5208, 99009102},  {5209, 99009103}, {5210, 99009104}, {5214, 99009400},
        {5215, 99009500}, {5216, 99009601}, {5217, 99009602},  {5221, 99009900}, {5222, 99010000}, {5224, 38},
        {5227, 99010403}, {5230, 99010500}, {5231, 99010600},  {5232, 99010801}, {5233, 99010901}, {5234, 99010902},
        {5241, 99011705}, {5242, 99011706}, {5243, 99011707},  {5244, 99011709}, {5245, 99011710}, {5246, 99011800},
        {5247, 99011900}, {5249, 99012100}, {5250, 99012401},  {5251, 99012402}, {5253, 99012600}, {5254, 99012700},
        {5255, 99012800}, {5257, 99013100}, {5258, 99013200},  {5260, 99013400}, {5263, 99013701}, {5264, 99013702},
        {5265, 99013703}, {5266, 99013704}, {5267, 99013705},  {5269, 99013802}, {5270, 99013803}, {5271, 99013900},
        {5272, 99014000}, {5273, 99014100}, {5274, 99014201},  {5275, 99014202}, {5276, 99014300}, {5277, 99014400},
        {5280, 99014801}, {5281, 99014802}, {5282, 99014901},  {5283, 99014902}, {5284, 99015001}, {5285, 99015002},
        {5286, 99015100}, {5287, 99015200}, {5288, 99015301},  {5289, 99015323}, {5290, 99015400}, {5304, 99017000},
        {5305, 99017100}, {5306, 99017201}, {5307, 99017202},  {5308, 99017203}, {5310, 99017205}, {5311, 99017301},
        {5312, 99017302}, {5314, 99017600}, {5315, 99017801},  {5316, 99017802}, {5318, 99018000}, {5319, 99018100},
        {5320, 99018201}, {5321, 99018202}, {5322, 99018203},  {5323, 99018204}, {5324, 99018205}, {5325, 99018301},
        {5326, 99018302}, {5327, 99018400}, {5331, 99018901},  {5332, 99018902}, {5333, 99018903}, {5334, 99019100},
        {5335, 99019200}, {5336, 99019300}, {5337, 99019500},  {5338, 99019601}, {5339, 99019602}, {5340, 99019603},
        {5341, 99019700}, {5342, 99019801}, {5343, 99019802},  {5344, 99019900}, {5345, 99020400}, {5346, 99020500},
        {5347, 99021001}, {5348, 99021002}, {5351, 99021005},  {5353, 99021007}, {5354, 99021008}, {5355, 99021009},
        {5356, 99021010}, {5357, 99021011}, {5359, 611},       {5360, 99021100}, {5361, 99021200}, {5362, 99021400},
        {5363, 99021700}, {5364, 99022100}, {5365, 99022201},  {5367, 99023000}, {5368, 99023100}, {5369, 99023201},
        {5370, 99023202}, {5371, 99023203}, {5372, 99023204},  {5373, 99023205}, {5374, 99023300}, {5375, 99023401},
        {5376, 99023402}, {5379, 99023600}, {5384, 99024200},  {5387, 99024400}, {5388, 99024701}, {5389, 99024702},
        {5390, 99024800}, {5391, 99024900}, {5395, 99025501},  {5396, 99025502}, {5397, 99025601}, {5398, 99025602},
        {5399, 99025701}, {5400, 99025702}, {5401, 99026600},  {5412, 99027000}, {5428, 99028100}, {5429, 99028200},
        {5430, 99028500}, {5431, 99028600}, {5433, 99028900},  {5434, 99029000}, {5444, 99030104}, {5446, 99030301},
        {5447, 99030302}, {5448, 99030303}, {5449, 99030304},  {5450, 99030305}, {5454, 99030901}, {5460, 99031100},
        {5461, 99031200}, {5493, 99033400}, {5515, 99035000},  {5534, 99037000}, {5536, 99037200}, {5590, 99040801},
        {5597, 99041400}, {5666, 99047101}, {5667, 99047102},  {5907, 99100500}, {5991, 99112200}, {6021, 99118202},
        {6022, 99118203}, {6037, 99120000}, {6039, 526},       {6040, 255},      {6046, 99121100}, {6047, 99121200},
        {6052, 99121700}, {6055, 99122000}, {6066, 99131000},  {6067, 99131100}, {6068, 99131200}, {6077, 99132001},
        {6078, 99132002}, {6079, 99132100}, {6082, 99132400},  {6083, 99132500}, {6084, 99132600}, {6085, 99132700},
        {6086, 99132800}, {6087, 99132900}, {6088, 99133000},  {6089, 99133100}, {6090, 99133200}, {6091, 99133300},
        {6092, 99133400}, {6093, 99133500}, {6094, 99133700},  {6096, 99133801}, {6097, 99133802}, {6101, 99133902},
        {6103, 99134101}, {6104, 99134102}, {6125, 99136900},  {6126, 99137000}, {6127, 99137201}, {6134, 99137400},
        {6135, 99137500}, {6136, 99137600}, {6137, 99137700},  {6138, 99137800}, {6139, 112},      {6140, 201},
        {6141, 332},      {6142, 99138000}, {6143, 99138100},  {6144, 99138200}, {6145, 99138301}, {6146, 99138302},
        {6147, 99138401}, {6148, 99138402}, {6149, 99138602},  {6150, 99138603}, {6151, 99139101}, {6152, 99139102},
        {6158, 99139701}, {6159, 99139702}, {6160, 99139800},  {6170, 99000100}, {6174, 99141200}, {6194, 99143401},
        {6195, 99143402}, {6196, 99143500}, {6202, 99143700},  {6204, 99143900}, {6220, 99144400}, {6221, 99144601},
        {6222, 99144602}, {6223, 99144701}, {6225, 99144900},  {6251, 99146400}, {6252, 99146500}, {6253, 99146600},
        {6254, 99146700}, {6255, 99146800}, {6256, 99146900},  {6257, 99147000}, {6258, 99147100}, {6259, 99147200},
        {6298, 99149101}, {6299, 99149102}, {6301, 99149301},  {6302, 99149302}, {6303, 99149400}, {6304, 353},
        {6306, 354},      {6338, 99153201}, {6339, 99153202},  {6340, 99153203}, {6352, 99153900}, {6355, 99154100},
        {6356, 99154200}, {6357, 99154300}, {6377, 99156001},  {6378, 99156002}, {6379, 99156003}, {6380, 99156100},
        {6382, 99156301}, {6383, 99156302}, {6384, 99156303},  {6407, 99157700}, {6411, 99158001}, {6412, 99158002},
        {6413, 99158003}, {6414, 99158100}, {6415, 99158200},  {6451, 99160901}, {6452, 99160902}, {6453, 99160903},
        {6454, 99161101}, {6455, 99161102}, {6456, 99161103},  {6457, 99161201}, {6458, 99161202}, {6508, 99164101},
        {6509, 99164102}, {6510, 99164103}, {6553, 99167301},  {6554, 99167302}, {6555, 99167400}, {6572, 99168700},
        {6573, 99168800}, {6574, 99169000}, {6660, 99177500},  {6661, 99177600}, {6800, 345},      {6802, 4999905},
        {6804, 4999903},  {6805, 4999904},  {6809, 4999909},   {6810, 4999910},  {6815, 333371},   {6837, 999999},
        {6838, 999999},   {6839, 999999},   {6840, 999999},    {6841, 999999},   {6843, 999999},   {6844, 76},
        {6845, 99000100}, {6846, 99000100}, {6847, 99000100},  {6848, 99000100}, {6849, 99000100}, {6850, 99000100},
        {6851, 99000100}, {6852, 99000100}, {6853, 99000100},  {6854, 99000100}, {6855, 99000100}, {6862, 744},
        {6864, 1307},     {6865, 926},      {6866, 928},       {6867, 930},      {6868, 933},      {6869, 935},
        {6870, 937},      {6871, 938},      {6872, 939},       {6873, 1012},     {6875, 1068},     {6876, 1079},
        {6877, 1083},     {6878, 1092},     {6879, 1093},      {6880, 1094},     {6881, 1095},     {6882, 1105},
        {6883, 1106},     {6884, 1115},     {6885, 1171},      {6886, 1217},     {6887, 1218},     {6888, 1219},
        {6889, 1220},     {6890, 1221},     {6891, 424},       {6892, 1467},     {6893, 1308},     {6996, 1532},
        {6997, 1531},     {7501, 98050100}, {7505, 98050500},  {7507, 98050700}, {7510, 98051000}, {7512, 98051200},
        {7513, 98051300}, {7521, 98052100}, {7522, 98052200},  {7628, 98062800}, {7653, 98065300}, {8002, 368},
        {8012, 98101200}, {8013, 0},        {15134, 98999800}, {15418, 474},
    };
    QHash<int, int> t;
    // QHash::insert replaces the value of a key it already holds, so if an id were listed twice
    // the later pair would count.
    for (const auto& p : pairs) t.insert(p[0], p[1]);
    return t;
  }();
  return table;
}

}  // namespace

void RunChecks(const TCheckTable& table) {
  // Checks outside a grid still take a row argument. This one has no list, so its cells read as
  // empty text and its numbers as 0.
  const TGridRow none;
  for (const TCheck& c : table) RunCheck(c, none);
}

// QHash::value gives 0 for an id that is not in the table, the same result as a pair that lists 0.
int CheckHelpId(int msgId) { return HelpIds().value(msgId); }

std::vector<int> CheckTableMessageIds(const TCheckTable& table) {
  std::vector<int> ids;
  CollectIds(table, ids);
  return ids;
}

QStringList CheckTableEditIds(const TCheckTable& table) {
  QStringList ids;
  CollectEdits(table, ids);
  return ids;
}

std::vector<int> CheckTableRows(const TCheckTable& table) {
  std::vector<int> rows;
  CollectRows(table, rows);
  // std::unique removes only neighbouring repeats, so the numbers must be sorted first: 40, 41, 40
  // becomes 40, 40, 41 and then 40, 41.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

TCheck Check(int row, TEntryPlace at, int msg, const QString& item, std::function<bool()> fires, int alt) {
  TCheck c;
  c.row = row;
  c.screen = at.screen;
  c.field = at.field;
  c.msg = msg;
  c.alt = alt;
  c.item = item;
  // Wraps a test that takes no argument in the row signature that RunCheck calls, so plain and row
  // checks can share one list. The row is ignored, even if the check is placed in a grid.
  c.fires = [f = std::move(fires)](const TGridRow&) { return f(); };
  return c;
}

TCheck CheckWithItem(int row, TEntryPlace at, int msg, std::function<QString()> item, std::function<bool()> fires,
                     int alt) {
  // The fixed item stays empty because RunCheck prefers itemOf whenever it is set.
  TCheck c = Check(row, at, msg, QString(), std::move(fires), alt);
  c.itemOf = [i = std::move(item)](const TGridRow&) { return i(); };
  return c;
}

// Leaves the screen at 0 for Grid to fill in, so a row check belongs in the list given to Grid. An
// empty item function is allowed: RunCheck then falls back on the fixed item, which is empty here.
TCheck RowCheck(int row, int msg, TCheckItem item, TCheckTest fires, int alt) {
  TCheck c;
  c.row = row;
  c.msg = msg;
  c.alt = alt;
  c.itemOf = std::move(item);
  c.fires = std::move(fires);
  return c;
}

std::vector<TCheck> Edits(int row, int screen, std::initializer_list<TEditRef> edits) {
  std::vector<TCheck> out;
  for (const TEditRef& e : edits) {
    TCheck c;
    c.row = row;
    c.screen = screen;
    // Copies the characters into the check, so the finished table does not depend on the pointer
    // in the edit list.
    c.edit = QString::fromLatin1(e.id);
    c.editHelp = e.help;
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<TCheck> EditsAsMessages(int row, int screen, std::initializer_list<std::pair<const char*, int>> edits) {
  std::vector<TCheck> out;
  for (const auto& [id, msg] : edits) {
    TCheck c;
    c.row = row;
    c.screen = screen;
    c.edit = QString::fromLatin1(id);
    // This must not be 0, or RunCheck would report the edit itself, with help page 0 because
    // editHelp is not set here.
    c.msg = msg;
    out.push_back(std::move(c));
  }
  return out;
}

TCheck Grid(int row, int screen, int grid, int cellsPerRow, std::vector<TCheck> each, bool firstOnly) {
  TCheck c;
  c.row = row;
  c.screen = screen;
  c.grid = grid;
  c.cellsPerRow = cellsPerRow;
  c.firstOnly = firstOnly;
  // A check that already names a screen keeps it. Only the direct list is visited, so checks
  // nested in a guard or in another grid do not get this screen.
  for (TCheck& e : each)
    if (e.screen == 0) e.screen = screen;
  c.each = std::move(each);
  return c;
}

TCheck Guarded(int row, std::function<bool()> when, std::vector<TCheck> each) {
  TCheck c;
  c.row = row;
  // The flag is what makes RunCheck treat fires as the condition for the list; without it a firing
  // condition would itself be added as an error.
  c.guard = true;
  c.fires = [w = std::move(when)](const TGridRow&) { return w(); };
  c.each = std::move(each);
  return c;
}

// The list is taken by value, so its checks can be moved out without touching the caller's copy.
// They keep their order and go after those already in the table, which is also the order in which
// they run.
void Append(TCheckTable& table, std::vector<TCheck> more) {
  for (TCheck& c : more) table.push_back(std::move(c));
}
