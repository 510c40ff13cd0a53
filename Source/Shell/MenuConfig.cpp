// The menu bar built from the menu documents.

#include "MenuConfig.h"

#include "ResourceFiles.h"
#include "SaveOpen.h"
#include "SettingsStore.h"
#include "XMLResources.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace {
const QString kSectionsResource = QStringLiteral("UIMENUSECTIONS");
const QString kMenuResource = QStringLiteral("UIMAINMENU");
const QString kSeparator = QStringLiteral("-");

QString Attr(const TSectionElement& e, const char* name) { return e.Attr(QLatin1StringView(name)); }

// The "Section" elements under the document element of the compiled-in document ResourceName.
// Throws EQivoXMLResourceError when the document is missing or not one the reader takes.
std::vector<TSectionElement> ReadSectionDocument(const QString& ResourceName) {
  // The name with ".xml" is tried first and the bare name second; an empty path from both ends in
  // the throw below, as does a file that will not open.
  QString path = FindResourcePath(ResourceName + QStringLiteral(".xml"));
  if (path.isEmpty()) path = FindResourcePath(ResourceName);
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
    throw EQivoXMLResourceError(QStringLiteral("Resource %1 not found").arg(ResourceName).toStdString());
  return ReadSectionElements(file.readAll(), ResourceName);
}

// The object name ties an action to its document entry: FindAction and the recent-file code look
// actions up by it, so an id "Abc" must be sought as "mnuAbc".
QString ActionName(const QString& id) { return QStringLiteral("mnu") + id; }

// Turns one level of elements into entries and recurses for the levels below. Just one target is
// used per call: topTarget for the top level, childTarget for the recursive calls, which pass null
// for topTarget.
void LoadMenuEntries(const std::vector<TSectionElement>& elements, const TUISections& sections,
                     std::vector<std::unique_ptr<TUISection>>* childTarget,
                     std::vector<std::unique_ptr<TMenuItemMain>>* topTarget) {
  for (const TSectionElement& e : elements) {
    auto entry = std::make_unique<TMenuItemMain>();
    const QString id = Attr(e, "id");
    // The sections document supplies defaults, and a non-empty attribute on the menu element
    // overrides them. The three fields are filled only when the id is known there; for an unknown
    // id even the element's own caption is not read.
    if (const TUISection* s = sections.FindSection(id)) {
      const QString caption = Attr(e, "caption"), page = Attr(e, "pageIndex"), item = Attr(e, "itemNumber");
      entry->caption = caption.isEmpty() ? s->caption : caption;
      entry->pageIndex = page.isEmpty() ? s->pageIndex : page;
      entry->itemNumber = item.isEmpty() ? s->itemNumber : item;
    }
    entry->id = id;
    entry->enabled = Attr(e, "enabled");
    entry->module = Attr(e, "module");
    entry->acceleratorChar = Attr(e, "acceleratorChar");
    entry->onExecuteMethod = Attr(e, "onExecuteMethod");
    entry->mruMenuItem = Attr(e, "mruMenuItem");
    const QString count = Attr(e, "mruFileCount");
    // Without the attribute the count is -1, which makes the loops over recent files, counting
    // from 1, run zero times; RecentFileCount turns it into 0.
    entry->mruFileCount = count.isEmpty() ? -1 : count.toInt();
    entry->imageIndex = Attr(e, "imageIndex");
    entry->disabledImageIndex = Attr(e, "disabledImageIndex");
    if (!e.sections.empty()) LoadMenuEntries(e.sections, sections, &entry->children, nullptr);
    if (topTarget)
      topTarget->push_back(std::move(entry));
    else
      childTarget->push_back(std::move(entry));
  }
}

// The top-level menus of the bar, in bar order.
QList<QMenu*> TopMenus(QMenuBar* bar) {
  QList<QMenu*> menus;
  for (QAction* a : bar->actions())
    if (a->menu()) menus << a->menu();
  return menus;
}

// The recent-file actions made by the last rebuild; they belong to no menu and are freed here.
std::vector<QPointer<QAction>>& MRUActionList() {
  static std::vector<QPointer<QAction>> list;
  return list;
}

