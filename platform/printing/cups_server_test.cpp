#include "platform/printing/cups_server.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace tavro::printing {
namespace {

// Sets or clears environment variables for one case, and puts them back.
class Environment {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else ::unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Whatever would send libcups to a server makes the answer "may": the environment's
// server, root or port, and a user's client configuration in either place.
TEST(CupsServer, WhateverNamesAServerMayAnswer) {
  const std::filesystem::path home = std::filesystem::temp_directory_path() / "tavro-cups-server-test";
  std::filesystem::remove_all(home);
  struct Case {
    const char* variable;
    const char* value;
    const char* clientConf;  // under HOME
  };
  for (auto c : {Case{"CUPS_SERVER", "/nonexistent/cups.sock", nullptr}, Case{"CUPS_SERVER", "printhost:631", nullptr},
                 Case{"CUPS_SERVERROOT", "/nonexistent", nullptr}, Case{"IPP_PORT", "8631", nullptr},
                 Case{nullptr, nullptr, ".cups/client.conf"}, Case{nullptr, nullptr, ".config/cups/client.conf"}}) {
    Environment env;
    for (const char* name : {"CUPS_SERVER", "CUPS_SERVERROOT", "IPP_PORT"}) env.set(name, nullptr);
    env.set("HOME", home.c_str());
    if (c.variable) env.set(c.variable, c.value);
    if (c.clientConf) {
      std::filesystem::create_directories((home / c.clientConf).parent_path());
      std::ofstream(home / c.clientConf) << "ServerName printhost\n";
    }
    EXPECT_TRUE(cupsServerMayAnswer()) << (c.variable ? c.variable : c.clientConf);
    std::filesystem::remove_all(home);
  }
}

}  // namespace
}  // namespace tavro::printing
