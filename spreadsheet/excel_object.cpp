/*
 * Builds application objects over a set of services, and finds the model behind one again. The
 * system variant first adapts the services to the run-time: conversions stop on an end signal,
 * previews go to the console, and written PDFs are reported. It then hands them to the plain
 * variant.
 */
#include "spreadsheet/excel_object.h"

#include "console/console.h"
#include "runtime/end_signals.h"
#include "runtime/error.h"
#include "spreadsheet/application_object.h"
#include "spreadsheet/worksheet_preview.h"

namespace tavro::spreadsheet {

using excel::ApplicationObject;

ObjectRef createExcelApplication(automation::Services services) {
  return std::make_shared<ApplicationObject>(std::make_shared<automation::Application>(std::move(services)));
}

ObjectRef createExcelApplication(const printing::DocumentWritten& written) {
  automation::Services services = automation::systemServices();
  // A signal that ends the program ends a conversion under way too.
  if (auto* libreOffice = dynamic_cast<automation::LibreOfficeConverter*>(services.converter.get()))
    libreOffice->stopWhen([] { return pendingEndSignal() != 0; });
  // The console is asked for at each preview, not when the application is created.
  services.preview = [](const automation::Sheet& sheet, const automation::ComputedTexts& computed) {
    showWorksheetPreview(console::current(), sheet, computed);
  };
  // The built-in PDF printer's file is told the same way as a report's.
  services.submit = [submit = services.submit, written](const std::string& printer, int fd,
                                                        const printing::DocumentOptions& job) {
    // This submit is the earlier service, captured before the assignment replaced it; calling
    // services.submit here instead would not reach it.
    Outcome<printing::Delivery> sent = submit(printer, fd, job);
    if (sent && !sent.value().written.empty() && written) written(sent.value());
    return sent;
  };
  return createExcelApplication(std::move(services));
}

Outcome<Value> startApplication(const std::function<Value()>& start) {
  Value app;
  std::string why;
  guarded(
      [&] {
        try {
          app = start();
        } catch (const std::exception& failure) {
          // The name is saved before the rethrow, which lets guarded() see the failure and leaves
          // the text for the result below.
          why = excel::failureName(failure);
          throw;
        }
      },
      [] {});
  // Covers both a failure and a start that returned no object; in the second case the text is
  // empty.
  if (!app.isObject()) return Error::refused(why);
  return app;
}

std::shared_ptr<automation::Application> applicationOf(const Value& v) {
  if (!v.isObject()) return nullptr;
  // Only the application object itself qualifies: a worksheet or range holds the same model but
  // gives nullptr.
  if (auto* a = dynamic_cast<ApplicationObject*>(v.asObject().get())) return a->app();
  return nullptr;
}

}  // namespace tavro::spreadsheet