// The place-holder of the recent files and the entry before it, among the children of the
// top-level entries.
bool FindPlaceHolder(const TMenuMain& menu, const TMenuItemMain*& placeHolder, const TMenuItemMain*& anchor) {
  for (int t = 0; t < menu.Count(); ++t) {
    const TMenuItemMain& top = menu.Item(t);
    for (size_t i = 0; i < top.children.size(); ++i)
      if (!top.Child(i)->mruMenuItem.isEmpty()) {
        placeHolder = top.Child(i);
        anchor = i > 0 ? top.Child(i - 1) : nullptr;
        // A place-holder that is the first child of its menu has no entry before it to insert
        // after, so the search ends with false and the callers do nothing.
        return anchor != nullptr;
      }
  }
  return false;
}

// Takes the recent-file actions called name out of each top-level menu without deleting them;
// FreeMRUActions does that. The scan runs backwards, so lowest ends as the index of the first one
// removed, which is also where the entry that followed them now stands.
void RemoveItemsNamed(QMenuBar* bar, const QString& name) {
  for (QMenu* menu : TopMenus(bar)) {
    const QList<QAction*> items = menu->actions();
    qsizetype lowest = -1;
    for (qsizetype i = items.size() - 1; i >= 0; --i)
      if (items[i]->objectName() == name) {
        menu->removeAction(items[i]);
        lowest = i;
      }
    if (lowest < 0) continue;
    // One of the two separators around the old entries goes with them.
    const QList<QAction*> rest = menu->actions();
    if (lowest < rest.size()) {
      QAction* extra = rest[lowest];
      menu->removeAction(extra);
      // A separator made by RebuildMRUItems is a child of the menu and is deleted here. One made
      // by AddMenuItem belongs to the owner given to BuildMenu, so it is only taken out of the
      // menu.
      if (extra->parent() == menu) delete extra;
    }
  }
}

// Matches actions to their document entries by shown text. An action without an entry, such as a
// recent file, is left as it is, and its submenu is not entered. An "enabled" value other than
// empty, "GridOnly" or "Never" also leaves the action's state alone.
void ApplyEnableRules(QMenu* menu, const TMenuMain& config, bool enabled, const QString& module) {
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    const TMenuItemMain* entry = config.FindByCaption(a->text());
    if (!entry) continue;
    if (entry->enabled == QLatin1String("GridOnly") || entry->enabled == QLatin1String("Never")) {
      a->setEnabled(false);
    } else if (entry->enabled.isEmpty() && a->text() != kSeparator) {
      // Entries of another module end up disabled whatever the enabled argument says; only those
      // of the given module follow it.
      a->setEnabled(false);
      if (entry->module == module) a->setEnabled(enabled);
    }
    if (a->menu()) ApplyEnableRules(a->menu(), config, enabled, module);
  }
}

// Changes only the "GridOnly" entries; "Never" entries stay as ApplyEnableRules left them.
void ApplyGridOnly(QMenu* menu, const TMenuMain& config, bool enabled) {
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    const TMenuItemMain* entry = config.FindByCaption(a->text());
    if (entry && entry->enabled == QLatin1String("GridOnly") && a->text() != kSeparator) a->setEnabled(enabled);
    // Tested after the line above, so a "GridOnly" submenu that was just enabled is entered, while
    // the entries of a disabled one are left alone.
    if (a->menu() && a->isEnabled()) ApplyGridOnly(a->menu(), config, enabled);
  }
}

// The compiled-in documents never change: each is read once, on first use.
const TUISections& LoadedSections() {
  static const TUISections sections;
  return sections;
}

// The tree lives until the program ends, so the pointers to its entries kept by TPendingEntries
// stay valid. If reading a document throws, the static stays uninitialised and the next call tries
// again.
const TMenuMain& LoadedMenu() {
  static const TMenuMain menu;
  return menu;
}

QAction* FindIn(QMenu* menu, const QString& name) {
  for (QAction* a : menu->actions()) {
    if (a->objectName() == name) return a;
    if (a->menu())
      if (QAction* found = FindIn(a->menu(), name)) return found;
  }
  return nullptr;
}
}  // namespace

// ---- sections -----------------------------------------------------------------------------------

