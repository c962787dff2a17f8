// The jobs the private scheduler's capture backend has written into its jobs folder
// (NAME-n.data, NAME-n.options): the ones that arrive after the watch began.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace tavro::cups_fixture {

class CapturedJobs {
 public:
  CapturedJobs() = default;
  explicit CapturedJobs(std::filesystem::path folder) : folder_(std::move(folder)) {
    for (const auto& e : std::filesystem::directory_iterator(folder_)) seen_.insert(e.path());
  }

  // The document of the next job on the queue (waits up to a minute); its options file
  // stands beside it once the backend has finished.
  std::optional<std::filesystem::path> next(const std::string& queue) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      for (const auto& e : std::filesystem::directory_iterator(folder_)) {
        const std::string name = e.path().filename();
        if (e.path().extension() != ".data" || seen_.count(e.path()) || name.rfind(queue + "-", 0) != 0) continue;
        seen_.insert(e.path());
        std::filesystem::path options = e.path();
        options.replace_extension(".options");
        for (int i = 0; i < 100 && !std::filesystem::exists(options); ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return e.path();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
  }

 private:
  std::filesystem::path folder_;
  std::set<std::filesystem::path> seen_;
};

}  // namespace tavro::cups_fixture
