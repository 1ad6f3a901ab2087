# Writes the DXF goldens from the group rules of the DXF writer, without
# the program's code: every drawing is listed here group by group.
# Run: python3 dxf_goldens.py   (rewrites empty.dxf, empty_binary.dxf and
# entities.dxf beside this script)
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
S, I, R = "s", "i", "r"  # string, 16-bit integer, real


def real_text(v, precision=6):
    if v == 0:
        return "0.0"
    t = "%.*f" % (precision, v)
    if "." in t:
        t = t.rstrip("0")
        if t.endswith("."):
            t += "0"
    return t


def ascii_dxf(groups):
    out = []
    for code, kind, value in groups:
        out.append("%3d" % code)
        if kind == S:
            out.append(value)
        elif kind == I:
            out.append("%6d" % value)
        else:
            out.append(real_text(value))
    return "".join(line + "\r\n" for line in out).encode("cp1251")


def binary_dxf(groups):
    out = bytearray(b"AutoCAD Binary DXF\r\n\x1a\x00")
    for code, kind, value in groups:
        c = code & 0xFFFF
        out += bytes([c]) if c < 256 else b"\xff" + struct.pack("<H", c)
        if kind == S:
            out += value.encode("cp1251") + b"\x00"
        elif kind == I:
            out += struct.pack("<H", value & 0xFFFF)
        else:
            out += struct.pack("<d", value)
    return bytes(out)


def point(code, xyz):
    return [(code, R, xyz[0]), (code + 10, R, xyz[1]), (code + 20, R, xyz[2])]


def vport(center=(0.5, 0.5), width=1.0, ratio=1.0):
    g = [(0, S, "TABLE"), (2, S, "VPORT"), (70, I, 1), (0, S, "VPORT"), (2, S, "*ACTIVE"), (70, I, 0),
         (10, R, 0.0), (20, R, 0.0), (11, R, 1.0), (21, R, 1.0), (12, R, center[0]), (22, R, center[1]),
         (13, R, 0.0), (23, R, 0.0), (14, R, 10.0), (24, R, 10.0), (15, R, 10.0), (25, R, 10.0)]
    g += point(16, (0, 0, 1)) + point(17, (0, 0, 0))
    g += [(40, R, width), (41, R, ratio), (42, R, 50.0), (43, R, 0.0), (44, R, 0.0), (50, R, 0.0), (51, R, 0.0),
          (71, I, 0), (72, I, 1000), (73, I, 1), (74, I, 3), (75, I, 0), (76, I, 0), (77, I, 0), (78, I, 0),
          (0, S, "ENDTAB")]
    return g


def drawing(header=(), tables=(), blocks=(), entities=()):
    g = [(0, S, "SECTION"), (2, S, "HEADER"), (9, S, "$DWGCODEPAGE"), (3, S, "ANSI_1251")] + list(header) + \
        [(0, S, "ENDSEC")]
    g += [(0, S, "SECTION"), (2, S, "TABLES")] + list(tables) + vport() + [(0, S, "ENDSEC")]
    g += [(0, S, "SECTION"), (2, S, "BLOCKS")] + list(blocks) + [(0, S, "ENDSEC")]
    g += [(0, S, "SECTION"), (2, S, "ENTITIES")] + list(entities) + [(0, S, "ENDSEC")]
    g += [(0, S, "SECTION"), (2, S, "OBJECTS"), (0, S, "ENDSEC"), (0, S, "EOF")]
    return g


def common(kind, layer, color=0, marker=None, linetype=None, elevation=0.0):
    g = [(0, S, kind), (8, S, layer)]
    if marker:
        g.append((100, S, marker))
    g.append((62, I, color))
    if linetype:
        g.append((6, S, linetype))
    g.append((38, R, elevation))
    return g


