# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The table of tasks and their words (spoken-tasks.tsv), compiled into the
# tests that read it, in the native and the web build alike.
file(READ "${CMAKE_CURRENT_LIST_DIR}/spoken-tasks.tsv" MIRELO_SPOKEN_TASKS)
configure_file("${CMAKE_CURRENT_LIST_DIR}/SpokenTasks.h.in" "${CMAKE_CURRENT_BINARY_DIR}/SpokenTasks.h" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/spoken-tasks.tsv")
