// Every capital gains screen with the widest content a return can give it (the longest cost
// element, description and comment in every row of its tables, the longest asset name, amounts of
// the most digits, and names, descriptions and comments of words, of ordinary length and of the
// most characters their entries take, whose rows must be as high as their wrapped lines), shown in the program's window
// at its default size on a 1024x768 screen: no text is cut, inside the panels of figures as well, no two controls
// overlap and everything lies within the screen; every view of a summary's tabs too. Each is written as a picture under
// the build folder (screenshots/capital-gains, beside the test program).

#include "CapitalGains/CGTScreens.h"
#include "ScreenFitSupport.h"
#include "ScreenTable.h"
#include "WalkTestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <set>

namespace {

// The longest texts the screens' lists and fields hold.
const QString kLongestElement = QStringLiteral("5 – Capital costs to establish/maintain ownership");  // 49
const QString kLongestDescription = QString(40, QLatin1Char('W'));
const QString kLongestComment = QString(50, QLatin1Char('W'));
const QString kLongestName = QString(40, QLatin1Char('W'));
const QString kWidestAmount = QStringLiteral("99999999");
// Texts of words, as users type them: they wrap in a narrow column, so a row must be as high as
// their lines. An asset name of ordinary length and names, descriptions and comments of the most
// characters each entry takes.
const QString kOrdinaryName = QStringLiteral("500 Tallow Energy shares");
const QString kLongestWordedName = QStringLiteral("Wattle Grove Wholesale Warehouse Holding");               // 40
const QString kLongestWordedDescription = QStringLiteral("Stamp duty and conveyancing for purchase");        // 40
const QString kLongestWordedComment = QStringLiteral("Valuation fee paid to the agent before the auction");  // 50

// A worksheet of each asset kind holding the widest content of every screen of the kind: as many
// rows of costs as the tables show, each with the longest entry of its list.
void StoreWidestAssets() {
  for (int kind : {451, 452, 454, 455, 458, 1869, 1870}) {
    SelectWorksheet(kind, 1);
    SetFieldStr(710, kLongestName);
    SetFieldStr(726, QStringLiteral("01/07/1999"));
    SetFieldStr(739, QStringLiteral("01/12/2009"));
    SetFieldVal(742, 99999999);
    QStringList elements;
    for (int row = 0; row < 5; ++row) {
      const bool worded = row % 2 == 1;
      elements << kLongestElement << QStringLiteral("01/07/1999") << QString()
               << (worded ? kLongestWordedDescription : kLongestDescription) << kWidestAmount << kWidestAmount
               << kWidestAmount << (worded ? kLongestWordedComment : kLongestComment);
    }
    SetFieldLst(737, elements);
    StoreWorksheet(kind, 1);
  }
  // Two more shares sold at a gain, named as users name them, for the tables of every asset.
  for (const QString& name : {kOrdinaryName, kLongestWordedName}) {
    const int number = GetWorksheetCount(451) + 1;
    SelectWorksheet(451, number);
    SetFieldStr(710, name);
    SetFieldStr(714, QStringLiteral("SA"));
    SetFieldStr(726, QStringLiteral("01/07/1999"));
    SetFieldStr(739, QStringLiteral("01/12/2009"));
    SetFieldVal(1135, 2000);
    SetFieldChecked(1196);
    StoreWorksheet(451, number);
  }
  for (int kind : {1906, 1907}) {
    SelectWorksheet(kind, 1);
    SetFieldStr(710, kLongestName);
    QStringList elements;
    for (int row = 0; row < 4; ++row)
      elements << QStringLiteral("Acquisition or purchase cost of the CGT asset") << QStringLiteral("01/07/1999")
               << kWidestAmount << kWidestAmount << kWidestAmount;
    SetFieldLst(737, elements);
    StoreWorksheet(kind, 1);
  }
}

// Every entry of a drop-down column shows whole in its cell, beside the cell's arrow.
void ExpectListEntriesFit(QWidget* box) {
  for (TXGrid* grid : box->findChildren<TXGrid*>()) {
    if (!grid->isVisibleTo(box)) continue;
    const QFontMetrics fm(grid->font());
    const int arrow = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < grid->ColCount(); ++c) {
      const TXGridColumn& column = grid->Column(c);
      if (grid->isColumnHidden(c) || column.EditStyle != esPickList || !column.ShowButton) continue;
      for (int r = 1; r < grid->RowCount(); ++r)
        EXPECT_LE(fm.horizontalAdvance(grid->Cells(c, r)) + arrow + 8, grid->columnWidth(c))
            << grid->objectName().toStdString() << ": " << grid->Cells(c, r).toStdString();
    }
  }
}

