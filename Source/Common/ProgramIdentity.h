#pragma once
// Process-wide facts about the running program: the modes set on the command line, the main
// window's caption, the help file's name, the texts that the services hand back between
// requests, and the key text derived from a seed.

#include <QString>
#include <QStringList>
#include <QVariant>

// The helpdesk commands and the system-parameter display; on in the helpdesk build until "/S".
extern bool HelpdeskMode;
extern bool HelpdeskStaffMode;
// The mode for vision-impaired users ("/V").
extern bool VisionImpairedMode;

// "/S" (any case) switches the helpdesk modes off, "/V" switches the vision-impaired mode on;
// other parameters are ignored. arguments are the parameters without the program's name.
void ReadCommandLineSwitches(const QStringList& arguments);
// The same over the running program's command line.
void ReadCommandLineSwitches();

// Full name of the open return file; empty when none is open. The return files
// (Source/Files/SaveOpen.h) set it when they open, save or close a return.
extern QString CurrentFileName;
// "Qivo 2010", then " - " and the open file's name; with withLodgment the lodgment date,
// time and reference of fields 1478, 1490 and 1479.
void BuildMainCaption(bool withLodgment, QString& caption);

// A value of the program's settings: keyPath is the group, valueName the entry. A missing
// entry leaves value unassigned (invalid).
void ReadRegistryValue(const QString& keyPath, const QString& valueName, QVariant& value);

// The longest leading run of the letters a..z of the trimmed, lower-cased text.
QString GetLeadingLetters(const QString& text);
// "Qivo 2010" for the prefix "qivo" (case and surrounding blanks ignored), else
// "Unknown application".
QString ApplicationNameFromPrefix(const QString& prefix);

// The identifier a service returned in its response header; an empty value is not stored.
void SetESID(const QString& value);
QString GetESID();
// Forgets the ESID and the computer information (a fresh start; tests).
void ClearServiceSessionTexts();
// The gathered computer information, plain and enciphered; empty values are not stored.
void SetComputerInfoText(const QString& value, bool enciphered);
QString GetComputerInfoText(bool enciphered);
void SetNonSSIDInfoText(const QString& value, bool enciphered);
QString GetNonSSIDInfoText(bool enciphered);

// Key text derived from a seed with the two character sequences of the configuration file
// (Keys/DeriveKeyTextA, 10 characters; Keys/DeriveKeyTextB, 35 characters). Every character
// of the result has a code from 0 to 255. An empty seed gives the empty text. Throws
// EProgramConfigError when a sequence is missing or has the wrong length.
QString DeriveKeyText(const QString& seed);
