# Runs vtool on the fixture and compares its JSON with the expected files.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)

function(run)
  execute_process(COMMAND ${VTOOL} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "vtool ${ARGN} failed (${rc}): ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_dump file expected)
  run(dump ${file})
  file(WRITE ${WORK}/${expected} "${out}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FIXTURES}/${expected} ${WORK}/${expected}
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "dump of ${file} differs from ${expected}:\n${out}")
  endif()
endfunction()

expect_dump(${FIXTURES}/page700.kvt page700.json)
run(resave ${FIXTURES}/page700.kvt ${WORK}/page.wzq)
expect_dump(${WORK}/page.wzq page910.json)
run(resave ${WORK}/page.wzq ${WORK}/again.kvt)
expect_dump(${WORK}/again.kvt page910.json)

# A file that is no page is refused with a message and a failing status.
file(WRITE ${WORK}/junk.wzq "not a page")
execute_process(COMMAND ${VTOOL} dump ${WORK}/junk.wzq RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(rc EQUAL 0 OR err STREQUAL "")
  message(FATAL_ERROR "a damaged file was not refused")
endif()
