/*
 * Paints a two-colour push button, turns a pair of check boxes into one number, and runs two modal
 * dialogs, one to choose a link and one to read a column's description. The link dialog collects
 * entries from the labels below a screen, stores each entry's target in its list item, and reads
 * the target back from the selected item after acceptance. The column dialog cleans its heading
 * and text first, then composes the whole message again after each change. Both dialogs live on
 * the stack of their static Execute, so results are read before it returns.
 */
#include "SmallControls.h"

#include "Accessibility.h"
#include "TextLbl.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QVBoxLayout>

// Both colours start equal, so a pressed button shows swapped face and text colours until a caller
// sets a different ColorDown.
TColorButton::TColorButton(QWidget* parent) : QToolButton(parent) {
  Color = palette().color(QPalette::Button);
  ColorDown = Color;
}

void TColorButton::mousePressEvent(QMouseEvent* event) {
  FPressed = true;
  QToolButton::mousePressEvent(event);
}

void TColorButton::mouseReleaseEvent(QMouseEvent* event) {
  // Cleared before the base handler, which can emit clicked: a repaint during a slot, such as one
  // that opens a dialog, no longer finds the flag set.
  FPressed = false;
  QToolButton::mouseReleaseEvent(event);
}

void TColorButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  p.drawComplexControl(QStyle::CC_ToolButton, option);
  QColor brush = Color;
  QColor text = palette().color(QPalette::ButtonText);
  if (FPressed || isDown() || isChecked()) {
    // With equal colours a press would not show, so face and text swap: a grey face with black
    // text becomes black with grey text. With a different ColorDown only the face changes.
    if (brush == ColorDown) {
      brush = text;
      text = Color;
    } else {
      brush = ColorDown;
    }
  }
  FLastFace = brush;
  // The fill leaves the style's outer two pixels as the border and covers the caption the style
  // drew, so the text is drawn again afterwards.
  p.fillRect(rect().adjusted(2, 2, -2, -2), brush);
  p.setPen(text);
  p.drawText(rect(), Qt::AlignCenter | Qt::TextExpandTabs, this->text());
}

// ---------------------------------------------------------------------------------------

TYesNoFrame::TYesNoFrame(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  YesCheckBox = new QCheckBox(QStringLiteral("Yes"), this);
  YesCheckBox->setObjectName(QStringLiteral("YesCheckBox"));
  NoCheckBox = new QCheckBox(QStringLiteral("No"), this);
  NoCheckBox->setObjectName(QStringLiteral("NoCheckBox"));
  layout->addWidget(YesCheckBox);
  layout->addWidget(NoCheckBox);
  auto changed = [this] {
    // OnChange is tested at each toggle, so it may be assigned after construction or left empty.
    if (OnChange) OnChange(this);
  };
  connect(YesCheckBox, &QCheckBox::toggled, this, changed);
  connect(NoCheckBox, &QCheckBox::toggled, this, changed);
}

int TYesNoFrame::GetValue() const {
  // Nothing here makes the boxes exclusive; with both ticked, Yes wins and the result is 1.
  if (YesCheckBox->isChecked()) return 1;
  if (NoCheckBox->isChecked()) return 2;
  return 0;
}

void TYesNoFrame::SetYesChecked(bool checked) {
  if (YesCheckBox->isChecked() != checked) YesCheckBox->setChecked(checked);
}

void TYesNoFrame::SetNoChecked(bool checked) {
  if (NoCheckBox->isChecked() != checked) NoCheckBox->setChecked(checked);
}

void TYesNoFrame::SetValue(int value) {
  // Each box that changes calls OnChange by itself. Going from 1 to 2 clears Yes first, so the
  // callback sees 0 and then 2; going from 2 to 1 ticks Yes first, so it sees 1 twice. Values
  // other than 1 and 2 clear both boxes.
  if (value == 1) {
    SetYesChecked(true);
    SetNoChecked(false);
  } else {
    SetYesChecked(false);
    SetNoChecked(value == 2);
  }
}

// ---------------------------------------------------------------------------------------

Q_DECLARE_METATYPE(TJumpData)

