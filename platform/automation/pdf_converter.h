// Turning a saved workbook into a PDF: LibreOffice Calc, headless, in the real program;
// something else in tests.
#pragma once

#include <functional>
#include <string>

#include "platform/outcome/outcome.h"

namespace tavro::automation {

class PdfConverter {
 public:
  virtual ~PdfConverter() = default;
  // Writes the PDF of `workbook` into `outDir` (an empty private folder) and gives its
  // path in `pdf`; `profileDir` is an empty private folder the converter may use.
  virtual Status convert(const std::string& workbook, const std::string& outDir, const std::string& profileDir,
                         std::string& pdf) = 0;
  // The same for the cells as the program computes and shows them: a CSV file (UTF-8,
  // comma separated, quoted with '"'). A converter that cannot refuses.
  virtual Status convertToText(const std::string&, const std::string&, const std::string&, std::string&) {
    return Error::refused("sem rec\xA0lculo");
  }
};

class LibreOfficeConverter : public PdfConverter {
 public:
  explicit LibreOfficeConverter(std::string program = "soffice", int timeLimitSeconds = 120)
      : program_(std::move(program)), timeLimit_(timeLimitSeconds) {}
  // A conversion under way is given up once `stop` says so (the program is ending).
  void stopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }
  Status convert(const std::string& workbook, const std::string& outDir, const std::string& profileDir,
                 std::string& pdf) override;
  Status convertToText(const std::string& workbook, const std::string& outDir, const std::string& profileDir,
                       std::string& csv) override;

 private:
  Status convertWith(const std::string& filter, const char* extension, const std::string& workbook, const std::string& outDir,
             const std::string& profileDir, std::string& made);
  std::string program_;
  int timeLimit_;
  std::function<bool()> stop_;
};

}  // namespace tavro::automation
