# SPDX-License-Identifier: MIT
# Runs gendata into a fresh directory and compares every file it writes with
# the committed one. Called by CTest with GENDATA, DATADIR, ICONFILE, OUTDIR.
file(REMOVE_RECURSE ${OUTDIR})
file(MAKE_DIRECTORY ${OUTDIR})
execute_process(COMMAND ${GENDATA} ${OUTDIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gendata ${OUTDIR} failed: ${rc}")
endif()
execute_process(COMMAND ${GENDATA} --icon ${OUTDIR}/meravoss.png RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gendata --icon failed: ${rc}")
endif()

set(files worldmap.bmp city1.bmp city2.bmp city3.bmp city4.bmp city5.bmp
  hero.bmp people.bmp hit.wav wings.wav select.wav)
set(differ "")
foreach(f ${files})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTDIR}/${f} ${DATADIR}/${f}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    list(APPEND differ ${f})
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTDIR}/meravoss.png ${ICONFILE}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  list(APPEND differ meravoss.png)
endif()
if(differ)
  message(FATAL_ERROR "gendata no longer writes the committed ${differ}; "
    "run `cmake --build <build> --target data` and commit")
endif()
