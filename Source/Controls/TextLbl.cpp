#include "TextLbl.h"

#include "ControlMessages.h"
#include "ControlSeams.h"
#include "VariableManager.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <iterator>

QFont MarkupQFont(const TMarkupFont& font) {
  QFont f(font.name);
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 96.0 / 72.0))));
  f.setBold(font.style & fsBold);
  f.setItalic(font.style & fsItalic);
  f.setUnderline(font.style & fsUnderline);
  return f;
}

namespace {

QColor Rgb(uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u)); }

void DrawKindSymbol(QPainter& p, TTextLblKind kind, const QRect& box) {
  // White symbol centred in the box: a chevron, an exclamation mark or a bar.
  const double s = box.width() / 12.0;
  auto at = [&](double x, double y) { return QPointF(box.left() + x * s, box.top() + y * s); };
  QPen pen(Qt::white, std::max(1.0, 2 * s));
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  switch (kind) {
    case tlkDirection:
      p.drawLine(at(4.5, 2.5), at(8, 6));
      p.drawLine(at(8, 6), at(4.5, 9.5));
      break;
    case tlkAttention:
      p.drawLine(at(6, 1.5), at(6, 8));
      p.drawLine(at(6, 9), at(6, 11));
      break;
    case tlkDanger: p.drawLine(at(2, 6), at(10, 6)); break;
    default: break;
  }
}

// The metrics of a mark-up font and the widths of texts measured in it. Every label lays out the
// same words on every pass and every screen, so the metrics of each font are made once and the
// widths measured are kept (dropped when they grow past a few thousand, and all of them when the
// fonts available change). Kept for the life of the program: no font outlives the application
// at exit.
struct TMeasuredFont {
  QFont font;
  QFontMetrics metrics;
  QHash<QString, int> widths;
  // The glyphs of the texts drawn in it, placed from the start of their baseline.
  QHash<QString, QList<QGlyphRun>> glyphs;
};

// Counts the changes of the fonts available: a wrap kept from before a change is done again.
int& FontsGeneration() {
  static int generation = 0;
  return generation;
}

// The font asked for last and its entry: a pass measures word after word in one font.
struct TLastMeasuredFont {
  QString name;
  int size = 0;
  int style = 0;
  TMeasuredFont* entry = nullptr;
};

TMeasuredFont& MeasuredFont(const TMarkupFont& font) {
  static TLastMeasuredFont last;
  static auto* fonts = [] {
    auto* made = new QHash<QString, TMeasuredFont*>;
    QObject::connect(qApp, &QGuiApplication::fontDatabaseChanged, qApp, [made] {
      last.entry = nullptr;
      qDeleteAll(*made);
      made->clear();
      ++FontsGeneration();
    });
    return made;
  }();
  if (last.entry && last.size == font.size && last.style == font.style && last.name == font.name) return *last.entry;
  const QString key =
      font.name + QLatin1Char('/') + QString::number(font.size) + QLatin1Char('/') + QString::number(font.style);
  TMeasuredFont*& entry = (*fonts)[key];
  if (!entry) {
    const QFont f = MarkupQFont(font);
    entry = new TMeasuredFont{f, QFontMetrics(f), {}, {}};
  }
  last = {font.name, font.size, font.style, entry};
  return *entry;
}

QSize MeasuredExtent(const TMarkupFont& font, const QString& text) {
  TMeasuredFont& measured = MeasuredFont(font);
  auto width = measured.widths.constFind(text);
  if (width == measured.widths.cend()) {
    if (measured.widths.size() > 4096) measured.widths.clear();
    width = measured.widths.insert(text, measured.metrics.horizontalAdvance(text));
  }
  return QSize(*width, measured.metrics.height());
}

