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

# Every file of the two sides: one that gendata no longer writes, or one it
# writes that is not committed, differs too. (Which files the game loads is
# datafiles.h's to say; the data tests check those.)
set(differ "")
function(compareall written committed label)
  file(GLOB fresh LIST_DIRECTORIES false RELATIVE ${written} ${written}/*)
  file(GLOB kept LIST_DIRECTORIES false RELATIVE ${committed} ${committed}/*)
  if(NOT fresh)
    list(APPEND differ "${label}(none written)")
  endif()
  list(APPEND kept ${fresh})
  list(REMOVE_DUPLICATES kept)
  foreach(f ${kept})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${written}/${f} ${committed}/${f}
      RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      list(APPEND differ ${label}${f})
    endif()
  endforeach()
  set(differ ${differ} PARENT_SCOPE)
endfunction()
compareall(${OUTDIR} ${DATADIR} "")
compareall(${OUTDIR}/icons ${ICONDIR} icons/)
if(differ)
  message(FATAL_ERROR "gendata no longer writes the committed ${differ}; "
    "run `cmake --build <build> --target data` and commit")
endif()
