// Screen 8103 in the interview frame: the items, their preselection, the buttons, the
// preview and Save as PDF.

#include "../../Source/Screens/Print/PrintScreen.h"
#include "../Model/ModelFixtures.h"
#include "FileDialogService.h"
#include "LodgedReturn.h"
#include "PrefillConfiguration.h"
#include "PrintTestSupport.h"
#include "SaveOpen.h"
#include "StoredDownload.h"
#include "TextLbl.h"

#include <sys/stat.h>

#include <QCheckBox>
#include <QDomDocument>
#include <QGroupBox>

namespace {
class PrintScreenTest : public PrintScreenFixture {
 protected:
  void SetUp() override {
    PrintScreenFixture::SetUp();
    ReportDestinations().preview = [this](const TReportDocument& pages) {
      ++previews;
      previewed = pages;
    };
  }
  TPrint* Screen() { return dynamic_cast<TPrint*>(frame->CurrentScreen()); }
  QList<QCheckBox*> Boxes(QGroupBox* g) { return g->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly); }
  QStringList Checked(QGroupBox* g) {
    QStringList names;
    for (QCheckBox* b : Boxes(g))
      if (b->isChecked()) names << b->objectName();
    return names;
  }
  // The pre-fill configuration of the return with these statuses (class -> prefillStatus).
  static void Statuses(std::initializer_list<std::pair<const char*, const char*>> statuses, bool carryForward) {
    auto config = GetPrefillConfig();
    QDomDocument doc = config->Document();
    for (QDomElement e = doc.documentElement().firstChildElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
      for (const auto& [c, status] : statuses)
        if (e.attribute(QStringLiteral("class")) == QLatin1String(c))
          e.setAttribute(QStringLiteral("prefillStatus"), QLatin1String(status));
    QDomElement info = doc.documentElement().firstChildElement(QStringLiteral("InformationOnly")).firstChildElement();
    for (; !info.isNull(); info = info.nextSiblingElement())
      if (info.attribute(QStringLiteral("class")) == QLatin1String("TCarryForwardCapitalLosses"))
        info.setAttribute(QStringLiteral("hasData"), carryForward ? QStringLiteral("true") : QStringLiteral("false"));
    SavePrefillConfig(*config);
  }

  int previews = 0;
  TReportDocument previewed;
};
}  // namespace

