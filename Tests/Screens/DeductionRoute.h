#pragma once
// The deduction items in the interview's order, as the program's navigator lists them (the
// "deductions" topic of its document): each item's number and first screen, the deductions
// summary last (its number empty). Tests that follow the items read where each goes from here,
// so that an item added to the navigator and the interview moves them with it.

#include "Navigator.h"

#include <QString>
#include <utility>
#include <vector>

inline std::vector<std::pair<QString, int>> DeductionRoute() {
  std::vector<std::pair<QString, int>> route;
  const TMenuNavigator navigator(0);
  for (const auto& topic : navigator.topics)
    if (topic->id == QLatin1String("deductions"))
      for (const auto& item : topic->children) route.emplace_back(item->itemNumber, item->pageIndex.toInt());
  return route;
}

// The first screen of the item that comes after `item` (of the summary after the last item); 0
// when the navigator does not list `item`.
inline int ScreenAfterDeductionItem(const QString& item) {
  const std::vector<std::pair<QString, int>> route = DeductionRoute();
  for (size_t i = 0; i + 1 < route.size(); ++i)
    if (route[i].first == item) return route[i + 1].second;
  return 0;
}
