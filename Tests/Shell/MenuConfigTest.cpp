// The menu documents and the menu bar built from them.

#include "MenuConfig.h"
#include "QtTestPrinters.h"
#include "SaveOpen.h"
#include "SettingsStore.h"
#include "TestSupport.h"
#include "XMLResources.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <map>

namespace {
void SetRecentFiles(const QStringList& files) {
  auto settings = OpenSettings();
  settings->remove(RecentFilesGroup());
  settings->beginGroup(RecentFilesGroup());
  for (int i = 0; i < files.size(); ++i) settings->setValue(QStringLiteral("File%1").arg(i + 1), files[i]);
  settings->endGroup();
}

int CountEntries(const TMenuItemMain& e) {
  int n = 1;
  for (size_t i = 0; i < e.children.size(); ++i) n += CountEntries(*e.Child(i));
  return n;
}

// The entries of a menu as read: a separator (which carries no text) as "-".
QStringList Texts(QMenu* menu) {
  QStringList texts;
  for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return texts;
}

struct MenuFixture : ::testing::Test {
  QMenuBar bar;
  QObject owner;
  std::map<QString, QString> bound;  // action name -> handler name
  TMenuBinder binder = [this](QAction* a, const QString& name) { bound[a->objectName()] = name; };
  void SetUp() override { SetRecentFiles({}); }
  void TearDown() override {
    TUIMenuBars::FreeMRUActions();
    SetRecentFiles({});
  }
  // The File menu as it opens: its entries are made then, if nothing made them before.
  QMenu* FileMenu() {
    QMenu* menu = TUIMenuBars::FindAction(&bar, "file")->menu();
    emit menu->aboutToShow();
    return menu;
  }
};
}  // namespace

TEST(MenuDocuments, HoldTheStatedEntries) {
  const TUISections sections;
  EXPECT_EQ(sections.Count(), 180);
  // A repeated id is found at its first row.
  ASSERT_TRUE(sections.FindSection("taxestimate"));
  EXPECT_EQ(sections.FindSection("taxestimate")->pageIndex, "8101");
  EXPECT_EQ(sections.FindSection("cgttofa")->caption, "Taxation of financial arrangements (TOFA) ");
  EXPECT_EQ(sections.FindSection("separator")->caption, "-");
  EXPECT_EQ(sections.FindSection("Welcome"), nullptr);  // ids are case-sensitive

  const TMenuMain menu;
  ASSERT_EQ(menu.Count(), 16);
  EXPECT_EQ(menu.Item(0).id, "helpdesk");  // the document lists the bar backwards
  EXPECT_EQ(menu.Item(15).id, "file");
  int total = 0;
  for (int i = 0; i < menu.Count(); ++i) total += CountEntries(menu.Item(i));
  EXPECT_EQ(total, 180);
  const TMenuItemMain* recent = menu.FindByCaption("Recent files");
  ASSERT_TRUE(recent);
  EXPECT_EQ(recent->mruFileCount, 4);
  EXPECT_EQ(recent->onExecuteMethod, "MostRecentFilesExecute");
  EXPECT_EQ(menu.FindByCaption("New")->mruFileCount, -1);
  EXPECT_EQ(menu.FindByCaption("&IT&2 - Reportable employer superannuation contributions")->id, "IT2");
  EXPECT_EQ(menu.FindByCaption("Capital gains")->children.size(), 19u);
  EXPECT_EQ(menu.FindByCaption("Exit Capital gains tax")->module, "CGT");
  EXPECT_EQ(menu.FindByCaption("No such entry"), nullptr);
  // Looked up again (as the enable rules do on every screen), a caption finds the same entry.
  for (const char* caption : {"&IT&2 - Reportable employer superannuation contributions",
                              "IT2 - Reportable "
                              "employer superannuation contributions",
                              "Recent files", "No such entry"})
    EXPECT_EQ(menu.FindByCaption(caption), menu.FindByCaption(QString::fromUtf8(caption).remove(QChar('&'))))
        << caption;
  EXPECT_EQ(menu.FindByCaption("Recent files"), recent);
  EXPECT_EQ(menu.FindByCaption("No such entry"), nullptr);
}

