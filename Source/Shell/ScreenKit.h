#pragma once
// The screen kit: most question screens are one of a few kinds, and a screen of such a kind is
// declared as one compact row plus the hooks that are really its own.
//
//   // Item 2: Yes goes on to the table; No offers to delete the item's fields.
//   QIVO_KIT_SCREEN(TYesNoScreen, TQ03_10, {
//       .caption = ItemScreenCaption("2"),
//       .help = 119,
//       .texts = {"<T1>Did you receive any income from working ...?<T0>"},
//       .deletion = {405, 55, 56},
//       .onNo = DeleteItemThen(NextPage()),
//   });
//
// The declaration registers the class name with the screen registry; the screen table names
// the numbers it stands under. The spec is made when it is first read, not as the program starts. The kit lays the
// controls out top to bottom (texts, bound controls, table, notes), binds every control to its field by number (the
// frame fills and saves them), sets the frame's buttons for the kind and registers the hooks. Screens with real
// behaviour derive a class from TKitScreen and override its virtual hooks; they register with
// QIVO_REGISTER_KIT_SCREEN. See docs/screen-kit.md.

#include "ChildForm.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "TaxEdit.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class TKitDeclaration;
class QLabel;
class TTextLbl;
class TXGrid;
class TXGridTotals;
class TKitScreen;

// ---- moves -------------------------------------------------------------------------------------
// A move sets the next position (and may do the item's work first). After a Yes or No move the
// kit posts the show-screen message; after a Next move the frame shows the position itself.
using TScreenMove = std::function<void(TKitScreen& screen)>;

TScreenMove NextSubScreen();         // sub-screen + 1
TScreenMove NextPage();              // page + 1, sub-screen 1
TScreenMove GoToSubScreen(int sub);  // same page
TScreenMove GoToScreen(int screenNumber);
// Runs `first`, then `then`.
TScreenMove Then(TScreenMove first, TScreenMove then);
// The No answer of an item: offers to delete the screen's deletion list (the standard
// question); when the fields are empty or the user agreed the screen is marked reviewed; in
// either case it moves on.
TScreenMove DeleteItemThen(TScreenMove then);

// ---- bound controls and the groups of a form ------------------------------------------------------
// Each entry of `controls` is one row (a group: several rows) laid out top to bottom: a caption
// in the caption column on the left, the control beside it. Every control is bound to its field
// by number; the frame loads it when the screen is shown and saves it when the screen is left.
enum class TKitControlKind {
  Amount,
  Text,
  Check,
  Combo,
  Display,
  Memo,
  Paragraph,     // a mark-up text among the rows, as wide as the form
  Names,         // a person's name: family name, first given name, other given names
  Address,       // an address: two lines, suburb or town, state, postcode, country
  TickPair,      // two tick boxes answering one question
  ListPair,      // the same answer chosen from a list of the two entries
  DateRange,     // a period: From and To dates on one row
  TwoLevelList,  // a list, and a list of the sub-entries of the entry chosen in it
  Radio,         // one of a set of choices (the radio buttons of a screen exclude each other)
};

struct TKitControl {
  TKitControlKind kind = TKitControlKind::Amount;
  int field = 0;
  const char* label = "";
  TNumericType numericType = ntCurrency;
  // What the box's datum is as the lodgment lodges it (atDollar: whole dollars without a sign, ...),
  // where the field's tag does not say; atNone: as the kind and the field's tag say.
  TZRVDataType zrvDataType = atNone;
  int maxLength = 0;
  std::vector<const char*> items;  // combo box entries
  int width = 0;                   // 0: the kind's default
  const char* name = nullptr;      // object name (defaults to "Field<n>"); a group's name prefix
  // Groups: the further fields (a pair's second answer, a name's first and other given names, a
  // period's To date, the second list) and the captions of their parts (a pair's two answers).
  std::vector<int> fields;
  std::vector<const char*> parts;
  const char* boxText = nullptr;   // a tick box's own text
  const char* note = nullptr;      // a mark-up note beside the control
  const char* noteName = nullptr;  // its object name (defaults to the control's name + "Note")
  // The entries of a list made as the screen is made (a two-level list's first list), and the
  // sub-entries of an entry.
  std::function<QStringList()> entries;
  std::function<QStringList(const QString& entry)> subEntries;
  // The row is shown only when this holds as the screen is made (else hidden, taking no room).
  std::function<bool()> shownWhen;
  // A tick box that stands on the row before it, after that row's last control.
  bool beside = false;

