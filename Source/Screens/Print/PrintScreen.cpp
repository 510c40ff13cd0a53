/*
 * Builds the check boxes of two groups once, in the constructor, and those of the downloaded data
 * in Shown, from the pre-fill items of the return. A box's object name is its key: default
 * selection, lookup and the lists handed to the print job go by it. Both print buttons end in
 * RunPrint, which saves or reloads the return, refreshes derived fields, reads the checked names
 * and runs the job. DataModified is put back after each recalculation, so that derived values
 * alone do not mark the return as changed.
 */
#include "PrintScreen.h"

#include "FieldStore.h"
#include "FileDialogService.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "LodgedReturn.h"
#include "PrefillConfiguration.h"
#include "PrintDataPreparation.h"
#include "PrintPreview.h"
#include "ProgramIdentity.h"
#include "RecalcDerivedFields.h"
#include "SaveOpen.h"
#include "TextLbl.h"
#include "WordRoom.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {
// A starting width: LayoutGroups takes 284 (left) and 292 (right) from it as the least widths and
// widens a group where its words need more.
constexpr int kGroupWidth = 300;
constexpr int kBoxHeight = 18;
const QColor kCheckedColour(0x5A, 0xB3, 0x27);

// The screen's first text, and so the label TextLabel(0) gives; Shown replaces it with
// kLodgedBoxText for a lodged return.
constexpr const char* kYellowBoxText =
    "<X10>Before you print, select <T1>Lodgment<.> in the <T1>Menu bar<.> and then choose 'Start lodgment "
    "process', or click <T1>Lodgment<.> in the <T1>Navigator<.>, to check and correct any errors. This will ensure "
    "that your return is complete and ready for lodgment.";
// Once the return is lodged there is nothing left to check before printing.
constexpr const char* kLodgedBoxText =
    "<X10>Your return has been lodged and its file is locked to preserve your lodgment details. What you print "
    "here is your return as you lodged it.";

// The boxes come in the order they were added to the group, which gives both the order of the rows
// and the order of the names in the selection.
QList<QCheckBox*> Boxes(const QGroupBox* group) { return group->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly); }

// The name must be the key the caller will look the box up by. Top and width are provisional,
// since LayoutGroups places the boxes again.
QCheckBox* AddBox(QGroupBox* group, const QString& name, const QString& caption, int top, int width) {
  auto* box = new QCheckBox(caption, group);
  box->setObjectName(name);
  box->setGeometry(8, top, width, kBoxHeight);
  QFont font = box->font();
  font.setBold(true);
  box->setFont(font);
  // The box is also the context object, so the connection ends with it when the downloaded data is
  // rebuilt.
  QObject::connect(box, &QCheckBox::toggled, box, [box] { TPrint::SetItemColour(box); });
  // toggled is not sent for the state a box starts in, so the first colour is set by hand.
  TPrint::SetItemColour(box);
  return box;
}

// Callers pass enabled = false only together with checked = false; CheckedNames relies on that.
// setChecked sends toggled only on a change, hence the colour is set here in any case.
void SetBox(QCheckBox* box, bool checked, bool enabled) {
  box->setChecked(checked);
  box->setEnabled(enabled);
  TPrint::SetItemColour(box);
}

// "Select all" of a set of boxes: every box checked, a disabled one unchecked again.
void CheckAll(const QList<QCheckBox*>& boxes) {
  for (QCheckBox* b : boxes) {
    b->setChecked(true);
    // isEnabled() is also false while the group or the screen around it is disabled; the whole set
    // then ends unchecked.
    if (!b->isEnabled()) b->setChecked(false);
  }
}

void UncheckAll(const QList<QCheckBox*>& boxes) {
  for (QCheckBox* b : boxes) b->setChecked(false);
}

// Does not test whether a box is enabled: a disabled box stays out of the print only because
// SetBox's callers and CheckAll leave it unchecked.
QStringList CheckedNames(const QGroupBox* group) {
  QStringList names;
  for (QCheckBox* b : Boxes(group))
    if (b->isChecked()) names << b->objectName();
  return names;
}