TEST_F(PrintScreenTest, AnEmptyReturnProposesTheReturnPages) {
  Jump(8103);
  TPrint* screen = Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(frame->BtnNext->isVisible());
  EXPECT_TRUE(frame->BtnPrev->isVisible());
  EXPECT_EQ(Checked(screen->gbReturnForms), QStringList{"Taxreturnpages"});
  EXPECT_TRUE(Checked(screen->gbOtherItems).isEmpty());
  // The downloaded data: one box per item the summary shows, then the reminder, none with data.
  const QList<QCheckBox*> downloaded = Boxes(screen->gbDownloadedData);
  ASSERT_EQ(downloaded.size(), 19);
  EXPECT_EQ(downloaded.first()->text(), QStringLiteral("Individual non-business payment summary"));
  EXPECT_EQ(downloaded.last()->objectName(), QStringLiteral("TComplianceProfilingPrefill"));
  EXPECT_EQ(downloaded.last()->text(), QStringLiteral("Reminder – Carry forward capital losses"));
  for (QCheckBox* b : downloaded) {
    EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  }
  EXPECT_EQ(screen->ItemBox(QStringLiteral("Taxreturnpages"))->palette().color(QPalette::WindowText),
            QColor(0x5A, 0xB3, 0x27));
  EXPECT_EQ(screen->ItemBox(QStringLiteral("Notes"))->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(PrintScreenTest, DownloadedDataByItsStatus) {
  SetFieldLst(2405, {QStringLiteral("<GovtPayments/>")});
  Statuses({{"TDINBPrefill", "1"},
            {"TCLPrefill", "4"},
            {"TBankInterestPrefill", "4"},
            {"TSDPrefill", "0"},
            {"TRentalPropAddrPrefill", "3"},
            {"TManagedFundsPrefill", "3"}},
           true);
  Jump(8103);
  const QStringList checked = Checked(Screen()->gbDownloadedData);
  // The rental addresses need their download mark (field 2592).
  EXPECT_EQ(checked,
            (QStringList{"TDINBPrefill", "TCLPrefill", "TManagedFundsPrefill", "TComplianceProfilingPrefill"}));
  EXPECT_FALSE(Screen()->ItemBox(QStringLiteral("TBankInterestPrefill"))->isEnabled());
  SetFieldChecked(2592);
  Jump(8101);
  Jump(8103);
  EXPECT_TRUE(Checked(Screen()->gbDownloadedData).contains(QStringLiteral("TRentalPropAddrPrefill")));
}

TEST_F(PrintScreenTest, SelectAllNoneAndTheGroupButtons) {
  Statuses({{"TDINBPrefill", "2"}}, false);
  Jump(8103);
  TPrint* screen = Screen();
  Click(screen->btnCheck);
  EXPECT_EQ(Checked(screen->gbReturnForms).size(), 10);
  EXPECT_EQ(Checked(screen->gbOtherItems).size(), 6);
  EXPECT_EQ(Checked(screen->gbDownloadedData), QStringList{"TDINBPrefill"});  // disabled boxes stay unchecked
  Click(screen->btnUnCheck);
  EXPECT_TRUE(screen->Selection().All().isEmpty());
  Click(screen->gbOtherItems->findChild<QPushButton*>(QStringLiteral("btnOiAll")));
  EXPECT_TRUE(Checked(screen->gbReturnForms).isEmpty());
  EXPECT_EQ(Checked(screen->gbOtherItems).size(), 6);
  EXPECT_EQ(screen->ItemBox(QStringLiteral("SCCWorksheets"))->palette().color(QPalette::WindowText),
            QColor(0x5A, 0xB3, 0x27));
  Click(screen->gbOtherItems->findChild<QPushButton*>(QStringLiteral("btnOiNone")));
  EXPECT_TRUE(screen->Selection().All().isEmpty());
}

TEST_F(PrintScreenTest, PreviewPrintsTheSelectionInGroupOrder) {
  ModelFixtures::SalaryEarner();
  Jump(8103);
  TPrint* screen = Screen();
  // Ticked in another order, printed in the screen's.
  screen->ItemBox(QStringLiteral("TaxCalculation"))->setChecked(true);
  screen->ItemBox(QStringLiteral("Taxreturnpages"))->setChecked(false);
  screen->ItemBox(QStringLiteral("Taxreturnpages"))->setChecked(true);
  SetFieldStr(1479, QStringLiteral(" 12345 "));
  Click(screen->btnPreview);
  ASSERT_EQ(previews, 1);
  // The return pages and the tax calculation; the worksheets are preselected for the return's
  // dividends, but its dividends make no loss, so no loss worksheet follows.
  ASSERT_EQ(previewed.PageCount(), 12);
  EXPECT_TRUE(previewed.pages.front().PlainText().contains(QStringLiteral("Tax return for individuals 2010 – page 1")));
  EXPECT_TRUE(previewed.pages[11].PlainText().contains(QLatin1String("Tax calculation")));
  EXPECT_EQ(GetFieldStr(1715), QStringLiteral("Lodgment Ref No:  12345"));
  EXPECT_TRUE(screen->btnPreview->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(PrintScreenTest, SaveAsPdf) {
  ModelFixtures::SalaryEarner();
  QTemporaryDir dir;
  dialogs.answer = dir.filePath(QStringLiteral("my return"));
  Jump(8103);
  Click(Screen()->btnSavePdf);
  EXPECT_EQ(dialogs.asked.caption, QStringLiteral("Save as PDF"));
  EXPECT_EQ(dialogs.asked.defaultExtension, QStringLiteral("pdf"));
  const QString file = dialogs.answer + QStringLiteral(".pdf");
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(PdfInfo(file).pages, 11);
  EXPECT_TRUE(Squeezed(PdfText(file)).contains(QStringLiteral("Taxpayer Name John Citizen")));
  EXPECT_EQ(previews, 0);
  EXPECT_EQ(Messages().Texts(),
            QStringList{QStringLiteral("Your printed forms were saved as %1.").arg(QDir::toNativeSeparators(file))});
  // Cancelled: nothing is written.
  dialogs.answer.clear();
  Messages().Clear();
  Click(Screen()->btnSavePdf);
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(PrintScreenTest, ALodgedReturnWithChangesIsReloadedFirst) {
  QTemporaryDir dir;
  ModelFixtures::SalaryEarner();
  SetFieldStr(1479, QStringLiteral("LR1"));
  SetFieldStr(1478, QStringLiteral("01/08/2010"));
  SetFieldStr(1490, QStringLiteral("10:00"));
  CurrentFileName = dir.filePath(QStringLiteral("lodged.tax"));
  FilePassword = QStringLiteral("123456782");
  ASSERT_TRUE(SaveReturnFile(CurrentFileName, false, false));  // the lodgment's save: it sets the lock
  ASSERT_TRUE(ReturnLodged());
  Jump(8103);
  SetFieldStr(7, QStringLiteral("Zedkowski"));
  DataModified = true;
  Messages().answers = {mrNo};
  Click(Screen()->btnPreview);
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_EQ(Messages().Texts().first(),
            QStringLiteral("This data file has been lodged and is locked to preserve your lodgment details.\r\n\r\n"
                           "Any changes made to this file cannot be saved or printed.\r\n\r\n"
                           "Your data will now be re-loaded from the saved file.\r\n\r\n"
                           "Do you wish to continue?"));
  EXPECT_EQ(previews, 0);
  EXPECT_EQ(GetFieldStr(7), QStringLiteral("Zedkowski"));

  Messages().Clear();
  Messages().answers = {mrYes};
  Click(Screen()->btnPreview);
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(GetFieldStr(7), QStringLiteral("Citizen"));  // the saved return was printed
  EXPECT_TRUE(previewed.pages.front().PlainText().contains(QLatin1String("Citizen")));
  EXPECT_FALSE(previewed.pages.front().PlainText().contains(QLatin1String("Zedkowski")));
}

// A copy that is damaged, or crafted to hold up the reader or what is built of what it reads
// (30,000 levels, a document type, 10,000 attributes; a megabyte of processing instructions,
// namespaces stacked 58 deep, 1,001 elements), is refused the same way when the return is opened
// and printed: the user is told, the copy stays as it was, the other forms print.
TEST_F(PrintScreenTest, ADamagedPrefillConfigurationOffersNoDownloadedData) {
  QTemporaryDir dir;
  QString attributes;
  for (int i = 0; i < 10000; ++i) attributes += QStringLiteral(" a%1=\"1\"").arg(i);
  QString namespaces;
  for (int i = 0; i < 32; ++i) namespaces += QStringLiteral(" xmlns:p%1=\"urn:%1\"").arg(i);
  const QString own = TQivoXMLResource::LoadTextResource(QStringLiteral("PREFILLCONFIG")).remove(QLatin1Char('\r'));
  const auto inside = [&own](const QString& inner) {
    QString text = own;
    return text.insert(text.indexOf(QStringLiteral("</InformationOnly>")), inner);
  };
  const QString item = QStringLiteral(
      "<DataItem class=\"TBankInterestPrefill\" description=\"Bank interest\" showInSummaryScreen=\"true\"/>");
  const QString copies[] = {
      QStringLiteral("<PrefillConfig><Prefill><DataItem"),
      QStringLiteral("<PrefillConfig><Prefill/><InformationOnly>") + QStringLiteral("<d>").repeated(30000) +
          QStringLiteral("</d>").repeated(30000) + QStringLiteral("</InformationOnly></PrefillConfig>"),
      QStringLiteral("<!DOCTYPE PrefillConfig><PrefillConfig><Prefill/><InformationOnly/></PrefillConfig>"),
      QStringLiteral("<PrefillConfig><Prefill%1/><InformationOnly/></PrefillConfig>").arg(attributes),
      inside(QStringLiteral("<?p?>").repeated(1024 * 1024 / 5)),
      inside(QStringLiteral("<s%1>").arg(namespaces).repeated(58) + QStringLiteral("<p0:a/>").repeated(100000) +
             QStringLiteral("</s>").repeated(58)),
      inside(item.repeated(1000 - 31 + 1)),
  };
  SetFieldStr(1, QStringLiteral("123456782"));
  CurrentFileName = dir.filePath(QStringLiteral("crafted.tax"));
  for (const QString& copy : copies) {
    SCOPED_TRACE(copy.left(60).toStdString());
    const QStringList lines = copy.split(QLatin1Char('\n'));
    SetFieldLst(2330, lines);
    FilePassword = QStringLiteral("123456782");
    ASSERT_TRUE(SaveReturnFile(CurrentFileName, false, false));
    ClearAllFields();
    TypedFilePassword = QStringLiteral("123456782");
    ASSERT_EQ(LoadReturnFile(CurrentFileName), rfLoaded);
    TypedFilePassword.clear();
    Messages().Clear();
    Jump(8101);
    Jump(8103);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Messages().Texts(), QStringList{"The pre-fill information stored with this return cannot be read, so "
                                              "its downloaded data cannot be printed."});
    const QList<QCheckBox*> downloaded = Boxes(Screen()->gbDownloadedData);
    ASSERT_EQ(downloaded.size(), 1);
    EXPECT_FALSE(downloaded[0]->isEnabled());
    EXPECT_EQ(Checked(Screen()->gbReturnForms), QStringList{"Taxreturnpages"});
    previews = 0;
    Messages().Clear();
    Click(Screen()->btnPreview);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(Messages().Texts().isEmpty());
    EXPECT_TRUE(*GetFieldLst(2330) == lines);
  }
}

// A copy at the limits of the reader is read: each of its data items is a box of the list.
TEST_F(PrintScreenTest, ACopyOfAThousandElementsListsEachItem) {
  const QString own = TQivoXMLResource::LoadTextResource(QStringLiteral("PREFILLCONFIG"));
  QString copy = own;
  copy.insert(copy.indexOf(QStringLiteral("</Prefill>")),
              QStringLiteral("<DataItem class=\"TBankInterestPrefill\" description=\"Bank interest\" "
                             "prefillStatus=\"1\" showInSummaryScreen=\"true\"/>")
                  .repeated(1000 - 31));
  SetFieldLst(2330, {copy});
  Jump(8103);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  const QList<QCheckBox*> downloaded = Boxes(Screen()->gbDownloadedData);
  ASSERT_EQ(downloaded.size(), 19 + 1000 - 31);
  EXPECT_EQ(downloaded[downloaded.size() - 2]->text(), QStringLiteral("Bank interest"));
  // The first item of a class decides its boxes: the shipped one, not yet downloaded.
  EXPECT_TRUE(Checked(Screen()->gbDownloadedData).isEmpty());
}

// A stored download crafted to exhaust the reader (a million levels, a hundred thousand
// attributes) or what is built of it (200,000 records) is refused when the forms are prepared:
// the user is told, the screen and the return stay as they were, and the other forms still
// print.
TEST_F(PrintScreenTest, ACraftedStoredDownloadIsRefusedWithAMessage) {
  QString attributes;
  for (int i = 0; i < 100000; ++i) attributes += QStringLiteral(" a%1=\"\"").arg(i);
  const QString parts[] = {
      QStringLiteral("<d>").repeated(1000000) + QStringLiteral("</d>").repeated(1000000),
      QStringLiteral("<Root><D%1/></Root>").arg(attributes),
      QStringLiteral("<Root><ITRDataType><IndividualNonBusinessPaymentSummary>") +
          QStringLiteral("<a/>").repeated(200000) +
          QStringLiteral("</IndividualNonBusinessPaymentSummary></ITRDataType></Root>"),
  };
  for (const QString& part : parts) {
    Messages().Clear();
    SetFieldLst(2406, {part});
    Statuses({{"TDINBPrefill", "1"}}, false);
    DataModified = false;
    Jump(8101);
    Jump(8103);
    TPrint* screen = Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Checked(screen->gbDownloadedData).contains(QStringLiteral("TDINBPrefill")));
    previews = 0;
    Messages().Clear();
    Click(screen->btnPreview);
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral("The printed forms could not be prepared: ") + kStoredDownloadRefusedText});
    EXPECT_EQ(frame->CurrentScreen(), screen);
    EXPECT_EQ(*GetFieldLst(2406), QStringList{part});
    EXPECT_FALSE(DataModified);
    EXPECT_TRUE(screen->btnPreview->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Without the download the forms print.
    screen->ItemBox(QStringLiteral("TDINBPrefill"))->setChecked(false);
    Messages().Clear();
    Click(screen->btnPreview);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(Messages().Texts().isEmpty());
  }
}

// A return's PDF holds its tax file number: it is the user's alone whatever the umask, and a link
// planted at its name is replaced, never written through.
TEST_F(PrintScreenTest, SaveAsPdfWritesAFileTheUsersAlone) {
  ModelFixtures::SalaryEarner();
  QTemporaryDir dir;
  Jump(8103);
  for (const mode_t mask : {mode_t{022}, mode_t{0}}) {
    SCOPED_TRACE(::testing::Message() << "umask " << std::oct << mask);
    const mode_t saved = ::umask(mask);
    const QString stem = dir.filePath(QStringLiteral("return-%1").arg(mask, 0, 8));
    const QString file = stem + QStringLiteral(".pdf");
    dialogs.answer = stem;
    Click(Screen()->btnSavePdf);
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // Again, over a link planted at the name.
    const QString target = dir.filePath(QStringLiteral("victim-%1").arg(mask, 0, 8));
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("keep");
    victim.close();
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(file).constData()), 0);
    Click(Screen()->btnSavePdf);
    ::umask(saved);
    ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(PdfInfo(file).pages, 11);
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), "keep");
    victim.close();
  }
}

