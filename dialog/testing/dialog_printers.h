// Test seam of the report dialog: the installed printers it looks through.
#pragma once

namespace tavro::printing {
class Printers;
}

namespace tavro::dialog {

// Puts `printers` in place of the system's; nullptr restores them.
void setDialogPrinters(printing::Printers* printers);

}  // namespace tavro::dialog
