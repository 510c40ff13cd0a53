#include "AnnuityRuling.h"

#include "CalcFields.h"
#include "Worksheets.h"

#include <QStringList>

namespace {
constexpr int kApplicationKind = 1486;
const QString kSep = QStringLiteral(".  ");
const QString kNo = QStringLiteral("no.  ");
const QString kYes = QStringLiteral("yes.  ");

QString Text(int field) { return GetFieldAsText(field); }
bool Blank(const QString& s) { return s.trimmed().isEmpty(); }
QString ListText(int field) { return GetFieldLstText(field); }
QString AmountPart(const char* label, int field) { return QLatin1String(label) + FormatFieldAmount(field) + kSep; }
QString TextPart(const char* label, int field) { return QLatin1String(label) + Text(field) + kSep; }
// Only a value that rounds to 1 is a yes; an unanswered question therefore prints as "no.  ", the
// same as an explicit no.
bool AnsweredYes(int field) { return GetFieldRounded(field) == 1; }

// "yes.  " and the parts, or "no.  ".
QString YesNo(int field, const QString& parts) { return AnsweredYes(field) ? kYes + parts : kNo; }
}  // namespace

// Markers are not turned into nil by this read, but two decimals hide them: an entered zero of
// 0.0011 prints as 0.00.
QString FormatFieldAmount(int field) { return FormatFixed(GetFieldVal(field, false), 2); }

// The parts are built before YesNo looks at the answer, so detail fields are read even for a "no"
// and their text is then dropped. Details left under a "no" never reach the schedule.
QString AnnuityRulingAnswer(int question) {
  switch (question) {
    case 8: {
      QString p = AmountPart("Amount contributed after 30/6/83:  $", 714) +
                  AmountPart("Part of this amount you did not claim as a tax deduction:  $", 715);
      // This part is left out when blank, while the two above are printed whatever they hold.
      if (!Blank(Text(716))) p += AmountPart("Rolled over CGT exempt amounts:  $", 716);
      return YesNo(713, p);
    }
    case 9:
      return YesNo(717, AmountPart("Amount contributed before 1/7/83:  $", 718) +
                            AmountPart("Part of this amount you did not get a tax deduction or tax offset:  $", 719));
    case 10:
      return YesNo(720, AmountPart("CGT exempt component:  $", 721) + AmountPart("Undeducted contributions:  $", 722) +
                            AmountPart("Concessional component:  $", 723) +
                            AmountPart("Pre July 1983 component:  $", 724) +
                            AmountPart("Post June 1983 Untaxed element:  $", 725) +
                            AmountPart("Post June 1983 Taxed element:  $", 726) +
                            AmountPart("Post June 1994 invalidity component:  $", 727));
    // The yes/no field 1122 lies far from its detail field 728, but both fall inside the ranges
    // that AnnuityRulingWorksheetEmpty scans.
    case 11: return YesNo(1122, TextPart("Previous rolled over pension or annuity commenced:  ", 728));
    case 12: return YesNo(729, AmountPart("Amount paid for annuity:  $", 730));
    case 13: {
      QString p = TextPart("Length of fixed period:  ", 732);
      if (!Blank(ListText(733)))
        p += QStringLiteral("Conditions under which the payments are made:  ") + ListText(733) + kSep;
      return YesNo(731, p);
    }
    case 14:
      return YesNo(734, TextPart("Name:  ", 735) + TextPart("Date of birth:  ", 736) + TextPart("Gender:  ", 737) +
                            TextPart("Relationship with you:  ", 738));
    case 15: {
      QString p = TextPart("Name:  ", 740) + TextPart("Date of birth:  ", 741) + TextPart("Date of death:  ", 742) +
                  TextPart("Date they first received the pension:  ", 743);
      if (!Blank(Text(744))) p += TextPart("TFN:  ", 744);
      p += TextPart("Relationship with you:  ", 745);
      return YesNo(739, p);
    }
    case 16:
      return YesNo(746, QStringLiteral("Percentage they are entitled:  ") + FloatText(GetFieldVal(747, false)) +
                            QStringLiteral("%") + kSep);
    case 17:
      // The label runs on into the AmountPart text, so the two pieces must stay next to each other
      // and keep the space between them.
      return YesNo(748, QStringLiteral("How much agreed lump sum becomes payable when pension ") +
                            AmountPart("or annuity stops:  $", 749));
    case 18:
      return YesNo(
          1100, QStringLiteral("Portion eligible for tax offset:  ") + FormatFixed(GetFieldVal(1101, false), 4) + kSep);
    case 19: return YesNo(1102, QString());
    case 20: return YesNo(1103, TextPart("Reference no:  ", 1104) + TextPart("Orvenner's name:  ", 1105));
    case 21: return YesNo(1106, TextPart("Reference no:  ", 1107) + TextPart("Date:  ", 1108));
    // Question 22 has no yes/no field, so its line is written even when the list is blank.
    case 22: return QStringLiteral("Income years ruling to cover:  ") + ListText(1109) + kSep;
    case 23: {
      QString p = TextPart("Years to amend:  ", 1111) +
                  QStringLiteral("Did you include amounts in your return in relation to this issue:  ");
      // A second yes/no sits inside the first: 1112 decides whether the amount and explanations
      // follow, and 1110 decides whether any of this text is kept.
      if (AnsweredYes(1112)) {
        p += kYes + AmountPart("How much:  $", 1113);
        if (!Blank(ListText(1114)))
          p += QStringLiteral("Explanation of how amount was determined and what is different now:  ") +
               ListText(1114) + kSep;
        if (!Blank(ListText(1115))) p += QStringLiteral("Other circumstances:  ") + ListText(1115) + kSep;
      } else {
        p += kNo;
      }
      return YesNo(1110, p);
    }
    default: return {};
  }
}