  // Modifiers for a declaration: TextEntry(0, "E-mail address", 76).Named("EmailEdit").
  TKitControl Named(const char* objectName) const;
  TKitControl Width(int pixels) const;
  // The most characters the box takes (an amount's width where it is not its kind's common one).
  TKitControl MaxLength(int characters) const;
  TKitControl WithNote(const char* markup, const char* objectName = nullptr) const;
  TKitControl OnlyWhen(std::function<bool()> condition) const;
  TKitControl WithEntries(std::function<QStringList()> listEntries) const;
  TKitControl Beside() const;
};

// A box of an amount or a number. A box of money declared without a width (MaxLength) takes the common
// width of its kind, DefaultAmountMaxLength.
TKitControl Amount(int field, const char* label, TNumericType type = ntCurrency);
// The common width of a box of money: whole dollars 8 characters, dollars and cents 11 (8 digits, the
// point and the cents); 0 for a box of another kind (a count, a date).
int DefaultAmountMaxLength(TNumericType type, TZRVDataType zrvDataType = atNone);
TKitControl TextEntry(int field, const char* label, int maxLength = 0);
// A date "dd/mm/yyyy".
TKitControl DateEntry(int field, const char* label);
// A tick box; with boxText and no label it stands at the left margin with its own text.
TKitControl Check(int field, const char* label, const char* boxText = nullptr);
// A radio button with its own text; the radio buttons of a screen exclude each other. Without a
// label it stands at the left margin.
TKitControl Radio(int field, const char* label, const char* boxText);
// A drop-down list; maxLength characters of the chosen entry are stored (0 stores nothing).
TKitControl Combo(int field, const char* label, std::vector<const char*> items, int maxLength);
// A read-only display of a field's value.
TKitControl FieldDisplay(int field, const char* label);
TKitControl Memo(int field, const char* label);
// A mark-up text among the rows (a lead-in to the rows below it), as wide as the form.
TKitControl Paragraph(const char* markup);

// A person's name in three rows: family name (30 characters), first given name (15) and other
// given names (30), each taking the characters of names. Edits FamilyNameEdit, FirstNameEdit,
// OtherNamesEdit (captions ...Lbl).
TKitControl NameRows(int familyField, int firstField, int othersField);
// An address bound to six consecutive fields from firstField: line 1 and 2 (38 characters),
// suburb or town (27), state (a list of the states and territories; typing picks by prefix),
// postcode (4 digits) and country (20). Controls <prefix>Line1, <prefix>Line2,
// <prefix>Suburb, <prefix>State, <prefix>Postcode, <prefix>Country. TKitScreen::Address
// reads and fills them.
TKitControl AddressBlock(int firstField, const char* prefix);
// One question answered by two tick boxes: ticking one unticks the other, both may be unticked,
// and each click records the answer in the two check fields at once. The row's name prefixes
// the boxes: Named("Changed") gives ChangedYesCheckBox and ChangedNoCheckBox.
TKitControl TickPair(const char* question, int firstField, const char* first, int secondField, const char* second);
// The same answer chosen from a list of the two entries (<name>ComboBox); two hidden tick
// boxes bound to the fields hold it (<name><entry>CheckBox). Choosing records it at once.
TKitControl ListPair(const char* question, int firstField, const char* first, int secondField, const char* second);
// A period on one row: "From" and "To" dates (<name>FromEdit, <name>ToEdit; name "Date").
TKitControl DateRange(const char* label, int fromField, int toField);
// Two lists (<name>1ComboBox, <name>2ComboBox): choosing in the first fills the second with the
// sub-entries of the entry chosen, and disables it when there are none; Backspace or space
// clears a list's choice. With fields the lists are bound and store the whole entry; without,
// the screen reads and stores them itself. Without a label the lists stand at the left margin.
TKitControl TwoLevelList(const char* label, std::function<QStringList()> entries,
                         std::function<QStringList(const QString& entry)> subEntries, int field = 0, int subField = 0);

