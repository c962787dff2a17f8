/*
 * Evaluates short expression texts and compares the results, the messages sent, the variables and
 * the error boxes with what is expected. The fixture puts a recording object into the public
 * variable OPRINTER and map-based work areas behind the field interface, so texts can send
 * messages and read aliased fields without a printer or a table. Tests reach both doubles directly
 * to prepare values and to see the effects. Where a failure is meant to end the program, the
 * presenter answers Quit and the test catches ProgramExit.
 */
#include "runtime/expr_eval.h"

#include <map>
#include <optional>

#include "platform/codepage/cp850.h"
#include "runtime/routines.h"
#include "runtime/testing/fixture.h"

namespace tavro {
namespace {

using expr::compile;
using expr::evaluate;

// Records every message and keeps properties by upper-cased name.
class RecordingObject : public Object {
 public:
  struct Call {
    std::string name;
    std::vector<Value> args;
  };
  std::string className() const override { return "RECORDER"; }
  Value get(const std::string& name) override {
    // Keys are upper case, so "lineheight" and "lineHeight" are one property. Reading one that was
    // not set throws, so a wrong name in a text shows up instead of passing as NIL.
    auto found = props.find(cp850::upper(name));
    if (found == props.end()) throw errors::noMethod(name);
    return found->second;
  }
  void set(const std::string& name, const Value& v) override { props[cp850::upper(name)] = v; }
  Value call(const std::string& name, std::vector<Value>& args) override {
    // Keeps a copy of the arguments, since the vector belongs to the caller and ends with the
    // call.
    calls.push_back({cp850::upper(name), args});
    // A result other than NIL lets a test see the answer of SetFont arrive as an argument of
    // another message.
    if (cp850::upper(name) == "SETFONT") return true;
    return Value();
  }
  std::vector<Call> calls;
  std::map<std::string, Value> props;
};

// Work areas as a map: alias -> field -> value; "" is the current area's alias.
class FakeFields : public FieldAccess {
 public:
  std::optional<Value> read(std::string_view alias, std::string_view name) override {
    // When current names no area in the map, a bare name finds no field, and evaluation goes on to
    // the variables.
    std::string a = alias.empty() ? current : cp850::upper(alias);
    auto area = areas.find(a);
    if (area == areas.end()) return std::nullopt;
    auto field = area->second.find(cp850::upper(name));
    if (field == area->second.end()) return std::nullopt;
    return field->second;
  }
  bool hasAlias(std::string_view alias) override { return areas.count(cp850::upper(alias)); }
  std::string current;
  std::map<std::string, std::map<std::string, Value>> areas;
};


class Expr : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    printer = std::make_shared<RecordingObject>();
    vars::declarePublic("OPRINTER");
    // The variable and the fixture share one object, so what a text does to it can be read through
    // printer.
    vars::assign("OPRINTER", Value(ObjectRef(printer)));
    // Values are padded with blanks for ALLTRIM to remove. The BOLDON literal is split because E
    // is a hex digit and would otherwise be read as part of the escape.
    fields.areas["PRN"] = {{"CONDOFF", Value("\x12  ")}, {"C10PP", Value(" \x1BP ")},
                           {"DWIDEON", Value("\x1BW1")}, {"BOLDON", Value("\x1B" "E  ")},
                           {"ITALON", Value("   ")}};
    setFieldAccess(&fields);
  }
  std::shared_ptr<RecordingObject> printer;
  FakeFields fields;
};

TEST_F(Expr, EmptyArgumentPositionsCount) {
  struct Case { const char* text; std::size_t count; };
  // Positions number one more than the commas: the first text has six commas and seven positions.
  // Empty parentheses are the exception, with none.
  const Case cases[] = {
      {"oPrinter:SetFont(,, 5,,,,255)", 7},
      {"oPrinter:SetFONT( , , ,800,    ,    )", 6},
      {"oPrinter:SetFont(, 12 )", 2},
      {"oPrinter:NewPage()", 0},
      {"oPrinter:SetFont(,)", 2},
  };
  for (const Case& c : cases) {
    // Emptied for each row, so that exactly one recorded call can be required below.
    printer->calls.clear();
    evaluate(c.text);
    ASSERT_EQ(printer->calls.size(), 1u) << c.text;
    EXPECT_EQ(printer->calls[0].args.size(), c.count) << c.text;
  }
  printer->calls.clear();
  evaluate("oPrinter:SetFONT( , , ,800,    , .T.)");
  const auto& args = printer->calls.at(0).args;
  EXPECT_TRUE(args[0].isNil() && args[1].isNil() && args[2].isNil() && args[4].isNil());
  EXPECT_EQ(args[3], Value(800));
  EXPECT_EQ(args[5], Value(true));
}