THyperlinksForm::THyperlinksForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Hyperlinks"));
  resize(353, 217);
  auto* layout = new QVBoxLayout(this);
  hyperlinksListBox = new QListWidget(this);
  layout->addWidget(hyperlinksListBox);
  auto* buttons = new QHBoxLayout;
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setDefault(true);
  OKButton->setEnabled(false);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  // An item chosen by the mouse or the keyboard (arrows, Space) enables OK; Return or a double
  // click on an item opens it.
  connect(hyperlinksListBox, &QListWidget::itemSelectionChanged, this,
          [this] { OKButton->setEnabled(!hyperlinksListBox->selectedItems().isEmpty()); });
  connect(hyperlinksListBox, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (!item) return;
    // Chosen reads the current item and requires it to be selected, so both are set before accept
    // closes the dialog.
    hyperlinksListBox->setCurrentItem(item);
    item->setSelected(true);
    accept();
  });
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void THyperlinksForm::Fill(QWidget* screen) {
  hyperlinksListBox->clear();
  auto add = [this](const QString& caption, const TJumpData& data) {
    // Passing the list box as parent appends the item and gives the list its ownership.
    auto* item = new QListWidgetItem(caption, hyperlinksListBox);
    item->setData(Qt::UserRole, QVariant::fromValue(data));
  };
  // Children in order, descending into every container.
  auto take = [&](QWidget* w) {
    if (auto* label = qobject_cast<TTextLbl*>(w)) {
      for (int i = 0; i < label->GetJumpCount(); ++i) add(label->GetJump(i).text, {0, label->GetJump(i).id, {}});
      for (int i = 0; i < label->GetLinkCount(); ++i) add(label->GetLink(i).text, {1, 0, label->GetLink(i).link});
    }
  };
  // Held in a std::function because the lambda calls itself. Each child's own links are added
  // before those of its descendants, which keeps the list in child order.
  std::function<void(QWidget*)> walk = [&](QWidget* w) {
    for (QObject* o : w->children()) {
      auto* child = qobject_cast<QWidget*>(o);
      if (!child) continue;
      take(child);
      walk(child);
    }
  };
  // A single label lists its own links.
  if (screen) take(screen);
  // The walk starts at the children and never takes the screen itself, hence the separate call
  // before it.
  if (screen) walk(screen);
  // Runs from the end because removing a row shifts the later ones down. takeItem hands over
  // ownership, so the item is deleted here.
  for (int i = hyperlinksListBox->count() - 1; i >= 0; --i)
    if (hyperlinksListBox->item(i)->text().trimmed().isEmpty()) delete hyperlinksListBox->takeItem(i);
  OKButton->setEnabled(false);
  hyperlinksListBox->setFocus();
}

bool THyperlinksForm::Chosen(int& jumpId, QString& url) const {
  const QListWidgetItem* item = hyperlinksListBox->currentItem();
  // An item can be current through focus alone without being selected; that does not count as a
  // choice, and the outputs stay untouched.
  if (!item || !item->isSelected()) return false;
  const auto data = item->data(Qt::UserRole).value<TJumpData>();
  if (data.kind == 1) {
    jumpId = -1;
    url = data.link;
  } else {
    jumpId = data.jumpId;
    url.clear();
  }
  return true;
}

bool THyperlinksForm::Execute(QWidget* screen, int& jumpId, QString& url) {
  THyperlinksForm form;
  form.Fill(screen);
  // On cancel, jumpId and url keep the caller's values.
  if (form.exec() != QDialog::Accepted) return false;
  return form.Chosen(jumpId, url);
}

// ---------------------------------------------------------------------------------------

QString NormaliseBlanks(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    const QChar ch = c.unicode() < 32 ? QChar(' ') : c;
    // Compares with the output so far, so a line break followed by a space leaves one blank.
    // Blanks at either end shrink to one but are not trimmed.
    if (ch == QChar(' ') && out.endsWith(QChar(' '))) continue;
    out += ch;
  }
  return out;
}

TTableColumnDescriptionForm::TTableColumnDescriptionForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Table Column Description Dialog"));
  auto* layout = new QVBoxLayout(this);
  columnMemo = new QPlainTextEdit(this);
  columnMemo->setReadOnly(true);
  layout->addWidget(columnMemo);
  // Gives the memo its "unknown" heading message even if no setter is called.
  Rebuild();
}

void TTableColumnDescriptionForm::SetHeading(const QString& heading) {
  FHeading = NormaliseBlanks(heading);
  Rebuild();
}

void TTableColumnDescriptionForm::SetText(const QString& text) {
  FText = NormaliseBlanks(text);
  Rebuild();
}

void TTableColumnDescriptionForm::Rebuild() {
  QString content =
      QStringLiteral("\r\nThe heading for this column is ") +
      (FHeading.isEmpty() ? QStringLiteral("unknown") : QStringLiteral("\"") + FHeading + QStringLiteral("\"")) +
      QStringLiteral(".");
  if (!FText.isEmpty()) content += QStringLiteral("\r\nThe following text is associated with this column:\r\n") + FText;
  // The replace changes content itself, so the accessible name below is also built from the text
  // with plain line feeds.
  columnMemo->setPlainText(content.replace(QLatin1String("\r\n"), QLatin1String("\n")));
  // A screen reader reads the description as the text takes the focus (its caret stands on the
  // blank first line).
  columnMemo->setAccessibleName(SpokenCaption(content));
  QTextCursor cursor = columnMemo->textCursor();
  cursor.movePosition(QTextCursor::Start);
  // textCursor returns a copy, so the moved cursor has to be set back to take effect.
  columnMemo->setTextCursor(cursor);
}

void TTableColumnDescriptionForm::Execute(const QString& heading, const QString& text) {
  TTableColumnDescriptionForm form;
  form.SetHeading(heading);
  form.SetText(text);
  form.exec();
}
