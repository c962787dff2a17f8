// For the tests: symbols rendered into grey images and read back by free readers,
// each run as a child process (no shell) with a time limit.
#pragma once

#include "platform/barcode/symbol.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace tavro::barcode::testing {

// Owns a fresh folder for one test's images and deletes it with its contents at the end; copying
// is ruled out because two owners would delete the same folder.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "barcode-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string, and path_ is
    // taken only afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Black runs on white with a quiet zone; a run covers the pixels from round(x) to
// round(x + width), so runs on a whole-pixel grid render exactly.
struct Image {
  int width = 0;
  int height = 0;
  // One grey byte per pixel, row by row from the top: 0 is black, 255 white.
  std::vector<uint8_t> pixels;
};

// Draws the symbol on white with `quiet` pixels added on every side. A symbol 95 modules wide at 4
// pixels with quiet 48 gives 95 * 4 + 96 = 476 pixels.
inline Image render(const Symbol& symbol, double moduleWidth, double rowHeight, int quiet) {
  Image img;
  img.width = static_cast<int>(std::lround(symbol.widthInModules() * moduleWidth)) + 2 * quiet;
  img.height = static_cast<int>(std::lround(symbol.rows().size() * rowHeight)) + 2 * quiet;
  img.pixels.assign(static_cast<size_t>(img.width) * img.height, 255);
  symbol.draw(
      [&](double x, double y, double w, double h) {
        for (long py = std::lround(y); py < std::lround(y + h); ++py)
          for (long px = std::lround(x); px < std::lround(x + w); ++px)
            if (py >= 0 && py < img.height && px >= 0 && px < img.width)
              img.pixels[static_cast<size_t>(py) * img.width + px] = 0;
      },
      quiet, quiet, moduleWidth, rowHeight);
  return img;
}

// Binary PGM: three header lines, then the raw pixels. The script in zxing splits the file on
// exactly those three line breaks.
inline void writePgm(const Image& img, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P5\n" << img.width << ' ' << img.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(img.pixels.data()),
            static_cast<std::streamsize>(img.pixels.size()));
}

// Runs `argv` with its standard output captured, killing it after `seconds`.
inline std::string runReader(const std::vector<std::string>& argv, int seconds = 30) {
  int pipeFd[2];
  // Close-on-exec keeps both pipe ends out of the child; the adddup2 copy on descriptor 1 does not
  // carry the flag and stays open.
  if (pipe2(pipeFd, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // No PATH search is made, so argv[0] has to be the full path of the program.
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end has to go, or read would never report the end of the output.
  close(pipeFd[1]);
  if (rc != 0) {
    close(pipeFd[0]);
    throw std::runtime_error("cannot start " + argv[0]);
  }
  std::string output;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool timedOut = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{pipeFd[0], POLLIN, 0};
    // A timeout or an interrupted wait goes back to the deadline check above, which decides
    // whether to give up.
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(pipeFd[0], buf, sizeof buf);
    if (n <= 0) break;
    output.append(buf, static_cast<size_t>(n));
  }
  close(pipeFd[0]);
  // Killed before waitpid, which would otherwise wait for as long as the reader runs. The exit
  // status is not looked at: a reader that finds nothing just gives empty output.
  if (timedOut) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  if (timedOut) throw std::runtime_error(argv[0] + " took too long");
  return output;
}

inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

// "EAN-13:7891360431237" per symbol found.
inline std::vector<std::string> zbar(const std::filesystem::path& image) {
  // UPC-A and UPC-E are switched on so that they are reported under their own names, and the
  // lowered minimum lengths let short texts such as 1234 through.
  return lines(runReader({"/usr/bin/zbarimg", "-q", "--nodbus", "-Supca.enable", "-Supce.enable",
                          "-Si25.min-length=2", "-Scodabar.min-length=1", image.string()}));
}

// "EAN13:7891360431237" per symbol found.
inline std::vector<std::string> zxing(const std::filesystem::path& image) {
  static const char* script =
      "import sys, numpy, zxingcpp\n"
      "raw = open(sys.argv[1], 'rb').read().split(b'\\n', 3)\n"
      "width, height = map(int, raw[1].split())\n"
      "img = numpy.frombuffer(raw[3], dtype=numpy.uint8).reshape(height, width)\n"
      "for r in zxingcpp.read_barcodes(img):\n"
      "    sys.stdout.buffer.write((r.format.name + ':' + r.text + '\\n').encode('utf-8'))\n";
  return lines(runReader({"/usr/bin/python3", "-c", script, image.string()}));
}

inline std::vector<std::string> dmtx(const std::filesystem::path& image) {
  // Stops after one symbol; its own limit of 20000 milliseconds runs out before runReader's 30
  // seconds.
  return lines(runReader({"/usr/bin/dmtxread", "-n", "-N1", "-m", "20000", image.string()}));
}

}  // namespace tavro::barcode::testing
