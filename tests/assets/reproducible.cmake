# SPDX-License-Identifier: MIT
# Runs gendata into a fresh directory and compares every file it writes with
# the committed one, and its icons with the committed icons, every size.
# Called by CTest with GENDATA, DATADIR, ICONDIR, OUTDIR.
file(REMOVE_RECURSE ${OUTDIR})
file(MAKE_DIRECTORY ${OUTDIR})
execute_process(COMMAND ${GENDATA} ${OUTDIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gendata ${OUTDIR} failed: ${rc}")
endif()
file(MAKE_DIRECTORY ${OUTDIR}/icons)
execute_process(COMMAND ${GENDATA} --icons ${OUTDIR}/icons RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gendata --icons failed: ${rc}")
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
# An icon size gendata dropped, or one it added, differs too.
file(GLOB written RELATIVE ${OUTDIR}/icons ${OUTDIR}/icons/*)
file(GLOB committed RELATIVE ${ICONDIR} ${ICONDIR}/*)
if(NOT written)
  list(APPEND differ "icons (none written)")
endif()
list(APPEND committed ${written})
list(REMOVE_DUPLICATES committed)
foreach(f ${committed})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTDIR}/icons/${f} ${ICONDIR}/${f}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    list(APPEND differ icons/${f})
  endif()
endforeach()
if(differ)
  message(FATAL_ERROR "gendata no longer writes the committed ${differ}; "
    "run `cmake --build <build> --target data` and commit")
endif()
