#pragma once
// The alerts service of the stand-in: one subscription per tax file number, kept between
// requests, as the office keeps it.
//   Retrieve  "APS004" with the subscription, or "APS005" without one; a wrong password
//             "APE010"
//   Add       "APS001"; Update "APS002" when its UpdateCount is the current one, else "APE020"
//             (the subscription was changed by other means); Delete "APS003"
// Every change counts the subscription's UpdateCount up by one. Each request handled is told to
// `report`, when set, as one line: the action, the tax file number, the delivery asked for and
// the code of the answer (the try-out office prints it).

#include "OfficeStandIn.h"

#include <QMap>
#include <functional>
#include <memory>

struct TAlertsSubscription {
  QString deliveryType, deliveryValue;
  quint32 updateCount = 1;
  bool undeliverable = false;
};

struct TAlertsOffice {
  QString pic = QStringLiteral("0123456789ABCDEF");
  QMap<QString, TAlertsSubscription> subscriptions;  // by TFN
  std::function<void(const QString&)> report;
};

// Installs DoAlertAction on the stand-in; the state it answers from.
std::shared_ptr<TAlertsOffice> InstallAlertsOperations(TOfficeStandIn& office);
