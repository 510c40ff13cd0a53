/*
 * Provides two diagnostic windows that work directly on the field store of the open return. In the
 * first, Get and Set both pass through ReadTag, which turns the typed number into a field, and
 * then branch on the type the store reports; the radio buttons display that type and have no
 * influence on a Set. The check box's hidden state carries over between clicks, because a Set on a
 * check-box field writes nothing until the box is showing. The second window rebuilds its text
 * whenever it is shown. The first window is kept and reused through a QPointer, while the second
 * lives for one modal call.
 */
#include "HelpdeskTools.h"

#ifdef QIVO_HELPDESK

#include "ELSText.h"
#include "FieldStore.h"
#include "TaxEdit.h"
#include "WorksheetTotals.h"
#include "Worksheets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

namespace {
// The worksheet kind whose totals the lodgment text needs before it is built.
constexpr int ELS_TEXT_WORKSHEET_KIND = 1486;
}  // namespace

TfrmGetTag::TfrmGetTag(QWidget* owner) : QDialog(owner, Qt::Window) {
  setWindowTitle(QStringLiteral("Get Tag"));
  setObjectName(QStringLiteral("frmGetTag"));
  auto* layout = new QVBoxLayout(this);

  auto* form = new QFormLayout;
  edtTag = new TTaxEdit(this);
  edtTag->setObjectName(QStringLiteral("edtTag"));
  edtTag->SetNumericType(ntNumeric);
  form->addRow(QStringLiteral("Tag"), edtTag);
  auto* valueBox = new QHBoxLayout;
  edtValue = new QLineEdit(this);
  edtValue->setObjectName(QStringLiteral("edtValue"));
  chkCheckDataType = new QCheckBox(this);
  chkCheckDataType->setObjectName(QStringLiteral("chkCheckDataType"));
  // SetItClick reads this hidden state to tell whether the box already stands for a value, so it
  // must start hidden.
  chkCheckDataType->hide();
  valueBox->addWidget(edtValue);
  valueBox->addWidget(chkCheckDataType);
  form->addRow(QStringLiteral("Value"), valueBox);
  layout->addLayout(form);

  chkRefresh = new QCheckBox(QStringLiteral("Refresh"), this);
  chkRefresh->setObjectName(QStringLiteral("chkRefresh"));
  layout->addWidget(chkRefresh);

  rgDataType = new QGroupBox(QStringLiteral("Data Type"), this);
  rgDataType->setObjectName(QStringLiteral("rgDataType"));
  auto* radios = new QGridLayout(rgDataType);
  DataTypeButtons = new QButtonGroup(this);
  const QStringList items = {
      QStringLiteral("Numeric"),   QStringLiteral("Currency"), QStringLiteral("Currency + Cents"),
      QStringLiteral("CheckBox"),  QStringLiteral("String"),   QStringLiteral("Small String"),
      QStringLiteral("Worksheet"), QStringLiteral("List"),     QStringLiteral("Undefined")};
  // The loop index becomes the button id, so the order of items must match TDataTypeItem;
  // GetItClick looks the radios up by those ids. Five go in a column: "List", index 7, lands in
  // row 2 of the second column.
  for (int i = 0; i < items.size(); ++i) {
    auto* radio = new QRadioButton(items[i], rgDataType);
    DataTypeButtons->addButton(radio, i);
    radios->addWidget(radio, i % 5, i / 5);
  }
  layout->addWidget(rgDataType);

  layout->addWidget(new QLabel(QStringLiteral("For CheckBox's do a get first."), this));
  layout->addWidget(new QLabel(QStringLiteral("If box on form is of type SEDT then refresh will not work"), this));

  auto* buttons = new QHBoxLayout;
  btnGetIt = new QPushButton(QStringLiteral("&Get it"), this);
  btnSetIt = new QPushButton(QStringLiteral("&Set It"), this);
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  // Push buttons in a QDialog are auto-default, so without this, pressing Enter in an edit could
  // click one of them and read or write a field.
  btnGetIt->setAutoDefault(false);
  btnSetIt->setAutoDefault(false);
  btnClose->setAutoDefault(false);
  buttons->addWidget(btnGetIt);
  buttons->addWidget(btnSetIt);
  buttons->addWidget(btnClose);
  layout->addLayout(buttons);

  connect(btnGetIt, &QPushButton::clicked, this, [this] { GetItClick(); });
  connect(btnSetIt, &QPushButton::clicked, this, [this] { SetItClick(); });
  connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
}

// On failure the message replaces whatever stood in edtValue, including a value typed for a Set.
// IsValidField is asked only after the text has converted to an integer.
bool TfrmGetTag::ReadTag(int& tag) {
  bool ok = false;
  tag = edtTag->text().trimmed().toInt(&ok);
  if (!ok || !IsValidField(tag)) {
    edtValue->setText(QStringLiteral("Invalid Tag"));
    return false;
  }
  return true;
}

