// Screen 2107: the CGT schedule as the screens before it filled it (worksheet 1 of kind 469),
// shown read-only by parts A to K. The schedule is read from its stored worksheet, not opened in the
// worksheet window: nothing on the screen is an answer, so it stores nothing back and the return can
// be saved while it is shown. Next ends the calculated flow and leaves item 18 for the next item of
// the return.

#include "CGTScreens.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "ProgramIdentity.h"
#include "ReturnItems.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "Worksheets.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr int kMargin = 8;
constexpr int kFormWidth = 640;
constexpr int kAmountWidth = 70;

// One line of a part: its caption and the fields of its columns (0: none).
struct TScheduleLine {
  const char* caption;
  int fields[4];
};
struct TSchedulePart {
  const char* heading;
  std::vector<const char*> columns;  // the titles of the amount columns
  std::vector<TScheduleLine> lines;
};

const char* const kMethods[] = {"Index\rmethod", "Discount\rmethod", "Other"};

const std::vector<TSchedulePart>& Parts() {
  static const std::vector<TSchedulePart> parts = {
      {"Part A – Capital gains from CGT assets and CGT events",
       {"Index\rmethod", "Discount\rmethod", "Other\rcapital\rgains"},
       {{"Non-active assets:", {0, 0, 0}},
        {"Shares and units (in unit trusts)", {711, 712, 713}},
        {"Forestry managed investment scheme interest", {1173, 1171, 1167}},
        {"Real estate", {714, 715, 716}},
        {"Other CGT assets and any other CGT events", {717, 718, 719}},
        {"Collectables", {720, 721, 722}},
        {"Hedging financial arrangements", {0, 1174, 1175}},
        {"Active assets:", {0, 0, 0}},
        {"Shares and units (in unit trusts)", {723, 724, 725}},
        {"Forestry managed investment scheme interest", {1168, 1172, 1170}},
        {"Real estate", {726, 727, 728}},
        {"Other CGT assets and any other CGT events", {729, 730, 731}},
        {"Total current year capital gains (CYCG)", {732, 733, 734}}}},
      {"Part B – Current year capital losses (CYCL) from CGT assets and CGT events – other than\rcapital losses "
       "from collectables",
       {"Capital\rlosses"},
       {{"Shares and units (in unit trusts)", {735}},
        {"Forestry managed investment scheme interest", {1169}},
        {"Real estate", {736}},
        {"Hedging financial arrangements", {1176}},
        {"Other CGT assets and any other CGT events", {737}},
        {"Total current year capital losses", {738}}}},
      {"Part D – Applying capital losses against current year capital gains",
       {"Index\rmethod", "Discount\rmethod", "Other", "Total"},
       {{"Current year capital losses applied", {739, 740, 741, 742}},
        {"Prior year capital losses applied", {743, 744, 745, 746}},
        {"Capital losses transferred in applied", {747, 748, 749, 1100}},
        {"Total capital losses applied", {1101, 1102, 1103, 1104}}}},
      {"Part E – Current year capital gains (CYCG) after applying capital losses",
       {kMethods[0], kMethods[1], kMethods[2]},
       {{"Non-active assets", {1105, 1106, 1107}},
        {"Active assets", {1108, 1109, 1110}},
        {"Total", {1111, 1112, 1113}}}},
      {"Part F – Applying the CGT discount on capital gains",
       {"Discount\rmethod"},
       {{"CGT discount from non-active assets", {1114}}, {"CGT discount from active assets", {1115}}}},
      {"Part G – Applying the CGT concessions for small business",
       {kMethods[0], kMethods[1], kMethods[2]},
       {{"Small business active asset reduction", {1116, 1117, 1118}},
        {"Small business retirement exemption", {1119, 1120, 1121}},
        {"Small business rollover", {1122, 1123, 1124}}}},
      {"Part H – Calculating net capital gain",
       {kMethods[0], kMethods[1], kMethods[2], "Total"},
       {{"Total CGT discount and small business concessions", {1125, 1126, 1127}},
        {"Net capital gain", {1128, 1129, 1130, 1131}}}},
      {"Part I – Unapplied net capital losses (UNCL) carried forward to later income years",
       {"Losses"},
       {{"Collectables", {1132}}, {"All other CGT assets and CGT events", {1133}}}},
      {"Part J – Small business 15-year exemption",
       {"Amount"},
       {{"Exempt capital gains", {1134}}, {"CGT asset or CGT event code", {1135}}}},
      {"Part K – Scrip for scrip rollover relief for exchanging taxpayer",
       {"Amount"},
       {{"Cost base of the interests exchanged", {1137}},
        {"Replacement interests' market value", {1138}},
        {"Cash and other consideration", {1139}}}},
  };
  return parts;
}

// In the mode for vision-impaired users, leaving the last amount of these parts scrolls the next
// part's title to the top of the view.
constexpr int kScrollAfter[] = {734, 738, 1104, 1113, 1115, 1124, 1131};

class TQCGT_67 : public TChildForm {
 public:
  explicit TQCGT_67(QWidget* owner) : TChildForm(owner) {
    setObjectName(QStringLiteral("TQCGT_67"));
    setWindowTitle(QString::fromUtf8(ItemScreenCaption("18")));
    HelpContext = 37;
    ShowNextButton = ShowPrevButton = true;
    Build();
    Loaded();
  }
  QString GetScreenName() const override { return QStringLiteral("TQCGT_67"); }

  void FormShow(QObject*) override {
    Frame().SetNavigatorVisible(true);
    ShowSchedule();
    if (auto* area = ScrollArea()) area->verticalScrollBar()->setValue(0);
    RegisterCheckValidHook([] {});
    RegisterNextHook([](QObject*) {
      SetFieldUnchecked(2668);
      ScreenHistory.append(2107);
      SetScreen2201();
    });
  }

