/*
 * Checks the lookup with codes from the table, among them the texts holding \x87, and with numbers
 * and values of other types that must give the fallback text.
 */
#include "frontend/file_error_text.h"

#include <gtest/gtest.h>

namespace tavro {
namespace {

TEST(FileErrorText, KnownCodesGiveTheirTextOthersUnknown) {
  struct Case {
    Value code;
    const char* text;
  } cases[] = {
      {0, "0 -Sucesso"},
      {23, "23 -Erro 'data CRC'"},
      {32, "32 -Viola\x87" "ao de compartilhamento"},
      {33, "33 -Viola\x87" "ao de bloqueio"},
      {1, "ERRO DESCONHECIDO"},
      {2.5, "ERRO DESCONHECIDO"},
      {-2, "ERRO DESCONHECIDO"},
      {"2", "ERRO DESCONHECIDO"},
      {Value(), "ERRO DESCONHECIDO"},
      {true, "ERRO DESCONHECIDO"},
  };
  // Several rows expect the same text, so the type letter and number tell which one failed.
  for (const Case& c : cases) EXPECT_EQ(FERROMSG(c.code), c.text) << c.code.typeLetter() << " " << c.code.asNumber();
}

}  // namespace
}  // namespace tavro
