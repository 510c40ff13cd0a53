#include "ScreenKit.h"

#include "FieldStore.h"
#include "FieldTests.h"
#include "Identifiers.h"
#include "JumpSetters.h"
#include "PrefilledGrids.h"
#include "ReviewManager.h"
#include "ScreenControls.h"
#include "ScreenTable.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <deque>

// ---- moves ---------------------------------------------------------------------------------------

void MoveToNextSubScreen() { ++CurrentSubScreen; }
void MoveToNextPage() {
  ++CurrentPage;
  CurrentSubScreen = 1;
}

TScreenMove NextSubScreen() {
  return [](TKitScreen&) { MoveToNextSubScreen(); };
}
TScreenMove NextPage() {
  return [](TKitScreen&) { MoveToNextPage(); };
}
TScreenMove GoToSubScreen(int sub) {
  return [sub](TKitScreen&) { CurrentSubScreen = sub; };
}
TScreenMove GoToScreen(int screenNumber) {
  return [screenNumber](TKitScreen&) { SetPositionToScreen(screenNumber); };
}
TScreenMove Then(TScreenMove first, TScreenMove then) {
  return [first, then](TKitScreen& s) {
    if (first) first(s);
    if (then) then(s);
  };
}
TScreenMove MarkReviewedThen(TScreenMove then) {
  return [then](TKitScreen& s) {
    MarkReviewed(s.GetScreenName());
    if (then) then(s);
  };
}
TScreenMove DeleteItemThen(TScreenMove then) {
  return [then](TKitScreen& s) {
    if (DeleteItemData(s.Spec().deletion, true)) MarkReviewed(s.GetScreenName());
    if (then) then(s);
  };
}

// ---- controls ------------------------------------------------------------------------------------

TKitControl Amount(int field, const char* label, TNumericType type) {
  return {.kind = TKitControlKind::Amount, .field = field, .label = label, .numericType = type};
}
TKitControl TextEntry(int field, const char* label, int maxLength) {
  return {.kind = TKitControlKind::Text, .field = field, .label = label, .numericType = ntNone, .maxLength = maxLength};
}
TKitControl DateEntry(int field, const char* label) {
  return {.kind = TKitControlKind::Amount, .field = field, .label = label, .numericType = ntDate};
}
TKitControl Check(int field, const char* label) {
  return {.kind = TKitControlKind::Check, .field = field, .label = label};
}
TKitControl Combo(int field, const char* label, std::vector<const char*> items, int maxLength) {
  return {.kind = TKitControlKind::Combo,
          .field = field,
          .label = label,
          .maxLength = maxLength,
          .items = std::move(items)};
}
TKitControl FieldDisplay(int field, const char* label) {
  return {.kind = TKitControlKind::Display, .field = field, .label = label};
}
TKitControl Memo(int field, const char* label) {
  return {.kind = TKitControlKind::Memo, .field = field, .label = label};
}

// ---- declarations --------------------------------------------------------------------------------

namespace {
// Declarations live as long as the program; a deque keeps their addresses.
std::deque<TKitDeclaration>& Declarations() {
  static std::deque<TKitDeclaration> declarations;
  return declarations;
}

QString Utf8(const char* text) { return QString::fromUtf8(text ? text : ""); }

// A source label of a pre-filled row ("MANUAL") back to its stored code ("2").
void ImportTypeLabelToCode(QStringList& cells, int col) {
  if (col >= cells.size()) return;
  for (int i = itPrePop; i <= itInformationOnly; ++i) {
    QString label;
    GetImportTypeLabel(static_cast<TImportType>(i), label);
    if (cells[col] == label) cells[col] = QString::number(i);
  }
}

constexpr int FormWidth = 600;
constexpr int Margin = 8;
constexpr int ControlLeft = 380;
}  // namespace

const TKitDeclaration* DeclareKitScreen(const char* className, TKitKind kind, TScreenSpec spec,
                                        std::function<TKitScreen*(const TKitDeclaration&, QWidget*)> make) {
  Declarations().push_back({QString::fromLatin1(className), kind, std::move(spec)});
  const TKitDeclaration* d = &Declarations().back();
  RegisterScreenClass(d->className, [d, make](QWidget* owner) -> TChildForm* { return make(*d, owner); });
  return d;
}

TKitScreenDeclarator::TKitScreenDeclarator(const char* className, TKitKind kind, TScreenSpec spec)
    : declaration(DeclareKitScreen(className, kind, std::move(spec),
                                   [](const TKitDeclaration& d, QWidget* owner) { return new TKitScreen(d, owner); })) {
}

// ---- the screen ----------------------------------------------------------------------------------