// The glyphs of a text shaped and placed as QPainter::drawText places them, from the start of the
// baseline: one line, left to right, nothing wrapped.
const QList<QGlyphRun>& ShapedGlyphs(TMeasuredFont& measured, const QString& text) {
  auto kept = measured.glyphs.constFind(text);
  if (kept != measured.glyphs.cend()) return *kept;
  if (measured.glyphs.size() > 4096) measured.glyphs.clear();
  QTextLayout layout(text, measured.font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1000000);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  QList<QGlyphRun> runs = line.glyphRuns();
  const qreal baseline = line.ascent();
  for (QGlyphRun& run : runs) {
    QList<QPointF> positions = run.positions();
    for (QPointF& at : positions) at.ry() -= baseline;
    run.setPositions(positions);
  }
  return *measured.glyphs.insert(text, runs);
}

// Whether kept glyphs draw what QPainter::drawText draws: on the raster engine, moved by whole
// pixels only, a text of one line without tabs in a font without lines through or under it.
bool DrawsKeptGlyphs(const QPainter& painter, const QFont& font, const QString& text) {
  if (font.underline() || font.strikeOut() || font.overline()) return false;
  if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster) return false;
  const QTransform& t = painter.deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())) return false;
  for (const QChar c : text)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator || c.isHighSurrogate() || c.direction() == QChar::DirR ||
        c.direction() == QChar::DirAL)
      return false;
  return true;
}

// Measures with the label's fonts and draws on a painter when it has one; a drawing pass's canvas
// also records the pieces drawn, for the label to draw them again.
class TLabelCanvas : public IMarkupCanvas {
 public:
  explicit TLabelCanvas(QPainter* painter, std::vector<TTextLbl::TDrawnPiece>* pieces = nullptr)
      : FPainter(painter), FPieces(pieces) {}
  QSize TextExtent(const TMarkupFont& font, const QString& text) override { return MeasuredExtent(font, text); }
  void DrawText(const TMarkupFont& font, int x, int y, const QString& text) override {
    if (FPieces) FPieces->push_back({tlkNone, font, x, y, text});
    if (FPainter) DrawMarkupText(*FPainter, font, x, y, text);
  }
  void DrawIcon(TTextLblKind kind, int x, int y) override {
    if (FPieces && kind != tlkNone) FPieces->push_back({kind, {}, x, y, {}});
    if (!FPainter || kind == tlkNone) return;
    FPainter->save();
    const QColor c = Rgb(TextLblKindColor(kind));
    FPainter->setRenderHint(QPainter::Antialiasing);
    FPainter->setPen(c);
    FPainter->setBrush(c);
    FPainter->drawEllipse(QRect(x, y, 12, 12));
    DrawKindSymbol(*FPainter, kind, QRect(x, y, 12, 12));
    FPainter->restore();
  }
  void Beep() override {
    ++beeps;
    ControlBeep();
  }
  int beeps = 0;

 private:
  QPainter* FPainter;
  std::vector<TTextLbl::TDrawnPiece>* FPieces;
};

size_t SharedWrapKey(const QStringList& text, int width, const TMarkupState& s) {
  return qHashMulti(qHashRange(text.begin(), text.end()), width, s.font.name, s.font.size, s.font.color, s.font.style,
                    s.section, s.currentSection, static_cast<int>(s.alignment), static_cast<int>(s.mode),
                    static_cast<int>(s.kind), s.lineSpacing);
}
}  // namespace

void DrawMarkupText(QPainter& painter, const TMarkupFont& font, int x, int y, const QString& text) {
  TMeasuredFont& measured = MeasuredFont(font);
  painter.setFont(measured.font);
  painter.setPen(Rgb(font.color));
  const QPointF baseline(x, y + measured.metrics.ascent());
  if (text.isEmpty() || !DrawsKeptGlyphs(painter, measured.font, text)) {
    painter.drawText(baseline, text);
    return;
  }
  for (const QGlyphRun& run : ShapedGlyphs(measured, text)) painter.drawGlyphRun(baseline, run);
}

namespace {
// The slices of the preparation that have run (all false until it is first asked for).
std::vector<bool>& ScreenFontSlicesRun() {
  static std::vector<bool> run;
  return run;
}
}  // namespace

