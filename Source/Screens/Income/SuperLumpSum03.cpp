// Item 8, screen 2903: another super lump sum? Yes opens a new worksheet (2902); No goes on to
// page 11.

#include "ScreenKit.h"

namespace {

const TYesNoScreen TQSuperLumpSum03(
    "TQSuperLumpSum03",
    {
        .caption = "8 – Income – Kelvandian superannuation lump sum payments",
        .help = 874,
        .texts = {"<T1>Did you receive another Kelvandian superannuation lump sum payment?<.>",
                  "Each <T2>PAYG payment summary – superannuation lump sum<.> you received requires a separate "
                  "worksheet."},
        .onYes = GoToSubScreen(2),
        .onNo = GoToScreen(1101),
        .showBack = false,
    });

}  // namespace
