// The values a member of the spreadsheet objects takes: what an argument converts to,
// and the refusals when it does not.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/automation/refusal.h"
#include "runtime/value.h"

namespace tavro::spreadsheet::excel {

using Args = std::vector<Value>;

// Names in any letter case: members are matched in upper case.
std::string upperName(const std::string& name);

[[noreturn]] void unknown(const std::string& name);
[[noreturn]] void mismatch(const char* wanted);

// The argument at `i`, NIL past the last one.
const Value& arg(const Args& args, std::size_t i);

double number(const Value& v);
int whole(const Value& v);
bool logical(const Value& v);
std::string text(const Value& v);

// `v` when it is one of `allowed`, else refused as "<what> não aceito".
template <class T>
T oneOf(int v, std::initializer_list<int> allowed, const char* what) {
  for (int a : allowed)
    if (a == v) return static_cast<T>(v);
  automation::refuse(std::string(what) + " n\xC6o aceito: " + std::to_string(v));
}

// A palette position 1..56; automatic and none become `none`.
int colourIndex(const Value& v, int none);

void checkRow(int row);
void checkColumn(int col);

}  // namespace tavro::spreadsheet::excel
