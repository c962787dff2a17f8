// The spreadsheet test: a report in cell tags that lists the printer definition table,
// one sheet row per printer from row 4, under a title and three headings.
#pragma once

namespace tavro::console {
class Console;
}

namespace tavro::demo {

// Writes the report at column 0, one text per row from row 0. PRINTER.DBF is opened
// shared under PRN and stays open and current; a table that cannot be opened goes to
// the default error handler.
void writePrinterListSheet(console::Console& con);

}  // namespace tavro::demo