TModalResult Ask(const QString& text) { return ShowMessageRequest({text, {}, mtConfirmation, mbYesNo, mbYes}); }
void Inform(const QString& text, TMsgDlgType type = mtInformation) { ShowMessageRequest({text, {}, type, mbOK, mbOK}); }
}  // namespace

// The downloaded data group starts without items, as these depend on the return; Shown adds them
// and lays the screen out again.
TPrint::TPrint(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
  ShowDeleteButton = true;
  ShowCloseButton = true;
  ContextStop = 103;
  if (TTextLbl* yellow = TextLabel(0)) yellow->setObjectName(QStringLiteral("YellowBoxLbl"));

  auto* heading = new QLabel(QStringLiteral(" Select the items to print"), this);
  heading->setObjectName(QStringLiteral("SelectItemsLbl"));
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);

  const auto group = [this](const char* name, const char* title) {
    auto* g = new QGroupBox(QLatin1String(title), this);
    g->setObjectName(QLatin1String(name));
    return g;
  };
  gbReturnForms = group("gbReturnForms", "Return forms");
  gbDownloadedData = group("gbDownloadedData", "Downloaded data");
  gbOtherItems = group("gbOtherItems", "Other items");
  int top = 22;
  for (const TPrintItem& item : ReturnFormItems()) {
    AddBox(gbReturnForms, QLatin1String(item.name), QString::fromUtf8(item.caption), top, kGroupWidth - 16);
    top += kBoxHeight;
  }
  top = 22;
  for (const TPrintItem& item : OtherPrintItems()) {
    AddBox(gbOtherItems, QLatin1String(item.name), QString::fromUtf8(item.caption), top, kGroupWidth - 16);
    top += kBoxHeight;
  }

  const auto button = [this](const char* name, const char* caption) {
    auto* b = new QPushButton(QLatin1String(caption), this);
    b->setObjectName(QLatin1String(name));
    return b;
  };
  // Alt and the underlined letter presses a button, where a letter is free of the menus and of the
  // frame's buttons (More, Back, Next); every letter of the others is taken.
  btnPreview = button("btnPreview", "Previe&w or print");
  btnSavePdf = button("btnSavePdf", "Save as PDF");
  btnPrintSetup = button("btnPrintSetup", "Printer set&up");
  btnCheck = button("btnCheck", "Select all");
  btnUnCheck = button("btnUnCheck", "Select none");
  connect(btnPreview, &QPushButton::clicked, this, &TPrint::btnPreviewClick);
  connect(btnSavePdf, &QPushButton::clicked, this, &TPrint::btnSavePdfClick);
  connect(btnPrintSetup, &QPushButton::clicked, this, &TPrint::btnPrinterClick);
  connect(btnCheck, &QPushButton::clicked, this, &TPrint::Button1Click);
  connect(btnUnCheck, &QPushButton::clicked, this, &TPrint::Button2Click);
  // btnAllClick reads these names: the prefix picks the group and the ending "All" tells checking
  // from unchecking, so a renamed button needs a change there too.
  for (auto [g, all, none] :
       {std::tuple{gbReturnForms, "btnRfAll", "btnRfNone"}, std::tuple{gbDownloadedData, "btnDdAll", "btnDdNone"},
        std::tuple{gbOtherItems, "btnOiAll", "btnOiNone"}}) {
    for (const char* name : {all, none}) {
      // Compares pointers, not text, which is enough because name is a copy of either all or none.
      auto* b = new QPushButton(name == all ? QStringLiteral("All") : QStringLiteral("None"), g);
      b->setObjectName(QLatin1String(name));
      b->resize(50, 22);
      connect(b, &QPushButton::clicked, this, [this, b] { btnAllClick(b); });
    }
  }
  LayoutGroups();
}

TPrint::~TPrint() = default;

void TPrint::SetItemColour(QCheckBox* box) {
  QPalette p = box->palette();
  const QColor colour = box->isChecked() ? kCheckedColour : QColor(Qt::black);
  // Both roles get the colour, so that it holds whichever of them the style draws the caption
  // with. setColor without a colour group covers the disabled state too.
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::ButtonText, colour);
  box->setPalette(p);
}

