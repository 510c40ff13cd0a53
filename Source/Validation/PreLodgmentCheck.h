#pragma once
// The pre-lodgment check: the seventeen section checks of the return in a fixed order, each
// adding an entry to the validation error list for every problem it finds. The lodgment pages,
// Back into them, the running estimate panel and the review screen run it.

// Empties the error list, runs the section checks and answers true when the list is empty at
// the end. With stopAtFirst the run ends after the first section that found a problem.
bool RunValidation(bool stopAtFirst);
