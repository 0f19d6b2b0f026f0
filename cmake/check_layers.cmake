# The layering rule, checked by CTest (Layers.PlatformIncludesOnlyItsOwnLayers):
#   - the engine (src/platform/engine) includes only engine headers: it is the
#     base every other platform library builds on;
#   - the other platform libraries (src/platform/<kit>) include only platform
#     headers: no header of the system (app/, gui/, ar/, video/, scene/) or of
#     the runner (main/).
# System headers (<...>) are not checked. Run: cmake -DROOT=<source dir> -P this file.

if(NOT ROOT)
  message(FATAL_ERROR "check_layers: pass -DROOT=<source dir>")
endif()

set(violations "")
file(GLOB kits LIST_DIRECTORIES true ${ROOT}/src/platform/*)
foreach(kitDir ${kits})
  if(NOT IS_DIRECTORY ${kitDir})
    continue()
  endif()
  get_filename_component(kit ${kitDir} NAME)
  if(kit STREQUAL "engine")
    set(allowed "platform/engine/")
  else()
    set(allowed "platform/")
  endif()
  file(GLOB_RECURSE files ${kitDir}/*.h ${kitDir}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      set(ok FALSE)
      foreach(prefix ${allowed})
        string(FIND "${header}" "${prefix}" at)
        if(at EQUAL 0)
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        file(RELATIVE_PATH shown ${ROOT} ${file})
        string(REPLACE ";" " or " allowedText "${allowed}")
        list(APPEND violations "  ${shown}: #include \"${header}\" (platform/${kit} may include only ${allowedText} headers)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(LENGTH violations count)
  string(REPLACE ";" "\n" text "${violations}")
  message(FATAL_ERROR "${count} include(s) break the layering (the platform never includes the system, "
                      "the engine includes no other platform library):\n${text}")
endif()
message(STATUS "check_layers: the platform's includes keep to their layers")
