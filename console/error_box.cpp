#include "console/error_box.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "console/widget_choice.h"
#include "runtime/error.h"

namespace tavro::console {

namespace {

class ErrorBox : public ErrorPresenter {
 public:
  int choose(const std::vector<std::string>& lines, const std::vector<std::string>& buttons) override {
    int result = choiceBox(lines, buttons);
    Console& con = current();
    // Esc brings the box back, but once no key will come again Quit is the only way out.
    if (result == 0 && con.terminal().atEndOfInput()) result = kEndOfInput;
    // Quit writes its report to standard error next: give the terminal back first so
    // that the report stays readable.
    if (result == 1 || result == kEndOfInput) con.terminal().restore();
    return result;
  }
};

}  // namespace

void installErrorBox() {
  static ErrorBox box;
  setErrorPresenter(&box);
}

}  // namespace tavro::console
