/*
 * Holds the typed model, the report project and the report system of a print path, and keeps the
 * XML document the reports read. The Load methods change the model alone; connections see the new
 * values after RefreshXMLData.
 */
#include "PrintedFormsDataModule.h"

#include "QivoConverter.h"

#include <QCoreApplication>
#include <QDir>

QString ProgramFolder() {
  QString folder = QCoreApplication::applicationDirPath();
  if (folder.isEmpty()) folder = QDir::currentPath();
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

// Members are built in declaration order, so the project receives this module before FModel
// exists.
TPrintedFormsData::TPrintedFormsData() : QivoRvProject(*this), FModel(std::make_unique<TQivoData>()) {
  QivoRvProject.Engine = &QivoRvSystem;
}

TPrintedFormsData::~TPrintedFormsData() = default;

void TPrintedFormsData::LoadAllData() { TQivoConvert::LoadAllSections(*FModel); }

void TPrintedFormsData::LoadCGTData() { TQivoConvert::LoadCGTSections(*FModel); }

void TPrintedFormsData::LoadDownloadedData(const QStringList& sectionClasses) {
  TQivoConvert::LoadDownloadedSections(*FModel, sectionClasses);
  FModel->PersonalDetails.LoadFromFieldStore(&FModel->FieldNumbersToElsTagsMap);
  FModel->GeneralTaxPayerInfo.LoadFromFieldStore(&FModel->FieldNumbersToElsTagsMap);
}

// The new document is complete before it replaces the old one. A pointer obtained earlier from
// Document() must not be used afterwards.
void TPrintedFormsData::RefreshXMLData() {
  auto serializer = std::make_unique<TXMLSerializer>();
  serializer->SaveObject(FModel.get());
  FSerializer = std::move(serializer);
}

// Null until the first RefreshXMLData.
const TXmlDocument* TPrintedFormsData::Document() const {
  return FSerializer ? &FSerializer->GetXMLDocument() : nullptr;
}

void TPrintedFormsData::SetReportProject(int kind) {
  if (kind == 0)
    QivoRvProject.SetProjectFile(ProgramFolder() + QStringLiteral("PrintScreen.rav"));
  else if (kind == 1)
    QivoRvProject.SetProjectFile(ProgramFolder() + QStringLiteral("PrintScreen_InformationOnly.rav"));
}
