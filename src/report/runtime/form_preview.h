#pragma once
// TMyFormPreview: the preview of the printed declaration. The user pages
// through the parts of the form with the part list and the four navigation
// buttons; the page labels show the global page number of the declaration.
// Printing from the preview is allowed only when the caller says so.
//
// The window keeps one report object per part, built the first time the part
// is shown, and frees them with itself.

#include <QDialog>
#include <QScrollArea>
#include <exception>
#include <map>
#include <memory>
#include <vector>

#include "report/runtime/report_session.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// QRPreview1: shows one page of the current part at the chosen zoom.
class kTPagePreview : public QScrollArea {
  Q_OBJECT
 public:
  enum class Zoom { FitWidth, FitPage, Percent120 };
  explicit kTPagePreview(QWidget* parent = nullptr);

  // The part whose pages are shown; page 1 is shown first. The report
  // builds each page when it is shown.
  void SetPages(TFisformReport* report);
  int PageCount() const;
  // The page shown, from 1.
  int PageNumber() const { return page_; }
  void SetPageNumber(int page);
  void SetZoom(Zoom zoom);
  Zoom CurrentZoom() const { return zoom_; }
  // Device pixels per millimetre of the current zoom.
  double PixelsPerMm() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class kTPageCanvas;
  void Relayout();
  void ShowTop();

  TFisformReport* report_ = nullptr;
  int page_ = 1;
  Zoom zoom_ = Zoom::FitWidth;
  QWidget* canvas_;
};

class TMyFormPreview : public QDialog {
  Q_OBJECT
 public:
  TMyFormPreview(const kTReportSession& session, bool printAllowed, QWidget* parent = nullptr);
  ~TMyFormPreview() override;

  // Fills the part list, selects "Лист 01" and shows its page.
  void StartPreview();

  int FirstPageOfPart = 1;

  // An error raised by the print routine while the window ran: exceptions must
  // not cross Qt's event loop, so the window closes and the caller rethrows it
  // once exec() has returned.
  void RethrowFailure();

 private slots:
  void ComboBox1Change(int index);
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button7Click();

 private:
  void ChangePart(int index);
  void PreviewReport(TFisformReport& report);
  void SetNomStranicy(int page);
  void EnableNavigation();

  const kTReportSession& session_;
  std::exception_ptr failure_;
  std::vector<int> listedParts_;  // part of each list item
  std::map<int, std::unique_ptr<TFisformReport>> reports_;

  QComboBox* ComboBox1;
  QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button7;
  kTPagePreview* QRPreview1;
  QLabel* NomStranicy;
  QLabel* KolVoStranic;
  QRadioButton *rbWidth, *rbHeight, *rb120;
};
