# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A braille display of one line for BRLTTY's virtual driver (vr), played
by the screen reader's tests.

    braille_display.py SOCKET CELLS LOG KEYS

Connects to the driver, which listens on the Unix socket SOCKET, says how
many cells the line has, and writes each line the driver shows into LOG,
one a line: the time it came (seconds of the monotonic clock) and, after a
tab, the line's text, all its cells. Each line written
into the named pipe KEYS is passed to the driver as a key of the display
("FWINRT" pans right, "LNDN" goes a line down), as a reader presses them.
"""

import os
import select
import socket
import sys
import time


def connect(path, seconds=30):
    # The driver creates its socket once BRLTTY has started.
    deadline = time.monotonic() + seconds
    while True:
        try:
            connection = socket.socket(socket.AF_UNIX)
            connection.connect(path)
            return connection
        except OSError:
            connection.close()
            if time.monotonic() > deadline:
                raise
            time.sleep(0.05)


def unquote(text):
    # A string of the protocol: in double quotes, with \\, \" and \Xhh.
    text = text.strip()
    if text.startswith('"') and text.endswith('"'):
        text = text[1:-1]
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            if text[i + 1] in "xX" and i + 4 <= len(text):
                out.append(chr(int(text[i + 2:i + 4], 16)))
                i += 4
                continue
            out.append(text[i + 1])
            i += 2
            continue
        out.append(text[i])
        i += 1
    return "".join(out)


def main():
    path, cells, log_path, keys_path = sys.argv[1:5]
    connection = connect(path)
    connection.sendall(f"cells {int(cells)}\n".encode())
    # Opened for writing too, so that the pipe never reads as closed between
    # two writers.
    keys = os.open(keys_path, os.O_RDWR | os.O_NONBLOCK)
    received, pressed = b"", b""
    with open(log_path, "w", buffering=1, encoding="utf-8") as log:
        while True:
            ready, _, _ = select.select([connection, keys], [], [])
            if keys in ready:
                pressed += os.read(keys, 4096)
                *whole, pressed = pressed.split(b"\n")
                for key in whole:
                    if key.strip():
                        connection.sendall(key.strip() + b"\n")
            if connection in ready:
                data = connection.recv(4096)
                if not data:
                    return
                received += data
                *whole, received = received.split(b"\n")
                for line in whole:
                    line = line.decode("utf-8", "replace").rstrip("\r")
                    if line.startswith("Visual "):
                        log.write(f"{time.monotonic():.3f}\t{unquote(line[7:])}\n")


if __name__ == "__main__":
    main()
