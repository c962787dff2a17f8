// The application's pending field entries: fields placed on the screen and collected
// for one later read, as an application lays out a form before it reads it.
#pragma once

#include <string>
#include <vector>

#include "runtime/value.h"

namespace tavro::console {

struct PendingField {
  int row = 0;
  int col = 0;
  std::string variable;  // the dynamic variable the entry edits
  std::string picture;
};

// The pending entries of the program, in the order they were placed.
std::vector<PendingField>& pendingFields();

// Places one entry: it is added to the pending list, nothing is read yet.
void placeField(int row, int col, std::string variable, std::string picture = {});

// Reads the pending entries in order, each through the field entry, storing what was
// accepted into its variable; Esc stops the read. The list is empty afterwards.
// False when the read ended on Esc.
bool readFields();

// Sets the pending entries aside for a routine that runs its own entries in between,
// and puts them back on every way out of it.
class FieldsAside {
 public:
  FieldsAside();
  ~FieldsAside();
  FieldsAside(const FieldsAside&) = delete;
  FieldsAside& operator=(const FieldsAside&) = delete;
  // Puts them back now (a second put-back, or the destructor's, changes nothing).
  void putBack();

 private:
  std::vector<PendingField> kept_;
  bool back_ = false;
};

}  // namespace tavro::console
