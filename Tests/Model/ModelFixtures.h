#pragma once
// Fixture returns of the typed model tests and benchmark, written into the field store field by
// field: a salary earner, a family with a spouse and dependants, a business with worksheets,
// an investor with every kind of downloaded data and the worksheets of depreciation, pools and
// the co-contribution income test, and the rich return that holds all four with long tables.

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

// Pieces of a stored download: an item `<name><Value>value</Value></name>` and an element
// holding other elements.
inline QString V(const char* name, const QString& value) {
  return QStringLiteral("<%1><Value>%2</Value></%1>").arg(QLatin1String(name), value);
}
inline QString E(const char* name, const QString& content) {
  return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), content);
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
  SetFieldType(38, dtNumeric);  // the occupation code, a number as its screen keeps it
  SetFieldInt(38, 221111);
  Str(39, "Clerk");
  Table(404, 12,
        {{"11111111111", "Acme Pty Ltd", "52000", "", "", "", "9800", "", "Y", "0"},
         {"22222222222", "Bcorp", "3000.50", "200", "R", "", "450"}});
  Val(72, 10250);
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
  // Total income, total deductions, the subtotal (income less deductions) and the taxable
  // income (the subtotal, no losses claimed).
  Val(80, 58113.85);
  Val(95, 2220.40);
  Val(127, 55893.45);
  Val(96, 55893.45);
  // Private hospital cover for the whole year, answered Yes at M2: one policy covering every
  // day, so no surcharge day. The surcharge income question of the other answer is not asked.
  Chk(120);
  Table(972, 9, {{"01/07/2009", "30/06/2010", "C", "ABC", "99887766"}});
  Table(973, 5, {{"ABC", "99887766", "C", "", "M2"}});
  Str(910, "ABC");
  Str(911, "99887766");
  Str(912, "C");
  Val(117, 365);
}

