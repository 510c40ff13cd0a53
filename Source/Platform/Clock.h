#pragma once
// "Today" and "now" of the program; tests fix them.

#include <QDate>
#include <QDateTime>
#include <functional>

QDate Today();
QDateTime Now();
// Installs a clock (an empty function restores the system clock); returns the one it replaces.
std::function<QDateTime()> SetNowProvider(std::function<QDateTime()> provider);
