// The end of each asset kind: another asset or event of the kind? Yes goes back to the kind's
// entry screen, which starts a new worksheet; No goes on to the next ticked event. Nine screens of
// one family, differing in their question, the way back to the entry screen and the event they end.

#include "CGTCommon.h"
#include "CGTScreens.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "ReturnItems.h"
#include "ScreenTable.h"

#include <algorithm>
#include <iterator>

namespace {

// Ties a screen class to its way back and its event. One C++ class serves all rows, so a row is
// found by class name alone.
struct TEndOfKind {
  const char* className;
  int screen;
  // A positive count; YesClicked turns it into a backward move.
  int back;  // sub-screens back to the kind's entry screen
  TCGTEvent event;
};
// For the kinds that start in AssetEntry.cpp, back equals the endOfKind of the same event there: 8
// for shares and trusts, 6 for the others. The entry screen jumps forward by that number when
// nothing is entered and this screen jumps back by it, so a screen added between them changes both
// tables.
constexpr TEndOfKind kEnds[] = {
    {"TQCGT_40", 2017, 8, ceShares},
    {"TQCGT_42", 2030, 8, ceEffectingTrusts},
    {"TQCGT_44", 2041, 6, ceRealEstate},
    {"TQCGT_82", 2051, 6, ceDepreciatingAssets},
    {"TQCGT_46", 2061, 6, cePersonalUseOrCollectables},
    {"TQCGT_48", 2071, 6, ceOtherAssets},
    {"TQCGT_50", 2081, 6, ceCreationOfRights},
    {"TQCGT_AnotherForestry", 2096, 6, ceFMIS},
    {"TQCGT_37", 2098, 1, ceOtherReceipts},
};

const TEndOfKind& EndOf(const QString& className) {
  // The match is exact and its result is used without a test for the end of the table. Each class
  // name declared below must therefore have a row in kEnds with the same spelling.
  return *std::find_if(std::begin(kEnds), std::end(kEnds),
                       [&](const TEndOfKind& e) { return className == QLatin1String(e.className); });
}

// The question and the explanation below it.
#define ANOTHER_ASSET_TEXTS(question, what)                                                                           \
  std::vector<const char*> {                                                                                          \
    "<T1>" question "<.>", "You must complete a CGT worksheet for each " what                                         \
                           " to which a CGT event has happened. Click "                                               \
                           "<T1>Yes<.> if you still have another worksheet to complete; click <T1>No<.> if you have " \
                           "finished with them."                                                                      \
  }

// Declares one screen of the family. The texts are moved into the first lambda because the
// specification is built after this function has returned; they point to string literals, which
// live as long as the program.
const TKitDeclaration* DeclareAnotherAsset(const char* className, int help, std::vector<const char*> texts) {
  return DeclareKitScreenLazily(
      QString::fromLatin1(className), TKitKind::YesNo,
      [help, texts = std::move(texts)] {
        return TScreenSpec{.caption = ItemScreenCaption("18"), .help = help, .texts = texts, .showBack = false};
      },
      [](const TKitDeclaration& d, QWidget* owner) -> TKitScreen* {
        // The factory captures nothing and is shared by all the screens. It learns which one to
        // build from the class name in the declaration, and takes the way back and the event from
        // that row.
        const TEndOfKind& end = EndOf(d.className);
        return new TAnotherWorksheetScreen(d, owner, end.back, end.event);
      });
}

// The initialiser makes the declaration at program start. The macro joins its arguments to fixed
// text at compile time, so both must be string literals, and the second must be singular because
// it follows "for each".
const TKitDeclaration* const kTQCGT_40 =
    DeclareAnotherAsset("TQCGT_40", 3,
                        ANOTHER_ASSET_TEXTS("Did you have another CGT event happen to any other parcels of shares "
                                            "that you owned or had an interest in?",
                                            "parcel of shares"));
const TKitDeclaration* const kTQCGT_42 = DeclareAnotherAsset(
    "TQCGT_42", 216,
    ANOTHER_ASSET_TEXTS("Did you have another CGT event happen to any other trust interests?", "trust interest"));
// The explanation says property where the question says real estate, as the second argument has to
// read well after "for each".
const TKitDeclaration* const kTQCGT_44 =
    DeclareAnotherAsset("TQCGT_44", 7, ANOTHER_ASSET_TEXTS("Did another CGT event happen to real estate?", "property"));
// Written out without the macro because the question is a bulleted list and the explanation names
// CGT event K7 in place of the usual closing words.
const TKitDeclaration* const kTQCGT_82 = DeclareAnotherAsset(
    "TQCGT_82", 345,
    std::vector<const char*>{
        "<T1>In relation to any other depreciating asset you held during the income year, did you:<.>\n"
        "<X10>•<X20>stop owning the depreciating asset\n"
        "<X10>•<X20>stop using the depreciating asset and expect never to use it again, or\n"
        "<X10>•<X20>after acquiring the depreciating asset, not use it and intend never to use it?<X0>",
        "You must complete a CGT worksheet for each depreciating asset to which a CGT event has happened. Click "
        "<T1>Yes<T0> if CGT event K7 has occurred in relation to a depreciating asset you own and you have not yet "
        "entered into <@qivo>."});
const TKitDeclaration* const kTQCGT_46 =
    DeclareAnotherAsset("TQCGT_46", 8,
                        ANOTHER_ASSET_TEXTS("Did you have another CGT event happen to a personal use asset or "
                                            "collectable (other than a depreciating asset) that you owned or had an "
                                            "interest in where the capital gain or capital loss is not disregarded?",
                                            "personal use asset or collectable"));
const TKitDeclaration* const kTQCGT_48 =
    DeclareAnotherAsset("TQCGT_48", 11,
                        ANOTHER_ASSET_TEXTS("Did you have another CGT event happen to intangible property, "
                                            "contractual or other rights, leases or other assets that you owned or "
                                            "had an interest in?",
                                            "asset"));
const TKitDeclaration* const kTQCGT_50 =
    DeclareAnotherAsset("TQCGT_50", 10, ANOTHER_ASSET_TEXTS("Did you create other rights in an entity?", "right"));
const TKitDeclaration* const kTQCGT_AnotherForestry =
    DeclareAnotherAsset("TQCGT_AnotherForestry", 11,
                        ANOTHER_ASSET_TEXTS("Did you have another CGT event happen to forestry managed investment "
                                            "scheme interests (as a subsequent participant) that you owned or had an "
                                            "interest in?",
                                            "forestry managed investment scheme interest"));
// Also written out, since its explanation speaks of an act, transaction or event under CGT event
// H2. Its row goes back a single sub-screen.
const TKitDeclaration* const kTQCGT_37 = DeclareAnotherAsset(
    "TQCGT_37", 82,
    std::vector<const char*>{"<T1>Did you receive any other money or property as a result of an act, transaction "
                             "or event relating to a CGT asset you owned or had an interest in during the income "
                             "year?<.>",
                             "You must complete a CGT worksheet for each act, transaction or event to which CGT "
                             "event H2 applied. Click <T1>Yes<.> if you still have another worksheet to complete; "
                             "click <T1>No<.> if you have finished."});

}  // namespace

// Keeps the two values that set the screens apart; the button handlers need nothing else from the
// table.
TAnotherWorksheetScreen::TAnotherWorksheetScreen(const TKitDeclaration& declaration, QWidget* owner, int back,
                                                 TCGTEvent event)
    : TKitScreen(declaration, owner), FBack(back), FEvent(event) {}

// Clears the reopen flag at each showing, before either button can be used. TAssetEntryScreen sets
// it when Next is clicked and opens the worksheet in CGTWorksheetNumber while it is true, so Yes
// would otherwise lead back into the asset just finished.
void TAnotherWorksheetScreen::Shown() {
  Frame().SetNavigatorVisible(true);
  ReopenCGTWorksheet = false;  // the entry screen that follows starts a new worksheet
}
// For shares FBack is 8, so Yes on screen 2017 goes back eight sub-screens to the entry screen.
void TAnotherWorksheetScreen::YesClicked() { MoveSubScreenBy(-FBack); }
// The event just ended is passed on as the point from which the next selected one is sought.
void TAnotherWorksheetScreen::NoClicked() { GoToNextSelectedCGTEvent(FEvent); }
