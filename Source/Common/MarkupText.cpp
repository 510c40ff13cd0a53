#include "MarkupText.h"

#include "VariableManager.h"

#include <cmath>
#include <optional>

namespace {

// Private-use characters that stand for escaped text.
constexpr char16_t EscLess = 0xE03C, EscGreater = 0xE03E, EscQuote = 0xE022, EscSemicolon = 0xE03B;
// Bound on the text that tag items may put back into one line (bullets, variables, values).
constexpr int InsertLimit = 64;

std::optional<int> ReadInt(const QString& text) {
  bool ok = false;
  const int v = text.toInt(&ok);
  if (!ok) return std::nullopt;
  return v;
}

// Parameter of an item: at most `width` characters after its letter.
QString Param(const QString& item, int width) { return item.mid(1, width); }

int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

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

void TMarkupEngine::ClearHits() {
  jumps.clear();
  links.clear();
  screenLinks.clear();
  jumpId_ = 0;
  screenLinkId_ = 0;
  webLink_.clear();
}

QString TMarkupEngine::PlainText() const {
  if (plainLines.isEmpty()) return {};
  QString out = plainLines.first().trimmed();
  for (qsizetype i = 1; i < plainLines.size(); ++i) out += QChar(' ') + plainLines[i].trimmed();
  return out;
}

int TMarkupEngine::Scaled(int n) const { return RoundEven(n * positionScale); }

int TMarkupEngine::LineAdvance() {
  const int h = canvas_->TextExtent(scratch_.canvasFont, QStringLiteral("H")).height();
  return RoundEven(h * scratch_.spacing / 10.0);
}

void TMarkupEngine::Insert(QString& rest, const QString& text) {
  if (scratch_.insertBudget <= 0) return;
  --scratch_.insertBudget;
  rest.prepend(text);
}

int TMarkupEngine::RunPass(const QStringList& lines, const QRect& rect, bool draw, IMarkupCanvas& canvas) {
  canvas_ = &canvas;
  scratch_.draw = draw;
  scratch_.measuring = false;
  webCounter_ = 0;
  plainLines.clear();
  scratch_.area = rect;
  scratch_.readAreaBottom = false;
  scratch_.indent = mode == tlmVisionImpaired ? 2 : 0;
  if (kind != tlkNone) scratch_.area.setLeft(scratch_.area.left() + KindPictureSize + 4);
  scratch_.canvasFont = font;
  scratch_.spacing = lineSpacing;
  linkFlag_ = false;
  if (lines.isEmpty()) return scratch_.area.top();
  scratch_.penY = scratch_.area.top() + Bevels();
  scratch_.penX = scratch_.area.left() + scratch_.indent + Bevels();
  scratch_.margin = 0;
  for (const QString& line : lines) {
    plainLines << QString();
    ProcessLine(line);
  }
  return scratch_.penY;
}

void TMarkupEngine::ProcessLine(QString line) {
  scratch_.lineVisible = true;
  scratch_.insertBudget = InsertLimit;
  line = TVariableManager::ReplaceVariables(line);
  if (line.startsWith(QChar(';'))) return;
  while (!line.isEmpty() && scratch_.lineVisible) {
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
    line.remove(0, close + 1);
    ProcessGroup(group, line);
  }
  if (scratch_.measuring) return;
  if (scratch_.lineVisible && SectionShown()) {
    scratch_.penY += LineAdvance();
    scratch_.penX = scratch_.area.left() + scratch_.indent + scratch_.margin + Bevels();
  }
}

void TMarkupEngine::ProcessGroup(const QString& group, QString& rest) {
  const QString word = group.toLower();
  if (word == QLatin1String("italic") || word == QLatin1String("italics") || word == QLatin1String("/italic") ||
      word == QLatin1String("/italics") || word == QLatin1String("bold") || word == QLatin1String("/bold")) {
    if (!SectionShown()) return;
    const int bit = word.contains(QLatin1String("italic")) ? fsItalic : fsBold;
    if (word.startsWith(QChar('/')))
      scratch_.canvasFont.style &= ~bit;
    else
      scratch_.canvasFont.style |= bit;
    return;
  }
  QStringList items = group.split(QChar(';'), Qt::SkipEmptyParts);
  scratch_.groupHadX = false;
  for (qsizetype i = 0; i < items.size(); ++i) {
    const QString& item = items[i];
    if (mode == tlmVisionImpaired &&
        (item[0] == QChar('C') || item[0] == QChar('F') || item[0] == QChar('T') || item[0] == QChar('c')))
      continue;
    if (!ApplyItem(item, i == items.size() - 1, rest)) canvas_->Beep();
    if (!scratch_.lineVisible) {
      rest.clear();
      break;
    }
  }
  if (linkFlag_) scratch_.canvasFont.style &= ~fsUnderline;
  if (scratch_.measuring && scratch_.groupHadX) {
    scratch_.startOffset = scratch_.margin;
    if (scratch_.margin != 0) scratch_.measureSum = 0;
  }
}

// Applies one item; false when it failed (the caller beeps and goes on).
bool TMarkupEngine::ApplyItem(const QString& item, bool lastItem, QString& rest) {
  const QChar letter = item[0];
  if (letter == QChar('s')) {
    section = ReadInt(Param(item, 5)).value_or(1);
    return true;
  }
  if (!SectionShown()) return true;
  switch (letter.unicode()) {
    case '*': {
      const int k = static_cast<int>(item.size());
      if (item.count(QChar('*')) == k)
        Insert(rest, QStringLiteral("<X%1>\u2022<X%2>").arg(10 * k).arg(10 * (k + 1)));
      else
        Insert(rest, QStringLiteral("\u00ABBullets must be declared without other modifiers\u00BB"));
      return true;
    }
    case '.':
      scratch_.canvasFont = font;
      scratch_.canvasFont.size = static_cast<int>((loadedFont.size > 0 ? loadedFont.size : font.size) * fontScale);
      scratch_.canvasFont.style = font.style;
      webLink_.clear();
      jumpId_ = 0;
      screenLinkId_ = 0;
      linkFlag_ = false;
      return true;
    case '@':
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
      scratch_.canvasFont.color = MarkupColor(*n);
      return true;
    }
    case 'F': scratch_.canvasFont.name = Param(item, 30); return true;
    case 'G':
      screenLinkId_ = ReadInt(Param(item, 5)).value_or(0);
      linkFlag_ = true;
      return true;
    case 'H':
      ++webCounter_;
      webLink_ = item.mid(1);
      scratch_.canvasFont.color = 0x0000FF;
      linkFlag_ = true;
      return true;
    case 'I':
      if (const auto k = KindByName(item.mid(1))) DrawInlineIcon(*k);
      return true;
    case 'J':
      jumpId_ = ReadInt(Param(item, 5)).value_or(0);
      scratch_.canvasFont.color = 0x0000FF;
      linkFlag_ = true;
      return true;
    case 'L': scratch_.spacing = ReadInt(Param(item, 2)).value_or(10); return true;
    case 'S': {
      const auto n = ReadInt(Param(item, 3));
      if (!n) return false;
      scratch_.canvasFont.size = static_cast<int>(*n * fontScale);
      return true;
    }
    case 'T': {
      const auto n = ReadInt(Param(item, 3));
      if (!n) return false;
      scratch_.canvasFont.style = *n & (fsBold | fsItalic | fsUnderline);
      return true;
    }
    case 'V': {
      const int id = ReadInt(Param(item, 5)).value_or(0);
      if (id == 0) return true;
      if (events.onScreenTag) {
        try {
          Insert(rest, events.onScreenTag(id));
        } catch (...) {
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
      scratch_.margin = Scaled(*n);
      scratch_.penX = scratch_.area.left() + scratch_.indent + scratch_.margin + Bevels();
      scratch_.groupHadX = true;
      return true;
    }
    case 'x': {
      const auto n = ReadInt(Param(item, 4));
      if (!n) return false;
      scratch_.penX += Scaled(*n);
      return true;
    }
    case 'Y': {
      const QString p = Param(item, 4);
      const auto n = ReadInt(p);
      if (!n) return false;
      if (p.startsWith(QChar('-'))) {
        scratch_.readAreaBottom = true;
        scratch_.penY = scratch_.area.bottom() + 1 - Scaled(std::abs(*n)) - Bevels() - LineAdvance();
      } else {
        scratch_.penY = scratch_.area.top() + Scaled(*n) + Bevels();
      }
      return true;
    }
    case 'y': {
      const auto n = ReadInt(Param(item, 4));
      if (!n) return false;
      scratch_.penY += Scaled(*n);
      return true;
    }
    case 'c': {
      const int id = ReadInt(Param(item, 5)).value_or(0);
      if (id == 0) {
        const uint32_t loaded = loadedFont.color;
        font.color = loaded;
        scratch_.canvasFont.color = loaded;
      } else if (events.onColorTag) {
        try {
          scratch_.canvasFont.color = events.onColorTag(id, scratch_.canvasFont.color);
        } catch (...) {
          return false;
        }
      }
      return true;
    }
    case 'f': {
      const QString p = item.mid(1).trimmed();
      if (p.isEmpty()) {
        scratch_.canvasFont = font;
      } else if (events.onFontTag) {
        try {
          scratch_.canvasFont = events.onFontTag(p, scratch_.canvasFont);
        } catch (...) {
          return false;
        }
      }
      return true;
    }
    case 'i':
      if (events.onIconTag) {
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
      if (id != 0 && events.onCheckTag) {
        try {
          scratch_.lineVisible = events.onCheckTag(id);
        } catch (...) {
          return false;
        }
      } else {
        scratch_.lineVisible = true;
      }
      return true;
    }
    default: return true;  // unknown items are ignored
  }
}

void TMarkupEngine::DrawInlineIcon(TTextLblKind k) {
  if (k == tlkNone) return;
  if (!scratch_.measuring) canvas_->DrawIcon(k, scratch_.penX, scratch_.penY + 2);
  scratch_.penX += 12;
}

void TMarkupEngine::DrawPiece(const QString& rawPiece) {
  if (!SectionShown() || !scratch_.lineVisible) return;
  const QString piece = UnescapeMarkupText(rawPiece);
  const QSize size = canvas_->TextExtent(scratch_.canvasFont, piece);
  if (scratch_.measuring) {
    scratch_.measureSum += size.width();
    return;
  }
  if (alignment == taRightJustify)
    scratch_.penX -= size.width();
  else if (alignment == taCenter)
    scratch_.penX -= size.width() / 2;
  else if (kind == tlkAttention)
    scratch_.penX = std::max(scratch_.penX, KindPictureSize + 4 + 8);
  const QRect area(QPoint(scratch_.penX, scratch_.penY),
                   QPoint(scratch_.penX + size.width(), scratch_.penY + size.height()));
  // Areas include their right and bottom edges.
  const bool mouseInside = area.contains(mousePos);
  bool hover = false;
  if (jumpId_ > 0) {
    jumps.append({jumpId_, piece, area});
    hover |= hovered.kind == THoverKind::Jump && hovered.id == jumpId_ && mouseInside;
  }
  if (!webLink_.isEmpty()) {
    links.append({webCounter_, webLink_, piece, area});
    hover |= hovered.kind == THoverKind::WebLink && hovered.id == webCounter_ && mouseInside;
  }
  if (screenLinkId_ > 0) {
    screenLinks.append({screenLinkId_, area});
    hover |= hovered.kind == THoverKind::ScreenLink && hovered.id == screenLinkId_ && mouseInside;
  }
  if (scratch_.draw) {
    TMarkupFont f = scratch_.canvasFont;
    if (hover && !mouseLeft) f.style |= fsUnderline;
    canvas_->DrawText(f, scratch_.penX, scratch_.penY, piece);
    QString& plain = plainLines.last();
    plain = plain.trimmed() + QChar(' ') + piece.trimmed();
  }
  scratch_.penX += size.width();
}

namespace {
// Splits a source line into words at blanks and control characters; a word that begins
// with a double quote runs to the closing quote, which is removed.
QStringList SplitWords(const QString& line) {
  QStringList words;
  qsizetype i = 0;
  const qsizetype n = line.size();
  while (i < n) {
    while (i < n && line[i].unicode() <= 32) ++i;
    if (i >= n) break;
    QString word;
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
}  // namespace

QStringList TMarkupEngine::Wrap(const QStringList& text, int width, IMarkupCanvas& canvas) {
  canvas_ = &canvas;
  // Every working field starts afresh (none is read before it is set), so that what a wrap
  // does follows from the state alone.
  scratch_ = TMarkupScratch{};
  scratch_.canvasFont = font;
  scratch_.spacing = lineSpacing;
  auto measure = [&](const QString& line) {
    scratch_.measuring = true;
    scratch_.draw = false;
    scratch_.measureSum = 0;
    int result = 0;
    if (!TVariableManager::ReplaceVariables(line).startsWith(QChar(';'))) {
      ProcessLine(line);
      result = scratch_.startOffset + scratch_.measureSum;
    }
    scratch_.measuring = false;
    if (kind != tlkNone) result += KindPictureSize + 4 + 15;
    return result;
  };
  QStringList out;
  for (const QString& source : text) {
    QString outLine;
    for (const QString& word : SplitWords(source)) {
      if (measure(outLine + word) < width - 3) {
        if (!outLine.isEmpty()) outLine += QChar(' ');
        outLine += word;
      } else {
        out << outLine;
        outLine = word;
      }
    }
    out << outLine;
  }
  return out;
}
