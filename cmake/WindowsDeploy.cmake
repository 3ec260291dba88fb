# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What mirelo.exe needs beside it on Windows, for the build tree and for the
# installed folder: the Qt DLLs, the windows platform and native style
# plugins, the MinGW runtime and Qt's German texts. A cross build has no
# windeployqt; these rules are its stand-in.

set(runtime_dlls)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The compiler does not know where ${dll} is")
  endif()
  list(APPEND runtime_dlls "${path}")
endforeach()

# The same file on every platform; the host's Qt has it.
find_file(MIRELO_QTBASE_DE qtbase_de.qm PATHS /usr/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT MIRELO_QTBASE_DE)
  message(FATAL_ERROR "qtbase_de.qm not found: install qt6-translations-l10n")
endif()

set(qt_dlls $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>)
set(platform_plugin $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
# The native style: "windowsvista" in its own plugin up to Qt 6.6, then
# together with "windows11" in the modern one.
if(TARGET Qt6::QModernWindowsStylePlugin)
  set(style_plugin $<TARGET_FILE:Qt6::QModernWindowsStylePlugin>)
else()
  set(style_plugin $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)
endif()

install(FILES ${qt_dlls} ${runtime_dlls} DESTINATION .)
install(FILES ${platform_plugin} DESTINATION platforms)
install(FILES ${style_plugin} DESTINATION styles)
install(FILES "${MIRELO_QTBASE_DE}" DESTINATION translations)

# The build tree: the tests need QtTest as well.
set(bin "${PROJECT_BINARY_DIR}/bin")
add_custom_target(windows_runtime
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${bin}/platforms" "${bin}/styles" "${bin}/translations"
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${qt_dlls} ${runtime_dlls}
          "$<$<TARGET_EXISTS:Qt6::Test>:$<TARGET_FILE:Qt6::Test>>" "${bin}"
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${platform_plugin} "${bin}/platforms"
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${style_plugin} "${bin}/styles"
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${MIRELO_QTBASE_DE}" "${bin}/translations"
  COMMAND_EXPAND_LISTS
  VERBATIM)
add_dependencies(mirelo windows_runtime)

# What the packages must carry beside the program: Mirelo's licence, Qt's
# licences and the notices of the third-party code compiled into the shipped
# Qt DLLs, the GCC runtime's and MinGW-w64's notices, and a note on the Qt
# source used and how to rebuild those DLLs.
get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
set(licenses "${PROJECT_BINARY_DIR}/licenses")
file(REMOVE_RECURSE "${licenses}")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
execute_process(COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/scripts/qt-notices.py" "${qt_prefix}" "${licenses}"
                RESULT_VARIABLE notices_failed)
if(notices_failed)
  message(FATAL_ERROR "The Qt licence notices could not be written; rebuild Qt with scripts/build-qt-windows.sh")
endif()
file(GLOB qt_dsc "${qt_prefix}/source/qt6-base_*.dsc")
get_filename_component(qt_dsc "${qt_dsc}" NAME)
string(REGEX REPLACE "^qt6-base_(.*)[.]dsc$" "\\1" QT_DEBIAN_VERSION "${qt_dsc}")
# The Debian packages the runtime DLLs come from carry their notices.
foreach(pair "GCC;libstdc[+][+]-6[.]dll" "MinGW-w64;libwinpthread-1[.]dll")
  list(GET pair 0 name)
  list(GET pair 1 pattern)
  set(dlls ${runtime_dlls})
  list(FILTER dlls INCLUDE REGEX "${pattern}$")
  file(REAL_PATH "${dlls}" dll)
  execute_process(COMMAND dpkg -S "${dll}" OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE ":.*" "" owner "${owner}")
  file(MAKE_DIRECTORY "${licenses}/${name}")
  file(COPY_FILE "/usr/share/doc/${owner}/copyright" "${licenses}/${name}/copyright.txt")
endforeach()
file(COPY_FILE /usr/share/common-licenses/GPL-3 "${licenses}/GCC/GPL-3.0.txt")
configure_file("${PROJECT_SOURCE_DIR}/resources/licenses-README.txt.in" "${licenses}/README.txt" @ONLY NEWLINE_STYLE CRLF)
install(DIRECTORY "${licenses}/" DESTINATION licenses)
install(FILES "${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt" DESTINATION . RENAME LICENSE.txt)

# The packages: a portable zip and an MSI, both from the installed folder.
set(stage "${PROJECT_BINARY_DIR}/stage")
set(portable "mirelo-${MIRELO_VERSION_TEXT}-win64")
set(MIRELO_ZIP_FILE "${PROJECT_BINARY_DIR}/${portable}.zip")
set(MIRELO_MSI_FILE "${PROJECT_BINARY_DIR}/mirelo-${MIRELO_VERSION_TEXT}-x64.msi")
# The product code belongs to the version and the feedback address: the same
# package, the same code. A school's own build of a version (another
# address) has a code of its own, and so replaces the published package of
# that version, or is replaced by it, rather than being refused.
set(product "product-${PROJECT_VERSION}")
if(NOT MIRELO_FEEDBACK_ADDRESS STREQUAL MIRELO_PUBLISHED_FEEDBACK_ADDRESS)
  string(APPEND product "-${MIRELO_FEEDBACK_ADDRESS}")
endif()
string(UUID MIRELO_PRODUCT_CODE NAMESPACE 0A49C362-8908-42F9-8744-FF9F3E763B5C NAME "${product}" TYPE SHA1 UPPER)
configure_file("${PROJECT_SOURCE_DIR}/resources/mirelo.wxs.in" "${PROJECT_BINARY_DIR}/mirelo.wxs" @ONLY)
find_program(WIXL wixl)
find_program(WIXL_HEAT wixl-heat)
find_program(MSIBUILD msibuild)
find_program(FAKETIME faketime)
find_program(ZIP zip)
if(WIXL AND WIXL_HEAT AND MSIBUILD AND FAKETIME AND ZIP)
  add_custom_command(
    OUTPUT "${MIRELO_ZIP_FILE}" "${MIRELO_MSI_FILE}" "${PROJECT_BINARY_DIR}/SHA256SUMS"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${stage}"
    COMMAND "${CMAKE_COMMAND}" --install "${PROJECT_BINARY_DIR}" --prefix "${stage}/${portable}"
    COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${MIRELO_EPOCH}"
            "${PROJECT_SOURCE_DIR}/cmake/pack-windows.sh" "${stage}" "${portable}" "${MIRELO_ZIP_FILE}"
            "${MIRELO_MSI_FILE}" "${PROJECT_BINARY_DIR}/mirelo.wxs" "${PROJECT_SOURCE_DIR}/resources/mirelo.ico"
            "${CMAKE_STRIP}" "${MIRELO_VERSION_TEXT}" "${PROJECT_SOURCE_DIR}/scripts/sign-windows.sh"
    DEPENDS mirelo windows_runtime "${PROJECT_BINARY_DIR}/mirelo.wxs" "${PROJECT_SOURCE_DIR}/cmake/pack-windows.sh"
    COMMENT "Packing ${portable}.zip and mirelo-${MIRELO_VERSION_TEXT}-x64.msi"
    VERBATIM)
  add_custom_target(windows_packages ALL DEPENDS "${MIRELO_ZIP_FILE}" "${MIRELO_MSI_FILE}")
  # What is shipped, for the scripts (scripts/reproducible.sh): one path a
  # line, within the build folder.
  file(WRITE "${PROJECT_BINARY_DIR}/packages.txt"
       "bin/mirelo.exe\n${portable}.zip\nmirelo-${MIRELO_VERSION_TEXT}-x64.msi\n")
else()
  message(STATUS "No packages: install wixl and msibuild (msitools), faketime and zip to build them")
endif()
