#pragma once
// What the detail screens of one asset share (the calculated cost base, the cost elements, the
// non-assessable payments, the event and proceeds, the rollovers and exemptions): they open the
// worksheet of the asset that the kind's entry screen handed over, show the kind's heading and the
// asset's name, and check what the user entered only while an asset is loaded. The frame stores
// the window back into the asset's worksheet whatever route leaves the screen; an invisible edit
// that always holds text keeps the frame from taking a screen of only boxes or a table for an
// empty worksheet and dropping the asset.

#include "CGTScreens.h"

#include <QDate>
#include <QString>

class TTextLbl;

// The worksheet kind of the asset whose run of screens holds a screen number: 2010-2016 shares
// (451), 2023-2029 trust events (452), 2036-2040 real estate (454), 2046-2050 depreciating assets
// (458), 2056-2060 personal use and collectables (455), 2066-2070 other assets (1869), 2091-2095
// forestry interests (1870); 0 for any other number.
int CGTKindOfScreen(int screenNumber);
// The heading of an asset kind ("You are entering data in the Shares section of capital gains");
// empty for a kind without one.
QString CGTKindHeading(int kind);

namespace cgt {
// The text of the date checks of the capital-gains screens, in three lines.
QString DateBefore1985Message();
// 20 September 1985: no date of these screens may lie before it.
QDate FirstCGTDate();
}  // namespace cgt

class TCGTDetailScreen : public TKitScreen {
 public:
  TCGTDetailScreen(const TKitDeclaration& declaration, QWidget* owner);

  // The worksheet kind of the asset shown: the kind being entered when it is the kind of this
  // screen's run, else the kind of the run (a screen reached straight from another kind's run).
  int AssetKind() const { return FKind; }
  // An asset is loaded: its description (window field 710) is not empty.
  static bool AssetLoaded();

 protected:
  // Opens the asset's worksheet the first time the screen is shown (the one being entered when
  // the entry screen handed it over, else the kind's first), hides the worksheet pick list, shows
  // the heading and the asset's name, then runs DetailShown.
  void Shown() final;
  // Back skips the checks (unless ChecksOnBack), and so does a screen without an asset; otherwise
  // the screen's Conditions decide.
  bool CheckValid() final;
  // Keeps the placeholder's text so that the frame stores the asset's worksheet; a new slot with
  // no asset and nothing typed is dropped as any blank worksheet is.
  void StoreDerivedFields() override;

  // Each time the screen is shown, after its worksheet is open and its controls are loaded.
  virtual void DetailShown() {}
  // The screen's conditions in order; the first that fails refuses (Refuse, at a control or at a
  // table's cell) and returns false.
  virtual bool Conditions() { return true; }
  // The screen checks on Back as well (the non-assessable payments of shares).
  virtual bool ChecksOnBack() const { return false; }

  // The heading label ("HeadingLbl") and the asset-name label ("AssetNameLbl"), when the
  // declaration has them.
  TTextLbl* Heading() const;
  TTextLbl* AssetName() const;

 private:
  // The asset's type, repeated for a screen reader.
  void SpeakAssetType();

  int FKind = 0;
  bool FOpened = false;
  TTaxEdit* FPlaceholder = nullptr;
};

// The rows the detail screens start with: the section title, the kind's heading (set when shown)
// and the asset's name.
std::vector<TKitControl> CGTDetailHeadingRows(const char* sectionTitle);

// Rows of the mode for vision-impaired users only. A list the user cannot change is not read by a
// screen reader: the asset's type it shows is repeated in a read-only edit ("VIAssetTypeEdit"),
// which the screen fills when it is shown.
TKitControl CGTSpokenAssetTypeRow(int width);
// On a screen whose entries are a table, the row that tells how to work it from the keyboard
// ("VITableLbl"), shown in the mode for vision-impaired users only. It is declared blank and the
// screen fills it as it is made (CGTSpeakTable): elsewhere no text is laid out for a row nobody
// sees or hears.
TKitControl CGTSpokenTableRow();
// In the mode for vision-impaired users, fills that row: how to work the table, with `assistance`
// led by the note that help may be needed (the rows below make room as the screen is shown).
void CGTSpeakTable(TKitScreen& screen, bool assistance = false);
// The mode for vision-impaired users on the capital-gains screens: the descriptive texts leave the
// tab order, and each control says its question to a screen reader (a box of a Yes/No pair the
// question followed by its answer); the note on working a table is a stop of its own.
void CGTSpeakQuestions(TKitScreen& screen);