TEST_F(Expr, PropertyAssignmentAndReads) {
  printer->props["PIXELSPERINCHY"] = Value(600);
  evaluate("oPrinter:lineheight := INT(oPrinter:PixelsPerInchY / 7)");
  // 600 / 7 is about 85.7, and INT cuts it to 85. The text spells the name in lower case, yet it
  // is stored under the upper-case key.
  EXPECT_EQ(printer->props["LINEHEIGHT"], Value(85));

  // "[SOB]": the position is computed before SetFont halves the size, left to right.
  printer->props["POSY"] = Value(1000);
  printer->props["FONTPOINTSIZE"] = Value(9);
  evaluate("oPrinter:textAtFont( Nil, oPrinter:PosY - ( oPrinter:lineHeight * 0.05 ), '', Nil, "
           "oPrinter:SetFont(, oPrinter:fontPointSize / 2 ) )");
  ASSERT_EQ(printer->calls.size(), 2u);
  // SetFont is recorded first, although it is written inside the other message, because arguments
  // are evaluated before the message is sent. It receives 9 / 2 = 4.5.
  EXPECT_EQ(printer->calls[0].name, "SETFONT");
  EXPECT_EQ(printer->calls[0].args.at(1), Value(4.5));
  EXPECT_EQ(printer->calls[1].name, "TEXTATFONT");
  const auto& t = printer->calls[1].args;
  ASSERT_EQ(t.size(), 5u);
  EXPECT_TRUE(t[0].isNil());
  // The line height of 85 set above gives 1000 - 4.25 = 995.75.
  EXPECT_DOUBLE_EQ(t[1].asNumber(), 1000 - 85 * 0.05);
  EXPECT_EQ(t[2], Value(""));
  EXPECT_EQ(t[4], Value(true));
}

TEST_F(Expr, AssignmentToTheJobVariableReachesTheVisibleBinding) {
  RoutineFrame job("IMP_TXT");
  vars::declarePrivate("NALIGN", Value(0));
  {
    RoutineFrame inner("TAG");
    // An assignment is an expression as well and gives the assigned value, here 2.
    EXPECT_EQ(evaluate("nALIGN:=2"), Value(2));
  }
  // Read after TAG has ended: a new binding made in that frame would be gone, and NALIGN would
  // still be 0.
  EXPECT_EQ(vars::lookup("NALIGN"), Value(2));
}

TEST_F(Expr, TextPrinterActionsReadAliasedFields) {
  // Each field is trimmed before joining, so no padding gets between the control bytes. The mixed
  // case of CONDOff still finds the field.
  EXPECT_EQ(evaluate("ALLTRIM(PRN->CONDOff)+ALLTRIM(PRN->C10PP)   +ALLTRIM(PRN->DWIDEON)"), Value("\x12\x1BP\x1BW1"));
  EXPECT_EQ(evaluate("ALLTRIM(PRN->BOLDON)+ALLTRIM(PRN->ITALON) "), Value("\x1B" "E"));
  // The chooser's column: raw bytes with trailing blanks kept.
  fields.areas["PRN"]["EMPRESA"] = Value("EPSON ");
  fields.areas["PRN"]["IMPRESS"] = Value("LX-300");
  fields.areas["PRN"]["EMULA"] = Value("ESC/P ");
  // EMPRESA keeps its own trailing blank, and the separator begins with another, hence two blanks
  // before the first bar.
  EXPECT_EQ(evaluate("PRN->EMPRESA +' \xB3 '+ PRN->IMPRESS +' \xB3 '+ PRN->EMULA"),
            Value("EPSON  \xB3 LX-300 \xB3 ESC/P "));
}

TEST_F(Expr, NamesReadTheCurrentTableFirst) {
  fields.current = "PRN";
  vars::assign("EMPRESA", Value("variable"));
  fields.areas["PRN"]["EMPRESA"] = Value("field");
  EXPECT_EQ(evaluate("EMPRESA"), Value("field"));
  fields.current = "";
  // With no current table the same name, in another letter case, now reaches the variable.
  EXPECT_EQ(evaluate("empresa"), Value("variable"));
  // Assignment never writes a field.
  fields.current = "PRN";
  // Reading EMPRESA here would find the field, but a bare name as a target goes straight to the
  // variables.
  evaluate("EMPRESA := 'x'");
  EXPECT_EQ(vars::lookup("EMPRESA"), Value("x"));
  EXPECT_EQ(fields.areas["PRN"]["EMPRESA"], Value("field"));
}

