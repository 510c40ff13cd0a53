#pragma once
// The base of every question screen: a borderless child window that fills the interview
// frame's client panel. It expands screen-text variables in plain captions and hints, lays
// out the mark-up labels and tables when the screen is resized (a label that grows pushes
// the controls below it down), carries the review panel at the bottom of the screen, gives
// the screens their message boxes and passes their hooks to the interview frame.

#include "MessageService.h"
#include "TextLbl.h"

#include <QObject>
#include <QWidget>
#include <functional>
#include <initializer_list>

class TReviewLabel;

// What a screen needs from the interview frame: the hooks it registers when shown and the
// validity flag that a refusing check clears. The interview frame installs itself.
class IInterviewFrame {
 public:
  virtual ~IInterviewFrame() = default;
  virtual void SetNextHook(std::function<void(QObject* sender)> hook) = 0;
  virtual void SetCheckValidHook(std::function<void()> hook) = 0;
  virtual void SetBackHook(std::function<void(QObject* sender)> hook) = 0;
  virtual void SetDeleteHook(std::function<void(QObject* sender)> hook) = 0;
  virtual void SetScreenValid(bool valid) = 0;
};
IInterviewFrame* InterviewFrame();
void SetInterviewFrame(IInterviewFrame* frame);

using TChildFormEvent = std::function<void(QObject* sender)>;

class TChildForm : public QWidget {
  Q_OBJECT
 public:
  // Name of the review panel and of the scroll box that the frame puts the controls into.
  static constexpr const char* ReviewPanelName = "ReviewLblPanel";
  static constexpr const char* ScrollBoxName = "ChildWndScrollBox";
  static constexpr int PanelPadding = 8;
  static constexpr int PanelBottomMargin = 3;

  explicit TChildForm(QWidget* parent = nullptr);

  // Ends the creation as a form loaded from its design: a screen calls it at the end of its
  // constructor, after its controls exist. Creates the review panel, expands variables in
  // plain captions and hints, limits table widths and anchors the labels.
  void Loaded();

  virtual QString GetScreenName() const;
  virtual TReviewLabel* GetReviewLabel();
  virtual void LayoutControls();
  virtual void AfterShow() {}
  // The screen's show handler: the interview frame runs it when it shows the screen (sender
  // null) and again when a worksheet switch reloaded the controls (sender the frame). Screens
  // register their hooks here.
  virtual void FormShow(QObject* sender) { Q_UNUSED(sender); }

  int MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx = 0);
  int ShowInformation(const QString& msg);
  // A failed check: shows its information message, puts the focus on the control named and
  // returns false.
  bool Refuse(const QString& message, QWidget* focus);
  // Registers a validity check that keeps the user on the screen when `passes` returns false.
  void RegisterChecks(std::function<bool()> passes);
  void ShowReviewPanel(bool value);
  bool IsReviewPanelVisible() const;
  void ShowReviewLabel();
  QString GetAttentionText() const;
  static void SetLabelsSection(int section, std::initializer_list<TTextLbl*> labels);

  bool GetAutoTabOrder() const { return FAutoTabOrder; }
  void SetAutoTabOrder(bool v) { FAutoTabOrder = v; }

  // Hooks for the interview frame (nothing happens while no frame is installed).
  void RegisterNextHook(std::function<void(QObject*)> hook);
  void RegisterCheckValidHook(std::function<void()> hook);
  void RegisterBackHook(std::function<void(QObject*)> hook);
  void RegisterDeleteHook(std::function<void(QObject*)> hook);

  QWidget* ReviewPanel() const { return FReviewPanel; }
  TReviewLabel* StandardReviewLabel() const { return FStandardLabel; }

  // Published settings read by the interview frame.
  bool ShowNextButton = false, ShowPrevButton = false, ShowYesButton = false, ShowNoButton = false;
  bool ShowDecideButton = false, ShowSelectToDelete = false;
  bool ShowDeleteButton = false, ShowDeleteItemButton = false, ShowCloseButton = false, HideNavigator = false;
  int ContextStop = 0, ContextCaution = 0, ContextNeedToKnow = 0;
  // The help topic of the screen, opened by the frame's More button.
  int HelpContext = 0;
  TChildFormEvent OnUserRemove, OnYesNoClick, OnPreviousClick;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<TTextLbl*> ScreenLabels() const;
  bool InReviewPanel(const QWidget* w) const;
  void OverlapTest(TTextLbl* label);
  void Rewrap(TTextLbl* label);
  void PlaceReviewPanel();
  void PlaceReviewLabels();

  bool FAutoTabOrder = true;
  QWidget* FReviewPanel = nullptr;
  TReviewLabel* FStandardLabel = nullptr;
  TReviewLabel* FReviewLabel = nullptr;
  bool FLoaded = false;
};
