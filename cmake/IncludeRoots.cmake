# An include root that holds one library's folder and nothing else: a folder
# of the build tree with a single link to the library's sources. A target that
# links the control library then finds "hxctrls/..." and "afx/...", but not
# the simulated terminal that sits beside them in platform/.
function(zrt_own_include_root target folder)
  get_filename_component(name "${folder}" NAME)
  set(root "${CMAKE_BINARY_DIR}/include-roots/${name}")
  if(NOT IS_SYMLINK "${root}/${name}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${folder}" "${root}/${name}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
