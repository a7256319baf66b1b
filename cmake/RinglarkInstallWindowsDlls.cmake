# Install-time script: copies into the install prefix the DLLs that RINGLARK_EXECUTABLE and
# RINGLARK_PLUGINS import, directly or through each other, found in RINGLARK_DLL_FOLDERS; what
# none of them holds comes with Windows (kernel32.dll, ...).
#
# CMake looks a Windows import up by its lower-cased name, which a case-sensitive file system
# does not find ("qt6core.dll" for Qt6Core.dll): it searches a folder of lower-case links instead
# (RINGLARK_DLL_LINKS) and installs what they point at, under the file's own name.
set(links ${RINGLARK_DLL_LINKS})
file(REMOVE_RECURSE ${links})
file(MAKE_DIRECTORY ${links})
foreach(folder IN LISTS RINGLARK_DLL_FOLDERS)
  file(GLOB dlls LIST_DIRECTORIES false "${folder}/*.dll")
  foreach(dll IN LISTS dlls)
    get_filename_component(name ${dll} NAME)
    string(TOLOWER ${name} lower)
    if(NOT EXISTS ${links}/${lower})
      file(CREATE_LINK ${dll} ${links}/${lower} SYMBOLIC)
    endif()
  endforeach()
endforeach()

set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${RINGLARK_OBJDUMP})
file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${RINGLARK_EXECUTABLE}
  LIBRARIES ${RINGLARK_PLUGINS}
  DIRECTORIES ${links}
  RESOLVED_DEPENDENCIES_VAR found
  UNRESOLVED_DEPENDENCIES_VAR system_dlls)
message(STATUS "Left to Windows: ${system_dlls}")
foreach(link IN LISTS found)
  file(REAL_PATH ${link} dll)
  file(INSTALL ${dll} DESTINATION ${CMAKE_INSTALL_PREFIX})
endforeach()
