// What the programs write for the shell: their help on standard output, their messages
// on standard error, written once the terminal is the shell's again.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/codepage/cp850.h"
#include "runtime/program.h"

namespace tavro::apps {

struct ShellTexts {
  std::vector<std::string> out, err;

  // The end hook comes before the console's own, so it runs after the console has been
  // restored. The help belongs on standard output: the full-screen console would only
  // flash, so a help call gets the headless one.
  void start(const std::vector<std::string>& words) {
    addEndHook([this] {
      for (const std::string& line : out) std::fputs((cp850::toUtf8(line) + "\n").c_str(), stdout);
      for (const std::string& line : err) std::fputs((cp850::toUtf8(line) + "\n").c_str(), stderr);
      std::fflush(stdout);
    });
    if (!words.empty() && words[0].starts_with("/?")) console::installHeadless();
    else console::start();
  }

  // The help lines, after the empty line that the console's line output would give.
  void help(const std::vector<std::string>& lines) {
    out.push_back("");
    out.insert(out.end(), lines.begin(), lines.end());
  }
};

}  // namespace tavro::apps
