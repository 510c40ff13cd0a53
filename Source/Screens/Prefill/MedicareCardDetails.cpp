// Screen 322, "Medicare card details": every pre-fill download starts here. The user may ask
// for the Medicare benefit tax statement too (card number, own IRN, dependants' IRNs); Next
// sends one GetITRData request and, when the service answered, takes the download into the
// return and goes on to the download status.

#include "AppMessages.h"
#include "Clock.h"
#include "FieldRoutines.h"
#include "FieldTests.h"
#include "Identifiers.h"
#include "IdentityRoutines.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "PrefillDownload.h"
#include "ProgramIdentity.h"
#include "ScreenKit.h"
#include "ServerCommunicationCommon.h"
#include "ServiceExchange.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "WordRoom.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <algorithm>
#include <array>

namespace {

const QString kMedicareChoice =
    QStringLiteral("I also wish to download my Medicare benefit tax statement from Medicare Kelvandia.");

class TMedicareDownload : public TKitScreen {
 public:
  TMedicareDownload(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
    // Every caption and box as large as its words need; the boxes beside the captions stand in one
    // column after the wider caption (at 210 where the captions leave room).
    int y = TextLabel(0)->geometry().bottom() + 8;
    chkbxYes = new QCheckBox(VisionImpairedMode ? kMedicareChoice : QString(), this);
    chkbxYes->setObjectName(QStringLiteral("chkbxYes"));
    chkbxYes->setChecked(true);
    chkbxYes->setGeometry(8, y, VisionImpairedMode ? 560 : 20, 20);
    GrowToWords(chkbxYes);
    int below = chkbxYes->geometry().bottom();
    if (!VisionImpairedMode) {
      auto* text = new QLabel(kMedicareChoice, this);
      text->setObjectName(QStringLiteral("chkbxYesLbl"));
      text->setWordWrap(true);
      text->setGeometry(32, y, 540, 36);
      GrowToWords(text);
      text->setBuddy(chkbxYes);  // what a screen reader hears of the box
      below = std::max(below, text->geometry().bottom());
    }
    y = std::max(y + 44, below + 9);
    const auto caption = [&](const char* name, const char* text) {
      auto* l = new QLabel(QString::fromUtf8(text), this);
      l->setObjectName(QLatin1String(name));
      l->setGeometry(8, y, 200, 22);
      GrowToWords(l);
      return l;
    };
    QLabel* medicareCaption = caption("edtMedicareLbl", "Medicare card number");
    edtMedicare = new TTaxEdit(this);
    medicareCaption->setBuddy(edtMedicare);
    edtMedicare->setObjectName(QStringLiteral("edtMedicare"));
    edtMedicare->SetNumericType(ntMedicare);
    edtMedicare->setMaxLength(12);
    edtMedicare->setGeometry(210, y, 140, 22);
    y = std::max(y + 30, medicareCaption->geometry().bottom() + 9);
    QLabel* irnCaption = caption("edtPrimaryIRNLbl", "Your individual reference number (IRN)");
    edtPrimaryIRN = new TTaxEdit(this);
    irnCaption->setBuddy(edtPrimaryIRN);
    edtPrimaryIRN->setObjectName(QStringLiteral("edtPrimaryIRN"));
    edtPrimaryIRN->SetNumericType(ntNumeric);
    edtPrimaryIRN->setMaxLength(1);
    edtPrimaryIRN->setText(QStringLiteral("1"));
    edtPrimaryIRN->setGeometry(210, y, 30, 22);
    const int boxes = std::max({210, medicareCaption->geometry().right() + 4, irnCaption->geometry().right() + 4});
    edtMedicare->move(boxes, edtMedicare->y());
    edtPrimaryIRN->move(boxes, edtPrimaryIRN->y());
    y = std::max(y + 30, irnCaption->geometry().bottom() + 9);
    lblIRNinfo = TextLabel(1);
    lblIRNinfo->move(lblIRNinfo->x(), y);
    y = lblIRNinfo->geometry().bottom() + 6;
    // The nine IRN boxes in a row, each as wide as its words, 2 pixels apart (62 apart where they
    // fit).
    int x = 8, rowBottom = y + 20;
    for (int n = 1; n <= 9; ++n) {
      auto* box = new QCheckBox(QStringLiteral("IRN %1").arg(n), this);
      box->setObjectName(QStringLiteral("chkbxIRN%1").arg(n));
      box->setGeometry(std::max(x, 8 + (n - 1) * 62), y, 60, 20);
      GrowToWords(box);
      x = box->geometry().right() + 3;
      rowBottom = std::max(rowBottom, box->geometry().bottom() + 1);
      chkbxIRN[static_cast<size_t>(n - 1)] = box;
    }
    chkbxIRN[0]->setEnabled(false);
    y = std::max(y + 28, rowBottom + 8);
    for (int i = 2; TextLabel(i); ++i) {
      TextLabel(i)->move(TextLabel(i)->x(), y);
      y = TextLabel(i)->geometry().bottom() + 6;
    }
    resize(width(), std::max(height(), y + 10));
    connect(chkbxYes, &QCheckBox::clicked, this, [this] { ApplyEnablingRule(); });
    connect(edtPrimaryIRN, &TTaxEdit::editingFinished, this, [this] { ApplyEnablingRule(); });
  }

