#pragma once
// Column definitions of the screens' tables: one text line per column, fields separated by
// "|", read into a column record with the settings its type forces and the limits derived
// from it.

#include "EntryText.h"

#include <QString>
#include <QStringList>
#include <cstdint>

enum TXGridColumnType : uint8_t { ctText = 0, ctNumber = 1, ctDate = 2, ctABN = 3, ctTFN = 4 };
enum TXGridEditStyle : uint8_t { esPickList = 0, esEllipsis = 1, esPlain = 2, esCheckBox = 3 };

struct TXGridColumn {
  QString Title;               // written into the title row; a carriage return breaks the title line
  uint8_t TitleAlignment = 0;  // 0 left, 1 right, 2 centre
  uint8_t ColumnType = ctText;
  uint8_t MaxLength = 0;
  int HintId = 0;
  bool ReadOnly = false;
  bool TabStop = true;
  bool ShowButton = false;
  uint8_t CharCase = 0;   // text: 1 upper, 2 lower
  uint8_t Decimals = 0;   // number columns
  TCharSet AllowedChars;  // empty: any character
  double MinValue = 0;
  double MaxValue = 0;
  int DropDownRows = 0;
  uint8_t EditStyle = esPlain;
  bool HasPickList = false;
  QStringList PickList;
  bool HideTotal = false;
  bool Disabled = false;
  bool Sortable = false;

  bool NegativeAllowed() const { return AllowedChars.Contains(QChar('-')); }
  // A number column without decimals holds whole amounts. A decimal separator and cents typed or
  // pasted into it are taken, and cut when the cell is left (20000.50 becomes 20000), so that
  // cents never turn into a hundredfold amount.
  bool HoldsWholeNumbers() const { return ColumnType == ctNumber && Decimals == 0; }
  // The characters an entry into the column takes: its allowed characters, and in a column of
  // whole numbers the decimal separator as well. Empty: any character.
  TCharSet EntryChars() const;
  // The derived limits of a number column.
  double Maximum() const;
  double Minimum() const;
  bool InRange(double v) const { return Minimum() <= v && v <= Maximum(); }
};

// The line used for a column that the definitions do not describe.
inline const QString DefaultColumnLine = QStringLiteral("Title|0|0|30|0|F|F|||||||0|0|F|F|");

// The text of a whole-number cell with its cents cut ("20000.50" -> "20000", "0.5" -> "0", an
// entered zero); a text without a decimal separator, or one that is no number, is returned as it is.
QString WholeNumberCellText(const QString& cell);

// Reads one definition line. A line that breaks off (a bad character set) keeps what was
// read before the error; the rest of the record has the values of empty fields.
TXGridColumn ParseXGridColumn(const QString& line);
