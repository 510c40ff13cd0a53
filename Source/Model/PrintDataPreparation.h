#pragma once
// Data that printed schedules and worksheets show in another shape than the interview keeps
// it: before the reports run, the print screen writes it into print-only fields of the field
// store (lists that the printed-forms generator prints as tables, texts of their footers, and
// the capital gains asset-register list that the model reads). These routines read the
// return and write only the print-only fields named below; the modified flag of the return is
// left as it was.

#include <QString>
#include <QStringList>

// The list a field holds; null when it holds none (or another kind of value).
const QStringList* ListOf(int field);
// The field holds a list with at least one line.
bool HasLines(int field);

// "1234" for 1234, "1234/L" for -1234 (no decimals).
QString FormatSignedAmount(double value);

// 2475: the lines of the salary list 404 when it holds more than five rows, else empty.
void PrepareSalaryScheduleList();
// 2470: one row per super income stream (kind 1675) and per annuity (kind 1680) worksheet.
void BuildPensionAnnuityList();
// 977 (and 2470): the category-one other income rows when the return's other-income labels
// point to the schedule ("See Attachments").
void PrepareAdditionalInformation();
// The category-two other income has amounts for the schedule.
bool HasOtherIncomeAttachments();
// 2459: the lines of 553 in pieces of at most 140 characters.
void PrepareHousekeeperText();
// The net-income-from-working lists, then the project-pool worksheets passed once through the
// window.
void PrepareWorksheetPrintData();
// Passes every worksheet of a kind once through the worksheet window; the window ends empty.
void CycleWorksheets(int kind);
// 2056, 2057 and their footer texts 2065, 2067.
void PrepareNetIncomeFromWorkingLists();
// 2640: the foreign income tax offset allowed and the amounts available.
void PrepareForeignTaxCreditList();
// 2662: the losses calculation list when losses are to be applied.
void PrepareLossesAppliedList();
// The losses to apply: field 516 or 2637 filled, or a second row of list 1313 with an amount.
bool LossesToApply();
// 1102 and 1196 of the capital gains worksheet in the window: cost base rows, cost elements
// and capital proceeds.
void BuildCGTAssetRegisterList(int kind);

// The labelled captions of the simple worksheets' cost elements ("1 - ", "1D - ", "2A - ",
// "2B - " in front); other captions as they are.
QString GetCostElementCaption(const QString& caption);