// Every row of a table is as high as the text of each of its cells needs, wrapped between its
// words as the cell draws it: no line is cut at the top or the bottom.
void ExpectRowsFitTheirText(QWidget* box) {
  for (TXGrid* grid : box->findChildren<TXGrid*>()) {
    if (!grid->isVisibleTo(box)) continue;
    const QFontMetrics fm(grid->font());
    const int arrow = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < grid->ColCount(); ++c) {
      const TXGridColumn& column = grid->Column(c);
      if (grid->isColumnHidden(c) || column.EditStyle == esCheckBox) continue;
      for (int r = 1; r < grid->RowCount(); ++r) {
        const QString text = grid->Cells(c, r);
        if (text.isEmpty() || grid->isRowHidden(r - 1)) continue;             // a hidden row shows nothing
        const QRect cell = grid->visualRect(grid->model()->index(r - 1, c));  // row 1 is the first data row
        const int room = cell.width() - 3 - (column.ShowButton ? arrow : 0);
        const QRect needed = fm.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, text);
        EXPECT_LE(needed.height(), cell.height())
            << grid->objectName().toStdString() << " row " << r << ": " << text.toStdString();
      }
    }
  }
}

// Every text of a label or a button inside `box`, however deep, shows whole in its widget; the
// widgets of each panel lie inside it and none overlaps another of the same panel.
void ExpectPanelsFit(QWidget* box) {
  const auto inTable = [box](const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p && p != box; p = p->parentWidget())
      if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
  };
  for (QWidget* w : box->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(box) || inTable(w)) continue;
    const std::string name = w->objectName().toStdString() + " (" + w->metaObject()->className() + ")";
    if (auto* l = qobject_cast<QLabel*>(w); l && !qobject_cast<TTextLbl*>(w) && !l->text().isEmpty()) {
      const QFontMetrics fm(l->font());
      const int flags = l->wordWrap() ? Qt::TextWordWrap : 0;
      const QRect needed = fm.boundingRect(QRect(0, 0, l->contentsRect().width(), 100000), flags, l->text());
      EXPECT_LE(needed.width(), l->contentsRect().width()) << name << ": " << l->text().toStdString();
      EXPECT_LE(needed.height(), l->contentsRect().height()) << name << ": " << l->text().toStdString();
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
      const int indicator = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) ? 22 : 8;
      EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + indicator, b->width())
          << name << ": " << b->text().toStdString();
    }
    if (w->parentWidget() != box) {
      QWidget* parent = w->parentWidget();
      if (qobject_cast<QScrollArea*>(parent) || parent->inherits("QComboBox") ||
          qobject_cast<QAbstractItemView*>(parent) || !parent->isVisibleTo(box))
        continue;
      EXPECT_TRUE(parent->rect().contains(w->geometry())) << name << " reaches outside its panel";
    }
  }
  // Siblings of a panel (the screen's own children are checked by ExpectScreenFits).
  for (QWidget* panel : box->findChildren<QWidget*>()) {
    if (!panel->isVisibleTo(box) || inTable(panel) || qobject_cast<QAbstractItemView*>(panel) ||
        qobject_cast<QScrollArea*>(panel) || panel->inherits("QComboBox") || panel->inherits("QLineEdit") ||
        panel->inherits("QAbstractSpinBox"))
      continue;
    QList<QWidget*> parts;
    for (QObject* o : panel->children())
      if (auto* w = qobject_cast<QWidget*>(o);
          w && w->isVisibleTo(box) && w->width() > 1 && w->height() > 1 && !w->isWindow())
        parts << w;
    for (int i = 0; i < parts.size(); ++i)
      for (int j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
            << panel->objectName().toStdString() << ": " << parts[i]->objectName().toStdString() << " overlaps "
            << parts[j]->objectName().toStdString();
  }
}