TUISections::TUISections() {
  for (const TSectionElement& e : ReadSectionDocument(kSectionsResource)) {
    auto s = std::make_unique<TUISection>();
    s->id = Attr(e, "id");
    s->caption = Attr(e, "caption");
    s->pageIndex = Attr(e, "pageIndex");
    s->itemNumber = Attr(e, "itemNumber");
    // The first section with an id wins over later duplicates. The map holds a plain pointer,
    // which stays good when FItems grows because the section itself is on the heap and does not
    // move.
    if (!FById.contains(s->id)) FById.insert(s->id, s.get());
    FItems.push_back(std::move(s));
  }
}

const TUISection* TUISections::FindSection(const QString& Id) const { return FById.value(Id, nullptr); }

// Appends to Target without clearing it. Two levels are read, topics and their items; elements
// nested deeper are ignored.
void TUISections::LoadTree(const QString& ResourceName, std::vector<std::unique_ptr<TUISection>>& Target,
                           const std::function<void(const TSectionElement&, TUISection&)>& OnNode) {
  const TUISections& sections = LoadedSections();
  auto fill = [&](const TSectionElement& e, TUISection& entry) {
    entry.id = Attr(e, "id");
    if (const TUISection* s = sections.FindSection(entry.id)) {
      entry.caption = s->caption;
      entry.pageIndex = s->pageIndex;
      entry.itemNumber = s->itemNumber;
    }
    // Called after the defaults are in place, so OnNode can override them. A topic is passed
    // before its items are read, with its children still empty.
    if (OnNode) OnNode(e, entry);
  };
  for (const TSectionElement& t : ReadSectionDocument(ResourceName)) {
    auto topic = std::make_unique<TUISection>();
    fill(t, *topic);
    for (const TSectionElement& i : t.sections) {
      auto item = std::make_unique<TUISection>();
      fill(i, *item);
      topic->children.push_back(std::move(item));
    }
    Target.push_back(std::move(topic));
  }
}

// ---- menu tree ----------------------------------------------------------------------------------

TMenuMain::TMenuMain() {
  LoadMenuEntries(ReadSectionDocument(kMenuResource), LoadedSections(), nullptr, &FItems);
  // The first entry of each caption, depth-first in document order.
  std::function<void(const TMenuItemMain&)> index = [&](const TMenuItemMain& entry) {
    // Captions repeat, the separator's "-" among them if there are several; keeping the first
    // makes the lookup follow document order.
    if (!FByCaption.contains(entry.caption)) FByCaption.insert(entry.caption, &entry);
    for (size_t i = 0; i < entry.children.size(); ++i) index(*entry.Child(i));
  };
  for (const auto& top : FItems) index(*top);
}

// Undoes what AddMenuItem did to the caption, then looks it up. Results are remembered under the
// text as shown, including null for a text without an entry, so repeated passes over the menus
// skip the string work.
const TMenuItemMain* TMenuMain::FindByCaption(const QString& Caption) const {
  const auto known = FByShownCaption.constFind(Caption);
  if (known != FByShownCaption.constEnd()) return *known;
  QString caption = Caption;
  caption.remove(QChar('&'));
  const qsizetype dash = caption.indexOf(QStringLiteral(" - "));
  // Drops an item number in front: for "12 - Name" the dash is at 2, five characters go and "Name"
  // is left. A " - " at position 9 or later is taken as part of the caption.
  if (dash >= 0 && dash < 9) caption.remove(0, dash + 3);
  const TMenuItemMain* entry = FByCaption.value(caption, nullptr);
  // A bound on what is kept (the recent files' items take the files' names).
  if (FByShownCaption.size() >= 2048) FByShownCaption.clear();
  FByShownCaption.insert(Caption, entry);
  return entry;
}

// ---- builder ------------------------------------------------------------------------------------

namespace {
const QString kPendingEntries = QStringLiteral("qivo_pending_menu_entries");

// What BuildMenu leaves to be made when it is first needed: the entries of the top-level menus of
// its bar, and the work that waits for them. A child of the bar, gone with it.
class TPendingEntries : public QObject {
 public:
  explicit TPendingEntries(QMenuBar* bar) : QObject(bar) { setObjectName(kPendingEntries); }

