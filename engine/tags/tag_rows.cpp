// The rows of the tag table in their fixed order. Order matters: lookup takes the
// first matching row and stripping removes tag texts row by row.
#include <string>
#include <vector>

#include "engine/tags/tag_table.h"

namespace tavro::engine {

namespace {

struct PitchActions {
  std::string windows;
  std::string text;
};

PitchActions pitchActions(int pitch, const std::string& charset) {
  const std::string n = pitch < 10 ? " " + std::to_string(pitch) : std::to_string(pitch);
  PitchActions a;
  a.windows = "oPrinter:SetFont(,," + n + ",,,," + charset + ")";
  switch (pitch) {
    case 5: a.text = "ALLTRIM(PRN->CONDOff)+ALLTRIM(PRN->C10PP)   +ALLTRIM(PRN->DWIDEON)"; break;
    case 6: a.text = "ALLTRIM(PRN->CONDOff)+ALLTRIM(PRN->C12PP)   +ALLTRIM(PRN->DWIDEON)"; break;
    case 10: a.text = "ALLTRIM(PRN->CONDOff)+ALLTRIM(PRN->DWIDEOFF)+ALLTRIM(PRN->C10PP)"; break;
    case 12: a.text = "ALLTRIM(PRN->CONDOff)+ALLTRIM(PRN->DWIDEOFF)+ALLTRIM(PRN->C12PP)"; break;
    case 17: a.text = "ALLTRIM(PRN->C10PP)  +ALLTRIM(PRN->DWIDEOFF)+ALLTRIM(PRN->CONDON)"; break;
    default: a.text = "ALLTRIM(PRN->C12PP)  +ALLTRIM(PRN->DWIDEOFF)+ALLTRIM(PRN->CONDON)"; break;
  }
  return a;
}

// A row with both actions and no spare element: most of the table.
TagRow actionRow(std::string tag, std::string windows, std::string text) {
  return TagRow{3, std::move(tag), std::move(windows), std::move(text), std::nullopt};
}

TagRow pitchRow(std::string tag, int pitch, const std::string& charset) {
  PitchActions a = pitchActions(pitch, charset);
  return actionRow(std::move(tag), std::move(a.windows), std::move(a.text));
}

// Its actions are never run: function tags are carried out by their own routines.
TagRow functionRow(std::string tag, std::string windows, std::string spare) {
  return TagRow{4, std::move(tag), std::move(windows), std::nullopt, std::move(spare)};
}

std::string faceAction(const std::string& face, const std::string& charset) {
  return "oPrinter:SetFONT( '" + face + "',,,,,," + charset + " )";
}

}  // namespace

TagTable TagTable::build(std::string_view charsetText) {
  const std::string cs = std::to_string(charsetNumber(charsetText));
  std::vector<TagRow> r;
  r.reserve(kRows);

  // Control words and pitch tags.
  r.push_back(TagRow{4, "\\page ", "oPrinter:NewPage()", "oPrinter:StartPage()", "CHR(12)"});
  for (int pitch : {5, 6, 10, 12, 17, 20}) {
    r.push_back(pitchRow("\\" + std::to_string(pitch) + "cpi ", pitch, cs));
    r.push_back(pitchRow("[" + std::to_string(pitch) + "CPI]", pitch, cs));
  }

  // Escape sequences of common printers, each tied to a pitch; only stripping uses them.
  const struct {
    const char* bytes;
    int pitch;
  } escapes[] = {
      {"\x12", 10},
      {"\x1B\x0F", 17},
      {"\x0F\x1B\x4D", 20},
      {"\x0F", 20},
      {"\x1B\x50", 10},
      {"\x1B\x50", 10},
      {"\x1E\x30", 10},
      {"\x12\x1B\x50", 10},
      {"\x1B\x12", 10},
      {"\x1B\x40", 10},
      {"\x1B\x50\x0F", 17},
      {"\x1B\x50\x0F", 17},
      {"\x0F\x1B\x50", 17},
      {"\x1B\x4D\x0F", 20},
      {"\x1E\x35", 20},
      {"\x1B\x7E\x33\x37", 20},
      {"\x1B\x0F", 20},
      {"\x1B\x3A\x0F", 20},
      {"\x0F\x1B\x4D", 20},
      {"\x1E\x35", 20},
      {"\x1B(s10H", 10},
      {"\x1B(s12H", 12},
      {"\x1B(s16H", 17},
      {"\x1B(s20H", 20},
      {"\x1B\x0F\x1B\x4D", 20},
      {"\x1B(s8H", 10},
      {"\x1B(s16.67H", 17},
      {"\x1B(s23H", 20},
  };
  for (const auto& e : escapes) r.push_back(pitchRow(e.bytes, e.pitch, cs));

  // Paragraph, line spacing and two inert tags.
  r.push_back(TagRow{2, "\\par ", "oPrinter:NewLine()", std::nullopt, std::nullopt});
  const char* spacingCodes[] = {"L6PP", "L6PP", "L6PP", "L8PP", "L8PP", "L12PP"};
  for (int n = 4; n <= 9; ++n)
    r.push_back(actionRow("[LS" + std::to_string(n) + "]",
                          "oPrinter:lineheight := INT(oPrinter:PixelsPerInchY / " + std::to_string(n) + ")",
                      std::string("ALLTRIM(PRN->") + spacingCodes[n - 4] + ")"));
  r.push_back(actionRow("[FS]", "NIL", "NIL"));
  r.push_back(actionRow("[\\FS]", "NIL", "NIL"));

  // Function-tag prefixes: recognised elsewhere, never run from here.
  r.push_back(functionRow("[*LS", "oPrinter:lineheight := INT(oPrinter:PixelsPerInchY / ", ""));
  r.push_back(functionRow("[*CB", "CB", "NIL"));
  r.push_back(functionRow("[*BMP", "BMP", "NIL"));
  r.push_back(functionRow("[*FON", "FON", "NIL"));
  r.push_back(functionRow("[*CPI", "CPI", "NIL"));
  r.push_back(functionRow("[*SETPEN", "oPrinter:SETPEN", "NIL"));
  r.push_back(functionRow("[*LINE", "oPrinter:LINE", "NIL"));
  r.push_back(functionRow("[*BOX", "oPrinter:BOX", "NIL"));
  r.push_back(functionRow("[*FILLRECT", "oPrinter:FILLRECT", "NIL"));
  r.push_back(functionRow("[*ARC", "oPrinter:ARC", "NIL"));
  r.push_back(functionRow("[*ELLIPSE", "oPrinter:ELLIPSE", "NIL"));

  // Colours, as 0x00BBGGRR in decimal.
  r.push_back(actionRow("[COLOR:B]", "oPrinter:SetColor( 8716288 )", "NIL"));
  r.push_back(actionRow("[COLOR:G]", "oPrinter:SetColor( 34048 )", "NIL"));
  r.push_back(actionRow("[COLOR:BG]", "oPrinter:SetColor( 8750336 )", "NIL"));
  r.push_back(actionRow("[COLOR:R]", "oPrinter:SetColor( 133 )", "NIL"));
  r.push_back(actionRow("[COLOR:RB]", "oPrinter:SetColor( 8716421 )", "NIL"));
  r.push_back(actionRow("[COLOR:GR]", "oPrinter:SetColor( 34181 )", "NIL"));
  r.push_back(actionRow("[COLOR:GR+]", "oPrinter:SetColor( 65535 )", "NIL"));
  r.push_back(actionRow("[COLOR:W]", "oPrinter:SetColor( 13027014 )", "NIL"));
  r.push_back(actionRow("[COLOR:N]", "oPrinter:SetColor( 65793 )", "NIL"));

  // Alignment.
  r.push_back(actionRow("[L]", "nALIGN:=0", "nALIGN:=0"));
  r.push_back(actionRow("[R]", "nALIGN:=1", "nALIGN:=1"));
  r.push_back(actionRow("[C]", "nALIGN:=2", "nALIGN:=2"));

  // Faces; the two symbol faces always take the symbol character set.
  r.push_back(actionRow("[COURIER]", faceAction("COURIER NEW", cs), "ALLTRIM(PRN->DRAFT)"));
  r.push_back(actionRow("[TIMES]", faceAction("TIMES NEW ROMAN", cs), "ALLTRIM(PRN->CARTA)"));
  r.push_back(actionRow("[LUCIDA]", faceAction("LUCIDA CONSOLE", cs), "NIL"));
  r.push_back(actionRow("[VERDANA]", faceAction("VERDANA", cs), "NIL"));
  r.push_back(actionRow("[ARIAL]", faceAction("ARIAL", cs), "NIL"));
  r.push_back(actionRow("[WINGDINGS]", "oPrinter:SetFONT( 'WINGDINGS',,,,,,2)", "NIL"));
  r.push_back(actionRow("[WEBDINGS]", "oPrinter:SetFONT( 'WEBDINGS',,,,,,2)", "NIL"));

  // Styles.
  r.push_back(actionRow("[B]", "oPrinter:SetFONT( , , ,800,    ,    )", "ALLTRIM(PRN->BOLDON)"));
  r.push_back(actionRow("[\\B]", "oPrinter:SetFONT( , , , 0 ,    ,    )", "ALLTRIM(PRN->BOLDOFF)"));
  r.push_back(actionRow("[I]", "oPrinter:SetFONT( , , ,   ,    , .T.)", "ALLTRIM(PRN->ITALON)"));
  r.push_back(actionRow("[\\I]", "oPrinter:SetFONT( , , ,   ,    , .F.)", "ALLTRIM(PRN->ITALOFF)"));
  r.push_back(actionRow("[U]", "oPrinter:SetFONT( , , ,   , .T.,    )", "ALLTRIM(PRN->SUBSCRON)"));
  r.push_back(actionRow("[\\U]", "oPrinter:SetFONT( , , ,   , .F.,    )", "ALLTRIM(PRN->SUBSCROFF)"));
  r.push_back(actionRow("[BI]", "oPrinter:SetFONT( , , ,800,    , .T.)", "ALLTRIM(PRN->BOLDON)+ALLTRIM(PRN->ITALON) "));
  r.push_back(actionRow("[\\BI]", "oPrinter:SetFONT( , , , 0 ,    , .F.)", "ALLTRIM(PRN->BOLDOFF)+ALLTRIM(PRN->ITALOFF) "));
  r.push_back(actionRow("[BU]", "oPrinter:SetFONT( , , ,800, .T.,    )", "ALLTRIM(PRN->BOLDON)+ALLTRIM(PRN->SUBSCRON) "));
  r.push_back(actionRow("[\\BU]", "oPrinter:SetFONT( , , , 0 , .F.,    )", "ALLTRIM(PRN->BOLDOFF)+ALLTRIM(PRN->SUBSCROFF) "));
  r.push_back(actionRow("[IU]", "oPrinter:SetFONT( , , ,   , .T., .T.)", "ALLTRIM(PRN->ITALON)+ALLTRIM(PRN->SUBSCRON) "));
  r.push_back(actionRow("[\\IU]", "oPrinter:SetFONT( , , ,   , .F., .F.)", "ALLTRIM(PRN->ITALOFF)+ALLTRIM(PRN->SUBSCROFF) "));
  r.push_back(actionRow("[BIU]", "oPrinter:SetFONT( , , ,800, .T., .T.)",
                        "ALLTRIM(PRN->ITALON)+ALLTRIM(PRN->SUBSCRON)+ALLTRIM(PRN->BOLDON) "));
  r.push_back(actionRow("[\\BIU]", "oPrinter:SetFONT( , , , 0 , .F., .F.)",
                        "ALLTRIM(PRN->ITALOFF)+ALLTRIM(PRN->SUBSCROFF)+ALLTRIM(PRN->BOLDOFF) "));

  // Duplex.
  r.push_back(actionRow("[DUPLEXOFF]", "DUPLEX39(1)", "NIL"));
  r.push_back(actionRow("[DUPLEXV]", "DUPLEX39(2)", "NIL"));
  r.push_back(actionRow("[DUPLEXH]", "DUPLEX39(3)", "NIL"));

  // Superscript and subscript, appended after the fixed list.
  r.push_back(actionRow("[SOB]",
                        "oPrinter:textAtFont( Nil, oPrinter:PosY - ( oPrinter:lineHeight * 0.05 ), '', Nil, "
                        "oPrinter:SetFont(, oPrinter:fontPointSize / 2 ) )",
                        "NIL"));
  r.push_back(actionRow("[\\SOB]",
                        "oPrinter:textAtFont( Nil, oPrinter:PosY + ( oPrinter:lineHeight * 0.05 ), '', Nil, "
                        "oPrinter:SetFont(, oPrinter:fontPointSize + oPrinter:fontPointSize  ) )",
                        "NIL"));
  r.push_back(actionRow("[SUB]",
                        "oPrinter:textAtFont( Nil, oPrinter:PosY + ( oPrinter:lineHeight / 2 ), '', Nil, "
                        "oPrinter:SetFont(, oPrinter:fontPointSize / 2 ) )",
                        "NIL"));
  r.push_back(actionRow("[\\SUB]",
                        "oPrinter:textAtFont( Nil, oPrinter:PosY - ( oPrinter:lineHeight / 2 ), '', Nil, "
                        "oPrinter:SetFont(, oPrinter:fontPointSize + oPrinter:fontPointSize ) )",
                        "NIL"));

  return TagTable(std::move(r));
}

}  // namespace tavro::engine
