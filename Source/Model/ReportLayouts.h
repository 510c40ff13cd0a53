#pragma once
// The reports of the two report projects: "PrintScreen.rav" (the return, its schedules,
// worksheets and downloaded data) and "PrintScreen_InformationOnly.rav" (the downloaded
// information that cannot go into the return). The worksheets and schedules of additional
// information are laid out by the printed-forms generator before they are printed; every
// other report is a listing of the sections it reads: per section a title bar, then one line
// per value with its lodgment tag in the margin, its label and its value.

#include "ReportSystem.h"

std::vector<TReportDefinition> BuildReturnProjectReports();
std::vector<TReportDefinition> BuildInformationOnlyProjectReports();

// The sections a listing report reads, in order (empty for generated reports and names the
// projects do not hold).
QStringList ReportSections(const QString& reportName);

// The report "Taxreturnpages" prints ten form pages, "SupplementPages" and "Business" four
// each; every form page begins a new page whose bookmark is the report's name, "#" and the
// form page's number from 1 (a form page too long for one page continues on the next).
QString FormPageBookmark(const QString& reportName, int formPage);

// A listing of the named sections under a title, each starting where the last ended.
void PrintSectionListing(TReportContext& context, const QString& title, const QStringList& sections);

// The values that the listings of these reports print for the loaded return under their name
// in words, for want of a caption the program knows: "Section/Path" for each, once.
QStringList UncaptionedListingValues(TPrintedFormsData& data, const QStringList& reports);
// The values of the listings of those reports that one row shows under the caption of another
// value of the row ("section/path/other path: caption"), for the fixture returns.
QStringList RepeatedListingCaptions(TPrintedFormsData& data, const QStringList& reports);

// "GrossPaymentAmount" -> "Gross payment amount"; parts of a path ("Record_TFNAmount") are
// joined by " – ".
QString HumaniseName(const QString& name);
