// The spreadsheet application of the automation client: its workbooks, its printer, and
// the three ways out of a workbook: saving, printing (through a PDF converter and the
// print platform) and the preview.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/computed_texts.h"
#include "platform/automation/pdf_converter.h"
#include "platform/automation/workbook.h"
#include "platform/outcome/outcome.h"
#include "platform/printing/delivery.h"
#include "platform/printing/draw_backend.h"
#include "platform/printing/printers.h"

namespace tavro::automation {

struct Services {
  std::shared_ptr<printing::Printers> printers;
  std::shared_ptr<PdfConverter> converter;
  // Hands the PDF read from fd to a printer as one job (printing::submitPdf).
  std::function<Outcome<printing::Delivery>(const std::string& printer, int fd, const printing::DocumentOptions&)> submit;
  // Shows the sheet, with the texts of the formulas the converter computed (none
  // without one), and returns once the user has closed it.
  std::function<void(const Sheet&, const ComputedTexts&)> preview;
};

// CUPS and the built-in printer, LibreOffice, submitPdf; no preview.
Services systemServices();

class Application {
 public:
  explicit Application(Services services);

  Workbook& addWorkbook();
  Workbook* activeWorkbook();  // nullptr when there is none
  std::size_t workbookCount() const { return workbooks_.size(); }

  bool displayAlerts = true;
  bool visible = false;

  // "name em port"; starts as the default printer.
  std::string activePrinter();
  // Accepts "name em port" for an installed printer (name in any letter case) with that
  // port; throws Refusal otherwise.
  void setActivePrinter(const std::string& text);
  const std::string& printerName();

  // Text arguments are code page 850 DOS-style names.
  void saveAs(Workbook& book, const std::string& path);
  void printOut(const Sheet& sheet, int copies);
  void preview(const Sheet& sheet);
  void quit();

 private:
  void choosePrinter();
  ComputedTexts recalculated(const Sheet& sheet);

  Services services_;
  std::vector<std::unique_ptr<Workbook>> workbooks_;
  bool printerChosen_ = false;
  std::string printer_;  // UTF-8, as the print platform names it
  std::string port_;
};

}  // namespace tavro::automation