// Searches the groups in screen order, so if a name occurs twice the first box wins.
QCheckBox* TPrint::ItemBox(const QString& name) const {
  for (const QGroupBox* g : {gbReturnForms, gbDownloadedData, gbOtherItems})
    for (QCheckBox* b : Boxes(g))
      if (b->objectName() == name) return b;
  return nullptr;
}

TPrintSelection TPrint::Selection() const {
  return {CheckedNames(gbReturnForms), CheckedNames(gbDownloadedData), CheckedNames(gbOtherItems)};
}

// Works from the contents outwards: row height, items and buttons, group heights, group widths,
// and last the button row. It can run again at any time and must do so after boxes are added or
// the yellow text changes.
void TPrint::LayoutGroups() {
  const TTextLbl* yellow = TextLabel(0);
  int y = yellow ? yellow->geometry().bottom() + 10 : 8;
  if (auto* heading = findChild<QLabel*>(QStringLiteral("SelectItemsLbl"))) {
    heading->setGeometry(8, y, 300, 18);
    GrowToWords(heading);
    y += heading->height() + 4;
  }
  // The items one below the other, each row as high as a box's words need (18 pixels at least);
  // a group as wide as its longest item or its title needs, so that every word shows whole, with
  // its All and None buttons, each as wide as its word, below its items.
  int row = kBoxHeight;
  for (const QGroupBox* g : {gbReturnForms, gbDownloadedData, gbOtherItems})
    for (const QCheckBox* b : Boxes(g)) row = std::max(row, b->sizeHint().height());
  // A title font up to 15 pixels high leaves the first item at 22; one of 20 pixels moves it to
  // 27.
  const int titleTop = 22 + std::max(0, gbReturnForms->fontMetrics().height() - 15);
  // Returns the height the group needs. With three items, rows of 18 and a first top of 22, the
  // buttons stand at 82, end at 103 when 22 high, and the group becomes 110 high.
  const auto placeItems = [&](QGroupBox* g, const char* all, const char* none) {
    int top = titleTop;
    for (QCheckBox* b : Boxes(g)) {
      b->setGeometry(8, top, b->width(), row);
      top += row;
    }
    auto* allButton = g->findChild<QPushButton*>(QLatin1String(all));
    auto* noneButton = g->findChild<QPushButton*>(QLatin1String(none));
    for (QPushButton* b : {allButton, noneButton}) {
      b->resize(50, 22);
      GrowToWords(b);
    }
    allButton->move(8, top + 6);
    // An All button 50 wide ends at 57, which puts None at 64; a wider one pushes None to the
    // right.
    noneButton->move(std::max(64, allButton->geometry().right() + 7), top + 6);
    return std::max(allButton->geometry().bottom(), noneButton->geometry().bottom()) + 7;
  };
  // Gives the groups listed one common width, the largest any of them needs, and stretches their
  // boxes to it less 8 pixels on each side. It reads the right edges of the All and None buttons,
  // so placeItems must have run for these groups first.
  const auto groupWidth = [](std::initializer_list<const QGroupBox*> groups, int least) {
    int width = least;
    for (const QGroupBox* g : groups) {
      width = std::max(width, g->fontMetrics().horizontalAdvance(g->title()) + 24);
      for (const QCheckBox* b : Boxes(g)) width = std::max(width, b->sizeHint().width() + 16);
      for (const QPushButton* b : g->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        width = std::max(width, b->geometry().right() + 9);
    }
    for (const QGroupBox* g : groups)
      for (QCheckBox* b : Boxes(g)) b->resize(width - 16, b->height());
    return width;
  };
  const int returnFormsHeight = placeItems(gbReturnForms, "btnRfAll", "btnRfNone");
  const int otherItemsHeight = placeItems(gbOtherItems, "btnOiAll", "btnOiNone");
  // At least as high as a group of four items: with rows of 18 and a first top of 22 that is 128,
  // even when fewer items are listed.
  const int downloadedHeight = std::max(placeItems(gbDownloadedData, "btnDdAll", "btnDdNone"), titleTop + row * 4 + 34);
  const int left = groupWidth({gbReturnForms, gbOtherItems}, kGroupWidth - 16);
  const int right = groupWidth({gbDownloadedData}, kGroupWidth - 8);
  gbReturnForms->setGeometry(8, y, left, returnFormsHeight);
  gbOtherItems->setGeometry(8, gbReturnForms->geometry().bottom() + 8, left, otherItemsHeight);
  // The left groups start at 8, so adding 16 to their width leaves a gap of 8 between the columns.
  gbDownloadedData->setGeometry(left + 16, y, right, downloadedHeight);
  // The buttons in a row below the groups, each as large as its words (120 and 100 wide at least).
  int by = std::max(gbOtherItems->geometry().bottom(), gbDownloadedData->geometry().bottom()) + 10;
  int x = 8, buttonHeight = 26;
  // Two passes: the first finds the greatest height any button needs, the second places them all
  // with that height.
  for (QPushButton* b : {btnPreview, btnSavePdf, btnPrintSetup, btnCheck, btnUnCheck}) {
    b->resize(b == btnPreview ? 120 : 100, 26);
    buttonHeight = std::max(buttonHeight, GrowToWords(b).height() + 26);
  }
  for (QPushButton* b : {btnPreview, btnSavePdf, btnPrintSetup, btnCheck, btnUnCheck}) {
    b->setGeometry(x, by, b->width(), buttonHeight);
    x += b->width() + 6;
  }
  // Only ever grows the screen; a later layout with fewer items leaves the height as it is.
  resize(width(), std::max(height(), by + buttonHeight + 14));
}

// Each call puts the ticks back to their defaults. The layout comes last because the yellow text
// and the downloaded items may both have changed size by then.
void TPrint::Shown() {
  if (TTextLbl* yellow = TextLabel(0); yellow && ReturnLodged()) yellow->SetText(QString::fromUtf8(kLodgedBoxText));
  if (VisionImpairedMode)
    if (TTextLbl* yellow = TextLabel(0)) {
      // Makes the notice a tab stop just before the return forms, so that it can be reached from
      // the keyboard.
      yellow->setFocusPolicy(Qt::TabFocus);
      setTabOrder(yellow, gbReturnForms);
    }
  {
    // The totals are the return's own derivation, not a change to save.
    const bool modified = DataModified;
    RecalcDerivedFields();
    PrepareSalaryScheduleList();
    DataModified = modified;
  }
  SetDefaultPrintSelection();
  // An exception can come after some boxes were already made; the handler deletes them all, so no
  // half-built list remains.
  try {
    BuildDownloadedDataItems();
    SetDownloadedDataItemStates();
  } catch (const std::exception&) {
    // The return's copy of the pre-fill configuration cannot be read: no downloaded data is
    // offered, and the user is told once.
    qDeleteAll(Boxes(gbDownloadedData));
    SetBox(AddBox(gbDownloadedData, QLatin1String(kCarryForwardReminderItem),
                  QStringLiteral("Reminder – Carry forward capital losses"), 22, 290),
           false, false);
    Inform(QStringLiteral("The pre-fill information stored with this return cannot be read, so its downloaded "
                          "data cannot be printed."),
           mtWarning);
  }
  LayoutGroups();
}

// Leaves out the downloaded data, whose boxes can be disabled and get their state from
// SetDownloadedDataItemStates.
void TPrint::SetDefaultPrintSelection() {
  for (const QGroupBox* g : {gbReturnForms, gbOtherItems})
    for (QCheckBox* b : Boxes(g)) SetBox(b, DefaultPrintSelection(b->objectName()), true);
}

void TPrint::BuildDownloadedDataItems() {
  // Boxes returns a list of its own, so deleting the children while walking it does no harm.
  qDeleteAll(Boxes(gbDownloadedData));
  int top = 22;
  for (const TPrefillDataItem& item : PrefillDataItems()) {
    const QString& c = item.itemClass;
    // Only the exact text "false" hides an item; an empty or different value leaves it listed.
    if (c.isEmpty() || c == QLatin1String("TComplianceProfilingPrefill") || c == QLatin1String("TDeductionsPrefill") ||
        c == QLatin1String("TBabyBonusPrefill") || item.showInSummaryScreen == QLatin1String("false"))
      continue;
    // A child added to a parent that is already visible stays hidden until it is shown.
    AddBox(gbDownloadedData, c, item.description, top, 290)->show();
    top += kBoxHeight;
  }
  // The reminder is not one of the pre-fill items, so it is added last, whatever the list holds.
  AddBox(gbDownloadedData, QLatin1String(kCarryForwardReminderItem),
         QStringLiteral("Reminder – Carry forward capital losses"), top, 290)
      ->show();
}

void TPrint::SetDownloadedDataItemStates() {
  // Must live as long as the hash below, which keeps pointers into this vector.
  const std::vector<TPrefillDataItem> items = PrefillDataItems();
  // The first item of each class decides its box.
  QHash<QString, const TPrefillDataItem*> first;
  for (const TPrefillDataItem& item : items)
    if (!first.contains(item.itemClass)) first.insert(item.itemClass, &item);
  for (QCheckBox* box : Boxes(gbDownloadedData)) {
    if (box->objectName() == QLatin1String(kCarryForwardReminderItem)) {
      const bool data = InformationOnlyItemHasData(QStringLiteral("TCarryForwardCapitalLosses"));
      SetBox(box, data, data);
      continue;
    }
    // Matched by its caption, which is the item's description, so a reworded description would end
    // this case. Without field 2592 checked the box is off, whatever the item's status.
    if (box->text() == QLatin1String("Rental property address details") && !FieldChecked(2592)) {
      SetBox(box, false, false);
      continue;
    }
    bool on = false;
    if (const TPrefillDataItem* item = first.value(box->objectName())) {
      // An empty status becomes -1 and one that is not a number becomes 0; both leave the box off.
      const int status = item->prefillStatus.isEmpty() ? -1 : item->prefillStatus.toInt();
      bool tagged = false;
      const int segment = item->messageSegmentTag.toInt(&tagged);
      // Status 2 turns the box on by itself. Status 4 with the tag "120" does so only if field 120
      // is not empty, and with a tag that is no number it does not. Status 5 leaves it off.
      on = (status >= 1 && status <= 3) || ((status == 4 || status == 6) && tagged && FieldNotEmpty(segment));
    }
    SetBox(box, on, on);
  }
}

void TPrint::Button1Click() {
  for (const QGroupBox* g : {gbReturnForms, gbDownloadedData, gbOtherItems}) CheckAll(Boxes(g));
}

void TPrint::Button2Click() {
  for (const QGroupBox* g : {gbReturnForms, gbDownloadedData, gbOtherItems}) UncheckAll(Boxes(g));
}

// A name with neither of the two prefixes falls through to the other items.
void TPrint::btnAllClick(QPushButton* button) {
  const QString name = button->objectName();
  QGroupBox* g = name.startsWith(QLatin1String("btnRf"))   ? gbReturnForms
                 : name.startsWith(QLatin1String("btnDd")) ? gbDownloadedData
                                                           : gbOtherItems;
  if (name.endsWith(QLatin1String("All")))
    CheckAll(Boxes(g));
  else
    UncheckAll(Boxes(g));
}

void TPrint::btnPrinterClick() { RunPrinterSetup(this); }

bool TPrint::SaveBeforePrinting() {
  if (ReturnLodged() && DataModified) {
    const QString text = QStringLiteral(
        "This data file has been lodged and is locked to preserve your lodgment details.\r\n\r\n"
        "Any changes made to this file cannot be saved or printed.\r\n\r\n"
        "Your data will now be re-loaded from the saved file.\r\n\r\n"
        "Do you wish to continue?");
    // Any answer but Yes stops the print and leaves the changes in memory.
    if (Ask(text) != mrYes) return false;
    // Field 1 is read from the return still in memory, so this has to come before the load.
    TypedFilePassword = DigitsOnly(GetFieldStr(1));
    const int result = LoadReturnFile(CurrentFileName);
    TypedFilePassword.clear();
    if (result == rfLoaded) {
      SetPositionToScreen(8103);
    }
    return true;
  }
  // A return that has never been saved has no file to bring up to date, and a lodged one keeps
  // its file as it was lodged.
  if (ReturnLodged() || CurrentFileName.isEmpty()) return true;
  // DataModified is cleared only when the save succeeds, so changes that did not reach the file
  // stay marked.
  if (SaveReturnFile(CurrentFileName, false, true)) DataModified = false;
  return true;
}

void TPrint::RunPrint(const QString& pdfFile) {
  // Comes before everything else because it may reload the return, and the fields and the
  // selection are read after that.
  if (!SaveBeforePrinting()) return;
  {
    const bool modified = DataModified;
    RecalcDerivedFields();
    const QString reference = GetFieldStr(1479).trimmed();
    // Field 1715 is derived from 1479 at each print; clearing it in the other case keeps an
    // earlier reference from being printed.
    if (FieldNotEmpty(1479))
      SetFieldStr(1715, QStringLiteral("Lodgment Ref No:  ") + reference);
    else
      ClearField(1715);
    DataModified = modified;
  }
  const TPrintSelection selection = Selection();
  // Created at the first print and kept for later ones, which is why destination and file name are
  // set anew each time.
  if (!FData) FData = std::make_unique<TPrintedFormsData>();
  // Keeps a second print from being started while this one runs.
  btnPreview->setEnabled(false);
  btnSavePdf->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Its destructor runs on every way out from here, the early return included, so cursor and
  // buttons always come back.
  struct TRestore {
    TPrint* screen;
    ~TRestore() {
      QApplication::restoreOverrideCursor();
      screen->btnPreview->setEnabled(true);
      screen->btnSavePdf->setEnabled(true);
    }
  } restore{this};
  TReportSystem& system = FData->QivoRvSystem;
  system.DefaultDest = pdfFile.isEmpty() ? TReportDestination::Preview : TReportDestination::File;
  system.OutputFileName = pdfFile;
  QString error;
  bool ok = false;
  try {
    ok = RunPrintScreenJob(*FData, selection, &error);
  } catch (const std::exception& e) {
    error = QString::fromLocal8Bit(e.what());
  }
  if (!ok) {
    // Swaps the wait cursor for an arrow while the message is open. One override is still in place
    // afterwards, the one TRestore takes off.
    QApplication::restoreOverrideCursor();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    Inform(QStringLiteral("The printed forms could not be prepared: ") + error, mtError);
    return;
  }
  if (!pdfFile.isEmpty())
    Inform(QStringLiteral("Your printed forms were saved as %1.").arg(QDir::toNativeSeparators(pdfFile)));
}

void TPrint::btnPreviewClick() { RunPrint(QString()); }

void TPrint::btnSavePdfClick() {
  IFileDialogService* dialogs = GetFileDialogService();
  if (!dialogs) return;
  TFileDialogRequest request;
  request.caption = QStringLiteral("Save as PDF");
  if (!CurrentFileName.isEmpty()) {
    request.folder = QFileInfo(CurrentFileName).absolutePath();
  } else {
    // GetMyDocumentsFolder may throw; the home folder then serves as the starting point.
    try {
      request.folder = GetMyDocumentsFolder();
    } catch (const std::exception&) {
      request.folder = QDir::homePath();
    }
  }
  // completeBaseName drops only the last suffix: "my.return.tax" is offered as "my.return.pdf".
  request.fileName = CurrentFileName.isEmpty() ? QStringLiteral("Tax return 2010.pdf")
                                               : QFileInfo(CurrentFileName).completeBaseName() + QStringLiteral(".pdf");
  request.filter = QStringLiteral("PDF files|*.pdf");
  request.defaultExtension = QStringLiteral("pdf");
  QString file = dialogs->GetSaveFileName(request);
  if (file.isEmpty()) return;
  // Added only when the name has no suffix at all: "return" becomes "return.pdf", while
  // "return.v2" stays as typed.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".pdf");
  RunPrint(file);
}

QIVO_REGISTER_KIT_SCREEN(TPrint, TKitKind::Information,
                         {
                             .caption = "Preview or print",
                             .help = 902,
                             .texts = {kYellowBoxText},
                         });
