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
add_dependencies(trainer windows_runtime)

# The packages: a portable zip and an MSI, both from the installed folder.
set(stage "${PROJECT_BINARY_DIR}/stage")
set(portable "mirelo-${MIRELO_VERSION_TEXT}-win64")
set(MIRELO_ZIP_FILE "${PROJECT_BINARY_DIR}/${portable}.zip")
set(MIRELO_MSI_FILE "${PROJECT_BINARY_DIR}/mirelo-${MIRELO_VERSION_TEXT}-x64.msi")
configure_file("${PROJECT_SOURCE_DIR}/resources/mirelo.wxs.in" "${PROJECT_BINARY_DIR}/mirelo.wxs" @ONLY)
find_program(WIXL wixl)
find_program(WIXL_HEAT wixl-heat)
if(WIXL AND WIXL_HEAT)
  # Qt's and MinGW's DLLs come with their symbols; --strip reaches only our
  # own targets.
  add_custom_command(
    OUTPUT "${MIRELO_ZIP_FILE}" "${MIRELO_MSI_FILE}"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${stage}"
    COMMAND "${CMAKE_COMMAND}" --install "${PROJECT_BINARY_DIR}" --prefix "${stage}/${portable}"
    COMMAND sh -c "find '${stage}' -name '*.dll' -o -name '*.exe' | xargs '${CMAKE_STRIP}' --strip-unneeded"
    COMMAND "${CMAKE_COMMAND}" -E chdir "${stage}" "${CMAKE_COMMAND}" -E tar cf "${MIRELO_ZIP_FILE}" --format=zip
            "${portable}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${PROJECT_SOURCE_DIR}/resources/mirelo.ico" "${stage}/mirelo.ico"
    COMMAND sh -c "cd '${stage}' && find '${portable}' -type f | LC_ALL=C sort | '${WIXL_HEAT}' -p '${portable}/' --win64 --directory-ref INSTALLDIR --component-group MireloFiles --var var.SourceDir > files.wxs"
    COMMAND "${CMAKE_COMMAND}" -E chdir "${stage}" "${WIXL}" --arch x64 -D Win64=yes -D "SourceDir=${portable}"
            -o "${MIRELO_MSI_FILE}" "${PROJECT_BINARY_DIR}/mirelo.wxs" files.wxs
    DEPENDS mirelo windows_runtime "${PROJECT_BINARY_DIR}/mirelo.wxs"
    COMMENT "Packing ${portable}.zip and mirelo-${MIRELO_VERSION_TEXT}-x64.msi"
    VERBATIM)
  add_custom_target(windows_packages ALL DEPENDS "${MIRELO_ZIP_FILE}" "${MIRELO_MSI_FILE}")
else()
  message(STATUS "No MSI: install wixl (msitools) to build it")
endif()
