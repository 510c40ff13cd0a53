// Screens 8101 and 8102: the tax estimate of the return, and the tax offsets available to it.
// The estimate is recalculated whenever screen 8101 is built; each line shows a caption and the
// value of its result field, in a right-aligned column. Each line of the estimate is a text of its
// own, so that a screen reader reads it alone: a stop of its own in the mode for vision-impaired
// users; without the mode the lines are one stop, Up and Down going from line to line, Home to
// the first, End to the result.

#include "FieldStore.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "ProgramIdentity.h"
#include "RecalcDerivedFields.h"
#include "ScreenKit.h"
#include "ScreenNavigationConfig.h"
#include "TaxEstimate.h"
#include "TaxEstimateLines.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr const char* EstimateCaption = "Tax estimate for year ended <@EndTaxYear_Long>";

constexpr const char* EstimateNote =
    "This calculation is an estimate only and may not match the assessment issued by the ZRV. Refer to "
    "<C12;J1064>Tax estimate – important information<.> to see in which circumstances this estimate is not "
    "intended to apply.";

// A line of a caption and the value of its field, right-aligned in the value column.
#define VALUE_LINE(caption, field) "<AL;X8>" caption "<AR;X470;V" #field "><.>\n"

// The estimate's figures, one line of mark-up for each line of the estimate, as the printed tax
// calculation lists them: the caption at the left margin and the field's value right-aligned in
// the value column. Taxable income stands out, a blank line below it; the result line, its caption
// the text of field 699 and the income year, stands out below a blank line. The tax offsets used
// link to the offsets available (8102) and give their total in brackets. Each line with the field
// it shows (0: the heading); the two large lines take the blank line beside them, where their
// large letters reach.
struct TFigureLine {
  QStringList markup;
  int field;
};
const std::vector<TFigureLine>& EstimateFigureLines() {
  static const std::vector<TFigureLine> lines = [] {
    std::vector<TFigureLine> out;
    for (const TEstimateLine& line : TaxEstimateLines()) {
      const QString caption = EscapeMarkupText(QString::fromUtf8(line.caption));
      const QString value = QString::number(line.field);
      switch (line.style) {
        case TEstimateLine::Total:
          out.push_back(
              {{QStringLiteral("<AL;X8;T1;S12>%1<AR;X470;V%2><.>").arg(caption, value), QString()}, line.field});
          break;
        case TEstimateLine::Heading:
          out.push_back({{QStringLiteral("<AL;X8;T1>%1<.>").arg(caption)}, line.field});
          break;
        case TEstimateLine::Figure: {
          const QString available =
              line.field == 670 ? QStringLiteral(" (<C12;G8102>tax offsets available<G;.><V692>)") : QString();
          out.push_back({{QStringLiteral("<AL;X8>%1%2<AR;X470;V%3><.>").arg(caption, available, value)}, line.field});
          break;
        }
        case TEstimateLine::Result:
          out.push_back(
              {{QString(),
                QStringLiteral("<AL;X8;T1;S12><V699>%1<@IncomeYear><AR;X470;T1;S12;V%2><.>").arg(caption, value)},
               line.field});
          break;
      }
    }
    return out;
  }();
  return lines;
}

// The estimate's values as the printed tax calculation shows them; the bracketed offsets
// available keep a blank in front.
QString EstimateValue(int field) {
  if (field == 699) return EscapeMarkupText(GetFieldStr(699));
  QString text = EstimateFigureText(field);
  if (field == 692 && !text.isEmpty()) text.prepend(QChar(' '));
  return text;
}

// The offsets' values: dollars and cents without separators; a zero is blank, but for the
// amount of foreign income tax offsets available, which always shows its amount.
QString OffsetValue(int field) {
  const double value = GetFieldVal(field, false);
  if (field == 2098 && value == 0) return QStringLiteral("0");
  if (field == 2661) return FormatFloat(QStringLiteral("0.00"), GetFieldVal(field, true));
  // In the cents the estimate adds up, so that the total is the sum of the offsets shown.
  const QString text = FormatFloat(QStringLiteral("0.00"), FromUnits(EstimateLineUnits(field)));
  return text == QLatin1String("0.00") ? QString() : text;
}

