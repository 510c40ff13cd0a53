#pragma once
// The captions the screens give the return's fields, read from the screens' declarations for
// the printed listings (FieldCaptions.h). The program's wiring installs the reader; screens
// declared later are read when the captions are next asked for.

#include "FieldCaptions.h"

// The captions of every screen declared so far.
TScreenCaptions ReadScreenFieldCaptions();
// Installs ReadScreenFieldCaptions as the printed forms' reader of captions; it reads the
// declarations again only when screens were declared since it last read them.
void InstallScreenFieldCaptions();
// "10 – Income – Gross interest" -> "10 Gross interest"; a caption without an item number
// ("Occupation Description") stays as it is.
QString ItemCaption(const QString& screenCaption);
