#pragma once
// Watches the whole program for the first paint of the label of a given object name and keeps the
// text it showed then: for screens that must be painted before they ask for something slow.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QString>

#include <utility>

class TFirstPaintText : public QObject {
 public:
  explicit TFirstPaintText(QString labelName) : FLabelName(std::move(labelName)) { qApp->installEventFilter(this); }
  ~TFirstPaintText() override { qApp->removeEventFilter(this); }
  TFirstPaintText(const TFirstPaintText&) = delete;
  TFirstPaintText& operator=(const TFirstPaintText&) = delete;

  bool Painted() const { return FPainted; }
  const QString& TextThen() const { return FTextThen; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !FPainted && watched->objectName() == FLabelName) {
      if (auto* label = qobject_cast<QLabel*>(watched)) {
        FPainted = true;
        FTextThen = label->text();
      }
    }
    return false;
  }

 private:
  QString FLabelName;
  bool FPainted = false;
  QString FTextThen;
};
