#include "WelcomeScreens.h"

#include "Accessibility.h"
#include "FieldStore.h"
#include "Identifiers.h"
#include "LodgedReturn.h"
#include "PrivateFiles.h"
#include "ProgramIdentity.h"
#include "SaveOpen.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QFileInfo>
#include <QPushButton>

// ---- every welcome screen ------------------------------------------------------------------------

TWelcomeScreen::TWelcomeScreen(const TKitDeclaration& declaration, QWidget* owner) : TKitScreen(declaration, owner) {
  ShowCloseButton = true;
  for (TTextLbl* label : findChildren<TTextLbl*>()) {
    label->TagEvents().onScreenTag = [this](int id) { return ScreenTag(id); };
    label->Refresh();
  }
}

QString TWelcomeScreen::ScreenTag(int) const { return {}; }

void TWelcomeScreen::Shown() {
  if (!KeepInterviewHelp) Frame().SetMoreButtonVisible(false);
}

// ---- screens 1 and 2 -----------------------------------------------------------------------------

TNewFileScreen::TNewFileScreen(const TKitDeclaration& declaration, QWidget* owner)
    : TWelcomeScreen(declaration, owner) {
  TTaxEdit* name = FileNameEdit();
  TTaxEdit* tfn = TFNEdit();
  name->setMaxLength(32);
  name->SetValidChars(QStringLiteral("A..Z,a..z,0..9,-, "));
  // The name is kept in capitals, whichever way it was typed.
  connect(name, &QLineEdit::textChanged, name, [name](const QString& text) {
    const QString upper = text.toUpper();
    if (upper == text) return;
    const int cursor = name->cursorPosition();
    name->setText(upper);
    name->setCursorPosition(cursor);
  });
  tfn->setToolTip(QStringLiteral("Your TFN can be found on your last notice of assessment"));

  // In the mode a screen reader names the two boxes by the steps (without it, by their captions)
  // and meets the instructions and the two boxes in turn, as on every screen (the frame's
  // automatic order).
  if (VisionImpairedMode) {
    NameAfter(name, TVariableManager::ReplaceVariables(
                        QStringLiteral("Step 1. Enter a name for this file, for example JANE<@TaxYear>.")));
    NameAfter(tfn, QStringLiteral("Step 2. Enter the tax file number corresponding to this file"));
  }
}

QString TNewFileScreen::ScreenTag(int id) const { return id == 1 ? QStringLiteral("qivo") : QString(); }

bool TNewFileScreen::CheckValid() {
  if (Frame().MovingBack()) return true;
  using namespace NewFileMessages;
  TTaxEdit* name = FileNameEdit();
  TTaxEdit* tfn = TFNEdit();
  if (name->text().isEmpty()) return Refuse(NoFileName, name);
  const QString typedTFN = tfn->text().trimmed();
  if (typedTFN.isEmpty() || typedTFN == QLatin1String("0")) return Refuse(NoTFN, tfn);
  const QString digits = DigitsOnly(typedTFN);
  if (digits == QLatin1String("000000000")) return Refuse(ZeroTFN, tfn);
  if (digits.size() != 9) return Refuse(TFNLength, tfn);

  bool invalid = false, wrongExtension = false;
  QString fullName;
  try {
    CheckReturnFileName(name->text(), invalid, wrongExtension, fullName);
  } catch (const std::exception& e) {
    return Refuse(QString::fromStdString(e.what()), nullptr, mtError);
  }
  if (invalid) {
    return Refuse(wrongExtension ? WrongExtension : InvalidName, name, mtWarning);
  }
  const bool overwrite = QFileInfo::exists(fullName);
  // No is the default: Enter must not replace an existing return.
  if (overwrite && ShowMessageRequest({Overwrite, {}, mtConfirmation, mbYesNo, mbNo}) != mrYes) return false;

  // The new return file. The number is kept as leaving its box shows it ("123 456 782"), whether
  // the screen is left by Next or by a save, a print or a question with the cursor still in it.
  const QString storedTFN = FormatIdentifier(TIdentifierKind::TFN, tfn->text());
  SetFieldStr(1, storedTFN);
  SetFieldStr(930, name->text());
  // A new user may have no documents folder yet; it is made for the first return, 0700 as every
  // folder the program makes.
  MakePrivateFolder(QFileInfo(fullName).absolutePath());
  // A file that could not be written has been reported; the user stays to try again.
  if (!SaveReturnFile(fullName, false, true)) return false;
  FileDataLoaded = true;  // the read below takes the file's key from field 1
  CurrentFileName = fullName;
  if (overwrite && OverwriteSetsTypedPassword) TypedFilePassword = storedTFN;
  LoadReturnFile(CurrentFileName);
  if (ReturnLodged()) ShowLodgedMessage();
  return true;
}

TScreenSpec NewFileScreenSpec(bool backToExistingFiles) {
  TScreenSpec spec{
      .caption = "Starting a new qivo file",
      .help = 966,
      .texts = {"<T1>Starting a new <V1> file<T0>",
                "Your return is kept in a file of its own. Give the file a name and the tax "
                "file number of the person whose return it is."},
      .controls = {TextEntry(930, "1. Enter a name for this file"),
                   Amount(1, "2. Enter the tax file number corresponding to this file", ntTFN)},
      .notes = {"3. Click <T1>Next<T0> to create the file and start your return."},
      .onNext = GoToScreen(3),
  };
  if (backToExistingFiles) spec.notes.push_back("To open an existing file instead, click <T1>Back<T0>.");
  return spec;
}
