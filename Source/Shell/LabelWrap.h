#pragma once
// Wrapping a label's text into a given width once, for a label that keeps those lines afterwards
// (a caption beside a control, a table heading laid out by the screen itself).

class TTextLbl;

// Wraps the label's text into `width`, drops leading blank lines, and keeps the lines: the label
// is no longer re-wrapped when it is resized or refreshed.
void WrapLabelInto(TTextLbl* label, int width);
