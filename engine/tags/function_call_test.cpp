#include "engine/tags/function_call.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tavro::engine {
namespace {

// Arguments written back as literals, so cases read like the tags themselves.
std::string render(const Value& v) {
  std::ostringstream os;
  switch (v.type()) {
    case Value::Type::Nil: return "NIL";
    case Value::Type::Logical: return v.asBool() ? ".T." : ".F.";
    case Value::Type::Number: os.precision(15); os << v.asNumber(); return os.str();
    case Value::Type::Text: return "'" + v.asText() + "'";
    case Value::Type::Array: {
      std::string s = "{";
      for (std::size_t i = 0; i < v.asArray()->size(); ++i) s += (i ? "," : "") + render((*v.asArray())[i]);
      return s + "}";
    }
    default: return "?";
  }
}

std::string render(const std::vector<Value>& args) {
  std::string s;
  for (std::size_t i = 0; i < args.size(); ++i) s += (i ? "," : "") + render(args[i]);
  return s;
}

TEST(FunctionTag, ReadsTheOperationAndItsLiteralArguments) {
  const struct {
    std::string bracket;
    FunctionOp op;
    std::string args;
  } cases[] = {
      {"[*BOX(10,100,4940,200)]", FunctionOp::Box, "10,100,4940,200"},
      {"[*FILLRECT(10,100,4940,200,8716288)]", FunctionOp::FillRect, "10,100,4940,200,8716288"},
      {"[*SETPEN(0,1,65793)]", FunctionOp::SetPen, "0,1,65793"},
      {"[*LINE(  1 , -2 , +3 ,4  )]", FunctionOp::Line, "1,-2,3,4"},
      {"[*ARC(nil,.t.,.F.)]", FunctionOp::Arc, "NIL,.T.,.F."},
      {"[*ELLIPSE()]", FunctionOp::Ellipse, ""},
      {"[*ELLIPSE( )]", FunctionOp::Ellipse, ""},
      {"[*ELLIPSE(,)]", FunctionOp::Ellipse, "NIL,NIL"},
      {"[*LS(7.3)]", FunctionOp::LineSpacing, "7.3"},
      {"[*CPI({1,2})]", FunctionOp::Pitch, "{1,2}"},
      {"[*FON('ARIAL',)]", FunctionOp::Font, "'ARIAL',NIL"},
      {"[*FON('WEBDINGS')]", FunctionOp::Font, "'WEBDINGS'"},
      {"[*Cb('123456789012',,'EAN13')]", FunctionOp::Barcode, "'123456789012',NIL,'EAN13'"},
      {"[*cb('x',{,500},'QRCODE',5)]", FunctionOp::Barcode, "'x',{NIL,500},'QRCODE',5"},
      {"[*CB(\"0421000\",, 'EAN8')]", FunctionOp::Barcode, "'0421000',NIL,'EAN8'"},
      {"[*CB('12345678',,'ITF',0.5,.F.,4,,,,5)]", FunctionOp::Barcode, "'12345678',NIL,'ITF',0.5,.F.,4,NIL,NIL,NIL,5"},
      {"[*CB('a\"b, {c}')]", FunctionOp::Barcode, "'a\"b, {c}'"},
      {"[*CB(123456,,'CODE128')]", FunctionOp::Barcode, "123456,NIL,'CODE128'"},
      {"[*CB({},{{1},{}})]", FunctionOp::Barcode, "{},{{1},{}}"},
      {"[*bmp('LOGO.BMP', {,,30,18},,.T.)]", FunctionOp::Picture, "'LOGO.BMP',{NIL,NIL,30,18},NIL,.T."},
      {"[*BOX(1,2,3,4)  ]", FunctionOp::Box, "1,2,3,4"},
      {"[*BOX(1,2,3,4)   ", FunctionOp::Box, "1,2,3,4"},  // unterminated at the end of a field
  };
  for (const auto& c : cases) {
    const auto call = parseFunctionTag(c.bracket);
    ASSERT_TRUE(call.has_value()) << c.bracket;
    EXPECT_EQ(call->op, c.op) << c.bracket;
    EXPECT_EQ(render(call->args), c.args) << c.bracket;
  }
}

TEST(FunctionTag, AnythingElseDoesNothing) {
  const std::string cases[] = {
      "[B]",
      "[*]",
      "[*box(10,100,4940,200)]",
      "[*BO(10,100,4940,200)]",
      "[*FON(ARIAL)]",
      "[*CB(x)]",
      "[*BOX]",
      "[*BOX (1,2)]",
      "[* BOX(1,2)]",
      "[*BOX(1,2]",
      "[*BOX(1,2)x]",
      "[*BOX(1,2))]",
      "[*BOX(1+2)]",
      "[*BOX(-)]",
      "[*LS(5.)]",
      "[*LS(.5)]",
      "[*LS(1e3)]",
      "[*CB('abc)]",
      "[*CB({1,2)]",
      "[*CB(.T)]",
      "[*CB(NILL)]",
      "[*CB('a' 'b')]",
      "[*CB(CHR(65))]",
      "[*FON('ARIAL';2)]",
  };
  for (const auto& c : cases) EXPECT_FALSE(parseFunctionTag(c).has_value()) << c;
}

TEST(FunctionTag, NestingIsLimited) {
  auto nested = [](int depth) {
    return "[*CB(" + std::string(static_cast<std::size_t>(depth), '{') + "1" +
           std::string(static_cast<std::size_t>(depth), '}') + ")]";
  };
  EXPECT_TRUE(parseFunctionTag(nested(kMaxArrayDepth)).has_value());
  EXPECT_FALSE(parseFunctionTag(nested(kMaxArrayDepth + 1)).has_value());
  EXPECT_FALSE(parseFunctionTag(nested(100000)).has_value());
}

TEST(FunctionTag, FunctionTextDropsTheFirstOpenerAndCloser) {
  EXPECT_TRUE(holdsFunctionTag("ab[*c"));
  EXPECT_FALSE(holdsFunctionTag("[ *BOX()]"));
  EXPECT_EQ(functionText("[*BOX(10,100,4940,200)]"), "BOX(10,100,4940,200)");
  EXPECT_EQ(functionText("[*]"), "");
  EXPECT_EQ(functionText("[x[*LS(6)]"), "[xLS(6)");
}

}  // namespace
}  // namespace tavro::engine
