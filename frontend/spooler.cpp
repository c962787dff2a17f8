#include "frontend/spooler.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "console/console.h"
#include "console/key_wait.h"
#include "console/keys.h"
#include "console/widget_choice.h"
#include "console/widget_menu.h"
#include "console/window.h"
#include "engine/job/job_services.h"
#include "frontend/print_entry.h"
#include "frontend/script_file.h"
#include "frontend/sound.h"
#include "frontend/spool_watch.h"
#include "platform/codepage/cp850.h"
#include "platform/fs/file.h"
#include "platform/fs/file_stamp.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "runtime/dates.h"
#include "runtime/end_signals.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro::frontend {
namespace {

using engine::PrintEnd;

constexpr int kMaskPrintingRow = 10;
constexpr int kKeptRow = 22;
constexpr std::size_t kMaxScript = 16 * 1024 * 1024;
constexpr const char* kScriptTooLong = "maior que 16 MB";

std::string title() { return std::string("Sistema de Impressao Tavrense - TAVRO ") + kVersion; }

// A listed file: its name as the screen and the matching see it, and where it is.
struct Listed {
  // In a script scan this is upper-cased for matching, and emptied once the file is printed or
  // found not ready.
  std::string name;
  std::string path;
};

// The mask's files, hidden ones (a leading ".") left out; the mask's folder, if it has
// one, leads each path.
std::vector<Listed> listing(const std::string& mask) {
  const std::string folder = fs::splitFolder(mask).first;
  Outcome<std::vector<std::string>> names = fs::list(mask.empty() ? std::string("*") : mask);
  std::vector<Listed> out;
  for (std::string& n : names.valueOr({}))
    if (!n.starts_with('.')) out.push_back({n, folder + n});
  return out;
}

class Spooler {
 public:
  Spooler(const EntryCall& call, const EntryServices& entry) : call_(call), entry_(entry), con_(console::current()) {}
  [[noreturn]] void run();

 private:
  void confirm();
  void readScriptFile();
  void drawScreen();
  void maskScan();
  void scriptScan();
  void poll();
  // Opens a file the watch let through: the very file it looked at, unchanged since.
  bool open(const Listed& file, fs::File& report, fs::FileStamp& stamp);
  // Prints one taken file; true when Esc was the last key read.
  bool printTaken(const Listed& file, fs::File& report, const fs::FileStamp& stamp, const Value& outputSwitch,
                  const Value& pitch, const Value& options);
  void showKept(const Listed& file, const std::string& reason);
  [[noreturn]] void thanks(bool lineOutput);
  std::int64_t nowMs();
  void drawText(int row, int col, const std::string& text, const char* colour = nullptr);

  bool scriptMode() const { return !entries_.empty(); }
  // Whether entry k (from 0) takes the upper-cased name.
  bool takes(std::size_t k, const std::string& name) const {
    return !match_[k].empty() && name.find(match_[k]) != std::string::npos;
  }
  // The script box ends on row 5 + n, so two entries end it on row 7 and this gives row 9, with
  // one row free between them.
  int waitingRow() const { return static_cast<int>(entries_.size()) + 7; }

