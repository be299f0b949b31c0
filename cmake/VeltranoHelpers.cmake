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

# veltrano_test(NAME SOURCES... LIBS ...): one GoogleTest program, one CTest entry.
function(veltrano_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;WHOLE" ${ARGN})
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
  if(ARG_WHOLE)
    veltrano_link_whole(${name} ${ARG_WHOLE})
  endif()
  target_compile_definitions(${name} PRIVATE VELTRANO_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                             VELTRANO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 600)
endfunction()
