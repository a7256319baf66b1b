# Installs the build into ROOT and lets appstreamcli check the metainfo file there: its fields,
# and that the desktop entry it names is installed too. Network checks (the screenshot's URL)
# are left out, so the test runs offline.
file(REMOVE_RECURSE ${ROOT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${ROOT}/usr
  OUTPUT_QUIET RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
if(NOT EXISTS ${ROOT}/usr/share/metainfo/io.github.ringlark.Ringlark.metainfo.xml)
  message(FATAL_ERROR "the metainfo file is not installed")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${ROOT} RESULT_VARIABLE valid)
if(NOT valid EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate-tree failed")
endif()