# The drawing of entities_test: the header variables of each kind, one
# entry per table with optional groups present and absent, a block, and
# one entity of each kind. Handles of ELLIPSE and SPLINE are the count of
# groups before them, plus one, in hexadecimal; they are filled in below.
header = [(9, S, "$UCSNAME"), (2, S, "Ход 1"), (9, S, "$LUNITS"), (70, I, 2), (9, S, "$ANGBASE"), (50, R, 12.5),
          (9, S, "$LIMMAX"), (10, R, 420.0), (20, R, 297.0), (9, S, "$EXTMIN"), (10, R, -1.5), (20, R, 2.0),
          (30, R, 0.0), (9, S, "$ACADMAINT")]
tables = [(0, S, "TABLE"), (2, S, "LAYER"), (5, S, "2"),
          (0, S, "LAYER"), (2, S, "Пикеты 1"), (6, S, "CONTINUOUS"), (62, I, 3), (61, I, 0), (70, I, 0),
          (0, S, "LAYER"), (2, S, "0"), (5, S, "10"), (100, S, "AcDbSymbolTableRecord"), (-1, S, "L0"),
          (62, I, -7), (61, I, 0), (70, I, 1), (0, S, "ENDTAB"),
          (0, S, "TABLE"), (2, S, "LTYPE"),
          (0, S, "LTYPE"), (2, S, "CONTINUOUS"), (3, S, "Solid line"), (72, I, 65),
          (0, S, "LTYPE"), (2, S, "DOT"), (70, I, 64), (72, I, 65), (0, S, "ENDTAB"),
          (0, S, "TABLE"), (2, S, "STYLE"),
          (0, S, "STYLE"), (2, S, "STANDARD"), (41, R, 1.0), (42, R, 0.2), (3, S, "txt"),
          (0, S, "STYLE"), (2, S, "BIG"), (70, I, 4), (40, R, 2.5), (50, R, 15.0), (71, I, 2), (4, S, "big.shx"),
          (0, S, "ENDTAB")]
blocks = [(0, S, "BLOCK"), (8, S, "0"), (2, S, "Знак_1"), (70, I, 0)] + point(10, (1, 2, 0)) + \
         [(3, S, "Знак_1"), (1, S, "")] + common("POINT", "0") + [(39, R, 0.0)] + point(10, (0, 0, 0)) + \
         [(50, R, 0.0), (0, S, "ENDBLK")]
entities = []
entities += common("", "Слой_1") + common("", "A")
entities += common("LINE", "A", color=1, linetype="DASHED") + [(39, R, 0.5)] + point(10, (1, 2, 3)) + \
    point(11, (4, 5, 6))
entities += common("RAY", "A") + [(39, R, 0.0)] + point(10, (0, 0, 0)) + point(11, (1, 0, 0))
entities += common("SOLID", "A") + [(39, R, 0.0)] + point(10, (0, 0, 0)) + point(11, (1, 0, 0)) + \
    point(12, (0, 1, 0)) + point(13, (1, 1, 0))
entities += common("TRACE", "A") + [(39, R, 0.0)] + point(10, (0, 0, 0)) + point(11, (2, 0, 0)) + \
    point(12, (0, 2, 0)) + point(13, (2, 2, 0))
entities += common("3DFACE", "A") + [(39, R, 0.0)] + point(10, (0, 0, 0)) + point(11, (1, 0, 1)) + \
    point(12, (0, 1, 1)) + point(13, (1, 1, 2))
entities += common("TEXT", "A") + [(39, R, 0.0)] + point(10, (10, 20, 0)) + point(11, (10, 20, 0)) + \
    [(40, R, 0.2), (1, S, "Пк 12"), (50, R, 90.0), (41, R, 1.0), (51, R, 0.0), (7, S, ""), (71, I, 4),
     (72, I, 0), (73, I, 1)]
entities += common("POINT", "A", elevation=2.5) + [(39, R, 0.0)] + point(10, (65.25, 12.5, 0)) + [(50, R, 0.0)]
entities += common("CIRCLE", "A") + [(39, R, 0.0)] + point(10, (5, 5, 0)) + [(40, R, 2.0)]
entities += common("ARC", "A") + [(39, R, 0.0)] + point(10, (5, 5, 0)) + [(40, R, 2.0), (50, R, 0.0), (51, R, 90.0)]
ellipse_at = len(entities)
entities += common("ELLIPSE", "A") + [(100, S, "AcDbEntity"), (100, S, "AcDbEllipse"), (5, S, None),
                                      (39, R, 0.0)] + point(10, (0, 0, 0)) + point(11, (3, 0, 0)) + \
    [(40, R, 0.5), (41, R, 0.0), (42, R, 6.283185307179586)]