void TfrmGetTag::GetItClick() {
  int tag = 0;
  if (!ReadTag(tag)) return;
  edtValue->show();
  chkCheckDataType->hide();
  // Undefined is chosen first, so a type outside the range tested below leaves no radio from an
  // earlier Get selected.
  DataTypeButtons->button(rtUndefined)->setChecked(true);
  const int type = GetFieldType(tag);
  // Indexed by the field's type code, whose order differs from that of the radios: a check-box
  // field has code 6 here but radio id 3. The first entry keeps the positions aligned, as the
  // range test starts at dtNumeric.
  static const int kRadioOfType[] = {rtUndefined,   rtNumeric,  rtCurrency, rtCurrencyCents, rtString,
                                     rtSmallString, rtCheckBox, rtList,     rtWorksheet};
  if (type >= dtNumeric && type <= dtWorksheet) DataTypeButtons->button(kRadioOfType[type])->setChecked(true);
  switch (type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: try { edtValue->setText(QString::number(GetFieldVal(tag, false), 'g', 15));
      } catch (const std::exception&) {
        edtValue->setText(QStringLiteral("Invalid value"));
      }
      break;
    case dtCheckbox:
      edtValue->hide();
      chkCheckDataType->show();
      chkCheckDataType->setChecked(FieldChecked(tag));
      break;
    case dtString:
    case dtSmallStr: edtValue->setText(GetFieldStr(tag)); break;
    case dtList: edtValue->setText(GetFieldAsText(tag)); break;
    case dtWorksheet:
      // Worksheet fields are numbered from a base, so subtracting it gives the worksheet kind.
      edtValue->setText(HasWorksheets(tag - WORKSHEET_LIST_BASE) ? QStringLiteral("Worksheet exists")
                                                                 : QStringLiteral("No Worksheets exist"));
      break;
    default: edtValue->setText(QStringLiteral("Unsupported Data Type")); break;
  }
}

void TfrmGetTag::SetItClick() {
  int tag = 0;
  if (!ReadTag(tag)) return;
  const bool updateScreen = chkRefresh->isChecked();
  switch (GetFieldType(tag)) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: {
      // The program's number format: "." is the decimal mark and nothing else is accepted.
      bool ok = false;
      const double value = edtValue->text().trimmed().toDouble(&ok);
      // Text that does not parse, an empty edit included, stores 0.
      SetFieldVal(tag, ok ? value : 0.0, updateScreen);
      break;
    }
    case dtCheckbox:
      // The first Set on a check-box field with the box hidden just reveals it, so that the user
      // can choose a state; the next Set writes that state. The Refresh choice is not passed on
      // for this type.
      if (chkCheckDataType->isHidden()) {
        chkCheckDataType->show();
      } else if (chkCheckDataType->isChecked()) {
        SetFieldChecked(tag);
      } else {
        SetFieldUnchecked(tag);
      }
      break;
    case dtString:
    case dtSmallStr: SetFieldStr(tag, edtValue->text(), updateScreen); break;
    default: break;  // a field never set, a list or a worksheet is changed through its screen
  }
}

TfrmElsTag::TfrmElsTag(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("ELS Tags"));
  setObjectName(QStringLiteral("frmElsTag"));
  resize(500, 600);
  auto* layout = new QVBoxLayout(this);
  mmoELSTags = new QPlainTextEdit(this);
  mmoELSTags->setObjectName(QStringLiteral("mmoELSTags"));
  mmoELSTags->setReadOnly(true);
  mmoELSTags->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmoELSTags->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(mmoELSTags);
}

void TfrmElsTag::LoadELSText() {
  // The order matters: the totals feed the text, and the text must be built before its field is
  // read below.
  RecalcWorksheetTotals(ELS_TEXT_WORKSHEET_KIND);
  PrepareELSText();
  const QStringList* lines = GetFieldLst(ELS_TEXT_FIELD);
  // A null list leaves the window empty.
  mmoELSTags->setPlainText(lines ? lines->join(QLatin1Char('\n')) : QString());
}

void TfrmElsTag::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  LoadELSText();
}

void ShowTagsWindow(QWidget* mainWindow, QPointer<TfrmGetTag>& tagsWindow) {
  // The QPointer turns null when the window is destroyed, for example along with its owner, and a
  // new one is then made. Closing merely hides it, so the typed tag and value are still there next
  // time.
  if (!tagsWindow) tagsWindow = new TfrmGetTag(mainWindow);
  if (tagsWindow->isVisible()) {
    tagsWindow->raise();
    tagsWindow->activateWindow();
  } else {
    tagsWindow->show();
  }
}

void ShowELSTagsWindow() {
  // exec returns once the window is closed, and the pointer frees it at the end of the function.
  auto window = std::make_unique<TfrmElsTag>();
  window->exec();
}

#endif  // QIVO_HELPDESK
