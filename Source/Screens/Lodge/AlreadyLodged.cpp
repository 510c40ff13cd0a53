// Screen 8216: the ZRV already holds a lodged return for this year. The receipt of a
// lodgment made here is in the receipt log, also when no return file came to hold it.

#include "LodgmentPath.h"
#include "LodgmentReceipt.h"
#include "MarkupText.h"

static QIVO_KIT_SCREEN(
    TInfoScreen, TLodgeScrM,
    {
        .caption = "Lodgment error – Previous lodgment recorded",
        .texts = {"<T1>Our records show that a 2010 tax return has already been lodged with <@qivo> for you.<T0>",
                  "To correct an error in a lodged return, request an amendment from the ZRV.", "",
                  "Click <T1>Next<T0> to review your tax estimate, or choose File, Exit to close the program."},
        .onNext = [](TKitScreen&) { SetInterviewPosition(8101); },
        .onShow =
            [](TKitScreen& screen) {
              HideInterviewHelp();
              if (TTextLbl* log = screen.TextLabel(2))
                log->SetText(QStringLiteral("The lodgment receipts of this computer are kept in the receipt log "
                                            "<T1>%1<T0>.")
                                 .arg(EscapeMarkupText(ReceiptLogFileName())));
              screen.LayoutControls();  // the text below moves down past the log's name
            },
        .showBack = false,
        .recordHistory = false,
    });
