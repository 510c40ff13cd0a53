// The About box and its splash look.

#include "About.h"

#include "ComputerInfo.h"
#include "ExeVersion.h"
#include "FormatSettings.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// A QPointer turns null by itself when the window is deleted, so SetVariables can test it before
// setting the title.
QPointer<TAboutForm> SplashForm;

namespace {
constexpr QRgb kTopColour = 0x27B35A;  // the colour value 2601818, stored blue-green-red
const QString kRevenueSite = QStringLiteral("https://www.orvenne.example/");

// The parent owns the panel and deletes it.
QFrame* Panel(QWidget* parent, const char* name) {
  auto* p = new QFrame(parent);
  p->setObjectName(QString::fromLatin1(name));
  return p;
}

// The two pictures of the form: a square emblem and the product banner, drawn here.
QPixmap Emblem(int size) {
  QPixmap pm(size, size);
  // A new pixmap has undefined content, so it must be filled before drawing; transparent leaves
  // the corners around the circle clear.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0x5A, 0xB3, 0x27));
  p.setPen(Qt::NoPen);
  // Two pixels stay free on each side, so the smoothed edge is not cut off: at size 45 the circle
  // is 41 wide.
  p.drawEllipse(2, 2, size - 4, size - 4);
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setBold(true);
  // A size in pixels keeps the letter in proportion to the picture whatever the screen's
  // resolution: 45 gives 22.
  f.setPixelSize(size / 2);
  p.setFont(f);
  p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("q"));
  return pm;
}

QPixmap Banner(const QString& name) {
  QPixmap pm(332, 105);
  pm.fill(QColor(0xEB, 0xEB, 0xEB));
  QPainter p(&pm);
  QFont f = p.font();
  f.setPixelSize(40);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(0x5A, 0xB3, 0x27));
  p.drawText(pm.rect(), Qt::AlignCenter, name);
  return pm;
}
}  // namespace

void GetProductInfo(QString& Name, QString& Version, QString& ReleaseDate, QString& Copyright) {
  Name = TVariableManager::ReplaceVariables(QStringLiteral("qivo <@TaxYear>"));
  const TExeVersion version(TExeVersion::OwnFileName());
  Version = version.FileVersion;
  Copyright = version.LegalCopyright;
  ReleaseDate = FormatDayMonthYear(QFileInfo(TExeVersion::OwnFileName()).lastModified().date());
}

// Builds the panels and empty labels only; the texts and the banner are filled in by SetVariables
// each time the window is shown.
TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutForm"));
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(422, 315);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  SplashPanel = Panel(this, "SplashPanel");
  outer->addWidget(SplashPanel);
  auto* column = new QVBoxLayout(SplashPanel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  TopPanel = Panel(SplashPanel, "TopPanel");
  TopPanel->setFixedHeight(24);
  // Without this the frame would not paint its palette's window colour.
  TopPanel->setAutoFillBackground(true);
  QPalette top = TopPanel->palette();
  // QRgb takes the high byte for red, but here it holds blue, so the ends are swapped: 0x27B35A
  // becomes red 5A, green B3, blue 27, the green that Emblem and Banner use.
  top.setColor(QPalette::Window, QColor(qBlue(kTopColour), qGreen(kTopColour), qRed(kTopColour)));
  TopPanel->setPalette(top);
  column->addWidget(TopPanel);

  auto* middle = new QHBoxLayout;
  LeftPanel = Panel(SplashPanel, "LeftPanel");
  LeftPanel->setFixedWidth(88);
  auto* leftLayout = new QVBoxLayout(LeftPanel);
  auto* emblem = new QLabel(LeftPanel);
  emblem->setPixmap(Emblem(45));
  leftLayout->addWidget(emblem, 0, Qt::AlignHCenter | Qt::AlignTop);
  leftLayout->addStretch();
  middle->addWidget(LeftPanel);

  MainPanel = Panel(SplashPanel, "MainPanel");
  auto* main = new QVBoxLayout(MainPanel);
  main->setSpacing(2);
  auto* banner = new QLabel(MainPanel);
  banner->setObjectName(QStringLiteral("BannerImage"));
  main->addWidget(banner);
  // Each call appends to the column, so the order of the calls below is the order of the lines on
  // screen.
  auto label = [this, main](const char* name, Qt::Alignment align) {
    auto* l = new QLabel(MainPanel);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(align);
    main->addWidget(l);
    return l;
  };
  ProductNameStaticText = label("ProductNameStaticText", Qt::AlignHCenter);
  ProductVersionLabel = label("ProductVersionLabel", Qt::AlignLeft);
  ProductReleaseDateLabel = label("ProductReleaseDateLabel", Qt::AlignRight);
  CopyrightLabel = label("CopyrightLabel", Qt::AlignLeft);
  WindowsVersionLabel = label("WindowsVersionLabel", Qt::AlignLeft);
  AvailableMemoryLabel = label("AvailableMemoryLabel", Qt::AlignLeft);
  main->addStretch();
  middle->addWidget(MainPanel, 1);
  column->addLayout(middle, 1);

  BottomPanel = Panel(SplashPanel, "BottomPanel");
  BottomPanel->setFixedHeight(49);
  auto* bottom = new QVBoxLayout(BottomPanel);
  auto* line = new QFrame(BottomPanel);
  line->setFrameShape(QFrame::HLine);
  bottom->addWidget(line);
  auto* buttons = new QHBoxLayout;
  WebLinkLabel = new TTextLbl(BottomPanel);
  WebLinkLabel->setObjectName(QStringLiteral("WebLinkLabel"));
  // The address fills both places of %1, as the target of the link and as its visible text.
  WebLinkLabel->SetText(QStringLiteral("<H%1>%1<.>").arg(kRevenueSite));
  buttons->addWidget(WebLinkLabel, 1);
  OkButton = new QPushButton(QStringLiteral("OK"), BottomPanel);
  OkButton->setDefault(true);
  connect(OkButton, &QPushButton::clicked, this, &TAboutForm::OkBtnClick);
  buttons->addWidget(OkButton);
  bottom->addLayout(buttons);
  column->addWidget(BottomPanel);

  // Centres the form on its parent: with the parent's centre at 500,400 and a form of 422 by 315,
  // the top left corner goes to 290,243.
  if (parent) move(parent->geometry().center() - rect().center());
}

