/*
 * Looks a numeric error code up in a fixed table and returns its Portuguese text; a code the table
 * lacks, or a value that is not a number, gets one constant fallback text.
 */
#include "frontend/file_error_text.h"

#include <array>
#include <utility>

namespace tavro {

std::string FERROMSG(const Value& code) {
  // Two literals are split behind \x87 because a hex escape swallows the hex digits that follow
  // it, and the "a" of "ao" is one.
  static constexpr std::array<std::pair<int, const char*>, 15> kTexts{{
      {0, "0 -Sucesso"},
      {2, "2 -Arquivo nao encontrado"},
      {3, "3 -Caminho (Path) nao encontrado"},
      {4, "4 -Demasiados arquivos abertos"},
      {5, "5 -Acesso Negado"},
      {6, "6 -Handle invalido"},
      {8, "8 -Memoria insuficiente"},
      {15, "15 -Drive especificado invalido"},
      {19, "19 -Tentativa de gravar em disco protegido"},
      {21, "21 -Drive nao esta pronto"},
      {23, "23 -Erro 'data CRC'"},
      {29, "29 -Falha de gravacao"},
      {30, "30 -Falha de leitura"},
      {32, "32 -Viola\x87" "ao de compartilhamento"},
      {33, "33 -Viola\x87" "ao de bloqueio"},
  }};
  if (code.isNumber())
    for (const auto& [number, text] : kTexts)
      if (code.asNumber() == number) return text;
  return "ERRO DESCONHECIDO";
}

}  // namespace tavro
