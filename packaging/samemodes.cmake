# SPDX-License-Identifier: MIT
# Run by cpack once the package's files are staged, before it packs them:
# every directory rwxr-xr-x, every program rwxr-xr-x and every other file
# rw-r--r--, whatever the umask of the build and of cpack (whose own
# directories, and whatever a build under a strict umask made, would
# otherwise carry it into the package).
set(rx OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(path "${CPACK_TEMPORARY_DIRECTORY}" ${staged})
  if(IS_SYMLINK "${path}")
    continue()
  endif()
  if(IS_DIRECTORY "${path}")
    file(CHMOD "${path}" PERMISSIONS OWNER_WRITE ${rx})
    continue()
  endif()
  # A program is a file its owner may run; the rest are read only.
  execute_process(COMMAND test -x "${path}" RESULT_VARIABLE notprogram)
  if(notprogram)
    file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  else()
    file(CHMOD "${path}" PERMISSIONS OWNER_WRITE ${rx})
  endif()
endforeach()
