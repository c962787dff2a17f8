// The begin call: the destination dialog and the redirection of the printer channel.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "console/console.h"
#include "console/keys.h"
#include "console/scratch_number.h"
#include "console/widget_choice.h"
#include "console/widget_field.h"
#include "console/widget_menu.h"
#include "console/window.h"
#include "console/key_wait.h"
#include "dialog/capture_state.h"
#include "dialog/config_line.h"
#include "dialog/layout_file.h"
#include "frontend/print_entry.h"
#include "platform/fs/files.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro::dialog {
namespace {

// Scratch numbers tried for a throwaway capture file before the failure is shown.
constexpr int kCaptureDraws = 1000;

// Indexed by destination minus 1, and shown only when the caller has fixed the destination.
const char* const kFixedTexts[] = {"VISUALIZACAO NA TELA", "IMPRIMINDO NA IMPRESSORA PADRAO",
                                   "IMPRIMINDO EM OUTRA IMPRESSORA", "GRAVANDO RELATORIO EM ARQUIVO"};
const char* const kPrompts[] = {" 1. VISUALIZA NA TELA ", " 2. IMPRIME NA PADRAO ", " 3. IMPRIME EM OUTRA  ",
                                " 4. GRAVA EM ARQUIVO  "};

// Where the dialog stands and how it looks.
struct Look {
  // Offsets added to positions laid out for a screen of 25 rows by 80 columns.
  double y = 0, x = 0;
  std::string colour;
  bool shadow = true;
  // Fractions dropped.
  int row(double r) const { return text::toInt(r + y); }
  // The sum is taken before the fraction is dropped, so halves add up: 32.5 with an offset of 30.5
  // gives 63.
  int col(double c) const { return text::toInt(c + x); }
};

Look dialogLook(console::Console& con) {
  Look look;
  const int rows = con.screen().rows(), cols = con.screen().cols();
  Value movy(rows != 25 ? (rows + 1) / 4.0 : 0.0), movx(cols != 80 ? cols / 4.0 : 0.0);
  const std::string current = con.colour();
  Value colour(current.substr(0, current.find(',')));
  vars::assign("LSOMBRA", Value(true));
  if (fs::isFile(kLayoutFile)) {
    // A file that cannot be read whole sets nothing.
    if (Outcome<Layout> read = readLayout(kLayoutFile); read) {
      const Layout& layout = read.value();
      if (layout.movx) movx = *layout.movx;
      if (layout.movy) movy = *layout.movy;
      if (layout.colour) colour = *layout.colour;
      if (layout.shadow) vars::assign("LSOMBRA", *layout.shadow);
    }
  }
  // Far off the screen is far enough: the widgets' own arithmetic stays in range.
  auto offset = [](const Value& v) { return std::clamp(v.isNumber() ? v.asNumber() : layoutNumber(v), -9999.0, 9999.0); };
  look.x = offset(movx);
  look.y = offset(movy);
  look.colour = colour.isText() ? colour.asText() : std::string();
  look.shadow = vars::lookup("LSOMBRA").value_or(Value(true)).asBool();
  con.setColour(current);
  return look;
}

// The options are a string of digits, one for each permitted choice: "124" permits 1, 2 and 4. The
// range check comes first so that the sum below stays a single digit character.
bool enabled(const std::string& options, double destination) {
  if (destination < 0 || destination > 9) return false;
  return options.find(static_cast<char>('0' + static_cast<int>(destination))) != std::string::npos;
}

// The copies as two digits with a leading zero; "**" when they do not fit.
std::string twoDigits(double n) {
  const long long v = text::toInt64(n);
  // The sign takes one of the two places, so -9 still fits and -10 doesn't; 3 gives "03" and 100
  // gives "**".
  if (v < 0 ? v <= -10 : v >= 100) return "**";
  char buf[8];
  std::snprintf(buf, sizeof buf, v < 0 ? "%lld" : "%02lld", v);
  return buf;
}

void waitBox(const Look& look) {
  console::Console& con = console::current();
  Value shadow = state("LSOMBRA");
  TRJANELA(Value(look.row(14)), Value(look.col(15)), Value(look.row(16)), Value(look.col(65)), Value("gr+/r"),
           Value(), Value(shadow.asBool()));
  con.say(look.row(15), look.col(25), "AGUARDE! Gerando relat\xA2rio...", "GR+/R");
}

// The menu; the destination ends in NSAIDA, Esc in the last key.
void runMenu(const Look& look, const std::string& options) {
  console::Console& con = console::current();
  for (int d = 1; d <= 4; ++d)
    if (!enabled(options, d)) con.say(look.row(5 + d), look.col(26), "X", "R+/B");
  // NSAIDA starts at 0, which keeps the menu coming back until a permitted choice or Esc.
  while (!enabled(options, stateNumber("NSAIDA")) && con.lastKey() != key::Esc) {
    std::vector<console::MenuPrompt> prompts;
    for (int i = 0; i < 4; ++i) prompts.push_back({look.row(6 + i), look.col(28), kPrompts[i]});
    prompts.push_back({look.row(10), look.col(28),
                       " -> C\xA2PIAS ( " + twoDigits(stateNumber("NCOPIAS")) + " )     "});
    const int n = console::lightBarMenu(prompts, static_cast<int>(stateNumber("NSAIDA")));
    setState("NSAIDA", Value(n));
    // The copies line is choice 5 and needs its digit in the options as well; without it, it is
    // refused here like any other.
    if (n != 0 && !enabled(options, n)) {
      con.say(look.row(5 + n), look.col(28), "  OPCAO DESABILITADA  ", "R/W");
      // The key from this wait becomes the last key, so Esc during the message also leaves the
      // menu.
      con.setLastKey(HOTINKEY(Value(1)));
    } else if (n == 5) {
      Value copies = state("NCOPIAS");
      if (!copies.isNumber()) copies = Value(1);
      const int shape = con.cursorShape();
      con.setCursorShape(1);
      console::fieldEntry(look.row(10), look.col(41), copies, "99");
      con.setCursorShape(shape);
      setState("NCOPIAS", copies);
      // With 5 among the options, leaving 5 here would end the loop as if it were a destination.
      setState("NSAIDA", Value(0));
      // Esc leaves the count as it was and goes back to the menu.
      con.setLastKey(0);
    } else if (n >= 1 && n <= 3) {
      // Choice 4 is left out because its file name is still to be typed in the dialog; beginCall
      // restores the screen for it afterwards.
      restoreScreen();
      waitBox(look);
    }
  }
}

// The file destination's name: the third argument, else the entry and the format.
// Empty when nobody is at the keyboard to answer the format question.
std::optional<std::string> fileDestinationName(const Look& look, const Value& given) {
  // A name from the caller is used as it stands, with no question and no extension added.
  if (!given.isEmpty()) return itemText(given);
  console::Console& con = console::current();
  Value name("ARQUIVO1");
  setState("NOMEXXX", name);
  console::fieldEntry(look.row(9), look.col(52), name);
  setState("NOMEXXX", name);
  std::string typed = text::trimEnd(name.asText());
  // A typed name with a dot keeps its own extension. Otherwise the format supplies it: "ARQUIVO1"
  // with the second choice becomes "ARQUIVO1.TXT".
  if (typed.find('.') != std::string::npos) return typed;
  static const std::vector<std::string> formats{"TTM", "TXT", "XLS"};
  for (;;) {
    int f = console::choiceBox("Salvar em que formato?", formats);
    if (f >= 1 && f <= 3) return typed + "." + formats[f - 1];
    // Without this test, and the one after the reminder, the loop would go on asking with no keys
    // left to answer it.
    if (con.inputRanOut()) return std::nullopt;
    console::choiceBox("Voc\x88 deve escolher uma op\x87\xC6o!", {"Ok"});
    if (con.inputRanOut()) return std::nullopt;
  }
}

// Positioned writes and line output go to the printer file from now on.
void redirect() {
  console::Console& con = console::current();
  con.setScreenEcho(false);
  con.setDevice(console::Device::Printer);
  con.setPrinterEcho(true);
}

// Points the printer channel at a file the application or the user named: created, or
// emptied.
void captureInto(const std::string& name) {
  redirect();
  console::setPrinterFile(name);
  setState("NOMEXXX", Value(name));
}

// Points the printer channel at a new throwaway file PREFIX + stem + EXTENSION, where
// the stem is `first` and then "TEL" + a new scratch number for each name already
// taken: another program's capture or a planted link is never opened. The channel
// writes through the descriptor that created it.
void captureScratch(const std::string& prefix, std::string first, const std::string& extension) {
  redirect();
  std::string name;
  auto draw = [&] {
    name = prefix + (first.empty() ? "TEL" + text::numberText(RAN(Value(9999))) : std::move(first)) + extension;
    first.clear();
    return name;
  };
  RuntimeError failure("TERM", 2013, "Erro de cria\x87\xC6o");
  failure.retry().defaultable();
  const bool made = withDefaultHandler(failure, [&]() -> Status {
    Outcome<std::string> created = console::current().printer().createScratch(draw, kCaptureDraws);
    if (!created) return created.error();
    return {};
  });
  // Default: nothing goes on into the previous printer file.
  if (!made) console::setPrinterFile("");
  setState("NOMEXXX", Value(name));
}

Value cancel(const std::string& stem, const Value& given, console::FieldsAside& aside) {
  restoreScreen();
  aside.putBack();
  setState("NSAIDA", Value(0));
  // Whatever the application still writes goes into this file, which the end call
  // deletes: never an existing one, so a name the application gave that exists gives
  // way to a scratch name.
  const console::PrinterTarget target = console::resolvePrinterFile(stem);
  if (given.isEmpty()) captureScratch("", stem, "");
  else if (!target.device && fs::exists(target.path)) captureScratch("", "", "");
  else captureInto(stem);
  return Value(0);
}

}  // namespace