 private:
  // Every amount of the schedule as a whole-dollar amount (blank when the schedule holds none), the
  // exemption code and the rollover box.
  void ShowSchedule() {
    for (const auto& [edit, field] : FAmounts) {
      const QVariant value = GetWorksheetValue(469, 0, field);
      if (field == 1135)
        edit->setText(value.toString());
      else if (value.isValid() && value.canConvert<double>() && std::abs(value.toDouble()) >= 0.001)
        edit->SetNumValue(value.toDouble());
      else
        edit->clear();
    }
    const QVariant rollover = GetWorksheetValue(469, 0, 1136);
    FRollover->setChecked(rollover.typeId() == QMetaType::Bool && rollover.toBool());
  }

  // The box the window scrolls the screen's controls in (none until the window has shown it).
  QScrollArea* ScrollArea() const {
    return findChild<QScrollArea*>(QLatin1String(ScrollBoxName), Qt::FindDirectChildrenOnly);
  }

  // Scrolls the title of the part numbered `index` from 0 to the top of the view (as near as the
  // view goes).
  void ScrollToPart(qsizetype index) {
    QScrollArea* area = ScrollArea();
    if (!area || !area->widget() || index >= FPartTitles.size()) return;
    QLabel* title = FPartTitles[index];
    if (!area->widget()->isAncestorOf(title)) return;
    area->verticalScrollBar()->setValue(title->mapTo(area->widget(), QPoint(0, 0)).y());
  }

  TTextLbl* AddText(const QString& name, const QString& markup, int x, int y, int width) {
    auto* l = new TTextLbl(this);
    l->setObjectName(name);
    l->setGeometry(x, y, width, 20);
    l->SetCalculateHeight(true);
    l->SetText(markup.split(QLatin1Char('\n')));
    l->Refresh();
    return l;
  }

  static QString LineBreaks(const char* text) {
    return QString::fromUtf8(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  }

  // A read-only amount of the schedule (the exemption code: one character).
  TTaxEdit* Amount(QWidget* parent, int field) {
    auto* edit = new TTaxEdit(parent);
    edit->setObjectName(QStringLiteral("Field%1").arg(field));
    if (field == 1135) {
      edit->setMaxLength(1);
    } else {
      edit->SetNumericType(ntCurrency);
    }
    edit->setReadOnly(true);
    edit->setFixedWidth(kAmountWidth);
    FAmounts.push_back({edit, field});
    if (std::find(std::begin(kScrollAfter), std::end(kScrollAfter), field) != std::end(kScrollAfter))
      connect(edit, &TTaxEdit::exited, this, [this, next = FPartTitles.size()] {
        if (VisionImpairedMode) ScrollToPart(next);
      });
    return edit;
  }

  void Build() {
    int y = kMargin;
    const int width = kFormWidth - 2 * kMargin;
    y += AddText(QStringLiteral("HeadingLbl"),
                 QStringLiteral("<AL><T1>CGT schedule<.>\n"
                                "You have provided <@qivo> with all the information it needs to complete the CGT "
                                "schedule. The information contained in the schedule is summarised here. This CGT "
                                "schedule will only be transmitted to the ZRV if your total current year capital "
                                "gains or total current year capital losses are greater than $10,000, or you had a "
                                "CGT event that related to a forestry managed investment scheme interest (as a "
                                "subsequent participant)."),
                 kMargin, y, width)
             ->height() +
         kMargin;
    // The parts one under another in one panel: the amounts of every part in the same columns.
    auto* panel = new TKitGridPanel("SchedulePanel", this);
    int partNo = 0;
    for (const TSchedulePart& part : Parts()) {
      ++partNo;
      QLabel* title = panel->AddTitle(LineBreaks(part.heading), qPrintable(QStringLiteral("Part%1Lbl").arg(partNo)));
      FPartTitles << title;
      QFont bold = title->font();
      bold.setBold(true);
      title->setFont(bold);
      QStringList headings;
      for (const char* column : part.columns) headings << LineBreaks(column);
      panel->AddHeadings(headings);
      if (partNo == static_cast<int>(Parts().size())) {
        // Part K begins with the rollover chosen.
        auto* box = new QCheckBox(QStringLiteral("Rollover chosen?"), panel);
        box->setObjectName(QStringLiteral("CheckBox1"));
        box->setEnabled(false);
        panel->AddLine({box});
        FRollover = box;
      }
      int lineNo = 0;
      for (const TScheduleLine& line : part.lines) {
        ++lineNo;
        QList<QWidget*> cells;
        for (int c = 0; c < 4; ++c) {
          const int field = line.fields[c];
          cells << (field ? Amount(panel, field) : nullptr);
        }
        while (!cells.isEmpty() && !cells.last()) cells.removeLast();
        panel->AddRow(QString::fromUtf8(line.caption), cells)
            ->setObjectName(QStringLiteral("Part%1Line%2Lbl").arg(partNo).arg(lineNo));
      }
    }
    panel->move(kMargin, y);
    y += panel->Arrange(width);
    resize(kFormWidth, y + kMargin);
    // A line of part A stands among the non-active assets and again among the active ones.
    DistinguishSharedNames(this);
  }

  std::vector<std::pair<TTaxEdit*, int>> FAmounts;  // each amount's box and the schedule's field it shows
  QList<QLabel*> FPartTitles;                       // the parts' titles in order, as they are built
  QCheckBox* FRollover = nullptr;
};

}  // namespace

QIVO_REGISTER_SCREEN(TQCGT_67);
