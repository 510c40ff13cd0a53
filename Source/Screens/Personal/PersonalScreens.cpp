#include "PersonalScreens.h"

#include "AppMessages.h"
#include "InputAids.h"
#include "ScreenControls.h"
#include "ScreenTable.h"
#include "TaxEdit.h"
#include "TextLbl.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

namespace Personal {

TTextLbl* AddText(QWidget* parent, const QString& name, const QString& text, int x, int y, int width) {
  auto* label = new TTextLbl(parent);
  label->setObjectName(name);
  label->setGeometry(x, y, width, 20);
  label->SetCalculateHeight(true);
  label->SetText(text.split(QLatin1Char('\n')));
  label->Refresh();
  return label;
}

TTextLbl* AddCaption(QWidget* parent, const QString& name, const QString& text, int y) {
  auto* label = new TTextLbl(parent);
  label->setObjectName(name);
  label->setGeometry(Margin, y + 2, ControlLeft - 2 * Margin, 20);
  label->SetText(text);
  return label;
}

TTaxEdit* AddEdit(QWidget* parent, const QString& name, int field, int maxLength, int width, int y) {
  auto* edit = new TTaxEdit(parent);
  edit->setObjectName(name);
  if (maxLength > 0) edit->setMaxLength(maxLength);
  edit->setGeometry(ControlLeft, y, width, 22);
  if (field != 0) BindField(edit, field);
  return edit;
}

TNameEdits AddNameEdits(QWidget* parent, int familyField, int firstField, int othersField, int& y) {
  auto row = [&](const char* name, const char* caption, int field, int maxLength) {
    AddCaption(parent, QString::fromLatin1(name) + QStringLiteral("Lbl"), QString::fromLatin1(caption), y);
    TTaxEdit* edit = AddEdit(parent, QString::fromLatin1(name), field, maxLength, 220, y);
    edit->SetZRVDataType(atRestrictedNameText);
    y += RowHeight;
    return edit;
  };
  TNameEdits edits{};
  edits.family = row("FamilyNameEdit", "Family name", familyField, 30);
  edits.first = row("FirstNameEdit", "First given name", firstField, 15);
  edits.others = row("OtherNamesEdit", "Other given names", othersField, 30);
  return edits;
}

QComboBox* AddList(QWidget* parent, const QString& name, const QStringList& items, int width, int y) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->addItems(items);
  combo->setCurrentIndex(-1);
  combo->setGeometry(ControlLeft, y, width, 22);
  return combo;
}

QWidget* TAddressControls::control(int index) const {
  switch (index) {
    case 0: return line1;
    case 1: return line2;
    case 2: return suburb;
    case 3: return state;
    case 4: return postcode;
    case 5: return country;
    default: return nullptr;
  }
}

TAddressControls AddAddressControls(QWidget* parent, int firstField, int& y) {
  TAddressControls a;
  const QString prefix = firstField == 11 ? QStringLiteral("Postal") : QStringLiteral("Home");
  auto addressEdit = [&](const char* name, const char* caption, int offset, int maxLength, int width) {
    AddCaption(parent, prefix + QLatin1String(name) + QStringLiteral("Lbl"), QString::fromLatin1(caption), y);
    TTaxEdit* edit = AddEdit(parent, prefix + QLatin1String(name), firstField + offset, maxLength, width, y);
    edit->SetZRVDataType(atAddressText);
    y += RowHeight;
    return edit;
  };
  a.line1 = addressEdit("Line1", "Address line 1", 0, 38, 300);
  a.line2 = addressEdit("Line2", "Address line 2", 1, 38, 300);
  a.suburb = addressEdit("Suburb", "Suburb or town", 2, 27, 220);

  AddCaption(parent, prefix + QStringLiteral("StateLbl"), QStringLiteral("State"), y);
  a.state = AddList(parent, prefix + QStringLiteral("State"), StateNames(), 80, y);
  a.state->setProperty("MaxLength", 3);
  BindField(a.state, firstField + 3);
  InstallStateTypeAhead(a.state);
  y += RowHeight;

  AddCaption(parent, prefix + QStringLiteral("PostcodeLbl"), QStringLiteral("Postcode"), y);
  a.postcode = AddEdit(parent, prefix + QStringLiteral("Postcode"), firstField + 4, 4, 60, y);
  a.postcode->SetNumericType(ntPCode);
  a.postcode->setMaxLength(4);
  y += RowHeight;

  a.country = addressEdit("Country", "Country (if not Kelvandia)", 5, 20, 200);
  return a;
}

