#pragma once
// What the printed forms install in other screens when the program starts: the printing of the
// non-lodgment advice on screen 217. The program's start-up calls it after building its window.

void InstallPrintScreenHooks();
