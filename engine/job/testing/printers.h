// Test support: a PRINTER.DBF written by shapelib's dbfcreate and dbfadd (an independent
// dBASE writer) holding real escape codes, and a fake set of installed printers.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/dbf/table.h"
#include "platform/fs/files.h"
#include "platform/fs/testing/fixture.h"
#include "platform/printing/printers.h"
#include "runtime/testing/fixture.h"
#include "runtime/tables.h"

namespace tavro::testing {

struct PrinterRecord {
  std::string impress, empresa, emula;
  std::string draft = "\x1Bx0";    // ESC x 0: draft
  std::string carta = "\x1Bx1";
  std::string boldOn = "\x1B" "E";
};

// Runs a program with its arguments, no shell in between.
inline bool runTool(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// The table's layout: the three names as wide as the chooser's heading expects them.
inline void writePrinterTable(const std::vector<PrinterRecord>& records,
                              const std::string& file = "PRINTER.DBF") {
  ASSERT_TRUE(runTool({"dbfcreate", file, "-s", "IMPRESS", "14", "-s", "EMPRESA", "15", "-s",
                       "EMULA", "10", "-s", "DRAFT", "6", "-s", "CARTA", "6", "-s", "BOLDON",
                       "6"}));
  for (const PrinterRecord& r : records)
    ASSERT_TRUE(runTool({"dbfadd", file, r.impress, r.empresa, r.emula, r.draft, r.carta,
                         r.boldOn}));
}

// Bytes dbfadd cannot pass (NUL) go in through our own table layer.
inline void setPrinterField(std::uint32_t recno, const std::string& field, const std::string& bytes,
                            const std::string& file = "PRINTER.DBF") {
  dbf::Table table;
  ASSERT_TRUE(table.open(file, dbf::OpenMode::Exclusive));
  ASSERT_TRUE(table.goTo(recno));
  ASSERT_TRUE(table.replace(field, bytes));
  ASSERT_TRUE(table.close());
}

// Printers as a test lists them; one missing from `details` cannot be opened.
struct FakePrinters : printing::Printers {
  std::vector<std::string> all;
  std::vector<printing::PrinterEntry> details_;
  std::string default_;
  std::vector<std::string> names() override { return all; }
  std::vector<printing::PrinterEntry> details() override { return details_; }
  std::string defaultName() override { return default_; }
  // Adds an installed printer that can be opened.
  FakePrinters& add(const std::string& name, const std::string& port) {
    all.push_back(name);
    details_.push_back({name, port});
    return *this;
  }
};

// A fresh folder, a headless console and a clean run-time per test. LPT1 writes into the
// file "lpt1.out" of the folder; the error box answers from `presenter`.
class PrinterTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    (void)workAreas().closeAll();
    term = &console::installHeadless();
    setErrorPresenter(&presenter);
    lpt1 = folder.path() + "/lpt1.out";
    ::setenv("TAVRO_LPT1", lpt1.c_str(), 1);
  }
  void TearDown() override {
    console::current().printer().close();
    (void)workAreas().closeAll();
    ::unsetenv("TAVRO_LPT1");
    RuntimeTest::TearDown();
  }
  // The spool files of the folder (or of a subfolder given as "SUB/").
  static std::vector<std::string> spoolFiles(const std::string& folder = "") {
    return fs::list(folder + "USB*.TTM").valueOr({});
  }
  fs::testing::TempFolder folder;
  terminal::HeadlessTerminal* term = nullptr;
  ScriptedPresenter presenter;
  std::string lpt1;
};

}  // namespace tavro::testing
