#include "platform/terminal/key_sequence.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::terminal {
namespace {

TEST(KeySequenceTest, KeysOfTheUsualTerminals) {
  struct Case { const char* bytes; int key; } cases[] = {
      // xterm, tmux and screen, normal and application cursor mode.
      {"\x1b[A", 5}, {"\x1b[B", 24}, {"\x1b[C", 4}, {"\x1b[D", 19}, {"\x1b[H", 1}, {"\x1b[F", 6},
      {"\x1bOA", 5}, {"\x1bOB", 24}, {"\x1bOC", 4}, {"\x1bOD", 19}, {"\x1bOH", 1}, {"\x1bOF", 6},
      {"\x1bOP", 28}, {"\x1bOQ", -1}, {"\x1bOR", -2}, {"\x1bOS", -3}, {"\x1bOM", 13},
      // VT220 forms: PuTTY, screen, tmux with TERM=xterm, the Linux console; rxvt's 7 and 8.
      {"\x1b[1~", 1}, {"\x1b[2~", 22}, {"\x1b[3~", 7}, {"\x1b[4~", 6}, {"\x1b[5~", 18},
      {"\x1b[6~", 3}, {"\x1b[7~", 1}, {"\x1b[8~", 6},
      {"\x1b[11~", 28}, {"\x1b[12~", -1}, {"\x1b[13~", -2}, {"\x1b[14~", -3}, {"\x1b[15~", -4},
      {"\x1b[17~", -5}, {"\x1b[18~", -6}, {"\x1b[19~", -7}, {"\x1b[20~", -8}, {"\x1b[21~", -9},
      {"\x1b[23~", -40}, {"\x1b[24~", -41},
      {"\x1b[[A", 28}, {"\x1b[[B", -1}, {"\x1b[[E", -4},  // Linux console F1 to F5
      // Modifiers: Ctrl has codes of its own for six keys; others read as the plain key.
      {"\x1b[1;5D", 26}, {"\x1b[1;5C", 2}, {"\x1b[1;5H", 29}, {"\x1b[1;5F", 23},
      {"\x1b[5;5~", 31}, {"\x1b[6;5~", 30}, {"\x1b[1;2A", 5}, {"\x1b[1;3D", 19}, {"\x1b[1;8C", 2},
      {"\x1b[4;2~", 6}, {"\x1b[3;5~", 7},
      {"\x1b[1;2P", -10}, {"\x1b[15;5~", -24}, {"\x1b[12;3~", -31}, {"\x1b[24;5~", -45},
      {"\x1bO5D", 26}, {"\x1bOd", 26}, {"\x1b[d", 19}, {"\x1b[5^", 31}, {"\x1b[2$", 22},
      // Sequences nobody names: one unknown key, whole.
      {"\x1b[99~", 0}, {"\x1b[Z", 0}, {"\x1b[1;5X", 0}, {"\x1b[?1;2c", 0}, {"\x1bOx", 0},
      {"\x1bx", 0},  // Alt+x
  };
  for (const Case& c : cases) {
    std::string bytes = c.bytes;
    KeySequence got = parseKeySequence(bytes);
    EXPECT_EQ(got.status, KeySequence::Complete) << testing::PrintToString(bytes);
    EXPECT_EQ(got.length, bytes.size()) << testing::PrintToString(bytes);
    EXPECT_EQ(got.key, c.key) << testing::PrintToString(bytes);
    // What follows a sequence is not part of it.
    EXPECT_EQ(parseKeySequence(bytes + "x").length, bytes.size()) << testing::PrintToString(bytes);
  }
}

TEST(KeySequenceTest, PrefixesWaitEscEscAndBrokenSequences) {
  for (const char* prefix : {"\x1b", "\x1b[", "\x1b[1", "\x1b[1;", "\x1b[1;5", "\x1bO", "\x1b[[", "\x1bO5"})
    EXPECT_EQ(parseKeySequence(prefix).status, KeySequence::Incomplete) << testing::PrintToString(std::string(prefix));

  KeySequence escEsc = parseKeySequence("\x1b\x1b[A");
  EXPECT_EQ(escEsc.status, KeySequence::Complete);
  EXPECT_EQ(escEsc.length, 1u);
  EXPECT_EQ(escEsc.key, 27);

  // A control byte breaks a sequence off: what came before it is one unknown key.
  KeySequence broken = parseKeySequence("\x1b[1\r");
  EXPECT_EQ(broken.status, KeySequence::Complete);
  EXPECT_EQ(broken.length, 3u);
  EXPECT_EQ(broken.key, 0);

  // A sequence that never ends is given up at the limit.
  std::string endless = "\x1b[" + std::string(100, '1');
  KeySequence tooLong = parseKeySequence(endless);
  EXPECT_EQ(tooLong.status, KeySequence::Complete);
  EXPECT_LE(tooLong.length, kMaxKeySequence);
  EXPECT_EQ(tooLong.key, 0);
}

}  // namespace
}  // namespace tavro::terminal
