#pragma once
// The mark-up of screen texts: lines of prose with tag groups "<...>" that choose fonts,
// sizes, colours and styles, place text, align it, insert bullets, icons and screen values,
// keep alternative texts ("sections"), hide lines on a condition and mark help jumps, screen
// links and web links. This unit reads the mark-up and keeps the pen state of one layout
// pass; measuring and drawing go through a canvas that the label widget supplies, so the
// language is tested without a display.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

enum TTextLblKind { tlkNone, tlkDirection, tlkAttention, tlkDanger };
enum TTextLabelMode { tlmStandard, tlmVisionImpaired };
enum TTextAlignment { taLeftJustify, taRightJustify, taCenter };

// Icon (and frame) colour of a label kind, as 0xRRGGBB.
uint32_t TextLblKindColor(TTextLblKind kind);
// Colour n (1..18) of the "C" item, as 0xRRGGBB; 0 for other numbers.
uint32_t MarkupColor(int n);

enum TMarkupFontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4 };

struct TMarkupFont {
  QString name = QStringLiteral("Arial");
  int size = 10;       // points
  uint32_t color = 0;  // 0xRRGGBB
  int style = 0;       // TMarkupFontStyle bits
  bool operator==(const TMarkupFont&) const = default;
};

// Measuring and drawing of one label.
class IMarkupCanvas {
 public:
  virtual ~IMarkupCanvas() = default;
  virtual QSize TextExtent(const TMarkupFont& font, const QString& text) = 0;
  // Only called in drawing passes.
  virtual void DrawText(const TMarkupFont& font, int x, int y, const QString& text) = 0;
  // Called in measuring passes too; a canvas that is not painting ignores it.
  virtual void DrawIcon(TTextLblKind kind, int x, int y) = 0;
  virtual void Beep() = 0;
};

// The tag events a screen may answer (all optional).
struct TMarkupEvents {
  std::function<QString(int screenTagId)> onScreenTag;                         // "V"
  std::function<bool(int checkTagId)> onCheckTag;                              // "v"; arrives False
  std::function<uint32_t(int colorTagId, uint32_t current)> onColorTag;        // "c"
  std::function<TMarkupFont(const QString& tag, TMarkupFont font)> onFontTag;  // "f"
  std::function<TTextLblKind(const QString& tag)> onIconTag;                   // "i"
};

struct TJump {
  int id = 0;
  QString text;
  QRect area;
  bool operator==(const TJump&) const = default;
};
struct THLink {
  int id = 0;
  QString link;
  QString text;
  QRect area;
  bool operator==(const THLink&) const = default;
};
struct TScreenLink {
  int id = 0;
  QRect area;
  bool operator==(const TScreenLink&) const = default;
};

enum class THoverKind { None, Jump, ScreenLink, WebLink };
struct THoverArea {
  THoverKind kind = THoverKind::None;
  int id = 0;
  bool operator==(const THoverArea&) const = default;
};

// Text from a user, a file or a server made safe to put into mark-up: its "<", ">", double
// quotes and a leading ";" are kept as text and never read as mark-up.
QString EscapeMarkupText(const QString& text);
// The shown form of text that passed through EscapeMarkupText.
QString UnescapeMarkupText(const QString& text);

// The fields of a label that a wrap reads and changes: the label's properties and the state of
// the links. A wrap's lines and the state it leaves follow from these, its text, the
// variables, the tag events and the measurements of its canvas; so two wraps of one text that
// start from equal states (with the same variables and fonts, and no tag events) give the same
// lines and leave equal states, which lets a label keep a wrap it has done.
class TMarkupState {
 public:
  // Properties of the label.
  TMarkupFont font;        // base font of every pass
  TMarkupFont loadedFont;  // size and colour restored by "." and "<c>"
  int lineSpacing = 10;
  int section = 1;         // the section being read (changed by "s" items)
  int currentSection = 1;  // the section shown
  TTextAlignment alignment = taLeftJustify;
  TTextLabelMode mode = tlmStandard;
  int bevelCount = 0;  // bevels that are not none
  int bevelWidth = 1;
  TTextLblKind kind = tlkNone;
  double positionScale = 1.0;
  double fontScale = 1.0;

  bool operator==(const TMarkupState&) const = default;

 protected:
  int FJumpId = 0, FScreenLinkId = 0, FWebCounter = 0;
  QString FWebLink;
  bool FLinkFlag = false;
};

