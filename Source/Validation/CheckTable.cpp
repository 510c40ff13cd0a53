#include "CheckTable.h"

#include "DecimalReader.h"
#include "ELSEdit.h"
#include "FieldStore.h"
#include "QivoMath.h"
#include "ValidationErrors.h"

#include <QHash>
#include <algorithm>

QString TGridRow::Cell(int column) const {
  const qsizetype i = static_cast<qsizetype>(first) + column;
  return cells && column >= 0 && i < cells->size() ? cells->at(i) : QString();
}

double TGridRow::Number(int column) const {
  bool ok = false;
  const double v = ReadDecimal(Cell(column).trimmed(), &ok);
  return ok ? v : 0.0;
}

namespace {

void RunCheck(const TCheck& c, const TGridRow& row);

void RunGrid(const TCheck& c) {
  const QStringList* list = GetFieldLst(c.grid);
  if (!list || c.cellsPerRow <= 0) return;
  const int rows = static_cast<int>(list->size() / c.cellsPerRow);
  for (int r = 0; r < rows; ++r) {
    const TGridRow row{list, r * c.cellsPerRow, r + 1};
    const qsizetype before = ValidationErrors.size();
    for (const TCheck& each : c.each) RunCheck(each, row);
    if (c.firstOnly && ValidationErrors.size() != before) return;
  }
}

void RunCheck(const TCheck& c, const TGridRow& row) {
  // A full list takes no more entries, and the checks change nothing: the rest need not run.
  if (ValidationErrors.size() >= MAX_VALIDATION_ERRORS) return;
  if (c.grid != 0) {
    RunGrid(c);
    return;
  }
  if (c.guard) {
    if (c.fires(row))
      for (const TCheck& each : c.each) RunCheck(each, row);
    return;
  }
  if (!c.edit.isEmpty()) {
    if (!GlobalELSEditor().RunEdit(c.edit)) return;
    if (c.msg != 0)
      AddError(c.msg, c.screen, CheckHelpId(c.msg));
    else
      AddEditError(c.edit, c.screen, c.editHelp);
    return;
  }
  if (!c.fires(row)) return;
  AddError(c.msg, c.screen, CheckHelpId(c.msg), c.itemOf ? c.itemOf(row) : c.item, c.alt);
}

void CollectIds(const TCheckTable& table, std::vector<int>& ids) {
  for (const TCheck& c : table) {
    if (c.msg != 0) ids.push_back(c.msg);
    if (c.alt != 0) ids.push_back(c.alt);
    CollectIds(c.each, ids);
  }
}

void CollectEdits(const TCheckTable& table, QStringList& ids) {
  for (const TCheck& c : table) {
    if (!c.edit.isEmpty()) ids << c.edit;
    CollectEdits(c.each, ids);
  }
}

void CollectRows(const TCheckTable& table, std::vector<int>& rows) {
  for (const TCheck& c : table) {
    rows.push_back(c.row);
    CollectRows(c.each, rows);
  }
}

// The help pages of the messages, as the catalogue's tables give them.
const QHash<int, int>& HelpIds() {
  static const QHash<int, int> table = [] {
    static const int pairs[][2] = {
        {5009, 97500900}, {5026, 291},      {5041, 616},      {5047, 1306},     {5107, 99000700}, {5109, 99000900},
        {5115, 99001500}, {5116, 99001700}, {5119, 99002000}, {5120, 99002100}, {5122, 99002300}, {5125, 99002500},
        {5126, 99002602}, {5135, 99003500}, {5136, 99003800}, {5138, 99004000}, {5139, 99004101}, {5140, 99004102},
        {5143, 99004400}, {5144, 99004501}, {5146, 99004601}, {5147, 99004602}, {5148, 99004701}, {5149, 99004702},
        {5151, 99004900}, {5152, 0},        {5169, 99006101}, {5170, 99006102}, {5173, 99006301}, {5174, 99006302},
        {5188, 99007100}, {5196, 99008000}, {5197, 99008100}, {5198, 99008200}, {5201, 99008500}, {5202, 99008600},
        {5203, 99008700}, {5207, 99009101}, {5208, 99009102}, {5209, 99009103}, {5210, 99009104}, {5214, 99009400},
        {5215, 99009500}, {5230, 99010500}, {5246, 99011800}, {5247, 99011900}, {5249, 99012100}, {5250, 99012401},
        {5251, 99012402}, {5253, 99012600}, {5254, 99012700}, {5257, 99013100}, {5258, 99013200}, {5260, 99013400},
        {5263, 99013701}, {5269, 99013802}, {5270, 99013803}, {5271, 99013900}, {5272, 99014000}, {5273, 99014100},
        {5274, 99014201}, {5275, 99014202}, {5276, 99014300}, {5277, 99014400}, {5282, 99014901}, {5283, 99014902},
        {5284, 99015001}, {5285, 99015002}, {5288, 99015301}, {5290, 99015400}, {5311, 99017301}, {5312, 99017302},
        {5314, 99017600}, {5315, 99017801}, {5316, 99017802}, {5319, 99018100}, {5341, 99019700}, {5344, 99019900},
        {5347, 99021001}, {5348, 99021002}, {5351, 99021005}, {5353, 99021007}, {5354, 99021008}, {5355, 99021009},
        {5357, 99021011}, {5359, 611},      {5365, 99022201}, {5375, 99023401}, {5376, 99023402}, {5401, 99026600},
        {5428, 99028100}, {5429, 99028200}, {5433, 99028900}, {5434, 99029000}, {5444, 99030104}, {5454, 99030901},
        {5460, 99031100}, {5590, 99040801}, {5666, 99047101}, {5667, 99047102}, {5907, 99100500}, {5991, 99112200},
        {6021, 99118202}, {6022, 99118203}, {6037, 99120000}, {6039, 526},      {6046, 99121100}, {6047, 99121200},
        {6052, 99121700}, {6055, 99122000}, {6126, 99137000}, {6135, 99137500}, {6136, 99137600}, {6137, 99137700},
        {6138, 99137800}, {6143, 99138100}, {6144, 99138200}, {6145, 99138301}, {6146, 99138302}, {6147, 99138401},
        {6148, 99138402}, {6151, 99139101}, {6152, 99139102}, {6158, 99139701}, {6159, 99139702}, {6160, 99139800},
        {6194, 99143401}, {6195, 99143402}, {6298, 99149101}, {6299, 99149102}, {6301, 99149301}, {6302, 99149302},
        {6303, 99149400}, {6304, 353},      {6356, 99154200}, {6407, 99157700}, {6553, 99167301}, {6554, 99167302},
        {6572, 99168700}, {6573, 99168800}, {6574, 99169000}, {6660, 99177500}, {6661, 99177600}, {6809, 4999909},
        {6810, 4999910},  {6837, 999999},   {6838, 999999},   {6839, 999999},   {6840, 999999},   {6841, 999999},
        {6843, 999999},   {6844, 76},       {6881, 1095},     {6882, 1105},     {6883, 1106},     {6884, 1115},
        {6885, 1171},     {6886, 1217},     {6887, 1218},     {6888, 1219},     {6889, 1220},
    };
    QHash<int, int> t;
    for (const auto& p : pairs) t.insert(p[0], p[1]);
    return t;
  }();
  return table;
}

}  // namespace

