#pragma once
// Screen 8103, "Preview or print": every printable part of the return as a check box in three
// groups (return forms, downloaded data, other items), preselected where the return holds
// data. "Preview or print" saves the return and prints the checked items in a fixed order into
// the preview window, from which the user prints; "Save as PDF" writes the same pages to a PDF
// file the user names.

#include "PrintRun.h"
#include "ScreenKit.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QPushButton;

class TPrint : public TKitScreen {
  Q_OBJECT
 public:
  TPrint(const TKitDeclaration& declaration, QWidget* owner);
  ~TPrint() override;

  // The check box of an item (its report's name); null when the screen has none.
  QCheckBox* ItemBox(const QString& name) const;
  // The checked items, group by group, in control order.
  TPrintSelection Selection() const;

  // Handlers of the screen's buttons.
  void btnPreviewClick();
  void btnSavePdfClick();
  void btnPrinterClick();
  void Button1Click();  // Select all
  void Button2Click();  // Select none
  void btnAllClick(QPushButton* button);

  // The caption colour of a checked box: RGB(0x5A, 0xB3, 0x27); black otherwise.
  static void SetItemColour(QCheckBox* box);

  QGroupBox *gbReturnForms = nullptr, *gbDownloadedData = nullptr, *gbOtherItems = nullptr;
  QPushButton *btnPreview = nullptr, *btnSavePdf = nullptr, *btnPrintSetup = nullptr;
  QPushButton *btnCheck = nullptr, *btnUnCheck = nullptr;

 protected:
  void Shown() override;

 private:
  void SetDefaultPrintSelection();
  void BuildDownloadedDataItems();
  void SetDownloadedDataItemStates();
  void LayoutGroups();
  // Saves the return (or reloads a lodged one) before printing; false when the user stopped.
  bool SaveBeforePrinting();
  // Prints the checked items to the preview, or to `pdfFile` when it is not empty.
  void RunPrint(const QString& pdfFile);

  std::unique_ptr<TPrintedFormsData> FData;
};
