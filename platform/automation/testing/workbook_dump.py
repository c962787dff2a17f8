# Prints what openpyxl reads from a workbook, one "key=value" line each, for tests.
# Usage: workbook_dump.py FILE
import re
import sys
import zipfile

import openpyxl

path = sys.argv[1]
# A file object: the name may end in ".XLS", which openpyxl refuses by name.
book = openpyxl.load_workbook(open(path, "rb"))
ws = book.active
out = []


def put(key, value):
    out.append("%s=%s" % (key, value))


def rgb(colour):
    if colour is None or colour.type != "rgb":
        return None
    return colour.rgb[-6:]


put("sheets", ",".join(book.sheetnames))
for row in ws.iter_rows():
    for c in row:
        k = c.coordinate
        if c.value is not None:
            put(k + ".value", c.value)
            put(k + ".type", c.data_type)
        if c.has_style:
            f = c.font
            put(k + ".font", "%s/%g" % (f.name, f.sz))
            for flag in ("b", "i", "strike", "shadow", "outline"):
                if getattr(f, flag):
                    put(k + "." + flag, "1")
            if f.u:
                put(k + ".u", f.u)
            if f.vertAlign:
                put(k + ".script", f.vertAlign)
            if rgb(f.color):
                put(k + ".color", rgb(f.color))
            if c.fill is not None and c.fill.fill_type == "solid":
                put(k + ".fill", rgb(c.fill.fgColor))
            for side in ("left", "right", "top", "bottom"):
                s = getattr(c.border, side)
                if s is not None and s.style:
                    put(k + ".border." + side, s.style)
            a = c.alignment
            if a.horizontal:
                put(k + ".h", a.horizontal)
            if a.vertical:
                put(k + ".v", a.vertical)
            if a.wrap_text:
                put(k + ".wrap", "1")
            if c.number_format != "General":
                put(k + ".format", c.number_format)
for letter, dim in sorted(ws.column_dimensions.items()):
    if dim.customWidth:
        put("width." + letter, "%g" % dim.width)
    if dim.font is not None and dim.min == dim.max and dim.min < 30:
        put("colfont." + letter, "%s/%g" % (dim.font.name, dim.font.sz))
for m in sorted(str(r) for r in ws.merged_cells.ranges):
    put("merge", m)
ps = ws.page_setup
put("orientation", ps.orientation)
put("paper", ps.paperSize)
put("draft", bool(ps.draft))
pm = ws.page_margins
for side in ("left", "right", "top", "bottom", "header", "footer"):
    put("margin." + side, "%g" % round(getattr(pm, side) * 72, 3))
hf = ws.oddHeader
for part in ("left", "center", "right"):
    text = getattr(hf, part).text
    if text:
        put("header." + part, text)
if ws.print_title_rows:
    put("titles", ws.print_title_rows)
with zipfile.ZipFile(path) as z:
    media = [n for n in z.namelist() if n.startswith("xl/media/")]
    put("media", len(media))
    for n in z.namelist():
        if n.startswith("xl/drawings/") and n.endswith(".vml"):
            ids = re.findall(r'<v:shape id="([LCR]H)"', z.read(n).decode("utf-8"))
            put("header.pictures", ",".join(sorted(ids)))
sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))