// The controls of an address block.
struct TKitAddress {
  TTaxEdit* line1 = nullptr;
  TTaxEdit* line2 = nullptr;
  TTaxEdit* suburb = nullptr;
  QComboBox* state = nullptr;
  TTaxEdit* postcode = nullptr;
  TTaxEdit* country = nullptr;
  QWidget* Control(int index) const;  // 0 to 5 in the order above
  // The text of a part as it would be stored; a state not on the list chooses none.
  QString Text(int index) const;
  void SetText(int index, const QString& text) const;
  bool IsBlank() const;
};
// The states and territories of the address blocks.
QStringList AddressStateNames();

// ---- tables ------------------------------------------------------------------------------------
struct TKitTable {
  int field = 0;                     // the list field that holds the rows
  std::vector<const char*> columns;  // definition lines of the grid control
  std::vector<int> widths;           // column widths (0 hides a column)
  int rows = 6;                      // rows shown, heading included
  int titleLines = 1;
  bool totals = false;    // a totals bar under the table
  int selectColumn = -1;  // the tick column of "Select to delete" (multi-delete)
  // Field := total of a column, written whenever the screen is left or saved (a zero total of
  // entered zeros stores 0.0011).
  std::vector<std::pair<int, int>> totalFields;  // {field, column}
  // Pre-filled table pattern (TPrefilledTableScreen).
  int keyColumn = 0;
  int flagColumn = -1;
  int sourceColumn = -1;
  const char* prefilledNotice = nullptr;  // shown while the table holds downloaded rows
  // The column of a downloaded row whose changed text is put back after an edit (besides the
  // source column); -1: the key column.
  int protectedColumn = -1;
  // Typing steps: typing into the key column, and into the flag column or right of it, of a
  // downloaded row is refused, and so is Delete in the key column. Tables whose downloaded
  // rows may be amended (the salary table) turn them off.
  bool keyPressSteps = true;
  // Tab out of this column of a manual row checks the cell and goes on to the key column of the
  // next row; -1: the column before the flag column.
  int manualRowLastColumn = -1;
  // A row counts as begun (and gets the manual defaults) when any cell holds something;
  // otherwise when its key column does.
  bool enterAnyColumn = false;
  // Edits of downloaded rows are checked from the start; otherwise only once the screen has
  // appended the blank row below downloaded rows when shown.
  bool alwaysArmed = false;
  // The column entered when the focus comes into the table (TXGrid::EnterColumn); -1: the first
  // column that takes the cursor.
  int enterColumn = -1;
  // The key column keeps its declared width when the screen is too narrow for every column: the
  // other columns give, and what then does not fit is reached by scrolling sideways.
  bool keyKeepsWidth = false;
  // The entries a drop-down column's list may offer besides its declared ones (a list its screen
  // makes as the list drops down), {column, entries}: the column is as wide as the widest needs.
  std::vector<std::pair<int, QStringList>> listEntries;
};
// A pre-filled table of six columns: the description, the amount, the downloaded flag, the source
// and the key as the screen declares them (`columns`), then the box that deletes a row. It has
// totals, keeps downloaded rows in those columns and shows the notice about pre-filled data
// under them (indented, where `indentedNotice`).
TKitTable PrefilledTable(int field, std::vector<const char*> columns, std::vector<int> widths, int rows,
                         bool indentedNotice);

// ---- the declaration -----------------------------------------------------------------------------
struct TScreenSpec {
  const char* caption = "";
  // The caption column's width; 0: as wide as the widest caption needs, between 100 and 220
  // pixels (a longer caption wraps).
  int captionWidth = 0;
  int help = 0;
  std::vector<const char*> texts;     // mark-up labels above the controls
  std::vector<TKitControl> controls;  // label and control rows
  std::optional<TKitTable> table;
  std::vector<const char*> notes;  // mark-up labels below the controls
  int worksheetKind = 0;           // TWorksheetScreen: the worksheet kind
  std::vector<int> deletion;       // the item's fields (DeleteItemThen)
  TScreenMove onYes;               // TYesNoScreen: default NextSubScreen
  TScreenMove onNo;                // TYesNoScreen: default DeleteItemThen(NextPage)
  // Next, in place of the kit's whole Next (it marks the screen reviewed itself where it should);
  // none: the next sub-screen, the screen marked reviewed first unless it is an information screen.
  TScreenMove onNext;
  // Check on leaving: show a message and return false to keep the user on the screen.
  std::function<bool(TKitScreen& screen)> check;
  std::function<void(TKitScreen& screen)> onShow;  // after the controls are loaded
  bool showBack = true;
  // False: the screen stays out of the history of visited screens (Back passes over it).
  bool recordHistory = true;
};

