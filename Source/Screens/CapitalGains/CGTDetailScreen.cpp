#include "CGTDetailScreen.h"

#include "FieldStore.h"
#include "InterviewPosition.h"
#include "ProgramIdentity.h"
#include "TextLbl.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <iterator>

namespace {

struct TDetailRun {
  int first, last;  // the screen numbers of the kind's run after its entry screen
  int kind;
};
constexpr TDetailRun kDetailRuns[] = {
    {2010, 2016, 451}, {2023, 2029, 452},  {2036, 2040, 454},  {2046, 2050, 458},
    {2056, 2060, 455}, {2066, 2070, 1869}, {2091, 2095, 1870},
};

struct TKindHeading {
  int kind;
  const char* heading;
};
constexpr TKindHeading kHeadings[] = {
    {451, "You are entering data in the Shares section of capital gains"},
    {452, "You are entering data in the Trust section of capital gains"},
    {453, "Interest in a trust other than a unit trust"},
    {454, "You are entering data in the Real estate section of capital gains"},
    {455, "You are entering data in the Personal use or collectable asset section of capital gains"},
    {457, "You are entering data in the Creation of rights section of capital gains"},
    {458, "You are entering data in the Depreciating assets section of capital gains"},
    {1869, "You are entering data in the Other asset section of capital gains"},
    {1870, "You are entering data in the Forestry managed investment scheme interest section of capital gains"},
};

const QString kPlaceholderText = QStringLiteral("DO NOT DELETE");

}  // namespace

int CGTKindOfScreen(int screenNumber) {
  for (const TDetailRun& r : kDetailRuns)
    if (screenNumber >= r.first && screenNumber <= r.last) return r.kind;
  return 0;
}

QString CGTKindHeading(int kind) {
  for (const TKindHeading& h : kHeadings)
    if (h.kind == kind) return QString::fromUtf8(h.heading);
  return {};
}

QString cgt::DateBefore1985Message() {
  return QStringLiteral(
      "The date of acquisition cannot be earlier than 20 September 1985 - assets acquired\r\nbefore this date are "
      "generally not subject to CGT although there is an exception\r\nfor some shares and trust interests.");
}

QDate cgt::FirstCGTDate() { return QDate(1985, 9, 20); }

std::vector<TKitControl> CGTDetailHeadingRows(const char* sectionTitle) {
  return {Paragraph(sectionTitle).Named("SectionLbl"), Paragraph("Registered asset type: ").Named("HeadingLbl"),
          Paragraph("Registered asset name:").Named("AssetNameLbl")};
}

TKitControl CGTSpokenAssetTypeRow(int width) {
  return TextEntry(0, "Asset type", 50).Named("VIAssetTypeEdit").Width(width).OnlyWhen([] {
    return VisionImpairedMode;
  });
}

TKitControl CGTSpokenTableRow() {
  // Two empty lines: laid out as high as a row at least, so that the rows below move down by just
  // what the text adds when CGTSpeakTable fills it.
  return Paragraph("\n").Named("VITableLbl").OnlyWhen([] { return VisionImpairedMode; });
}

void CGTSpeakTable(TKitScreen& screen, bool assistance) {
  static const char* const kTable =
      "This screen contains a table and you will need to use keyboard shortcuts for navigation. Use the F9 Key to "
      "read a list of keyboard shortcuts.";
  static const char* const kAssisted =
      "Vision impaired users may require assistance with completing this screen. This screen contains a table and "
      "you will need to use keyboard shortcuts for navigation. Use the F9 Key to read a list of keyboard shortcuts.";
  if (!VisionImpairedMode) return;
  if (auto* table = screen.findChild<TTextLbl*>(QStringLiteral("VITableLbl"), Qt::FindDirectChildrenOnly))
    table->SetText(QString::fromUtf8(assistance ? kAssisted : kTable));
}

void CGTSpeakQuestions(TKitScreen& screen) {
  screen.SetAutoTabOrder(false);
  const auto captionOf = [&screen](const QString& name) {
    const auto* caption = screen.findChild<TTextLbl*>(name + QStringLiteral("Lbl"), Qt::FindDirectChildrenOnly);
    return caption ? caption->GetSpokenText().simplified() : QString();
  };
  for (QWidget* w : screen.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<TTextLbl*>(w) || !w->accessibleName().isEmpty()) continue;
    const QString name = w->objectName();
    QString question = captionOf(name);
    if (const auto* box = qobject_cast<QAbstractButton*>(w); box && question.isEmpty() && box->text().size() <= 3) {
      // A box of a pair: the pair's question, then the answer (a box that says its question itself keeps it).
      for (const QString& answer : {QStringLiteral("Yes"), QStringLiteral("No")})
        if (name.endsWith(answer + QStringLiteral("CheckBox")))
          question = captionOf(name.chopped(answer.size() + 8)) + QLatin1Char(' ') + box->text();
    }
    if (!question.trimmed().isEmpty()) w->setAccessibleName(question.trimmed());
  }
  if (auto* table = screen.findChild<TTextLbl*>(QStringLiteral("VITableLbl"))) table->setFocusPolicy(Qt::TabFocus);
}

