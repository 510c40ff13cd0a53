// Screen 8213: lodging online. The user confirms or types the password and presses "Lodge to
// the ZRV": the lodgment service gives a token and its public key, the lodgment text is built
// and enciphered, Lodge sends it with the taxpayer's particulars, and the result code chooses
// the next screen. A success stores the receipt in the return and saves it (which locks it).

#include "Accessibility.h"
#include "AppMessages.h"
#include "ComputerInfo.h"
#include "FieldStore.h"
#include "FileCommands.h"
#include "IdentityRoutines.h"
#include "JumpSetters.h"
#include "LodgedReturn.h"
#include "LodgmentPath.h"
#include "LodgmentReceipt.h"
#include "LodgmentRun.h"
#include "ProgramIdentity.h"
#include "SaveOpen.h"
#include "SaveOpenHost.h"
#include "ServerCommunicationCommon.h"
#include "ServiceSettings.h"
#include "TaxEdit.h"
#include "WordRoom.h"

#include <QApplication>
#include <QFont>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// "SI|", the display and the system, each item ending in "|".
QString ClientInfoText() {
  QString s = QStringLiteral("SI|");
  if (VisionImpairedMode) s += QStringLiteral("Vision|");
  if (HelpdeskMode) s += QStringLiteral("Helpdesk|");
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect g = screen->geometry();
    s += QStringLiteral("X=%1|Y=%2|Depth=%3|DPIX=%4|DPIY=%5|")
             .arg(g.width())
             .arg(g.height())
             .arg(screen->depth())
             .arg(qRound(screen->logicalDotsPerInchX()))
             .arg(qRound(screen->logicalDotsPerInchY()));
  }
  s += QStringLiteral("Caption=%1|").arg(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
  // The system's version and memory as the About box gives them.
  s += QStringLiteral("Windows=%1|").arg(OSVersionText(GetOSVersion()));
  return s + QStringLiteral("Mem=%1|").arg(GetPhysicalMemory() / 1024);
}

class TLodgeScrJ : public TKitScreen {
 public:
  TLodgeScrJ(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    ShowNextButton = false;
    ShowCloseButton = true;
    const TTextLbl* first = TextLabel(0);
    int y = first ? first->geometry().bottom() + 8 : 60;
    edtPIC = new TTaxEdit(this);
    edtPIC->setObjectName(QStringLiteral("edtPIC"));
    NameAfter(edtPIC, first);  // the question asks for the password
    MakePasswordEdit(edtPIC);
    edtPIC->setMaxLength(32);
    QFont bold = edtPIC->font();
    bold.setBold(true);
    edtPIC->setFont(bold);
    edtPIC->setGeometry(8, y, 200, 24);
    btnLodge = new QPushButton(QStringLiteral("&Lodge to the ZRV"), this);
    btnLodge->setObjectName(QStringLiteral("btnLodge"));
    btnLodge->setGeometry(216, y - 2, 150, 28);
    btnNewPassword = new QPushButton(QStringLiteral("N&ew password"), this);
    btnNewPassword->setObjectName(QStringLiteral("btnNewPassword"));
    btnNewPassword->setGeometry(374, y - 2, 120, 28);
    GrowRowToWords({btnLodge, btnNewPassword});
    // The rest of the texts stand below the password row.
    for (int i = 1; TTextLbl* label = TextLabel(i); ++i) label->move(label->x(), label->y() + 40);
    connect(btnLodge, &QPushButton::clicked, this, [this] { RunWithCursorRestore([this] { LodgeClicked(); }); });
    connect(btnNewPassword, &QPushButton::clicked, this, [this] {
      Frame().SkipValidationOnce();
      SetSubScreen(5);
      PostShowCurrentScreen();
    });
  }

 protected:
  void Shown() override {
    HideInterviewHelp();
    // The helpdesk build lodges only on a machine whose settings hold the key that allows it.
    if (HelpdeskMode) btnLodge->setEnabled(TQivoRegistry::MachineKeyExists(kShowLodgeKey));
    // The password this session holds (from verification, or typed at an earlier attempt) is
    // shown; a return opened without one asks for it here.
    const QString& pic = SessionPIC();
    if (GetFieldStr(2155) == QStringLiteral("True")) {
      edtPIC->setText(pic);
      edtPIC->setReadOnly(false);
    } else if (!pic.isEmpty()) {
      edtPIC->setText(pic);
      edtPIC->setReadOnly(true);
    } else {
      edtPIC->clear();
      edtPIC->setReadOnly(false);
    }
  }

 private:
  void LodgeClicked() {
    if (ReturnLodged() &&
        MessageDlg(QStringLiteral("This data file has already been lodged and can only be re-lodged if requested to "
                                  "do so by the ZRV.\n\nHave you been requested to re-lodge this file by the "
                                  "ZRV?"),
                   mtConfirmation, mbYesNo) != mrYes)
      return;
    DeleteLodgmentWorkFiles();
    const QString pic = edtPIC->text().trimmed();
    if (pic.isEmpty()) {
      Refuse(QStringLiteral("You have not entered your password. Enter before proceeding."), edtPIC, mtError);
      return;
    }
    const TLodgmentOutcome outcome = TransmitReturn(pic, ClientInfoText());
    if (outcome.updateOffer) {
      SetPositionToScreen(52);
      PostShowCurrentScreen();
      return;
    }
    if (outcome.lodged) {
      if (!outcome.saved) OfferSaveAs();
      if (ISaveOpenHost* host = GetSaveOpenHost()) host->UpdateCaption();
    }
    if (outcome.nextSubScreen != 0) MoveTo(outcome.nextSubScreen);
  }

  // The receipt is in the return and in the receipt log; the user may keep the return under
  // another name.
  void OfferSaveAs() {
    while (AppMessageDlg(QStringLiteral("Your return has been lodged, but it could not be saved with its lodgment "
                                        "receipt. The receipt is shown on the next screen and has been added to "
                                        "the receipt log %1.\n\nDo you want to save your return under another "
                                        "name now?")
                             .arg(ReceiptLogFileName()),
                         DLG_WARNING, mbYesNo) == mrYes) {
      QString name;
      if (!SaveAsDialog(name) || name.isEmpty()) return;
      if (SaveReturnFile(name, false, true)) {
        CurrentFileName = name;
        AddToRecentFiles(name);
        return;
      }
    }
  }

  void MoveTo(int sub) {
    Frame().SkipValidationOnce();
    DeleteLodgmentWorkFiles();
    SetPosition(kLodgmentPage, sub);
    PostShowCurrentScreen();
  }

  TTaxEdit* edtPIC = nullptr;
  QPushButton* btnLodge = nullptr;
  QPushButton* btnNewPassword = nullptr;
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TLodgeScrJ, TKitKind::Information,
    {
        .caption = "Lodging online with the ZRV",
        .texts = {"<T1>Enter your password and click Lodge to the ZRV.<T0>",
                  "When your return has been lodged you will receive a lodgment reference number, and the date and "
                  "time of lodgment.",
                  "You remain responsible for the content of your return.",
                  "If you need a new password, click <T1>New password<T0>: you will verify your identity again.",
                  "Record your lodgment details when they are shown.",
                  "If you do not receive the lodgment details, your return has not been lodged: try again."},
        .recordHistory = false,
    });
