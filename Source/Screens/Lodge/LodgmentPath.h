#pragma once
// What the screens of the lodgment path share: the end of the interview, the declaration, the
// verification of the taxpayer with the verification service, the transmit screen and the
// screens of its results (pages 80 and 82; the two verification forms also serve page 3).

#include "ScreenKit.h"
#include "ScreenNavigationConfig.h"  // SetInterviewPosition

#include "QivoVerify.h"

#include <QString>

class QPushButton;
class TTaxEdit;

inline constexpr int kLodgmentPage = 82;
inline constexpr int kPrefillPage = 3;

// Hides the interview frame's help button for the screen shown.
void HideInterviewHelp();
// The display text of a field, safe to put into label mark-up.
QString FieldMarkup(int field);
// The password screens (317 on the pre-fill page, 8211 on the lodgment page) show the password
// the ZRV issued, in the clear, to its owner: the lines "Password:", "Name:" and "Date of
// birth:" in their text label 2, for the person to write down or print ("&Print": a page with
// the screen's caption and texts). The password stays in memory (SessionPIC); the screens that
// need it later ask for it typed (319, 392, 8213).
class TIssuedPasswordScreen : public TKitScreen {
 public:
  TIssuedPasswordScreen(const TKitDeclaration& declaration, QWidget* owner);

 protected:
  // Shows the details with the name given (plain text) and lays the texts and the Print button
  // out one below the other.
  void ShowDetails(const QString& name);

 private:
  void Print();
  QPushButton* FPrintButton = nullptr;
  QStringList FDetails;
};
// The edit of a typed password (319, 8213): only the characters of a password (the digits and
// the letters A to F), shown in capitals and in the clear.
void MakePasswordEdit(TTaxEdit* edit);
// The characters of the verification forms' names and e-mail addresses.
inline const QString kVerificationNameCharacters = QStringLiteral("A..Z,a..z,0..9,-, ,'");
inline const QString kVerificationEmailCharacters =
    QStringLiteral("A..Z,a..z,0..9, ,`,!,@,#,$,%,&,(,),_,-,=,{,},[,],\\,;,:,',\",.,?,/,,,|");
// The full personal titles, for the title lists of the verification forms.
QStringList FullTitleList();
// The "Change" button of the verification forms: it leaves the form unchecked for the screen
// that corrects the tax file number or the date of birth (325 on the pre-fill page, else 8221).
void AddChangeIdentityButton(TKitScreen& screen);
// The check of an e-mail address on the verification forms (an empty address passes).
bool VerificationEmailValid(const QString& address);
inline const QString kEmailMessage = QStringLiteral(
    "Enter a valid e-mail address, for example name@example.com, or leave the field blank if you do not have "
    "one.");
// The address of the return as the verification service wants it (fields 11 to 16; a postcode
// "9999" and state "VIC" for an overseas address without them).
void FillRegistrationAddress(TRegistrationInput& input);
// The two contact-number rules of the verification forms; the message of the first that fails.
QString ContactNumberProblem(const QString& areaCode, const QString& phone);

// The identity steps of the proof-of-identity and shared-secret forms: the box of an
// authentication error, and where a lock-out or an unmatched identity leads (8206 or 312; 8225
// or 330).
void ShowAuthenticationError(const QString& code, const QString& message);
int LockoutSubScreen();
int IdentityNotMatchedSubScreen();

// Where the answer of VerifyTFN leads from the introduction to verification (8205, or 311 on
// the pre-fill page): the sub-screens of its outcomes. Field 1484 records whether the taxpayer
// lodges for the first time.
struct TVerifyTFNTargets {
  int lockout;          // five passwords or more issued before
  int proofOfIdentity;  // a first-time lodger whose identity service is enabled and available
  int notMatched;       // a first-time lodger with neither (field 2667 checked)
  int notPriorLodger;   // a first-time lodger whose service is available only (history entry dropped)
  int noticeQuestion;   // a prior lodger whose identity service is enabled
  int priorLodger;      // a prior lodger otherwise
  bool dropForPrior;    // ... with the last history entry dropped
  int notOnDatabase;    // code 2081
};
void RouteVerifyTFN(TQivoVerify& verify, const TVerifyTFNTargets& targets);

// Runs a verification exchange (status "Verifying your identity" and the progress) with the
// operation on a set-up client; false when it never got an answer to act on (the notice was
// refused, the call failed, or a service message stopped it).
bool RunVerification(const QString& statusText, const std::function<void(TQivoVerify&)>& operation,
                     const std::function<void(TQivoVerify&)>& answered);

// Verification with a notice of assessment (NOAAuthentication) from the verification forms
// 8207/313 and 8208/314, after their Next hook moved on one sub-screen: a success keeps the
// password for the session and moves on successStep; code 2001 moves by lockoutStep to the
// lock-out; 3067 leads to the update offer; other codes are shown (5041 as the service's warning
// where warn5041). True when the form may be left.
bool RunNoticeVerification(const TRegistrationInput& input, int successStep, int lockoutStep, bool warn5041);

// What a proof-of-identity or shared-secret answer with code 0 says.
enum class TZeroReply { Matched, Refused, Unlisted };
// The identity step of the proof-of-identity and shared-secret forms: the call, then by its
// answer: code 0 as onZero reads it (an unlisted answer shows its first process message), 2001
// the lock-out, notMatchedCode the "identity not matched" screen with notMatchedFlag checked,
// 3067 the update offer after the error box, any other code the error box. True when the form
// may be left (a match or a move).
bool RunIdentityStep(const std::function<void(TQivoVerify&)>& call,
                     const std::function<TZeroReply(TQivoVerify&)>& onZero, int notMatchedCode, int notMatchedFlag);

// The details of a taxpayer who has not lodged before, on the verification forms 8207/313 and
// 8222/327: title list, names, contact numbers and e-mail, filled from the return when shown,
// checked on Next (a navigator choice or Back passes unchecked) and stored as the verification
// record before the service is asked; a step that neither matched nor moved puts the record
// back.
// The entries of such a form, the title list named `titleList`, and the note below them.
std::vector<TKitControl> IdentityDetailsControls(const char* titleList);
extern const char* const kIdentityDetailsNote;

class TIdentityDetailsForm : public TKitScreen {
 public:
  TIdentityDetailsForm(const TKitDeclaration& declaration, QWidget* owner, const char* titleList);

 protected:
  void Shown() override;
  void NextClicked() override;
  bool CheckValid() override;
  // The service step; true when the form may be left.
  virtual bool Verify() = 0;
  TTaxEdit* Edit(const char* name) const { return Named<TTaxEdit>(name); }
  // The registration input of the form's entries and the return's address.
  TRegistrationInput Input() const;

 private:
  void StoreEntries();
  const char* FTitleList;
  QString FTfn, FDateOfBirth;
  bool FByNavigator = false;
};
