# cmake -DPROGRAM=veltrano -DMODULE_DIR=folder -P program_libraries.cmake
# 1. The program as it starts maps none of the large libraries that only
#    some commands need: the browser engine (and the Qt Quick and QML it
#    brings) and Qt Multimedia. They come with the modules.
# 2. Every module in MODULE_DIR loads into the program: each symbol it takes
#    from the program is there (the dynamic loader, asked to trace the
#    program with the module preloaded and every symbol bound, names those
#    it cannot find).
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE _libs ERROR_VARIABLE _err RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed: ${_err}")
endif()
string(REGEX MATCHALL "libQt6(WebEngine|Quick|Qml|Multimedia)[A-Za-z]*" _heavy "${_libs}")
if(_heavy)
  list(REMOVE_DUPLICATES _heavy)
  message(FATAL_ERROR "${PROGRAM} links at start: ${_heavy}")
endif()

file(GLOB _modules ${MODULE_DIR}/lib*.so)
if(NOT _modules)
  message(FATAL_ERROR "no modules in ${MODULE_DIR}")
endif()
foreach(_module ${_modules})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LD_TRACE_LOADED_OBJECTS=1 LD_WARN=yes LD_BIND_NOW=yes LD_PRELOAD=${_module}
            ${PROGRAM}
    OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc)
  string(REGEX MATCHALL "undefined symbol: [^\t\n ]+" _missing "${_out}${_err}")
  if(_missing OR NOT _out MATCHES "libQt6Core")
    message(FATAL_ERROR "${_module} does not load into ${PROGRAM} (${_rc}):\n${_missing}\n${_err}")
  endif()
  message(STATUS "${_module}: every symbol resolves")
endforeach()
message(STATUS "${PROGRAM} starts without the engine, Quick, QML and Multimedia")