  // The primary IRN as a number; -1 when it is not a whole number from 0 to 9.
  int PrimaryIRN() const {
    bool ok = false;
    const int n = edtPrimaryIRN->text().trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 9 ? n : -1;
  }
  // The checked dependants' IRNs in ascending order.
  QStringList IRNList() const {
    QStringList list;
    for (int n = 1; n <= 9; ++n)
      if (chkbxIRN[static_cast<size_t>(n - 1)]->isChecked()) list << QString::number(n);
    return list;
  }

 protected:
  void Shown() override {
    Frame().SetMoreButtonVisible(true);
    lblIRNinfo->SetCurrentSection(1);
    ApplyEnablingRule();
  }

  // The download happens on Next: a move that does not happen keeps the screen as the user
  // left it.
  bool CheckValid() override {
    if (FStay) {
      FStay = false;
      return false;
    }
    return true;
  }

  void NextClicked() override {
    if (!NextButtonPressed()) return;
    if (chkbxYes->isChecked() && !ValidMedicareDetails()) {
      StayHere();
      return;
    }
    if (SessionPIC().isEmpty()) {
      SetPositionToScreen(319);
      return;
    }
    RunWithCursorRestore([this] { Download(); });
  }

 private:
  // The frame asks the check only of a move that leaves the screen: a move away is made and the
  // check refuses it, so the frame keeps this screen, with what the user typed, as it is.
  void StayHere() {
    FStay = true;
    SetPositionToScreen(319);
  }

  void ApplyEnablingRule() {
    const bool on = chkbxYes->isChecked();
    edtMedicare->setEnabled(on);
    edtPrimaryIRN->setEnabled(on);
    const int primary = PrimaryIRN();
    for (int n = 1; n <= 9; ++n) {
      QCheckBox* box = chkbxIRN[static_cast<size_t>(n - 1)];
      box->setEnabled(on && n != primary);
      if (n == primary) box->setChecked(false);
    }
  }