TEST_F(Expr, LiteralsListsArraysAndArithmetic) {
  struct Case { const char* text; Value expected; };
  // Some rows fix less obvious rules: division by zero gives 0, INT cuts toward zero so -7.9
  // becomes -7, and CHR wraps at 256, so 321 gives the same letter as 65. The row with x shows
  // that a list runs in order, its second part seeing the 4 just assigned.
  const Case cases[] = {
      {"1 + 2 * 3", Value(7)},
      {"(1 + 2) * 3", Value(9)},
      {"-2 * -3", Value(6)},
      {"10 - 4 - 3", Value(3)},
      {"12 / 4 / 3", Value(1)},
      {"5 / 0", Value(0)},
      {"'a' + \"b\"", Value("ab")},
      {".t.", Value(true)},
      {".F.", Value(false)},
      {"nil", Value()},
      {"(1, 'x', 3)", Value(3)},
      {"(x := 4, x * 2)", Value(8)},
      {"INT(-7.9)", Value(-7)},
      {"CHR(65) + CHR(321)", Value("AA")},
      {".5 + 0.25", Value(0.75)},
  };
  // One row assigns to x, which no one has declared; this frame is the routine active when it
  // does.
  RoutineFrame frame("TEST");
  for (const Case& c : cases) EXPECT_EQ(evaluate(c.text), c.expected) << c.text;
  Value a = evaluate("{1, 'b', {}, , }");
  ASSERT_TRUE(a.isArray());
  // The positions are 1, 'b', the inner array and two empty ones, the last standing between the
  // final comma and the brace.
  ASSERT_EQ(a.asArray()->size(), 5u);
  EXPECT_EQ((*a.asArray())[1], Value("b"));
  EXPECT_TRUE((*a.asArray())[2].isArray());
  EXPECT_TRUE((*a.asArray())[4].isNil());
}

TEST_F(Expr, BlocksRunLaterInAFrameOfTheirOwn) {
  RoutineFrame frame("DEMO");
  vars::assign("N", Value(1));
  Value b = evaluate("{|| N := N + 1, fresh := 5, N }");
  ASSERT_TRUE(b.isBlock());
  std::vector<Value> none;
  // N is bound in DEMO, outside the block, so its change outlasts the run: the first gives 2 and
  // the second 3.
  EXPECT_EQ(b.asBlock()->run(none), Value(2));
  EXPECT_EQ(b.asBlock()->run(none), Value(3));
  EXPECT_FALSE(vars::exists("FRESH"));  // its own first binding ended with the run
  Value add = evaluate("{|a, b| a + b}");
  std::vector<Value> args{Value(2), Value(5)};
  EXPECT_EQ(add.asBlock()->run(args), Value(7));
  // Parameters are bound in the block's own frame, so they are gone after the run too.
  EXPECT_FALSE(vars::exists("A"));
}

TEST_F(Expr, BrokenTextsFailWithSyntaxError) {
  for (const char* text : {"", "oPrinter:SetFont(", "1 +", "'open", "a := := b", "f(1 2)",
                           "oPrinter:lineheight := INT(oPrinter:PixelsPerInchY / ", "#", "3 := 4",
                           "{|| 1", ".X.", "PRN->"}) {
    try {
      // Calls compile directly, with no default handler around it, so the error itself arrives in
      // the catch below.
      compile(text);
      ADD_FAILURE() << "compiled: " << text;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.description(), "Erro de sintaxe") << text;
      // Parsing the same text again could only fail again, so neither Retry nor Default is
      // offered.
      EXPECT_EQ(e.buttons(), std::vector<std::string>{"Quit"});
    }
  }
  // Through evaluate, the default handler shows the box and Quit ends the program.
  testing::ScriptedPresenter presenter({1});
  setErrorPresenter(&presenter);
  ::testing::internal::CaptureStderr();
  // There is no runProgram here to turn the exit into a code, so ProgramExit reaches the test.
  EXPECT_THROW(evaluate("1 +"), ProgramExit);
  std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(presenter.shown[0][0], "Error BASE/1449  Erro de sintaxe: 1 +");
}