class CapitalGainsFit : public walk::TWalkTest {
 protected:
  void SetUp() override {
    walk::TWalkTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    pictures.setPath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/capital-gains"));
    ASSERT_TRUE(pictures.mkpath(QStringLiteral(".")));
  }

  // The shown screen fits the window, each view of its tabs in turn.
  void ExpectShownFits(int number) {
    TChildForm* screen = FrameWnd->CurrentScreen();
    ASSERT_NE(screen, nullptr) << Messages().Texts().join('|').toStdString();
    auto* area = screen->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName));
    ASSERT_NE(area, nullptr);
    QTabBar* tabs = screen->findChild<QTabBar*>();
    const int views = tabs && tabs->isVisibleTo(screen) ? tabs->count() : 1;
    for (int view = 0; view < views; ++view) {
      SCOPED_TRACE(view);
      if (view > 0) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(view).center());
        Settle();
      }
      EXPECT_TRUE(form->grab().save(pictures.filePath(QStringLiteral("screen%1-%2.png").arg(number).arg(view))));
      ExpectLabelsFit(screen);
      ExpectScreenFits(area, true);
      ExpectPanelsFit(area->widget());
      ExpectListEntriesFit(area->widget());
      ExpectRowsFitTheirText(area->widget());
    }
  }

  QDir pictures;
};

// The capital gains numbers of the screen table and of the factory.
std::vector<int> CapitalGainsNumbers() {
  std::set<int> numbers;
  for (const TScreenTableEntry& e : ScreenTableEntries())
    if (e.number >= 2000 && e.number < 2200) numbers.insert(e.number);
  for (int n = 2000; n < 2200; ++n)
    if (IsCGTFactoryScreen(n) && !CGTScreenClassName(n).isEmpty()) numbers.insert(n);
  numbers.erase(2099);  // shown only for a module the program cannot read
  return {numbers.begin(), numbers.end()};
}

TEST_F(CapitalGainsFit, EveryScreenFitsTheWindowWithItsWidestContent) {
  const std::vector<int> numbers = CapitalGainsNumbers();
  ASSERT_GE(numbers.size(), 77u);
  for (int number : numbers) {
    SCOPED_TRACE(number);
    FrameWnd->CloseScreen();
    FreshProgramState();
    StoreCapitalLossToClose();
    StoreWidestAssets();
    QStringList shares = {QString(), kLongestName, QStringLiteral("SN"), kWidestAmount, kWidestAmount};
    while (shares.size() < 21) shares << QString();
    SetFieldLst(1201, shares);
    SetFieldLst(2611, QStringList{QStringLiteral("ceShares")});
    if (number == 2075) SetFieldLst(2611, QStringList{QStringLiteral("ceCreationOfRights")});
    // The simple worksheets open the stored one, as its entry in the pick list does.
    ReopenCGTWorksheet = number >= 2126 && number <= 2129;
    CGTWorksheetNumber = ReopenCGTWorksheet ? 1 : 0;
    DataModified = false;
    Show(number);
    ASSERT_EQ(CurrentScreenNo, number) << Messages().Texts().join('|').toStdString();
    ExpectShownFits(number);
  }
}

}  // namespace