TKitScreen::TKitScreen(const TKitDeclaration& declaration, QWidget* owner)
    : TChildForm(owner), FDeclaration(declaration) {
  setObjectName(declaration.className);
  resize(FormWidth, 440);
  setWindowTitle(Utf8(Spec().caption));
  HelpContext = Spec().help;
  const TKitKind kind = Kind();
  ShowPrevButton = Spec().showBack;
  ShowYesButton = ShowNoButton = kind == TKitKind::YesNo;
  ShowNextButton = kind != TKitKind::YesNo;
  ShowSelectToDelete = Spec().table && Spec().table->selectColumn >= 0;
  Build();
  Loaded();
}

TKitScreen::~TKitScreen() {
  if (FTable && Kind() == TKitKind::PrefilledTable && Spec().table->sourceColumn >= 0)
    StoreGridImportTypes(FTable, Spec().table->keyColumn, Spec().table->sourceColumn);
}

void TKitScreen::Build() {
  int y = Margin;
  const int textWidth = FormWidth - 2 * Margin;
  auto addText = [&](const char* text, const QString& name) {
    auto* l = new TTextLbl(this);
    l->setObjectName(name);
    l->setGeometry(Margin, y, textWidth, 20);
    l->SetCalculateHeight(true);
    l->SetText(Utf8(text).split(QLatin1Char('\n')));
    l->Refresh();
    y += l->height() + Margin;
    return l;
  };
  for (int i = 0; i < static_cast<int>(Spec().texts.size()); ++i)
    FTexts << addText(Spec().texts[i], QStringLiteral("TextLbl%1").arg(i + 1));

  for (const TKitControl& c : Spec().controls) {
    const QString name = c.name ? QString::fromLatin1(c.name) : QStringLiteral("Field%1").arg(c.field);
    auto* caption = new TTextLbl(this);
    caption->setObjectName(name + QStringLiteral("Lbl"));
    caption->setGeometry(Margin, y + 2, ControlLeft - 2 * Margin, 20);
    caption->SetText(Utf8(c.label));
    QWidget* control = nullptr;
    switch (c.kind) {
      case TKitControlKind::Amount:
      case TKitControlKind::Text: {
        auto* edit = new TTaxEdit(this);
        edit->SetNumericType(c.kind == TKitControlKind::Text ? ntNone : c.numericType);
        if (c.maxLength > 0) edit->setMaxLength(c.maxLength);
        edit->setGeometry(ControlLeft, y, c.width > 0 ? c.width : (c.kind == TKitControlKind::Text ? 200 : 110), 22);
        control = edit;
        break;
      }
      case TKitControlKind::Check: {
        auto* box = new QCheckBox(this);
        box->setGeometry(ControlLeft, y, c.width > 0 ? c.width : 22, 22);
        control = box;
        break;
      }
      case TKitControlKind::Combo: {
        auto* combo = new QComboBox(this);
        for (const char* item : c.items) combo->addItem(Utf8(item));
        combo->setProperty("MaxLength", c.maxLength);
        combo->setGeometry(ControlLeft, y, c.width > 0 ? c.width : 200, 22);
        control = combo;
        break;
      }
      case TKitControlKind::Display: {
        auto* label = new QLabel(this);
        label->setGeometry(ControlLeft, y, c.width > 0 ? c.width : 160, 22);
        control = label;
        break;
      }
      case TKitControlKind::Memo: {
        auto* memo = new QPlainTextEdit(this);
        memo->setGeometry(ControlLeft, y, c.width > 0 ? c.width : 200, 66);
        control = memo;
        break;
      }
    }
    control->setObjectName(name);
    BindField(control, c.field);
    FControls << control;
    y += std::max(control->height(), caption->height()) + Margin;
  }

  if (const auto& t = Spec().table) {
    FTable = new TXGrid(this);
    FTable->setObjectName(QStringLiteral("Table"));
    FTable->SetColCount(static_cast<int>(t->columns.size()));
    FTable->SetRowCount(t->rows);
    QStringList display;
    for (const char* line : t->columns) display << Utf8(line);
    FTable->SetDisplay(display);
    FTable->SetTitleLines(t->titleLines);
    FTable->Loaded();
    int width = 0;
    for (int c = 0; c < static_cast<int>(t->widths.size()) && c < FTable->ColCount(); ++c) {
      FTable->setColumnWidth(c, t->widths[static_cast<size_t>(c)]);
      if (t->widths[static_cast<size_t>(c)] == 0) FTable->setColumnHidden(c, true);
      width += t->widths[static_cast<size_t>(c)] + 1;
    }
    const int height = 24 * t->rows + 4;
    FTable->setGeometry(Margin, y, std::min(textWidth, std::max(width + 21, 200)), height);
    BindField(FTable, t->field);
    y += height + Margin;
    if (t->totals) {
      FTotals = new TXGridTotals(this);
      FTotals->setObjectName(QStringLiteral("TableTotals"));
      FTotals->SetXGrid(FTable);
      y += 24 + Margin;
    }
    if (t->prefilledNotice) {
      FPrefilledNotice = addText(t->prefilledNotice, QStringLiteral("PrefilledNoticeLbl"));
      FPrefilledNotice->SetKind(tlkAttention);
      FPrefilledNotice->hide();
    }
    if (Kind() == TKitKind::PrefilledTable)
      WirePrefilledTable();
    else
      WirePlainTable();
  }

  for (int i = 0; i < static_cast<int>(Spec().notes.size()); ++i)
    FNotes << addText(Spec().notes[i], QStringLiteral("NoteLbl%1").arg(i + 1));
  resize(FormWidth, std::max(440, y + Margin));
}

