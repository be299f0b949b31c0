# vtool generate on the document fixture: the Publish file name, the
# Preview files, and the body the fixture's settings give.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)

function(run)
  execute_process(COMMAND ${VTOOL} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "vtool ${ARGN} failed (${rc}): ${err}")
  endif()
endfunction()

run(resave ${FIXTURE} ${WORK}/page.wzq)
run(generate ${WORK}/page.wzq ${WORK}/publish)
run(generate --preview ${WORK}/page.wzq ${WORK}/preview)

if(NOT EXISTS ${WORK}/publish/page.htm OR EXISTS ${WORK}/publish/nolinks.html)
  message(FATAL_ERROR "publish did not write page.htm alone")
endif()
if(NOT EXISTS ${WORK}/preview/preview.html OR NOT EXISTS ${WORK}/preview/nolinks.html)
  message(FATAL_ERROR "preview did not write preview.html and nolinks.html")
endif()

# Centred 760 pixels, colours 0xEEEEEE and 0x202020, a changed scrollbar
# track, one top-level object at (10, 20)-(300, 200) and its child.
set(body "<body bgcolor=\"#EEEEEE\" text=\"#202020\" style=\"scrollbar-face-color:#C0C0C0;scrollbar-arrow-color:#000000;scrollbar-3dlight-color:#C0C0C0;scrollbar-darkshadow-color:#404040;scrollbar-highlight-color:#FFFFFF;scrollbar-shadow-color:#808080;scrollbar-track-color:#D4D0C8;\">\r\n<div id=\"container\">\r\n<div id=\"wz_\" style=\"position:absolute;left:10px;top:20px;width:290px;height:180px;z-index:0\" align=\"left\">\r\n</div>\r\n</div>\r\n</body>\r\n</html>")
# Compared as hex: a text read would lose the carriage returns.
file(WRITE ${WORK}/expected-body "${body}")
file(READ ${WORK}/expected-body expected HEX)
string(LENGTH "${expected}" length)
foreach(page publish/page.htm preview/preview.html)
  file(READ ${WORK}/${page} text HEX)
  string(LENGTH "${text}" total)
  math(EXPR from "${total} - ${length}")
  string(SUBSTRING "${text}" ${from} -1 tail)
  if(NOT tail STREQUAL expected)
    message(FATAL_ERROR "${page} does not end with the expected body")
  endif()
endforeach()
