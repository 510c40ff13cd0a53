/*
 * Reads lines of marked-up prose and turns them into pen moves, font changes, drawn text and hit
 * areas. Drawing and wrapping share one path: ProcessLine cuts a line into text and groups,
 * ProcessGroup splits a group into items, ApplyItem changes the state, and DrawPiece places the
 * text or, while measuring, adds up its width. Bullets, variables and screen values go back to the
 * front of the unread line and are read in their turn. Section, alignment and links carry over
 * from line to line and pass to pass, so a caller restores them where a pass must start the same.
 */
#include "MarkupText.h"

#include "VariableManager.h"

#include <cmath>
#include <optional>

namespace {

// Private-use characters that stand for escaped text.
constexpr char16_t EscLess = 0xE03C, EscGreater = 0xE03E, EscQuote = 0xE022, EscSemicolon = 0xE03B;
// Bound on the text that tag items may put back into one line (bullets, variables, values).
constexpr int InsertLimit = 64;

// The whole text must be a number: "12a" and an empty parameter give no value, which lets an item
// choose between a default and failing.
std::optional<int> ReadInt(const QString& text) {
  bool ok = false;
  const int v = text.toInt(&ok);
  if (!ok) return std::nullopt;
  return v;
}

// Parameter of an item: at most `width` characters after its letter.
QString Param(const QString& item, int width) { return item.mid(1, width); }

// Halves go to the even neighbour under the default rounding mode: 2.5 becomes 2 and 3.5 becomes
// 4.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// The prefix is added here, so items name a kind without it: "attention" and " Danger " both
// match. No value means an unknown name, which is distinct from a match on tlkNone.
std::optional<TTextLblKind> KindByName(const QString& name) {
  const QString n = QStringLiteral("tlk") + name.trimmed();
  if (n.compare(QLatin1String("tlkNone"), Qt::CaseInsensitive) == 0) return tlkNone;
  if (n.compare(QLatin1String("tlkDirection"), Qt::CaseInsensitive) == 0) return tlkDirection;
  if (n.compare(QLatin1String("tlkAttention"), Qt::CaseInsensitive) == 0) return tlkAttention;
  if (n.compare(QLatin1String("tlkDanger"), Qt::CaseInsensitive) == 0) return tlkDanger;
  return std::nullopt;
}

}  // namespace

uint32_t TextLblKindColor(TTextLblKind kind) {
  switch (kind) {
    case tlkDirection: return 0x006344;
    case tlkAttention: return 0xF4C100;
    case tlkDanger: return 0xDF0423;
    default: return 0x000000;
  }
}

uint32_t MarkupColor(int n) {
  static const uint32_t table[18] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                     0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0x0000FF,
                                     0xFF00FF, 0x00FFFF, 0xFFFFFF, 0xFFFF00, 0xF0F0F0, 0xFFFFFF};
  return n >= 1 && n <= 18 ? table[n - 1] : 0;
}

// One character replaces one character, so the length stays the same. A semicolon matters only in
// first place, where ProcessLine would drop the whole line; elsewhere outside a group it is
// ordinary text.
QString EscapeMarkupText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QChar('<'))
      out += QChar(EscLess);
    else if (c == QChar('>'))
      out += QChar(EscGreater);
    else if (c == QChar('"'))
      out += QChar(EscQuote);
    else if (c == QChar(';') && i == 0)
      out += QChar(EscSemicolon);
    else
      out += c;
  }
  return out;
}

QString UnescapeMarkupText(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    switch (c.unicode()) {
      case EscLess: c = QChar('<'); break;
      case EscGreater: c = QChar('>'); break;
      case EscQuote: c = QChar('"'); break;
      case EscSemicolon: c = QChar(';'); break;
      default: break;
    }
  }
  return out;
}

// RunPass appends to the hit lists and does not reset the link ids, so without this call old areas
// would stay and a link left open by the last pass would cover the first pieces of the next.
void TMarkupEngine::ClearHits() {
  jumps.clear();
  links.clear();
  screenLinks.clear();
  FJumpId = 0;
  FScreenLinkId = 0;
  FWebLink.clear();
}

