# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The protections Debian builds its own programs with (dpkg-buildflags with
# hardening=+all): stack protector, _FORTIFY_SOURCE, stack clash protection,
# control-flow protection, full RELRO with immediate binding, PIE. The
# sanitizer and fuzz builds keep their own flags. On Windows the stack
# protector and FORTIFY, with MinGW-w64's libssp linked in statically, so that
# no further DLL has to go along.

if(MIRELO_SANITIZE OR MIRELO_FUZZ OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  return()
endif()

# _FORTIFY_SOURCE needs the optimiser; a Debug build would only warn.
set(fortify $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)

if(WIN32)
  add_compile_options(-fstack-protector-strong)
  add_compile_definitions(${fortify})
  link_libraries(-l:libssp.a)
  return()
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection)
add_compile_definitions(${fortify})
add_link_options(-pie -Wl,-z,relro -Wl,-z,now)
