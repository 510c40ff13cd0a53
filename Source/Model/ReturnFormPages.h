#pragma once
// The printed return laid out as the return it is: the ten pages of the return, the four of
// its supplementary section and the four of the business and professional items schedule,
// each item under its number and caption with its values in labelled boxes; the tax
// calculation as the estimate shows it; the notes; the family agreement.

#include "ReportSystem.h"

#include <QStringList>

// The reports "Taxreturnpages", "SupplementPages" and "Business": every form page begins a new
// page bookmarked with FormPageBookmark.
void PrintReturnFormPages(TReportContext& context, const QString& reportName);

void PrintTaxCalculationPage(TReportContext& context);
// The lodgment receipt's papers: the lodgment's details, the taxpayer, the estimate and the tax
// offsets it gives.
void PrintLodgmentConfirmationPage(TReportContext& context);
void PrintNotesPage(TReportContext& context);
void PrintFamilyAgreementPage(TReportContext& context);

// The caption under which the return's pages print a value of a section ("Section", "Path");
// empty when the pages do not print it.
QString FormPageCaption(const QString& section, const QString& path);

// The values the form pages name that the model does not hold ("Section/Path"); empty when
// every box reads a value of the model.
QStringList MissingFormPageValues(TReportContext& context);
