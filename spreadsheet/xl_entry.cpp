/*
 * Takes the spreadsheet report entry from its parameters to its result. It sets the shared
 * variables and the screen mode, normalises the parameters, and then shows the help, refuses a
 * script, or builds one report or each file a mask lists. A stand-alone run must first get past
 * the confirmation, where a cancel ends the program. Help, refusal and building go through the
 * services passed in, which libraryXlEntry fills with the library's own.
 */
#include "spreadsheet/xl_entry.h"

#include <memory>

#include "console/console.h"
#include "console/keys.h"
#include "console/widget_menu.h"
#include "console/window.h"
#include "frontend/entry_parameters.h"
#include "frontend/print_entry.h"
#include "platform/codepage/cp850.h"
#include "platform/fs/files.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "runtime/variables.h"
#include "spreadsheet/imp_xls.h"

namespace tavro {
namespace spreadsheet {
namespace {

// Counts from 1, so n must not be 0. A parameter past the end reads as nil, and the static keeps
// that reference valid after the return.
const Value& param(const std::vector<Value>& params, std::size_t n) {
  static const Value nil;
  return n <= params.size() ? params[n - 1] : nil;
}

// A value that is neither text nor number counts as 0, which setScreenMode then ignores.
double numberOf(const Value& v) { return v.isText() ? text::numericValue(v.asText()) : v.isNumber() ? v.asNumber() : 0; }

void setScreenMode(const std::vector<Value>& params) {
  console::Console& con = console::current();
  const Value &rows = param(params, 9), &cols = param(params, 10);
  auto set = [&](int r, int c) {
    if (r >= 1 && c >= 1) con.setMode(r, c);
  };
  if (!rows.isEmpty()) set(text::toInt(numberOf(rows)), 80);
  // Columns alone keep the present height: maxRow counts from 0, so 24 means 25 rows. With both
  // given, this call replaces the 80-column mode set just above.
  if (!cols.isEmpty()) set(rows.isEmpty() ? con.maxRow() + 1 : text::toInt(numberOf(rows)), text::toInt(numberOf(cols)));
}

// "text" centred in 49 columns, the odd blank on the right.
std::string centred(const std::string& text) {
  if (text.size() >= 49) return text.substr(0, 49);
  // A text of 4 characters leaves 45 blanks: 22 before and 23 after.
  const std::size_t before = (49 - text.size()) / 2;
  return std::string(before, ' ') + text + std::string(49 - text.size() - before, ' ');
}

// The stand-alone warning, then the countdown or the menu; ends the program when the
// user cancels.
void confirm(const frontend::EntryCall& call) {
  console::Console& con = console::current();
  con.setColour("W/B");
  con.clearScreen();
  const Value shadow = vars::lookup("LSOMBRA").value_or(Value());
  TRJANELA(Value(5), Value(15), Value(12), Value(65), Value(std::string("GR+/R")), Value(), shadow);
  con.say(5, 16, centred(std::string("Sistema de Impressao Tavrense - TAVRO ") + kVersion), "W+/G");
  con.say(6, 33, "   ALERTA!   ", "GR+*/R");
  con.say(7, 16, centred("Voc\x88 est\xA0 rodando no modo STAND ALONE"));
  con.say(9, 16, centred("O TAVRO ficar\xA0 imprimindo todos os arquivos"));
  con.say(10, 16,
          centred(call.file.starts_with("@") ? "conforme instrucoes do arquivo " + cp850::shownFileName(call.file.substr(1))
                                             : "com a extensao " + cp850::shownFileName(call.file) + " deste diret\xA2rio "));
  con.say(11, 16, centred("e ir\xA0 APAGA-LOS posteriormente!"));
  con.tone(100, 1);
  if (call.noConfirm) {
    for (int n = 5; n >= 1; --n) {
      const std::string line = std::to_string(n) + " segundos para iniciar.";
      // The line has 24 characters, so it starts at column (80 - 24) / 2 = 28.
      con.say(20, static_cast<double>((80 - static_cast<int>(line.size())) / 2), line);
      // Waits at most a second for a key; one other than Esc doesn't stop the countdown.
      con.inkey(1);
      if (con.lastKey() == key::Esc) endProgram(0);
    }
    return;
  }
  const int chosen = console::lightBarMenu({{12, 26, " PROSSEGUE "}, {12, 45, " CANCELA "}});
  // Only the first item goes on. Esc is tested as well, so it cancels whatever the menu returned.
  if (chosen != 1 || con.lastKey() == key::Esc) endProgram(0);
}

}  // namespace

std::vector<std::string> xlSyntaxHelp() {
  std::vector<std::string> lines = frontend::syntaxHelp();
  // The print entry's help with this entry's name.
  lines[0] = std::string("TAVROXL v") + kVersion + " - Sistema de Impressao Tavrense.";
  lines[2] = "SINTAXE: TAVROXL [arquivo | mascara | @script] [saida] [impressora] [cpi] [/S]";
  // Each line from index 19 on must contain "TAVRO": without it find gives npos and replace
  // throws. Only the first occurrence in a line changes.
  for (std::size_t i = 19; i < lines.size(); ++i) lines[i].replace(lines[i].find("TAVRO"), 5, "TAVROXL");
  return lines;
}

XlEntryServices libraryXlEntry(XlsServices xls) {
  // The callbacks outlive this call, so they share ownership of one copy of the services.
  auto shared = std::make_shared<const XlsServices>(std::move(xls));
  return {
      [shared](const Value& file, const Value& outputSwitch, const Value& mode, const Value& pitch,
               const Value& options, const Value& copies, const printing::DocumentWritten& written) {
        // The shared services are const, so each build sets its own `written` on a copy.
        XlsServices telling = *shared;
        telling.written = written;
        return IMP_XLS(file, outputSwitch, mode, pitch, options, copies, telling);
      },
      [](const std::vector<std::string>& lines) {
        for (const std::string& line : lines) console::current().lineOut(line);
      },
      [shared](const std::string& text) { shared->message(text); },
      shared->written,
  };
}

std::string scriptRefusal(const std::string& script) {
  return "ARQUIVO DE SCRIPT " + script + " NAO E ACEITO NA SAIDA PARA PLANILHA! FINALIZANDO...";
}

}  // namespace spreadsheet

bool TAVROXL(const std::vector<Value>& params) { return TAVROXL(params, spreadsheet::libraryXlEntry()); }

bool TAVROXL(const std::vector<Value>& params, const spreadsheet::XlEntryServices& services) {
  using namespace spreadsheet;
  RoutineFrame frame("TAVROXL");
  vars::declarePrivate("OEXCEL");
  vars::declarePrivate("OAS");
  vars::assign("CVERSAO", Value(std::string(kVersion)));
  vars::assign("LSOMBRA", Value(true));
  setScreenMode(params);
  vars::assign("XTEMP", Value(std::string()));

  // Print options are read as plain text: braces make no list here.
  frontend::EntryCall call = withDefaultHandler([&] { return frontend::normaliseEntry(params, true); });

  // Help comes before the confirmation, so asking for it shows no warning and builds nothing.
  if (call.road == frontend::Road::Help) {
    services.help(xlSyntaxHelp());
    endProgram(0);
  }
  vars::assign("NSTDALN", Value(0));
  // Either a call without parameters or a spool target as the file makes the run stand-alone.
  // NSTDALN becomes 1 only once confirm has returned.
  const bool standAlone = params.empty() || frontend::isSpoolTarget(call.file);
  if (standAlone) {
    confirm(call);
    vars::assign("NSTDALN", Value(1));
  }
  // A script is refused after the confirmation, so a stand-alone run sees the warning first.
  if (call.file.starts_with("@")) {
    services.refuse(scriptRefusal(call.file.substr(1)));
    endProgram(1);
  }
  const Value mode(call.mode), pitch(call.pitch), copies(call.copies);
  auto build = [&](const std::string& file) {
    const XlsOutcome made = services.build(Value(file), Value(call.outputSwitch), mode, pitch, call.options, copies,
                                            services.written);
    // Only these two outcomes count as a failure.
    return made != XlsOutcome::NotStarted && made != XlsOutcome::NoOutput;
  };
  if (call.file.find('*') == std::string::npos && call.file.find('?') == std::string::npos) return build(call.file);
  // A mask: every file it lists now, one pass.
  Outcome<std::vector<std::string>> names = fs::list(call.file);
  bool all = true;
  // build stands before `all` so that && can't skip it: after one failure the remaining files are
  // still built. With no names the result stays true.
  for (const std::string& name : names.valueOr({})) all = build(name) && all;
  return all;
}

}  // namespace tavro
