"""The printer-table workbook of the demonstration's spreadsheet test, read back.

  check_printer_workbook.py WORKBOOK MAKER MODEL EMULATION [MAKER MODEL EMULATION ...]

Prints one line per difference and exits 1 when there is any.
"""
import sys

import openpyxl

path, wanted = sys.argv[1], sys.argv[2:]
printers = [wanted[i:i + 3] for i in range(0, len(wanted), 3)]
# The name ends in .XLS: opened as a file, openpyxl reads it by its content.
with open(path, "rb") as f:
    ws = openpyxl.load_workbook(f).active
faults = []


def expect(what, got, want):
    if got != want:
        faults.append(f"{what}: {got!r}, not {want!r}")


title = ws["A1"]
expect("title", title.value, "RELATORIO DE IMPRESSORAS DISPONIVEIS EM MODO TEXTO DO TAVRO")
# Face names stay as the tags write them; the spreadsheet application ignores their case.
expect("title face", (title.font.name or "").upper(), "TIMES NEW ROMAN")
expect("title size", title.font.sz, 12)
expect("title bold", title.font.b, True)
for col, width in (("A", 16), ("B", 18), ("C", 18)):
    got = ws.column_dimensions[col].width
    if got is None or abs(got - width) > 1:
        faults.append(f"column {col} width {got}, not about {width}")
for col, heading in zip("ABC", ("FABRICANTE", "IMPRESSORA", "EMULA")):
    cell = ws[f"{col}3"]
    expect(f"{col}3", cell.value, heading)
    expect(f"{col}3 bold", cell.font.b, True)
    expect(f"{col}3 centred", cell.alignment.horizontal, "center")
    expect(f"{col}3 white", (cell.font.color.rgb or "")[-6:] if cell.font.color else None, "FFFFFF")
    expect(f"{col}3 filled", cell.fill.fill_type, "solid")
    for side in ("left", "right", "top", "bottom"):
        if getattr(cell.border, side).style is None:
            faults.append(f"{col}3 has no {side} border")
expect("rows repeated on each page", (ws.print_title_rows or "").replace("$", ""), "1:3")
if "&P" not in (ws.oddHeader.right.text or ""):
    faults.append(f"right header {ws.oddHeader.right.text!r} has no page number")
for row, printer in enumerate(printers, start=4):
    got = [str(ws.cell(row=row, column=c).value or "").rstrip() for c in (1, 2, 3)]
    expect(f"row {row}", got, printer)
    expect(f"row {row} face", (ws.cell(row=row, column=1).font.name or "").upper(), "VERDANA")
expect("last row", ws.max_row, 3 + len(printers))
for f in faults:
    print(f)
sys.exit(1 if faults else 0)
