# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# window-texts.json in the current folder of the build: the windows'
# description (WindowTexts.h), written by a program of this build, run by the
# command given as arguments where it needs one. Sets window_texts to its
# path.
function(mirelo_window_texts)
  add_executable(window_texts "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WindowTexts.cpp"
                              "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WindowTexts.h")
  target_link_libraries(window_texts PRIVATE trainer)
  set(file "${CMAKE_CURRENT_BINARY_DIR}/window-texts.json")
  add_custom_command(OUTPUT "${file}" COMMAND ${ARGN} $<TARGET_FILE:window_texts> "${file}"
                     DEPENDS window_texts VERBATIM)
  add_custom_target(window_texts_json ALL DEPENDS "${file}")
  set(window_texts "${file}" PARENT_SCOPE)
endfunction()
