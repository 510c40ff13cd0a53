#pragma once
// Answers the calculation keeps as entered but treats as not applying while an age or income
// test excludes them: the seniors offset answers of a taxpayer who does not qualify for the
// offset, and the parent or invalid relative offset above the family income limit. They apply
// again as soon as the test passes; the lodgment text leaves them out while they do not.

// The field is one of those answers and does not apply now.
bool AnswerExcluded(int field);
