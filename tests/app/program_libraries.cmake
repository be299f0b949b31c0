# cmake -DPROGRAM=veltrano -DMODULE_DIR=folder -P program_libraries.cmake
# 1. The program as it starts maps none of the large libraries that only
#    some commands need: the browser engine (and the Qt Quick and QML it
#    brings), Qt Multimedia, Qt Network (and the Kerberos/GSSAPI library it
#    brings), libcurl (and the TLS libraries it brings) and libgsf (and
#    libxml2). They come with the modules. Checked twice: the
#    libraries the program is linked with, and the files the dynamic loader
#    actually opens while the program starts to its idle start-up dialog
#    (so that no module is loaded at start either).
# 2. Every module in MODULE_DIR loads into the program: each symbol it takes
#    from the program is there (the dynamic loader, asked to trace the
#    program with the module preloaded and every symbol bound, names those
#    it cannot find).
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE _libs ERROR_VARIABLE _err RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed: ${_err}")
endif()
set(_deferred "libQt6(WebEngine|Quick|Qml|Multimedia|Network)[A-Za-z]*|libgssapi_krb5[^ /]*|libqt6keychain[^ /]*|libcurl[^ /]*|libgnutls[^ /]*|libgsf[^ /]*|libxml2[^ /]*|libveltrano_[a-z]+")
string(REGEX MATCHALL "${_deferred}" _heavy "${_libs}")
if(_heavy)
  list(REMOVE_DUPLICATES _heavy)
  message(FATAL_ERROR "${PROGRAM} links at start: ${_heavy}")
endif()

string(RANDOM LENGTH 12 _tag)
set(_home ${CMAKE_CURRENT_BINARY_DIR}/program_libraries_${_tag})
file(MAKE_DIRECTORY ${_home})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files QT_QPA_PLATFORM=offscreen VELTRANO_HOME=${_home}
          VELTRANO_REPORT_IDLE=exit ${PROGRAM}
  OUTPUT_VARIABLE _out ERROR_VARIABLE _opened RESULT_VARIABLE _rc TIMEOUT 120)
file(REMOVE_RECURSE ${_home})
if(NOT _rc EQUAL 0 OR NOT _out MATCHES "idle")
  message(FATAL_ERROR "${PROGRAM} did not start to idle (${_rc}): ${_out}")
endif()
string(REGEX MATCHALL "file=[^ ]*(${_deferred})" _loaded "${_opened}")
if(_loaded)
  list(REMOVE_DUPLICATES _loaded)
  message(FATAL_ERROR "${PROGRAM} loads while starting: ${_loaded}")
endif()
if(NOT _opened MATCHES "file=[^ ]*libQt6Widgets")
  message(FATAL_ERROR "the dynamic loader's trace of ${PROGRAM} names no library:\n${_opened}")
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
message(STATUS "${PROGRAM} starts without the engine, Quick, QML, Multimedia, Network, libcurl and libgsf")
