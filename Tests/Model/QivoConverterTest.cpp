// The converter: loading reads the return only, loads again to the same model, passes over a
// damaged download, and lets a table cell that does not convert reach the caller.
#include "ConvertError.h"
#include "ModelFixtures.h"
#include "ModelTestSupport.h"

namespace {
class QivoConverterTest : public ModelTest {};

struct TStoreSnapshot {
  std::vector<TFieldCell> cells;
  bool modified;
  int kind, number;
  static TStoreSnapshot Take() {
    TStoreSnapshot s;
    for (int f = 1; f <= FIELD_COUNT; ++f) s.cells.push_back(*FieldCell(f));
    s.modified = DataModified;
    s.kind = CurrentWorksheetKind;
    s.number = CurrentWorksheetNumber;
    return s;
  }
  void ExpectUnchanged() const {
    for (int f = 1; f <= FIELD_COUNT; ++f) EXPECT_TRUE(*FieldCell(f) == cells[static_cast<size_t>(f - 1)]) << f;
    EXPECT_EQ(DataModified, modified);
    EXPECT_EQ(CurrentWorksheetKind, kind);
    EXPECT_EQ(CurrentWorksheetNumber, number);
  }
};

// The rich return with a worksheet being edited in the window and a worksheet without a name:
// every load leaves the store, the stored worksheets, the window and the flags as they were.
TEST_F(QivoConverterTest, LoadingNeverChangesTheReturn) {
  ModelFixtures::RichReturn();
  ModelFixtures::Worksheet(2064, 11, [] { SetFieldVal(714, 5); });
  std::erase_if(WorksheetRecords(2064)->Edit(),
                [](const TWorksheetRecord& r) { return r.number == 11 && r.field == 710; });
  SelectWorksheet(2064, 1);
  SetFieldVal(711, 99);  // edited in the window, not stored yet
  CGTMode = true;
  DataModified = false;
  const TStoreSnapshot before = TStoreSnapshot::Take();

  TQivoData data;
  TQivoConvert::LoadAllSections(data);
  TQivoConvert::LoadCGTSections(data);
  TQivoConvert::LoadDownloadedSections(data, ModelFixtures::AllDownloadedClasses());
  TXMLSerializer s;
  s.SaveObject(&data);

  before.ExpectUnchanged();
  // Worksheets are read as stored, whatever the window holds.
  EXPECT_EQ(data.CGTPartA.NAASharesAndUnitsIndexCG.Value, 12000);
  EXPECT_EQ(data.Partnership.Items(0).PPAmount.Value, 600);
  EXPECT_EQ(data.Partnership.Count(), 11);
  EXPECT_EQ(data.Partnership.Items(10).Name.Value, QString());
}

TEST_F(QivoConverterTest, LoadingTwiceGivesTheSameDocument) {
  ModelFixtures::Business();
  TQivoData data;
  TQivoConvert::LoadAllSections(data);
  TXMLSerializer first;
  first.SaveObject(&data);
  TQivoConvert::LoadAllSections(data);
  TXMLSerializer second;
  second.SaveObject(&data);
  EXPECT_EQ(first.DocumentText(), second.DocumentText());
}

// A model loaded again after the return changed shows the return as it is now: values that
// were blank are no longer null, loss marks go away.
TEST_F(QivoConverterTest, ASecondLoadFollowsTheReturn) {
  SetFieldVal(127, -250);
  TQivoData data;
  TQivoConvert::LoadAllSections(data);
  EXPECT_EQ(data.Deductions.SubTotal.Value, 250);
  EXPECT_EQ(data.Deductions.SubTotalLoss.Value, QStringLiteral("L"));
  EXPECT_TRUE(data.Deductions.GiftsDonations.IsNull());
  SetFieldVal(127, 300);
  SetFieldVal(90, 25);
  TQivoConvert::LoadAllSections(data);
  EXPECT_EQ(data.Deductions.SubTotalLoss.Value, QString());
  EXPECT_FALSE(data.Deductions.GiftsDonations.IsNull());
  EXPECT_EQ(data.Deductions.GiftsDonations.Value, 25);
}

TEST_F(QivoConverterTest, ACellThatDoesNotConvertReachesTheCaller) {
  ModelFixtures::SalaryEarner();
  QStringList row(21);
  row[1] = QStringLiteral("Shares");
  row[3] = QStringLiteral("12.5");  // an integer column
  SetFieldLst(1201, row);
  TQivoData data;
  EXPECT_THROW(TQivoConvert::LoadAllSections(data), EConvertError);
  EXPECT_EQ(data.Salary.TotalTaxWithheld.Value, 10250);  // loaded before the short form
}

TEST_F(QivoConverterTest, DownloadedSections) {
  ModelFixtures::Family();
  // Nothing listed, or names without a section, load nothing.
  TQivoData data;
  TQivoConvert::LoadDownloadedSections(data, {});
  TQivoConvert::LoadDownloadedSections(data, {"TPersonalDetailsPrefill", "tmedicareprefill"});
  EXPECT_EQ(data.MedicalExpense.Count(), 0);
  EXPECT_EQ(data.PrivateHealthInsurance.Count(), 0);
  // A damaged download of one kind reads as no data; the next name still loads.
  SetFieldLst(2399, QStringList{QStringLiteral("<Root><PHIPolicies>")});
  TQivoConvert::LoadDownloadedSections(data, {"TMedicareLevySurchargePrefill", "TMedicarePrefill"});
  EXPECT_EQ(data.PrivateHealthInsurance.Count(), 0);
  EXPECT_EQ(data.MedicalExpense.Count(), 1);
  // The field-store load of the Medicare section does not touch the downloaded one.
  TQivoConvert::LoadAllSections(data);
  EXPECT_EQ(data.Medicare.Count(), 4);
  EXPECT_EQ(data.MedicalExpense.Count(), 1);
}

TEST_F(QivoConverterTest, GoldenComparisonFindsTheFirstDifference) {
  ModelFixtures::SalaryEarner();
  TQivoData a;
  TQivoConvert::LoadAllSections(a);
  TXMLSerializer sa;
  sa.SaveObject(&a);
  SetFieldStr(8, QStringLiteral("Jon"));
  TQivoData b;
  TQivoConvert::LoadAllSections(b);
  TXMLSerializer sb;
  sb.SaveObject(&b);
  EXPECT_EQ(
      FirstDifference(sa.GetXMLDocument().ToDomDocument().documentElement(),
                      sb.GetXMLDocument().ToDomDocument().documentElement()),
      QStringLiteral("QivoDataStore/TQivoData[0]/PersonalDetails[1]/GivenNames[7]: text expected 'John' got 'Jon'"));
}
}  // namespace
