# veltrano_library(NAME DIR [QT Core Gui ...] [DEPS ...])
# One static library per source folder; every .cpp in the folder (not in
# subfolders) belongs to it.  Libraries that register page-object classes
# through static objects are linked whole (see veltrano_link_whole).
function(veltrano_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# Links libraries whole so that self-registering statics are kept.
function(veltrano_link_whole target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    # The library may also arrive through another library's plain link;
    # without this override CMake refuses the two link kinds together.
    set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
  endforeach()
endfunction()

# veltrano_kind_library(NAME DEPS ...): a library of page-object kinds. It
# joins the one list of kind libraries that the program, vtool, the tests
# and the benchmarks link whole, so a new kind reaches all of them at once.
function(veltrano_kind_library name)
  veltrano_library(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VELTRANO_KIND_LIBRARIES ${name})
endfunction()

function(_veltrano_link_kinds_now target)
  get_property(_kinds GLOBAL PROPERTY VELTRANO_KIND_LIBRARIES)
  veltrano_link_whole(${target} ${_kinds})
endfunction()

# veltrano_link_kinds(TARGET): links every kind library whole. The list is
# complete only once src/objects has been read, so the link is made at the
# end of the top-level CMakeLists, wherever the target is declared.
function(veltrano_link_kinds target)
  # Deferred arguments are read when the call runs; EVAL fixes the name now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _veltrano_link_kinds_now [[${target}]])")
endfunction()

# veltrano_test(NAME SOURCES... LIBS ...): one GoogleTest program, one CTest entry.
function(veltrano_test name)
  # KINDS: link every page-object kind library whole.
  cmake_parse_arguments(ARG "KINDS" "" "SOURCES;LIBS;WHOLE" ${ARGN})
  # While several people work in one tree, a test whose sources are not all
  # written yet is skipped locally; under CI a missing source is an error.
  if(NOT DEFINED ENV{CI})
    foreach(_s ${ARG_SOURCES})
      if(NOT IS_ABSOLUTE ${_s} AND NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_s})
        message(WARNING "${name}: ${_s} is missing; test skipped")
        return()
      endif()
    endforeach()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  # Shared test headers are included as "support/...".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_WHOLE)
    veltrano_link_whole(${name} ${ARG_WHOLE})
  endif()
  if(ARG_KINDS)
    veltrano_link_kinds(${name})
  endif()
  target_compile_definitions(${name} PRIVATE VELTRANO_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                             VELTRANO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 600)
endfunction()

# Loadable modules (see src/shell/loadablemodule.h) go to the build's lib
# folder, where the program, vtool and the tests find them.
set(VELTRANO_MODULE_DIR ${PROJECT_BINARY_DIR}/lib)

# veltrano_module(NAME SOURCES ... [CONTAINS static libraries ...] [LIBS ...]):
# a loadable module, libNAME.so in the build's lib folder. CONTAINS names
# static libraries whose every object goes into the module, but not the
# libraries they depend on: those are the host program's, which exports its
# symbols (veltrano_module_host), so the module shares the program's state
# instead of carrying second copies of it. LIBS are shared libraries (Qt).
function(veltrano_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;CONTAINS;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${VELTRANO_MODULE_DIR})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  foreach(lib ${ARG_CONTAINS})
    add_dependencies(${name} ${lib})
    # One item, so the three stay together and in this order on the line.
    target_link_libraries(${name} PRIVATE "-Wl,--whole-archive,$<TARGET_FILE:${lib}>,--no-whole-archive")
    # Named only inside a flag, the archive is no input of the link: without
    # this a changed library would leave the module as it was.
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:${lib}>)
  endforeach()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY VELTRANO_MODULES ${name})
endfunction()

function(_veltrano_module_host_now target)
  get_property(_modules GLOBAL PROPERTY VELTRANO_MODULES)
  if(_modules)
    add_dependencies(${target} ${_modules})
  endif()
endfunction()

# veltrano_module_host(TARGET): a program that loads the modules: it exports
# its symbols for them and builds them with it. What a module calls must be
# in the program: tests/app checks that the program resolves every symbol of
# every module (a library linked whole a second time would clash with its
# plain copies on the link line, so the check stands in for that).
function(veltrano_module_host target)
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _veltrano_module_host_now [[${target}]])")
endfunction()