std::vector<std::function<void()>> PrepareScreenFonts() {
  // (Left out when the benchmarks measure what it saves.)
  if (ScreenFontsPrepared() || qEnvironmentVariableIsSet("QIVO_SCREEN_FONTS_UNPREPARED")) return {};
  // The characters of the screens' texts: printable ASCII and the typographic marks they use.
  QString characters;
  for (char16_t c = 0x20; c < 0x7F; ++c) characters += QChar(c);
  characters += QStringLiteral("\u2013\u2014\u2018\u2019\u201C\u201D\u2026\u2022");
  // Arial 10 and 9 plain, bold and italic, and the controls' font plain and bold.
  std::vector<QFont> fonts;
  for (const int size : {10, 9})
    for (const int style : {0, int(fsBold), int(fsItalic)}) {
      TMarkupFont font;
      font.size = size;
      font.style = style;
      fonts.push_back(MarkupQFont(font));
    }
  QFont controls = QApplication::font();
  fonts.push_back(controls);
  controls.setBold(true);
  fonts.push_back(controls);
  // A glyph is drawn from an image of its own for each quarter of a pixel it can start at: one
  // slice a font and a quarter, painted as the windows are, on an opaque image. Before them, each
  // font is found (its file chosen and loaded, with its fallbacks) and its characters measured, a
  // slice each, so that no slice takes much more than a few milliseconds. A slice that has run (for
  // a window before this one) does nothing.
  static constexpr qreal kStarts[] = {0.0, 0.25, 0.5, 0.75};
  constexpr size_t kSlicesAFont = 2 + std::size(kStarts);
  ScreenFontSlicesRun().resize(fonts.size() * kSlicesAFont);
  std::vector<std::function<void()>> slices;
  for (size_t i = 0; i < ScreenFontSlicesRun().size(); ++i)
    slices.push_back([font = fonts[i / kSlicesAFont], part = i % kSlicesAFont, characters, i] {
      if (ScreenFontSlicesRun()[i]) return;
      if (part == 0) {
        (void)QFontMetricsF(font).ascent();
      } else if (part == 1) {
        (void)QFontMetricsF(font).horizontalAdvance(characters);
      } else {
        QImage image(1600, 24, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(QPointF(kStarts[part - 2], 18), characters);
      }
      ScreenFontSlicesRun()[i] = true;
    });
  return slices;
}

bool ScreenFontsPrepared() {
  const std::vector<bool>& run = ScreenFontSlicesRun();
  return !run.empty() && std::find(run.begin(), run.end(), false) == run.end();
}

QMultiHash<size_t, TTextLbl::TWrapMemo>& TTextLbl::SharedWraps() {
  static QMultiHash<size_t, TWrapMemo> wraps;
  return wraps;
}

const QPixmap& KindPicture(TTextLblKind kind) {
  static QHash<int, QPixmap> pictures;
  auto it = pictures.find(kind);
  if (it != pictures.end()) return *it;
  QPixmap pm(TMarkupEngine::KindPictureSize, TMarkupEngine::KindPictureSize);
  pm.fill(Qt::transparent);
  if (kind != tlkNone) {
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect box(1, 1, 18, 18);
    const QColor c = kind == tlkDirection ? QColor(0x00, 0x60, 0xC0) : Rgb(TextLblKindColor(kind));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    if (kind == tlkAttention)
      p.drawRect(box);
    else
      p.drawEllipse(box);
    DrawKindSymbol(p, kind, box.adjusted(2, 2, -2, -2));
  }
  return *pictures.insert(kind, pm);
}

TTextLbl::TTextLbl(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(80, 40);
  FColor = palette().color(QPalette::Button);
  FEngine.loadedFont = FEngine.font;
  setMouseTracking(true);
  SetMode(tlmStandard);
}

int TTextLbl::heightForWidth(int width) const {
  const THeightMemo& m = FHeightMemo;
  if (m.width == width && m.text == FText && m.font == FEngine.font && m.lineSpacing == FEngine.lineSpacing &&
      m.section == FEngine.section && m.currentSection == FEngine.currentSection)
    return m.height;
  // Laid out by a label of the same text, fonts and margins that grows to fit it.
  TTextLbl measure;
  measure.FEngine.events = FEngine.events;
  measure.SetMode(Mode());
  measure.FBevelInner = FBevelInner;
  measure.FBevelOuter = FBevelOuter;
  measure.UpdateBevelCount();
  measure.FEngine.bevelWidth = FEngine.bevelWidth;
  measure.FEngine.kind = FEngine.kind;
  measure.FDrawTextBox = FDrawTextBox;
  measure.FBottomMargin = FBottomMargin;
  measure.FEngine.lineSpacing = FEngine.lineSpacing;
  measure.FEngine.font = FEngine.font;
  measure.FEngine.loadedFont = FEngine.loadedFont;
  measure.FEngine.section = FEngine.section;
  measure.FEngine.currentSection = FEngine.currentSection;
  measure.FCalculateHeight = true;
  measure.resize(std::max(width, 1), 1);
  measure.SetText(FText);
  FHeightMemo = {width,           FText, FEngine.font, FEngine.lineSpacing, FEngine.section, FEngine.currentSection,
                 measure.height()};
  return FHeightMemo.height;
}

QSize TTextLbl::sizeHint() const {
  const int w = std::max(width(), minimumWidth());
  return {w, heightForWidth(w)};
}

void TTextLbl::SetText(const QStringList& lines) {
  FText = lines;
  updateGeometry();
  Refresh();
}

void TTextLbl::SetLineSpacing(int v) {
  if (v == FEngine.lineSpacing) return;
  FEngine.lineSpacing = v;
  Refresh();
}

void TTextLbl::SetMarkupFont(const TMarkupFont& f) {
  FEngine.font = f;
  RecordLoadedFont();
  Refresh();
}

void TTextLbl::RecordLoadedFont() { FEngine.loadedFont = FEngine.font; }

void TTextLbl::SetColor(const QColor& c) {
  FColor = c;
  update();
}

void TTextLbl::SetTransparent(bool v) {
  FTransparent = v;
  setAttribute(Qt::WA_OpaquePaintEvent, !v || FPaintsBackgroundBeneath);
  update();
}

void TTextLbl::SetPaintsBackgroundBeneath(bool v) {
  FPaintsBackgroundBeneath = v;
  setAttribute(Qt::WA_OpaquePaintEvent, !FTransparent || v);
  update();
}

namespace {
// The fill beneath a widget: that of the nearest widget under it that fills its background (the
// window fills its own), with its brush's origin at that widget's.
void FillBackgroundBeneath(QPainter& p, const QWidget* label) {
  const QWidget* filler = label->parentWidget();
  while (filler && !filler->autoFillBackground() && !filler->isWindow()) filler = filler->parentWidget();
  if (!filler) return;
  p.save();
  p.setBrushOrigin(-label->mapTo(filler, QPoint(0, 0)));
  p.fillRect(label->rect(), filler->palette().brush(filler->backgroundRole()));
  p.restore();
}
}  // namespace

void TTextLbl::SetCurrentSection(int v) {
  if (v == FEngine.currentSection) return;
  FEngine.currentSection = v;
  Refresh();
}

void TTextLbl::SetCalculateHeight(bool v) {
  if (v == FCalculateHeight) return;
  FCalculateHeight = v;
  Refresh();
}

void TTextLbl::SetBottomMargin(int v) {
  if (v == FBottomMargin) return;
  FBottomMargin = v;
  Refresh();
}

void TTextLbl::UpdateBevelCount() { FEngine.bevelCount = (FBevelInner != bvNone) + (FBevelOuter != bvNone); }

void TTextLbl::SetBevelInner(TBevelCut v) {
  FBevelInner = v;
  UpdateBevelCount();
  Refresh();
}

void TTextLbl::SetBevelOuter(TBevelCut v) {
  FBevelOuter = v;
  UpdateBevelCount();
  Refresh();
}

void TTextLbl::SetKind(TTextLblKind k) {
  if (k == FEngine.kind) return;
  FEngine.kind = k;
  if (k != tlkNone) {
    FColor = Qt::white;
    FDrawTextBox = k == tlkAttention;
  }
  Refresh();
}

void TTextLbl::SetMode(TTextLabelMode m) {
  FEngine.mode = m;
  Refresh();
}

void TTextLbl::SetDrawTextBox(bool v) {
  if (v == FDrawTextBox) return;
  FDrawTextBox = v;
  Refresh();
}

namespace {
// The tag events' answers recorded while it stands (for a label with events).
class TAnswerRecording {
 public:
  TAnswerRecording(TMarkupEngine& engine, TTagAnswers& answers) : FEngine(engine) {
    if (!engine.HasEvents()) return;
    answers.complete = true;
    engine.recordedAnswers = &answers;
  }
  ~TAnswerRecording() { FEngine.recordedAnswers = nullptr; }
  TAnswerRecording(const TAnswerRecording&) = delete;
  TAnswerRecording& operator=(const TAnswerRecording&) = delete;

 private:
  TMarkupEngine& FEngine;
};
}  // namespace

bool TTextLbl::KeptStands(bool eventFree, bool withEvents, const TTagAnswers& answers, bool kept) const {
  if (eventFree) return true;
  if (withEvents != FEngine.HasEvents()) return false;
  return !withEvents || kept || FEngine.AnswersStand(answers);
}

void TTextLbl::WrapText() {
  // A wrap reads the label's state, its text and width, the variables, the fonts and the tag
  // events, and changes the state and the working fields: when all but the events are as they
  // were for a kept wrap, and that wrap read no item the events decide or the events answer as
  // they did for it, its lines and what it left are taken again (with its beeps).
  const bool withEvents = FEngine.HasEvents();
  const QStringList& variables = TVariableManager::GetVariableList();
  TMarkupState& state = FEngine;
  const int fonts = FontsGeneration();
  const auto usable = [&](const TWrapMemo& memo) {
    return memo.Matches(FText, width(), variables, fonts, state) &&
           KeptStands(memo.eventFree, memo.withEvents, memo.answers, false);
  };
  for (const std::optional<TWrapMemo>& memo : FWrapMemo) {
    if (memo && usable(*memo)) {
      state = memo->after;
      FEngine.SetScratch(memo->scratch);
      FPrintText = memo->lines;
      for (int i = 0; i < memo->beeps; ++i) ControlBeep();
      return;
    }
  }
  TMarkupState before = state;
  int beeps = 0;
  bool shared = false, eventFree = false;
  TTagAnswers answers;
  const size_t key = SharedWrapKey(FText, width(), state);
  for (auto it = SharedWraps().constFind(key); it != SharedWraps().cend() && it.key() == key; ++it) {
    const TWrapMemo& wrap = *it;
    if (usable(wrap)) {
      state = wrap.after;
      FEngine.SetScratch(wrap.scratch);
      FPrintText = wrap.lines;
      beeps = wrap.beeps;
      eventFree = wrap.eventFree;
      answers = wrap.answers;
      for (int i = 0; i < beeps; ++i) ControlBeep();
      shared = true;
      break;
    }
  }
  if (!shared) {
    const int items = FEngine.tagEventItems;
    TLabelCanvas canvas(nullptr);
    {
      TAnswerRecording recording(FEngine, answers);
      FPrintText = FEngine.Wrap(FText, width(), canvas);
    }
    beeps = canvas.beeps;
    eventFree = FEngine.tagEventItems == items;
  }
  if (withEvents && !eventFree && !answers.complete) return;
  TWrapMemo memo{FText,
                 width(),
                 variables,
                 fonts,
                 std::move(before),
                 state,
                 FEngine.Scratch(),
                 FPrintText,
                 beeps,
                 eventFree,
                 withEvents && !eventFree,
                 std::move(answers)};
  if (!shared) {
    if (SharedWraps().size() > 4096) SharedWraps().clear();
    SharedWraps().insert(key, memo);
  }
  FWrapMemo[FNextWrapMemo] = std::move(memo);
  FNextWrapMemo = (FNextWrapMemo + 1) % static_cast<int>(FWrapMemo.size());
}

void TTextLbl::RenderText(QPainter* painter) {
  FPrintText = FText;
  if (FAllowResizing) WrapText();
  ApplyDefaults();
  const int penY = DrawingPass(painter);
  if (FPrintText.isEmpty()) {
    if (painter) {
      painter->setFont(MarkupQFont(FEngine.font));
      painter->setPen(Qt::black);
      painter->drawText(rect(), Qt::TextWordWrap, objectName());
    }
    return;
  }
  const int picture = TMarkupEngine::KindPictureSize;
  int h = height();
  if (FCalculateHeight) {
    h = penY + FBottomMargin;
    if (Kind() != tlkNone) h = std::max(h, picture);
  }
  if (Kind() != tlkNone) {
    if (painter) painter->drawPixmap(0, 0, KindPicture(Kind()));
    if (Kind() == tlkAttention || FDrawTextBox) {
      h = std::max(h, picture);
      if (painter) {
        painter->setPen(Rgb(TextLblKindColor(Kind())));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRect(picture + 4, 0, width() - 1 - (picture + 4), h - 1));
      }
    }
  }
  if (h != height()) resize(width(), h);
}