// A family: the spouse's details and income, dependants, offsets, four health insurance
// policies, the education tax refund, and downloaded health insurance, medical expenses and
// super lump sums.
inline void Family() {
  SalaryEarner();
  Chk(251);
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
  // Medicare: dependants, and 30 days of full exemption with a certificate of not being entitled
  // to Medicare benefits, all dependants exempt too (code C).
  Val(113, 2);
  Val(522, 30);
  Val(879, 30);
  Val(532, 30);
  Val(114, 30);
  Str(115, "C");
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
  // The Commissioner's discretion (type of loss 5), given by a product ruling of 2009.
  Str(229, "5");
  Str(2085, "PR");
  Val(2088, 2009);
  Str(2091, "12");
  Val(230, 540);
  Val(1339, 540);
  Val(1342, 300);
  Str(1600, "N");
  // Capital gains above 10000: the schedule applies (worksheet 1 of kind 469). Shares held since
  // before September 1999 sold at a gain of 12,000 by the indexation method, no losses: the net
  // capital gain is the gain.
  Val(169, 12000);
  Val(174, 12000);
  Chk(170);
  Str(397, "John Citizen");
  Worksheet(469, 1, [] {
    Str(710, "CGT schedule");
    Val(711, 12000);
    Val(732, 12000);
    Val(1105, 12000);
    Val(1111, 12000);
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

// An investor with every kind of downloaded data, rental properties with their depreciating
// assets, the depreciation of a business and of other work-related deductions, the low-value
// pool, the small business pools, project pools, forestry schemes, termination payment, super
// and annuity worksheets, managed funds, employee shares, the education tax refund, the
// co-contribution income test, notes, the payment-summary schedule, the non-lodgment advice
// and the tax estimate's results.
inline void Investor() {
  SalaryEarner();
  // The estimate's results.
  Str(396, "15/07/2010");
  Str(397, "John Citizen");
  Val(695, 56012.5);
  Val(661, 10354.05);
  Val(662, 840.19);
  Val(664, 11194.24);
  Val(665, 10250);
  Val(685, ENTERED_ZERO);
  Val(671, 10550);
  Val(675, -644.24);
  Str(699, "Estimated tax payable");
  Val(2661, 12.3);
  // Income tests and the loss worksheets.
  Val(126, 1500);
  Val(2680, 3000);
  Val(2682, ENTERED_ZERO);
  Val(2684, 1200);
  Val(195, 10000);
  Val(196, 4000);
  Val(197, 3000);
  Val(198, 5000);
  Val(2608, 300);
  Val(2723, -150);
  Val(2834, 80);
  Val(2465, 2300.5);
  Val(2428, 1750.6);
  Val(2683, 400);
  // Family agreement, non-lodgment, notes and the payment-summary schedule.
  Str(406, "Jane Citizen");
  Chk(701);
  Str(702, "Income below the threshold");
  SetFieldLst(399, QStringList{"Keep the receipts", "", " - ", "Ask about the car"});
  Table(600, 6,
        {{"S", "11111111111", "1200", "30000", "P", "Acme Pty Ltd"}, {}, {"", "", "", "not a number", "", "Bcorp"}});
  // Education tax refund: two students, one with two shared-care periods.
  Val(2596, 750);
  Val(2597, ENTERED_ZERO);
  Table(2594, 3, {{"Amy", "P", "365"}, {"Ben", "S", "200"}});
  Table(2600, 6, {{"", "01/07/2009", "31/12/2009", "50", "", "Amy"}, {"", "01/01/2010", "30/06/2010", "0", "", "Amy"}});
  Table(2598, 6, {{"", "01/07/2009", "30/06/2010", "60", "", "Ben"}});
  Table(2595, 4, {{"Laptop", "1200", "50", "600"}, {"Books", "90", "", "90"}});
  // Two rental properties: the first with a depreciation schedule (kind 1725) and a half share.
  Worksheet(4, 1, [] {
    Str(710, "3 Rent Road");
    Str(712, "Hillside");
    Str(713, "VIC");
    Str(714, "3000");
    Val(717, 15600);
    Val(719, 15600);
    Val(728, 9000);
    Val(1113, 4500);
    Val(1103, 7800);
    Val(1124, 5100);
    Val(740, -1500);
    Val(744, 1725);
    Str(745, "50%");
  });
  Worksheet(4, 2, [] {
    Str(710, "Unit 4");
    Str(711, "9 Lease Lane");
    Val(719, ENTERED_ZERO);
    Val(740, ENTERED_ZERO);
    Val(744, 1726);
  });
  Worksheet(1725, 1, [] {
    Str(710, "Carpet");
    Str(711, "01/07/2008");
    Val(714, 3000);
    Val(716, 2500);
    Chk(1115);
    Val(719, 1000);
    Val(720, 300);
    Val(725, 1000);
  });
  Worksheet(1725, 2, [] {
    Str(710, "Blinds");
    Val(716, 800);
    Chk(745);
    Chk(1115);
    Val(719, 1);
    Val(720, 33);
    Val(725, 334);
    Val(727, 0.004);
  });
  // Depreciation of a business asset and of a work tool, the low-value pool and the small
  // business pools.
  Worksheet(12, 1, [] {
    Str(710, "Mower");
    Val(714, 1200);
    Val(716, 1000);
    Chk(745);
    Str(721, "20");
    Val(725, 200);
  });
  Worksheet(10, 1, [] {
    Str(710, "Laptop");
    Val(716, 2000);
    Str(724, "10");
  });
  Worksheet(5, 1, [] {
    Val(712, 1234.5);
    Val(720, 300);
    Val(724, 1235.5);
    Str(728, "40");
    QStringList pool{"Drill", "150", "", "", "100", "", "", "", ""};
    pool << QStringList{"", "", "300.5", "", "90", "", "", "", ""} << "left"
         << "over";
    SetFieldLst(711, pool);
  });
  Worksheet(17, 1, [] {
    Str(710, "Business - Simplified Tax System");
    Str(731, "100");
    Val(712, 2500);
    Val(735, ENTERED_ZERO);
    Val(748, 9000);
    QStringList general, writeOff, longLife;
    for (int r = 0; r < 2; ++r) {
      general << QStringList{QStringLiteral("Van %1").arg(r), "1", "80", "30000", "24000", "3600", "", ""};
      writeOff << QStringList{QStringLiteral("Tool %1").arg(r), "100", "900", "900", "", ""};
    }
    longLife << QStringList{"Boat", "2", "50", "10000", "5000", "250", "", ""};
    SetFieldLst(745, general);
    SetFieldLst(744, writeOff);
    SetFieldLst(746, longLife);
  });
  // Project pools: two deduction projects (three and two cost elements) and one of each
  // business kind.
  Worksheet(16, 1, [] {
    Str(710, "Mine survey");
    Str(716, "01/09/2009");
    Val(713, 5);
    Val(721, 1200.5);
    Table(711, 4, {{"Survey", "01/09/2009", "3000"}, {"Permit", "02/10/2009", "500"}, {"Legal", "03/11/2009", "250"}});
  });
  Worksheet(16, 2, [] {
    Str(710, "Dam study");
    Table(711, 4, {{"Study", "15/03/2010", "800"}, {"Report", "16/03/2010", "200"}});
  });
  Worksheet(602, 1, [] {
    Str(710, "Orchard");
    Val(715, 400);
  });
  Worksheet(605, 1, [] {
    Str(710, "Shop fit-out");
    Table(711, 4, {{"Design", "01/02/2010", "700"}});
  });
  // Forestry schemes: a subsequent participant with a CGT event, an initial participant; the
  // deduction table's first row names no ruling.
  Worksheet(1710, 1, [] {
    Str(710, "Blue gums");
    Str(711, "Subsequent participant");
    Str(712, "Yes");
    Val(715, 120);
    Val(714, 950);
  });
  Worksheet(1710, 2, [] {
    Str(710, "Pines");
    Str(711, "Initial participant");
    Str(712, "No");
    Val(725, 50);
    Val(727, ENTERED_ZERO);
  });
  Table(2430, 5, {{"Blue gums"}, {"Pines", "", "PR", "2008", "0042"}});
  // Payment-summary worksheets, managed funds and employee shares.
  Worksheet(1684, 1, [] {
    Str(725, "Old Employer");
    Str(717, "30/09/2009");
    Val(711, 1234.56);
    Val(712, 8000);
    Chk(713);
    Chk(714);
    Chk(716);
  });
  Worksheet(1675, 1, [] {
    Str(720, "Pension Fund");
    Val(712, 1234.56);
    Val(713, 20000);
  });
  Worksheet(1680, 1, [] {
    Str(710, "Annuity Co");
    Val(712, 5000);
    Val(713, ENTERED_ZERO);
  });
  Worksheet(1682, 1, [] {
    Str(710, "Fund");
    Str(721, "Fund");
    Val(711, ENTERED_ZERO);
    Chk(714);
    Chk(719);
  });
  Worksheet(1682, 2, [] {
    Str(710, "Other Fund");
    Str(721, "Other Fund");
    Val(712, 500);
  });
  Worksheet(799, 1, [] {
    Str(739, "Growth Trust");
    Val(711, 1500);
    Val(713, 300);
  });
  Worksheet(1985, 1, [] {
    Str(710, "Acme Pty Ltd");
    Val(712, 1000.5);
    Val(716, 50);
  });
  // Co-contribution income test: three joint income groups, solely earned amounts, adjustments.
  const char* groups[] = {"Shares held with my brother and his family", "Term deposit", "Rental"};
  const double interest[] = {10.40, 20.30, 30.50};
  for (int n = 1; n <= 3; ++n)
    Worksheet(2023, n, [&] {
      Str(710, groups[n - 1]);
      Val(711, 100.25 * n);
      Val(713, 12.5);
      Val(723, interest[n - 1]);
      Val(736, 5);
    });
  Val(2776, 5000);
  Val(2785, 199.5);
  Val(2794, 250);
  Str(2824, "75");
  Str(2823, "40");
  // Every kind of downloaded data.
  PrefillDates({{"DAIP", "1/8/2010"}, {"DVLP", "1/8/2010"},    {"DBUS", "1/8/2010"}, {"DLHO", "1/8/2010"},
                {"DINB", "1/8/2010"}, {"BI", "1/8/2010"},      {"SD", "1/8/2010"},   {"MFD", "1/8/2010"},
                {"CL", "1/8/2010"},   {"EMP", "1/8/2010"},     {"PEN", "1/8/2010"},  {"HELP", "1/8/2010"},
                {"DED", "1/8/2010"},  {"CP", "1/8/2010"},      {"TORI", "1/8/2010"}, {"RENTALAD", "1/8/2010"},
                {"DIVIDENDSAD", ""},  {"PHI", "1/8/2010"},     {"PAYG", "1/8/2010"}, {"RPA", "not a date"},
                {"MLS", "2/8/2010"},  {"MEDINET", "2/8/2010"}, {"SLS", "2/8/2010"}});
  const QString business = V("PaymentSummaryType", "B") + V("ClientABN", "51824753556") + V("PayerABN", "22222222222") +
                           V("PayerName", "Labour Hire Co") + V("TotalAmtTaxPaid", "1500.00");
  const auto summary = [&](const char* type, const char* gross) {
    return E("BusinessAndPersonalServiceIncomePaymentSummaryType", business + V("PaymentDate", "2010-06-30") +
                                                                       V("GrossPaymentAmt", gross) +
                                                                       (type ? V("PaymentType", type) : QString()));
  };
  const QString summaries =
      E("BusinessAndPersonalServiceIncomePaymentSummary",
        summary("3", "1234567.5") + summary("4", "5000") + summary(nullptr, "10") + summary("12", "0"));
  for (int field : {2404, 2726, 2439, 2440}) StoredDownload(field, summaries);
  StoredDownload(
      2406, E("IndividualNonBusinessPaymentSummary",
              E("IndividualNonBusinessPaymentSummaryType",
                V("PayerABN", "11111111111") + V("PayerName", "Acme Pty Ltd and Associated Enterprises Holdings") +
                    V("PaymentPeriodStartDate", "2009-07-01") + V("PaymentPeriodEndDate", "2010-06-30") +
                    V("TotalAmtTaxPaid", "9800") + V("GrossPaymentAmt", "52000") + V("IncomeType", "S") +
                    V("OtherIncome", "120.5") + V("LumpSumAType", "R")) +
                  E("IndividualNonBusinessPaymentSummaryType",
                    V("PayerName", "Bcorp") + V("PayerCAC", "7") + V("IncomeType", "s") + V("OtherIncome", "50"))));
  StoredDownload(
      2394,
      E("BankInterest",
        E("BankInterestType",
          V("FinancialInstitutionName", "First Bank") +
              E("BankDetail", V("BSB", "062000") + V("AccountNumber", "1111") + V("AccountName", "J Citizen")) +
              V("NumberOfInvestors", "2") + V("TFNWithheldCreditAmt", "0") + V("ApportionedTFNWithheldCreditAmt", "0") +
              V("GrossInterestAmt", "1026.70") + V("ApportionedInterestAmt", "513.35")) +
            E("BankInterestType", V("FinancialInstitutionName", "No Detail Bank") + V("GrossInterestAmt", "99999")) +
            E("BankInterestType", V("FinancialInstitutionName", "Second Bank") +
                                      E("BankDetail", V("AccountNumber", "2222")) + V("GrossInterestAmt", "1234567.5") +
                                      V("ApportionedInterestAmt", "10"))));
  StoredDownload(
      2397, E("ShareDividend",
              E("ShareDividendType", V("FinancialInstitutionName", "Big Miner Ltd") +
                                         E("BankDetail", V("AccountNumber", "X123")) + V("UnfrankedDividend", "100") +
                                         V("FrankedDividend", "700") + V("ApportFrankedDividend", "700") +
                                         V("TotalFranking", "300")) +
                  E("ShareDividendType", V("FinancialInstitutionName", "Bank Shares Ltd") +
                                             E("BankDetail", V("AccountName", "J Citizen") + V("AccountNumber", "S9")) +
                                             V("NumberOfInvestors", "1") + V("FrankedDividend", "50.25"))));
  StoredDownload(2400, E("ManagedFundDistribution",
                         E("ManagedFundDistributionType",
                           V("FinancialInstitutionName", "Fund Manager") +
                               E("BankDetail", V("AccountNumber", "MF1") + V("AccountName", "Growth Trust")) +
                               V("NumberOfInvestors", "1") + V("NonPrimaryProductionIncomeAmt", "1500") +
                               V("ApportionedNonPrimaryProductionIncomeAmt", "1500") +
                               V("ApportionedFrankingCreditsAmt", "300") + V("ApportionedNetCapitalGainsAmt", "-20")) +
                             E("ManagedFundDistributionType", V("FinancialInstitutionName", "No Account"))));
  StoredDownload(
      2405,
      E("GovtPaymentSummary",
        E("GovtPaymentSummaryType", V("BenefitTypeDescription", "Remote allowance") + V("BenefitTypeCode", "RAA") +
                                        V("TaxReturnLabel", "5") + V("PaymentPeriodStartDate", "2009-07-01") +
                                        V("PaymentPeriodEndDate", "2010-06-30") + V("RemoteAreaAllowanceAmt", "250")) +
            E("GovtPaymentSummaryType",
              V("BenefitTypeDescription", "Newstart") + V("TaxReturnLabel", "5") + V("TaxableIncomeAmt", "4000")) +
            E("GovtPaymentSummaryType", V("BenefitTypeDescription", "Parenting") + V("TaxWithheldAmt", "100"))));
  StoredDownload(2437,
                 E("EmploymentTerminationPaymentSummary",
                   E("EmploymentTerminationPaymentSummaryType",
                     V("PayerABN", "44444444444") + V("PayerName", QString(80, QLatin1Char('P'))) +
                         V("TotalAmtTaxPaid", "1500") + V("PaymentDate", "2009-09-30") + V("TaxableComponent", "8000") +
                         V("DeathBenefit", "Y") + V("TransitionalTermPaymentCode", "Y")) +
                       E("EmploymentTerminationPaymentSummaryType",
                         V("PayerName", "Plain Co") + V("DeathBenefit", "Y") + V("DeathBenefitType", "D"))));
  StoredDownload(2434, E("NonGovtSuperPensionPaymentSummary",
                         E("NonGovtSuperPensionPaymentSummaryType",
                           V("PayerName", "Pension Fund") + V("TotalAmtTaxPaid", "1234.56") +
                               V("TaxableComponent", "20000") + V("TaxableOffsetAmt", "3000"))));
  StoredDownload(2401, E("HELP", V("HECSBalance", "15000.5") + V("HESLBalance", "0")));
  StoredDownload(2403, E("PriorYearData",
                         E("Deductions", V("WorkRelatedCarExpenses", "1200") + V("NonEmployerSponsoredSuper", "500") +
                                             V("WorkRelatedCarExpenseActionCode", "S") +
                                             V("ForestryManagedInvestmentSchemeAmt", "300"))));
  StoredDownload(
      2432, E("ComplianceProfiling", V("WorkRelatedExpensesReminderFlag", "Y") + V("CGTLossesCarryForward", "2500")));
  StoredDownload(2392, E("ZRVImposed", V("IOPAmount", "25") + V("IEPAmount", "-12.5") + V("GICDebitAmount", "-12.5") +
                                           V("LPICreditAmount", "0")));
  StoredDownload(2396, E("CGTRentalSales", E("CGTRentalSalesType", V("StreetAddressLine1", "5 Sold Street") +
                                                                       V("Suburb", "Hillside") + V("State", "VIC"))));
  StoredDownload(2402, V("ShareDividendLastUpdatedDate", "2010-07-01"));
  StoredDownload(
      2590, E("PHIRebates", E("PHIRebateType",
                              V("TotalPolicyCostAmt", "2400.50") + V("HighestRebatePercentage", "030") +
                                  E("PolicyDetails", V("PolicyIdentityCode", "ABC") + V("FundName", "A Better Cover") +
                                                         V("PolicyNumber", "99887766") + V("CoverType", "C"))) +
                                E("PHIRebateType", V("MedicareRebateAmt", "0"))));
  StoredDownload(2613, E("PAYGInstalments", V("TotalNetDebit", "4000") + V("Quarter1", "1000") +
                                                V("Quarter2", "see note") + V("Quarter3", "")));
  StoredDownload(
      2591, E("RentalIncome",
              V("InvalidRentalAddressInd", "Y") +
                  E("RentalSchedules",
                    E("RentalScheduleType", E("PropertyAddress", V("Line1", "3 Rent Road") + V("Suburb", "Hillside") +
                                                                     V("State", "VIC") + V("PostCode", "3000")) +
                                                V("DateIncomeFirstEarned", "2005-03-01")) +
                        E("RentalScheduleType", E("PropertyAddress", V("Line2", "Flat 2") + V("Suburb", "Lowtown"))))));
  Chk(2593);
  ZeroWorksheetWindow();
}

// A salary earner who has filled every worksheet of the super co-contribution income test: two
// joint income groups (the first with every income and deduction amount and a name longer than
// thirty characters), a partnership of each source of income (business, both, investment; the
// first two with their business deductions), every solely earned income and deduction amount,
// both kinds of adjustments, and the totals the summary puts on the return. Worked by hand, the
// summary's totals are 47,840.00 (total income), 19,725.50 (eligible income; 19,726 on the
// return) and 13,900.00 (business deductions).
inline void CoContribution() {
  SalaryEarner();
  // The return amounts the worksheets split.
  for (const auto& [field, amount] : std::initializer_list<std::pair<int, double>>{
           {147, 2500},  {2054, 1200}, {180, 1500}, {437, 3000},  {195, 18200}, {200, 1100}, {2465, 2300}, {203, 1050},
           {89, 1300},   {2686, 1400}, {421, 1250}, {1559, 1600}, {2276, 1700}, {196, 4000}, {2428, 1800}, {217, 1900},
           {1334, 2000}, {93, 2100},   {210, 2200}, {284, 2300},  {820, 1000},  {2820, 1500}})
    Val(field, amount);
  // Joint income groups: income (711-722), deductions (723-738) and the row totals (739-745).
  Worksheet(2023, 1, [] {
    Str(710, "Shares and a term deposit held jointly with my sister");
    const double amounts[] = {1234.5, 2345.25, 1250, 750, 1500, 300,  9100, 550,  1150, 500, 1000, 525, 650, 700,
                              625,    800,     2000, 900, 950,  1000, 1050, 1100, 100,  400, 300,  50,  200, 250};
    int field = 711;
    for (double amount : amounts) Val(field++, amount);
    Val(739, 18679.75);
    Val(740, 1525);
    Val(741, 9775);
    Val(742, 1150);
    Val(743, 8904.75);
    Val(744, 375);
    Val(745, 9279.75);
  });
  Worksheet(2023, 2, [] {
    Str(710, "Term deposit");
    Val(711, 100.25);
    Val(713, -250);
    Val(723, 20);
    Val(739, -149.75);
    Val(741, 20);
    Val(743, -169.75);
    Val(745, -169.75);
  });
  // Partnerships: all business income, both (a loss), all investment income.
  Worksheet(2064, 1, [] {
    Str(710, "Smith & Citizen");
    Val(711, 2000);
    Val(712, 3500);
    Val(713, 250);
    Val(714, 5750);
    Chk(715);
    Chk(719);
    Chk(720);
    Chk(721);
    Val(722, 400);
    Val(723, 600);
    Val(724, 150);
    Val(725, ENTERED_ZERO);
    Val(726, 1150);
  });
  Worksheet(2064, 2, [] {
    Str(710, "Citizen Family Partnership");
    Val(711, -1200);
    Val(713, ENTERED_ZERO);
    Val(714, -1200);
    Chk(717);
    Val(718, -800);
    Chk(720);
    Chk(721);
    Val(722, ENTERED_ZERO);
    Val(723, ENTERED_ZERO);
    Val(724, 100);
    Val(725, 800);
    Val(726, 900);
  });
  Worksheet(2064, 3, [] {
    Str(710, "Harbour Investments");
    Val(712, 1500);
    Val(713, ENTERED_ZERO);
    Val(714, 1500);
    Chk(716);
    Chk(720);
  });
  // Solely earned income (2776-2793) and deductions (2794-2813, 2838).
  const double solely[] = {5000, 1250.5, 1100, 1200, 1300, 1400, 1500, 234.5, 1100.25, 1250, 100,  300,  1700,
                           300,  9100,   550,  900,  525,  250,  1050, 1250,  1350,    1450, 1550, 1650, 1750,
                           1010, 1020,   1030, 1040, 1060, 1070, 1080, 1090,  1110,    1120, 1130, 1140};
  int field = 2776;
  for (double amount : solely) Val(field++, amount);
  Val(2838, 1150);
  Chk(2830);  // the solely earned amounts were reached
  // The adjustments as typed, and the summary table with its totals on the return.
  Str(2817, "1200");
  Str(2824, "750");
  Str(2818, "2500");
  Str(2822, "1300");
  Str(2823, "400");
  Table(2814, 4,
        {{"Shares and a term deposit held jointly with my sister", "9279.75", "375.00", "0.00"},
         {"Term deposit", "0.00", "0.00", "0.00"},
         {"Solely earned employment/business income", "12750.50", "12750.50", "11450.00"},
         {"Solely earned income that is not from employment or business", "16059.75"},
         {"Smith & Citizen", "5750.00", "5750.00", "1150.00"},
         {"Citizen Family Partnership", "0.00", "0.00", "900.00"},
         {"Harbour Investments", "1500.00", "0.00", "0.00"},
         {"Adjustment - Ineligible income", "", "-1200.00"},
         {"Additional eligible income", "", "750.00"},
         {"Adjustments", "2500.00", "1300.00", "400.00"}});
  Str(2677, "47840");
  Str(2678, "19726");
  Str(2679, "13900");
  ZeroWorksheetWindow();
}

// The names of every pre-fill class that loads a section of downloaded data, in the order the
// preview lists them.
inline QStringList AllDownloadedClasses() {
  return {"TDINBPrefill",
          "TDVLPPrefill",
          "TCLPrefill",
          "TDAIPPrefill",
          "TDBUSPrefill",
          "TDLHOPrefill",
          "TBankInterestPrefill",
          "TSDPrefill",
          "TManagedFundsPrefill",
          "THELPSFSSPrefill",
          "TDeductionsPrefill",
          "TZRVImposedPrefill",
          "TZRVImposedInfo",
          "TMedicareLevySurchargePrefill",
          "TMedicarePrefill",
          "TComplianceProfilingPrefill",
          "TPrivHealthInsPrefill",
          "TEmpTerminationPaymentPrefill",
          "TNonGovtSuperPrefill",
          "TNonGovtSuperLumpSumPrefill",
          "TRentalPropAddrPrefill",
          "TRentalCGTAdvisoriesPrefill",
          "TDividendsCGTAdvisoriesPrefill",
          "TPAYGPrefill"};
}

// The rich return of the benchmark: the four fixtures together, with tables of 20 rows and
// ten worksheets of each kind the model reads.
inline void RichReturn() {
  Family();
  Business();
  Investor();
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
    Worksheet(4, n, [n] {
      Str(710, "Rental");
      Val(719, 1000 * n);
      Val(1113, 100 * n);
      Val(740, 500 - 100 * n);
      Val(744, 1725);
      Str(745, "50%");
    });
    for (int kind : {1725, 12, 10})
      Worksheet(kind, n, [n] {
        Str(710, "Asset");
        Val(716, 100 * n);
        Chk(1115);
        Val(719, 10 * n);
        Val(725, 5 * n);
      });
    Worksheet(16, n, [] {
      Str(710, "Project");
      Table(711, 4, {{"Cost", "01/09/2009", "300"}, {"Cost", "01/10/2009", "200"}, {"Cost", "01/11/2009", "100"}});
    });
    Worksheet(1710, n, [n] {
      Str(710, "Scheme");
      Str(711, n % 2 ? "Initial participant" : "Subsequent participant");
      Val(714, 10 * n);
    });
    for (int kind : {1684, 1675, 1680, 799, 1985})
      Worksheet(kind, n, [n] {
        Str(710, "Payer");
        Str(720, "Payer");
        Str(739, "Fund");
        Val(711, 10 * n);
        Val(712, 20 * n);
      });
  }
  ZeroWorksheetWindow();
}

}  // namespace ModelFixtures