// The label of the figures: values by field, links to other screens, lines shown only when
// their field holds something. A label given its text afterwards is laid out as it takes it.
void WireFigureEvents(TTextLbl* label, std::function<QString(int)> value) {
  label->TagEvents().onScreenTag = std::move(value);
  label->TagEvents().onCheckTag = [](int field) { return !GetFieldAsText(field).isEmpty(); };
  label->OnScreenClick = [](TTextLbl*, int screen) { MoveInterviewTo(screen); };
}
void WireFigures(TTextLbl* label, std::function<QString(int)> value) {
  WireFigureEvents(label, std::move(value));
  label->Refresh();
}

// The notes stand below the figures, whose height is known once they hold their values; the
// screen is as high as they need.
void PlaceNotes(TKitScreen& screen, int belowFigures) {
  int y = belowFigures + 8;
  for (int i = 0; TTextLbl* note = screen.NoteLabel(i); ++i) {
    note->move(note->x(), y);
    y += note->height() + 8;
  }
  if (y > screen.height()) screen.resize(screen.width(), y);
}

void MarkAttention(TTextLbl* note) {
  if (!note) return;
  note->SetKind(tlkAttention);
  note->SetDrawTextBox(true);
  note->Refresh();
}

// A line of the estimate; the line with the focus is framed (the mode for vision-impaired users
// frames it itself), and Up, Down, Home and End ask the screen for another line.
class TEstimateLineLbl : public TTextLbl {
 public:
  TEstimateLineLbl(QWidget* parent, std::function<void(TEstimateLineLbl*, int key)> move)
      : TTextLbl(parent), FMove(std::move(move)) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    TTextLbl::paintEvent(event);
    if (Mode() == tlmVisionImpaired || !hasFocus()) return;
    QPainter p(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
  }
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Home:
      case Qt::Key_End:
        if (event->modifiers() & ~Qt::KeypadModifier) break;
        FMove(this, event->key());
        return;
      default: break;
    }
    TTextLbl::keyPressEvent(event);
  }

 private:
  std::function<void(TEstimateLineLbl*, int key)> FMove;
};

class TAssessScr1 : public TKitScreen {
 public:
  TAssessScr1(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // The estimate is the screen's own work, not a change of the return.
    const bool modified = DataModified;
    RecalcDerivedFields();
    CalcTaxEstimate();
    DataModified = modified;
    setWindowTitle(TVariableManager::ReplaceVariables(QString::fromUtf8(EstimateCaption)));
    const std::vector<TFigureLine>& lines = EstimateFigureLines();
    for (const TFigureLine& line : lines) {
      auto* label = new TEstimateLineLbl(this, [this](TEstimateLineLbl* from, int key) { MoveFrom(from, key); });
      label->setObjectName(line.field > 0 ? QStringLiteral("EstimateLine%1").arg(line.field)
                                          : QStringLiteral("EstimateHeadingLine"));
      label->setGeometry(Margin, Margin, width() - 2 * Margin, 20);  // as wide as the screen's texts
      WireFigureEvents(label, EstimateValue);
      // The margin of a text under the last line only, as under the one text of them.
      if (&line != &lines.back()) label->SetBottomMargin(0);
      label->SetCalculateHeight(true);
      label->SetText(line.markup);
      FLines.push_back(label);
    }
    MarkAttention(NoteLabel(0));
    PlaceNotes(*this, StackLines());
  }

 protected:
  void Shown() override {
    // The lines as the mode draws them.
    PlaceNotes(*this, StackLines());
    // Without the mode the lines are one stop: the line last read.
    if (!VisionImpairedMode) TakeTurn(FLines.front());
  }

 private:
  static constexpr int Margin = 8;

  // The lines one under another as the one text of them draws them. Returns the y below them.
  int StackLines() {
    int y = Margin;
    for (TEstimateLineLbl* l : FLines) {
      l->move(Margin, y);
      y += l->height();
    }
    return y;
  }

