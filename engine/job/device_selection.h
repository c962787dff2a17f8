// Where a print job goes: a printer named in the output switch, or the one the printer
// chooser handed down by the front end gives.
#pragma once

#include <string>
#include <string_view>

#include "engine/job/job_services.h"
#include "platform/printing/printers.h"
#include "runtime/value.h"

namespace tavro::engine {

// Gives the job printer name: a Windows printer; "TXT" for the text printer (the printer
// file is the port or a spool file, PRN's record is current, NOMEXXX names the spool
// file's receiver); "-1" when the choice was cancelled (the caller cleans up and prints
// nothing). A switch that names no printer asks the job's chooser (none: "-1"). A named
// printer that does not exist is told in the job's message box, then the job ends. The
// current work area is kept.
std::string selectDevice(std::string_view outputSwitch, const Value& mode, printing::Printers& printers,
                         const JobServices& job);

}  // namespace tavro::engine
