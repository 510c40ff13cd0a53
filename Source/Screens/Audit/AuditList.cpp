#include "AuditList.h"

#include "TextLbl.h"
#include "ValidationErrors.h"

#include <QFont>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int ScreenRole = Qt::UserRole + 1, HelpRole = Qt::UserRole + 2, FieldRole = Qt::UserRole + 3;
constexpr int TextLeft = 20, IconLeft = 3, IconSize = 14;
constexpr int EntryMargins = 4;                            // above and below an entry's text, together
constexpr int LeastEntryHeight = IconSize + EntryMargins;  // an entry is at least as high as its icon

// An entry: the icon at the left, the text wrapped to the list's width less the icon's room.
class TEntryDelegate : public QStyledItemDelegate {
 public:
  explicit TEntryDelegate(QListWidget* list) : QStyledItemDelegate(list), FList(list) {}

  // An entry's text is wrapped and measured once a width: the list asks each entry's size several
  // times as it lays its rows out.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int width = std::max(40, FList->viewport()->width() - TextLeft - 2);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (width != FMeasuredWidth || option.font != FMeasuredFont) {
      FHeights.clear();
      FMeasuredWidth = width;
      FMeasuredFont = option.font;
    }
    auto it = FHeights.constFind(text);
    if (it == FHeights.constEnd())
      it = FHeights.insert(
          text, option.fontMetrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height());
    return {width + TextLeft, std::max(*it + EntryMargins, LeastEntryHeight)};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    p->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    static const QPixmap icon =
        KindPicture(tlkAttention).scaled(IconSize, IconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p->drawPixmap(option.rect.left() + IconLeft, option.rect.top() + 2, icon);
    p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    p->drawText(option.rect.adjusted(TextLeft, 2, -2, -2), Qt::TextWordWrap, index.data(Qt::DisplayRole).toString());
  }

 private:
  QListWidget* FList;
  mutable QHash<QString, int> FHeights;  // the texts' heights at the width and font measured
  mutable int FMeasuredWidth = -1;
  mutable QFont FMeasuredFont;
};

}  // namespace

TAuditList::TAuditList(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new TEntryDelegate(this));
  setWordWrap(true);
  setUniformItemSizes(false);
  setResizeMode(QListView::Adjust);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemDoubleClicked, this, [this] {
    if (OnChoose) OnChoose();
  });
}

void TAuditList::LoadValidationErrors() {
  clear();
  for (int i = 0; i < ValidationErrors.size(); ++i) {
    auto* item = new QListWidgetItem(ValidationErrors.at(i), this);
    item->setData(ScreenRole, ValidationErrorScreens[static_cast<size_t>(i)]);
    item->setData(HelpRole, ValidationErrorHelpIds[static_cast<size_t>(i)]);
    item->setData(FieldRole, ValidationErrorFields[static_cast<size_t>(i)]);
  }
  // Entries that cannot all show at once, whatever their width (each is at least as high as its icon),
  // bring the scroll bar: it is there from the list's first layout, so that each entry is wrapped
  // and measured at the width it is shown at, not first at the list's whole width and again as
  // the bar comes.
  const bool overflows = count() * LeastEntryHeight > contentsRect().height();
  setVerticalScrollBarPolicy(overflows ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

int TAuditList::EntryScreen(int row) const {
  const QListWidgetItem* i = item(row);
  return i ? i->data(ScreenRole).toInt() : 0;
}

int TAuditList::EntryHelpId(int row) const {
  const QListWidgetItem* i = item(row);
  return i ? i->data(HelpRole).toInt() : 0;
}

int TAuditList::EntryField(int row) const {
  const QListWidgetItem* i = item(row);
  return i ? i->data(FieldRole).toInt() : 0;
}

void TAuditList::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && OnChoose) {
    OnChoose();
    return;
  }
  QListWidget::keyPressEvent(event);
}

void TAuditList::resizeEvent(QResizeEvent* event) {
  QListWidget::resizeEvent(event);
  doItemsLayout();  // the wrapped heights follow the width
}
