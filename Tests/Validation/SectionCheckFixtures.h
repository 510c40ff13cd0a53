#pragma once
// Returns the section-check tests build on: each passes its section's checks as it stands; a
// change applied before a worksheet is stored alters the worksheet.

#include "SectionCheckTestSupport.h"

#include <functional>

// A grocer: income 100000, expenses 60000, net non-primary-production income 40000, one activity,
// an industry code of the list, a full business address.
inline void CleanBusiness() {
  Val(984, 41100);
  Val(2128, 41100);
  Str(274, "Grocery retailing");
  Val(381, 1);
  Str(278, "Corner Store");
  Str(279, "1 Main St");
  Str(281, "Springfield");
  Str(282, "NSW");
  Str(283, "2000");
  Val(297, 100000);
  Val(348, 60000);
  Val(350, 60000);
  Val(1237, 40000);
  Val(367, 10000);
  Str(368, "C");
}

inline void MissingStatement(const std::function<void()>& change) {
  Ws(9, 1, [&] {
    Str(710, "Lost in the post");
    Str(711, "John Citizen");
    Str(713, "1 Main St");
    Str(715, "Springfield");
    Str(716, "NSW");
    Str(717, "2000");
    Str(729, "01/07/2009");
    Str(730, "30/06/2010");
    Val(732, 50000);
    change();
  });
}

// A discount-method gain of an active asset: 20000 less 5000 of this year's losses, halved by the
// discount to a net capital gain of 7500; `change` alters the schedule before it is stored.
inline void CleanCGTSchedule(const std::function<void()>& change = [] {}) {
  Val(169, 20000);
  Val(174, 7500);
  Ws(469, 1, [&] {
    Val(724, 20000);
    Val(733, 20000);
    Val(735, 5000);
    Val(738, 5000);
    Val(740, 5000);
    Val(742, 5000);
    Val(1102, 5000);
    Val(1109, 15000);
    Val(1112, 15000);
    Val(1115, 7500);
    Val(1126, 7500);
    Val(1129, 7500);
    change();
  });
}

// Two lump sums of one payer each, paid in the year; the return carries their totals (code "M").
inline void LumpSums(const std::function<void()>& second) {
  Str(27, "15/03/1950");
  Str(2423, "M");
  Cents(2420, 300);
  Val(2421, 3000);
  Ws(1682, 1, [] { Cents(711, 100), Val(712, 1000), Val(723, 1000), Str(716, "01/08/2009"); });
  Ws(1682, 2, [&] { Cents(711, 200), Val(712, 2000), Val(723, 2000), Str(716, "01/09/2009"), second(); });
}

// Two termination payments of the year; the return carries their totals (code "M").
inline void TerminationPayments(const std::function<void()>& second) {
  Str(2416, "M");
  Cents(2413, 300);
  Val(2415, 3000);
  Val(2389, 3000);
  Ws(1684, 1, [] { Cents(711, 100), Val(712, 1000), Str(717, "01/08/2009"); });
  Ws(1684, 2, [&] { Cents(711, 200), Val(712, 2000), Str(717, "01/09/2009"), second(); });
}

inline void Rental(const std::function<void()>& change = [] {}) {
  Ws(4, 1, [&] {
    Str(710, "1 Beach Rd");
    Str(712, "Bondi");
    Str(713, "NSW");
    Str(714, "2026");
    Str(715, "01/07/2005");
    Val(716, 52);
    Val(717, 20000);
    Val(740, 15000);
    Val(1100, 20000);
    Val(1105, 5000);
    change();
  });
}

// A car claimed at the set rate: engine class, kilometres and claim (also the D1 total).
inline void SetRateCar(const char* engine, double km, double claim) {
  Lst(1010, {"Car used for visits"});
  Val(81, claim);
  Ws(7, 1, [=] { Str(710, "Holden"), Str(741, "S"), Str(742, engine), Val(721, km), Val(740, claim); });
}

inline void Investment(const std::function<void()>& change = [] {}) {
  Ws(8, 1, [&] {
    Str(710, "Margin loan");
    Str(711, "Share portfolio");
    Str(712, "Big Bank Ltd");
    Str(717, "SL");
    Str(718, "N");
    Val(719, 5000);
    change();
  });
}