  bool ValidMedicareDetails() {
    bool valid = true;
    const QString card = edtMedicare->text();
    if (card.trimmed().isEmpty()) {
      QApplication::beep();
      AppMessageDlg(
          QStringLiteral("Medicare card details must be provided in order to proceed. If you do not wish "
                         "to download Medicare data, please deselect the check box at the top of the screen."),
          DLG_ERROR, mbOK);
      edtMedicare->setFocus();
      valid = false;
    }
    if (!IsValidMedicareNumber(card)) {
      QApplication::beep();
      AppMessageDlg(QStringLiteral("Invalid Medicare card number."), DLG_ERROR, mbOK);
      edtMedicare->setFocus();
      valid = false;
    }
    if (PrimaryIRN() < 1) {
      AppMessageDlg(QStringLiteral("Invalid individual reference number."), DLG_ERROR, mbOK);
      edtPrimaryIRN->setFocus();
      valid = false;
    }
    if (!IRNList().isEmpty() &&
        AppMessageDlg(QStringLiteral("Warning\r\nYou can only select IRNs for dependants on your Medicare card that "
                                     "are under the age of 18 years.\r\nIf you have selected IRNs for dependants that "
                                     "are aged 18 years or older, click 'Cancel' and uncheck these IRNs before "
                                     "continuing.\r\nOtherwise, click 'OK'."),
                      DLG_WARNING, mbOKCancel) != mrOk)
      valid = false;
    return valid;
  }

  void Download() {
    TPrefillInput input;
    input.TFN = GetTFN();
    input.PIC = SessionPIC();
    input.Medicare = chkbxYes->isChecked();
    input.MedicareNo = edtMedicare->text();
    input.MedicareIRN = edtPrimaryIRN->text();
    input.AdditionalIRNs = IRNList();
    int next = 0;  // the screen the answer leads to; 0: this one again
    bool answered = false;
    const bool sent = RunServiceExchange(QStringLiteral("Pre-filling in progress. Wait for confirmation"), [&] {
      TQivoPrefill client;
      SetupCommunicator(client);
      int progress = 0;
      const auto advance = [&](int step) {
        progress += step;
        if (ServerExchangeHooks().setProgressPosition) ServerExchangeHooks().setProgressPosition(progress);
      };
      advance(10);
      client.GetITRData(input, [&](const prefill::PrefillProxyResponse& response) {
        advance(20);
        switch (response.ErrorCode) {
          case 1007:
          case 3052: next = 320; break;
          case 3067:
            next = 52;
            AppMessageDlg(
                QString::number(response.ErrorCode) + QStringLiteral(": ") + response.ErrorMessage.value_or(QString()),
                DLG_INFORMATION, mbOK);
            break;
          case 5010: next = 323; break;
          case 5041: AppMessageDlg(response.ErrorMessage.value_or(QString()), DLG_WARNING, mbOK); break;
          default:
            next = 324;
            SetPrefillAttemptDateTime(Now());
            RunPrefillDownloadOrder(response, [&] { advance(5); });
            break;
        }
      });
      answered = client.Succeeded;
    });
    if (!sent || !answered) {
      StayHere();  // nothing was sent, or the failure was told: the screen stays as it was
      return;
    }
    if (next != 0) SetPositionToScreen(next);
  }

  QCheckBox* chkbxYes = nullptr;
  TTaxEdit* edtMedicare = nullptr;
  TTaxEdit* edtPrimaryIRN = nullptr;
  TTextLbl* lblIRNinfo = nullptr;
  std::array<QCheckBox*, 9> chkbxIRN{};
  bool FStay = false;
};

}  // namespace

QIVO_REGISTER_KIT_SCREEN(
    TMedicareDownload, TKitKind::Information,
    {
        .caption = "Medicare card details",
        .help = 486,
        .texts = {"<T1>Medicare benefit tax statement<T0>",
                  "<s1>Your individual reference number (IRN) is the number printed to the left of your name on your "
                  "Medicare card (see <T4;C12;J486>where to find your IRN<.>).\nIf others on your card are under 18 "
                  "years of age, tick their IRNs below to download their details as well.",
                  "By law a Medicare benefit tax statement is disclosed only to the person it relates to, and for a "
                  "child under 18 years of age only to a parent or legal guardian. By entering a card number and IRN, "
                  "or ticking a child's IRN, you declare that you are that person or that parent or guardian.",
                  "Click <T1>Next<.> to go to the <@qivo> pre-filling service."},
        .recordHistory = false,
    });
