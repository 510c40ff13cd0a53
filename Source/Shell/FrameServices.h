#pragma once
// Services of other subsystems that the interview frame and its position engine call; a
// service not installed is left out (see the comments for what happens then). The tax
// calculation's routines are called unless a caller replaces them.

#include "CGTRegisterEntries.h"
#include "CoContributionIncomeTests.h"
#include "RecalcDerivedFields.h"
#include "ScreenTable.h"
#include "TaxEstimate.h"

#include <QString>
#include <functional>

class TChildForm;

struct TFrameServices {
  std::function<void()> recalcDerivedFields = RecalcDerivedFields;
  std::function<void()> calcTaxEstimate = CalcTaxEstimate;
  std::function<void()> buildMaintenancePayerLists;  // BuildMaintenancePayerLists
  // RunValidation(stopAtFirst): true when there are no errors. Not installed: the error list
  // screen is never skipped.
  std::function<bool(bool stopAtFirst)> runValidation;
  // RunAdvisoryChecks: true when there are no advisories. Not installed: never skipped.
  std::function<bool()> runAdvisoryChecks;
  std::function<bool()> isEligibleForSCC = IsEligibleForSCC;
  std::function<bool()> prefillHasClientDetails;  // PrefillHasClientDetails (False)
  std::function<bool()> hasPrefillBeenAttempted;  // HasPrefillBeenAttempted (False)
  // CreateCGTScreen(number): the capital-gains screen of a number, or null (the factory the
  // capital-gains screens register).
  std::function<TChildForm*(int screenNumber)> createCGTScreen = CreateRegisteredCGTScreen;
  std::function<void(const QString& topic, int module)> showHelpTopic;  // ShowHelpTopic
  std::function<void(const QString& url)> openUrl;                      // the shell's open of a link
  std::function<void(int entry)> deleteAssetRegisterEntry = DeleteAssetRegisterEntry;
};
TFrameServices& FrameServices();
