#pragma once
// The printing layer of the program: the preview window and PDF files as the destinations of
// the printed forms' report system, and the entry point PrintForms (PrintRequest.h) for screens
// that print a few reports. The program's wiring installs them at start-up.

#include "PrintRequest.h"

// Installs the destinations and PrintForms.
void InstallPrintingServices();
// PrintForms as installed: runs the request on a new data module; a failure is shown to the
// user ("The printed forms could not be prepared: ...") and reported.
bool PrintFormsWithMessages(const TPrintRequest& request, QString* error);
// The non-lodgment advice of screen 217: the report "NonLodgment" of the return's project.
void PrintNonLodgmentAdvice();
