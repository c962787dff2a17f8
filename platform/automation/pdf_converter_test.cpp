/*
 * Runs LibreOfficeConverter against small shell scripts in place of the real program, to check its
 * failure messages, the arguments it passes and the path it gives back. Each case works in its own
 * scratch folder, with the output and profile folders made beforehand as the converter expects.
 */
#include "platform/automation/pdf_converter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/printing/testing/pdf_inspect.h"

namespace tavro::automation {
namespace {

using printing::inspect::ScratchDir;

// A stand-in converter program: a script given the same arguments LibreOffice gets.
std::string script(const ScratchDir& dir, const std::string& body) {
  // The converter is given this full path, so a LibreOffice installed on the machine plays no
  // part.
  std::string path = dir / "soffice";
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  ::chmod(path.c_str(), 0700);
  return path;
}

// The workbook is never created: the scripts do not read it, and the failures come from the
// program alone.
TEST(LibreOfficeConverter, FailuresAreReported) {
  struct Case {
    const char* what;
    std::string body;  // "" : no program at all
    const char* message;
  };
  const Case cases[] = {
      {"missing", "", "LibreOffice n\xC6o encontrado"},
      {"no output", "echo 'Error: source file could not be loaded'; exit 0", "could not be loaded"},
      {"exit code", "exit 3", "sa\xA1" "da 3"},
      // It leaves a child behind too: the whole group goes at the time limit.
      {"hangs", "sleep 30 & sleep 30", "n\xC6o terminou em 1 s"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    std::filesystem::create_directory(dir / "out");
    std::filesystem::create_directory(dir / "profile");
    std::string program = c.body.empty() ? dir / "nada" : script(dir, c.body);
    // A limit of 1 second ends the hanging case long before its 30-second sleeps would.
    LibreOfficeConverter converter(program, 1);
    std::string pdf;
    Status r = converter.convert(dir / "book.xlsx", dir / "out", dir / "profile", pdf);
    ASSERT_FALSE(r) << c.what;
    EXPECT_NE(r.error().message().find(c.message), std::string::npos) << c.what << ": " << r.error().message();
  }
}

TEST(LibreOfficeConverter, PassesAPrivateProfileAndFindsThePdf) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "out");
  std::filesystem::create_directory(dir / "profile");
  // Writes its arguments as the "PDF", so the test sees them.
  std::filesystem::create_directory(dir / "pro file");
  // The tenth argument is the output folder: five switches, the profile, --convert-to, its filter,
  // --outdir, then the folder. The braces matter, as $10 would mean $1 followed by a 0.
  std::string program = script(dir, "for a; do echo \"$a\"; done > \"${10}/book.pdf\"");
  LibreOfficeConverter converter(program, 10);
  std::string pdf;
  ASSERT_TRUE(converter.convert(dir / "book.xlsx", dir / "out", dir / "pro file", pdf));
  EXPECT_EQ(pdf, dir / "out/book.pdf");
  std::ifstream in(pdf);
  std::string args((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(args.find("--headless\n"), std::string::npos);
  // The blank in "pro file" must arrive as %20, while the scratch path is expected unchanged and
  // so must hold only characters that need no escape.
  EXPECT_NE(args.find("-env:UserInstallation=file://" + dir.path() + "/pro%20file\n"), std::string::npos) << args;
  EXPECT_NE(args.find("--convert-to\npdf\n--outdir\n" + dir / "out" + "\n" + dir / "book.xlsx"), std::string::npos);
}

}  // namespace
}  // namespace tavro::automation
