# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Finds what the tests and benchmarks need and lists in
# MIRELO_MISSING_TEST_PACKAGES the Debian packages that are missing.
set(MIRELO_MISSING_TEST_PACKAGES "")

find_package(Qt6 QUIET COMPONENTS Test)
if(NOT Qt6Test_FOUND)
  list(APPEND MIRELO_MISSING_TEST_PACKAGES qt6-base-dev)
endif()
# Qt6::GuiPrivate, which the window tests use, is defined with Qt's Gui
# whether or not its headers (qt6-base-private-dev) are there.
if(NOT CMAKE_CROSSCOMPILING
   AND NOT EXISTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS}/QtGui/${Qt6Gui_VERSION}/QtGui/private/qguiapplication_p.h")
  list(APPEND MIRELO_MISSING_TEST_PACKAGES qt6-base-private-dev)
endif()

if(CMAKE_CROSSCOMPILING)
  # No GoogleTest is packaged for the target; Debian's libgtest-dev ships its
  # source, which is built here with the cross compiler.
  if(EXISTS /usr/src/googletest/CMakeLists.txt)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${PROJECT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  else()
    list(APPEND MIRELO_MISSING_TEST_PACKAGES libgtest-dev)
  endif()
else()
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    list(APPEND MIRELO_MISSING_TEST_PACKAGES libgtest-dev)
  endif()
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    list(APPEND MIRELO_MISSING_TEST_PACKAGES libbenchmark-dev)
  endif()
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(XCB QUIET IMPORTED_TARGET xcb)
  endif()
  if(NOT XCB_FOUND)
    list(APPEND MIRELO_MISSING_TEST_PACKAGES pkg-config libxcb1-dev)
  endif()
endif()
list(JOIN MIRELO_MISSING_TEST_PACKAGES " " MIRELO_MISSING_TEST_PACKAGES)
