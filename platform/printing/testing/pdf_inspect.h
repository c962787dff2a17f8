// For tests: what poppler-utils read from a PDF (pages, page size, words with their
// boxes, embedded fonts), and the scratch folders the tests write into.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace tavro::printing::inspect {

// Runs a program (no shell) and returns what it wrote on standard output.
inline std::string run(std::vector<std::string> args, int* status = nullptr) {
  int pipefd[2];
  if (pipe(pipefd) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipefd[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipefd[1]);
  std::string out;
  char buffer[4096];
  ssize_t n;
  while (rc == 0 && (n = read(pipefd[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
  close(pipefd[0]);
  int st = -1;
  if (rc == 0) waitpid(pid, &st, 0);
  if (status) *status = st;
  return out;
}

struct Info {
  int pages = 0;
  double width = 0, height = 0;  // points, first page
};

// The number after `key` in `text`, 0 when there is none.
inline double numberAfter(const std::string& text, const std::string& key, std::size_t from = 0) {
  std::size_t at = text.find(key, from);
  if (at == std::string::npos) return 0;
  return std::strtod(text.c_str() + at + key.size(), nullptr);
}

inline Info info(const std::string& pdf) {
  Info i;
  std::string out = run({"pdfinfo", pdf});
  i.pages = static_cast<int>(numberAfter(out, "Pages:"));
  i.width = numberAfter(out, "Page size:");
  std::size_t size = out.find("Page size:");
  if (size != std::string::npos) i.height = numberAfter(out, " x ", size);
  return i;
}

struct Word {
  std::string text;
  double xMin, yMin, xMax, yMax;  // device units (600 per inch) from the sheet's corner
};

// Words of one page (1-based), from pdftotext -bbox.
inline std::vector<Word> words(const std::string& pdf, int page = 1) {
  std::string p = std::to_string(page);
  std::string out = run({"pdftotext", "-bbox", "-f", p, "-l", p, pdf, "-"});
  std::vector<Word> result;
  const double k = 600.0 / 72;
  for (std::size_t at = out.find("<word "); at != std::string::npos; at = out.find("<word ", at + 1)) {
    std::size_t open = out.find('>', at), close = out.find("</word>", at);
    if (open == std::string::npos || close == std::string::npos) break;
    std::string tag = out.substr(at, open - at);
    result.push_back({out.substr(open + 1, close - open - 1), numberAfter(tag, "xMin=\"") * k,
                      numberAfter(tag, "yMin=\"") * k, numberAfter(tag, "xMax=\"") * k,
                      numberAfter(tag, "yMax=\"") * k});
  }
  return result;
}

inline std::string fonts(const std::string& pdf) { return run({"pdffonts", pdf}); }

// A new empty folder under the system's scratch folder, removed with the object.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavro-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace tavro::printing::inspect
