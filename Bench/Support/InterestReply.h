#pragma once
// The pre-fill reply of the benchmarks: the interest of `count` bank accounts, each with its own
// account number, written as the office writes its reply (the service's namespace is the
// configuration's: load it first).

#include "PrefillWireFormat.h"
#include "SoapKit.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <utility>
#include <vector>

inline QByteArray OfficeInterestReply(int count) {
  using namespace prefill;
  PrefillProxyResponse r;
  ITRDataType data;
  std::vector<BankInterestType> accounts(static_cast<size_t>(count));
  for (int n = 0; n < count; ++n) {
    BankInterestType& b = accounts[static_cast<size_t>(n)];
    const QString gross = QStringLiteral("%1.%2").arg(100 + n % 900).arg(n % 100, 2, 10, QLatin1Char('0'));
    b.FinancialInstitutionName = StringItem(QStringLiteral("Coastal Savings Bank"));
    b.BankDetail = BankAccountType{StringItem(QStringLiteral("062000")), StringItem(QString::number(10000000 + n)),
                                   StringItem(QStringLiteral("J CITIZEN"))};
    b.NumberOfInvestors = PositiveInt(n % 3 ? 1 : 2);
    b.TFNWithheldCreditAmt = MonetaryItem(QStringLiteral("0.00"));
    b.ApportionedTFNWithheldCreditAmt = MonetaryItem(QStringLiteral("0.00"));
    b.GrossInterestAmt = MonetaryItem(gross);
    b.ApportionedInterestAmt = MonetaryItem(gross);
  }
  data.BankInterest = std::move(accounts);
  data.BankInterestLastUpdatedDate = DateItem(QDate(2010, 7, 21));
  GetPreFillAdviceResponse advice;
  advice.ITRData = std::move(data);
  r.ITRResponse = std::move(advice);
  TSoapWriter w;
  const QString ns = ServiceNamespace();
  w.BeginOperation(ns, QStringLiteral("GetITRDataResponse"));
  WriteSoapMessage(w, ns, QStringLiteral("GetITRDataResult"), r);
  return w.Finish();
}
