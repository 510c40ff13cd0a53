#pragma once
// A text read as QString::toDouble reads it (`ok`, when given, tells whether it is a number). The
// plain decimals that amounts are written as ("1234", "-56.78") are read without the locale's
// machinery, which costs some thousand instructions a call; every other text goes through it.

#include <QStringView>

double ReadDecimal(QStringView text, bool* ok = nullptr);
