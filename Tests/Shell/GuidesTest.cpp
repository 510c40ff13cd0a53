// The guides in docs/ say what the code does: every example of the screen kit's guide is code that
// is compiled and tested (the worked example screens and tests of this folder), as are the worked
// examples of the other guides (the tests they name and the sources they quote), and every name
// and file a guide gives in code type is one the source tree holds. A guide that drifts from the
// code fails here, not in the hands of the next person who follows it.

#include "SourcePaths.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

QString TreePath(const QString& relative) {
  return QDir(QString::fromUtf8(TestDataFolder())).filePath("../../" + relative);
}

QString ReadText(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return QString::fromUtf8(file.readAll());
}

// The code of a text as the compiler reads it, apart from its layout: without blanks or line
// breaks, and with adjacent string literals joined, so that the formatter's line breaks and
// indentation do not count.
QString CodeOnly(const QString& text) {
  QString code;
  code.reserve(text.size());
  for (QChar c : text)
    if (!c.isSpace()) code += c;
  return code.remove(QStringLiteral("\"\""));
}

// The fenced C++ blocks of a guide.
QStringList CodeBlocks(const QString& guide) {
  QStringList blocks;
  static const QRegularExpression fence(QStringLiteral("```cpp\\n(.*?)```"),
                                        QRegularExpression::DotMatchesEverythingOption);
  for (auto it = fence.globalMatch(guide); it.hasNext();) blocks << it.next().captured(1);
  return blocks;
}

QStringList Guides() {
  QStringList guides;
  for (const QString& name : QDir(TreePath("docs")).entryList({QStringLiteral("*.md")}, QDir::Files))
    guides << QStringLiteral("docs/") + name;
  return guides;
}

// Every file of the tree (relative paths), and every word of its code and build files.
struct TTree {
  QStringList files;
  QSet<QString> words;
};

