#pragma once
// The first screens of the interview: the introduction for vision-impaired users, the update
// reminder, the choice between an existing return file and a new one, the naming of a new
// return file (which creates it on disk) and the information screens that lead on to the
// personal details.

#include "ScreenKit.h"

#include <QString>

// The base of the welcome screens: every one offers the Close button, most hide the frame's
// interview-help button, and the screen tags of their texts are answered by ScreenTag.
class TWelcomeScreen : public TKitScreen {
 public:
  TWelcomeScreen(const TKitDeclaration& declaration, QWidget* owner);

  // The text a screen tag ("<Vn>") of the screen's texts stands for; empty when unknown.
  virtual QString ScreenTag(int id) const;

 protected:
  void Shown() override;
  // Set by screens that keep the interview-help button.
  bool KeepInterviewHelp = false;
};

// The declaration of screens 1 and 2; screen 2 also tells the user that Back leads to the
// existing files.
TScreenSpec NewFileScreenSpec(bool backToExistingFiles);

// Screens 1 and 2: a name and a tax file number for a new return; leaving with Next runs the
// new-file check, which creates the file.
class TNewFileScreen : public TWelcomeScreen {
 public:
  TNewFileScreen(const TKitDeclaration& declaration, QWidget* owner);

  QString ScreenTag(int id) const override;
  TTaxEdit* FileNameEdit() const { return EditFor(930); }
  TTaxEdit* TFNEdit() const { return EditFor(1); }

 protected:
  bool CheckValid() override;
  // Screen 2: overwriting a file takes the typed number as the file's password for the read.
  bool OverwriteSetsTypedPassword = false;
};

// The message texts of the new-file check.
namespace NewFileMessages {
inline const QString NoFileName = QStringLiteral("A file name must be entered before you can continue.");
inline const QString NoTFN = QStringLiteral("A tax file number must be entered before you can continue.");
inline const QString ZeroTFN = QStringLiteral("The tax file number entered is incorrect.");
inline const QString TFNLength = QStringLiteral("The tax file number entered must be nine numbers in length.");
inline const QString WrongExtension = QStringLiteral("The file extension must be .TAX");
inline const QString InvalidName = QStringLiteral("Invalid file name.");
inline const QString Overwrite = QStringLiteral("File exists – overwrite?");
}  // namespace NewFileMessages