enum class TKitKind { YesNo, Information, Entry, Table, PrefilledTable, Worksheet };

// The registered declaration of one screen class. A declaration registered with a maker of its
// spec (the declaration macros below) makes the spec when it is first read, that is when a screen
// of the class is first made or the printed listings read the screens' captions: the several
// hundred declarations of the program cost nothing as it starts. A maker may hold what the
// declaring code passed it (the rows of a screen that several declarations share), and the
// captions it composes from the program's tables are composed when it runs, not as the program
// starts.
using TKitSpecMaker = std::function<TScreenSpec()>;
using TKitScreenMaker = std::function<TKitScreen*(const TKitDeclaration&, QWidget*)>;
class TKitDeclaration {
 public:
  TKitDeclaration(QString name, TKitKind screenKind, TScreenSpec spec, TKitScreenMaker make);
  TKitDeclaration(QString name, TKitKind screenKind, TKitSpecMaker makeSpec, TKitScreenMaker make);
  TKitDeclaration(const TKitDeclaration&) = delete;
  TKitDeclaration& operator=(const TKitDeclaration&) = delete;

  const TScreenSpec& Spec() const;
  TKitScreen* MakeScreen(QWidget* owner) const { return FMakeScreen(*this, owner); }

  const QString className;
  const TKitKind kind;

 private:
  TKitSpecMaker FMakeSpec;
  TKitScreenMaker FMakeScreen;
  mutable std::once_flag FMade;
  mutable std::unique_ptr<const TScreenSpec> FSpec;  // apart: a declaration stays small until read
};

// A screen built from a declaration.
class TKitScreen : public TChildForm {
  Q_OBJECT
 public:
  TKitScreen(const TKitDeclaration& declaration, QWidget* owner);
  ~TKitScreen() override;

  QString GetScreenName() const override { return FDeclaration.className; }
  void FormShow(QObject* sender) override;
  void LayoutControls() override;
  // The declared totals of the table (`totalFields`); a screen that derives more overrides it
  // and calls this one.
  void StoreDerivedFields() override;

  const TScreenSpec& Spec() const { return FDeclaration.Spec(); }
  TKitKind Kind() const { return FDeclaration.kind; }
  // The controls the kit made, by field; null when the screen has none for that field.
  QWidget* ControlFor(int field) const;
  TTaxEdit* EditFor(int field) const;
  // A control by its object name; null when there is none of that class.
  template <class T>
  T* Named(const char* objectName) const {
    return findChild<T*>(QLatin1String(objectName));
  }
  // The address block whose first field is given (empty when the screen has none).
  TKitAddress Address(int firstField) const;
  TXGrid* Table() const { return FTable; }
  // Gives the caption beside a field's control another text (a mode's wording); the rows below
  // move with the caption's new height.
  void SetCaption(int field, const QString& markup);
  TTextLbl* TextLabel(int index) const { return index < FTexts.size() ? FTexts[index] : nullptr; }
  TTextLbl* NoteLabel(int index) const { return index < FNotes.size() ? FNotes[index] : nullptr; }
  // While a Next hook runs: the frame's own Next button pressed it (not a navigator choice).
  bool NextButtonPressed() const { return FNextButtonPressed; }
  // The paragraph a control of the kit's rows stands under (its context, see NameContext).
  QString RowContext(const QWidget* control) const { return FRowContexts.value(control); }

