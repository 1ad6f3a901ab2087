# Writes the two default column layouts of the book window's point grids as
# the settings store them: per column kind (31 of them) Visible, Editable,
# Width as a little-endian 32-bit integer, Order.
# Run: python3 column_layouts.py   (rewrites station_columns.bin and
# survey_point_columns.bin)
import struct

# Kind: (shown in the stations grid, shown in the survey-points grid, editable)
FLAGS = [
    (1, 1, 1), (1, 1, 1), (1, 1, 1), (0, 0, 1), (1, 1, 1), (0, 0, 1),  # Номер .. Обр. верт. угол
    (1, 0, 1), (1, 1, 1), (0, 0, 1),                                    # heights
] + [(0, 0, 0)] * 15 + [                                                # Fa .. Dh испр.
    (1, 1, 0), (1, 1, 0), (1, 1, 0),                                    # X, Y, H
    (1, 0, 0), (1, 0, 0), (1, 0, 0),                                    # X, Y, H увяз.
    (0, 0, 1),                                                          # Тип
]
assert len(FLAGS) == 31


def layout(column):
    out = b""
    for kind, flags in enumerate(FLAGS):
        order = 31 if column == 1 and kind == 30 else kind
        out += struct.pack("<BBiB", flags[column], flags[2], -1, order)
    assert len(out) == 217
    return out


with open("station_columns.bin", "wb") as f:
    f.write(layout(0))
with open("survey_point_columns.bin", "wb") as f:
    f.write(layout(1))
