// What a print job needs from its neighbours, behind narrow seams: print surfaces, the device choice, function tags, raw printing and message
// boxes. The program's start-up builds them and hands them down to each job; tests build
// fakes, and the spooler and the dialog's watch hand down changed copies.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome/outcome.h"
#include "platform/printing/delivery.h"
#include "platform/printing/print_surface.h"
#include "runtime/value.h"

namespace tavro::engine {

// The device choice: a printer name, "TXT" (text printer: the printer file and the
// printer table's record are set) or "-1" (cancelled).
inline constexpr const char* kTextPrinter = "TXT";
inline constexpr const char* kCancelled = "-1";

// Asks the user where to print, by the selection mode: a printer name, "TXT" or "-1".
using PrinterChooser = std::function<std::string(const Value& mode)>;

struct JobServices {
  std::function<std::shared_ptr<printing::PrintSurface>(const std::string& printer)> openSurface;
  // The evaluator's face of a surface, stored in OPRINTER.
  std::function<ObjectRef(std::shared_ptr<printing::PrintSurface>)> surfaceObject;
  // `job`: the services the job runs under, whose message and chooser it uses.
  std::function<std::string(const JobServices& job, const std::string& outputSwitch, const Value& mode)>
      selectDevice;
  // The printer chooser the front end hands down (by the selection mode): asked by the
  // default device choice when the output switch names no printer. None: "-1".
  PrinterChooser choosePrinter;
  // A "[*...]" bracket on a Windows printer, run under `job`.
  std::function<void(std::string_view bracket, const JobServices& job)> functionTag;
  // The spool file as a raw job, read from the start of the open descriptor.
  std::function<Status(const std::string& printer, int fd, const std::string& path)> printRaw;
  // A choice box with the lines and the single button "Ok".
  std::function<void(const std::vector<std::string>& lines)> message;
  // A document the built-in PDF printer wrote: where, and the copies it asks for.
  printing::DocumentWritten written;
  // A job that cannot go on ends the program, unless this is set (the spooler, which
  // keeps the report and goes on with the next): then the job alone ends.
  bool failsAlone = false;
};

// The exit code whenever a job ends the program without printing: the report stays
// (a missing printer, a printer or PDF folder that refuses the document).
inline constexpr int kReportKeptExitCode = 1;

// Thrown by endJob when the job alone ends; IMP_TXT catches it.
struct JobEnded {};

// Ends a job that cannot go on, once it has said why: the program ends with
// kReportKeptExitCode, or only the job, when its services say it fails alone.
[[noreturn]] void endJob(const JobServices& job);

// Shows the lines in the job's message box, when it has one.
void tell(const JobServices& job, const std::vector<std::string>& lines);

// The services of the job's own room: the system's print surfaces and printers, the
// device choice, raw printing and the console's message box. The function tags and the
// printer chooser live in the rooms above; their start-up fills them in.
JobServices systemJobServices();

}  // namespace tavro::engine
