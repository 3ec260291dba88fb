# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds of one commit give the same bytes wherever and whenever they run:
# every time stamp comes from SOURCE_DATE_EPOCH (by default the last commit's
# time), and the source and build folders do not show in the binaries.

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(MIRELO_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_package(Git QUIET)
  if(GIT_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
    execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                    OUTPUT_VARIABLE MIRELO_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT MIRELO_EPOCH)
    # A source tree without history: the time of its build system.
    file(TIMESTAMP "${PROJECT_SOURCE_DIR}/CMakeLists.txt" MIRELO_EPOCH "%s" UTC)
  endif()
endif()
set(ENV{SOURCE_DATE_EPOCH} "${MIRELO_EPOCH}")

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
endif()

# The linker takes a PE file's time stamp from SOURCE_DATE_EPOCH.
if(WIN32)
  set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${MIRELO_EPOCH}")
endif()

# CPack runs later, in an environment of its own.
set(MIRELO_CPACK_CONFIG "${PROJECT_BINARY_DIR}/CPackEpoch.cmake")
file(WRITE "${MIRELO_CPACK_CONFIG}" "set(ENV{SOURCE_DATE_EPOCH} \"${MIRELO_EPOCH}\")\n")
