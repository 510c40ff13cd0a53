#pragma once
// The introduction and summary screens of the five parts of the return (income, deductions,
// tax offsets, other items, Medicare items). An introduction explains how to move through its
// part and its Next button decides where the part's questions start. A summary lists the
// part's items with their amounts, bold when the item has data, with an attention icon when
// it needs review; a click on an item's number opens its help topic and a click on its
// caption jumps to its first screen.
//
// Screens: 401 TQIncOvr_01, 2701 TQIncSum, 3501 TQDedOvr_01, 5201 TQDedSum,
// 5401 TQTaxOffOvr_01, 6701 TQRebSum, 6801 TQOthOvr_01, 7303 TQOthSum, 7304 TQMedOvr_01,
// 7601 TQMedSum.

#include "ChildForm.h"

#include <QHash>

#include <span>

// Statuses of questions computed once per showing of a screen.
class TQuestionReviewed {
 public:
  TQuestionReviewed(const QString& key, int status) : Key(key), Status(status) {}
  QString Key;
  int Status;
};
class TQuestionReviewedCache {
 public:
  const TQuestionReviewed* Find(const QString& key) const;
  int GetStatus(const QString& key);

 private:
  std::vector<TQuestionReviewed> FItems;
};

// 0 no data, 1 needs review, 2 has data; 0 for a key that names no question.
int SummaryQuestionStatus(const QString& key);

// ---- summaries ----

// One item of a summary's list: the key of its question's status, its label (a jump to help
// topic `help`), its caption (a link to screen `screen`), and the field of its amount, or a
// text where it has none (field 0).
struct TSummaryItem {
  const char* key;
  const char* label;
  int help;
  const char* caption;
  int screen;
  int field;
  const char* text = "";
};
// The lines of `items`, each with its attention icon, its label right-aligned at `labelX`, its
// caption at `captionX` and its amount right-aligned at `amountX`.
QStringList SummaryItemLines(int labelX, int captionX, int amountX, std::span<const TSummaryItem> items);

class TSectionSummaryScreen : public TChildForm {
  Q_OBJECT
 public:
  TTextLbl* TextLbl1 = nullptr;
  TTextLbl* SummaryTextLbl = nullptr;
  int HelpContext = 0;

  // "V" items: the text of a field's amount.
  virtual QString SummaryTextLblScreenTag(int field) = 0;
  // "f" items: bold and colour by the status of the key's question.
  virtual TMarkupFont SummaryTextLblFontTag(const QString& tag, TMarkupFont font);
  // "i" items: the attention icon for a question that needs review.
  virtual TTextLblKind SummaryTextLblIconTag(const QString& key);
  void SummaryTextLblScreenClick(int screen);

 protected:
  TSectionSummaryScreen(const QString& caption, int helpContext, const QStringList& lines, QWidget* parent);
  void showEvent(QShowEvent* event) override;
  virtual int Status(const QString& key) { return SummaryQuestionStatus(key); }
  virtual void RegisterHooks() {}
  static uint32_t TitleColor(uint32_t current);
  // Bold for a question with data or waiting for review, and the title colour on the caption of
  // one with data; `keepBold` leaves a bold style that no status asks for.
  TMarkupFont StatusFont(const QString& tag, TMarkupFont font, bool keepBold);
  // The lines go into the label once the screen's own recalculations have run.
  void PutLines();

 private:
  QStringList FLines;
};

class TQIncSum : public TSectionSummaryScreen {
  Q_OBJECT
 public:
  explicit TQIncSum(QWidget* parent = nullptr);
  QString SummaryTextLblScreenTag(int field) override;
  void ChildFormYesNoClick(QObject* sender);

 protected:
  int Status(const QString& key) override { return FCache.GetStatus(key); }
  void RegisterHooks() override;

 private:
  TQuestionReviewedCache FCache;
};

class TQDedSum : public TSectionSummaryScreen {
  Q_OBJECT
 public:
  explicit TQDedSum(QWidget* parent = nullptr);
  QString SummaryTextLblScreenTag(int field) override;
  void ChildFormYesNoClick(QObject* sender);
};

class TQRebSum : public TSectionSummaryScreen {
  Q_OBJECT
 public:
  explicit TQRebSum(QWidget* parent = nullptr);
  QString SummaryTextLblScreenTag(int field) override;
  TMarkupFont SummaryTextLblFontTag(const QString& tag, TMarkupFont font) override;
};

class TQOthSum : public TSectionSummaryScreen {
  Q_OBJECT
 public:
  explicit TQOthSum(QWidget* parent = nullptr);
  QString SummaryTextLblScreenTag(int field) override;
  void ChildFormYesNoClick(QObject* sender);

 protected:
  void RegisterHooks() override;
};

class TQMedSum : public TSectionSummaryScreen {
  Q_OBJECT
 public:
  explicit TQMedSum(QWidget* parent = nullptr);
  QString SummaryTextLblScreenTag(int field) override;
  TMarkupFont SummaryTextLblFontTag(const QString& tag, TMarkupFont font) override;
};

// ---- introductions ----

// The words that differ between the five introductions.
struct TIntroWords {
  QString opening1, opening2;   // opening sentence of sections 1 and 2
  QString sectionNoun;          // "income": "... through the income section."
  QString menu;                 // the menu bar's entry
  QString itemWords;            // "income item"
  QString summary;              // "Income summary"
  bool marksAtLineEnd = false;  // the other-items layout of the "<X0>" marks
};
QStringList IntroductionLines(const TIntroWords& words);

class TSectionIntroScreen : public TChildForm {
  Q_OBJECT
 public:
  TTextLbl* TextLbl1 = nullptr;
  TTextLbl* TextLbl2 = nullptr;
  int HelpContext = 123;

 protected:
  TSectionIntroScreen(const QString& caption, const TIntroWords& words, QWidget* parent);
  void showEvent(QShowEvent* event) override;
  virtual void RegisterHooks() {}
};

class TQIncOvr_01 : public TSectionIntroScreen {
  Q_OBJECT
 public:
  explicit TQIncOvr_01(QWidget* parent = nullptr);

 protected:
  void RegisterHooks() override;
};

class TQDedOvr_01 : public TSectionIntroScreen {
  Q_OBJECT
 public:
  explicit TQDedOvr_01(QWidget* parent = nullptr);
  TTextLbl* OccupationLbl = nullptr;
  void UserYesNo(QObject* sender);
  void OccupationLblScreenClick();
  // The revenue office's page of occupation-specific tax information.
  static QString OccupationInfoAddress();

 protected:
  void RegisterHooks() override;
};

class TQTaxOffOvr_01 : public TSectionIntroScreen {
  Q_OBJECT
 public:
  explicit TQTaxOffOvr_01(QWidget* parent = nullptr);
  void NextClick(QObject* sender);

 protected:
  void RegisterHooks() override;
};

class TQOthOvr_01 : public TSectionIntroScreen {
  Q_OBJECT
 public:
  explicit TQOthOvr_01(QWidget* parent = nullptr);

 protected:
  void RegisterHooks() override;
};

class TQMedOvr_01 : public TSectionIntroScreen {
  Q_OBJECT
 public:
  explicit TQMedOvr_01(QWidget* parent = nullptr);
};
