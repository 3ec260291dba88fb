#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the version resource back from the built mirelo.exe.

    windows_version_test.py MIRELO_EXE VERSION   (VERSION e.g. 1.0.4)

German (0407) with code page 1252; file version VERSION.0 in the fixed part
and as text; product version VERSION.0 in the fixed part and "1.0.0.0" as
text; the other text fields empty; a GUI program with an icon.
"""
import sys

import pefile


def main() -> int:
    exe, version = sys.argv[1], sys.argv[2]
    numbers = [int(part) for part in version.split(".")] + [0]
    pe = pefile.PE(exe)
    failures = []

    def expect(what, actual, wanted):
        if actual != wanted:
            failures.append(f"{what}: {actual!r}, expected {wanted!r}")

    expect("subsystem", pe.OPTIONAL_HEADER.Subsystem, pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"])
    fixed = pe.VS_FIXEDFILEINFO[0]
    expect("file version (fixed)", [fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
                                    fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF], numbers)
    expect("product version (fixed)", [fixed.ProductVersionMS >> 16, fixed.ProductVersionMS & 0xFFFF,
                                       fixed.ProductVersionLS >> 16, fixed.ProductVersionLS & 0xFFFF], numbers)

    tables = [table for info in pe.FileInfo[0] if info.Key == b"StringFileInfo" for table in info.StringTable]
    expect("string tables", [t.LangID for t in tables], [b"040704E4"])
    strings = {k.decode(): v.decode() for k, v in tables[0].entries.items()} if tables else {}
    expect("FileVersion", strings.get("FileVersion"), version + ".0")
    expect("ProductVersion", strings.get("ProductVersion"), "1.0.0.0")
    others = {k: v for k, v in strings.items() if k not in ("FileVersion", "ProductVersion") and v}
    expect("other text fields", others, {})
    translations = [var.entry for info in pe.FileInfo[0] if info.Key == b"VarFileInfo" for var in info.Var]
    expect("translation", [{k: v.decode() if isinstance(v, bytes) else v for k, v in t.items()} for t in translations],
           [{b"Translation": "0x0407 0x04e4"}])

    icons = [entry for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries
             if entry.id == pefile.RESOURCE_TYPE["RT_GROUP_ICON"]]
    expect("icon groups", len(icons), 1)

    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if not failures:
        print(f"{exe}: version resource {version}.0, German 0407/1252, GUI program with icon")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
