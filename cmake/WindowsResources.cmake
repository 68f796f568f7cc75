# Windows resources every binary of the tree carries: a version resource made
# from the project's version (cmake/version.rc.in), so Explorer's properties and
# an installer see what each file is and which release it belongs to.

# zrt_version_resource(target "what the file is"), once the target's PREFIX
# and OUTPUT_NAME are set: the resource names the file as the build writes it.
function(zrt_version_resource target description)
  get_target_property(type ${target} TYPE)
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  get_target_property(prefix ${target} PREFIX)
  if(type STREQUAL "EXECUTABLE")
    set(ZRT_VERSION_FILE_TYPE VFT_APP)
    set(suffix ${CMAKE_EXECUTABLE_SUFFIX})
    set(prefix "")
  elseif(type STREQUAL "SHARED_LIBRARY")
    set(ZRT_VERSION_FILE_TYPE VFT_DLL)
    set(suffix ${CMAKE_SHARED_LIBRARY_SUFFIX})
    if(prefix STREQUAL "prefix-NOTFOUND")
      set(prefix ${CMAKE_SHARED_LIBRARY_PREFIX})
    endif()
  else()
    message(FATAL_ERROR "zrt_version_resource: ${target} is a ${type}, neither a program nor a DLL")
  endif()
  set(ZRT_VERSION_INTERNAL_NAME ${prefix}${name})
  set(ZRT_VERSION_FILE_NAME ${prefix}${name}${suffix})
  set(ZRT_VERSION_DESCRIPTION "${description}")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
