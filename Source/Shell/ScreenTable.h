#pragma once
// The screen table: which question-screen class stands behind each screen number, and the
// registry through which screen classes make themselves known by name.
//
// The table is the compiled-in document SCREENTABLE (one line a number). Nine numbers name
// two or three classes; the frame's choice rule for that number picks one when the screen is
// created. Screen classes register a factory under their class name from a static
// initialiser; a number whose class nobody registered behaves exactly like a number without
// entry.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;
class TChildForm;

struct TScreenTableEntry {
  int number = 0;
  QStringList classes;  // one class, or the alternatives of a choice rule
};

// The entries in screen-number order (read once from the resource).
const std::vector<TScreenTableEntry>& ScreenTableEntries();
// The entry of a number; null when the number has none.
const TScreenTableEntry* FindScreenTableEntry(int screenNumber);

// Numbers served by the capital-gains screen factory instead of the table.
bool IsCGTFactoryScreen(int screenNumber);
// Numbers on which the frame runs in capital-gains mode.
bool IsCGTModeScreen(int screenNumber);

// The capital-gains screen factory (CreateCGTScreen): the capital-gains screens register it from
// a static initialiser; the interview frame creates the numbers of IsCGTFactoryScreen through it.
using TCGTScreenFactory = TChildForm* (*)(int screenNumber);
void RegisterCGTScreenFactory(TCGTScreenFactory factory);
// The registered factory's screen of a number; null for a number it has no class for, or when
// no factory is registered.
TChildForm* CreateRegisteredCGTScreen(int screenNumber);

// ---- registry of screen classes -------------------------------------------------------------
using TScreenFactory = std::function<TChildForm*(QWidget* owner)>;

// Registers a factory under a class name; a second registration of the same name is refused
// (and reported), the first one stays.
bool RegisterScreenClass(const QString& className, TScreenFactory factory);
bool IsScreenClassRegistered(const QString& className);
// A new screen of that class, or null when no class of that name is registered.
TChildForm* CreateScreenByClassName(const QString& className, QWidget* owner);
// Removes a registration (tests that register screens of their own).
void UnregisterScreenClass(const QString& className);
// The factory registered under a class name (empty when none): a test that takes a screen out
// for a while puts it back with it.
TScreenFactory ScreenClassFactory(const QString& className);

// Registers a QObject-derived screen class under its own class name:
//   QIVO_REGISTER_SCREEN(TQ03_07)
#define QIVO_REGISTER_SCREEN(Class)                \
  static const bool qivoScreenRegistered_##Class = \
      RegisterScreenClass(QStringLiteral(#Class), [](QWidget* owner) -> TChildForm* { return new Class(owner); })
