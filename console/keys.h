// Key codes as the console reports them; 0 means no key. Typed characters are their
// code page 850 byte.
#pragma once

namespace tavro::key {

inline constexpr int None = 0;
inline constexpr int Home = 1;
inline constexpr int CtrlRight = 2;
inline constexpr int PgDn = 3;
inline constexpr int Right = 4;
inline constexpr int Up = 5;
inline constexpr int End = 6;
inline constexpr int Del = 7;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int PgUp = 18;
inline constexpr int Left = 19;
inline constexpr int Ins = 22;
inline constexpr int CtrlEnd = 23;
inline constexpr int Down = 24;
inline constexpr int CtrlLeft = 26;
inline constexpr int Esc = 27;
inline constexpr int F1 = 28;
inline constexpr int CtrlHome = 29;
inline constexpr int CtrlPgDn = 30;
inline constexpr int CtrlPgUp = 31;
// F2 to F10 are -1 to -9.
constexpr int F(int n) { return n == 1 ? F1 : 1 - n; }
inline constexpr int F5 = -4;
// The third key that ends a record choice, beside Enter and Esc ("\xED" typed).
inline constexpr int ChoiceEnd = 237;

}  // namespace tavro::key
