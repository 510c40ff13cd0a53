#pragma once
// A list of lines whose searches, and name=value lookups, ignore case.

#include <QString>
#include <QStringList>

class TCaseInsensitiveStringList : public QStringList {
 public:
  using QStringList::QStringList;
  TCaseInsensitiveStringList() = default;
  explicit TCaseInsensitiveStringList(const QStringList& lines) : QStringList(lines) {}
  // Index of the first line equal to text (case ignored), or -1. (Texts equal without regard to
  // case are as long as each other: a line of another length is passed over unread.)
  qsizetype IndexOf(const QString& text) const {
    for (qsizetype i = 0; i < size(); ++i)
      if (at(i).size() == text.size() && at(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  // Index of the first line "name=..." whose name matches (case ignored), or -1.
  qsizetype IndexOfName(const QString& name) const {
    for (qsizetype i = 0; i < size(); ++i) {
      const QString& line = at(i);
      if (line.size() <= name.size() || line[name.size()] != QChar('=')) continue;
      const qsizetype eq = line.indexOf(QChar('='));
      if (eq == name.size() && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
  }
  QString Value(const QString& name) const {
    const qsizetype i = IndexOfName(name);
    return i < 0 ? QString() : at(i).mid(at(i).indexOf(QChar('=')) + 1);
  }
  // Sets the value of name, adding the line when it is new; an empty value removes it.
  void SetValue(const QString& name, const QString& value) {
    const qsizetype i = IndexOfName(name);
    if (value.isEmpty()) {
      if (i >= 0) removeAt(i);
    } else if (i >= 0) {
      (*this)[i] = name + QChar('=') + value;
    } else {
      append(name + QChar('=') + value);
    }
  }
};
