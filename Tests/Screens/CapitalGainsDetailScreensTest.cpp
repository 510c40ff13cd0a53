// Item 18, capital gains: the detail screens of one asset worked as a user does in the interview
// frame: the calculated cost base, the cost elements and the non-assessable payments, each storing
// into the asset's worksheet, and the way back to the same asset.

#include "CGT_Common.h"
#include "CapitalGains/CGTDetailScreen.h"
#include "CapitalGains/CGTScreens.h"
#include "FieldTests.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>

namespace {

class CapitalGainsDetail : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ResetCGTGlobals();
  }
  void TearDown() override {
    ScreenTest::TearDown();
    ResetCGTGlobals();
  }
  static void ResetCGTGlobals() {
    CGTWorksheetKind = CGTWorksheetNumber = 0;
    ReopenCGTWorksheet = false;
    CGTMode = false;
  }
  template <class T>
  T* Shown(const char* name) const {
    return frame->CurrentScreen() ? frame->CurrentScreen()->findChild<T*>(QLatin1String(name)) : nullptr;
  }
  TTaxEdit* Edit(const char* name) const { return Shown<TTaxEdit>(name); }
  TXGrid* Grid() const { return Shown<TXGrid>("Table"); }
  void Press(QPushButton* button, std::initializer_list<TModalResult> answers = {}) {
    Messages().Clear();
    Messages().answers = answers;
    Click(button);
  }
  // Stores asset `number` of a kind with the given texts, and hands it over as the entry screen's
  // Next does.
  static void HandOver(int kind, int number, std::initializer_list<std::pair<int, const char*>> texts) {
    SelectWorksheet(kind, number);
    for (const auto& [field, text] : texts) SetFieldStr(field, QString::fromUtf8(text));
    StoreWorksheet(kind, number);
    CGTWorksheetKind = kind;
    CGTWorksheetNumber = number;
    ReopenCGTWorksheet = true;
  }
  // Leaves the shown screen without its check and deletes the kind's assets.
  void LeaveAndForget(int kind) {
    frame->SkipValidationOnce();
    Jump(2001);
    while (GetWorksheetCount(kind) > 0) DeleteWorksheetRecord(kind, 1);
  }
  // Registers a parcel of shares on the entry screen and presses Next.
  void RegisterShares(const char* desc, const char* date, bool costBase, bool payments) {
    Jump(2009);
    Type(Edit("DescEdit"), QString::fromUtf8(desc));
    Choose(Shown<QComboBox>("TypeTextComboBox"), QStringLiteral("SN"),
           QStringLiteral("SN - Non-active asset - Shares"));
    Type(Edit("DateofAcqEdit"), QString::fromUtf8(date));
    if (costBase) Tick(Shown<QCheckBox>("chkCostBase"));
    if (payments) Tick(Shown<QRadioButton>("rbtnYes"));
    Press(frame->BtnNext);
  }
};

// ---- what every detail screen shares ----------------------------------------------------------------

TEST_F(CapitalGainsDetail, AScreenWithoutAnAssetChecksNothingAndKeepsNoWorksheet) {
  Jump(2010);
  ASSERT_EQ(ShownName(), "TQCGT_11");
  EXPECT_EQ(CGTWorksheetKind, 451);  // the kind of the screen's run
  EXPECT_EQ(Shown<TTextLbl>("HeadingLbl")->GetPlainText(),
            "You are entering data in the Shares section of capital gains");
  EXPECT_EQ(Shown<TTextLbl>("AssetNameLbl")->GetPlainText(), "Registered asset name:");
  EXPECT_FALSE(frame->ActionPanel->isVisible());
  EXPECT_FALSE(Edit("AssetIndCostBaseEdit")->isEnabled());  // no acquisition before 21/09/1999
  Type(Edit("AssetDisCostBaseEdit"), QStringLiteral("10"));
  ExpectNextChecked(nullptr, "", 2010, 2011);
  // What was typed is kept in a worksheet of the kind; with nothing typed none is kept.
  EXPECT_EQ(GetWorksheetCount(451), 1);
  LeaveAndForget(451);
  Jump(2036);
  EXPECT_EQ(Shown<TTextLbl>("HeadingLbl")->GetPlainText(),
            "You are entering data in the Real estate section of capital gains");
  Press(frame->BtnNext);
  EXPECT_FALSE(HasWorksheets(454));
}

}  // namespace
