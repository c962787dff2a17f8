# The benchmark's cells written with XlsxWriter, as a user would script them:
#   xlsxwriter_cells.py OUT.xlsx ROWS
import datetime
import sys

import xlsxwriter

path, rows = sys.argv[1], int(sys.argv[2])
book = xlsxwriter.Workbook(path)
sheet = book.add_worksheet("Plan1")
money = book.add_format({"num_format": "#,##0.00", "font_name": "Arial", "font_size": 10})
date = book.add_format({"num_format": "dd/mm/yy", "font_name": "Arial", "font_size": 10})
plain = book.add_format({"font_name": "Arial", "font_size": 10})
head = book.add_format({"bold": True, "font_color": "#FFFFFF", "bg_color": "#000080", "font_name": "Arial"})
total = book.add_format({"bold": True, "num_format": "#,##0.00", "font_name": "Arial", "font_size": 10})
sheet.set_column(0, 0, 20)
sheet.set_column(1, 4, 14)
for c, name in enumerate(["CLIENTE", "VALOR", "DATA", "CIDADE", "SALDO"]):
    sheet.write_string(0, c, name, head)
day = datetime.date(2026, 12, 25)
for r in range(1, rows + 1):
    sheet.write_string(r, 0, "Cliente %d" % r, plain)
    sheet.write_number(r, 1, r * 1.25, money)
    sheet.write_datetime(r, 2, day, date)
    sheet.write_string(r, 3, "Cidade %d" % (r % 97), plain)
    sheet.write_number(r, 4, r * 0.5, total if r % 10 == 0 else money)
book.close()
