// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Places a top-level window in the middle of the desktop, frame and title
// bar included, when it is first shown; later it stays where the pupil puts
// it. Where the frame is known only once the window manager has put it
// around the window (X11), the window is placed again as soon as it is.
// Where the compositor places windows itself (Wayland), nothing is done.
void centreOnFirstShow(QWidget* window);
