#pragma once
// Shared pieces of the typed model tests: a fresh field store per test, the model's XML of a
// loaded return, and an element-by-element comparison with a golden document.

#include "FieldStore.h"
#include "QivoConverter.h"
#include "QtTestPrinters.h"
#include "TestSupport.h"
#include "WorksheetClasses.h"
#include "XMLSerializer.h"

#include <gtest/gtest.h>
#include <QDomDocument>

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    InstallWorksheetClasses();
  }
  void TearDown() override { InstallClassWorksheetScheme({}); }
};

// The document of a model as the printed forms receive it.
inline QDomDocument ModelDocument(TQivoData& data, TXMLSerializer& serializer) {
  serializer.SaveObject(&data);
  return serializer.GetXMLDocument().ToDomDocument();
}

// The child element of a section element, found by path "Section/Value".
inline QDomElement ElementAt(const QDomDocument& doc, const QString& path) {
  QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("TQivoData"));
  for (const QString& name : path.split(QLatin1Char('/'))) e = e.firstChildElement(name);
  return e;
}

// The first difference between two elements, as "path: what" (each step of the path names an
// element and its place among its siblings); empty when they are the same: names, attributes,
// texts and the child elements in order.
QString FirstDifference(const QDomElement& expected, const QDomElement& actual, const QString& path = {});

// Compares the document with the golden file Tests/Data/Model/<name>.xml. With the
// environment variable QIVO_UPDATE_GOLDEN set, writes the file instead.
void ExpectGolden(TXMLSerializer& serializer, const QString& name);
