# What the Windows zip holds beside ringlark.exe: the DLLs it and Qt's plugins link, found from
# their import tables; the plugins Qt loads at run time (the Windows platform, the native style);
# Qt's Chinese translation; a qt.conf that points Qt at them; and a short README.txt.
install(TARGETS ringlark RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

# The folders that hold the DLLs: bin/ of every prefix the libraries were found in, and the
# compiler's runtime.
set(dll_folders "")
foreach(prefix ${CMAKE_FIND_ROOT_PATH} ${CMAKE_PREFIX_PATH})
  list(APPEND dll_folders ${prefix}/bin)
endforeach()
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(runtime_folder ${runtime_path} DIRECTORY)
  list(APPEND dll_folders ${runtime_folder})
endforeach()
list(REMOVE_DUPLICATES dll_folders)
find_program(RINGLARK_OBJDUMP NAMES ${CMAKE_CXX_COMPILER_TARGET}-objdump x86_64-w64-mingw32-objdump objdump REQUIRED)

install(CODE "
  set(RINGLARK_EXECUTABLE \"$<TARGET_FILE:ringlark>\")
  set(RINGLARK_PLUGINS \"$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>;$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>\")
  set(RINGLARK_DLL_FOLDERS \"${dll_folders}\")
  set(RINGLARK_OBJDUMP \"${RINGLARK_OBJDUMP}\")
  set(RINGLARK_DLL_LINKS \"${CMAKE_CURRENT_BINARY_DIR}/dll-names\")
")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/RinglarkInstallWindowsDlls.cmake)

install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_zh_CN.qm DESTINATION translations)
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/qt.conf CONTENT "[Paths]
Prefix = .
Plugins = .
Translations = translations
")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qt.conf DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/assets/windows/README.txt DESTINATION .)