TCGTDetailScreen::TCGTDetailScreen(const TKitDeclaration& declaration, QWidget* owner)
    : TKitScreen(declaration, owner) {
  const int run = CGTKindOfScreen(CurrentPage * 100 + CurrentSubScreen);
  FKind = run == 0 || CGTWorksheetKind == run ? CGTWorksheetKind : run;
  // Holds text whatever the user enters, so that the frame keeps the asset's worksheet.
  FPlaceholder = new TTaxEdit(this);
  FPlaceholder->setObjectName(QStringLiteral("TaxEdit1"));
  FPlaceholder->SetNumericType(ntNone);
  FPlaceholder->setText(kPlaceholderText);
  FPlaceholder->hide();
  if (TXGrid* grid = Table()) grid->SetRowsFitText(true);  // a long description wraps onto lines of its own
  if (TTaxEdit* spoken = Named<TTaxEdit>("VIAssetTypeEdit")) {
    spoken->setReadOnly(true);
    spoken->setProperty("DisplayOnly", true);
    // Once the reader has passed it, the box turns grey like the other shown-only boxes.
    connect(spoken, &TTaxEdit::exited, spoken, [spoken] { spoken->SetLostFocusedColor(QColor(192, 192, 192)); });
  }
  // The descriptive texts are not stops on the way through the screen.
  if (VisionImpairedMode) SetAutoTabOrder(false);
}

bool TCGTDetailScreen::AssetLoaded() { return !GetFieldStr(710).isEmpty(); }

TTextLbl* TCGTDetailScreen::Heading() const { return Named<TTextLbl>("HeadingLbl"); }
TTextLbl* TCGTDetailScreen::AssetName() const { return Named<TTextLbl>("AssetNameLbl"); }

void TCGTDetailScreen::Shown() {
  if (!FOpened) {
    FOpened = true;
    // A kind reached from another kind's run starts at its first asset.
    const bool reopen = ReopenCGTWorksheet && CGTWorksheetKind == FKind;
    CGTWorksheetKind = FKind;
    if (FKind != 0) Frame().OpenWorksheet(FKind, reopen && CGTWorksheetNumber >= 1 ? CGTWorksheetNumber : 1);
    // The asset is the one handed over: no pick list, the navigator in its place.
    Frame().SetWorksheetPickListVisible(false);
    Frame().SetNavigatorVisible(true);
    if (VisionImpairedMode) CGTSpeakQuestions(*this);
  }
  if (TTextLbl* heading = Heading()) {
    const QString text = CGTKindHeading(FKind);
    if (!text.isEmpty()) heading->SetText(text);
  }
  if (TTextLbl* name = AssetName())
    if (AssetLoaded()) name->SetText(QStringLiteral("Registered asset name: ") + GetFieldStr(710));
  DetailShown();
  SpeakAssetType();
}

void TCGTDetailScreen::SpeakAssetType() {
  TTaxEdit* spoken = Named<TTaxEdit>("VIAssetTypeEdit");
  const auto* type = Named<QComboBox>("TypeTextComboBox");
  if (spoken && type && !spoken->isHidden()) spoken->setText(type->currentText());
}

bool TCGTDetailScreen::CheckValid() {
  const bool back = Frame().MovingBack();
  if (back && !ChecksOnBack()) return TKitScreen::CheckValid();
  if (!AssetLoaded()) return TKitScreen::CheckValid();
  if (!Conditions()) {
    if (back) Frame().CancelMovingBack();
    return false;
  }
  return TKitScreen::CheckValid();
}

void TCGTDetailScreen::StoreDerivedFields() {
  TKitScreen::StoreDerivedFields();
  // A screen reached with no asset loaded keeps no empty asset of its own: its new slot is
  // dropped unless something was typed into it.
  const bool newSlot = Frame().GetWorksheetNumber() > GetWorksheetCount(FKind);
  FPlaceholder->setText(newSlot && !AssetLoaded() ? QString() : kPlaceholderText);
}
