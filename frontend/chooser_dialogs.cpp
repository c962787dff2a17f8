#include "frontend/chooser_dialogs.h"

#include "console/console.h"
#include "console/widget_choice.h"
#include "console/widget_field.h"
#include "console/widget_picklist.h"

namespace tavro::frontend {

namespace {

// The widgets read the end of a scripted or closed input as Esc; the chooser must tell
// the two apart, or a question that Esc repeats would be asked forever.
int orEndOfInput(int answer) {
  if (answer == 0 && console::current().terminal().atEndOfInput()) return ChooserDialogs::kEndOfInput;
  return answer;
}

class ConsoleDialogs : public ChooserDialogs {
 public:
  int choose(const std::string& message, const std::vector<std::string>& buttons) override {
    return orEndOfInput(console::choiceBox(message, buttons));
  }

  int pick(int top, int left, int bottom, int right, const std::vector<std::string>& items,
           int start) override {
    return orEndOfInput(console::pickList(top, left, bottom, right, items, start));
  }

  bool enter(int row, int col, std::string& value) override {
    Value field(value);
    if (!console::fieldEntry(row, col, field)) return false;
    value = field.asText();
    return true;
  }
};

}  // namespace

std::unique_ptr<ChooserDialogs> consoleDialogs() { return std::make_unique<ConsoleDialogs>(); }

}  // namespace tavro::frontend