// A record starts incomplete and the engine only ever clears the flag, so whoever records sets it
// to true first. The check stops at the first difference; an event that is no longer set, or that
// throws, counts as one.
bool TMarkupEngine::AnswersStand(const TTagAnswers& record) const {
  if (!record.complete) return false;
  try {
    for (const TTagAnswers::TAnswer& a : record.answers) {
      if (a.check ? !events.onCheckTag || events.onCheckTag(a.id) != a.visible
                  : !events.onScreenTag || events.onScreenTag(a.id) != a.text)
        return false;
    }
  } catch (...) {
    return false;
  }
  return true;
}

QString TMarkupEngine::PlainText() const {
  if (plainLines.isEmpty()) return {};
  QString out = plainLines.first().trimmed();
  for (qsizetype i = 1; i < plainLines.size(); ++i) out += QChar(' ') + plainLines[i].trimmed();
  return out;
}

// Unlike PlainText, lines without words are left out: "a", "" and "b" give "a b" here, but two
// blanks between the letters there.
QString TMarkupEngine::SpokenText() const {
  QStringList lines;
  for (const QString& line : spokenLines)
    if (const QString words = line.trimmed(); !words.isEmpty()) lines << words;
  return lines.join(QChar(' '));
}

int TMarkupEngine::Scaled(int n) const { return RoundEven(n * positionScale); }

// Spacing is in tenths of the height of the font in force when called: a height of 16 with spacing
// 15 advances 24.
int TMarkupEngine::LineAdvance() {
  const int h = FCanvas->TextExtent(FScratch.canvasFont, QStringLiteral("H")).height();
  return RoundEven(h * FScratch.spacing / 10.0);
}

// The inserted text is read as mark-up next, so a value that contains its own tag would repeat for
// ever. The budget, renewed for each line, ends that: once it is used up, further insertions are
// dropped.
void TMarkupEngine::Insert(QString& rest, const QString& text) {
  if (FScratch.insertBudget <= 0) return;
  --FScratch.insertBudget;
  rest.prepend(text);
}

int TMarkupEngine::RunPass(const QStringList& lines, const QRect& rect, bool draw, IMarkupCanvas& canvas) {
  FCanvas = &canvas;
  FScratch.draw = draw;
  FScratch.measuring = false;
  // Web links are numbered afresh in each pass, so a link has the same number in two passes that
  // read the same items, and the hover test can match it by that number.
  FWebCounter = 0;
  plainLines.clear();
  spokenLines.clear();
  FScratch.area = rect;
  FScratch.readAreaBottom = false;
  FScratch.indent = ModeIndent();
  if (kind != tlkNone) FScratch.area.setLeft(FScratch.area.left() + KindPictureSize + 4);
  FScratch.canvasFont = font;
  FScratch.spacing = lineSpacing;
  FLinkFlag = false;
  // Without lines the result is the plain top of the area, with no bevels added; the texts of the
  // previous pass are already cleared.
  if (lines.isEmpty()) return FScratch.area.top();
  FScratch.penY = FScratch.area.top() + Bevels();
  FScratch.penX = FScratch.area.left() + FScratch.indent + Bevels();
  FScratch.margin = 0;
  for (const QString& line : lines) {
    plainLines << QString();
    spokenLines << QString();
    ProcessLine(line);
  }
  return FScratch.penY;
}

void TMarkupEngine::ProcessLine(QString line) {
  FScratch.lineVisible = true;
  FScratch.insertBudget = InsertLimit;
  line = TVariableManager::ReplaceVariables(line);
  // Tested after the variables are replaced, so a line whose variable yields a leading semicolon
  // is skipped too. A skipped line takes no height.
  if (line.startsWith(QChar(';'))) return;
  while (!line.isEmpty() && FScratch.lineVisible) {
    const qsizetype open = line.indexOf(QChar('<'));
    const qsizetype close = open < 0 ? -1 : line.indexOf(QChar('>'), open);
    if (open < 0 || close < 0) {
      // No (complete) group: the rest is text.
      DrawPiece(line);
      line.clear();
      break;
    }
    if (open > 0) DrawPiece(line.left(open));
    const QString group = line.mid(open + 1, close - open - 1);
    // The group is cut off before it is applied, so that text it inserts lands directly in front
    // of what follows it.
    line.remove(0, close + 1);
    ProcessGroup(group, line);
  }
  if (FScratch.measuring) return;
  // The section in force at the end of the line decides whether it takes up height; a line hidden
  // by a check tag takes none. The next line starts at the margin set by the last X item.
  if (FScratch.lineVisible && SectionShown()) {
    FScratch.penY += LineAdvance();
    FScratch.penX = FScratch.area.left() + FScratch.indent + FScratch.margin + Bevels();
  }
}