void RunChecks(const TCheckTable& table) {
  const TGridRow none;
  for (const TCheck& c : table) RunCheck(c, none);
}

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
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

TCheck Check(int row, int screen, int msg, const QString& item, std::function<bool()> fires, int alt) {
  TCheck c;
  c.row = row;
  c.screen = screen;
  c.msg = msg;
  c.alt = alt;
  c.item = item;
  c.fires = [f = std::move(fires)](const TGridRow&) { return f(); };
  return c;
}

TCheck CheckWithItem(int row, int screen, int msg, std::function<QString()> item, std::function<bool()> fires,
                     int alt) {
  TCheck c = Check(row, screen, msg, QString(), std::move(fires), alt);
  c.itemOf = [i = std::move(item)](const TGridRow&) { return i(); };
  return c;
}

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
  for (TCheck& e : each)
    if (e.screen == 0) e.screen = screen;
  c.each = std::move(each);
  return c;
}

TCheck Guarded(int row, std::function<bool()> when, std::vector<TCheck> each) {
  TCheck c;
  c.row = row;
  c.guard = true;
  c.fires = [w = std::move(when)](const TGridRow&) { return w(); };
  c.each = std::move(each);
  return c;
}

void Append(TCheckTable& table, std::vector<TCheck> more) {
  for (TCheck& c : more) table.push_back(std::move(c));
}
