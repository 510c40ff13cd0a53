// The preview window: page navigation, the page box, zoom, the wheel and printing a range.

#include "PrintPreview.h"
#include "PrintTestSupport.h"
#include "TaxEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cmath>

namespace {
TReportDocument Pages(int count) {
  TReportDocument d;
  for (int i = 0; i < count; ++i) {
    TReportPage& p = d.pages.emplace_back(i == 2 ? TPageOrientation::Landscape : TPageOrientation::Portrait);
    p.AddText(1, 1, 3, QStringLiteral("Page text %1").arg(i + 1), TReportFont());
  }
  return d;
}

class PreviewTest : public ::testing::Test {
 protected:
  void Open(int pages) {
    // The messages are collected in one shared place, so those of an earlier test have to go
    // before this one compares them.
    Messages().Clear();
    preview = std::make_unique<TPreviewScreen>();
    preview->SetPages(Pages(pages));
    preview->resize(900, 700);
    preview->show();
    // A widget can have the keyboard focus only in the active window, and several tests check
    // which button or box has it.
    QApplication::setActiveWindow(preview.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
  }
  // Drops the functions the tests put in. They capture local variables by reference and must not
  // be called once the test has returned.
  void TearDown() override { PrintDialogs() = TPrintDialogs{}; }
  // Enabled state of First, Previous, Next, Last.
  QString Buttons() const {
    // One digit a button, 1 for enabled: 0011 is the first of several pages, 1100 the last and
    // 0000 a single page.
    QString s;
    for (QPushButton* b : {preview->btnFirst, preview->btnPrev, preview->btnNext, preview->btnLast})
      s += b->isEnabled() ? u'1' : u'0';
    return s;
  }
  // Setting the text alone stands for an entry that is not finished; the Return key makes the
  // window take it. The zoom list is driven the same way, through its line edit.
  void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  std::unique_ptr<TPreviewScreen> preview;
};
}  // namespace

TEST_F(PreviewTest, OnePageHasNoNavigation) {
  Open(1);
  EXPECT_EQ(Buttons(), QStringLiteral("0000"));
  EXPECT_EQ(preview->lblPageCount->text(), QStringLiteral("of 1"));
  EXPECT_EQ(preview->edtPageNum->text(), QStringLiteral("1"));
  EXPECT_EQ(preview->cmbZoom->currentText(), QStringLiteral("100%"));
  EXPECT_EQ(preview->PictureSize(), preview->NaturalSize());
}

TEST_F(PreviewTest, NavigationButtons) {
  Open(3);
  EXPECT_EQ(preview->lblPageCount->text(), QStringLiteral("of 3"));
  EXPECT_EQ(Buttons(), QStringLiteral("0011"));
  EXPECT_TRUE(preview->btnNext->hasFocus());
  QTest::mouseClick(preview->btnNext, Qt::LeftButton);
  EXPECT_EQ(preview->PageIndex(), 1);
  EXPECT_EQ(preview->edtPageNum->text(), QStringLiteral("2"));
  EXPECT_EQ(Buttons(), QStringLiteral("1111"));
  QTest::mouseClick(preview->btnLast, Qt::LeftButton);
  EXPECT_EQ(preview->PageIndex(), 2);
  EXPECT_EQ(Buttons(), QStringLiteral("1100"));
  // Next is disabled on the last page and cannot keep the focus, which is expected to move to the
  // zoom list.
  EXPECT_TRUE(preview->cmbZoom->hasFocus());
  // The landscape page is wider than it is tall.
  EXPECT_GT(preview->NaturalSize().width(), preview->NaturalSize().height());
  QTest::mouseClick(preview->btnPrev, Qt::LeftButton);
  QTest::mouseClick(preview->btnFirst, Qt::LeftButton);
  EXPECT_EQ(preview->PageIndex(), 0);
  EXPECT_EQ(Buttons(), QStringLiteral("0011"));
}

TEST_F(PreviewTest, PageNumberBox) {
  Open(3);
  // The box counts from 1 and PageIndex from 0, so entering 3 gives index 2.
  Type(preview->edtPageNum, QStringLiteral("3"));
  EXPECT_EQ(preview->PageIndex(), 2);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  // The values just outside the range of 1 to 3 and an empty box are refused alike: one warning,
  // and the page shown stays.
  for (const char* wrong : {"0", "4", ""}) {
    Messages().Clear();
    Type(preview->edtPageNum, QLatin1String(wrong));
    EXPECT_EQ(Messages().Texts(), QStringList{"The page number entered must be between 1 and 3."}) << wrong;
    EXPECT_EQ(Messages().shown.back().type, mtWarning);
    EXPECT_EQ(preview->PageIndex(), 2) << wrong;
  }
}

TEST_F(PreviewTest, ZoomChoices) {
  Open(2);
  const QSize natural = preview->NaturalSize();
  // The percent sign is optional: 150 here and 200% further down are both accepted.
  Type(preview->cmbZoom->lineEdit(), QStringLiteral("150"));
  EXPECT_DOUBLE_EQ(preview->ZoomFactor(), 1.5);
  // Whole pixels, halves to the even neighbour.
  const auto scaled = [](int v) { return static_cast<int>(std::nearbyint(v * 1.5)); };
  // std::nearbyint rounds halves to even in the default rounding mode: a side of 3 gives 4.5 and
  // becomes 4, a side of 5 gives 7.5 and becomes 8. Rounding halves up would differ by a pixel on
  // some page sizes.
  EXPECT_EQ(preview->PictureSize(), QSize(scaled(natural.width()), scaled(natural.height())));
  // The zoom stays when the page changes.
  QTest::mouseClick(preview->btnNext, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(preview->ZoomFactor(), 1.5);
  // The factor is kept but the picture is measured again from the natural size of the page now
  // shown.
  EXPECT_EQ(preview->PictureSize().width(), scaled(preview->NaturalSize().width()));
  Type(preview->cmbZoom->lineEdit(), QStringLiteral("200%"));
  EXPECT_DOUBLE_EQ(preview->ZoomFactor(), 2.0);
  // The two numbers lie just outside the limits, and 200 itself was accepted above. Text that is
  // no number gets the same message, and the zoom stays at 2.0.
  for (const char* wrong : {"99", "201", "big"}) {
    Messages().Clear();
    Type(preview->cmbZoom->lineEdit(), QLatin1String(wrong));
    EXPECT_EQ(Messages().Texts(), QStringList{"The zoom entered must be between 100 and 200."}) << wrong;
    EXPECT_DOUBLE_EQ(preview->ZoomFactor(), 2.0) << wrong;
  }
  // The name of the choice is matched without regard to case. The factor then follows the pane: a
  // viewport of 900 pixels and a page 600 wide would give 1.5.
  preview->ApplyZoomChoice(QStringLiteral("page WIDTH"));
  EXPECT_DOUBLE_EQ(preview->ZoomFactor(),
                   double(preview->sbPreviewPane->viewport()->width()) / preview->NaturalSize().width());
  preview->ApplyZoomChoice(QStringLiteral("Whole page"));
  // The picture is rounded to whole pixels, so it may exceed the pane by one.
  EXPECT_LE(preview->PictureSize().height(), preview->sbPreviewPane->viewport()->height() + 1);
}

TEST_F(PreviewTest, WheelScrollsThePane) {
  Open(1);
  // Enlarged so that the page is taller than the pane; without a range to scroll, the wheel check
  // would prove nothing.
  preview->ApplyZoomChoice(QStringLiteral("200%"));
  QScrollBar* bar = preview->sbPreviewPane->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  QWidget* pane = preview->sbPreviewPane->viewport();
  // An angle of -120 is one notch towards the user, as Qt counts in eighths of a degree and a
  // usual notch is 15 degrees.
  QWheelEvent down(QPointF(10, 10), pane->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(pane, &down);
  // One notch moves twice the lines set for the application: with 3 lines and a step of 20 that is
  // 120, or the end of the bar if it comes first.
  EXPECT_EQ(bar->value(), std::min(bar->maximum(), 2 * QApplication::wheelScrollLines() * bar->singleStep()));
}

TEST_F(PreviewTest, PrintsTheChosenRange) {
  Open(3);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("printed.pdf"));
  int from = 0, to = 0;
  QString job;
  // Takes the place of showing the dialog. It notes what the preview had set up, then makes the
  // choices a user would make and accepts; any other dialog is rejected.
  PrintDialogs().exec = [&](QDialog& dialog) {
    auto* print = qobject_cast<QPrintDialog*>(&dialog);
    if (!print) return int(QDialog::Rejected);
    from = print->minPage();
    to = print->maxPage();
    job = print->printer()->docName();
    // Sends the output to a file, so the test needs no real printer and can read the pages back.
    print->printer()->setOutputFormat(QPrinter::PdfFormat);
    print->printer()->setOutputFileName(file);
    print->printer()->setPrintRange(QPrinter::PageRange);
    print->printer()->setFromTo(2, 3);
    return int(QDialog::Accepted);
  };
  QTest::mouseClick(preview->btnPrint, Qt::LeftButton);
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, 3);
  EXPECT_EQ(job, QStringLiteral("qivo 2008 Printed Forms"));
  const TPdfInfo info = PdfInfo(file);
  EXPECT_EQ(info.pages, 2);
  // Pages 2 and 3 were chosen and the third is landscape, so the flags also show that the
  // orientation changes within one print job.
  EXPECT_EQ(info.landscape, (std::vector<bool>{false, true}));
  EXPECT_TRUE(PdfText(file).contains(QStringLiteral("Page text 2")));
  EXPECT_FALSE(PdfText(file).contains(QStringLiteral("Page text 1")));
}

TEST_F(PreviewTest, ShownWithTheMainWindowsCaption) {
  QString caption;
  int pages = 0;
  // Title and page count are read while the dialog is being run, because the test holds no pointer
  // to the window that ShowPreview opens. A dialog of another type would give -1 pages.
  PrintDialogs().exec = [&](QDialog& dialog) {
    auto* p = qobject_cast<TPreviewScreen*>(&dialog);
    caption = dialog.windowTitle();
    pages = p ? p->PageCount() : -1;
    return int(QDialog::Accepted);
  };
  // This window has to exist with its title before ShowPreview is called, since the expected
  // caption is that title followed by (Preview).
  QWidget main;
  main.setObjectName(QStringLiteral("MainForm"));
  main.setWindowTitle(QStringLiteral("Qivo 2010 - john.tax"));
  ShowPreview(Pages(2));
  EXPECT_EQ(caption, QStringLiteral("Qivo 2010 - john.tax (Preview)"));
  EXPECT_EQ(pages, 2);
}

// Any preview keeps its pages as a PDF file: the lodgment receipt's as the print screen's. The
// save dialog proposes the pages' title as the file's name.
TEST_F(PreviewTest, SaveAsPdfKeepsThePagesShown) {
  Open(2);
  // Open shows pages without a title, so a titled copy replaces them before anything is saved.
  TReportDocument pages = Pages(2);
  pages.title = QStringLiteral("Lodgment confirmation 2009–10 – John Citizen");
  preview->SetPages(pages);
  QTemporaryDir dir;
  TScriptedSaveDialog dialogs;
  IFileDialogService* old = SetFileDialogService(&dialogs);
  const TReportDestinations saved = ReportDestinations();
  ReportDestinations().writePdf = {};  // the preview writes through the renderer itself
  // Given without an extension on purpose: the file is expected under receipt.pdf.
  dialogs.answer = dir.filePath(QStringLiteral("receipt"));
  ASSERT_TRUE(preview->btnSavePdf->isVisible());
  QTest::mouseClick(preview->btnSavePdf, Qt::LeftButton);
  // The service is a local object, so the former one is put back before the checks, where a failed
  // assertion would leave the test early.
  SetFileDialogService(old);
  ReportDestinations() = saved;
  // The proposed name keeps the spaces and the en dashes of the title and only gains the
  // extension.
  EXPECT_EQ(dialogs.asked.fileName, QStringLiteral("Lodgment confirmation 2009–10 – John Citizen.pdf"));
  const QString file = dialogs.answer + QStringLiteral(".pdf");
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(PdfInfo(file).pages, 2);
  EXPECT_TRUE(PdfText(file, 2).contains(QStringLiteral("Page text 2")));
  EXPECT_TRUE(Messages().Texts().join(QLatin1Char(' ')).contains(QStringLiteral("receipt.pdf")));
  // A cancelled dialog writes nothing and says nothing.
  Messages().Clear();
  // An empty answer stands for a cancelled dialog.
  dialogs.answer.clear();
  old = SetFileDialogService(&dialogs);
  QTest::mouseClick(preview->btnSavePdf, Qt::LeftButton);
  SetFileDialogService(old);
  EXPECT_TRUE(Messages().Texts().isEmpty());
}