  TMenuBinder binder;
  QPointer<QObject> owner;
  // Each top-level menu with its document entry. The QPointer turns null if the menu is deleted
  // before its entries are made, and MakeEntries then skips it.
  std::vector<std::pair<QPointer<QMenu>, const TMenuItemMain*>> menus;
  std::vector<std::function<void()>> waiting;
  bool made = false;
};

// Null for a null bar or one BuildMenu has not been called on; the callers take that to mean
// nothing is waiting.
TPendingEntries* Pending(QMenuBar* bar) {
  return bar ? bar->findChild<TPendingEntries*>(kPendingEntries, Qt::FindDirectChildrenOnly) : nullptr;
}

// More work than the start ever leaves waiting: past it the entries are made at once.
constexpr size_t kMaxWaiting = 64;
}  // namespace

// Puts only the top-level menus on the bar. Their entries are made by MakeEntries when a menu is
// about to open or when one of the other methods needs them, so the binder and owner are kept
// until then and the owner is held weakly.
void TUIMenuBars::BuildMenu(QMenuBar* MenuBar, const TMenuBinder& Binder, QObject* Owner) {
  const TMenuMain& menu = LoadedMenu();
  TPendingEntries* pending = Pending(MenuBar);
  if (pending)
    MakeEntries(MenuBar);  // what a build before this one left
  else
    pending = new TPendingEntries(MenuBar);
  pending->binder = Binder;
  pending->owner = Owner;
  // After an earlier build the flag is true from MakeEntries; without this reset the new menus
  // would stay empty.
  pending->made = false;
  for (int i = 0; i < menu.Count(); ++i)
    if (QMenu* top = AddMenuItem(MenuBar, menu.Item(i), nullptr, Binder, Owner, false)) {
      pending->menus.emplace_back(top, &menu.Item(i));
      // With pending as the context object the connection ends when the bar and its child go, so
      // the captured bar pointer is not used after that.
      QObject::connect(top, &QMenu::aboutToShow, pending, [MenuBar] { MakeEntries(MenuBar); });
    }
}

// Makes the entries, then the recent files, then runs the waiting work, in that order, so that the
// work finds the complete menus. A second call returns at once.
void TUIMenuBars::MakeEntries(QMenuBar* MenuBar) {
  TPendingEntries* pending = Pending(MenuBar);
  if (!pending || pending->made) return;
  // Set before the work starts because RebuildMRUItems below calls back into this method, as does
  // waiting work that uses FindAction; they must return at once instead of making the entries
  // twice.
  pending->made = true;
  for (const auto& [menu, entry] : pending->menus)
    if (menu)
      for (size_t i = 0; i < entry->children.size(); ++i)
        AddMenuItem(MenuBar, *entry->Child(i), menu, pending->binder, pending->owner);
  pending->menus.clear();
  RebuildMRUItems(MenuBar, &LoadedMenu(), pending->binder);
  // Work added while this runs waits for nothing: the entries are made.
  const std::vector<std::function<void()>> waiting = std::move(pending->waiting);
  pending->waiting.clear();
  for (const auto& work : waiting) work();
}

bool TUIMenuBars::EntriesMade(QMenuBar* MenuBar) {
  const TPendingEntries* pending = Pending(MenuBar);
  return !pending || pending->made;
}

// Runs Work at once when the entries exist or the bar has nothing pending, otherwise queues it in
// order. With 64 already waiting, the 65th call makes the entries, which runs those 64, and then
// runs its own work directly.
void TUIMenuBars::WhenEntriesMade(QMenuBar* MenuBar, std::function<void()> Work) {
  TPendingEntries* pending = Pending(MenuBar);
  if (pending && !pending->made && pending->waiting.size() >= kMaxWaiting) MakeEntries(MenuBar);
  if (!pending || pending->made)
    Work();
  else
    pending->waiting.push_back(std::move(Work));
}

