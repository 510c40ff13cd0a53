#pragma once
// A label's text wrapped the plain way, as the program wrapped it before it placed words by an
// estimate: the line measured again with each word, the word kept on it while the line is narrower
// than the width less 3, and a line of its own for a word too wide (after an empty line when it is
// the first word of its source line).

#include "MarkupText.h"

inline QStringList GreedyWrap(TMarkupEngine& engine, const QStringList& text, int width, IMarkupCanvas& canvas) {
  engine.StartWrap(canvas);
  QStringList out;
  for (const QString& source : text) {
    QString line;
    for (const QString& word : TMarkupEngine::WrapWords(source)) {
      const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      if (engine.WrapWidth(longer) < width - 3) {
        line = longer;
      } else {
        out << line;
        line = word;
      }
    }
    out << line;
  }
  return out;
}