 protected:
  // Hooks a derived screen overrides; the defaults do what the declaration says.
  virtual void YesClicked();
  virtual void NoClicked();
  virtual void NextClicked();
  virtual bool CheckValid();
  // Whether the screen has a check at all: only then is one registered with the frame, so that a
  // plain question never holds up the autosave.
  bool HasCheck() const;
  virtual void BackClicked() {}
  virtual void DeleteClicked();
  virtual void Shown() {}
  // Table events: a cell was entered; an edit of a cell was committed (after the pre-filled
  // table's own steps; on a pre-filled table only while edits are checked).
  virtual void TableCellEntered(int col, int row) {
    Q_UNUSED(col)
    Q_UNUSED(row)
  }
  virtual void TableEdited(int col, int row) {
    Q_UNUSED(col)
    Q_UNUSED(row)
  }
  // The values a new manual row of a pre-filled table gets: flag "N", source "MANUAL".
  virtual void NewRowDefaults(int row);

 private:
  void Build();
  int CaptionColumnWidth() const;
  class TRowBuilder;  // one builder per control kind
  QWidget* BuildRow(const TKitControl& c, int& y, int controlLeft, int captionWidth);
  void SyncListPairs();
  void NextHook(QObject* sender);
  void WriteTotals();
  void WirePlainTable();
  void WirePrefilledTable();
  // What was just typed (or pasted) into a cell and taken out again by the screen's own step (an
  // amount typed into a row not begun) is never dropped without a word: a note beside the cell says
  // what to enter first.
  void TellWhyTypingWasTakenOut(int col, int row, const QString& typed);
  void FitTableColumns();
  // A text that reads in the Tab order is no stop while it shows no words, and is one again once it
  // shows words.
  void KeepTextStopsToWords();
  // Moves the widgets of the screen that begin at or below `top` down by `by` pixels.
  void MoveRowsBelow(int top, int by, const QWidget* except);

  const TKitDeclaration& FDeclaration;
  QList<TTextLbl*> FTexts, FNotes;
  QList<QWidget*> FControls;
  // The list pairs: the list and its two hidden boxes.
  struct TListPair {
    QComboBox* list;
    QCheckBox* first;
    QCheckBox* second;
  };
  QList<TListPair> FListPairs;
  int FParagraphs = 0;
  // The text or paragraph made last (the question of a row without a caption).
  TTextLbl* FLastText = nullptr;
  // The words of the paragraph shown last among the rows: the context of the rows under it.
  QString FSection;
  QHash<const QWidget*, QString> FRowContexts;
  // The texts that are no stops while they show no words.
  QList<QPointer<TTextLbl>> FQuietTexts;
  // An option with its own text and no caption, described by the paragraph right under it where
  // the next row is one (the text that says what the choice does).
  QWidget* FDescribedByNext = nullptr;
  // The top and the right edge of the row built last (a tick box Beside it goes there).
  int FLastRowTop = -1, FLastRowRight = 0;
  TXGrid* FTable = nullptr;
  TXGridTotals* FTotals = nullptr;
  // The table's column widths as declared, as wide as their headings need on one line (shown
  // when there is room), and as narrow as the longest word of their headings allows.
  std::vector<int> FDeclaredWidths, FPreferredWidths, FLeastWidths;
  int FHeaderHeight = 0;  // the heading row's height for its declared lines
  int FTableHeight = 0;   // the table's height with that heading row
  TTextLbl* FPrefilledNotice = nullptr;
  // The text of the cell last entered, and the marks that the next change came from a key or
  // from the context menu (pre-filled tables).
  QString FSavedCell;
  bool FFirstEdit = false;
  bool FContextEdit = false;
  bool FArmed = false;
  bool FShown = false;
  bool FNextButtonPressed = false;
};

