#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the licence notices of the Qt DLLs that go along with mirelo.exe.

Qt lists the third-party code in its source in qt_attribution.json files.
A component's notice goes along when a source file of it was compiled into
one of the shipped libraries or plugins; which files those were, the Qt
build recorded (scripts/build-qt-windows.sh keeps ninja's dependency list
and Debian's source beside Qt).

    qt-notices.py QT_PREFIX OUTPUT_DIR
"""

import gzip
import json
import pathlib
import posixpath
import re
import sys
import tarfile

# The objects of what ships: Core, Gui, Widgets with the bundled libraries
# they link, the entry point linked into mirelo.exe, and the windows platform
# and native style plugins. Not QtTest, which only the tests use, nor the
# other plugins and support libraries Qt builds besides.
SHIPPED = re.compile(r"^src/(corelib|gui|widgets|3rdparty|entrypoint|plugins/platforms/windows|plugins/styles)/")


def compiled_files(deps_file):
    """Source files (relative to the Qt source) compiled into shipped objects."""
    files = set()
    shipped = False
    with gzip.open(deps_file, "rt", encoding="utf-8", errors="replace") as deps:
        for line in deps:
            if not line.strip():
                continue
            if not line.startswith(" "):
                target = line.split(":", 1)[0]
                shipped = bool(SHIPPED.match(target))
            elif shipped:
                path = line.strip()
                if not path.startswith("/") and not path.startswith(".."):
                    files.add(posixpath.normpath(path))
    return files


def entries(data):
    return data if isinstance(data, list) else [data]


def licence_files(entry):
    files = entry.get("LicenseFiles") or entry.get("LicenseFile") or []
    return [files] if isinstance(files, str) else list(files)


def names(field):
    """The file names of an attribution's "Files" or "Path": a string of
    names separated by blanks, or a list of such strings."""
    if isinstance(field, list):
        return [name for item in field for name in item.split()]
    return (field or "").split()


def main():
    prefix, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    source = prefix / "source"
    compiled = compiled_files(source / "compiled-files.txt.gz")
    if not compiled:
        sys.exit("qt-notices: no compiled files recorded in " + str(source))
    orig = next(source.glob("qt6-base_*.orig.tar.xz"))
    dsc = next(source.glob("qt6-base_*.dsc"))
    version = dsc.name[len("qt6-base_"):-len(".dsc")]

    with tarfile.open(orig) as tar:
        members = {m.name.split("/", 1)[1]: m for m in tar.getmembers() if "/" in m.name and m.isfile()}

        def read(path):
            return tar.extractfile(members[path]).read()

        qt_dir = out / "Qt"
        third = qt_dir / "third-party"
        third.mkdir(parents=True, exist_ok=True)
        # Qt's own licence: the LGPL, and the GPL it builds on.
        for name, candidates in (("LGPL-3.0-only.txt", ("LICENSES/LGPL-3.0-only.txt", "LICENSE.LGPL3")),
                                 ("GPL-3.0-only.txt", ("LICENSES/GPL-3.0-only.txt", "LICENSE.GPL3"))):
            found = next(c for c in candidates if c in members)
            (qt_dir / name).write_bytes(read(found))

        listed = []
        for path in sorted(p for p in members if p.endswith("qt_attribution.json")):
            folder = posixpath.dirname(path)
            # Some of them hold raw line breaks inside strings.
            for entry in entries(json.loads(read(path), strict=False)):
                if entry.get("QtUsage", "").startswith("Used in Qt Tests") or entry.get("Type") == "tool":
                    continue
                # "Files" names the files, "Path" a file or a folder (each a
                # string of names, or from Qt 6.8 on also a list); without
                # either, the component is all of the attribution's folder.
                named = names(entry.get("Files")) or names(entry.get("Path"))
                paths = [posixpath.normpath(posixpath.join(folder, f)) for f in named] or [folder]
                used = any(f == p or f.startswith(p + "/") for p in paths for f in compiled)
                if not used:
                    continue
                ident = entry.get("Id") or posixpath.basename(folder)
                for licence in licence_files(entry):
                    licence_path = posixpath.normpath(posixpath.join(folder, licence))
                    if licence_path in members:
                        target = third / ident
                        target.mkdir(exist_ok=True)
                        (target / posixpath.basename(licence_path)).write_bytes(read(licence_path))
                listed.append(entry | {"Id": ident})

    with open(qt_dir / "THIRD-PARTY.txt", "w", encoding="utf-8", newline="\r\n") as summary:
        summary.write(f"Third-party code in the Qt {version.split('+')[0]} libraries shipped with Mirelo\n")
        summary.write(f"(Debian source package qt6-base {version}). Licence texts are in third-party/<Id>/;\n")
        summary.write("a component without one states its licence here.\n\n")
        for entry in sorted(listed, key=lambda e: e["Id"].lower()):
            summary.write(f"{entry.get('Name', entry['Id'])} {entry.get('Version', '')}".rstrip() + "\n")
            summary.write(f"  Id: {entry['Id']}\n")
            summary.write(f"  License: {entry.get('License', '')}\n")
            copyright = entry.get("Copyright", "")
            if isinstance(copyright, list):
                copyright = "\n".join(copyright)
            for line in copyright.strip().splitlines():
                summary.write(f"  {line.strip()}\n")
            summary.write("\n")
    print(f"qt-notices: {len(listed)} third-party components of Qt {version}")


if __name__ == "__main__":
    main()
