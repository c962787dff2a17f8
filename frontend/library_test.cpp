#include "frontend/library.h"

#include <gtest/gtest.h>

#include "frontend/test_fixture.h"
#include "runtime/error.h"
#include "runtime/expr_eval.h"
#include "runtime/routines.h"

namespace tavro::frontend {
namespace {

class LibraryTest : public testing::FrontendTest {};

TEST_F(LibraryTest, EveryPublicRoutineIsReachableByName) {
  registerLibrary();
  for (const char* name : {"CB", "BARRAS", "BMP", "DUPLEX39", "MM2PIXELS", "MAXPROW", "MAXPCOL", "IMP_TXT", "AT2",
                           "TROCAPRN", "TAVRO", "LERTEXTO", "TTM2TXT", "FERROMSG", "cb", "Imp_Txt"})
    EXPECT_NE(Routines::find(name), nullptr) << name;
}

TEST_F(LibraryTest, ExpressionsCallTheRoutinesWithTheirArguments) {
  registerLibrary();
  const struct {
    const char* expression;
    Value result;
  } cases[] = {
      {"AT2('b', 'abcabc')", Value(2)},
      {"AT2('b', 'abcabc', 3)", Value(3)},
      {"AT2('b', 'abcabc', 3, 2)", Value(0)},
      {"FERROMSG(2)", Value("2 -Arquivo nao encontrado")},
      {"FERROMSG('x')", Value("ERRO DESCONHECIDO")},
  };
  for (const auto& c : cases) EXPECT_EQ(expr::evaluate(c.expression), c.result) << c.expression;

  write("rel.ttm", "[B]Total[\\B]\r\n");
  expr::evaluate("TTM2TXT('rel.ttm')");
  EXPECT_EQ(listing(), "REL.TXT\n");
}

TEST_F(LibraryTest, AWrongArgumentIsARuntimeFailure) {
  registerLibrary();
  const std::vector<Value> calls[] = {{Value(1), Value("abc")}, {Value("a"), Value("abc"), Value("x")}, {}};
  for (std::vector<Value> args : calls) EXPECT_THROW(Routines::call("AT2", args), RuntimeError) << args.size();
}

}  // namespace
}  // namespace tavro::frontend
