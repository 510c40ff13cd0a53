#include "ScreenControls.h"

#include "Clock.h"
#include "DateText.h"
#include "ELSTags.h"
#include "EntryText.h"
#include "FieldStore.h"
#include "Identifiers.h"
#include "TaxEdit.h"
#include "WorksheetNavigator.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <cmath>
#include <optional>

namespace {
// The field each bound control holds, by control. Every load and store of a screen reads the tag
// of each of its controls, and the screens find a field's control by its tag; a dynamic property
// would be read after a search through the names of the class's own properties, which made a
// screen with many fields slow to show. A control leaves the table as it is destroyed.
QHash<const QObject*, int>& FieldTags() {
  static auto* tags = new QHash<const QObject*, int>;
  return *tags;
}

bool StoredAsNumber(TNumericType t) {
  return t == ntCurrency || t == ntCurrencyCnt || t == ntNumeric || t == ntDecimals4;
}

QStringList MemoLines(QObject* o) {
  if (auto* m = qobject_cast<QPlainTextEdit*>(o)) return m->toPlainText().split(QLatin1Char('\n'));
  if (auto* m = qobject_cast<QTextEdit*>(o)) return m->toPlainText().split(QLatin1Char('\n'));
  return {};
}

void SetMemoText(QObject* o, const QString& text) {
  if (auto* m = qobject_cast<QPlainTextEdit*>(o)) m->setPlainText(text);
  if (auto* m = qobject_cast<QTextEdit*>(o)) m->setPlainText(text);
}

bool IsMemo(QObject* o) { return qobject_cast<QPlainTextEdit*>(o) || qobject_cast<QTextEdit*>(o); }

// The text a box stores: a date or an identifier still being typed is stored as leaving the box shows it
// ("123 456 782" for "123456782"); one that leaving would refuse is stored as typed, for the
// screen's check to find. A read-only box stores what the program put there, as leaving it does.
QString StoredText(const TTaxEdit* edit) {
  const QString text = edit->text();
  // Only the box the cursor is in has not been through leaving it.
  if (edit->window()->focusWidget() != edit) return text;
  std::optional<TIdentifierKind> kind;
  switch (edit->NumericType()) {
    case ntDate: {
      // A date is stored as leaving the box shows it (dd/mm/yyyy).
      if (edit->isReadOnly() || text.trimmed().isEmpty()) return text;
      const auto day = ReadEntryDate(InsertDateSeparators(text.trimmed()), Today());
      return day ? FormatShortDate(*day) : text;
    }
    case ntTFN: kind = TIdentifierKind::TFN; break;
    case ntABN: kind = TIdentifierKind::ABN; break;
    case ntACN: kind = TIdentifierKind::ACN; break;
    case ntSFN: kind = TIdentifierKind::SFN; break;
    case ntDIN: kind = TIdentifierKind::DIN; break;
    case ntEGN: kind = TIdentifierKind::EGN; break;
    case ntMedicare: kind = TIdentifierKind::Medicare; break;
    default: break;
  }
  if (!kind || edit->isReadOnly() || text.isEmpty() || !IsValidIdentifier(*kind, text)) return text;
  return FormatIdentifier(*kind, text);
}

// A box of a number takes what its field holds: a field that the lodgment lodges in dollars makes it
// an amount of money at the field's size, so that an amount typed with cents into it is never read as
// a hundredfold number. (A window field means what the open worksheet kind's tags say.)
void TakeMoneyKindOfField(TTaxEdit* edit, int field) {
  if (edit->NumericType() != ntNumeric || edit->ZRVDataType() != atNone) return;
  switch (TagTypeOfField(field, WorksheetKind != 0 ? WORKSHEET_LIST_BASE + WorksheetKind : 0).unicode()) {
    case u'$': edit->SetZRVDataType(atDollar); break;
    case u'L': edit->SetZRVDataType(atDollarNegative); break;
    case u'C': edit->SetZRVDataType(atDollarCents); break;
    default: break;
  }
}

// A currency amount with the given decimals and thousands separators, at most `digits`
// significant digits in the integer part.
QString CurrencyCaption(double value, int decimals) {
  QLocale locale(QLocale::English, QLocale::Australia);
  return QStringLiteral("$") + locale.toString(value, 'f', decimals);
}
}  // namespace

void SetFieldTag(QObject* control, int field) {
  if (!control) return;
  QHash<const QObject*, int>& tags = FieldTags();
  if (!tags.contains(control))
    QObject::connect(control, &QObject::destroyed, [control] { FieldTags().remove(control); });
  tags.insert(control, field);
}