// The working fields of one pass or wrap, each set before it is read (a wrap sets them all
// when it starts).
struct TMarkupScratch {
  bool draw = false;
  bool measuring = false;
  QRect area;
  int indent = 0;
  int penX = 0, penY = 0, margin = 0, spacing = 10;
  TMarkupFont canvasFont;
  bool lineVisible = true;
  int insertBudget = 0;
  int measureSum = 0, startOffset = 0;
  bool groupHadX = false;
  int spokenEnd = 0;  // where the piece drawn last ends
  // Whether the pass placed a line from the bottom of its area (the one thing of the area below
  // its top left corner that a pass reads).
  bool readAreaBottom = false;
  bool operator==(const TMarkupScratch&) const = default;
};

// The answers the tag events gave one wrap or pass, in the order it asked them: the same wrap or
// pass, from the same state, lines and variables, given the same answers, does the same again.
// Only the screen tags' texts and the check tags' answers are recorded; a colour, font or icon tag
// answered, or an event that failed, leaves the record incomplete.
struct TTagAnswers {
  struct TAnswer {
    int id = 0;
    bool check = false;
    bool visible = false;
    QString text;
  };
  std::vector<TAnswer> answers;
  bool complete = false;
};

class TMarkupEngine : public TMarkupState {
 public:
  TMarkupEvents events;
  static constexpr int KindPictureSize = 20;

  // Mouse state used by the hover test of pieces.
  QPoint mousePos{-1, -1};
  bool mouseLeft = true;
  THoverArea hovered;

  // Counts the items read whose outcome the tag events decide, answered or not ("V", "c", "f",
  // "i" and "v" with a parameter): a wrap or pass during which it did not grow gives the same
  // lines, state and pieces whatever the events are.
  int tagEventItems = 0;
  // Where the events' answers are recorded during a wrap or a pass (none: not recorded).
  TTagAnswers* recordedAnswers = nullptr;
  // Whether the events, asked again in the same order, give each answer of a complete record.
  bool AnswersStand(const TTagAnswers& record) const;

  // Results of the last pass (a wrap leaves them as they are).
  QList<TJump> jumps;
  QList<THLink> links;
  QList<TScreenLink> screenLinks;
  QStringList plainLines;
  // The words of the last drawing pass as they read: its pieces as drawn, with a blank between two
  // only where the text has one or the second is placed apart from the first.
  QStringList spokenLines;

  // One layout pass over `lines` in `rect`; returns the final pen y.
  int RunPass(const QStringList& lines, const QRect& rect, bool draw, IMarkupCanvas& canvas);
  // Re-flows source lines to a width (the label's width) with tag-aware measuring.
  QStringList Wrap(const QStringList& text, int width, IMarkupCanvas& canvas);
  // The parts of a wrap: the working fields set as it starts; the words of a source line, split at
  // blanks and control characters (a word that begins with a double quote runs to the closing
  // quote, which is removed); and the width a line of words is given, read as a pass reads it (its
  // items change the state) and measured as it is drawn.
  void StartWrap(IMarkupCanvas& canvas);
  static QStringList WrapWords(const QString& line);
  int WrapWidth(const QString& line);
  // Clears the hit lists and the link state (before each pass of a paint).
  void ClearHits();
  // The plain text of the last drawing pass.
  QString PlainText() const;
  // The words of the last drawing pass, its lines joined by a blank.
  QString SpokenText() const;
  // Whether any tag event is answered (their answers are not part of the state).
  bool HasEvents() const {
    return events.onScreenTag || events.onCheckTag || events.onColorTag || events.onFontTag || events.onIconTag;
  }
  // The working fields as a wrap left them, and putting them back.
  const TMarkupScratch& Scratch() const { return FScratch; }
  void SetScratch(const TMarkupScratch& scratch) { FScratch = scratch; }

 private:
  void ProcessLine(QString line);
  void ProcessGroup(const QString& group, QString& rest);
  bool ApplyItem(const QString& item, bool lastItem, QString& rest);
  void DrawPiece(const QString& piece);
  void DrawInlineIcon(TTextLblKind k);
  bool SectionShown() const { return section == currentSection || section == 999; }
  int LineAdvance();
  int Bevels() const { return bevelCount * bevelWidth; }
  // The mode for vision-impaired users draws every line a little in from the left.
  int ModeIndent() const { return mode == tlmVisionImpaired ? 2 : 0; }
  int Scaled(int n) const;
  void Insert(QString& rest, const QString& text);

  IMarkupCanvas* FCanvas = nullptr;
  TMarkupScratch FScratch;
};
