#pragma once
// The numbers and captions of the return's items ("D16", "Other deductions"), as the navigator
// and the summaries show them: the sections of the menu document UIMENUSECTIONS that carry an
// item number. The printed return numbers its items from the same table, and the item screens
// compose their captions from it.

#include <QString>
#include <QStringList>
#include <initializer_list>

struct TReturnItem {
  QString number;
  QString caption;
};

// The item of a section of the menu document ("D16", "24oi"); an empty item when the section
// has no item number or there is no such section.
TReturnItem ReturnItemOfSection(const QString& sectionId);

// The part of the return an item number belongs to, as the item screens name it: "Income"
// ("18"), "Deductions" ("D9"), "Losses" ("L1"), "Tax offsets" ("T3"), "Other items" ("A1",
// "C1", "F1"), "Income tests" ("IT4"), "Medicare items" ("M2"); empty for any other number.
QString ReturnPartOfItem(const QString& number);

// The caption of an item's screens: the item's number, its part and its caption from the table,
// "D9 – Deductions – Gifts or donations". Screens that serve two items at once name both, the
// numbers and the captions each joined by " && " (an ampersand in a screen caption):
// "1 && 3 – Income – Salary or wages && Employer lump sum payments". The text lives as long as the
// program and is UTF-8, as a screen declaration's caption is.
const char* ItemScreenCaption(const char* sectionId);
const char* ItemScreenCaption(std::initializer_list<const char*> sectionIds);
// The caption of the screens of one kind within an item, which name that kind in place of the
// item's caption: "T1 – Tax offsets – Spouse". The kind is one of ItemKindNames of the item.
const char* ItemScreenCaption(const char* sectionId, const char* kindName);
// The kinds within an item (by its number) that its screens name in place of the item's caption
// (the dependant offsets of T1: "Spouse", "Child-housekeeper", ...); empty for most items.
QStringList ItemKindNames(const QString& number);
