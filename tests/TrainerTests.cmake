# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The trainer's GoogleTest suites as one program, trainer_tests, in the
# current folder of the build: the same sources for the desktop, for Windows
# (under Wine) and for the page (in Node.js). They read the table of spoken
# tasks, SpokenTasks.h, which SpokenTasks.cmake writes into that folder.
function(mirelo_trainer_tests)
  set(here "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
  add_executable(trainer_tests
    "${here}/ExactScore.h"
    "${here}/FakeWindow.h"
    "${here}/UmwandlungenTest.cpp"
    "${here}/BenotungTest.cpp"
    "${here}/TastenfeldTest.cpp"
    "${here}/TrainerTest.cpp"
    "${here}/VorwahlTest.cpp"
    "${here}/WindowDescriptionTest.cpp"
    "${here}/ForTheEar.h"
  )
  target_link_libraries(trainer_tests PRIVATE trainer GTest::gtest_main)
  target_include_directories(trainer_tests PRIVATE "${CMAKE_CURRENT_BINARY_DIR}")
endfunction()
