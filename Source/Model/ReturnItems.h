#pragma once
// The numbers and captions of the return's items ("D16", "Other deductions"), as the navigator
// and the summaries show them: the sections of the menu document UIMENUSECTIONS that carry an
// item number. The printed return numbers its items from the same table.

#include <QString>

struct TReturnItem {
  QString number;
  QString caption;
};

// The item of a section of the menu document ("D16", "24oi"); an empty item when the section
// has no item number or there is no such section.
TReturnItem ReturnItemOfSection(const QString& sectionId);
