#!/usr/bin/python3
"""Prints what an .xlsx workbook holds, one fact a line, read with openpyxl
(independently of the program that wrote it):

  sheet <index> <name> [active]
  landscape <index>
  freeze <index> <top-left cell of the scrolling pane>
  merged <index> <range>
  cell <index> <cell> <s|n> <value> [bold] [fill=<ARGB>] [border=<LTBR>]
       [h=<horizontal>] [v=<vertical>] [wrap]

A border side is its letter when the side is thin, '-' when it has none.
Exit status 3 when openpyxl is missing.
"""
import sys

try:
    import openpyxl
except ImportError:
    sys.exit(3)


def side(s, letter):
    if s is None or s.style is None:
        return "-"
    return letter if s.style == "thin" else "?"


def describe(index, c):
    parts = ["cell", str(index), c.coordinate]
    if c.value is None:
        parts += ["-", "-"]
    elif c.data_type == "n":
        parts += ["n", repr(float(c.value))]
    else:
        parts += ["s", str(c.value).replace(" ", "\u2423")]
    if c.font is not None and c.font.b:
        parts.append("bold")
    if c.fill is not None and c.fill.fill_type == "solid":
        parts.append("fill=" + str(c.fill.fgColor.rgb))
    b = c.border
    lines = side(b.left, "L") + side(b.top, "T") + side(b.bottom, "B") + side(b.right, "R")
    if lines != "----":
        parts.append("border=" + lines)
    if c.alignment.horizontal:
        parts.append("h=" + c.alignment.horizontal)
    if c.alignment.vertical:
        parts.append("v=" + c.alignment.vertical)
    if c.alignment.wrap_text:
        parts.append("wrap")
    return " ".join(parts)


def main(path):
    book = openpyxl.load_workbook(path)
    for index, ws in enumerate(book.worksheets, 1):
        print("sheet", index, ws.title, "active" if book.active is ws else "")
        if ws.page_setup.orientation == "landscape":
            print("landscape", index)
        if ws.freeze_panes:
            print("freeze", index, ws.freeze_panes)
        for m in sorted(str(r) for r in ws.merged_cells.ranges):
            print("merged", index, m)
        for row in ws.iter_rows():
            for c in row:
                line = describe(index, c)
                if not line.endswith(" - -"):
                    print(line)


if __name__ == "__main__":
    main(sys.argv[1])
