#include "DownloadedData.h"

// Shows a pre-fill item's stored download day, or nothing without one.
void LoadDownloadDay(TQivoDateTimeField& field, const QString& itemId) {
  if (const std::optional<double> day = PrefillItemDownloadDay(itemId))
    field.Load(*day);
  else
    field.Clear();
}
