# SPDX-License-Identifier: MIT
# Run by cpack once the package is made: the three members of the .deb's ar
# archive (debian-binary, control.tar, data.tar) carry the mode that cpack's
# own files had on disk, so the umask of whoever ran cpack. Each is made
# rw-r--r--, in place, so that builds under any umask give the same bytes.
foreach(deb ${CPACK_PACKAGE_FILES})
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${deb}" total)
  set(at 8)                                  # after "!<arch>\n"
  while(at LESS total)
    # A member's header: name 16, date 12, owner 6, group 6, mode 8, size 10, "`\n".
    file(READ "${deb}" header OFFSET ${at} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 size)
    string(STRIP "${size}" size)
    if(NOT size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${deb}: no ar member header at byte ${at}")
    endif()
    math(EXPR modeat "${at} + 40")
    execute_process(COMMAND sh -c "printf '100644  ' | dd of=\"$1\" bs=1 seek=$2 conv=notrunc status=none"
      sh "${deb}" ${modeat} COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR at "${at} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()
