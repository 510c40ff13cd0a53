/*
 * Loads the configuration document from its list field or from the built-in resource, and runs
 * changes on the loaded document, which is then stored whole.
 */
#include "PrefillConfigCopy.h"

#include "FieldStore.h"

std::unique_ptr<TQivoXMLResource> GetPrefillConfig() {
  // A field of list type whose list pointer is null falls through to the resource as well.
  if (GetFieldType(PREFILL_CONFIG_FIELD) == dtList)
    if (const QStringList* copy = GetFieldLst(PREFILL_CONFIG_FIELD))
      return std::make_unique<TQivoXMLResource>(copy->join(QLatin1Char('\n')), false);
  return std::make_unique<TQivoXMLResource>(QStringLiteral("PREFILLCONFIG"), true);
}

void SavePrefillConfig(const TQivoXMLResource& config) { SetFieldLst(PREFILL_CONFIG_FIELD, config.KeptLines()); }

std::unique_ptr<TQivoXMLResource> OwnPrefillConfigInPlaceOfCopy() {
  auto own = std::make_unique<TQivoXMLResource>(QStringLiteral("PREFILLCONFIG"), true);
  SavePrefillConfig(*own);  // what reads the configuration from here on reads this one
  return own;
}

void ChangePrefillConfig(const std::function<void(TQivoXMLResource&)>& change, TUnreadableCopy unreadable) {
  std::unique_ptr<TQivoXMLResource> config;
  try {
    config = GetPrefillConfig();
  } catch (const EQivoXMLResourceError&) {
    // (without a copy, it is the program's own that is missing)
    if (unreadable == TUnreadableCopy::Refused || GetFieldType(PREFILL_CONFIG_FIELD) != dtList) throw;
  }
  if (config) {
    change(*config);
    try {
      SavePrefillConfig(*config);
      return;
    } catch (const EKeptDocumentTooLarge&) {
    }
  }
  // Reached without a readable copy or after a failed save; in the second case change has already
  // run once, so it must bear being called again on a fresh document.
  const std::unique_ptr<TQivoXMLResource> own = OwnPrefillConfigInPlaceOfCopy();
  change(*own);
  SavePrefillConfig(*own);
}