// Declarations: each registers its class name when it is constructed (a static object). Declared
// with the macro, the spec is made when it is first read (see TKitDeclaration):
//   QIVO_KIT_SCREEN(TYesNoScreen, TQ03_10, {.caption = "...", .help = 119, ...});
// defines the declarator TQ03_10 of class name "TQ03_10". Given a spec (the constructors taking
// a TScreenSpec), the declaration holds the spec as made.
struct TKitScreenDeclarator {
  TKitScreenDeclarator(const char* className, TKitKind kind, TScreenSpec spec);
  TKitScreenDeclarator(const QString& className, TKitKind kind, TKitSpecMaker makeSpec);
  const TKitDeclaration* declaration;
};
struct TYesNoScreen : TKitScreenDeclarator {
  TYesNoScreen(const char* name, TScreenSpec spec) : TKitScreenDeclarator(name, TKitKind::YesNo, std::move(spec)) {}
  TYesNoScreen(const QString& name, TKitSpecMaker makeSpec)
      : TKitScreenDeclarator(name, TKitKind::YesNo, std::move(makeSpec)) {}
};
struct TInfoScreen : TKitScreenDeclarator {
  TInfoScreen(const char* name, TScreenSpec spec)
      : TKitScreenDeclarator(name, TKitKind::Information, std::move(spec)) {}
  TInfoScreen(const QString& name, TKitSpecMaker makeSpec)
      : TKitScreenDeclarator(name, TKitKind::Information, std::move(makeSpec)) {}
};
struct TEntryScreen : TKitScreenDeclarator {
  TEntryScreen(const char* name, TScreenSpec spec) : TKitScreenDeclarator(name, TKitKind::Entry, std::move(spec)) {}
  TEntryScreen(const QString& name, TKitSpecMaker makeSpec)
      : TKitScreenDeclarator(name, TKitKind::Entry, std::move(makeSpec)) {}
};
struct TTableScreen : TKitScreenDeclarator {
  TTableScreen(const char* name, TScreenSpec spec) : TKitScreenDeclarator(name, TKitKind::Table, std::move(spec)) {}
  TTableScreen(const QString& name, TKitSpecMaker makeSpec)
      : TKitScreenDeclarator(name, TKitKind::Table, std::move(makeSpec)) {}
};
struct TPrefilledTableScreen : TKitScreenDeclarator {
  TPrefilledTableScreen(const char* name, TScreenSpec spec)
      : TKitScreenDeclarator(name, TKitKind::PrefilledTable, std::move(spec)) {}
  TPrefilledTableScreen(const QString& name, TKitSpecMaker makeSpec)
      : TKitScreenDeclarator(name, TKitKind::PrefilledTable, std::move(makeSpec)) {}
};
struct TWorksheetScreen : TKitScreenDeclarator {
  TWorksheetScreen(const char* name, TScreenSpec spec)
      : TKitScreenDeclarator(name, TKitKind::Worksheet, std::move(spec)) {}
  TWorksheetScreen(const QString& name, TKitSpecMaker makeSpec)
      : TKitScreenDeclarator(name, TKitKind::Worksheet, std::move(makeSpec)) {}
};
#define QIVO_KIT_SCREEN(Declarator, Name, ...) \
  const Declarator Name(QStringLiteral(#Name), [] { return TScreenSpec __VA_ARGS__; })

// Every screen declaration registered so far, in the order the declarations were made.
const std::deque<TKitDeclaration>& KitDeclarations();
// The fields a declared row binds, each with the caption the screen shows for it (a name's and
// an address's rows, a pair's question, a period's label and "From" or "To", a box's own text
// when it has no caption); rows without a field give none.
std::vector<std::pair<int, QString>> KitRowCaptions(const TKitControl& row);

// A screen class derived from TKitScreen, with its declaration:
//   class TQ03_07 : public TKitScreen { using TKitScreen::TKitScreen; bool CheckValid() override; };
//   QIVO_REGISTER_KIT_SCREEN(TQ03_07, TKitKind::Table, { ...spec... });
// The macro's spec is made when it is first read; DeclareKitScreen with a spec holds it as made.
const TKitDeclaration* DeclareKitScreen(const char* className, TKitKind kind, TScreenSpec spec, TKitScreenMaker make);
const TKitDeclaration* DeclareKitScreenLazily(const QString& className, TKitKind kind, TKitSpecMaker makeSpec,
                                              TKitScreenMaker make);
#define QIVO_REGISTER_KIT_SCREEN(Class, Kind, ...)                                    \
  static const TKitDeclaration* const qivoKitScreen_##Class = DeclareKitScreenLazily( \
      QStringLiteral(#Class), Kind, [] { return TScreenSpec __VA_ARGS__; },           \
      [](const TKitDeclaration& d, QWidget* owner) -> TKitScreen* { return new Class(d, owner); })

// ---- names a screen reader tells apart ----------------------------------------------------------
// A screen reader names each control of a screen after its caption; where two controls of a screen
// would be named alike ("Bank BSB number" for this year's and last year's details, "Worksheet"
// beside each income test), each takes what tells it apart after its name: the section, pool, year,
// row or item it belongs to, its context. The kit gives every row the paragraph it stands under as
// its context and a grid panel's control the heading of its block of rows (a line of the panel
// without controls, or the panel's title); a control without a context takes the title of the
// titled frame it stands in. Only the names alike change: a name that is the only one of its screen
// stays its caption.
void SetNameContext(QWidget* control, const QString& context);
QString NameContext(const QWidget* control);
// Gives the controls of a screen that share a name their contexts (Tab stops outside tables; the
// texts, read as the words they show, are left as they are). The kit runs it as each of its screens
// is shown; a screen laid out by hand runs it once it has named its controls. Running it again
// changes nothing.
void DistinguishSharedNames(QWidget* screen);

// ---- grid panels -------------------------------------------------------------------------------
// A panel of figures laid out by the kit: rows of a caption on the left and controls in columns,
// the columns under their headings, with titles and lines of controls side by side among the rows.
//
//   auto* panel = new TKitGridPanel("TaxpayerPanel", screen);
//   panel->AddHeadings({"Indexation method", "Discount method", "Other method", "Capital loss"});
//   panel->AddRow("Capital proceeds", {proceedsIndexed, proceedsDiscount, proceedsOther, proceedsLoss});
//   panel->Arrange(width);  // then panel->height() is the room it takes
//
// Arrange measures every text in the font it is painted in: a column is as wide as its widest
// control and its heading on one line where the width allows (else the heading wraps between its
// words), the caption column as wide as its widest caption where the width allows (else a caption
// wraps and its row grows), and a title wraps over the panel's width. Nothing is cut and no two
// controls overlap; a row is as high as its highest part.
class TKitGridPanel : public QWidget {
 public:
  TKitGridPanel(const char* objectName, QWidget* parent);

  // A text across the whole panel (a title over the rows below it).
  QLabel* AddTitle(const QString& text, const char* objectName = nullptr);
  // A mark-up text across the panel, wrapped to its width (a lead-in or a heading among the rows);
  // with a lead control (a tick box) the control stands at the left edge and the text beside it,
  // and is named after the text unless the screen named it. The label takes its text as the
  // panel is first arranged, laid out once at the width it is given there.
  TTextLbl* AddText(const QString& markup, const char* objectName, QWidget* lead = nullptr);
  // Headings over the columns of controls, from the first column on (an empty text: none there).
  void AddHeadings(const QStringList& headings);
  // A row: its caption (may be empty) and its controls, one a column (null: an empty cell).
  QLabel* AddRow(const QString& caption, const QList<QWidget*>& controls);
  // Controls side by side on a row of their own from the panel's left edge, each as wide as it
  // needs (a group of choices, a row of buttons).
  void AddLine(const QList<QWidget*>& controls);
  // Lays everything out within `width` and takes the height it needs; returns that height. Only
  // controls too wide together for `width` (whatever wraps) make the panel wider.
  // Arranged again (after a control was shown or hidden), a line's hidden controls take no room.
  int Arrange(int width);
  // The heading of the block of rows a control stands in (its context, see NameContext).
  QString BlockOf(const QWidget* control) const { return FBlocks.value(control); }

 private:
  enum class TPart { Title, Text, Headings, Row, Line };
  struct TItem {
    TPart part;
    QLabel* label = nullptr;   // a title's text, a row's caption
    TTextLbl* text = nullptr;  // a mark-up text
    QList<QLabel*> headings;   // the headings
    QList<QWidget*> controls;  // a row's cells, a line's controls, a text's lead control
    QStringList markup;        // a mark-up text's lines until the panel is first arranged
  };
  std::vector<TItem> FItems;
  QHash<const QWidget*, QString> FBlocks;
};
// A grid panel inside a frame with a title; the frame is sized to hold the arranged panel.
QWidget* FramedGridPanel(TKitGridPanel* panel, const QString& title, const char* objectName, int width);