void TMarkupEngine::ProcessGroup(const QString& group, QString& rest) {
  const QString word = group.toLower();
  if (word == QLatin1String("italic") || word == QLatin1String("italics") || word == QLatin1String("/italic") ||
      word == QLatin1String("/italics") || word == QLatin1String("bold") || word == QLatin1String("/bold")) {
    if (!SectionShown()) return;
    // The four italic spellings all contain "italic", so the remaining two are the bold ones.
    const int bit = word.contains(QLatin1String("italic")) ? fsItalic : fsBold;
    if (word.startsWith(QChar('/')))
      FScratch.canvasFont.style &= ~bit;
    else
      FScratch.canvasFont.style |= bit;
    return;
  }
  QStringList items = group.split(QChar(';'), Qt::SkipEmptyParts);
  FScratch.groupHadX = false;
  for (qsizetype i = 0; i < items.size(); ++i) {
    const QString& item = items[i];
    // This mode keeps the label's own colours, font name and style against the C, F, T and c
    // items. Sizes, positions and links still apply.
    if (mode == tlmVisionImpaired &&
        (item[0] == QChar('C') || item[0] == QChar('F') || item[0] == QChar('T') || item[0] == QChar('c')))
      continue;
    if (!ApplyItem(item, i == items.size() - 1, rest)) FCanvas->Beep();
    // A check tag has hidden the line. The unread rest is dropped together with the remaining
    // items of the group; text in front of the tag has already been drawn.
    if (!FScratch.lineVisible) {
      rest.clear();
      break;
    }
  }
  // Links are not underlined at rest; DrawPiece adds the underline while the mouse is over them.
  if (FLinkFlag) FScratch.canvasFont.style &= ~fsUnderline;
  // An X item places what follows at a fixed offset, so the width before it no longer counts. With
  // 50 pixels of text, then X100, then 30 pixels, the offset is 100 and the sum restarts, giving
  // 130 rather than 180. An offset of 0 leaves the sum running.
  if (FScratch.measuring && FScratch.groupHadX) {
    FScratch.startOffset = FScratch.margin;
    if (FScratch.margin != 0) FScratch.measureSum = 0;
  }
}

