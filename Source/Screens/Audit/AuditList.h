#pragma once
// The list of the error and review screens: one entry of the validation error list a line,
// drawn with the attention icon and its text wrapped to the list's width, each entry keeping
// the screen where it is corrected, the box there and its help page. A double-click, Space or Enter chooses
// the selected entry.

#include <QListWidget>
#include <functional>

class TAuditList : public QListWidget {
 public:
  explicit TAuditList(QWidget* parent);

  // Fills the list with the entries of the validation error list.
  void LoadValidationErrors();
  // The screen, help page and box (its field) of an entry; 0 for a row that is not there.
  int EntryScreen(int row) const;
  int EntryHelpId(int row) const;
  int EntryField(int row) const;
  // The chosen entry (double-click, Space, Enter).
  std::function<void()> OnChoose;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};