TTree ReadTree() {
  TTree tree;
  const QDir root(TreePath(QString()));
  QStringList paths{root.filePath(QStringLiteral("CMakeLists.txt"))};
  for (const char* folder : {"Source", "Tests", "Bench", "Resources", "cmake", "docs", "scripts", "etc"})
    for (QDirIterator it(root.filePath(QLatin1String(folder)), QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
      paths << it.next();
  for (const QString& path : paths) {
    tree.files << root.relativeFilePath(path);
    if (!path.endsWith(QLatin1String(".h")) && !path.endsWith(QLatin1String(".cpp")) &&
        !path.endsWith(QLatin1String(".txt")) && !path.endsWith(QLatin1String(".cmake")))
      continue;
    const QString text = ReadText(path);
    const auto inWord = [&](qsizetype k, bool first) {
      return text[k].isLetter() || text[k] == QLatin1Char('_') || (!first && text[k].isDigit());
    };
    for (qsizetype i = 0; i < text.size();) {
      if (!inWord(i, true)) {
        ++i;
        continue;
      }
      qsizetype end = i;
      while (end < text.size() && inWord(end, false)) ++end;
      tree.words.insert(text.mid(i, end - i));
      i = end;
    }
  }
  return tree;
}

TEST(Guides, TheScreenKitsExamplesAreCompiledAndTestedCode) {
  const QStringList blocks = CodeBlocks(ReadText(TreePath("docs/screen-kit.md")));
  ASSERT_GE(blocks.size(), 10);
  QString examples;
  for (const char* file : {"KitTestScreens.cpp", "KitFormTest.cpp", "KitGridPanelTest.cpp"})
    examples += CodeOnly(ReadText(TreePath(QStringLiteral("Tests/Shell/") + QLatin1String(file))));
  for (const QString& block : blocks)
    EXPECT_TRUE(examples.contains(CodeOnly(block))) << "not in the compiled examples:\n" << block.toStdString();
}

// The worked examples of the other guides: each block of code is code of the files the guide
// works from, the examples compiled and tested for it and the program's own sources it quotes.
TEST(Guides, TheWorkedExamplesAreCompiledAndTestedCode) {
  struct TGuide {
    const char* guide;
    std::vector<const char*> files;
    qsizetype blocks;
  };
  const TGuide guides[] = {
      {"docs/changes.md",
       {"Tests/Screens/WorkedExampleTest.cpp", "Tests/Print/PrintedLineExampleTest.cpp",
        "Source/Model/DeductionSections.h", "Source/Model/ReturnFormPages.cpp"},
       7},
      {"docs/checks.md", {"Source/Validation/PersonalDetailsChecks.cpp"}, 1},
  };
  for (const TGuide& g : guides) {
    SCOPED_TRACE(g.guide);
    const QStringList blocks = CodeBlocks(ReadText(TreePath(QLatin1String(g.guide))));
    EXPECT_EQ(blocks.size(), g.blocks);
    QString examples;
    for (const char* file : g.files) examples += CodeOnly(ReadText(TreePath(QLatin1String(file))));
    for (const QString& block : blocks)
      EXPECT_TRUE(examples.contains(CodeOnly(block))) << "not in the compiled examples:\n" << block.toStdString();
  }
}

TEST(Guides, NameOnlyFunctionsTypesAndFilesTheTreeHolds) {
  const TTree tree = ReadTree();
  static const QRegularExpression span(QStringLiteral("`([^`\\n]+)`"));
  static const QRegularExpression called(QStringLiteral("([A-Za-z_]\\w*)\\s*\\("));
  static const QRegularExpression bare(QStringLiteral("^[A-Za-z_]\\w*$"));
  static const QRegularExpression literal(QStringLiteral("\"[^\"]*\""));
  static const QRegularExpression fenced(QStringLiteral("```.*?```"), QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression file(QStringLiteral("[\\w/.-]+\\.(?:h|cpp|txt|xml|els)\\b"));
  for (const QString& guide : Guides()) {
    SCOPED_TRACE(guide.toStdString());
    QString text = ReadText(TreePath(guide));
    text.remove(fenced);  // the code blocks are the other test's
    // A name in code type: a function called (`Then(a, b)`) or a name alone (`TKitGridPanel`).
    for (auto it = span.globalMatch(text); it.hasNext();) {
      const QString code = it.next().captured(1).replace(literal, QStringLiteral("\"\""));
      QStringList names;
      for (auto c = called.globalMatch(code); c.hasNext();) names << c.next().captured(1);
      if (bare.match(code).hasMatch()) names << code;
      for (const QString& name : names)
        EXPECT_TRUE(tree.words.contains(name)) << "no such name in the tree: " << name.toStdString();
    }
    // A file, named by its path from the tree's root or from a folder the guide speaks of.
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    for (auto it = file.globalMatch(text); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      if (m.capturedStart() > 0 && text[m.capturedStart() - 1] == QLatin1Char('>')) continue;  // <Area>/...
      const QString name = m.captured();
      const bool found = std::any_of(tree.files.begin(), tree.files.end(), [&](const QString& f) {
        return f == name || f.endsWith(QLatin1Char('/') + name);
      });
      EXPECT_TRUE(found) << "no such file in the tree: " << name.toStdString();
    }
  }
}

// The table of floors in docs/architecture.md: every library of Source/ has its row, once, and
// links only the libraries of the rows above its own.
TEST(Guides, TheFloorsTableListsEveryLibraryAboveItsUsers) {
  QStringList floors;  // the libraries in the table's order
  static const QRegularExpression row(QStringLiteral("^\\|[^|\\n]*\\|([^|\\n]*)\\|"),
                                      QRegularExpression::MultilineOption);
  static const QRegularExpression library(QStringLiteral("`(qivo_\\w+)`"));
  for (auto it = row.globalMatch(ReadText(TreePath("docs/architecture.md"))); it.hasNext();)
    for (auto l = library.globalMatch(it.next().captured(1)); l.hasNext();) floors << l.next().captured(1);
  ASSERT_FALSE(floors.isEmpty());
  EXPECT_EQ(floors.size(), QSet<QString>(floors.begin(), floors.end()).size()) << floors.join(' ').toStdString();

  static const QRegularExpression declared(QStringLiteral("qivo_library\\(NAME (\\w+)([^)]*)\\)"));
  static const QRegularExpression linked(QStringLiteral("\\bqivo_\\w+"));
  int libraries = 0;
  for (QDirIterator it(TreePath("Source"), {QStringLiteral("CMakeLists.txt")}, QDir::Files,
                       QDirIterator::Subdirectories);
       it.hasNext();) {
    for (auto d = declared.globalMatch(ReadText(it.next())); d.hasNext();) {
      const QRegularExpressionMatch m = d.next();
      const QString name = m.captured(1);
      ++libraries;
      const qsizetype floor = floors.indexOf(name);
      EXPECT_GE(floor, 0) << name.toStdString() << " has no row";
      const QString libs = m.captured(2).section(QStringLiteral("LIBS"), 1);
      for (auto l = linked.globalMatch(libs); l.hasNext();) {
        const QString used = l.next().captured();
        EXPECT_LT(floors.indexOf(used), floor) << name.toStdString() << " links " << used.toStdString();
        EXPECT_GE(floors.indexOf(used), 0) << used.toStdString() << " has no row";
      }
    }
  }
  EXPECT_GE(libraries, 13);
}

}  // namespace
