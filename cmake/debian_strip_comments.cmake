# Run by CPack on its staging folder before the .deb is made.
file(GLOB_RECURSE GM_STAGED_GAME "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/games/gillmarsh")
if(NOT GM_STAGED_GAME)
  file(GLOB_RECURSE GM_STAGED_GAME "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/games/gillmarsh")
endif()
foreach(binary ${GM_STAGED_GAME})
  execute_process(COMMAND objcopy --remove-section=.comment --remove-section=.note "${binary}"
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "objcopy could not strip ${binary}")
  endif()
endforeach()
