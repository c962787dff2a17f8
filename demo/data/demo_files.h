// The data files the demonstration program reads and does not make: the picture
// TCHARAM.BMP, the empty boleto form KARTEX.BMP and the printer definition table
// PRINTER.DBF with a few character printers and their real escape codes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "demo/data/canvas.h"
#include "platform/outcome/outcome.h"

namespace tavro::demo::data {

inline constexpr int kFormWidth = 310, kFormHeight = 170;

Canvas emblemPicture();  // a small picture for page 1
Canvas boletoForm();     // the empty form, its boxes and captions

struct TextPrinter {
  std::string maker, model, emulation;
  // DRAFT, CARTA, CONDON, CONDOFF, C10PP, C12PP, DWIDEON, DWIDEOFF, L6PP, L8PP, L12PP,
  // BOLDON, BOLDOFF, ITALON, ITALOFF, SUBSCRON, SUBSCROFF
  std::vector<std::string> codes;
};
const std::vector<TextPrinter>& textPrinters();
extern const char* const kCodeFields[17];

// Writes the three files into the folder, replacing older ones.
Status writeDemoData(std::string_view folder);

}  // namespace tavro::demo::data
