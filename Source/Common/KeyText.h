#pragma once
// Texts from which the program derives keys, and the names by which a return file tells
// which program of the family wrote it.

#include <QString>

// The key text derived from a seed (the return file's cipher key text, the computer-information
// and request-signature keys). Its two inner character sequences are key material and come
// from the program's configuration ("Keys/DeriveKeyTextA", 10 character codes, and
// "Keys/DeriveKeyTextB", 35 character codes, blank-separated). Deterministic for a seed; the
// empty seed gives the empty text. Throws EProgramConfigError when the material is missing.
QString DeriveKeyText(const QString& seed);

// The longest leading run of the letters a-z of the trimmed, lower-cased text.
QString GetLeadingLetters(const QString& text);
// "Qivo 2010" for the product prefix "qivo", else "Unknown application".
QString ApplicationNameFromPrefix(const QString& prefix);
