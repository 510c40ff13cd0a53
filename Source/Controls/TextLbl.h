#pragma once
// The mark-up label of the question screens: wraps its mark-up text to its width, lays it
// out line by line, paints it with an optional kind picture, frame and bevels, grows to fit
// its text, records where help jumps, screen links and web links were drawn, underlines the
// one under the mouse and reports clicks on them. In the mode for vision-impaired users it
// can take the focus and shows a focus frame.

#include "MarkupText.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// A QFont for a mark-up font (sizes in points at 96 pixels an inch, as the screens were drawn).
QFont MarkupQFont(const TMarkupFont& font);
// Draws a text in a mark-up font with its top at y, the pixels QPainter::drawText draws at the
// font's ascent below y; the glyphs of a text are shaped once and kept for the next paints.
void DrawMarkupText(QPainter& painter, const TMarkupFont& font, int x, int y, const QString& text);
// Loads the fonts the screens' texts and controls are drawn in and draws every character of
// those texts in them once, so that a screen shown for the first time does not wait for them:
// the work in slices of a few milliseconds each (one font at one start within a pixel), to be
// run one at a time in any order, with the event loop free between them. Once in the program's
// life: a slice that has run does nothing, and none is handed out once every slice has run,
// which ScreenFontsPrepared says.
std::vector<std::function<void()>> PrepareScreenFonts();
bool ScreenFontsPrepared();
// The 20 x 20 picture of a label kind (shared by all labels).
const QPixmap& KindPicture(TTextLblKind kind);

class TTextLbl : public QWidget {
  Q_OBJECT
 public:
  explicit TTextLbl(QWidget* parent = nullptr);

  QStringList Text() const { return FText; }
  virtual void SetText(const QStringList& lines);
  // A text of one or more lines, "\n" between them.
  void SetText(const QString& text) { SetText(text.split(QLatin1Char('\n'))); }
  QStringList PrintText() const { return FPrintText; }