// Applies one item; false when it failed (the caller beeps and goes on).
bool TMarkupEngine::ApplyItem(const QString& item, bool lastItem, QString& rest) {
  const QChar letter = item[0];
  // Handled before the test for a shown section, since otherwise an item inside a hidden section
  // could never switch back to a shown one. A missing number means section 1.
  if (letter == QChar('s')) {
    section = ReadInt(Param(item, 5)).value_or(1);
    return true;
  }
  if (!SectionShown()) return true;
  switch (letter.unicode()) {
    case '*': {
      // The number of stars is the depth: "**" becomes X20, the bullet, then X30. The second X
      // also sets the margin, so following lines align with the text and not with the bullet.
      const int k = static_cast<int>(item.size());
      if (item.count(QChar('*')) == k)
        Insert(rest, QStringLiteral("<X%1>\u2022<X%2>").arg(10 * k).arg(10 * (k + 1)));
      else
        Insert(rest, QStringLiteral("\u00ABBullets must be declared without other modifiers\u00BB"));
      return true;
    }
    case '.':
      // Returns to the base font, but takes the size from loadedFont when it has one: 12 at a
      // fontScale of 1.5 gives 18. It also ends open links, which would otherwise run on into
      // later pieces and lines.
      FScratch.canvasFont = font;
      FScratch.canvasFont.size = static_cast<int>((loadedFont.size > 0 ? loadedFont.size : font.size) * fontScale);
      FScratch.canvasFont.style = font.style;
      FWebLink.clear();
      FJumpId = 0;
      FScreenLinkId = 0;
      FLinkFlag = false;
      return true;
    case '@':
      // A variable must come last because its text is read only after the whole group: "C2;@Name"
      // works, while "@Name;C2" shows the notice instead.
      if (lastItem)
        Insert(rest, TVariableManager::GetVariable(item));
      else
        Insert(rest, QStringLiteral("\u00ABVariables must be declared without other modifiers\u00BB"));
      return true;
    case 'A': {
      const QString p = Param(item, 1);
      alignment = p == QLatin1String("R") ? taRightJustify : p == QLatin1String("C") ? taCenter : taLeftJustify;
      return true;
    }
    case 'C': {
      const auto n = ReadInt(Param(item, 2));
      if (!n || *n < 1 || *n > 18) return false;
      FScratch.canvasFont.color = MarkupColor(*n);
      return true;
    }
    case 'F': FScratch.canvasFont.name = Param(item, 30); return true;
    case 'G':
      FScreenLinkId = ReadInt(Param(item, 5)).value_or(0);
      FLinkFlag = true;
      return true;
    case 'H':
      ++FWebCounter;
      FWebLink = item.mid(1);
      FScratch.canvasFont.color = 0x0000FF;
      FLinkFlag = true;
      return true;
    case 'I':
      if (const auto k = KindByName(item.mid(1))) DrawInlineIcon(*k);
      return true;
    case 'J':
      FJumpId = ReadInt(Param(item, 5)).value_or(0);
      FScratch.canvasFont.color = 0x0000FF;
      FLinkFlag = true;
      return true;
    case 'L': FScratch.spacing = ReadInt(Param(item, 2)).value_or(10); return true;
    case 'S': {
      const auto n = ReadInt(Param(item, 3));
      if (!n) return false;
      FScratch.canvasFont.size = static_cast<int>(*n * fontScale);
      return true;
    }
    case 'T': {
      const auto n = ReadInt(Param(item, 3));
      if (!n) return false;
      // Replaces the style as a whole and ignores other bits: T3 is bold and italic, T0 plain.
      FScratch.canvasFont.style = *n & (fsBold | fsItalic | fsUnderline);
      return true;
    }
    case 'V': {
      const int id = ReadInt(Param(item, 5)).value_or(0);
      if (id == 0) return true;
      ++tagEventItems;
      if (events.onScreenTag) {
        try {
          const QString answer = events.onScreenTag(id);
          if (recordedAnswers) recordedAnswers->answers.push_back({id, false, false, answer});
          // The answer is read as mark-up, so a value that is to appear exactly as written has to
          // go through EscapeMarkupText before it is returned.
          Insert(rest, answer);
        } catch (...) {
          if (recordedAnswers) recordedAnswers->complete = false;
          return false;
        }
      } else if (id == 99998) {
        Insert(rest, TVariableManager::GetVariable(QStringLiteral("@LastYear")));
      } else if (id == 99999) {
        Insert(rest, TVariableManager::GetVariable(QStringLiteral("@TaxYear")));
      }
      return true;
    }
    case 'X': {
      const auto n = ReadInt(Param(item, 4));
      if (!n) return false;
      // Counted from the left of the area, and kept as the margin of later lines. The lower-case x
      // below moves the pen alone and leaves the margin.
      FScratch.margin = Scaled(*n);
      FScratch.penX = FScratch.area.left() + FScratch.indent + FScratch.margin + Bevels();
      FScratch.groupHadX = true;
      return true;
    }
    case 'x': {
      const auto n = ReadInt(Param(item, 4));
      if (!n) return false;
      FScratch.penX += Scaled(*n);
      return true;
    }
    case 'Y': {
      const QString p = Param(item, 4);
      const auto n = ReadInt(p);
      if (!n) return false;
      // The sign is looked for in the text, not the number, so "Y-0" also counts from the bottom.
      // In an area from 0 with height 100, line advance 16 and no bevels, "Y-10" puts the pen at
      // 74, so that the line ends 10 above the edge.
      if (p.startsWith(QChar('-'))) {
        FScratch.readAreaBottom = true;
        FScratch.penY = FScratch.area.bottom() + 1 - Scaled(std::abs(*n)) - Bevels() - LineAdvance();
      } else {
        FScratch.penY = FScratch.area.top() + Scaled(*n) + Bevels();
      }
      return true;
    }
    case 'y': {
      const auto n = ReadInt(Param(item, 4));
      if (!n) return false;
      FScratch.penY += Scaled(*n);
      return true;
    }
    case 'c': {
      const int id = ReadInt(Param(item, 5)).value_or(0);
      if (id == 0) {
        const uint32_t loaded = loadedFont.color;
        // The base font changes too, so the restored colour outlasts this pass and is what later
        // resets to the base font return to.
        font.color = loaded;
        FScratch.canvasFont.color = loaded;
        return true;
      }
      ++tagEventItems;
      if (events.onColorTag) {
        if (recordedAnswers) recordedAnswers->complete = false;
        try {
          FScratch.canvasFont.color = events.onColorTag(id, FScratch.canvasFont.color);
        } catch (...) {
          return false;
        }
      }
      return true;
    }
    case 'f': {
      const QString p = item.mid(1).trimmed();
      // Without a name the base font comes back as it stands, without the fontScale that "."
      // applies, and an open link stays open.
      if (p.isEmpty()) {
        FScratch.canvasFont = font;
        return true;
      }
      ++tagEventItems;
      if (events.onFontTag) {
        if (recordedAnswers) recordedAnswers->complete = false;
        try {
          FScratch.canvasFont = events.onFontTag(p, FScratch.canvasFont);
        } catch (...) {
          return false;
        }
      }
      return true;
    }
    case 'i':
      ++tagEventItems;
      if (events.onIconTag) {
        if (recordedAnswers) recordedAnswers->complete = false;
        TTextLblKind k = tlkNone;
        try {
          k = events.onIconTag(item.mid(1).trimmed());
        } catch (...) {
          return false;
        }
        if (k != tlkNone) DrawInlineIcon(k);
      }
      return true;
    case 'v': {
      const int id = ReadInt(Param(item, 5)).value_or(0);
      if (id != 0) ++tagEventItems;
      if (id != 0 && events.onCheckTag) {
        try {
          FScratch.lineVisible = events.onCheckTag(id);
          if (recordedAnswers) recordedAnswers->answers.push_back({id, true, FScratch.lineVisible, {}});
        } catch (...) {
          if (recordedAnswers) recordedAnswers->complete = false;
          return false;
        }
      } else {
        // With no id or no event to ask, the line is shown.
        FScratch.lineVisible = true;
      }
      return true;
    }
    default: return true;  // unknown items are ignored
  }
}

