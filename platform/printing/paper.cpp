/*
 * Looks sheets up in a fixed table, either by Windows paper number or by media name, with sizes
 * already converted to device units at compile time. Unknown input gives nullptr or 0, which
 * callers must check.
 */
#include "platform/printing/paper.h"

#include <strings.h>


namespace tavro::printing {
namespace {

// Adding 0.5 before the cast rounds to the nearest unit: 210 mm is 4960.63 units and becomes 4961.
constexpr int mm(double v) { return static_cast<int>(v * kUnitsPerInch / 25.4 + 0.5); }
constexpr int in(double v) { return static_cast<int>(v * kUnitsPerInch + 0.5); }

// Order matters where a media name appears twice: the name lookup returns the first row, so
// "iso_a4_210x297mm" gives 9 and not 10.
const PaperSize kPapers[] = {
    {1, in(8.5), in(11), "na_letter_8.5x11in"},
    {2, in(8.5), in(11), "na_letter_8.5x11in"},
    {3, in(11), in(17), "na_ledger_11x17in"},
    {4, in(17), in(11), "na_ledger_11x17in"},
    {5, in(8.5), in(14), "na_legal_8.5x14in"},
    {6, in(5.5), in(8.5), "na_invoice_5.5x8.5in"},
    {7, in(7.25), in(10.5), "na_executive_7.25x10.5in"},
    {8, mm(297), mm(420), "iso_a3_297x420mm"},
    {9, mm(210), mm(297), "iso_a4_210x297mm"},
    {10, mm(210), mm(297), "iso_a4_210x297mm"},
    {11, mm(148), mm(210), "iso_a5_148x210mm"},
    {12, mm(257), mm(364), "jis_b4_257x364mm"},
    {13, mm(182), mm(257), "jis_b5_182x257mm"},
    {14, in(8.5), in(13), "na_foolscap_8.5x13in"},
    {20, in(4.125), in(9.5), "na_number-10_4.125x9.5in"},
    {27, mm(110), mm(220), "iso_dl_110x220mm"},
    {28, mm(162), mm(229), "iso_c5_162x229mm"},
};

struct Alias {
  const char* name;
  int code;
};
const Alias kAliases[] = {{"letter", 1}, {"legal", 5}, {"a3", 8}, {"a4", 9}, {"a5", 11},
                          {"tabloid", 3}, {"executive", 7}, {"b4", 12}, {"b5", 13}};

}  // namespace

const PaperSize* paperByCode(int code) {
  for (const auto& p : kPapers)
    if (p.code == code) return &p;
  return nullptr;
}

// Full media names are tried before the short aliases, both without regard to case, so "A4" misses
// the first table and finds 9 in the second.
int paperByMedia(const std::string& media) {
  for (const auto& p : kPapers)
    if (strcasecmp(p.media, media.c_str()) == 0) return p.code;
  for (const auto& a : kAliases)
    if (strcasecmp(a.name, media.c_str()) == 0) return a.code;
  return 0;
}

}  // namespace tavro::printing
