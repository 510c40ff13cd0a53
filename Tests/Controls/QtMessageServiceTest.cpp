// The program's message box: the Help button opens the message's help page and the message
// stays until it is answered.

#include "MessageService.h"
#include "QtMessageService.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <vector>

namespace {
// Clicks the button of the shown message box that `pick` chooses, once the box is up.
void ClickWhenShown(std::function<QAbstractButton*(QMessageBox*)> pick) {
  QTimer::singleShot(0, [pick] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    pick(box)->click();
  });
}
}  // namespace

TEST(QtMessageService, HelpOpensTheHelpPageAndTheMessageStaysUntilAnswered) {
  std::vector<int> opened;
  SetMessageHelpHandler([&](int context) { opened.push_back(context); });
  TQtMessageService service;
  // Help first; once the box is back, OK.
  ClickWhenShown([](QMessageBox* box) {
    ClickWhenShown([](QMessageBox* again) { return again->button(QMessageBox::Ok); });
    return box->button(QMessageBox::Help);
  });
  TMessageRequest request;
  request.text = "Click Help for information.";
  request.buttons = mbOK | mbHelp;
  request.helpContext = 48;
  EXPECT_EQ(service.Show(request), mrOk);
  EXPECT_EQ(opened, std::vector<int>{48});

  // Without Help in the set there is no Help button.
  ClickWhenShown([](QMessageBox* box) {
    EXPECT_EQ(box->button(QMessageBox::Help), nullptr);
    return box->button(QMessageBox::Ok);
  });
  TMessageRequest plain;
  plain.text = "Plain.";
  EXPECT_EQ(service.Show(plain), mrOk);
  SetMessageHelpHandler({});
}