  // Without the mode the line with the focus is the one stop of the lines.
  void TakeTurn(TEstimateLineLbl* line) {
    if (VisionImpairedMode) return;
    for (TEstimateLineLbl* l : FLines) l->setFocusPolicy(l == line ? Qt::TabFocus : Qt::NoFocus);
  }

  void MoveFrom(TEstimateLineLbl* from, int key) {
    const std::vector<TEstimateLineLbl*>& lines = FLines;
    const auto at = std::find(lines.begin(), lines.end(), from);
    if (at == lines.end()) return;
    TEstimateLineLbl* to = from;
    switch (key) {
      case Qt::Key_Up: to = at == lines.begin() ? from : *(at - 1); break;
      case Qt::Key_Down: to = at + 1 == lines.end() ? from : *(at + 1); break;
      case Qt::Key_Home: to = lines.front(); break;
      case Qt::Key_End: to = lines.back(); break;  // the refund or the amount payable
      default: break;
    }
    if (to == from) return;
    TakeTurn(to);
    to->setFocus(key == Qt::Key_Up || key == Qt::Key_Home ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  }

  std::vector<TEstimateLineLbl*> FLines;  // the lines in order
};

class TAssessScr2 : public TKitScreen {
 public:
  TAssessScr2(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    setWindowTitle(TVariableManager::ReplaceVariables(QString::fromUtf8(EstimateCaption)));
    WireFigures(TextLabel(0), OffsetValue);
    MarkAttention(NoteLabel(0));
    PlaceNotes(*this, TextLabel(0)->geometry().bottom() + 1);
  }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(TAssessScr1, TKitKind::Information,
                         {
                             .caption = "Tax estimate for the year ended 30 June 200x",
                             .notes = {EstimateNote},
                             .onNext = [](TKitScreen&) { MoveSubScreenBy(2); },
                         });

QIVO_REGISTER_KIT_SCREEN(
    TAssessScr2, TKitKind::Information,
    {
        .texts =
            {"<AL;X8;T1>Tax offsets available<.>\n" VALUE_LINE("Spouse / child-housekeeper / housekeeper", 676)
                 VALUE_LINE("Senior Kelvandians", 684) VALUE_LINE("Superannuation", 681) VALUE_LINE(
                     "Private health insurance", 674) VALUE_LINE("Education tax refund", 2596)
                     VALUE_LINE("Zone or overseas forces", 689) VALUE_LINE("Medical expenses", 680) VALUE_LINE(
                         "Parent / spouse's parent / invalid relative", 678) VALUE_LINE("Mature age worker", 2055)
                         VALUE_LINE("Entrepreneurs", 2115) VALUE_LINE("Landcare and water facility", 694) VALUE_LINE(
                             "Land transport facilities or infrastructure borrowings interest",
                             682) VALUE_LINE("Joint Petroleum Development Area",
                                             1403) VALUE_LINE("Beneficiary or pensioner", 683)
                             VALUE_LINE("Life insurance bonuses from item 22",
                                        686) VALUE_LINE("Lump sum payments and employment termination payments", 688)
                                 VALUE_LINE("Foreign income tax offsets allowed (amount available: <V2661>)",
                                            192) VALUE_LINE("Low income", 679)
                                     VALUE_LINE("Share of credit for tax paid by trustee – legal disability", 1401)
                                         VALUE_LINE("National rental affordability scheme tax offset",
                                                    2586) "\n"
                                                          "<AL;X8;T1>Total available tax offsets<AR;X470;V692><.>"},
        .notes = {EstimateNote,
                  "Note: Tax offsets cannot be used to generate a refund, with the exception of the private health "
                  "insurance, national rental affordability tax offsets and the education tax refund. The amount of "
                  "tax offsets actually used may differ from the amount of tax offsets available because of this "
                  "rule."},
        .onNext = [](TKitScreen&) { MoveSubScreenBy(-1); },
    });
