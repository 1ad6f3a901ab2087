#!/usr/bin/env python3
"""Lists the values of a registry hive file, read with configparser alone:
one line "Key\\Path|Name=kind:data" per value, sorted. Used by
tests/platform/registry_test.cpp to check that the file is a plain INI file
that other tools can read.

The layout: QSettings writes a group path "A/B/C" as section [A] with the
option "B\\C" (top-level entries go to [General]) and writes any character
other than letters, digits, "_", "-" and "." as %XX or %UXXXX. Inside that,
each key name has "%", "/" and "\\" escaped as %25, %2F and %5C (a leading
"." as %2E); a value is the entry "." + its escaped name; the entry "%"
only marks an existing key.
"""

import configparser
import re
import sys


def unescape(text):
    def repl(m):
        return chr(int(m.group(1) or m.group(2), 16))
    return re.sub(r"%U([0-9A-Fa-f]{4})|%([0-9A-Fa-f]{2})", repl, text)


def unquote(value):
    if len(value) >= 2 and value[0] == '"' and value[-1] == '"':
        value = value[1:-1]
    return value.replace('\\"', '"').replace("\\\\", "\\")


def main(path):
    ini = configparser.ConfigParser(interpolation=None, strict=False)
    ini.optionxform = str
    ini.read(path, encoding="utf-8")
    lines = []
    for section in ini.sections():
        for option, value in ini.items(section, raw=True):
            parts = option.split("\\")
            if section != "General":
                parts.insert(0, section)
            parts = [unescape(p) for p in parts]
            entry = parts.pop()
            if not entry.startswith("."):
                continue
            keys = [unescape(p) for p in parts]
            lines.append("\\".join(keys) + "|" + unescape(entry[1:]) + "=" + unquote(value))
    for line in sorted(lines):
        print(line)


if __name__ == "__main__":
    main(sys.argv[1])