void TMarkupEngine::DrawInlineIcon(TTextLblKind k) {
  if (k == tlkNone) return;
  if (!FScratch.measuring) FCanvas->DrawIcon(k, FScratch.penX, FScratch.penY + 2);
  FScratch.penX += 12;
}

void TMarkupEngine::DrawPiece(const QString& rawPiece) {
  if (!SectionShown() || !FScratch.lineVisible) return;
  // Escaped characters are restored only here, after the groups have been found, so a restored "<"
  // is drawn and never read as the start of one.
  const QString piece = UnescapeMarkupText(rawPiece);
  const QSize size = FCanvas->TextExtent(FScratch.canvasFont, piece);
  if (FScratch.measuring) {
    FScratch.measureSum += size.width();
    return;
  }
  // The pen marks the right edge or the middle of the piece when aligned so. Right-aligned at 200
  // with width 50, it is drawn from 150 and the pen ends at 200 again; centred, it is drawn from
  // 175 and the pen ends at 225.
  if (alignment == taRightJustify)
    FScratch.penX -= size.width();
  else if (alignment == taCenter)
    FScratch.penX -= size.width() / 2;
  else if (kind == tlkAttention)
    FScratch.penX = std::max(FScratch.penX, KindPictureSize + 4 + 8);
  const QRect area(QPoint(FScratch.penX, FScratch.penY),
                   QPoint(FScratch.penX + size.width(), FScratch.penY + size.height()));
  // Areas include their right and bottom edges.
  const bool mouseInside = area.contains(mousePos);
  // Both the link and the mouse position must match, so of a link drawn in several pieces only
  // those under the mouse are underlined.
  bool hover = false;
  if (FJumpId > 0) {
    jumps.append({FJumpId, piece, area});
    hover |= hovered.kind == THoverKind::Jump && hovered.id == FJumpId && mouseInside;
  }
  if (!FWebLink.isEmpty()) {
    links.append({FWebCounter, FWebLink, piece, area});
    hover |= hovered.kind == THoverKind::WebLink && hovered.id == FWebCounter && mouseInside;
  }
  if (FScreenLinkId > 0) {
    screenLinks.append({FScreenLinkId, area});
    hover |= hovered.kind == THoverKind::ScreenLink && hovered.id == FScreenLinkId && mouseInside;
  }
  // The hit areas above are recorded in passes that do not draw as well; the plain and spoken
  // words are gathered only when drawing.
  if (FScratch.draw) {
    TMarkupFont f = FScratch.canvasFont;
    if (hover && !mouseLeft) f.style |= fsUnderline;
    FCanvas->DrawText(f, FScratch.penX, FScratch.penY, piece);
    QString& plain = plainLines.last();
    plain = plain.trimmed() + QChar(' ') + piece.trimmed();
    QString& spoken = spokenLines.last();
    // Pieces that touch are parts of one word: a bold "Ta" followed directly by "x" reads "Tax"
    // here, while the plain line has "Ta x".
    if (!spoken.isEmpty() && !piece.isEmpty() && FScratch.penX != FScratch.spokenEnd && !spoken.back().isSpace() &&
        !piece.front().isSpace())
      spoken += QChar(' ');
    spoken += piece;
    FScratch.spokenEnd = FScratch.penX + size.width();
  }
  FScratch.penX += size.width();
}