TTextLbl::THoverKey TTextLbl::HoverKey() const {
  // A piece is underlined only when the mouse is over the label, over a link of the kind and id
  // hovered: otherwise where the mouse is does not matter.
  if (FEngine.mouseLeft || FEngine.hovered.kind == THoverKind::None) return {};
  return {true, FEngine.hovered, FEngine.mousePos};
}

int TTextLbl::DrawingPass(QPainter* painter) {
  const bool keepable = KeepsPasses();
  const QStringList& variables = TVariableManager::GetVariableList();
  TMarkupState& state = FEngine;
  const QRect area = rect();
  const THoverKey hover = HoverKey();
  for (const TDrawMemo& memo : FDrawMemo) {
    if (!memo.Matches(FPrintText, variables, FontsGeneration(), state) || !(memo.hover == hover) ||
        memo.rect.topLeft() != area.topLeft() || (memo.scratch.readAreaBottom && memo.rect.bottom() != area.bottom()) ||
        !KeptStands(memo.eventFree, memo.withEvents, memo.answers, keepable))
      continue;
    // The pieces it drew, drawn again as the pass draws them.
    TLabelCanvas canvas(painter);
    for (const TDrawnPiece& piece : memo.pieces) {
      if (piece.icon != tlkNone)
        canvas.DrawIcon(piece.icon, piece.x, piece.y);
      else
        canvas.DrawText(piece.font, piece.x, piece.y, piece.text);
    }
    state = memo.after;
    FEngine.SetScratch(memo.scratch);
    FEngine.jumps = memo.jumps;
    FEngine.links = memo.links;
    FEngine.screenLinks = memo.screenLinks;
    FEngine.plainLines = memo.plainLines;
    FEngine.spokenLines = memo.spokenLines;
    for (int i = 0; i < memo.beeps; ++i) ControlBeep();
    return memo.penY;
  }
  TMarkupState before = state;
  std::vector<TDrawnPiece> pieces;
  TLabelCanvas canvas(painter, &pieces);
  const int items = FEngine.tagEventItems;
  TTagAnswers answers;
  int penY = 0;
  {
    TAnswerRecording recording(FEngine, answers);
    penY = FEngine.RunPass(FPrintText, area, true, canvas);
  }
  const bool eventFree = FEngine.tagEventItems == items;
  if (!keepable && !eventFree && !answers.complete) return penY;
  TDrawMemo& memo = FDrawMemo[FNextDrawMemo];
  FNextDrawMemo = (FNextDrawMemo + 1) % static_cast<int>(FDrawMemo.size());
  memo = {
      {true, eventFree, FPrintText, variables, FontsGeneration(), std::move(before), state, canvas.beeps, false, {}},
      area,
      hover,
      FEngine.Scratch(),
      FEngine.jumps,
      FEngine.links,
      FEngine.screenLinks,
      FEngine.plainLines,
      FEngine.spokenLines,
      penY,
      std::move(pieces)};
  memo.withEvents = FEngine.HasEvents() && !eventFree;
  memo.answers = std::move(answers);
  return penY;
}