void TKitScreen::NewRowDefaults(int row) {
  const TKitTable& t = *Spec().table;
  FTable->SetCells(t.flagColumn, row, QStringLiteral("N"));
  if (t.sourceColumn >= 0) {
    QString manual;
    GetImportTypeLabel(itManual, manual);
    FTable->SetCells(t.sourceColumn, row, manual);
  }
}

void TKitScreen::WirePlainTable() {
  FTable->OnEnterCell = [this](TXGrid*, int col, int row) {
    TableCellEntered(col, row);
    return true;
  };
  FTable->OnSetEditText = [this](TXGrid*, int col, int row, const QString&) { TableEdited(col, row); };
}

void TKitScreen::WirePrefilledTable() {
  const TKitTable& t = *Spec().table;
  const int flag = t.flagColumn, source = t.sourceColumn, key = t.keyColumn;
  const int manualEditEnd = t.manualRowLastColumn >= 0 ? t.manualRowLastColumn + 1 : flag;
  const int protectedCol = t.protectedColumn >= 0 ? t.protectedColumn : key;
  const bool keyPress = t.keyPressSteps, anyColumn = t.enterAnyColumn;
  auto defaults = [](QObject* screen, int row) { static_cast<TKitScreen*>(screen)->NewRowDefaults(row); };
  FTable->OnEnterCell = [this, flag, key, anyColumn, defaults](TXGrid* grid, int col, int row) {
    const bool entered = anyColumn ? PrefillGridEnterCellAnyColumn(grid, flag, defaults, this, row, col)
                                   : PrefillGridEnterCell(grid, flag, key, defaults, this, row, col);
    if (!entered) return false;
    SaveEnteredCellText(grid, col, row, FSavedCell, FFirstEdit);
    TableCellEntered(col, row);
    return true;
  };
  FTable->OnKeyDown = [this, flag, key, source, manualEditEnd, keyPress](TXGrid* grid, int& k,
                                                                         Qt::KeyboardModifiers shift) {
    const bool prefilled = grid->Cells(flag, grid->Row()) == QLatin1String("Y");
    if (k == Qt::Key_Delete && (shift & Qt::ControlModifier)) {
      FSavedCell.clear();  // the whole row may go: nothing to put back
      FContextEdit = false;
    }
    PrefillGridKeyDown(grid, prefilled ? flag : manualEditEnd, key, shift, k, source);
    if (keyPress) RefusePrefilledCellDelete(grid, flag, key, shift, k);
  };
  if (keyPress)
    FTable->OnKeyPress = [flag, key](TXGrid* grid, QChar& c) {
      PrefillGridKeyPress(grid, flag, key, c);
      RefusePrefilledCellKeyPress(grid, flag, key, c);
    };
  FTable->OnKeyUp = [flag, key](TXGrid* grid, int& k, Qt::KeyboardModifiers shift) {
    PrefillGridKeyUp(grid, flag, key, shift, k);
  };
  FTable->OnSetEditText = [this, flag, key, source, protectedCol](TXGrid* grid, int col, int row,
                                                                  const QString& value) {
    if (!FArmed) return;
    PrefillGridSetEditText(grid, key, value, row, col);
    RestorePrefilledCellEdit(grid, flag, source, FFirstEdit || FContextEdit, RemoveAllBlanks(value), FSavedCell, row,
                             col, protectedCol);
    // A refused change shows its message once per cell entry.
    FFirstEdit = FContextEdit = false;
    TableEdited(col, row);
  };
  FTable->OnContextPopup = [this](TXGrid*) { FContextEdit = true; };
  // A click on the heading row forgets the entered cell's text.
  connect(FTable->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { FSavedCell.clear(); });
  // The list field keeps the source codes whichever way the screen is left.
  if (source >= 0) FTable->OnSaveRow = [source](QStringList& cells) { ImportTypeLabelToCode(cells, source); };
}

QWidget* TKitScreen::ControlFor(int field) const {
  for (QWidget* w : FControls)
    if (FieldTag(w) == field) return w;
  return FTable && FieldTag(FTable) == field ? FTable : nullptr;
}

