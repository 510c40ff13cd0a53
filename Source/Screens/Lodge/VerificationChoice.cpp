// Screen 8224: a prior lodger chooses how to verify: with a notice of assessment (8208) or with
// "shared secret" information (8222).

#include "LodgmentPath.h"

// Sends a prior lodger to one of two fixed sub-screens, 8 for Yes and 22 for No, and stores no
// answer. Renumbering either target means changing it here. The shared-secret form takes this
// screen's entry, 8224, off the end of the history when it is shown.
static QIVO_KIT_SCREEN(
    TYesNoScreen, TVerifyDnaNoa,
    {
        .caption = "Prior lodger – Do you have a notice of assessment?",
        .help = 616,
        .texts = {"<T1>Do you have a notice of assessment?<T0>",
                  "Click <T1>Yes<T0> to verify your identity with the details exactly as they are shown on your "
                  "notice of assessment (or an amended notice).",
                  "Click <T1>No<T0> to verify with 'shared secret' information, such as bank account or payment "
                  "summary details, that the ZRV tries to match. This information becomes available "
                  "progressively through the income year; if it cannot be matched, use your notice of assessment."},
        .onYes = GoToSubScreen(8),
        .onNo = GoToSubScreen(22),
        .onShow = [](TKitScreen&) { HideInterviewHelp(); },
    });