QStringList TMarkupEngine::WrapWords(const QString& line) {
  QStringList words;
  qsizetype i = 0;
  const qsizetype n = line.size();
  while (i < n) {
    while (i < n && line[i].unicode() <= 32) ++i;
    if (i >= n) break;
    QString word;
    // Inside quotes blanks are kept and a doubled quote stands for one, so "a ""b"" c" is the
    // single word a "b" c. Without a closing quote the word runs to the end of the line;
    // characters right after the closing quote still belong to it.
    if (line[i] == QChar('"')) {
      ++i;
      while (i < n) {
        if (line[i] == QChar('"')) {
          if (i + 1 < n && line[i + 1] == QChar('"')) {
            word += QChar('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        word += line[i++];
      }
      while (i < n && line[i].unicode() > 32) word += line[i++];
    } else {
      while (i < n && line[i].unicode() > 32) word += line[i++];
    }
    words << word;
  }
  return words;
}

void TMarkupEngine::StartWrap(IMarkupCanvas& canvas) {
  FCanvas = &canvas;
  // Every working field starts afresh (none is read before it is set), so that what a wrap
  // does follows from the state alone.
  FScratch = TMarkupScratch{};
  FScratch.canvasFont = font;
  FScratch.spacing = lineSpacing;
}

int TMarkupEngine::WrapWidth(const QString& line) {
  // A line is measured as it is drawn: from where the drawing starts (the mode's indent and the
  // bevels), with the blank between its words, so that no line is wider than the label.
  FScratch.measuring = true;
  FScratch.draw = false;
  FScratch.measureSum = 0;
  int result = 0;
  // ProcessLine skips such a line as well, but the offset left by an earlier line would still be
  // counted, so the width is kept at 0 here.
  if (!TVariableManager::ReplaceVariables(line).startsWith(QChar(';'))) {
    ProcessLine(line);
    result = ModeIndent() + Bevels() + FScratch.startOffset + FScratch.measureSum;
  }
  FScratch.measuring = false;
  // Room for the kind's picture: 20 for the picture, 4 for the gap and 15 more, 39 in all.
  if (kind != tlkNone) result += KindPictureSize + 4 + 15;
  return result;
}

namespace {
// A word without mark-up: no group, no part of one and no variable.
bool PlainWord(const QString& word) {
  // The "@" counts as mark-up because variables are replaced before a line is measured, so the
  // word's width may not follow from its characters.
  for (const QChar c : word)
    if (c == QChar('<') || c == QChar('>') || c == QChar('@')) return false;
  return true;
}
}  // namespace

QStringList TMarkupEngine::Wrap(const QStringList& text, int width, IMarkupCanvas& canvas) {
  // Word by word, a word goes on the line while the line measured with it is narrower than the
  // width less 3; a word too wide for a line of its own has one. Measuring the whole line at every
  // word costs the square of its words, so where that gives the same lines the words are placed
  // by an estimate, confirmed by measuring the line at the break and with one word more.
  StartWrap(canvas);
  const int limit = width - 3;
  QStringList out;
  for (const QString& source : text) {
    const QStringList words = WrapWords(source);
    QString outLine;
    // Whether the line's last measure left the state and the working fields as it found them: the
    // line measured with plain words more then reads the same items from the same state, so it
    // leaves them as they are again, and the words only lengthen its last piece, so that it is
    // never narrower with a word more.
    bool settled = false;
    int lineWidth = 0;
    qsizetype i = 0;
    while (i < words.size()) {
      if (settled && !outLine.isEmpty() && PlainWord(words[i])) {
        qsizetype run = i;
        while (run < words.size() && PlainWord(words[run])) ++run;
        // The words up to `fits` fit, the line measuring `fitsWidth`, and the one at `wide` does
        // not (`run`: none known). Each measure narrows the two until they meet: while no line is
        // known too wide, the line a fifth longer than the width at the characters a pixel of the
        // line that fits (at most all the plain words), and then the words that the two measures,
        // shared out over the characters between them, put on the line.
        QStringList lines{outLine};  // the line with the words up to i - 1 + k
        // Lines are built once and kept; index 0 is the line as it stands, for k = i - 1. A later
        // call may lengthen the list and move its strings, so a returned reference is used at once
        // and not held.
        const auto lineTo = [&](qsizetype k) -> const QString& {
          while (lines.size() <= k - i + 1) lines << lines.last() + QChar(' ') + words[i + lines.size() - 1];
          return lines[k - i + 1];
        };
        qsizetype fits = i - 1, wide = run;
        qsizetype fitsWidth = lineWidth, wideWidth = 0;
        const auto probe = [&](qsizetype k) {
          const int measured = WrapWidth(lineTo(k));
          (measured < limit ? fits : wide) = k;
          (measured < limit ? fitsWidth : wideWidth) = measured;
        };
        const auto reach = [&] {
          const qsizetype chars = lineTo(fits).size();
          // With 20 characters measuring 100 and a limit of 200, a full line would hold 40; a
          // fifth more is 48, and the 1 added makes the target 49.
          const qsizetype target = fitsWidth > 0 ? chars * limit * 6 / (5 * fitsWidth) + 1 : 0;
          qsizetype k = fits + 1;
          while (k < run - 1 && (fitsWidth <= 0 || lineTo(k).size() < target)) ++k;
          return k;
        };
        while (wide == run && fits < run - 1) probe(reach());
        // From here the line up to `fits` is known to be narrow enough and the one up to `wide`
        // too wide. The next try lies strictly between them, so the gap shrinks with each measure
        // and the loop ends with the two side by side.
        while (wide - fits > 1) {
          const qsizetype from = lineTo(fits).size(), span = lineTo(wide).size() - from;
          qsizetype k = fits + 1;
          // Between widths 150 and 230, 20 characters apart, with a limit of 197, the comparison
          // is 80 times the added characters against 940, so words are taken while they add no
          // more than 11.
          while (k + 1 < wide && (wideWidth - fitsWidth) * (lineTo(k + 1).size() - from) < (limit - fitsWidth) * span)
            ++k;
          probe(k);
        }
        outLine = lineTo(fits);
        // No measure was too wide, so the whole run of plain words fits and the line stays open.
        // The next word, if there is one, has mark-up and is measured singly, which is why
        // lineWidth need not be updated.
        if (wide == run) {
          i = run;
          continue;
        }
        out << outLine;
        outLine = words[wide];
        // The word that starts the new line has not been measured there, so words go one at a time
        // until a measure shows again that the state is unchanged.
        settled = false;
        i = wide + 1;
        continue;
      }
      // Copies taken before the measure, because reading the line applies its items to the engine
      // itself.
      const TMarkupState state = *this;
      TMarkupScratch scratch = FScratch;
      const int items = tagEventItems;
      const QString line = outLine.isEmpty() ? words[i] : outLine + QChar(' ') + words[i];
      const int measured = WrapWidth(line);
      if (measured < limit) {
        outLine = line;
        lineWidth = measured;
        // Set by every measure before it is read.
        scratch.measureSum = FScratch.measureSum;
        scratch.insertBudget = FScratch.insertBudget;
        scratch.lineVisible = FScratch.lineVisible;
        // Equal state alone is not enough: an item that an event decides may be answered
        // differently the next time it is read, so a measure that met one does not settle the
        // line.
        settled = tagEventItems == items && state == *this && scratch == FScratch;
      } else {
        out << outLine;
        outLine = words[i];
        settled = false;
      }
      ++i;
    }
    // A source line without words still adds one empty line, which keeps the blank lines between
    // paragraphs.
    out << outLine;
  }
  return out;
}