  const EntryCall& call_;
  const EntryServices& entry_;
  engine::JobServices job_;  // the entry's, with the job's words collected for row 22
  console::Console& con_;
  std::string scriptName_;
  std::vector<ScriptEntry> entries_;
  std::vector<std::string> match_;  // each entry's match text
  int dots_ = 0;
  int savedCursor_ = 1;
  SpoolWatch watch_{kSettleMs};
  std::vector<std::string> jobSaid_;  // what the job of the file printing said
  std::string keptShown_;             // the file row 22 names
  // Negative until the first reading, so the first call of nowMs gives 0.
  double lastClock_ = -1;
  std::int64_t elapsedMs_ = 0;
};

void Spooler::drawText(int row, int col, const std::string& text, const char* colour) {
  if (colour) con_.draw(row, col, text, console::pairAttribute(colour));
  else con_.draw(row, col, text);
}

// Milliseconds on the console's clock, which wraps at midnight.
std::int64_t Spooler::nowMs() {
  const double now = con_.clock().secondsSinceMidnight();
  if (lastClock_ >= 0) {
    double delta = now - lastClock_;
    // Time is summed from differences so that the count given to the watch does not fall back:
    // from 86399.5 to 0.5 the delta is -86399, and adding 86400 makes it 1 second, or 1000 ms.
    if (delta < 0) delta += 24 * 3600.0;
    elapsedMs_ += static_cast<std::int64_t>(delta * 1000 + 0.5);
  }
  lastClock_ = now;
  return elapsedMs_;
}

void Spooler::confirm() {
  if (dates::epoch() == 1900) dates::setEpoch(1980);
  con_.setMode(25, 80);
  const std::string saved = con_.save();

  con_.setColour("W/B");
  con_.clearScreen();
  TRJANELA(Value(5), Value(15), Value(12), Value(65), Value("GR+/R"), Value(), Value(true));
  drawText(5, 16, text::centred(title(), 49), "W+/G");
  drawText(6, 33, "   ALERTA!   ", "GR+*/R");
  drawText(7, 16, text::centred("Voc\x88 est\xA0 rodando no modo STAND ALONE", 49));
  drawText(9, 16, text::centred("O TAVRO ficar\xA0 imprimindo todos os arquivos", 49));
  const std::string what = call_.file.starts_with('@')
                               ? "conforme instrucoes do arquivo " + cp850::shownFileName(call_.file.substr(1))
                               : "com a extensao " + cp850::shownFileName(call_.file) + " deste diret\xA2rio ";
  drawText(10, 16, text::centred(what, 49));
  drawText(11, 16, text::centred("e ir\xA0 APAGA-LOS posteriormente!", 49));

  std::string sound;
  for (const char* candidate : {"c:\\windows\\media\\tada.wav", "c:\\windows\\media\\Windows Logon.wav"})
    if (sound.empty() && fs::isFile(candidate)) sound = candidate;
  SNDPLAYSOUND(Value(sound), Value(0));
  vars::assign("NSTDALN", Value(1));

  if (call_.noConfirm) {
    for (int n = 5; n >= 1; --n) {
      const std::string line = std::to_string(n) + " segundos para iniciar.";
      drawText(20, (80 - static_cast<int>(line.size())) / 2, line);
      if (con_.inkey(1) == key::Esc) endProgram(0);
    }
  } else if (console::lightBarMenu({{12, 26, " PROSSEGUE "}, {12, 45, " CANCELA "}}) != 1) {
    con_.restore(saved);
    endProgram(0);
  }
  con_.restore(saved);
}

void Spooler::readScriptFile() {
  if (!call_.file.starts_with('@')) return;
  scriptName_ = call_.file.substr(1);
  if (!fs::exists(scriptName_)) {
    con_.clearScreen();
    console::choiceBox(std::vector<std::string>{"ARQUIVO DE SCRIPT " + cp850::shownFileName(scriptName_) + " NAO EXISTE! FINALIZANDO..."},
                       {"Ok"});
    endProgram(0);
  }
  // Opened without blocking, so that a FIFO named as the script cannot stop the program.
  fs::File script;
  Outcome<std::string> text = std::string();
  std::optional<fs::FileStamp> stamp;
  if (Status opened = script.openReadNonBlocking(scriptName_); !opened) text = opened.error();
  else if (!(stamp = fs::stampOf(script.fd()))) text = Error::refused("n\xC6o \x82 um arquivo comum", script.path());
  else if (stamp->size > static_cast<off_t>(kMaxScript)) text = Error::refused(kScriptTooLong, script.path());
  else text = fs::readFile(script, kMaxScript + 1);
  if (text && text.value().size() > kMaxScript) text = Error::refused(kScriptTooLong, script.path());
  if (!text) {
    // A script that cannot be read is no empty script: nothing would print as meant.
    con_.clearScreen();
    console::choiceBox(std::vector<std::string>{"ARQUIVO DE SCRIPT " + cp850::shownFileName(scriptName_) + " NAO PODE SER LIDO! FINALIZANDO...",
                                                text.error().why()},
                       {"Ok"});
    endProgram(1);
  }
  watch_.ignore(*stamp, true);
  entries_ = readScript(text.value());
  for (const ScriptEntry& e : entries_) match_.push_back(e.matchText());
  vars::assign("ASCRIPT", scriptValue(entries_));
}

void Spooler::drawScreen() {
  con_.clearScreen();
  drawText(0, 0, text::centred(title(), 80), "w+/B");
  drawText(18, 0, "Abra seu sistema em outra janela do MS-DOS, salve os relat\xA2rios em aquivo.");
  drawText(19, 0, "Aguardando arquivos para imprimir...");
  drawText(24, 70, "[Esc] Sair", "GR+/B");
  if (scriptMode()) {
    const int n = static_cast<int>(entries_.size());
    TRJANELA(Value(4), Value(2), Value(5 + n), Value(75), Value("BG+/B"), Value(), Value(true));
    drawText(4, 3, text::centred("Arquivo de script: " + text::upper(cp850::shownFileName(scriptName_)), 72), "W+/G");
    for (int k = 1; k <= n; ++k) {
      const ScriptEntry& e = entries_[static_cast<std::size_t>(k - 1)];
      std::string line = "Imprimindo " + cp850::shownFileName(e.mask) + " na " + e.printer;
      if (!e.pitch.empty()) line += " a " + e.pitch + "CPI";
      drawText(4 + k, 7, line + " com " + e.options);
    }
  }
  savedCursor_ = con_.cursorShape();
  con_.setCursorShape(0);
}

bool Spooler::open(const Listed& file, fs::File& report, fs::FileStamp& stamp) {
  // A link put in its place since the scan is not opened, nor anything else than the
  // file the scan saw.
  const std::optional<fs::FileStamp> seen = watch_.seen(file.path);
  if (Status opened = report.openReadNonBlocking(file.path, false); !opened) {
    const int code = opened.error().code;
    if (seen && code != ENOENT && code != ELOOP) {
      watch_.keep(file.path, *seen, opened.error().why());
      showKept(file, opened.error().why());
    }
    return false;
  }
  const std::optional<fs::FileStamp> now = fs::stampOf(report.fd());
  if (!seen || !now || *now != *seen) {
    if (now) watch_.settle(file.path, *now, nowMs());
    return false;
  }
  stamp = *now;
  return true;
}

void Spooler::showKept(const Listed& file, const std::string& reason) {
  // The reason is cut before the name is.
  const std::string head = "Mantido (", tail = "): " + cp850::shownFileName(file.name);
  const std::size_t room = head.size() + tail.size() < 80 ? 80 - head.size() - tail.size() : 0;
  drawText(kKeptRow, 0, text::centred(head + reason.substr(0, room) + tail, 80));
  keptShown_ = file.path;
}

bool Spooler::printTaken(const Listed& file, fs::File& report, const fs::FileStamp& stamp, const Value& outputSwitch,
                         const Value& pitch, const Value& options) {
  engine::OpenedReport opened{report, std::nullopt, std::nullopt, {}};
  jobSaid_.clear();
  // Each report's tags as the character set stands then: one report's tag actions may
  // change it for the next.
  const PrintEnd outcome =
      entry_.printOpened(opened, outputSwitch, Value(4), pitch, options, engine::callersTagTable(), job_);
  // A file printed whole goes, even when a signal ends the program meanwhile.
  EndSignalHold hold;
  con_.inkey(0.1);
  std::string reason;
  if (outcome == PrintEnd::Unreadable) reason = "n\xC6o foi poss\xA1vel ler";
  else if (outcome == PrintEnd::Failed) reason = "n\xC6o foi poss\xA1vel imprimir";
  // A choice cancelled because the input ended was nobody's: the file stays.
  else if (outcome == PrintEnd::Cancelled && con_.inputRanOut()) reason = "nenhuma impressora escolhida";
  if (!reason.empty()) {
    // The job's own words say why, where it had any.
    if (!jobSaid_.empty()) {
      reason.clear();
      for (const std::string& line : jobSaid_) reason += (reason.empty() ? "" : " ") + line;
    }
    watch_.keep(file.path, stamp, reason);
    showKept(file, reason);
    return con_.lastKey() == key::Esc;
  }
  if (opened.delivery.stamp) watch_.ignore(*opened.delivery.stamp);
  if (keptShown_ == file.path) {
    drawText(kKeptRow, 0, std::string(80, ' '));
    keptShown_.clear();
  }
  // What the print read is measured on its own descriptor: a change while it read
  // prints again, and so does one after it; only an untouched file goes.
  const fs::FileStamp before = opened.beforeRead.value_or(stamp);
  const std::optional<fs::FileStamp> read = opened.afterRead ? opened.afterRead : opened.beforeRead;
  const std::optional<fs::FileStamp> now = fs::stampOf(report.fd());
  if (!read || *read != before) watch_.settle(file.path, before, nowMs());
  else if (!now || *now != *read) watch_.settle(file.path, *read, nowMs());
  else if (!now->writable || !fs::removeOpenFile(report.fd(), report.path()))
    watch_.keep(file.path, *now);  // read-only: printed once per change
  return con_.lastKey() == key::Esc;
}

void Spooler::maskScan() {
  const std::int64_t now = nowMs();
  watch_.beginScan();
  for (const Listed& file : listing(call_.file)) {
    if (watch_.look(file.path, now) != SpoolWatch::Verdict::Take) continue;
    fs::File report;
    fs::FileStamp stamp;
    if (!open(file, report, stamp)) continue;
    drawText(kMaskPrintingRow, 0, std::string(80, ' '));
    drawText(kMaskPrintingRow, 0, text::centred("Imprimindo arquivo: " + cp850::shownFileName(file.name), 80));
    if (printTaken(file, report, stamp, Value("/P"), Value(call_.pitch), Value())) thanks(false);
  }
  watch_.endScan();
}

void Spooler::scriptScan() {
  const std::int64_t now = nowMs();
  watch_.beginScan();
  std::vector<Listed> names;
  // An entry without a match text takes no name, so the names it would list (an empty
  // mask lists every file) need not be read.
  for (std::size_t k = 0; k < entries_.size(); ++k)
    if (!match_[k].empty())
      for (Listed& l : listing(entries_[k].mask)) names.push_back({text::upper(l.name), std::move(l.path)});
  if (dots_ > 3) dots_ = 0;
  const int row = waitingRow();
  drawText(row, 0, std::string(80, ' '), "W+/R");
  drawText(row, 33, "Aguardando" + std::string(static_cast<std::size_t>(dots_), '.'), "W+/R");
  ++dots_;

  // A file is looked at once a scan, and only when some entry would take it.
  std::unordered_set<std::string> ready, looked;
  for (const Listed& l : names) {
    if (!looked.insert(l.path).second) continue;
    bool wanted = false;
    for (std::size_t k = 0; k < entries_.size() && !wanted; ++k) wanted = takes(k, l.name);
    if (wanted && watch_.look(l.path, now) == SpoolWatch::Verdict::Take) ready.insert(l.path);
  }
  for (Listed& l : names)
    if (!ready.count(l.path)) l.name.clear();

  for (std::size_t turn = 0; turn < names.size(); ++turn) {
    std::size_t k = 0, taken = names.size();
    for (; k < entries_.size() && taken == names.size(); ++k)
      for (std::size_t i = 0; i < names.size() && taken == names.size(); ++i)
        if (!names[i].name.empty() && takes(k, names[i].name)) taken = i;
    if (taken == names.size()) break;  // no later turn would take anything either
    const Listed file = names[taken];
    // Every place the name holds goes, so that a file two masks list prints once.
    for (Listed& l : names)
      if (l.path == file.path) l.name.clear();
    fs::File report;
    fs::FileStamp stamp;
    if (!open(file, report, stamp)) continue;
    const ScriptEntry& e = entries_[k - 1];
    const int entryRow = 4 + static_cast<int>(k);
    const std::string shown = text::upper(cp850::shownFileName(fs::splitFolder(file.path).second));
    drawText(row, 0, text::centred("Imprimindo: " + shown, 80), "W+/R");
    drawText(entryRow, 4, "=>", "G+/B");
    if (printTaken(file, report, stamp, Value("/P:" + e.printer), Value("/" + e.pitch + "CPI"), Value(e.options)))
      thanks(true);
    drawText(entryRow, 4, "  ", "BG+/B");
  }
  watch_.endScan();
}

void Spooler::poll() {
  // This wait also paces the loop: without a key, scans are about a tenth of a second apart.
  const int pressed = HOTINKEY(Value(0.1));
  // No key will ever come once the input has ended: waiting for Esc would never end.
  if (pressed == key::Esc || (pressed == 0 && con_.terminal().atEndOfInput())) {
    con_.setCursorShape(savedCursor_);
    thanks(true);
  }
}

void Spooler::thanks(bool lineOutput) {
  con_.clearScreen();
  if (lineOutput) {
    con_.setCursor(0, 0);
    con_.lineOut(kSpoolerThanks);
  } else {
    drawText(0, 0, kSpoolerThanks);
  }
  con_.leaveLine(kSpoolerThanks);
  endProgram(0);
}

void Spooler::run() {
  confirm();
  readScriptFile();
  drawScreen();
  // A failed job says why on row 22 and the spooler goes on: no box waits for a key.
  job_ = entry_.job;
  job_.message = [this](const std::vector<std::string>& lines) {
    jobSaid_.insert(jobSaid_.end(), lines.begin(), lines.end());
  };
  job_.failsAlone = true;
  for (;;) {
    if (scriptMode()) scriptScan();
    else maskScan();
    poll();
  }
}

}  // namespace

void standAloneSpooler(const EntryCall& call, const EntryServices& entry) {
  RoutineFrame frame("STANDALONE");
  Spooler(call, entry).run();
}

}  // namespace tavro::frontend
