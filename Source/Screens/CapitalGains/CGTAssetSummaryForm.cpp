/*
 * Base for screens that show a worked-out asset, with helpers for their grids and read-only
 * amounts. The constructor builds the heading, name and tabs; the first FormShow opens the asset's
 * worksheet, and the subclass's ShowSummary then fills the screen, again on later shows. The
 * worksheet kind, number and reopen flag live outside the class and are shared with the detail
 * screens.
 */
#include "CGTAssetSummaryForm.h"

#include "CGTScreens.h"
#include "FieldStore.h"
#include "MarkupText.h"
#include "ProgramIdentity.h"
#include "ReturnItems.h"
#include "ScreenControls.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

// The widths come in by value, so widening leaves the caller's list alone. There must be a width
// for every display line, and titleLines must be at least 1 for a title with words to fit.
void SetWrappedGridColumns(TXGrid* grid, const QStringList& display, std::vector<int> widths, int titleLines) {
  const QFontMetrics fm(grid->horizontalHeader()->font());
  constexpr int kRoom = 8 + 14;  // the heading's margins and a sort mark
  // Each line tried is measured once, however often a wider try meets it again.
  QHash<QString, int> advances;
  const auto advance = [&](const QString& text) {
    auto it = advances.constFind(text);
    if (it == advances.constEnd()) it = advances.insert(text, fm.horizontalAdvance(text));
    return *it;
  };
  QStringList wrapped;
  for (int c = 0; c < display.size(); ++c) {
    QStringList parts = display[c].split(QLatin1Char('|'));
    const QStringList words = parts[0].simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int& width = widths[static_cast<size_t>(c)];
    // Words are packed greedily at the current width. A word too wide for the column still gets a
    // line but fails the fit test, so the column grows by 8 and packing starts afresh. A single
    // word 60 wide needs 60 + 22 = 82: a start of 70 goes to 78, then 86.
    for (;;) {
      QStringList lines;
      for (const QString& w : words) {
        if (!lines.isEmpty() && advance(lines.last() + QLatin1Char(' ') + w) + kRoom <= width)
          lines.last() += QLatin1Char(' ') + w;
        else
          lines << w;
      }
      bool fits = lines.size() <= titleLines;
      for (const QString& l : lines) fits = fits && advance(l) + kRoom <= width;
      if (fits) {
        parts[0] = lines.join(QLatin1Char('\r'));
        break;
      }
      width += 8;
    }
    wrapped << parts.join(QLatin1Char('|'));
  }
  grid->SetColCount(static_cast<int>(display.size()));
  grid->SetDisplay(wrapped);
  grid->SetTitleLines(titleLines);
  grid->Loaded();
  for (int c = 0; c < static_cast<int>(widths.size()); ++c) grid->setColumnWidth(c, widths[static_cast<size_t>(c)]);
  MarkDisplayOnly(grid);
}

TTaxEdit* ResultAmountEdit(const char* name, QWidget* parent, int decimals) {
  auto* e = new TTaxEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->SetNumericType(ntCurrency);
  e->SetDecimals(decimals);
  e->setReadOnly(true);
  e->SetChangeFocusColor(false);
  e->setFixedWidth(110);
  MarkDisplayOnly(e);
  return e;
}

TCGTAssetSummaryForm::TCGTAssetSummaryForm(const QString& className, const QString& title, const QStringList& tabs,
                                           QWidget* owner)
    : TChildForm(owner), FClassName(className) {
  setObjectName(className);
  setWindowTitle(QString::fromUtf8(ItemScreenCaption("18")));
  HelpContext = 30;
  ShowNextButton = ShowPrevButton = true;
  FHeading = new TTextLbl(this);
  FHeading->setObjectName(QStringLiteral("HeadingLbl"));
  FHeading->setGeometry(kEdge, kEdge, kFormWidth - 2 * kEdge, 40);
  FHeading->SetCalculateHeight(true);
  FTitle = QStringLiteral("<T1>") + title + QStringLiteral("<.>");
  FHeading->SetText(QStringList{FTitle, QString()});  // measured as the text is set
  FDesc = new QLabel(QStringLiteral("No asset selected"), this);
  FDesc->setObjectName(QStringLiteral("DescLabel"));
  FDesc->setGeometry(kEdge, 58, kFormWidth - 2 * kEdge, 22);
  FTabs = new QTabBar(this);
  FTabs->setObjectName(QStringLiteral("CGTTabControl"));
  for (const QString& t : tabs) FTabs->addTab(t);
  FTabs->setGeometry(kEdge, 84, kFormWidth - 2 * kEdge, 28);
  // Connected after the tabs are added, because the first tab makes QTabBar emit currentChanged,
  // and TabChosen is pure virtual and cannot be called while this constructor runs.
  connect(FTabs, &QTabBar::currentChanged, this, [this](int index) { TabChosen(index); });
  if (VisionImpairedMode) {
    // Said by a screen reader as the screen and its views are reached; the form has no room for it.
    const QString warning = QStringLiteral("Vision Impaired users may require assistance in completing this screen");
    setAccessibleDescription(warning);
    FTabs->setAccessibleDescription(warning);
  }
  FKeep = new QLineEdit(this);
  FKeep->setObjectName(QStringLiteral("DoNotDeleteEdit"));
  FKeep->hide();
}

void TCGTAssetSummaryForm::SetHeading(const QString& heading) { FHeading->SetText(QStringList{FTitle, heading}); }

void TCGTAssetSummaryForm::FormShow(QObject* sender) {
  // The asset's pick list is not shown here: the navigator is the way to the rest of the item.
  Frame().SetNavigatorVisible(true);
  if (!sender && !FOpened) {
    // Set before the opening, so a show arriving from inside OpenWorksheet goes on to ShowSummary
    // instead of opening again; FShown then prevents a second run below. OpenedWorksheet() is
    // still 0 in such a nested run.
    FOpened = true;
    CGTWorksheetKind = AssetKind();
    Frame().OpenWorksheet(CGTWorksheetKind, ReopenCGTWorksheet ? CGTWorksheetNumber : 1);
    Frame().SetWorksheetPickListVisible(false);
    FWorksheetNumber = Frame().GetWorksheetNumber();
    // Without a frame the worksheet window is as it is: shown now.
    if (!FShown) {
      FShown = true;
      ShowSummary();
    }
    return;
  }
  FShown = true;
  ShowSummary();
}

// Reads field 710 of the open worksheet. A name of spaces only counts as no asset for the kept
// text.
void TCGTAssetSummaryForm::ShowAssetName() {
  const QString name = GetFieldStr(710);
  FDesc->setText(name.isEmpty() ? QStringLiteral("No asset selected") : name);
  // A summary shown without a registered asset makes none.
  FKeep->setText(name.trimmed().isEmpty() ? QString() : QStringLiteral("DO NOT DELETE"));
}

// Both values go in through one arg call, so a "%2" typed in the date is not taken for a
// placeholder.
QString TCGTAssetSummaryForm::BadDateMessage(const QString& date, const QString& what) {
  return QStringLiteral(
             "The date \"%1\" is not a valid date, so %2 cannot be worked out.\r\n\r\nClick Back and "
             "enter the date as dd/mm/yyyy.")
      .arg(date, what);
}

// Works on a copy, as replace changes the string in place. Escaping keeps a "<" typed in the date
// from being read as mark-up.
QString TCGTAssetSummaryForm::BadDateMarkup(const QString& message) {
  return QStringLiteral("<T1>") +
         EscapeMarkupText(QString(message).replace(QStringLiteral("\r\n"), QStringLiteral(" "))) +
         QStringLiteral("<.>");
}
