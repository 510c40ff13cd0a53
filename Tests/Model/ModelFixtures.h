#pragma once
// Fixture returns of the typed model tests and benchmark, written into the field store field by
// field: a salary earner, a family with a spouse and dependants, a business with worksheets,
// and the rich return that holds all three with long tables.

#include "FieldStore.h"
#include "Worksheets.h"

#include <QStringList>
#include <functional>
#include <initializer_list>

namespace ModelFixtures {

inline void Val(int field, double v) { SetFieldVal(field, v); }
inline void Str(int field, const char* text) { SetFieldStr(field, QString::fromUtf8(text)); }
inline void Chk(int field) { SetFieldChecked(field); }

// A table: rows of cells, each row padded to the width.
inline void Table(int field, int width, std::initializer_list<QStringList> rows) {
  QStringList lines;
  for (QStringList row : rows) {
    while (row.size() < width) row << QString();
    lines << row.mid(0, width);
  }
  SetFieldLst(field, lines);
}

// Stores worksheet `number` of `kind` as `fill` writes it into the window.
inline void Worksheet(int kind, int number, const std::function<void()>& fill) {
  SelectWorksheet(kind, number);
  fill();
  StoreWorksheet(kind, number);
}

// A stored pre-fill part: `data` is the content of the stored data object.
inline void StoredDownload(int field, const QString& data) {
  const QString doc = QStringLiteral(
                          "<?xml version=\"1.0\"?>\n<Root xmlns=\"urn:TestNamespace\">\n<ITRDataType "
                          "xmlns=\"http://zrv.example/WebServices/ITRWebServices/2009/09/29\">\n") +
                      data + QStringLiteral("\n</ITRDataType>\n</Root>");
  SetFieldLst(field, doc.split(QLatin1Char('\n')));
}

// The return's copy of the pre-fill configuration with the download dates of some items.
inline void PrefillDates(std::initializer_list<std::pair<const char*, const char*>> dates) {
  QString items;
  for (const auto& [id, date] : dates)
    items += QStringLiteral("<DataItem id=\"%1\" lastDownloaded=\"%2\"/>").arg(QLatin1String(id), QLatin1String(date));
  SetFieldLst(2330, QStringList{QStringLiteral("<PrefillConfig><Prefill>") + items +
                                QStringLiteral("</Prefill><InformationOnly/></PrefillConfig>")});
}

// A resident salary earner: personal details, two payment summaries, interest, dividends,
// work-related deductions and a private health insurance policy.
inline void SalaryEarner() {
  Str(1, "123456782");
  Chk(2);
  Chk(4);
  Str(6, "MR");
  Str(7, "Citizen");
  Str(8, "John");
  Str(576, "John");
  Chk(9);
  Str(27, "12/05/1960");
  Str(28, "02");
  Str(29, "98765432");
  Chk(17);
  Str(11, "1 Long Street");
  Str(13, "Sometown");
  Str(14, "NSW");
  Str(15, "2000");
  Chk(19);
  Chk(34);
  Str(35, "062000");
  Str(36, "12345678");
  Str(37, "J Citizen");
  Chk(32);
  // Items 1, 10 and 11.
  Str(38, "221111");
  Str(39, "Clerk");
  Table(404, 12,
        {{"11111111111", "Acme Pty Ltd", "52000", "", "", "", "9800", "", "Y", "0"},
         {"22222222222", "Bcorp", "3000.50", "200", "R", "", "450"}});
  Val(72, 10250);
  Val(80, 58113.85);
  Val(73, 513.35);
  Val(75, 100);
  Val(76, 700);
  Val(77, 300);
  // Deductions D1 to D5, and a zero entered for D4.
  Val(81, 1200);
  Str(82, "S");
  Val(83, 450);
  Val(84, 250);
  Str(85, "C");
  Val(86, ENTERED_ZERO);
  Val(88, 320.40);
  Val(127, 2220.40);
  Val(95, 2220.40);
  Val(96, 55893);
  // Private health insurance.
  Str(910, "ABC");
  Str(911, "99887766");
  Str(912, "C");
  Table(973, 5, {{"abc", " 99887766 ", " b "}});
  Chk(120);
  Chk(924);
  Val(117, 365);
}

// A family: the spouse's details and income, dependants, offsets, four health insurance
// policies, the education tax refund, and downloaded health insurance, medical expenses and
// super lump sums.
inline void Family() {
  SalaryEarner();
  Chk(250);
  Str(262, "Citizen");
  Str(263, "Jane");
  Str(265, "03/04/1962");
  Chk(266);
  Val(270, 24000);
  Val(809, ENTERED_ZERO);
  Val(808, 0.0);
  Val(271, 1200);
  Val(272, 300);
  Val(273, 24000);
  Val(2687, 1000);
  Str(249, "123456789A");
  // Offsets: spouse and child-housekeeper, pensioner.
  Val(99, 1500);
  Str(100, "S");
  Str(68, "P");
  Val(106, 450);
  Val(112, 1950);
  // Medicare: dependants and part-year exemption.
  Val(113, 2);
  Val(114, 30);
  Str(115, "V");
  // Four health insurance policies: the printed form lists three.
  Table(973, 5, {{"ABC", "1", "h"}, {"DEF", "2", "B"}, {"GHI", "3", "C"}, {"JKL", "4", "H"}});
  Str(916, "GHI");
  Str(917, "3");
  Str(918, "C");
  // Education tax refund for two primary school students.
  Val(2628, 750);
  Val(2603, 2);
  Val(2672, 2);
  // Losses.
  Val(146, -1200);
  Val(2699, -10);
  Val(192, ENTERED_ZERO);
  Val(2578, 500);
  // Downloaded data.
  PrefillDates({{"MLS", "2/8/2010"}, {"MEDINET", "2/8/2010"}, {"SLS", "bad"}});
  StoredDownload(2399,
                 QStringLiteral("<PHIPolicies><PHIPolicyType><CoverPeriodStartDate><Value>2009-07-01T00:00:00</Value>"
                                "</CoverPeriodStartDate><CoverPeriodEndDate><Value>2010-06-30T00:00:00</Value>"
                                "</CoverPeriodEndDate><PolicyExcessAmt><Value>500.00</Value></PolicyExcessAmt>"
                                "<PolicyDetails><PolicyIdentityCode><Value>ABC</Value></PolicyIdentityCode><FundName>"
                                "<Value>A Better Cover</Value></FundName><PolicyNumber><Value>99887766</Value>"
                                "</PolicyNumber><CoverType><Value>C</Value></CoverType></PolicyDetails></PHIPolicyType>"
                                "<PHIPolicyType><PolicyDetails><CoverType><Value>E</Value></CoverType></PolicyDetails>"
                                "</PHIPolicyType><PHIPolicyType/></PHIPolicies>"));
  StoredDownload(
      2398, QStringLiteral("<MedicareData><MemberDetails><MemberDetailsType><FamilyName><Value>Lee</Value></FamilyName>"
                           "<GivenName><Value>Ann</Value></GivenName><Title><Value>Mr</Value></Title>"
                           "<MemberFromDate><Value>2009-07-01T00:00:00</Value></MemberFromDate><MedicalExpenses>"
                           "<MedicalExpensesType><ServiceType><Value>GP</Value></ServiceType><ChargeAmt>"
                           "<Value>1234.5</Value></ChargeAmt><TotalBenefitsPaid><Value>1000</Value>"
                           "</TotalBenefitsPaid><TotalReceiptsPresented><Value>234.5</Value>"
                           "</TotalReceiptsPresented></MedicalExpensesType></MedicalExpenses></MemberDetailsType>"
                           "<MemberDetailsType><GivenName><Value>Bo</Value></GivenName></MemberDetailsType>"
                           "</MemberDetails></MedicareData>"));
  StoredDownload(2438,
                 QStringLiteral("<NonGovtSuperLumpSumPaymentSummary><NonGovtSuperLumpSumPaymentSummaryType>"
                                "<PayerABN><Value>33333333333</Value></PayerABN><PayerName><Value>Super Fund</Value>"
                                "</PayerName><TotalAmtTaxPaid><Value>150</Value></TotalAmtTaxPaid><PaymentDate>"
                                "<Value>2010-03-01T00:00:00</Value></PaymentDate><TaxableComponent><Value>0</Value>"
                                "</TaxableComponent><DeathBenefit><Value>Y</Value></DeathBenefit><DeathBenefitType>"
                                "<Value>N</Value></DeathBenefitType></NonGovtSuperLumpSumPaymentSummaryType>"
                                "</NonGovtSuperLumpSumPaymentSummary>"));
}

// A sole trader: business schedule with losses, personal services income, non-commercial
// losses, the capital gains schedule (worksheet 1 of kind 469), super co-contribution joint
// and partnership worksheets, and an adjustment of the co-contribution summary.
inline void Business() {
  SalaryEarner();
  Str(274, "Garden maintenance");
  Str(2128, "32110");
  Val(381, 1);
  Str(278, "Green Thumb Gardens");
  Str(382, "51824753556");
  Str(279, "2 Short Street");
  Str(281, "Sometown");
  Str(282, "NSW");
  Str(283, "2000");
  Chk(529);
  Val(285, 1500);
  Val(286, 4000);
  Val(287, 5500);
  Val(296, -40);
  Val(297, 300);
  Val(298, 260);
  Val(299, 1460);
  Val(300, 4300);
  Val(301, 5760);
  Val(302, 100);
  Val(304, 100);
  Val(312, -20);
  Val(314, -20);
  Str(311, "C");
  Val(349, 2000);
  Val(351, 2000);
  Val(163, -540);
  Val(164, 2300);
  Val(364, 1760);
  Val(1236, -540);
  Val(1238, 1760);
  // Personal services income and a non-commercial loss activity.
  Chk(2020);
  Chk(1335);
  Val(131, 900);
  Val(387, -300);
  Str(227, "Hobby farm");
  Str(228, "S");
  Str(229, "1");
  Val(2088, 2009);
  Val(230, 540);
  Val(1339, 540);
  Val(1342, 300);
  Str(1600, "N");
  // Capital gains above 10000: the schedule applies (worksheet 1 of kind 469).
  Val(169, 12000);
  Val(174, 12000);
  Chk(170);
  Str(397, "John Citizen");
  Worksheet(469, 1, [] {
    Str(710, "CGT schedule");
    Val(711, 1500);
    Val(712, 12000);
    Val(732, 1500);
    Val(733, 12000);
    Val(735, ENTERED_ZERO);
    Val(1105, 13500);
    Val(1111, 1500);
    Val(1131, 12000);
    Str(1135, "A1");
    Chk(1136);
    Val(1142, 2);
  });
  // Co-contribution: a joint income group, a partnership, solely earned amounts, adjustments.
  Worksheet(2023, 1, [] {
    Str(710, "Joint group with a rather long name that runs past the seventy-six characters allowed");
    Val(743, -100);
    Val(744, 300);
    Val(745, 200);
  });
  Worksheet(2064, 1, [] {
    Str(710, "Smith & Citizen");
    Val(711, 600);
    Val(714, 1000);
    Chk(717);
    Val(718, 400);
    Val(722, ENTERED_ZERO);
    Val(726, 150);
  });
  Val(820, 1000);
  Val(821, 0.4);
  Val(2776, 5000);
  Val(2794, 250);
  Val(2783, ENTERED_ZERO);
  Str(2817, "120");
  Str(2677, "6330");
  Str(2678, "-1235");
  Str(2679, "400");
}

// The rich return of the benchmark: the three fixtures together, with tables of 20 rows and
// ten worksheets of each kind the model reads.
inline void RichReturn() {
  Family();
  Business();
  QStringList salary, policies, shortForm, choices;
  for (int r = 0; r < 20; ++r) {
    const QString amount = QString::number(3000 + r * 13.25, 'f', 2);
    salary << QStringList{"1111111111" + QString::number(r % 10),
                          QStringLiteral("Payer %1").arg(r),
                          amount,
                          r % 5 ? QString() : QStringLiteral("200"),
                          QStringLiteral("R"),
                          QString(),
                          QString::number(600 + r),
                          QString(),
                          QStringLiteral("N"),
                          QStringLiteral("2"),
                          QString(),
                          QString()};
    policies << QStringList{QStringLiteral("F%1").arg(r), QString::number(1000 + r), QStringLiteral("H"), QString(),
                            QString()};
    QStringList sf(21);
    sf[1] = QStringLiteral("Asset %1").arg(r);
    sf[2] = QStringLiteral("SN");
    sf[3] = QString::number(100 + r);
    sf[9] = QStringLiteral("Yes");
    shortForm << sf;
    QStringList ch(22);
    ch[1] = QStringLiteral("Asset %1").arg(r);
    ch[3] = amount;
    ch[16] = amount;
    choices << ch;
  }
  SetFieldLst(404, salary);
  SetFieldLst(973, policies);
  SetFieldLst(1201, shortForm);
  SetFieldLst(803, QStringList{QString()} + choices);
  for (int n = 1; n <= 10; ++n) {
    Worksheet(2023, n, [n] {
      Str(710, "Joint group");
      Val(743, 10 * n);
      Val(744, 20 * n);
      Val(745, 30 * n);
    });
    Worksheet(2064, n, [n] {
      Str(710, "Partnership");
      Val(714, 100 * n);
      Chk(715);
      Val(726, 10 * n);
    });
    Worksheet(1682, n, [n] {
      Str(710, "Fund");
      Str(721, "Fund");
      Val(711, 100 + n);
      Str(716, "01/04/2010");
      Chk(714);
    });
  }
  ZeroWorksheetWindow();
}

}  // namespace ModelFixtures