namespace {
// The documents read independently, as document trees: one line per "Section" element under the
// document element, depth-first, with its depth and the attributes the menus read.
const char* const kMenuAttributes[] = {"id",          "caption",      "pageIndex",       "itemNumber",
                                       "enabled",     "module",       "acceleratorChar", "onExecuteMethod",
                                       "mruMenuItem", "mruFileCount", "imageIndex",      "disabledImageIndex"};

void ListSectionElements(const QDomElement& parent, int depth, QStringList& lines) {
  for (QDomElement e = parent.firstChildElement("Section"); !e.isNull(); e = e.nextSiblingElement("Section")) {
    QStringList values;
    for (const char* name : kMenuAttributes) values << e.attribute(name);
    lines << QString::number(depth) + "|" + values.join('|');
    ListSectionElements(e, depth + 1, lines);
  }
}

QStringList DocumentTreeLines(const char* resource) {
  QStringList lines;
  ListSectionElements(TQivoXMLResource(resource, true).FindNode(QString()), 0, lines);
  return lines;
}

// The same lines from what the program read: each menu entry's attributes as stored.
void ListMenuEntries(const TMenuItemMain& e, int depth, QStringList& lines) {
  const QString count = e.mruFileCount < 0 ? QString() : QString::number(e.mruFileCount);
  lines << QString::number(depth) + "|" +
               QStringList{e.id,          e.caption, e.pageIndex,       e.itemNumber,
                           e.enabled,     e.module,  e.acceleratorChar, e.onExecuteMethod,
                           e.mruMenuItem, count,     e.imageIndex,      e.disabledImageIndex}
                   .join('|');
  for (size_t i = 0; i < e.children.size(); ++i) ListMenuEntries(*e.Child(i), depth + 1, lines);
}
}  // namespace

// The documents are streamed at start-up: what is stored of every element is what a document
// tree of the same document holds, in the same order.
TEST(MenuDocuments, ReadAsTheirDocumentTreesHoldThem) {
  const TUISections sections;
  QStringList sectionLines;
  for (int i = 0; i < sections.Count(); ++i) {
    const TUISection& s = sections.Item(i);
    sectionLines << "0|" + QStringList{s.id, s.caption, s.pageIndex, s.itemNumber}.join('|') + "||||||||";
  }
  EXPECT_EQ(sectionLines, DocumentTreeLines("UIMENUSECTIONS"));

  // Menu entries: an attribute the entry leaves out comes from the sections table.
  QStringList expectedMenu = DocumentTreeLines("UIMAINMENU");
  for (QString& line : expectedMenu) {
    QStringList f = line.split('|');
    if (const TUISection* s = sections.FindSection(f[1])) {
      for (int i : {2, 3, 4})
        if (f[i].isEmpty()) f[i] = i == 2 ? s->caption : i == 3 ? s->pageIndex : s->itemNumber;
    } else {
      f[2] = f[3] = f[4] = QString();  // an unknown id takes nothing from its element either
    }
    line = f.join('|');
  }
  const TMenuMain menu;
  QStringList menuLines;
  for (int i = 0; i < menu.Count(); ++i) ListMenuEntries(menu.Item(i), 0, menuLines);
  EXPECT_EQ(menuLines, expectedMenu);

  // The navigator documents: two levels, labelled from the sections table by id.
  for (const char* resource : {"UINAVIGATORQIVO", "UINAVIGATORCGT"}) {
    std::vector<std::unique_ptr<TUISection>> topics;
    QStringList seenIds;
    TUISections::LoadTree(resource, topics,
                          [&](const TSectionElement& e, TUISection&) { seenIds << e.Attr(QLatin1StringView("id")); });
    QStringList treeLines, expected;
    for (const auto& t : topics) {
      treeLines << "0|" + t->id + "|" + t->caption;
      for (const auto& i : t->children) treeLines << "1|" + i->id + "|" + i->caption;
    }
    QStringList ids;
    for (const QString& line : DocumentTreeLines(resource)) {
      const QStringList f = line.split('|');
      if (f[0].toInt() > 1) continue;
      const TUISection* s = sections.FindSection(f[1]);
      expected << f[0] + "|" + f[1] + "|" + (s ? s->caption : QString());
      ids << f[1];
    }
    EXPECT_FALSE(topics.empty()) << resource;
    EXPECT_EQ(treeLines, expected) << resource;
    EXPECT_EQ(seenIds, ids) << resource;
  }
}

