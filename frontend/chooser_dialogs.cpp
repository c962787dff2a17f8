// A small stand-in for the console's widgets until the shared ones are in place: a
// centred choice box, a pick list and a one-line field entry on the virtual screen.
#include "frontend/chooser_dialogs.h"

#include <algorithm>

#include "console/colour.h"
#include "console/console.h"
#include "console/keys.h"
#include "platform/codepage/cp850.h"

namespace tavro::frontend {

namespace {

// No key will come again: a scripted or closed input would otherwise loop forever.
int readKey(console::Console& con) {
  if (con.terminal().atEndOfInput()) return ChooserDialogs::kEndOfInput;
  return con.inkey(0);
}

std::vector<std::string> split(const std::string& message) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = message.find(';', from)) != std::string::npos; from = at + 1)
    lines.push_back(message.substr(from, at - from));
  lines.push_back(message.substr(from));
  return lines;
}

class ConsoleDialogs : public ChooserDialogs {
 public:
  int choose(const std::string& message, const std::vector<std::string>& buttons) override {
    console::Console& con = console::current();
    std::vector<std::string> lines = split(message);
    int buttonsWidth = 0;
    for (const std::string& b : buttons) buttonsWidth += static_cast<int>(b.size()) + 4;
    int width = buttonsWidth;
    for (const std::string& l : lines) width = std::max(width, static_cast<int>(l.size()));
    width = std::min(width + 4, con.maxCol() + 1);
    int height = static_cast<int>(lines.size()) + 4;
    int top = (con.maxRow() + 1 - height) / 2, left = (con.maxCol() + 1 - width) / 2;
    int bottom = top + height - 1, right = left + width - 1;
    std::string under = con.save(top, left, bottom, right);
    unsigned char box = console::pairAttribute("W+/R"), selected = console::pairAttribute("W+/B");
    int current = 0;
    int answer = 0;
    for (bool done = false; !done;) {
      con.begin();
      con.screen().fill(top, left, bottom, right, ' ', box);
      std::string frame(console::kSingleFrame);
      for (int c = left; c <= right; ++c) {
        con.draw(top, c, std::string(1, frame[1]), box);
        con.draw(bottom, c, std::string(1, frame[5]), box);
      }
      for (int r = top; r <= bottom; ++r) {
        con.draw(r, left, std::string(1, frame[3]), box);
        con.draw(r, right, std::string(1, frame[7]), box);
      }
      con.draw(top, left, std::string(1, frame[0]), box);
      con.draw(top, right, std::string(1, frame[2]), box);
      con.draw(bottom, right, std::string(1, frame[4]), box);
      con.draw(bottom, left, std::string(1, frame[6]), box);
      for (std::size_t i = 0; i < lines.size(); ++i)
        con.draw(top + 1 + static_cast<int>(i), left + (width - static_cast<int>(lines[i].size())) / 2,
                 lines[i], box);
      int col = left + (width - buttonsWidth) / 2 + 1;
      for (std::size_t i = 0; i < buttons.size(); ++i) {
        std::string label = " " + buttons[i] + " ";
        con.draw(bottom - 1, col, label, static_cast<int>(i) == current ? selected : box);
        col += static_cast<int>(label.size()) + 2;
      }
      con.end();
      int key = readKey(con);
      int count = static_cast<int>(buttons.size());
      if (key == ChooserDialogs::kEndOfInput || key == key::Esc) {
        answer = key == key::Esc ? 0 : key;
        done = true;
      } else if (key == key::Enter) {
        answer = current + 1;
        done = true;
      } else if (key == key::Left) {
        current = (current + count - 1) % count;
      } else if (key == key::Right) {
        current = (current + 1) % count;
      } else if (key > 0 && key < 256) {
        std::string typed = cp850::upper(std::string(1, static_cast<char>(key)));
        for (int i = 0; i < count; ++i)
          if (!buttons[i].empty() && cp850::upper(buttons[i].substr(0, 1)) == typed) {
            answer = i + 1;
            done = true;
            break;
          }
      }
    }
    con.restore(top, left, bottom, right, under);
    return answer;
  }

  int pick(int top, int left, int bottom, int right, const std::vector<std::string>& items,
           int start) override {
    console::Console& con = console::current();
    int count = static_cast<int>(items.size()), rows = bottom - top + 1;
    int current = std::clamp(start, 1, std::max(count, 1)) - 1, first = 0;
    for (;;) {
      if (current < first) first = current;
      if (current >= first + rows) first = current - rows + 1;
      con.begin();
      for (int r = 0; r < rows; ++r) {
        int i = first + r;
        std::string text = i < count ? items[i] : std::string();
        text.resize(static_cast<std::size_t>(right - left + 1), ' ');
        con.draw(top + r, left, text, con.attr(i == current ? console::Enhanced : console::Standard));
      }
      con.end();
      int key = readKey(con);
      if (key == ChooserDialogs::kEndOfInput) return key;
      if (key == key::Esc) return 0;
      if (key == key::Enter) return count ? current + 1 : 0;
      if (key == key::Down) current = std::min(current + 1, count - 1);
      if (key == key::Up) current = std::max(current - 1, 0);
      if (key == key::PgDn) current = std::min(current + rows, count - 1);
      if (key == key::PgUp) current = std::max(current - rows, 0);
      if (key == key::Home || key == key::CtrlPgUp) current = 0;
      if (key == key::End || key == key::CtrlPgDn) current = count - 1;
      current = std::max(current, 0);
    }
  }

  bool enter(int row, int col, std::string& value) override {
    console::Console& con = console::current();
    std::string edit = value;
    int width = static_cast<int>(value.size()), at = 0;
    for (;;) {
      con.draw(row, col, edit, con.attr(console::Enhanced));
      con.setCursor(row, col + at);
      int key = readKey(con);
      if (key == key::Esc || key == ChooserDialogs::kEndOfInput) return false;
      if (key == key::Enter) {
        value = edit;
        return true;
      }
      if (key == key::Left) at = std::max(at - 1, 0);
      if (key == key::Right) at = std::min(at + 1, width - 1);
      if (key == key::Home) at = 0;
      if (key == key::Backspace && at > 0) {
        edit.erase(static_cast<std::size_t>(--at), 1);
        edit += ' ';
      }
      if (key >= 32 && key < 256 && width > 0) {
        edit[static_cast<std::size_t>(at)] = static_cast<char>(key);
        if (at == width - 1) {  // typing past the end accepts, as a full field does
          value = edit;
          return true;
        }
        ++at;
      }
    }
  }
};

}  // namespace

std::unique_ptr<ChooserDialogs> consoleDialogs() { return std::make_unique<ConsoleDialogs>(); }

}  // namespace tavro::frontend