int FieldTag(const QObject* control) { return control ? FieldTags().value(control, 0) : 0; }

void MarkDisplayOnly(QObject* control) {
  if (control) control->setProperty("DisplayOnly", true);
}

bool IsDisplayOnly(const QObject* control) { return control && control->property("DisplayOnly").toBool(); }

void MarkFilledWhenShown(QObject* control) {
  if (control) control->setProperty("FilledWhenShown", true);
}

void SaveControlsToFields(const QList<QObject*>& controls) {
  for (QObject* o : controls) {
    const int tag = FieldTag(o);
    if (!IsValidField(tag)) continue;
    if (auto* edit = qobject_cast<TTaxEdit*>(o)) {
      if (StoredAsNumber(edit->NumericType()))
        SetFieldVal(tag, edit->NumValue(), true);
      else
        SetFieldStr(tag, StoredText(edit), true);
    } else if (auto* combo = qobject_cast<QComboBox*>(o)) {
      const int maxLength = combo->property("MaxLength").toInt();
      SetFieldStr(tag, combo->currentText().left(maxLength), true);
    } else if (auto* check = qobject_cast<QCheckBox*>(o)) {
      check->isChecked() ? SetFieldChecked(tag) : SetFieldUnchecked(tag);
    } else if (auto* radio = qobject_cast<QRadioButton*>(o)) {
      radio->isChecked() ? SetFieldChecked(tag) : SetFieldUnchecked(tag);
    } else if (auto* grid = qobject_cast<TXGrid*>(o)) {
      QStringList rows;
      if (const QStringList* held = GetFieldLst(tag)) rows = *held;
      grid->SaveToStrings(rows);
      SetFieldLst(tag, rows);
      // The change is in the store now: storing the same table again changes nothing.
      if (grid->Modified) DataModified = true;
      grid->Modified = false;
    } else if (IsMemo(o)) {
      SetFieldType(tag, dtList);
      SetFieldLst(tag, std::make_unique<QStringList>(QStringList{MemoLines(o).join(QString())}));
    }
  }
}

void LoadControlsFromFields(const QList<QObject*>& controls) {
  for (QObject* o : controls) {
    const int tag = FieldTag(o);
    if (!IsValidField(tag)) continue;
    const TFieldDataType type = GetFieldType(tag);
    if (auto* edit = qobject_cast<TTaxEdit*>(o)) {
      TakeMoneyKindOfField(edit, tag);
      const bool numeric = type == dtNone ? StoredAsNumber(edit->NumericType())
                                          : (type == dtNumeric || type == dtCurrency || type == dtCurrencyCnt);
      if (numeric)
        edit->SetNumValue(GetFieldVal(tag, false));
      else
        edit->setText(GetFieldStr(tag));
    } else if (auto* check = qobject_cast<QCheckBox*>(o)) {
      check->setChecked(FieldChecked(tag));
    } else if (auto* radio = qobject_cast<QRadioButton*>(o)) {
      radio->setChecked(FieldChecked(tag));
    } else if (auto* combo = qobject_cast<QComboBox*>(o)) {
      combo->setCurrentIndex(-1);
      const int maxLength = combo->property("MaxLength").toInt();
      if (maxLength != 0) {
        const QString stored = GetFieldStr(tag);
        for (int i = 0; i < combo->count(); ++i)
          if (combo->itemText(i).left(maxLength) == stored) {
            combo->setCurrentIndex(i);
            break;
          }
      }
    } else if (auto* grid = qobject_cast<TXGrid*>(o)) {
      if (!grid->property("FilledWhenShown").toBool()) grid->LoadFromStrings(GetFieldLst(tag));
      grid->Modified = false;
    } else if (auto* label = qobject_cast<QLabel*>(o)) {
      if (type == dtCurrency || type == dtCurrencyCnt) {
        const double v = GetFieldVal(tag);
        if (std::fabs(v) <= 0.01)
          label->setText(QString());
        else
          label->setText(CurrencyCaption(type == dtCurrency ? std::round(v) : v, type == dtCurrency ? 0 : 2));
      } else {
        label->setText(GetFieldAsText(tag));
      }
    } else if (IsMemo(o)) {
      if (type == dtString || type == dtSmallStr) {
        SetMemoText(o, GetFieldStr(tag));
      } else {
        SetMemoText(o, QString());
        if (const QStringList* list = GetFieldLst(tag)) SetMemoText(o, list->join(QLatin1Char('\n')));
      }
    }
  }
}