// A missing document, or one that is not XML, refuses the load and names the document.
TEST(MenuDocuments, AMissingOrMalformedDocumentIsRefused) {
  std::vector<std::unique_ptr<TUISection>> topics;
  for (const char* resource : {"UINAVIGATORNONE", "SCREENTABLE"}) {
    try {
      TUISections::LoadTree(resource, topics);
      ADD_FAILURE() << resource << " was read";
    } catch (const EQivoXMLResourceError& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(resource)) << e.what();
    }
  }
  EXPECT_TRUE(topics.empty());
}

TEST(MenuDocuments, InsertAccelerator) {
  struct Case {
    const char *caption, *acc, *expected;
  } cases[] = {{"File", "F", "&File"},
               {"Personal details", "E", "P&ersonal details"},
               {"Lodgment", "G", "Lod&gment"},
               {"Taxation (TOFA) ", "n", "Taxatio&n (TOFA) "},
               {"IT2 - Reportable", "2", "IT&2 - Reportable"},
               {"Welcome", "", "Welcome"},
               {"Welcome", "Z", "&Welcome"},
               {"1 /home/u/2011.tax", "1", "&1 /home/u/2011.tax"}};
  for (const Case& c : cases) EXPECT_EQ(TUIMenuBars::InsertAccelerator(c.caption, c.acc), c.expected) << c.caption;
}

TEST_F(MenuFixture, BarReadsAsConfigured) {
  TUIMenuBars::BuildMenu(&bar, binder, &owner);
  QStringList titles;
  for (QAction* a : bar.actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{"&File", "&View", "&Start", "P&ersonal details", "&Pre-filling", "&Income",
                                 "&Deductions", "&Tax offsets", "&Other items", "In&come tests", "&Medicare items",
                                 "Lod&gment", "Too&ls", "&Accessibility", "&Help", "Helpdes&k"}));
  EXPECT_EQ(TUIMenuBars::FindAction(&bar, "1")->text(), "1 - Salary or wages");
  EXPECT_EQ(TUIMenuBars::FindAction(&bar, "IT2")->text(), "IT&2 - Reportable employer superannuation contributions");
  EXPECT_EQ(TUIMenuBars::FindAction(&bar, "taxestimate")->data().toInt(), 8101);
  EXPECT_EQ(TUIMenuBars::FindAction(&bar, "cgtexit")->data().toInt(), 2201);
  EXPECT_EQ(TUIMenuBars::FindAction(&bar, "18")->menu()->actions().size(), 19);
  EXPECT_EQ(TUIMenuBars::FindAction(&bar, "recentfiles"), nullptr);  // a place-holder only
  EXPECT_EQ(TUIMenuBars::FindAction(&bar, "nosuchid"), nullptr);
  // Handlers by name; section entries have none (they go to their screen).
  EXPECT_EQ(bound["mnunew"], "NewFileExecute");
  EXPECT_EQ(bound["mnuaboutqivo"], "AboutqivoExecute");
  EXPECT_EQ(bound["mnuD1"], "");
  EXPECT_EQ(Texts(FileMenu()), (QStringList{"&New", "&Open...", "&Save", "S&ave as...", "-", "Print&er setup",
                                            "&Preview / Print", "-", "E&xit"}));
  EXPECT_EQ(Texts(TUIMenuBars::FindAction(&bar, "help")->menu()).size(), 10);
}