void TTextLbl::ForgetPasses() {
  // A pass that asks the events again before it is taken stays, but where the label keeps their answers.
  const auto forget = [this](TPassMemo& memo) {
    if (!memo.eventFree && (FKeepsTagAnswers || !memo.answers.complete)) memo.valid = false;
  };
  for (TPassMemo& memo : FPassMemo) forget(memo);
  for (TDrawMemo& memo : FDrawMemo) forget(memo);
}

void TTextLbl::SetKeepsTagAnswers(bool v) {
  FKeepsTagAnswers = v;
  ForgetPasses();
}

void TTextLbl::RenderLayoutPass() {
  FPrintText = FText;
  if (FAllowResizing) WrapText();
  ApplyDefaults();
  // The pass changes the state only through the items of its lines (with the variables put in);
  // its measurements, hit lists and working fields are made afresh by the drawing pass. Tag
  // events may answer differently each time: with them a kept pass is taken only where the label
  // keeps their answers, the pass read no item they decide, or they answer as they did for it. A
  // kept drawing pass changed the state as this pass would.
  const bool keepable = KeepsPasses();
  const QStringList& variables = TVariableManager::GetVariableList();
  TMarkupState& state = FEngine;
  const auto kept = [&](const TPassMemo& memo) {
    if (!memo.Matches(FPrintText, variables, FontsGeneration(), state) ||
        !KeptStands(memo.eventFree, memo.withEvents, memo.answers, keepable))
      return false;
    state = memo.after;
    for (int i = 0; i < memo.beeps; ++i) ControlBeep();
    return true;
  };
  for (const TPassMemo& memo : FPassMemo)
    if (kept(memo)) return;
  for (const TDrawMemo& memo : FDrawMemo)
    if (kept(memo)) return;
  TMarkupState before = state;
  TLabelCanvas canvas(nullptr);
  const int items = FEngine.tagEventItems;
  TTagAnswers answers;
  {
    TAnswerRecording recording(FEngine, answers);
    FEngine.RunPass(FPrintText, rect(), false, canvas);
  }
  const bool eventFree = FEngine.tagEventItems == items;
  if (!keepable && !eventFree && !answers.complete) return;
  TPassMemo& memo = FPassMemo[FNextPassMemo];
  FNextPassMemo = (FNextPassMemo + 1) % static_cast<int>(FPassMemo.size());
  memo = {true,
          eventFree,
          FPrintText,
          variables,
          FontsGeneration(),
          std::move(before),
          state,
          canvas.beeps,
          FEngine.HasEvents() && !eventFree,
          std::move(answers)};
}

