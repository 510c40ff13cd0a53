// Screen 2001, the first question of item 18: did a capital gains tax event happen? Yes goes on to
// the choice of method (2004); No offers to delete the item's data and asks about unapplied losses
// of earlier years (2121). The downloaded property and share advisories are shown below it.

#include "CGTCommon.h"
#include "CGTScreens.h"
#include "FieldStore.h"
#include "Item13Totals.h"
#include "MarkupText.h"
#include "PrefillConfiguration.h"
#include "ReturnItems.h"
#include "ReviewManager.h"
#include "ScreenTable.h"
#include "TextLbl.h"

namespace {

// The revenue office's page on the key events for shareholders.
constexpr const char* kShareholdersPage = "https://www.zrv.gov.kv/individuals/shareholders/key-events";

QString ItemText(const std::optional<prefill::StringItemType>& item) {
  return item && item->Value ? item->Value->trimmed() : QString();
}

class TQCGT_01 : public TKitScreen {
 public:
  TQCGT_01(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    setWindowTitle(QString::fromUtf8(ItemScreenCaption("18")));
    MarkReviewed(QStringLiteral("TQCGT_01"));
    // Finding out brings the managed funds' totals up to date; that changes nothing the user did.
    const bool modified = DataModified;
    const bool managedFunds = ManagedFundsHaveCapitalGains();
    DataModified = modified;
    TTextLbl* instructions = TextLabel(0);
    TTextLbl* funds = TextLabel(1);
    instructions->SetCurrentSection(managedFunds ? 2 : 1);
    funds->SetKind(managedFunds ? tlkAttention : tlkNone);
    funds->SetCurrentSection(2);
    funds->setVisible(managedFunds);
    TextLabel(2)->hide();
  }

 protected:
  void Shown() override { ShowPrefillAdvisories(); }
  void YesClicked() override {
    MarkCGTEventFound(true);
    SetScreen2004();
  }
  void NoClicked() override {
    SetFieldUnchecked(2668);
    ClearCGTData();
    SetScreen2121();
  }

 private:
  // The advisories of a download: the properties sold, and the share class rulings. A property
  // segment without sales hides nothing of the shares: each advisory shows on its own condition.
  void ShowPrefillAdvisories() {
    const std::optional<prefill::ITRDataType> property = LoadITRDataFromField(2396);
    const std::optional<prefill::ITRDataType> shares = LoadITRDataFromField(2402);
    QStringList lines;
    if (property && property->CGTRentalSales && !property->CGTRentalSales->empty()) {
      lines << QStringLiteral(
                   "You may have sold or transferred one or more properties that may have resulted in a "
                   "capital gains")
            << QStringLiteral("tax event:");
      for (const prefill::CGTRentalSalesType& sale : *property->CGTRentalSales) {
        QStringList parts;
        for (const auto* item : {&sale.StreetAddressLine1, &sale.StreetAddressLine2, &sale.Suburb, &sale.State})
          if (const QString t = ItemText(*item); !t.isEmpty()) parts << EscapeMarkupText(t);
        lines << QStringLiteral("<X10>•<X20>") + parts.join(QStringLiteral(", ")) + QStringLiteral("<X0>");
      }
    }
    if (shares && shares->CGTShares && !shares->CGTShares->empty()) {
      if (!lines.isEmpty()) lines << QString();
      lines << QStringLiteral(
                   "Some investments you have held may be affected by a class ruling and subject to capital "
                   "gains")
            << QStringLiteral(
                   "tax. Refer to <C12;H%1>Key events for Kelvandian shareholders (special circumstances)<.>"
                   " on the ZRV")
                   .arg(QLatin1String(kShareholdersPage))
            << QStringLiteral("website to determine whether you are affected by these class rulings:");
      for (const prefill::CGTShareType& share : *shares->CGTShares) {
        QString line = QStringLiteral("<X10>•<X20>") + EscapeMarkupText(ItemText(share.CompanyName));
        if (const QString ruling = ItemText(share.ZRVRuling); !ruling.isEmpty())
          line += QStringLiteral(", ") + EscapeMarkupText(ruling);
        lines << line + QStringLiteral("<X0>");
      }
    }
    TTextLbl* box = TextLabel(2);
    box->setVisible(!lines.isEmpty());
    if (lines.isEmpty()) return;
    box->SetKind(tlkAttention);
    box->SetText(lines);
    box->Refresh();
    LayoutControls();
  }
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TQCGT_01, TKitKind::YesNo,
    {
        .caption = ItemScreenCaption("18"),
        .help = 674,
        .texts =
            {"<s1;T1>Did you have a <C12;J9194>capital gains tax event<.> <T1>during the year or receive a "
             "distribution of a capital gain from a trust or managed fund?<T0>\n"
             "A capital gain or capital loss may arise from a CGT event that happened to an asset during "
             "<@IncomeYear>.\n"
             "<C12;J533>Introduction to capital gains<.>\n"
             "If your only capital gains come from a managed fund, enter them in the <T1>Managed funds<T0> section "
             "of item 13 instead.\n"
             "<s2;T1>Did you have a <C12;J9194>capital gains tax event<.> <T1>during the year?<.>\n"
             "A capital gain or capital loss may arise from a CGT event that happened to an asset during "
             "<@IncomeYear>.\n"
             "<C12;J533>Introduction to capital gains<.>",
             "<s2><@QivoCapitalized> has detected that you have previously entered capital gains in the "
             "<T1>Managed Funds<T0> section. You do not need to re-enter those details at this item as <@qivo> will "
             "automatically include them at item <T1>18<T0> on your tax return.",
             ""},
    });