// Makes one action or submenu and adds it to Parent, or to the bar when Parent is null. Returns
// the submenu, and null for a plain entry, a separator or the recent-files place-holder.
QMenu* TUIMenuBars::AddMenuItem(QMenuBar* MenuBar, const TMenuItemMain& Entry, QMenu* Parent, const TMenuBinder& Binder,
                                QObject* Owner, bool WithChildren) {
  if (!Entry.mruMenuItem.isEmpty()) return nullptr;  // only marks where the recent files go
  QString text = Entry.caption;
  // An item number "12" gives "12 - Caption", the form FindByCaption takes apart again.
  if (!Entry.itemNumber.isEmpty()) text = Entry.itemNumber + QStringLiteral(" - ") + Entry.caption;
  text = InsertAccelerator(text, Entry.acceleratorChar);

  QAction* action = nullptr;
  QMenu* submenu = nullptr;
  // A top-level entry becomes a menu even without children, since the bar branch below inserts
  // submenu.
  if (!Parent || !Entry.children.empty()) {
    submenu = new QMenu(text, Parent ? static_cast<QWidget*>(Parent) : static_cast<QWidget*>(MenuBar));
    action = submenu->menuAction();
  } else if (text == kSeparator) {
    action = new QAction(Owner);
    action->setSeparator(true);  // drawn as a line alone: a separator with a text shows the text
  } else {
    action = new QAction(text, Owner);
  }
  if (text != kSeparator) action->setObjectName(ActionName(Entry.id));
  if (!Entry.imageIndex.isEmpty()) action->setProperty("imageIndex", Entry.imageIndex.toInt());
  if (!Entry.pageIndex.isEmpty()) action->setData(Entry.pageIndex.toInt());
  // The binder sees the name, image index and page data already set, but the action is not yet in
  // its menu and has no "category" property.
  if (text != kSeparator && Binder) Binder(action, Entry.onExecuteMethod);

  if (Parent) {
    action->setProperty("category", Parent->title());
    if (submenu)
      Parent->addMenu(submenu);
    else
      Parent->addAction(action);
  } else {
    const QList<QAction*> bar = MenuBar->actions();
    // Each new menu goes in front of those already there, so the bar shows the document's
    // top-level entries in reverse: A, B, C in the document read C, B, A from left to right.
    MenuBar->insertMenu(bar.isEmpty() ? nullptr : bar.first(), submenu);
  }
  if (WithChildren)
    for (size_t i = 0; i < Entry.children.size(); ++i) AddMenuItem(MenuBar, *Entry.Child(i), submenu, Binder, Owner);
  return submenu;
}

// Marks the first match, ignoring case: "Save As" with "a" becomes "S&ave As". A character that
// does not occur puts the mark in front of the whole caption.
QString TUIMenuBars::InsertAccelerator(const QString& Caption, const QString& AcceleratorChar) {
  if (AcceleratorChar.isEmpty()) return Caption;
  qsizetype at = Caption.toUpper().indexOf(AcceleratorChar.toUpper());
  if (at < 0) at = 0;
  QString result = Caption;
  result.insert(at, QChar('&'));
  return result;
}

// Replaces the recent-file items with those now in the settings, placed after the anchor entry. A
// null MenuMain means the built-in menu.
void TUIMenuBars::RebuildMRUItems(QMenuBar* MenuBar, const TMenuMain* MenuMain, const TMenuBinder& Binder) {
  MakeEntries(MenuBar);
  if (!MenuMain) MenuMain = &LoadedMenu();
  const TMenuItemMain* placeHolder = nullptr;
  const TMenuItemMain* anchor = nullptr;
  if (!FindPlaceHolder(*MenuMain, placeHolder, anchor)) return;
  // Must come before FreeMRUActions: deleting an action also takes it out of its menu, and
  // RemoveItemsNamed would then find no position from which to drop the spare separator, leaving
  // one more behind at each rebuild.
  RemoveItemsNamed(MenuBar, ActionName(placeHolder->id));
  FreeMRUActions();

  for (QMenu* menu : TopMenus(MenuBar)) {
    const QList<QAction*> items = menu->actions();
    qsizetype at = -1;
    for (qsizetype i = 0; i < items.size(); ++i)
      if (items[i]->objectName() == ActionName(anchor->id)) {
        at = i;
        break;
      }
    if (at < 0) continue;
    const QStringList files = ReadMRUFiles(*placeHolder);
    if (files.isEmpty()) return;
    // Everything is inserted before this one fixed action, which keeps the files in order; null,
    // when the anchor is last, appends them.
    QAction* before = at + 1 < items.size() ? items[at + 1] : nullptr;
    QAction* separator = new QAction(menu);
    separator->setSeparator(true);
    menu->insertAction(before, separator);
    for (int i = 1; i <= placeHolder->mruFileCount && i <= files.size(); ++i) {
      // The name is shown as it is ("&" doubled so that it is not taken as an accelerator) and
      // kept whole in the action's data, from where the open command takes it.
      QString shown = files[i - 1];
      shown.replace(QChar('&'), QStringLiteral("&&"));
      // Owned by the menu as well, so that a menu bar freed without FreeMRUActions frees them too.
      auto* action = new QAction(InsertAccelerator(QString::number(i) + QChar(' ') + shown, QString::number(i)), menu);
      action->setData(files[i - 1]);
      action->setObjectName(ActionName(placeHolder->id));
      if (Binder) Binder(action, placeHolder->onExecuteMethod);
      menu->insertAction(before, action);
      MRUActionList().push_back(action);
    }
  }
}