Value beginCall(CallStart& call, console::FieldsAside& aside) {
  std::vector<Value>& args = call.args;
  console::Console& con = console::current();
  setState("NMAXROW", Value(con.screen().rows()));
  setState("NMAXCOL", Value(con.screen().cols()));
  setState("ATELAXXX", Value(con.save()));
  setState("NSAIDA", Value(0));
  con.setLastKey(0);

  const Look look = dialogLook(con);
  TRJANELA(Value(look.row(4)), Value(look.col(15)), Value(look.row(12)), Value(look.col(65)),
           look.colour.empty() ? Value() : Value(look.colour), Value(), Value(look.shadow));
  con.say(look.row(4), look.col((80 - 15) / 2.0), std::string(" TAVRO ") + kVersion + " ");

  setState("NCOPIAS", args[8].isEmpty() ? Value(1) : args[8]);
  const std::string options = itemText(args[3]);
  if (!args[1].isEmpty()) {
    setState("NSAIDA", args[1]);
    const double d = args[1].asNumber();
    if (d == 1 || d == 2 || d == 3 || d == 4)
      con.say(look.row(7), look.col(25), kFixedTexts[static_cast<int>(d) - 1]);
  } else {
    runMenu(look, options);
  }

  const std::string stem =
      args[2].isEmpty() ? "TEL" + text::numberText(RAN(Value(9999))) : itemText(args[2]);
  if (con.lastKey() == key::Esc || stateNumber("NSAIDA") == 0) return cancel(stem, args[2], aside);

  const double destination = stateNumber("NSAIDA");
  std::string fileName;
  if (destination == 4) {
    auto name = fileDestinationName(look, args[2]);
    if (!name) return cancel(stem, args[2], aside);
    fileName = *name;
    restoreScreen();
    waitBox(look);
  }

  const std::string temp = stateText("XTEMP");
  const bool spreadsheet = (args[4].isText() ? text::numericValue(args[4].asText()) : args[4].asNumber()) == 5;
  const std::string extension = spreadsheet ? ".TXL" : ".TTM";
  if (args[1].isNumber() && args[1].asNumber() == 3 && !args[2].isEmpty()) captureInto(stem + ".TTM");
  else if (destination == 4) captureInto(fileName);
  else if (args[2].isEmpty()) captureScratch(temp, stem, extension);
  else captureInto(temp + stem + extension);
  con.setScreenEcho(true);
  aside.putBack();
  restoreScreen();
  return state("NSAIDA");
}

}  // namespace tavro::dialog