// The tax estimate shown again after a deduction was entered and the forms printed shows the
// return as it stands: each figure of its label, as painted, is the value its field holds now, not
// the one of its first showing (the label of the new showing wraps the same text at the same width
// as the first one did).
TEST_F(PrintScreenTest, TheEstimateShownAfterAPrintRunShowsTheReturnAsItStands) {
  ModelFixtures::SalaryEarner();
  const auto painted = [this] {
    auto* figures = frame->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("EstimateLine695"));
    EXPECT_NE(figures, nullptr);
    if (!figures) return std::make_pair(QString(), QString());
    figures->grab();
    return std::make_pair(figures->GetPlainText(), figures->TagEvents().onScreenTag(695));
  };
  Jump(8101);
  const auto [before, incomeBefore] = painted();
  ASSERT_FALSE(incomeBefore.isEmpty());
  EXPECT_TRUE(before.contains(incomeBefore));
  Jump(8103);
  ModelFixtures::Val(83, 1234);
  Click(Screen()->btnPreview);
  ASSERT_EQ(previews, 1);
  Jump(8101);
  const auto [after, incomeAfter] = painted();
  EXPECT_NE(incomeAfter, incomeBefore);
  EXPECT_TRUE(after.contains(incomeAfter)) << after.toStdString();
  EXPECT_FALSE(after.contains(incomeBefore)) << after.toStdString();
}
