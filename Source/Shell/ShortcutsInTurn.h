#pragma once
// Keys in the order they were typed while a screen reader listens.
//
// While a reader listens, the toolkit gives each key to the reader first and to the program only
// when the reader has answered (the reader may keep the key as its own command), but it matches
// a key's shortcut at once, as the key arrives. A shortcut then acts ahead of the keys typed
// before it: Alt held and a menu's letter opens the menu, and the Alt pressed before it, given
// back afterwards, reaches the open menu as an Alt pressed alone, which closes it or leaves the
// menu bar highlighted; text typed just before a shortcut reaches its box after the shortcut has
// acted. With the rule installed, a key's shortcut is matched when the key is given back to the
// program in its turn, so every key acts in the order it was typed, as it does without a reader.
// Nothing changes while no reader listens (ReaderListens() in Accessibility.h).

// Installs the rule on the application, once; a second call does nothing. The program installs it
// as its application object is made, before any event runs: the toolkit installs the filter that
// holds keys for a reader only as a reader is found (by events), and the filter installed last acts
// first, so the reader's hold always comes before this rule.
void MatchShortcutsInTurn();
