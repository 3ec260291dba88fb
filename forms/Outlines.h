// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Outlines of check boxes, text fields and buttons that stand out from the
// window's face by 3 : 1 at least, in a light, a dark or a high-contrast
// palette. The application's style is kept where its own outlines do so;
// where they do not (Fusion draws them as the face darkened by 40 %, 1.2 : 1
// on a dark face and 2 : 1 on its own light one), an outline in a colour
// between text and face that reaches 3 : 1 is drawn over them.
void outlineControls();