TTaxEdit* TKitScreen::EditFor(int field) const { return qobject_cast<TTaxEdit*>(ControlFor(field)); }

void TKitScreen::LayoutControls() {
  TChildForm::LayoutControls();
  if (FTotals) FTotals->Reposition();
  // After the table was stored (its source codes back), the labels are shown again.
  if (FShown && FTable && Kind() == TKitKind::PrefilledTable && Spec().table->sourceColumn >= 0) {
    const int source = Spec().table->sourceColumn;
    bool codes = false;
    for (int r = 1; r < FTable->RowCount() && !codes; ++r) {
      const QString cell = FTable->Cells(source, r);
      codes = cell.size() == 1 && cell[0] >= QLatin1Char('0') && cell[0] <= QLatin1Char('3');
    }
    if (codes) ShowGridImportTypes(FTable, Spec().table->keyColumn, source);
  }
}

void TKitScreen::FormShow(QObject* sender) {
  if (!sender) {
    if (FTable && Spec().table->selectColumn >= 0) FTable->ClearColumn(Spec().table->selectColumn);
    if (FTable && Kind() == TKitKind::PrefilledTable) {
      const TKitTable& t = *Spec().table;
      if (t.sourceColumn >= 0) ShowGridImportTypes(FTable, t.keyColumn, t.sourceColumn);
      if (t.flagColumn >= 0 && GridHasPrefilledRows(FTable, t.flagColumn)) {
        bool lastBlank = true;
        for (int c = 0; c < FTable->ColCount(); ++c)
          if (!FTable->Cells(c, FTable->RowCount() - 1).isEmpty()) lastBlank = false;
        if (!lastBlank) {
          FTable->InsertRow(FTable->RowCount());
          FArmed = true;  // edits of downloaded rows are checked from now on
        }
        if (FPrefilledNotice) FPrefilledNotice->show();
      }
      if (t.alwaysArmed) FArmed = true;
    }
    if (Kind() == TKitKind::Worksheet) Frame().OpenNewWorksheet(Spec().worksheetKind);
  }
  RegisterNextHook([this](QObject* s) { NextHook(s); });
  RegisterCheckValidHook([this] {
    if (!CheckValid()) Frame().SetScreenValid(false);
  });
  RegisterBackHook([this](QObject*) { BackClicked(); });
  if (FTable && Spec().table->selectColumn >= 0) RegisterDeleteHook([this](QObject*) { DeleteClicked(); });
  if (Spec().onShow) Spec().onShow(*this);
  FShown = true;
  Shown();
}

void TKitScreen::NextHook(QObject* sender) {
  if (Kind() == TKitKind::YesNo && (Frame().IsYesButton(sender) || Frame().IsNoButton(sender))) {
    if (Frame().IsYesButton(sender))
      YesClicked();
    else
      NoClicked();
    PostShowCurrentScreen();
    return;
  }
  if (Kind() == TKitKind::YesNo) return;  // Help me decide, or a navigator selection
  NextClicked();
}

void TKitScreen::YesClicked() {
  const TScreenMove move = Spec().onYes ? Spec().onYes : NextSubScreen();
  move(*this);
}

void TKitScreen::NoClicked() {
  const TScreenMove move = Spec().onNo ? Spec().onNo : DeleteItemThen(NextPage());
  move(*this);
}

void TKitScreen::NextClicked() {
  if (FTable) WriteTotals();
  if (Spec().onNext) {
    Spec().onNext(*this);
  } else if (Kind() == TKitKind::Information) {
    MoveToNextSubScreen();
  } else {
    MarkReviewed(GetScreenName());
    MoveToNextSubScreen();
  }
}

void TKitScreen::WriteTotals() {
  for (const auto& [field, col] : Spec().table->totalFields) {
    const double total = FTable->ColumnTotal(col);
    bool entered = false;
    for (int r = 1; r < FTable->RowCount(); ++r)
      if (!FTable->Cells(col, r).trimmed().isEmpty()) entered = true;
    SetFieldVal(field, total == 0 && entered ? ENTERED_ZERO : total);
  }
}

bool TKitScreen::CheckValid() {
  if (Spec().check && !Spec().check(*this)) return false;
  if (FTable) {
    const TKitTable& t = *Spec().table;
    if (Kind() == TKitKind::PrefilledTable && t.sourceColumn >= 0)
      StoreGridImportTypes(FTable, t.keyColumn, t.sourceColumn);
    if (t.selectColumn >= 0 && !FTable->ConfirmPendingDeletes(t.selectColumn)) {
      FTable->setFocus();
      return false;
    }
  }
  return true;
}

void TKitScreen::DeleteClicked() {
  if (FTable) FTable->DeleteSelectedRows(Spec().table->selectColumn);
}