// The bar shows its menus at once; the entries inside them are made when first needed: as a menu
// opens, or as anything looks for an entry or changes one. The work that waited for them runs
// then, in the order it came.
TEST_F(MenuFixture, EntriesAreMadeWhenFirstNeeded) {
  SetRecentFiles({"/home/u/a.tax"});
  TUIMenuBars::BuildMenu(&bar, binder, &owner);
  ASSERT_EQ(bar.actions().size(), 16);
  QMenu* file = TUIMenuBars::FindAction(&bar, "file")->menu();  // a top-level menu: found at once
  EXPECT_TRUE(file->actions().isEmpty());
  EXPECT_FALSE(TUIMenuBars::EntriesMade(&bar));
  QStringList order;
  TUIMenuBars::WhenEntriesMade(&bar, [&] { order << "first"; });
  TUIMenuBars::WhenEntriesMade(&bar, [&] {
    order << "second";
    TUIMenuBars::WhenEntriesMade(&bar, [&] { order << "inside"; });  // made: runs at once
  });
  EXPECT_TRUE(order.isEmpty());

  // A hand opens the File menu.
  bar.resize(900, bar.sizeHint().height());
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  const QPoint title = bar.actionGeometry(file->menuAction()).center();
  QTest::mousePress(&bar, Qt::LeftButton, {}, title);
  QTest::qWait(80);
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, title);
  ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }));
  EXPECT_TRUE(TUIMenuBars::EntriesMade(&bar));
  EXPECT_EQ(Texts(file), (QStringList{"&New", "&Open...", "&Save", "S&ave as...", "-", "Print&er setup",
                                      "&Preview / Print", "-", "&1 /home/u/a.tax", "-", "E&xit"}));
  EXPECT_EQ(order, (QStringList{"first", "second", "inside"}));
  file->close();
  TUIMenuBars::WhenEntriesMade(&bar, [&] { order << "after"; });
  EXPECT_EQ(order.last(), "after");

  // Any look for an entry inside a menu, or any change of one, makes them too.
  for (const auto& use : std::vector<std::function<void(QMenuBar*)>>{
           [](QMenuBar* b) { EXPECT_NE(TUIMenuBars::FindAction(b, "D1"), nullptr); },
           [](QMenuBar* b) { TUIMenuBars::SetMenuEnabled(b, true, QString()); },
           [](QMenuBar* b) { TUIMenuBars::SetGridOnlyEnabled(b, false); },
           [](QMenuBar* b) { TUIMenuBars::RemoveMRUItems(b, nullptr); },
       }) {
    QMenuBar other;
    TUIMenuBars::BuildMenu(&other, binder, &owner);
    EXPECT_FALSE(TUIMenuBars::EntriesMade(&other));
    use(&other);
    EXPECT_TRUE(TUIMenuBars::EntriesMade(&other));
    EXPECT_EQ(TUIMenuBars::FindAction(&other, "help")->menu()->actions().size(), 10);
  }
}

