#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the Windows packages carry: every licence notice, in the zip and in
the MSI's file table, and hardened PE files: ASLR (DYNAMIC_BASE with
HIGH_ENTROPY_VA), DEP (NX_COMPAT), no section both writable and executable,
and the stack protector linked in rather than a further DLL.

    windows_packages_test.py ZIP MSI MIRELO_EXE NM

MIRELO_EXE is the program as built, with its symbols; NM the MinGW-w64 nm.
"""

import io
import subprocess
import sys
import zipfile

import pefile

NOTICES = [
    "LICENSE.txt",
    "licenses/README.txt",
    "licenses/Qt/LGPL-3.0-only.txt",
    "licenses/Qt/GPL-3.0-only.txt",
    "licenses/Qt/THIRD-PARTY.txt",
    "licenses/GCC/copyright.txt",
    "licenses/GCC/GPL-3.0.txt",
    "licenses/MinGW-w64/copyright.txt",
]

DYNAMIC_BASE = 0x0040
HIGH_ENTROPY_VA = 0x0020
NX_COMPAT = 0x0100
WRITE = 0x80000000
EXECUTE = 0x20000000

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def main():
    zip_path, msi_path = sys.argv[1], sys.argv[2]
    with zipfile.ZipFile(zip_path) as archive:
        names = archive.namelist()
        top = names[0].split("/", 1)[0]
        inside = {n.split("/", 1)[1] for n in names if "/" in n}
        for notice in NOTICES:
            if notice not in inside:
                fail(f"zip lacks {notice}")
        third_party = sorted({n.split("/")[3] for n in inside if n.startswith("licenses/Qt/third-party/")})
        if len(third_party) < 5:
            fail(f"only {len(third_party)} third-party notices of Qt: {third_party}")
        summary = archive.read(f"{top}/licenses/Qt/THIRD-PARTY.txt").decode("utf-8")
        for ident in third_party:
            if f"Id: {ident}" not in summary:
                fail(f"THIRD-PARTY.txt does not list {ident}")
        readme = archive.read(f"{top}/licenses/README.txt").decode("utf-8")
        if "snapshot.debian.org/package/qt6-base/" not in readme or "build-qt-windows.sh" not in readme:
            fail("README.txt does not say where Qt's source is and how to rebuild the DLLs")

        pe_files = [n for n in names if n.lower().endswith((".exe", ".dll"))]
        for name in pe_files:
            pe = pefile.PE(data=archive.read(name), fast_load=True)
            flags = pe.OPTIONAL_HEADER.DllCharacteristics
            for flag, label in ((DYNAMIC_BASE, "DYNAMIC_BASE"), (HIGH_ENTROPY_VA, "HIGH_ENTROPY_VA"),
                                (NX_COMPAT, "NX_COMPAT")):
                if not flags & flag:
                    fail(f"{name}: no {label}")
            for section in pe.sections:
                if section.Characteristics & WRITE and section.Characteristics & EXECUTE:
                    section_name = section.Name.rstrip(b"\0").decode()
                    fail(f"{name}: section {section_name} is writable and executable")
            if name.endswith("/mirelo.exe"):
                pe.parse_data_directories()
                imported = {entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT}
                if "libssp-0.dll" in imported:
                    fail("mirelo.exe needs libssp-0.dll")

    # The stack protector's guard and handler, linked into the program itself.
    symbols = subprocess.run([sys.argv[4], sys.argv[3]], check=True, capture_output=True, text=True).stdout
    defined = {line.split()[-1] for line in symbols.splitlines() if len(line.split()) == 3}
    for symbol in ("__stack_chk_fail", "__stack_chk_guard"):
        if symbol not in defined:
            fail(f"mirelo.exe has no {symbol}: built without the stack protector")

    files = subprocess.run(["msiinfo", "export", msi_path, "File"], check=True, capture_output=True,
                           text=True).stdout.splitlines()[3:]
    # FileName is "SHORT~1.TXT|LongName.txt" where the two differ.
    in_msi = {line.split("\t")[2].split("|")[-1] for line in files}
    for notice in NOTICES:
        base = notice.rsplit("/", 1)[-1]
        if base not in in_msi:
            fail(f"MSI lacks {notice}")

    if failures:
        sys.exit(1)
    print(f"zip and MSI carry {len(NOTICES)} notices and {len(third_party)} third-party notices of Qt; "
          f"{len(pe_files)} PE files with ASLR and DEP, none writable and executable")


if __name__ == "__main__":
    main()
