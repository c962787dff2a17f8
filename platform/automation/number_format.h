// Number formats as the user writes them (the Portuguese locale: "." groups thousands,
// "," marks decimals, as the application takes them through automation) and as the
// workbook file stores them; and the text a format shows for a value.
#pragma once

#include <string>
#include <string_view>

#include "platform/automation/sheet.h"

namespace tavro::automation {

// "#.##0,00" -> "#,##0.00": the two separators trade places outside quoted texts,
// escaped characters and bracketed parts.
std::string fileNumberFormat(std::string_view local);

// The marks a number is written with: the Portuguese ones ("1.234,50") or the file's
// own, which the spreadsheet program prints with ("1,234.50").
enum class Notation { Local, File };

// What the cell shows under the format (code page 850): "1.234,50", "21/12/26",
// "VERDADEIRO"; a formula shows as written, since nothing computes it here.
std::string displayText(const CellValue& value, std::string_view localFormat, Notation notation = Notation::Local);

}  // namespace tavro::automation
