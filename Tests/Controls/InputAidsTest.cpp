/*
 * Checks the typing aids for combo boxes and state fields, the opening of files and links, and a
 * label that depends on a stored field. The key handlers take the key by reference and set it to
 * null once they have dealt with it, so the tests pass a copy and look at it afterwards. ShellOpen
 * runs against a replaced opener, so nothing is really launched, and its messages are read from
 * the recorder.
 */
#include "CommonLists.h"
#include "ControlTestSupport.h"
#include "FieldStore.h"
#include "InputAids.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

TEST(InputAids, ComboTypeAhead) {
  QComboBox combo;
  combo.setEditable(true);
  combo.addItems({"Apple", "Apricot", "Banana"});
  QString typed;
  int changes = 0;
  auto press = [&](char16_t c) {
    QChar key(c);
    // The typed text is kept by the caller between keys, so the same string must be passed each
    // time.
    ComboTypeAhead(&combo, key, typed, [&] { ++changes; });
    EXPECT_TRUE(key.isNull());
  };
  press(u'a');
  press(u'p');
  press(u'r');
  EXPECT_EQ(combo.currentIndex(), 1);
  // The letters "a" and "ap" fit both Apple and Apricot; only "apr" settles on index 1. The
  // selection covers just the typed part, in the item's own capitals, and every key reports a
  // change.
  EXPECT_EQ(combo.lineEdit()->selectedText(), "Apr");
  EXPECT_EQ(changes, 3);

  press(u'x');  // no item begins "aprx" nor "x"
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_TRUE(combo.currentText().isEmpty());
  EXPECT_TRUE(typed.isEmpty());

  press(u'b');
  EXPECT_EQ(combo.currentIndex(), 2);
  // Only "b" had been typed, so taking it back leaves nothing to match and the choice is cleared.
  press(8);  // backspace
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_TRUE(typed.isEmpty());
}

TEST(InputAids, StateKeyPress) {
  QLineEdit edit;
  auto type = [&](const QString& keys) {
    // The result of a key depends on the text already there: T alone gives TAS, but after N it
    // gives NT.
    edit.clear();
    for (QChar k : keys) {
      StateKeyPress(&edit, k);
      EXPECT_TRUE(k.isNull());
    }
    return edit.text();
  };
  EXPECT_EQ(type("w"), "WA");
  EXPECT_EQ(type("NT"), "NT");
  EXPECT_EQ(type("NS"), "NSW");
  EXPECT_EQ(type("T"), "TAS");
  EXPECT_EQ(type("S"), "SA");
  EXPECT_EQ(type("q"), "QLD");
  EXPECT_EQ(type("V"), "VIC");
  EXPECT_EQ(type("a"), "ACT");
  EXPECT_EQ(type("V1"), "VIC");  // a digit changes nothing
  // Backspace empties the whole field instead of leaving "VI".
  EXPECT_EQ(type(QString("V") + QChar(8)), "");
  // A state typed in full stays itself.
  for (const char* state : {"NSW", "TAS", "ACT", "SA", "WA", "VIC", "QLD", "NT"}) EXPECT_EQ(type(state), state);
  edit.setText(QStringLiteral("NSW"));
  // After a complete state the next letter starts afresh, so T replaces NSW with TAS.
  edit.setCursorPosition(3);
  QChar t(u'T');
  StateKeyPress(&edit, t);
  EXPECT_EQ(edit.text(), "TAS");
}

TEST(InputAids, ShellOpen) {
  QStringList opened;
  const TShellOpener old = SetShellOpener([&](const QString& target) {
    opened << target;
    return !target.endsWith(QStringLiteral(".none"));
  });
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("return.pdf"));
  // Creates an empty file; the temporary QFile closes it at the end of the statement.
  QFile(file).open(QIODevice::WriteOnly);
  Messages().Clear();

  EXPECT_TRUE(ShellOpen(file, QString(), true));
  EXPECT_TRUE(ShellOpen(QStringLiteral("https://example.org/help"), QString(), true));
  EXPECT_TRUE(ShellOpen(QStringLiteral("mailto:help@example.org"), QString(), true));
  EXPECT_EQ(opened.size(), 3);
  EXPECT_TRUE(Messages().Texts().isEmpty());

  const QString missing = dir.filePath(QStringLiteral("missing.pdf"));
  EXPECT_FALSE(ShellOpen(missing, QString(), true));
  // Here the folder itself is absent, so the message names the folder and not the file.
  EXPECT_FALSE(ShellOpen(dir.filePath(QStringLiteral("nowhere/x.pdf")), QString(), true));
  EXPECT_FALSE(ShellOpen(QStringLiteral("http://example.org"), QString(), true));  // not opened unsecured
  EXPECT_FALSE(ShellOpen(QStringLiteral("file:///etc/passwd"), QString(), true));
  const QString unknown = dir.filePath(QStringLiteral("x.none"));
  QFile(unknown).open(QIODevice::WriteOnly);
  EXPECT_FALSE(ShellOpen(unknown, QString(), true));
  EXPECT_FALSE(ShellOpen(missing, QString(), false));  // no message asked for
  // Six calls fail but only five messages appear, as the last call asked for none.
  EXPECT_EQ(Messages().Texts(), (QStringList{"The specified file \"" + missing + "\" was not found.",
                                             "The specified path \"" + dir.filePath("nowhere") + "\" was not found.",
                                             "The operating system denied access to the specified file.",
                                             "The operating system denied access to the specified file.",
                                             "There is no application associated with the given filename extension."}));
  // The three good targets and x.none; the other failures were turned down before reaching the
  // opener.
  EXPECT_EQ(opened.size(), 4);
  SetShellOpener(old);
}

TEST(InputAids, OccupationHelpLabel) {
  ResetFieldStoreForTest();
  QLabel label;
  // A widget that was never shown already counts as hidden, so without this the first check would
  // prove nothing.
  label.setVisible(true);
  SetFieldStr(587, QStringLiteral("Lawyer"));
  UpdateOccupationHelpLabel(&label);
  EXPECT_TRUE(label.isHidden());
  // Any leftover hidden state must be undone when the occupation changes, not just left alone.
  SetFieldStr(587, QStringLiteral("Chef"));
  UpdateOccupationHelpLabel(&label);
  EXPECT_FALSE(label.isHidden());
}
