#!/usr/bin/python3
"""Reads a workbook written by the program with openpyxl and prints what a spreadsheet program would see, as JSON:
the first sheet's cells row by row (type, value, number format), whether each header cell is bold, the frozen
cell and the column widths. Money and other numbers come with their value in ten-thousandths, rounded exactly from
the decimal form the file holds. With --csv, reads a CSV file as a Russian spreadsheet program does (UTF-8 with a
byte order mark, ";" between cells) with Python's csv module and prints its rows and whether the mark was there."""
import csv
import json
import sys
from decimal import Decimal, ROUND_HALF_EVEN

import openpyxl


def cell_json(cell):
    value = cell.value
    if value is None:
        return None
    if isinstance(value, bool):
        return {"t": "b", "v": value}
    if isinstance(value, (int, float)):
        units = (Decimal(repr(value)) * 10000).quantize(Decimal(1), rounding=ROUND_HALF_EVEN)
        return {"t": "n", "v": repr(value), "units": str(units), "f": cell.number_format}
    if hasattr(value, "isoformat"):
        return {"t": "d", "v": value.isoformat(), "f": cell.number_format}
    return {"t": "s", "v": str(value)}


def main(path):
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    rows = [[cell_json(c) for c in row] for row in sheet.iter_rows()]
    header = [bool(c.font and c.font.b) for c in next(sheet.iter_rows(max_row=1), [])]
    widths = {}
    for key, dimension in sheet.column_dimensions.items():
        if dimension.width:
            for column in range(dimension.min or 0, (dimension.max or 0) + 1):
                widths[openpyxl.utils.get_column_letter(column)] = dimension.width
    json.dump({"rows": rows, "headerBold": header, "frozen": sheet.freeze_panes, "widths": widths},
              sys.stdout, ensure_ascii=False)


def main_csv(path):
    with open(path, "rb") as raw:
        bom = raw.read(3) == b"\xef\xbb\xbf"
    with open(path, encoding="utf-8-sig", newline="") as text:
        rows = list(csv.reader(text, delimiter=";", quotechar='"'))
    json.dump({"bom": bom, "rows": rows}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    if sys.argv[1] == "--csv":
        main_csv(sys.argv[2])
    else:
        main(sys.argv[1])
