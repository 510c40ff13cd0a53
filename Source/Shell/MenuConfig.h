#pragma once
// The main window's menu bar, built at run time from two compiled-in documents: UIMENUSECTIONS
// (section ids with captions, screen numbers and return item numbers) and UIMAINMENU (the tree
// of menu entries with accelerators, enable rules, handler names and images). Section entries
// go to the first screen of their section; commands are bound by the name of a handler of the
// main window. The recent-file entries are rebuilt from the settings after the list changes.
//
// Every entry of the menu bar is a QAction named "mnu" + entry id (a sub-menu's own action is
// its menu action); separators carry the text "-" and no name.

#include "SectionDocument.h"

#include <QDomElement>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

// One row of the sections table.
class TUISection {
 public:
  virtual ~TUISection() = default;
  QString id, caption, pageIndex, itemNumber;
  std::vector<std::unique_ptr<TUISection>> children;
};

// The sections table, one item per "Section" element of UIMENUSECTIONS in document order.
class TUISections {
 public:
  TUISections();
  // The first item whose id equals Id (case-sensitive); null when there is none.
  const TUISection* FindSection(const QString& Id) const;
  int Count() const { return int(FItems.size()); }
  const TUISection& Item(int i) const { return *FItems[size_t(i)]; }

  // The two-level navigator document ResourceName: topics with their items, each labelled from
  // the sections table by id (an unknown id gives an empty caption, screen and item number).
  // OnNode, when given, is called for every topic and item element with the entry made for it.
  static void LoadTree(const QString& ResourceName, std::vector<std::unique_ptr<TUISection>>& Target,
                       const std::function<void(const TSectionElement&, TUISection&)>& OnNode = {});

 private:
  std::vector<std::unique_ptr<TUISection>> FItems;
  QHash<QString, const TUISection*> FById;  // the first item of each id
};

// One entry of the menu tree.
class TMenuItemMain : public TUISection {
 public:
  QString acceleratorChar, enabled, onExecuteMethod, mruMenuItem;
  int mruFileCount = -1;
  QString disabledImageIndex, imageIndex, module;
  TMenuItemMain* Child(size_t i) const { return static_cast<TMenuItemMain*>(children[i].get()); }
};

// The menu tree of UIMAINMENU, labelled from UIMENUSECTIONS.
class TMenuMain {
 public:
  TMenuMain();
  int Count() const { return int(FItems.size()); }
  const TMenuItemMain& Item(int i) const { return *FItems[size_t(i)]; }
  // The first entry, depth-first in document order, whose caption equals the menu caption
  // after normalising: every "&" removed and, when " - " starts within the first nine
  // characters, everything up to and including it removed. Null when none.
  const TMenuItemMain* FindByCaption(const QString& Caption) const;

 private:
  std::vector<std::unique_ptr<TMenuItemMain>> FItems;
  QHash<QString, const TMenuItemMain*> FByCaption;
  // The entries found by the captions as the menus show them: the enable rules look every menu
  // item up on each screen shown.
  mutable QHash<QString, const TMenuItemMain*> FByShownCaption;
};

// Attaches the handler named HandlerName to an action (the main window's BindMenuAction).
using TMenuBinder = std::function<void(QAction* action, const QString& handlerName)>;

// The menu builder: class operations only.
class TUIMenuBars {
 public:
  TUIMenuBars() = delete;
  // Builds the menu bar (top-level entries appear in the reverse of document order): its top-level
  // menus at once, the entries inside them and the recent-file entries when they are first needed
  // (MakeEntries). Actions are owned by Owner.
  static void BuildMenu(QMenuBar* MenuBar, const TMenuBinder& Binder, QObject* Owner);
  // Makes the entries of the top-level menus BuildMenu left to be made, then the recent-file
  // entries, then runs the work that waited for them (WhenEntriesMade) in the order it came.
  // Called as one of the menus is about to open and by every operation below that looks for or
  // changes an entry (a top-level menu is found without them); the main window calls it behind
  // its first screen. Nothing when they are made.
  static void MakeEntries(QMenuBar* MenuBar);
  // True once the entries are made (and for a bar BuildMenu did not build).
  static bool EntriesMade(QMenuBar* MenuBar);
  // Work on the entries: done now when they are made, else when they are.
  static void WhenEntriesMade(QMenuBar* MenuBar, std::function<void()> Work);
  // One entry and, WithChildren, its children; Parent null for a top-level entry. Its sub-menu
  // when it has one (a top-level entry always does).
  static QMenu* AddMenuItem(QMenuBar* MenuBar, const TMenuItemMain& Entry, QMenu* Parent, const TMenuBinder& Binder,
                            QObject* Owner, bool WithChildren = true);
  // Caption with "&" before the first occurrence (case ignored) of AcceleratorChar, or before the
  // first character when it does not occur; unchanged when AcceleratorChar is empty.
  static QString InsertAccelerator(const QString& Caption, const QString& AcceleratorChar);
  // Replaces the recent-file entries with the current list of recent files.
  static void RebuildMRUItems(QMenuBar* MenuBar, const TMenuMain* MenuMain, const TMenuBinder& Binder);
  // Removes the recent-file entries (the actions stay alive until the next rebuild).
  static void RemoveMRUItems(QMenuBar* MenuBar, const TMenuMain* MenuMain);
  // The number of recent files the menu shows: its place-holder's mruFileCount (0 without one).
  static int RecentFileCount();
  // The recent file names "File1" .. "File<mruFileCount>" of the settings, gaps skipped.
  static QStringList ReadMRUFiles(const TMenuItemMain& PlaceHolder);
  // The enable rules for every entry below the top level: "GridOnly" and "Never" off; an empty
  // rule off unless the entry's module equals Module, then Enabled; "Always" unchanged.
  static void SetMenuEnabled(QMenuBar* MenuBar, bool Enabled, const QString& Module);
  // Enables or disables the "GridOnly" entries.
  static void SetGridOnlyEnabled(QMenuBar* MenuBar, bool Enabled);
  // The action named "mnu" + Id, depth-first through the menu bar; null when none.
  static QAction* FindAction(QMenuBar* MenuBar, const QString& Id);
  // Deletes the recent-file actions (program end).
  static void FreeMRUActions();
  // The recent-file actions currently made.
  static QList<QAction*> MRUActions();
};