void TTextLbl::Refresh() {
  if (FInRender) return;
  FInRender = true;
  // A refresh asks the tag events again (a pass that asked none is kept, and one that asks them
  // again before it is taken).
  if (FEngine.HasEvents()) ForgetPasses();
  FEngine.ClearHits();
  RenderLayoutPass();
  FEngine.ClearHits();
  RenderText(nullptr);
  FInRender = false;
  update();
}

void TTextLbl::DrawBevel(QPainter& p, const QRect& r, TBevelCut cut) {
  if (cut == bvNone) return;
  const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Dark);
  const QColor topLeft = cut == bvLowered ? dark : light;
  const QColor bottomRight = cut == bvLowered ? light : dark;
  for (int i = 0; i < FEngine.bevelWidth; ++i) {
    const QRect b = r.adjusted(i, i, -i, -i);
    p.setPen(topLeft);
    p.drawLine(b.topLeft(), b.topRight());
    p.drawLine(b.topLeft(), b.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(b.bottomLeft(), b.bottomRight());
    p.drawLine(b.topRight(), b.bottomRight());
  }
}

void TTextLbl::paintEvent(QPaintEvent*) {
  if (FInRender) return;
  FInRender = true;
  QPainter p(this);
  FEngine.ClearHits();
  RenderLayoutPass();
  if (!FTransparent) {
    p.fillRect(rect(), FColor);
  } else if (FPaintsBackgroundBeneath) {
    FillBackgroundBeneath(p, this);
  }
  FEngine.ClearHits();
  RenderText(&p);
  DrawBevel(p, rect(), FBevelOuter);
  DrawBevel(p, rect().adjusted(FEngine.bevelWidth, FEngine.bevelWidth, -FEngine.bevelWidth, -FEngine.bevelWidth),
            FBevelInner);
  // A label with the focus shows it, whatever its background.
  if (Mode() == tlmVisionImpaired && hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
  }
  FInRender = false;
}

