/*
 * Runs LibreOffice as a child process to turn a saved workbook into a PDF or CSV file. Both public
 * conversions go through convertWith and differ only in the filter and extension they pass. It
 * seeds the profile folder first, since the child reads its settings from there, then runs the
 * program under the time limit and looks in the output folder for the result. The child's log is
 * read back only to explain a failure, and messages are built in code page 850.
 */
#include "platform/automation/pdf_converter.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include "platform/codepage/cp850.h"
#include "platform/process/child_process.h"

namespace tavro::automation {
namespace {

std::string fileUrl(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string url = "file://";
  // Unsigned, so that c >> 4 stays within 0 to 15 for bytes above 127 too.
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                 c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 15];
    }
  }
  return url;
}

// A fresh profile recalculates formulas on loading: the writer stores no results.
bool seedProfile(const std::string& profile) {
  std::string user = profile + "/user";
  // A "user" folder already there is accepted; any other failure stops the conversion.
  if (::mkdir(user.c_str(), 0700) != 0 && errno != EEXIST) return false;
  std::ofstream out(user + "/registrymodifications.xcu");
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
         "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
         "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"OOXMLRecalcMode\" "
         "oor:op=\"fuse\"><value>0</value></prop></item>\n"
         "</oor:items>\n";
  // Flushing before the test makes a failed write, such as on a full disk, show here and not be
  // lost in the destructor.
  return static_cast<bool>(out.flush());
}

// Returns "" when the folder cannot be opened or holds no match. The name must be longer than the
// extension, so a file called just ".pdf" does not count.
std::string firstMade(const std::string& dir, const std::string& extension) {
  std::string found;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      if (n.size() > extension.size() && n.compare(n.size() - extension.size(), extension.size(), extension) == 0)
        found = dir + "/" + n;
    }
    ::closedir(d);
  }
  return found;
}

// Skips empty lines and cuts the result to 200 bytes, to keep the message short; a log that cannot
// be read gives "".
std::string lastLine(const std::string& log) {
  std::ifstream in(log);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last.size() > 200 ? last.substr(0, 200) : last;
}

}  // namespace

Status LibreOfficeConverter::convert(const std::string& workbook, const std::string& outDir,
                                     const std::string& profileDir, std::string& pdf) {
  return convertWith("pdf", ".pdf", workbook, outDir, profileDir, pdf);
}

Status LibreOfficeConverter::convertToText(const std::string& workbook, const std::string& outDir,
                                           const std::string& profileDir, std::string& csv) {
  // Comma separated, quoted, UTF-8, the cells as shown.
  return convertWith("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true", ".csv", workbook, outDir, profileDir,
             csv);
}

Status LibreOfficeConverter::convertWith(const std::string& filter, const char* extension, const std::string& workbook,
                                 const std::string& outDir, const std::string& profileDir, std::string& pdf) {
  if (!seedProfile(profileDir)) return Error::refused("perfil do LibreOffice n\xC6o criado");
  // The log goes to the parent of outDir, which must therefore be writable.
  std::string log = outDir + "/../convert.log";
  process::ChildOutcome run = process::runChild({program_, "--headless", "--norestore", "--nologo", "--nodefault", "--nolockcheck",
                               "-env:UserInstallation=" + fileUrl(profileDir), "--convert-to", filter, "--outdir",
                               outDir, workbook},
                              log, timeLimit_, stop_);
  if (!run.started)
    return Error::system(run.startError, "LibreOffice n\xC6o encontrado (" + cp850::fromUtf8(program_) + ")");
  if (run.stopped) return Error::refused("LibreOffice interrompido");
  if (run.timedOut)
    return Error::refused("LibreOffice n\xC6o terminou em " + std::to_string(timeLimit_) + " s");
  pdf = firstMade(outDir, extension);
  // Exit code 0 is not enough: the program can report a load error and still exit with 0, so a
  // file must also have been made.
  if (run.exitCode != 0 || pdf.empty()) {
    std::string why = cp850::fromUtf8(lastLine(log));
    // The literal is split after \xA1 because "d" and "a" are hex digits and would be taken into
    // the escape.
    return Error::refused("LibreOffice falhou (sa\xA1" "da " + std::to_string(run.exitCode) + ")" +
                          (why.empty() ? std::string() : ": " + why));
  }
  return {};
}

}  // namespace tavro::automation
