/*
 * Shows a message request as a modal Qt message box and returns the answer as a TModalResult. One
 * table ties the program's button flags to Qt's buttons and to the results, and Show uses it to
 * build the buttons, choose the default and translate the answer.
 */
#include "QtMessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
struct ButtonMap {
  TMsgDlgBtn ours;
  QMessageBox::StandardButton qt;
  TModalResult result;
};
// Help is left out because it ends no message and so has no result; Show handles it apart.
constexpr ButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
};
}  // namespace

TModalResult TQtMessageService::Show(const TMessageRequest& request) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(request.caption.isEmpty() ? ApplicationTitle() : request.caption);
  // Texts use CR or CR LF line breaks; the message box wants LF.
  QString text = request.text;
  // The pairs go first; otherwise each CR LF would become two line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
  box.setText(text);
  // Plain text keeps characters such as < and & in a message from being read as markup.
  box.setTextFormat(Qt::PlainText);
  switch (request.type) {
    case mtWarning: box.setIcon(QMessageBox::Warning); break;
    case mtError: box.setIcon(QMessageBox::Critical); break;
    case mtInformation: box.setIcon(QMessageBox::Information); break;
    case mtConfirmation: box.setIcon(QMessageBox::Question); break;
    case mtCustom: box.setIcon(QMessageBox::NoIcon); break;
  }
  QMessageBox::StandardButtons buttons;
  for (const auto& b : kButtons)
    if (request.buttons & b.ours) buttons |= b.qt;
  // A request with no button from the table, such as Help alone, gets OK so that it can be
  // answered.
  if (!buttons) buttons = QMessageBox::Ok;
  box.setStandardButtons(buttons);
  // A default button that the request does not show is ignored.
  for (const auto& b : kButtons)
    if (b.ours == request.defaultButton && (request.buttons & b.ours)) box.setDefaultButton(b.qt);
  // Help opens the help page and the message stays: the box is shown again until answered.
  QPushButton* help = nullptr;
  // Added after setStandardButtons, which would otherwise remove it again.
  if (request.buttons & mbHelp) help = box.addButton(QMessageBox::Help);
  for (;;) {
    const int answer = box.exec();
    if (help && box.clickedButton() == help) {
      ShowMessageHelp(request.helpContext);
      continue;
    }
    for (const auto& b : kButtons)
      if (answer == b.qt) return b.result;
    // An answer that matches no table entry counts as Cancel.
    return mrCancel;
  }
}