void TTextLbl::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  const QPoint pos = event->position().toPoint();
  FEngine.mouseLeft = false;
  THoverArea hover;
  for (const auto& j : FEngine.jumps)
    if (j.area.contains(pos)) {
      hover = {THoverKind::Jump, j.id};
      break;
    }
  for (const auto& s : FEngine.screenLinks)
    if (s.area.contains(pos)) {
      hover = {THoverKind::ScreenLink, s.id};
      break;
    }
  for (const auto& l : FEngine.links)
    if (l.area.contains(pos)) {
      hover = {THoverKind::WebLink, l.id};
      break;
    }
  FHandCursor = hover.kind != THoverKind::None;
  if (FHandCursor)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
  FEngine.hovered = hover;
  FEngine.mousePos = pos;
  update();
}

void TTextLbl::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  FEngine.mouseLeft = true;
  update();
}

void TTextLbl::mouseDoubleClickEvent(QMouseEvent* event) {
  QWidget::mouseDoubleClickEvent(event);
  if (OnDoubleClick) OnDoubleClick(this);
}

void TTextLbl::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  // What is under the press is what it follows, whether or not a move came first: a touch or a
  // tablet presses where no pointer hovered, and a pointer that comes back to the very place it
  // left brings no move with it.
  QMouseEvent moved(QEvent::MouseMove, event->position(), event->globalPosition(), Qt::NoButton, event->buttons(),
                    event->modifiers());
  TTextLbl::mouseMoveEvent(&moved);
  const THoverArea hover = FEngine.hovered;
  if (!FHandCursor || hover.id < 1) return;
  const QPoint pos = event->position().toPoint();
  switch (hover.kind) {
    case THoverKind::Jump:
      if (OnJumpClick) OnJumpClick(this, hover.id, QString());
      break;
    case THoverKind::ScreenLink:
      if (OnScreenClick) OnScreenClick(this, hover.id);
      break;
    case THoverKind::WebLink:
      for (const auto& l : FEngine.links)
        if (l.area.contains(pos)) OpenWebLink(l.link);
      break;
    default: break;
  }
}

void TTextLbl::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void TTextLbl::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

bool OpenWebLink(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("mailto"))) return false;
  if (const auto& open = ControlSeams().openUrl)
    open(url);
  else
    QDesktopServices::openUrl(url);
  return true;
}

// ---------------------------------------------------------------------------------------

TReviewLabel::TReviewLabel(QWidget* parent) : TTextLbl(parent) { ApplyDefaults(); }

QString TReviewLabel::DefaultText() {
  return QStringLiteral("<S9><Y2><X8>Data exists for this item that must be reviewed before lodgment.");
}

void TReviewLabel::ApplyDefaults() {
  if (FApplying) return;
  FApplying = true;
  SetParentBottomMargin(4);
  SetBottomMargin(4);
  SetCalculateHeight(true);
  move(8, y());
  SetKind(tlkDirection);
  SetDrawTextBox(true);
  AnchorRight = true;
  if (FUseDefaultText) TTextLbl::SetText(QStringList{DefaultText()});
  FApplying = false;
}

void TReviewLabel::SetText(const QStringList& lines) { TTextLbl::SetText(lines); }

void TReviewLabel::SetUseDefaultText(bool v) {
  if (v == FUseDefaultText) return;
  FUseDefaultText = v;
  ApplyDefaults();
}
