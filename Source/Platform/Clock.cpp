/*
 * Gives the program's time from a replaceable function, or from the system clock when none is set;
 * Today is taken from Now, so one provider fixes both.
 */
#include "Clock.h"

#include <utility>

namespace {
std::function<QDateTime()> g_now;
}

QDateTime Now() { return g_now ? g_now() : QDateTime::currentDateTime(); }
QDate Today() { return Now().date(); }
std::function<QDateTime()> SetNowProvider(std::function<QDateTime()> provider) {
  return std::exchange(g_now, std::move(provider));
}
