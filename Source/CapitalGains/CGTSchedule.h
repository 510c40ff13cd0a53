#pragma once
// The CGT schedule (worksheet kind 469, number 1): the finished choice table summarised into the
// schedule's labels (this year's gains by asset category and method, this year's losses, the
// losses applied by year and method, the gains after losses of non-active and active assets, the
// CGT discount, the net capital gains and the losses carried forward), and the item's return
// labels: total current year capital gains (1579, and 18H), net capital gain (1578, and 18A) and
// the net capital losses carried forward (175, 18V).
//
// Sums are whole dollars, each amount added truncated toward zero; the CGT discount is the half
// of the discount-method gains after losses, rounded up (so the net capital gain of the schedule
// may be a dollar below the choice table's). The small business concessions (1116-1124), entered
// later in the interview, are kept and reduce the net capital gains.

class TCGTChoices;

// Recomputes the schedule from the table (after its Recalculate) and writes the labels.
void BuildCGTSchedule(const TCGTChoices& table);

// The worksheet name of the schedule.
inline constexpr const char* CGT_SCHEDULE_NAME = "Capital gains tax (CGT) schedule 2001";
