#pragma once
// The data module of every print path: it owns one typed model of the return, fills it from
// the field store, writes it as an XML document and serves that document to the reports
// through named data connections (ReportConnections.h). It also owns the report project and
// the report system that the print path runs.
//
// Calling order of a print path: the Load operations it needs, SetReportProject, its handlers
// on QivoRvSystem, RefreshXMLData, then QivoRvSystem.Execute(). A handler that changes the field
// store between two reports loads and refreshes again before the next one.

#include "QivoData.h"
#include "ReportConnections.h"
#include "ReportSystem.h"

#include <memory>

class TPrintedFormsData {
 public:
  TPrintedFormsData();
  ~TPrintedFormsData();
  TPrintedFormsData(const TPrintedFormsData&) = delete;
  TPrintedFormsData& operator=(const TPrintedFormsData&) = delete;

  // Every section of the model from the field store.
  void LoadAllData();
  // The capital gains sections: asset register, choice table, non-assessable worksheets, CGT
  // worksheets, short form, simple worksheets.
  void LoadCGTData();
  // The sections of the named pre-fill classes, then the personal details and the general
  // taxpayer information with the model's tag map.
  void LoadDownloadedData(const QStringList& sectionClasses);
  // A new XML document of the model for the connections.
  void RefreshXMLData();
  // 0: "PrintScreen.rav", 1: "PrintScreen_InformationOnly.rav", both in the program's folder;
  // any other value changes nothing.
  void SetReportProject(int kind);

  // The connection of that name over the latest document.
  TReportConnection Connection(const QString& name) const { return TReportConnection(Document(), name); }
  const TXmlDocument* Document() const;
  TQivoData& Model() { return *FModel; }

  TReportSystem QivoRvSystem;
  TReportProject QivoRvProject;

 private:
  std::unique_ptr<TQivoData> FModel;
  std::unique_ptr<TXMLSerializer> FSerializer;  // keeps the document of the last refresh
};

// The folder of the running program, with a trailing separator.
QString ProgramFolder();
