#pragma once
// The capital-gains events entered whole on one screen: an other receipt (CGT event H2, 2097) and
// a right created in another entity (2075). Each receipt or right is one worksheet of the event's
// kind; the screen takes its description, capital proceeds and incidental costs and shows the
// gain or loss as they are typed. Next goes on to the event's end, which offers another one.

#include "Money.h"
#include "ScreenKit.h"

class TTaxEdit;

class TCGTReceiptScreen : public TKitScreen {
 public:
  // The event's worksheet kind, its identifier and how many sub-screens on its end lies.
  struct TReceiptEvent {
    int kind;
    const char* eventName;
    int toEnd;
  };
  TCGTReceiptScreen(const TKitDeclaration& declaration, QWidget* owner, TReceiptEvent event);

 protected:
  void Shown() override;
  void NextClicked() override;
  bool CheckValid() override;
  // Whatever route leaves the screen: whether the receipt has proceeds (1196).
  void StoreDerivedFields() override;

  // The screen's own questions about a gain or loss (checked after the description).
  virtual bool CheckGainOrLossAnswers() { return true; }
  // The amounts or the description changed (after the gain and loss were shown again).
  virtual void AmountsChanged() {}

  // Capital proceeds less incidental costs, as typed (a typed "0" is an entered zero).
  TMoneyUnits Gain() const;
  bool ProceedsEntered() const;
  // None of the screen's edits holds text: the frame drops the worksheet.
  bool NothingTyped() const;

  TTaxEdit* FDesc = nullptr;
  TTaxEdit* FProceeds = nullptr;
  TTaxEdit* FCosts = nullptr;
  TTaxEdit* FGain = nullptr;
  TTaxEdit* FLoss = nullptr;
  TTaxEdit* FDate = nullptr;

 private:
  void ShowGainAndLoss();

  TReceiptEvent FEvent;
  bool FOpened = false;
};

// The rows both screens begin with: heading, description, proceeds, costs, the gain and loss
// shown, and the hidden date of the event; the captions of the amounts carry their help links.
std::vector<TKitControl> CGTReceiptRows(const char* heading, const char* proceedsCaption, const char* costsCaption);
