#include "Clock.h"

namespace {
std::function<QDateTime()> g_now;
}

QDateTime Now() { return g_now ? g_now() : QDateTime::currentDateTime(); }
QDate Today() { return Now().date(); }
void SetNowProvider(std::function<QDateTime()> provider) { g_now = std::move(provider); }
