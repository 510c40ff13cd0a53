/*
 * Listens to the application's focus changes for as long as the screen lives and picks the box's
 * section from the list, leaving the box alone when the focus goes nowhere or outside the screen.
 */
#include "AttentionSections.h"

#include "TextLbl.h"

#include <QApplication>
#include <QPointer>

void ShowSectionOnFocus(QWidget* screen, TTextLbl* box, const QList<QPair<QWidget*, int>>& sections, int otherwise) {
  QPointer<TTextLbl> label(box);
  QObject::connect(qApp, &QApplication::focusChanged, screen,
                   [screen, label, sections, otherwise](QWidget*, QWidget* now) {
                     if (!label || !now || !screen->isAncestorOf(now)) return;
                     int section = otherwise;
                     // The last matching pair wins, and a focused child counts as its control.
                     for (const auto& [control, s] : sections)
                       if (control && (now == control || control->isAncestorOf(now))) section = s;
                     if (section < 0) return;
                     if (section == 0) {
                       label->hide();
                       return;
                     }
                     label->SetCurrentSection(section);
                     label->show();
                   });
}