// Turns the finished form into the splash window. Call it in place of show: changing the window
// flags hides a visible window, so the form is shown again at the end.
void TAboutForm::ShowAsSplash() {
  FSplash = true;
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  SplashPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  BottomPanel->hide();
  WindowsVersionLabel->hide();
  AvailableMemoryLabel->hide();
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xEB, 0xEB, 0xEB));
  setPalette(pal);
  resize(width(), 240);
  QApplication::processEvents();
  show();
  // Paints at once instead of waiting for control to return to the event loop.
  repaint();
}

// Runs again when the splash comes back after a message, so the texts are refreshed then too. The
// font size is set outright and does not grow with repeated showings.
void TAboutForm::showEvent(QShowEvent* event) {
  SetVariables();
  QFont f = ProductNameStaticText->font();
  f.setPointSize(16);
  f.setBold(true);
  ProductNameStaticText->setFont(f);
  QDialog::showEvent(event);
}

// Qt sends WindowBlocked when a modal window opens over this one and WindowUnblocked when it
// closes. FAsideForMessage records that the splash was hidden here, so a splash hidden for another
// reason does not reappear.
bool TAboutForm::event(QEvent* event) {
  if (FSplash && event->type() == QEvent::WindowBlocked && isVisible()) {
    FAsideForMessage = true;
    hide();
  } else if (FSplash && event->type() == QEvent::WindowUnblocked && FAsideForMessage) {
    FAsideForMessage = false;
    show();
  }
  return QDialog::event(event);
}

void TAboutForm::SetVariables() {
  QString name, version, releaseDate, copyright;
  GetProductInfo(name, version, releaseDate, copyright);
  const TOSVersion os = GetOSVersion();
  const uint64_t memory = GetPhysicalMemory();
  WindowsVersionText = OSVersionText(os);
  // Plain digits here, grouped ones in the label: 8589934592 bytes give "8388608" and "8,388,608
  // KB".
  PhysicalMemoryKB = QString::number(memory / 1024);
  if (SplashForm) SplashForm->setWindowTitle(QStringLiteral("About ") + name);
  // The banner has no member of its own and is found by the object name the constructor gives it;
  // if the two names differ, the picture stays empty.
  if (auto* banner = findChild<QLabel*>(QStringLiteral("BannerImage"))) banner->setPixmap(Banner(name));
  ProductNameStaticText->setText(name);
  ProductVersionLabel->setText(QStringLiteral("Version ") + version);
  ProductReleaseDateLabel->setText(QStringLiteral("Release date: ") + releaseDate);
  CopyrightLabel->setText(copyright);
  WindowsVersionLabel->setText(QStringLiteral("%1 (%2)").arg(os.productName, WindowsVersionText));
  AvailableMemoryLabel->setText(QStringLiteral("Total physical memory: %1 KB")
                                    .arg(QLocale(QLocale::English).toString(qulonglong(memory / 1024))));
}
