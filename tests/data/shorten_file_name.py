#!/usr/bin/env python3
"""Worked ShortenFileName rows: the expected values of
tests/foundation/recent_files_test.cpp. Run it with python3; it prints the
rows the test hard-codes.

The rule, with positions counted from 1 and sep the path separator:
1. MaxLen is at least 20; a name of at most MaxLen characters stays.
2. First is the position of the first sep; for a name beginning with two
   of them (a server) it is the sep that ends the server name. Last is the
   position of the last sep.
3. When Last - First > 5: Keep = max(MaxLen - 4 + Last - len, First), and
   the name becomes its first Keep characters, "..." and the rest from Last.
4. When still too long and holding a ".", with Dot the last one: the first
   MaxLen - (len - Dot) - 3 characters (none when that is negative), "..."
   and what follows Dot.

It first checks itself on the three Windows names whose results are stated
with the rule, then prints the same names transposed to "/" paths (the
drive "C:" dropped, so the root "/" stands where "C:\\" stood).
"""


def shorten(name, max_len, sep):
    max_len = max(max_len, 20)
    if len(name) <= max_len:
        return name
    first = name.find(sep) + 1
    if first == 1 and name.startswith(sep * 2):
        end = name.find(sep, 2)
        if end >= 0:
            first = end + 1
    last = name.rfind(sep) + 1
    if last - first > 5:
        keep = max(max_len - 4 + last - len(name), first)
        name = name[:keep] + "..." + name[last - 1:]
    dot = name.rfind(".") + 1
    if len(name) > max_len and dot > 0:
        name = name[:max(max_len - (len(name) - dot) - 3, 0)] + "..." + name[dot:]
    return name


WINDOWS = [
    ("C:\\Program Files\\Maker\\Data\\Books\\roads.vgb", 30, "C:\\Program Files\\...\\roads.vgb"),
    ("C:\\Data\\AVeryLongFileNameForTheRoadBook.vgb", 30, "C:\\Data\\AVeryLongFileNam...vgb"),
    ("\\\\server\\share\\folder\\sub\\file.vgb", 20, "\\\\server\\...\\f...vgb"),
]

ROWS = [
    ("/Program Files/Maker/Data/Books/roads.vgb", 30),
    ("/Data/AVeryLongFileNameForTheRoadBook.vgb", 30),
    ("//server/share/folder/sub/file.vgb", 20),
    ("//server/share/folder/sub/file.vgb", 10),
    ("/short/name.vgb", 20),
    ("/a/b/c/d/e/f/g/h/name.averyveryverylongextension", 20),
]

for name, max_len, expected in WINDOWS:
    assert shorten(name, max_len, "\\") == expected, (name, shorten(name, max_len, "\\"))

for name, max_len in ROWS:
    result = shorten(name, max_len, "/")
    print(f'{{"{name}", {max_len}, "{result}"}},  // {len(result)} characters')