TEST_F(MenuFixture, RecentFilesSitBetweenTwoSeparators) {
  SetRecentFiles({"/home/u/a.tax", "/home/u/R&D 2.tax", "/home/u/c.tax"});
  TUIMenuBars::BuildMenu(&bar, binder, &owner);
  const QStringList expected{"&New",
                             "&Open...",
                             "&Save",
                             "S&ave as...",
                             "-",
                             "Print&er setup",
                             "&Preview / Print",
                             "-",
                             "&1 /home/u/a.tax",
                             "&2 /home/u/R&&D 2.tax",
                             "&3 /home/u/c.tax",
                             "-",
                             "E&xit"};
  EXPECT_EQ(Texts(FileMenu()), expected);
  // The entry keeps the whole name, "&" included, for the open command.
  EXPECT_EQ(TUIMenuBars::MRUActions().at(1)->data().toString(), "/home/u/R&D 2.tax");
  EXPECT_EQ(bound["mnurecentfiles"], "MostRecentFilesExecute");

  TUIMenuBars::RebuildMRUItems(&bar, nullptr, binder);
  EXPECT_EQ(Texts(FileMenu()), expected);

  SetRecentFiles({"/x/1.tax", "/x/2.tax", "/x/3.tax", "/x/4.tax"});
  TUIMenuBars::RebuildMRUItems(&bar, nullptr, binder);
  EXPECT_EQ(Texts(FileMenu()).mid(8, 4), (QStringList{"&1 /x/1.tax", "&2 /x/2.tax", "&3 /x/3.tax", "&4 /x/4.tax"}));

  SetRecentFiles({});
  TUIMenuBars::RebuildMRUItems(&bar, nullptr, binder);
  EXPECT_EQ(Texts(FileMenu()), (QStringList{"&New", "&Open...", "&Save", "S&ave as...", "-", "Print&er setup",
                                            "&Preview / Print", "-", "E&xit"}));
  EXPECT_TRUE(TUIMenuBars::MRUActions().isEmpty());
}

TEST_F(MenuFixture, RecentFileGapsAreSkipped) {
  {
    auto settings = OpenSettings();
    settings->beginGroup(RecentFilesGroup());
    settings->setValue("File2", "/b.tax");
    settings->setValue("File4", "/d.tax");
  }
  TUIMenuBars::BuildMenu(&bar, binder, &owner);
  EXPECT_EQ(Texts(FileMenu()).mid(8, 3), (QStringList{"&1 /b.tax", "&2 /d.tax", "-"}));
}

TEST_F(MenuFixture, EnableRulesFollowTheModule) {
  TUIMenuBars::BuildMenu(&bar, binder, &owner);
  auto enabled = [&](const char* id) { return TUIMenuBars::FindAction(&bar, id)->isEnabled(); };

  TUIMenuBars::SetMenuEnabled(&bar, false, QString());
  EXPECT_FALSE(enabled("D1"));
  EXPECT_FALSE(enabled("taxestimate"));  // View > Tax estimate has no rule: it follows the interview
  EXPECT_FALSE(enabled("tabforwad"));    // GridOnly
  EXPECT_TRUE(enabled("new"));           // Always
  EXPECT_TRUE(enabled("file"));          // top-level entries are left alone

  TUIMenuBars::SetMenuEnabled(&bar, true, QString());
  EXPECT_TRUE(enabled("D1"));
  EXPECT_TRUE(enabled("18"));
  EXPECT_TRUE(enabled("cgtstart"));
  EXPECT_FALSE(enabled("cgtexit"));  // the capital-gains entries only inside their module
  EXPECT_FALSE(enabled("describecolumn"));

  TUIMenuBars::SetMenuEnabled(&bar, true, "CGT");
  EXPECT_FALSE(enabled("D1"));
  EXPECT_FALSE(enabled("18"));  // its children are still visited
  EXPECT_TRUE(enabled("cgtexit"));
  EXPECT_TRUE(enabled("cgttofa"));

  TUIMenuBars::SetGridOnlyEnabled(&bar, true);
  EXPECT_TRUE(enabled("tabforwad"));
  EXPECT_TRUE(enabled("tabbackward"));
  EXPECT_TRUE(enabled("describecolumn"));
  EXPECT_TRUE(enabled("hyperlinks"));
  TUIMenuBars::SetGridOnlyEnabled(&bar, false);
  EXPECT_FALSE(enabled("describecolumn"));
  EXPECT_TRUE(enabled("shortcutkeys"));
}
