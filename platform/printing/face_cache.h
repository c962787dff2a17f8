// The font files that faces resolved to, kept between runs, so that a job whose faces
// were all seen before starts without reading the whole font configuration. The kept
// answers hold while the configuration, the font folders and each font file are as
// they were when the answers were found; any change and the configuration is asked
// again.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavro::printing {

// What the font configuration chose for a face.
struct FaceChoice {
  std::string path;
  int index = 0;
  std::string family;
  int weight = 0;
  int slant = 0;
};

class FaceCache {
 public:
  // `file` keeps the answers ("" keeps none); the times of the `watched` paths (files
  // or folders, present or not) validate them.
  FaceCache(std::string file, std::vector<std::string> watched);

  // The user's cache, watching the font configuration and the font folders.
  static FaceCache& standard();

  std::optional<FaceChoice> find(const std::string& key);
  // Kept in memory and written to the file; a file that cannot be written only means
  // the configuration is asked next time.
  void remember(const std::string& key, const FaceChoice& choice);

 private:
  void load();
  std::string stamp() const;

  std::string file_;
  std::vector<std::string> watched_;
  bool loaded_ = false;
  std::string stamp_;
  std::map<std::string, std::string> entries_;  // key to the rest of its line
};

}  // namespace tavro::printing