QString AddressControlText(const TAddressControls& address, int index) {
  if (index == 3) return address.state->currentText();
  if (auto* edit = qobject_cast<TTaxEdit*>(address.control(index))) return edit->text();
  return {};
}

void SetAddressControlText(const TAddressControls& address, int index, const QString& text) {
  if (index == 3) {
    address.state->setCurrentIndex(address.state->findText(text));
  } else if (auto* edit = qobject_cast<TTaxEdit*>(address.control(index))) {
    edit->setText(text);
  }
}

bool OverseasAddressReminderPasses(const TAddressControls& address, bool& reminded) {
  if (reminded) return true;
  const bool country = !AddressControlText(address, 5).trimmed().isEmpty();
  const bool stateOrPostcode =
      !AddressControlText(address, 4).trimmed().isEmpty() || !AddressControlText(address, 3).trimmed().isEmpty();
  if (!country || !stateOrPostcode) return true;
  reminded = true;
  AppMessageDlg(QStringLiteral("If your country is Kelvandia, click OK and delete the country information.\r\n"
                               "If your country is not Kelvandia, click Help for information on how to complete\r\n"
                               "state and postcodes for your overseas address."),
                DLG_INFORMATION, mbOK | mbHelp, 48);
  address.country->setFocus();
  return false;
}

QStringList StateNames() {
  return {QStringLiteral("ACT"), QStringLiteral("NSW"), QStringLiteral("NT"),  QStringLiteral("QLD"),
          QStringLiteral("SA"),  QStringLiteral("TAS"), QStringLiteral("VIC"), QStringLiteral("WA")};
}

namespace {
// Feeds the keys typed into a state list to the type-ahead; the list keeps what was typed.
class TStateTypeAhead : public QObject {
 public:
  explicit TStateTypeAhead(QComboBox* combo) : QObject(combo) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    QChar c = text[0];
    // Only typing and Backspace; other control keys keep their list behaviour.
    if (c.unicode() < 32 && c.unicode() != 8) return false;
    ComboTypeAhead(static_cast<QComboBox*>(watched), c, FTyped);
    return true;
  }

 private:
  QString FTyped;
};
}  // namespace

void InstallStateTypeAhead(QComboBox* combo) { combo->installEventFilter(new TStateTypeAhead(combo)); }

bool IsAcceptableEmailAddress(const QString& text) {
  const QString address = text.trimmed();
  if (address.isEmpty()) return true;
  const qsizetype at = address.indexOf(QLatin1Char('@'));
  if (at <= 0) return false;  // none, or the first character
  const QString domain = address.mid(at + 1);
  if (domain.contains(QLatin1Char('@'))) return false;
  if (domain.contains(QStringLiteral(".."))) return false;
  const qsizetype dot = domain.indexOf(QLatin1Char('.'));
  if (dot <= 0) return false;  // no dot after the at sign, or right after it
  return !address.endsWith(QLatin1Char('.'));
}

QString InvalidEmailAddressMessage() {
  return QStringLiteral(
      "Please enter a valid email address in the form: yourname@example.com.au\r\n\r\n"
      "If you do not have an email address, leave this field blank.");
}

bool ScreenNumberHasClass(int screenNumber) {
  const TScreenTableEntry* entry = FindScreenTableEntry(screenNumber);
  if (!entry) return false;
  for (const QString& className : entry->classes)
    if (IsScreenClassRegistered(className)) return true;
  return false;
}

}  // namespace Personal

namespace {
int g_addressCorrectionReturnScreen = 0;
}

void SetAddressCorrectionReturnScreen(int screenNumber) { g_addressCorrectionReturnScreen = screenNumber; }
int AddressCorrectionReturnScreen() { return g_addressCorrectionReturnScreen; }
