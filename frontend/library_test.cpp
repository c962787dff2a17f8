#include "frontend/library.h"

#include <gtest/gtest.h>

#include "engine/job/job_services.h"
#include "frontend/testing/entry_fakes.h"
#include "frontend/testing/fixture.h"
#include "runtime/error.h"
#include "runtime/expr_eval.h"
#include "runtime/routines.h"
#include "frontend/sound.h"
#include "platform/sound/wave_player.h"

namespace tavro::frontend {
namespace {

class LibraryTest : public testing::FrontendTest {};

TEST_F(LibraryTest, EveryPublicRoutineIsReachableByName) {
  registerLibrary();
  // The last two names repeat earlier ones in other letter cases, since lookup must ignore case.
  for (const char* name : {"CB", "BARRAS", "BMP", "DUPLEX39", "MM2PIXELS", "MAXPROW", "MAXPCOL", "IMP_TXT", "AT2",
                           "TROCAPRN", "TAVRO", "LERTEXTO", "TTM2TXT", "FERROMSG", "SNDPLAYSOUND", "VALNOME", "BAROL",
                           "OCORRE", "RODANDO", "cb", "Imp_Txt"})
    EXPECT_NE(Routines::find(name), nullptr) << name;
}

// The start-up is the only place that hands these down: a program without them would
// print without its function tags and could not ask where to print.
TEST_F(LibraryTest, TheJobsGetTheirFunctionTagsAndPrinterChooser) {
  const EntryServices entry = libraryEntryServices();
  EXPECT_TRUE(entry.job.functionTag);
  EXPECT_TRUE(entry.job.choosePrinter);
}

// IMP_TXT and the drawing routines by name run under the job services of the entry
// the start-up was given.
TEST_F(LibraryTest, TheJobRoutinesByNameUseTheEntrysJobServices) {
  EntryServices entry = libraryEntryServices();
  std::vector<std::string> asked;
  entry.job.selectDevice = [&](const engine::JobServices&, const std::string& outputSwitch, const Value&) {
    asked.push_back(outputSwitch);
    return std::string(engine::kCancelled);
  };
  entry.job.openSurface = [&](const std::string& printer) {
    asked.push_back("surface " + printer);
    return std::shared_ptr<printing::PrintSurface>();
  };
  registerLibrary(entry);
  write("rel.ttm", "x\r\n");
  EXPECT_EQ(expr::evaluate("IMP_TXT('rel.ttm', '/p:NADA')"), Value(false));
  EXPECT_EQ(expr::evaluate("MAXPROW(.F., 'LASER')"), Value(-1));
  EXPECT_EQ(asked, (std::vector<std::string>{"/p:NADA", "surface LASER"}));
  registerLibrary();
}

// The entry and the viewer by name print and show through the services the start-up
// was given, not through ones of their own.
TEST_F(LibraryTest, TheEntryByNameUsesTheServicesItWasGiven) {
  std::vector<std::string> calls;
  registerLibrary(testing::notingEntry(calls));
  write("rel.ttm", "x\r\n");
  EXPECT_EQ(expr::evaluate("TAVRO('rel.ttm', '/p')"), Value(true));
  write("rel.ttm", "x\r\n");
  EXPECT_EQ(expr::evaluate("TAVRO('rel.ttm')"), Value(true));
  write("rel.ttm", "x\r\n");
  term->pushKey('L');
  expr::evaluate("LERTEXTO('rel.ttm', '/v', {'rel.ttm', '/v', 3, '', NIL})");
  EXPECT_EQ(calls, (std::vector<std::string>{"print rel.ttm", "view rel.ttm", "print rel.ttm"}));
  registerLibrary();
}

TEST_F(LibraryTest, ExpressionsCallTheRoutinesWithTheirArguments) {
  registerLibrary();
  // AT2 counts from the start position: from 3, 'abcabc' leaves "cabc", where the b is third,
  // hence 3. A length of 2 narrows that to "ca", which has no b, hence 0.
  const struct {
    const char* expression;
    Value result;
  } cases[] = {
      {"AT2('b', 'abcabc')", Value(2)},
      {"AT2('b', 'abcabc', 3)", Value(3)},
      {"AT2('b', 'abcabc', 3, 2)", Value(0)},
      {"FERROMSG(2)", Value("2 -Arquivo nao encontrado")},
      {"FERROMSG('x')", Value("ERRO DESCONHECIDO")},
      {"OCORRE('ab', 'aabb')", Value(2)},
      {"OCORRE(1, 'aabb')", Value(0)},
      {"VALNOME('REPORT.TXT')", Value(true)},
      {"SNDPLAYSOUND('falta.wav', 0)", Value(0)},
  };
  for (const auto& c : cases) EXPECT_EQ(expr::evaluate(c.expression), c.result) << c.expression;

  // This routine returns NIL, so its effect is checked in the folder: the upper-case text exists
  // and the report is gone.
  write("rel.ttm", "[B]Total[\\B]\r\n");
  expr::evaluate("TTM2TXT('rel.ttm')");
  EXPECT_EQ(listing(), "REL.TXT\n");
}

TEST_F(LibraryTest, AWrongArgumentIsARuntimeFailure) {
  registerLibrary();
  // In turn: a needle that is not text, a start that is not a number, and no arguments at all.
  const std::vector<Value> calls[] = {{Value(1), Value("abc")}, {Value("a"), Value("abc"), Value("x")}, {}};
  for (std::vector<Value> args : calls) EXPECT_THROW(Routines::call("AT2", args), RuntimeError) << args.size();
}

// What the sound routine hands the platform: the name, or none to stop, and whether to wait.
TEST_F(LibraryTest, TheSoundRoutinePassesItsArguments) {
  struct Recorder : sound::Sound {
    bool play(const std::optional<std::string>& file, bool wait) override {
      calls.push_back((file ? *file : "<none>") + (wait ? " wait" : " async"));
      // Success for one name only lets the checks below tell a result of 1 from a result of 0.
      return file && *file == "tada.wav";
    }
    std::vector<std::string> calls;
  };
  auto owned = std::make_unique<Recorder>();
  // The reference is taken before ownership moves to install(), and may be used only while the
  // recorder stays installed; that is why the calls are compared before install(nullptr).
  Recorder& rec = *owned;
  sound::install(std::move(owned));
  EXPECT_EQ(SNDPLAYSOUND(Value("tada.wav"), Value(0)), 1);
  EXPECT_EQ(SNDPLAYSOUND(Value("outro.wav"), Value(1)), 0);
  EXPECT_EQ(SNDPLAYSOUND(Value("tada.wav"), Value("1")), 1);  // flags not a number: 0
  EXPECT_EQ(SNDPLAYSOUND(Value(5), Value(0)), 0);              // no text: stops the sound
  EXPECT_EQ(SNDPLAYSOUND(), 0);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"tada.wav wait", "outro.wav async", "tada.wav wait", "<none> wait",
                                                 "<none> wait"}));
  sound::install(nullptr);
}

}  // namespace
}  // namespace tavro::frontend