entities += common("POLYLINE", "A") + [(39, R, 0.0), (66, I, 1), (10, R, 0.0), (20, R, 0.0), (30, R, 0.0),
                                       (70, I, 0), (40, R, 0.0), (41, R, 0.0), (71, I, 0), (72, I, 0), (73, I, 0),
                                       (74, I, 0), (75, I, 0)]
entities += common("VERTEX", "I") + point(10, (0, 0, 0)) + [(40, R, 0.0), (41, R, 0.0), (70, I, 0)]
entities += common("VERTEX", "A") + point(10, (1, 1, 1)) + [(40, R, 0.0), (41, R, 0.0), (70, I, 0)]
entities += [(0, S, "SEQEND")]
entities += common("LWPOLYLINE", "A")
entities += common("VERTEX", "A") + point(10, (7, 8, 9)) + [(40, R, 0.25), (41, R, 0.5), (70, I, 32)]
entities += common("INSERT", "A") + [(2, S, "Знак_1")] + point(10, (3, 4, 0)) + \
    [(41, R, 1.0), (42, R, 1.0), (43, R, 1.0), (50, R, 45.0), (70, I, 0), (71, I, 0), (44, R, 0.0), (45, R, 0.0)]
spline_at = len(entities)
entities += common("SPLINE", "A") + [(100, S, "AcDbEntity"), (100, S, "AcDbSpline"), (5, S, None), (70, I, 8),
                                     (71, I, 1), (72, I, 4), (73, I, 2), (74, I, 0), (42, R, 1e-10), (43, R, 1e-10),
                                     (44, R, 1e-10), (40, R, 0.0), (40, R, 0.0), (40, R, 1.0), (40, R, 1.0),
                                     (41, R, 0.5)] + point(10, (0, 0, 0)) + point(10, (4, 2, 0))
entities += common("DIMENSION", "A") + [(2, S, "_D1")] + point(10, (0, 0, 0)) + point(11, (2, 1, 0)) + \
    [(70, I, 0), (1, S, "")] + point(13, (0, 0, 0)) + point(14, (4, 0, 0)) + [(50, R, 0.0)]
entities += common("DIMENSION", "A") + [(2, S, "_D2")] + point(10, (0, 0, 0)) + point(11, (0, 0, 0)) + \
    [(70, I, 1), (1, S, "<>"), (3, S, "STANDARD")] + point(13, (0, 0, 0)) + point(14, (0, 0, 0)) + \
    [(50, R, 30.0)]
entities += common("LEADER", "A") + [(3, S, ""), (71, I, 1), (72, I, 0), (73, I, 3), (74, I, 0), (75, I, 0),
                                     (40, R, 2.5), (76, I, 2)] + point(10, (0, 0, 0)) + point(10, (5, 5, 0)) + \
    [(77, I, 0), (340, S, "")]
entities += common("LEADER", "A") + [(3, S, "STANDARD"), (71, I, 0), (72, I, 1), (73, I, 0), (74, I, 1),
                                     (75, I, 1), (40, R, 0.0), (41, R, 3.0), (76, I, 0), (77, I, 5), (340, S, "2A")]

full = drawing(header, tables, blocks, entities)
entities_start = full.index((2, S, "ENTITIES")) + 1
for at in (ellipse_at, spline_at):
    index = entities_start + at
    handle = full.index((5, S, None), index)
    full[handle] = (5, S, "%X" % (handle + 1))

with open(os.path.join(HERE, "empty.dxf"), "wb") as f:
    f.write(ascii_dxf(drawing()))
with open(os.path.join(HERE, "empty_binary.dxf"), "wb") as f:
    f.write(binary_dxf(drawing()))
with open(os.path.join(HERE, "entities.dxf"), "wb") as f:
    f.write(ascii_dxf(full))