TEST_F(Expr, DeepNestingFailsCleanly) {
  // Either text makes 10002 tokens with the End, so the token limit refuses both before the
  // parser's depth limit comes into play. The chain needs that limit because its parsing loops
  // instead of nesting, while its tree grows one level per operator.
  std::string deep(5000, '(');
  EXPECT_THROW(compile(deep + "1" + std::string(5000, ')')), RuntimeError);
  std::string chain = "1";
  for (int i = 0; i < 5000; ++i) chain += "+1";
  EXPECT_THROW(compile(chain), RuntimeError);
}

TEST_F(Expr, MissingRoutineOrMethodOffersQuitOnly) {
  testing::ScriptedPresenter presenter;  // end of input: Quit
  setErrorPresenter(&presenter);
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(evaluate("NOSUCH(1)"), ProgramExit);
  // The error comes from reading the receiver, so the method name is never looked up.
  EXPECT_THROW(evaluate("NOSUCHVAR:SetFont()"), ProgramExit);  // Retry offered, then Quit
  vars::assign("NUMBER", Value(3));
  // NUMBER exists but holds no object, so the error names the method, in upper case, and not the
  // variable.
  EXPECT_THROW(evaluate("NUMBER:SetFont()"), ProgramExit);
  ::testing::internal::GetCapturedStderr();
  // One presenter serves all three evaluations, so the index is the order in which they failed.
  ASSERT_EQ(presenter.offered.size(), 3u);
  EXPECT_EQ(presenter.offered[0], std::vector<std::string>{"Quit"});
  EXPECT_EQ(presenter.shown[0][0], "Error BASE/1001  Fun\x87\xC6o n\xC6o definida: NOSUCH");
  EXPECT_EQ(presenter.offered[1], (std::vector<std::string>{"Quit", "Retry"}));
  EXPECT_EQ(presenter.offered[2], std::vector<std::string>{"Quit"});
  EXPECT_EQ(presenter.shown[2][0], "Error BASE/1004  M\x82todo n\xC6o existe: SETFONT");
}

TEST_F(Expr, RegisteredRoutinesAreFoundWithoutLetterCase) {
  std::vector<Value> seen;
  Routines::add("duplex39", [&](std::vector<Value>& a) {
    seen = a;
    return Value();
  });
  evaluate("DUPLEX39(2)");
  EXPECT_EQ(seen, std::vector<Value>{Value(2)});
  // The registered routine refers to the local seen, so it must be removed before the test ends.
  // Removal ignores letter case as well.
  Routines::remove("DUPLEX39");
  EXPECT_EQ(Routines::find("Duplex39"), nullptr);
}

TEST_F(Expr, RetryRepeatsTheFailedStep) {
  // The missing alias is opened while the box is up; Retry then reads it.
  struct OpensOnShow : testing::ScriptedPresenter {
    using ScriptedPresenter::ScriptedPresenter;
    FakeFields* fields = nullptr;
    // Adds the alias before handing back the scripted answer, 2, which is Retry. The repeated step
    // asks for the alias again and finds it.
    int choose(const std::vector<std::string>& l, const std::vector<std::string>& b) override {
      fields->areas["CLI"]["NOME"] = Value("ANA");
      return ScriptedPresenter::choose(l, b);
    }
  } presenter({2});
  presenter.fields = &fields;
  setErrorPresenter(&presenter);
  EXPECT_EQ(evaluate("CLI->NOME"), Value("ANA"));
  EXPECT_EQ(presenter.shown.at(0)[0], "Error BASE/1002  Alias n\xC6o existe: CLI");
  // Esc brings the box back; an unknown variable offers Quit and Retry.
  testing::ScriptedPresenter esc({0});
  setErrorPresenter(&esc);
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(evaluate("UNKNOWN"), ProgramExit);
  ::testing::internal::GetCapturedStderr();
  // The single scripted answer, Esc, brings the box back; then the script has run out, which
  // counts as Quit. That makes two boxes.
  ASSERT_EQ(esc.shown.size(), 2u);
  EXPECT_EQ(esc.offered[1], (std::vector<std::string>{"Quit", "Retry"}));
}

TEST_F(Expr, TypeMismatchIsAnArgumentError) {
  testing::ScriptedPresenter presenter;
  setErrorPresenter(&presenter);
  ::testing::internal::CaptureStderr();
  // The number is not turned into text: operands of different types are refused, and the box names
  // the operator.
  EXPECT_THROW(evaluate("'a' + 1"), ProgramExit);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(presenter.shown.at(0)[0], "Error BASE/1081  Erro de argumento: +");
}

}  // namespace
}  // namespace tavro
