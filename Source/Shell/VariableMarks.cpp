#include "VariableMarks.h"

#include "ProgramIdentity.h"
#include "SmallWindows.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QEvent>

namespace {
class TVariableMarksWatcher : public QObject {
 public:
  explicit TVariableMarksWatcher(QWidget* screen) : QObject(screen), FScreen(screen) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == FScreen && event->type() == QEvent::Paint) RefreshVariableMarks(FScreen);
    return false;
  }

 private:
  QWidget* FScreen;
};

QStringList Unmarked(const QStringList& lines) {
  QStringList out;
  out.reserve(lines.size());
  for (const QString& line : lines) out << TVariableDisplay::RemoveMarks(line);
  return out;
}

void SetTextIfChanged(TTextLbl* label, const QStringList& lines) {
  if (lines != label->Text()) label->SetText(lines);
}

void ShowLabelVariables(TTextLbl* label) {
  TSystemVariableViewer viewer(label->window());
  viewer.VariableString = label->toolTip();
  ExecModal(&viewer);
}
}  // namespace

void WatchVariableMarks(QWidget* screen) { screen->installEventFilter(new TVariableMarksWatcher(screen)); }

void RefreshVariableMarks(QWidget* screen) {
  if (!TVariableDisplay::RefreshMarksPending) return;
  TVariableDisplay::RefreshMarksPending = false;
  for (TTextLbl* label : screen->findChildren<TTextLbl*>()) {
    // A label whose marks changed has laid itself out again and asked for its repaint; the others
    // are repainted only when their wrapped lines change. A label that does not wrap paints its
    // text as it stands, and the paint under way paints every label of a newly shown screen.
    const QStringList text = label->Text();
    if (HelpdeskMode) {
      if (TVariableDisplay::ShowParameters)
        MarkLabel(label);
      else
        UnmarkLabel(label);
    }
    if (label->Text() != text || !label->AllowResizing()) continue;
    const QStringList lines = label->PrintText();
    label->WrapText();
    if (label->PrintText() != lines) label->update();
  }
}

void MarkLabel(TTextLbl* label) {
  // Marked from the plain references, so that marking twice marks once.
  QString summary;
  QStringList lines;
  for (const QString& line : Unmarked(label->Text())) lines << TVariableDisplay::MarkLine(line, summary);
  SetTextIfChanged(label, lines);
  if (summary.isEmpty()) return;
  label->setToolTip(summary);
  label->OnDoubleClick = ShowLabelVariables;
}

void UnmarkLabel(TTextLbl* label) {
  SetTextIfChanged(label, Unmarked(label->Text()));
  label->setToolTip(QString());
  label->OnDoubleClick = nullptr;
}