  int LineSpacing() const { return FEngine.lineSpacing; }
  void SetLineSpacing(int v);
  TMarkupFont MarkupFont() const { return FEngine.font; }
  void SetMarkupFont(const TMarkupFont& f);
  QColor Color() const { return FColor; }
  void SetColor(const QColor& c);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  // A transparent label over a plain background (the widgets beneath it paint nothing there but
  // their fill) paints that fill itself: the window then paints nothing beneath the label, and
  // does not paint the label a second time when it repaints the label's parent as well.
  bool PaintsBackgroundBeneath() const { return FPaintsBackgroundBeneath; }
  void SetPaintsBackgroundBeneath(bool v);
  int Section() const { return FEngine.section; }
  void SetSection(int v) { FEngine.section = v; }
  int CurrentSection() const { return FEngine.currentSection; }
  void SetCurrentSection(int v);
  bool CalculateHeight() const { return FCalculateHeight; }
  void SetCalculateHeight(bool v);
  bool AllowResizing() const { return FAllowResizing; }
  void SetAllowResizing(bool v) { FAllowResizing = v; }
  int BottomMargin() const { return FBottomMargin; }
  void SetBottomMargin(int v);
  int ParentBottomMargin() const { return FParentBottomMargin; }
  void SetParentBottomMargin(int v) { FParentBottomMargin = v; }
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut v);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut v);
  int BevelWidth() const { return FEngine.bevelWidth; }
  TTextLblKind Kind() const { return FEngine.kind; }
  void SetKind(TTextLblKind k);
  TTextLabelMode Mode() const { return FEngine.mode; }
  void SetMode(TTextLabelMode m);
  void SetDrawTextBox(bool v);
  TTextAlignment Alignment() const { return FEngine.alignment; }
  // The label keeps its distance to its parent's right edge when the parent is resized.
  bool AnchorRight = false;

  // Tag events of the mark-up.
  TMarkupEvents& TagEvents() { return FEngine.events; }
  // The tag events answer from what stays as it is while the label's text stands (a screen made
  // afresh at each show, reading the return as it stands then): the label keeps its layout and
  // drawing passes as a label without events does, and asks the events again at each Refresh.
  bool KeepsTagAnswers() const { return FKeepsTagAnswers; }
  void SetKeepsTagAnswers(bool v);
  // Click events: a help jump (id, empty address) and a link to another screen.
  std::function<void(TTextLbl*, int jumpId, const QString& linkUrl)> OnJumpClick;
  std::function<void(TTextLbl*, int screenId)> OnScreenClick;
  std::function<void(TTextLbl*)> OnDoubleClick;

  // Re-flows Text into PrintText at the current width.
  void WrapText();
  // Lays the text out at once (hit lists, plain text and, with CalculateHeight, the height)
  // and schedules a repaint.
  void Refresh();
  QString GetPlainText() const { return FEngine.PlainText(); }
  // The words shown as they read (two pieces in other fonts joined as drawn).
  QString GetSpokenText() const { return FEngine.SpokenText(); }
  TJump GetJump(int index) const { return FEngine.jumps.value(index); }
  int GetJumpCount() const { return static_cast<int>(FEngine.jumps.size()); }
  THLink GetLink(int index) const { return FEngine.links.value(index); }
  int GetLinkCount() const { return static_cast<int>(FEngine.links.size()); }
  // Records the font size and colour that "." and "<c>" restore.
  void RecordLoadedFont();

  // In a layout the label asks for the height its text needs at the width it is given (at least
  // its minimum width), so that a dialog built with layouts shows the whole text.
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

  // What a drawing pass draws: a text or an icon, in the order drawn.
  struct TDrawnPiece {
    TTextLblKind icon = tlkNone;
    TMarkupFont font;
    int x = 0, y = 0;
    QString text;
  };

 protected:
  // Run at the start of every layout pass.
  virtual void ApplyDefaults() {}
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The drawing pass, on a painter or (null) for its hit lists, plain text and height, and what
  // follows it: the kind picture, the text box and the height.
  void RenderText(QPainter* painter);
  // The drawing pass itself; returns the pen's last y.
  int DrawingPass(QPainter* painter);
  // Whether the passes of the label may be kept: nothing they read is left out of what is kept.
  bool KeepsPasses() const { return FKeepsTagAnswers || !FEngine.HasEvents(); }
  // Forgets the passes kept that read an item the tag events decide, but those that ask the
  // events again before they are taken.
  void ForgetPasses();
  // Whether a wrap or pass kept may be taken again, all else it read being as it was: it read no
  // item the events decide, or it was made as the label is now, with events or without, and with
  // them the label keeps their answers (kept, for a pass) or they answer as they did.
  bool KeptStands(bool eventFree, bool withEvents, const TTagAnswers& answers, bool kept) const;
  // The pass that only lays out, which a refresh and a paint run before the drawing pass: of it
  // the drawing pass reads only the state it leaves (the section, the alignment, the colour and
  // the links), so a pass kept from the same state, lines and variables is not run again.
  void RenderLayoutPass();
  void DrawBevel(QPainter& p, const QRect& r, TBevelCut cut);
  void UpdateBevelCount();

  // A wrap done from one state, kept so that the same wrap from the same state is not done
  // again: what it read (the text, the width, the variables, the fonts' generation, the state
  // before) and what it left (the state after, the working fields, the lines and its beeps). A
  // label wraps its text for every pass of every refresh and paint, and the passes of one text
  // alternate between two states, so a label keeps two; the labels of a screen are made afresh
  // each time it is shown and wrap the same texts from the same states, so the wraps of all labels
  // are kept as well (SharedWraps). A wrap that read no item the tag events decide is kept for a
  // label with events as well (eventFree), and taken again by any label; one that asked the events
  // keeps their answers, and is taken again by a label whose events answer the same.
  struct TWrapMemo {
    QStringList text;
    int width = 0;
    QStringList variables;
    int fonts = 0;
    TMarkupState before, after;
    TMarkupScratch scratch;
    QStringList lines;
    int beeps = 0;
    bool eventFree = false;
    bool withEvents = false;
    TTagAnswers answers;
    bool Matches(const QStringList& t, int w, const QStringList& v, int f, const TMarkupState& s) const {
      return width == w && fonts == f && text == t && variables == v && before == s;
    }
  };
  // The wraps of all labels by a hash of what they read (dropped when they grow past a few
  // thousand).
  static QMultiHash<size_t, TWrapMemo>& SharedWraps();
  std::array<std::optional<TWrapMemo>, 2> FWrapMemo;
  int FNextWrapMemo = 0;

  // A layout pass done from one state: the state it left and its beeps. A pass that read no item
  // the tag events decide (eventFree) is kept whatever the events, and taken again by a label
  // with events; one that asked them is taken again while they answer as they did (KeptStands).
  struct TPassMemo {
    bool valid = false;
    bool eventFree = false;
    QStringList lines;
    QStringList variables;
    int fonts = 0;
    TMarkupState before, after;
    int beeps = 0;
    bool withEvents = false;
    TTagAnswers answers;
    bool Matches(const QStringList& l, const QStringList& v, int f, const TMarkupState& s) const {
      return valid && fonts == f && lines == l && variables == v && before == s;
    }
  };
  std::array<TPassMemo, 2> FPassMemo;
  int FNextPassMemo = 0;

  // The mouse as a drawing pass reads it: a link is underlined only under a hovered mouse.
  struct THoverKey {
    bool hovering = false;
    THoverArea hovered;
    QPoint pos;
    bool operator==(const THoverKey&) const = default;
  };
  THoverKey HoverKey() const;
  // A drawing pass done from one state, kept so that the next paint from the same state draws its
  // pieces again without laying the text out: what it read (the lines, the variables, the fonts'
  // generation, the state before, where the area starts (and ends, when a line was placed from
  // its bottom) and the mouse) and what it left (the state after, the working fields, the hit
  // lists, the plain lines, the pen's last y, its beeps and its pieces). Its change of the state
  // serves the layout pass that comes before the next drawing pass as well.
  struct TDrawMemo : TPassMemo {
    QRect rect;
    THoverKey hover;
    TMarkupScratch scratch;
    QList<TJump> jumps;
    QList<THLink> links;
    QList<TScreenLink> screenLinks;
    QStringList plainLines, spokenLines;
    int penY = 0;
    std::vector<TDrawnPiece> pieces;
  };
  std::array<TDrawMemo, 2> FDrawMemo;
  int FNextDrawMemo = 0;
  bool FKeepsTagAnswers = false;

  QStringList FText, FPrintText;
  TMarkupEngine FEngine;
  QColor FColor;
  bool FTransparent = false;
  bool FPaintsBackgroundBeneath = false;
  bool FCalculateHeight = false;
  bool FAllowResizing = true;
  int FBottomMargin = 3;
  int FParentBottomMargin = -1;
  TBevelCut FBevelInner = bvNone, FBevelOuter = bvNone;
  bool FDrawTextBox = false;
  bool FHandCursor = false;
  bool FInRender = false;
  // The last height measured for a width, with what it was measured from.
  struct THeightMemo {
    int width = -1;
    QStringList text;
    TMarkupFont font;
    int lineSpacing = 0, section = 0, currentSection = 0, height = 0;
  };
  mutable THeightMemo FHeightMemo;
};

// A preset label with the standard sentence about data that must be reviewed before
// lodgment, shown at the bottom of a screen.
class TReviewLabel : public TTextLbl {
  Q_OBJECT
 public:
  explicit TReviewLabel(QWidget* parent = nullptr);
  void SetText(const QStringList& lines) override;
  using TTextLbl::SetText;
  bool UseDefaultText() const { return FUseDefaultText; }
  void SetUseDefaultText(bool v);
  static QString DefaultText();

 protected:
  void ApplyDefaults() override;

 private:
  bool FUseDefaultText = true;
  bool FApplying = false;
};

// Opens a web address of a link when it is an https or mailto address; false otherwise.
bool OpenWebLink(const QString& address);
