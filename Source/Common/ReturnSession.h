#pragma once
// The one return the program holds, and its one reset.
//
// A return is more than its fields. Per-return state, and who keeps it:
//   the field store with DataModified and CGTMode ........................ FieldStore.h
//   the open file's name (CurrentFileName) ................................. ProgramIdentity.h
//   the interview position and the visited screens ......................... InterviewPosition.h
//   the selected worksheet and the worksheet navigator's name list ......... Worksheets.h
//   the review marks ........................................................ ReviewManager.h
//   the state that units above this one keep per return, each registered
//   with RegisterSessionReset (LodgedReturn.h): the return file's key and
//   flags (Source/Files), the lodgment session, the screens' shared flags.
// The main window's own counters and the interview frame's bookkeeping belong to those windows
// and start over with them.
//
// ResetReturnSession is the one way back to a program that holds no return: every place that
// starts over (the main window's creation and close, File > New, a cancelled open) and every
// test that wants a clean start calls it; none resets these by hand.

// An empty store (created when there is none) without the return's defaults, CGTMode off,
// position page 0 sub-screen 0, no visited screens, no file, a fresh review registry, then
// ResetSessionGlobals: every registered part, no worksheet selected, DataModified false.
void ResetReturnSession();