bool AnnuityRulingWorksheetEmpty() {
  for (int f = 711; f <= 749; ++f)
    if (!Text(f).isEmpty()) return false;
  for (int f = 1100; f <= 1123; ++f)
    if (!Text(f).isEmpty()) return false;
  return true;
}

void BuildAnnuityRulingSchedule() {
  SelectWorksheet(kApplicationKind, 0);
  if (AnnuityRulingWorksheetEmpty()) {
    ClearField(541);
  } else {
    QStringList lines;
    lines << QStringLiteral("ADDITIONAL INFORMATION FOR D9 NAT 16544 - ");
    lines << QStringLiteral("1:  ") + Text(1) + kSep;
    lines << QStringLiteral("2:  ") + Text(2295) + kSep;
    lines << QStringLiteral("3:  ") + Text(27) + kSep;
    lines << QStringLiteral("4:  ") + Text(583) + QStringLiteral(", ") + Text(584) + kSep;
    lines << QStringLiteral("5:  ") + Text(28) + QStringLiteral(" ") + Text(29) + kSep;
    lines << QStringLiteral("6:  Name of fund or company paying your pension or annuity:  ") + Text(712) + kSep;
    lines << QStringLiteral("7:  Date your pension or annuity commenced:  ") + Text(711) + kSep;
    // Lines carry the question number, so for question 9 answered no the line is "9:  no.  ".
    for (int q = 8; q <= 23; ++q) lines << QString::number(q) + QStringLiteral(":  ") + AnnuityRulingAnswer(q);
    lines << QStringLiteral("Declaration:  ");
    // The heading above is written in any case; the statement itself needs the tick in 1121.
    if (FieldChecked(1121))
      lines << QStringLiteral(
          "I declare that I am applying for my own private ruling and I certify that the information contained in "
          "this schedule is True and correct:  yes.");
    ClearField(541);
    SetFieldLst(541, lines);
  }
  // The worksheet is stored before the test on 541, so that the clearing below comes last and an
  // empty application does not stay in its list.
  StoreWorksheet(kApplicationKind, 0);
  if (FieldEmpty(541)) ClearField(WORKSHEET_LIST_BASE + kApplicationKind);
}
