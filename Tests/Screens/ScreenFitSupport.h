#pragma once
// The room a screen's texts and controls get in the program's window: every label's text fits
// it, a table shows its columns whole and no two controls overlap. Each text is measured with
// the font it is painted in against the geometry of its widget.

#include "FieldStore.h"
#include "TextLbl.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>

// Every line of a mark-up label fits its width, drawn from where its lines start (a little in
// from the left in the mode for vision-impaired users), and a label that keeps its lines as written
// is as high as they are (one that wraps them is made as high as the lines it shows).
inline void ExpectTextFits(TTextLbl* label) {
  ASSERT_NE(label, nullptr);
  label->Refresh();
  const QFontMetrics fm(MarkupQFont(label->MarkupFont()));
  const int indent = label->Mode() == tlmVisionImpaired ? 2 : 0;
  const QStringList lines = label->PrintText();
  for (const QString& line : lines) {
    TTextLbl plain;
    plain.resize(4000, 20);
    plain.SetText(line);
    plain.Refresh();
    EXPECT_LE(indent + fm.horizontalAdvance(plain.GetPlainText()), label->width() - 3)
        << label->objectName().toStdString() << ": " << line.toStdString();
  }
  if (label->AllowResizing()) return;
  EXPECT_GE(label->height(), static_cast<int>(lines.size()) * fm.height())
      << label->objectName().toStdString() << ": " << lines.join('|').toStdString();
}

// Every visible label of a screen that does not grow with its text fits its width.
inline void ExpectLabelsFit(QWidget* shown) {
  for (TTextLbl* label : shown->findChildren<TTextLbl*>())
    if (label->isVisibleTo(shown) && !label->AllowResizing()) ExpectTextFits(label);
}

// Every label's text fits it and lies inside the screen's width, a table shows its columns whole
// (and, with `wholeTables`, its word-wrapped headings and every data row, or a scroll bar to
// them), and no two controls overlap.
inline void ExpectScreenFits(QScrollArea* area, bool wholeTables = false) {
  ASSERT_NE(area, nullptr);
  QWidget* box = area->widget();
  const int width = area->viewport()->width();
  QList<QWidget*> controls;
  for (QObject* o : box->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isVisibleTo(box) || w->width() <= 1 || w->height() <= 1) continue;
    if (qobject_cast<TXGridTotals*>(w)) continue;  // the totals bar belongs to its table
    const std::string name = w->objectName().toStdString() + " (" + w->metaObject()->className() + ")";
    EXPECT_LE(w->geometry().right(), width) << name << " reaches beyond the screen";
    if (auto* label = qobject_cast<TTextLbl*>(w)) {
      if (!label->AllowResizing()) ExpectTextFits(label);
      if (label->GetPlainText().trimmed().isEmpty()) continue;
    }
    if (auto* grid = qobject_cast<TXGrid*>(w)) {
      QHeaderView* header = grid->horizontalHeader();
      const QFontMetrics fm(header->font());
      int columns = 0;
      for (int c = 0; c < grid->ColCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        columns += header->sectionSize(c);
        if (!wholeTables) continue;
        // The heading is drawn word-wrapped into its section.
        const QString heading = QString(grid->Cells(c, 0)).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QRect needed =
            fm.boundingRect(QRect(0, 0, header->sectionSize(c) - 8, 100000), Qt::TextWordWrap, heading);
        EXPECT_LE(needed.width(), header->sectionSize(c) - 8) << heading.toStdString();
        EXPECT_LE(needed.height(), header->height() - 4) << heading.toStdString();
      }
      // A table wider than its room scrolls sideways to the columns beyond it.
      if (!grid->horizontalScrollBar()->isVisible()) {
        EXPECT_LE(columns, grid->viewport()->width()) << name << ": a column is cut";
      }
      // Every data row shows, unless the table scrolls up and down to its rows (rows that grow
      // with their wrapped text may need more room than the table has).
      if (wholeTables && !grid->verticalScrollBar()->isVisible()) {
        const int last = grid->RowCount() - 2;  // the last data row
        EXPECT_GE(grid->viewport()->height(), grid->rowViewportPosition(last) + grid->rowHeight(last)) << name;
      }
    }
    controls << w;
  }
  EXPECT_FALSE(controls.isEmpty());
  for (int i = 0; i < controls.size(); ++i)
    for (int j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
          << controls[i]->objectName().toStdString() << " overlaps " << controls[j]->objectName().toStdString();
}

// ---- what a return holds for the screens that show only then ---------------------------------

// Assets acquired in 1998 and sold at a further assessable adjustment on the business's, the
// work expenses' and a rental property's lists (kinds 10, 12 and 1725), for the indexation
// screens; the rental property whose list they are.
inline void StoreAssetsToDepreciate() {
  for (int kind : {10, 12, 1725}) {
    SelectWorksheet(kind, 1);
    SetFieldStr(710, QStringLiteral("Press"));
    SetFieldStr(711, QStringLiteral("01/03/1998"));
    SetFieldStr(717, QStringLiteral("31/12/2009"));
    SetFieldVal(746, 1000);
    SetFieldVal(1112, 200);
    SetFieldVal(1121, 200);
    SetFieldChecked(1114);
    StoreWorksheet(kind, 1);
  }
  SelectWorksheet(4, 1);
  SetFieldStr(710, QStringLiteral("12 Beach Rd"));
  SetFieldStr(745, QStringLiteral("100.00%"));
  StoreWorksheet(4, 1);
}

// A capital loss of an earlier year on a share worksheet and its entry in the capital-gains
// register: what the closing screens of item 18 show.
inline void StoreCapitalLossToClose() {
  SelectWorksheet(451, 1);
  SetFieldStr(710, QStringLiteral("Old Co"));
  SetFieldStr(714, QStringLiteral("SA"));
  SetFieldVal(1135, 2000);
  for (int box : {724, 1148}) SetFieldChecked(box);
  StoreWorksheet(451, 1);
  SetFieldLst(801, QStringList{"Old Co - Disposal", "", "1000.00", "", "", "", "", "451", "1"});
}