// Only takes the items out of the menus. The actions live on, and MRUActions still returns them,
// until FreeMRUActions or the next rebuild.
void TUIMenuBars::RemoveMRUItems(QMenuBar* MenuBar, const TMenuMain* MenuMain) {
  MakeEntries(MenuBar);
  if (!MenuMain) MenuMain = &LoadedMenu();
  const TMenuItemMain* placeHolder = nullptr;
  const TMenuItemMain* anchor = nullptr;
  if (FindPlaceHolder(*MenuMain, placeHolder, anchor)) RemoveItemsNamed(MenuBar, ActionName(placeHolder->id));
}

int TUIMenuBars::RecentFileCount() {
  const TMenuItemMain* placeHolder = nullptr;
  const TMenuItemMain* anchor = nullptr;
  return FindPlaceHolder(LoadedMenu(), placeHolder, anchor) ? std::max(0, placeHolder->mruFileCount) : 0;
}

// Reads File1 up to File<mruFileCount> and closes gaps: with File1 empty and File2 set, the second
// file comes first in the list and is shown as number 1.
QStringList TUIMenuBars::ReadMRUFiles(const TMenuItemMain& PlaceHolder) {
  QStringList files;
  auto settings = OpenSettings();
  settings->beginGroup(RecentFilesGroup());
  for (int n = 1; n <= PlaceHolder.mruFileCount; ++n) {
    const QString name = settings->value(QStringLiteral("File%1").arg(n)).toString();
    if (!name.isEmpty()) files << name;
  }
  settings->endGroup();
  return files;
}

// Sets the general state of the entries inside the menus; the top-level menus themselves are not
// touched. It disables "GridOnly" entries too, so SetGridOnlyEnabled has to be called after it to
// have a lasting effect.
void TUIMenuBars::SetMenuEnabled(QMenuBar* MenuBar, bool Enabled, const QString& Module) {
  MakeEntries(MenuBar);
  const TMenuMain& config = LoadedMenu();
  for (QMenu* menu : TopMenus(MenuBar)) ApplyEnableRules(menu, config, Enabled, Module);
}

void TUIMenuBars::SetGridOnlyEnabled(QMenuBar* MenuBar, bool Enabled) {
  MakeEntries(MenuBar);
  const TMenuMain& config = LoadedMenu();
  for (QMenu* menu : TopMenus(MenuBar)) ApplyGridOnly(menu, config, Enabled);
}

// Looks at the bar's own actions first, so asking for a top-level menu does not force the entries
// to be made. Any other id makes them, even one that turns out not to exist, and the search then
// goes depth-first.
QAction* TUIMenuBars::FindAction(QMenuBar* MenuBar, const QString& Id) {
  const QString name = ActionName(Id);
  // A top-level menu is on the bar from the start; any other entry once the entries are made.
  for (QAction* a : MenuBar->actions())
    if (a->objectName() == name) return a;
  MakeEntries(MenuBar);
  for (QAction* a : MenuBar->actions()) {
    if (a->objectName() == name) return a;
    if (a->menu())
      if (QAction* found = FindIn(a->menu(), name)) return found;
  }
  return nullptr;
}

// One list serves the whole program, so this frees the items of whichever bar was rebuilt last.
// Those already deleted with their menu read as null here, and deleting null does nothing.
void TUIMenuBars::FreeMRUActions() {
  for (const QPointer<QAction>& a : MRUActionList()) delete a.data();
  MRUActionList().clear();
}

QList<QAction*> TUIMenuBars::MRUActions() {
  QList<QAction*> list;
  for (const QPointer<QAction>& a : MRUActionList())
    if (a) list << a.data();
  return list;
}
