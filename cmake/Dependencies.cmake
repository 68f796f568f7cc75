# jsoncpp and GoogleTest: Debian's packages natively; for MinGW, the builds that
# scripts/setup leaves under build/deps/mingw.
if(WIN32)
  set(ZRT_MINGW_DEPS ${CMAKE_SOURCE_DIR}/build/deps/mingw CACHE PATH "MinGW builds of jsoncpp and GoogleTest")
  if(NOT EXISTS ${ZRT_MINGW_DEPS}/lib/libjsoncpp.dll.a)
    message(FATAL_ERROR "jsoncpp for MinGW is missing under ${ZRT_MINGW_DEPS}: run scripts/setup")
  endif()
  list(APPEND CMAKE_FIND_ROOT_PATH ${ZRT_MINGW_DEPS})
  list(APPEND CMAKE_PREFIX_PATH ${ZRT_MINGW_DEPS})
endif()

find_package(jsoncpp CONFIG REQUIRED)
find_package(GTest CONFIG REQUIRED)

add_library(zrt_jsoncpp INTERFACE)
target_link_libraries(zrt_jsoncpp INTERFACE jsoncpp_lib)
if(WIN32)
  # One JSON library for every module, so values cross DLL boundaries.
  target_compile_definitions(zrt_jsoncpp INTERFACE JSON_DLL)
endif()

if(WIN32)
  # zlib, which deflates the terminal's screenshots: Debian's MinGW build
  # (libz-mingw-w64-dev), linked statically, so the program loads no other DLL.
  # Its header sits in the MinGW headers' own folder, which both compilers
  # search already.
  find_path(ZRT_ZLIB_INCLUDE_DIR zlib.h)
  find_library(ZRT_ZLIB_LIBRARY NAMES libz.a)
  if(NOT ZRT_ZLIB_INCLUDE_DIR OR NOT ZRT_ZLIB_LIBRARY)
    message(FATAL_ERROR "zlib for MinGW is missing (package libz-mingw-w64-dev): run scripts/setup")
  endif()
  add_library(zrt_zlib INTERFACE)
  target_link_libraries(zrt_zlib INTERFACE ${ZRT_ZLIB_LIBRARY})
endif()

if(WIN32)
  # The C++ runtime is linked dynamically so objects and exceptions can cross
  # modules; its DLLs, and jsoncpp's, go beside the binaries. The runtime is
  # GCC's for either compiler (the clang build links the same DLLs), and only
  # GCC's driver says where they are.
  find_program(ZRT_MINGW_GXX_DRIVER x86_64-w64-mingw32-g++-posix)
  if(NOT ZRT_MINGW_GXX_DRIVER)
    message(FATAL_ERROR "x86_64-w64-mingw32-g++-posix, which finds the MinGW C++ runtime DLLs, is missing "
                        "(package g++-mingw-w64-x86-64-posix): run scripts/setup")
  endif()
  set(_zrt_runtime_dlls ${ZRT_MINGW_DEPS}/bin/libjsoncpp.dll)
  foreach(_dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    # A name the driver does not find comes back as it was asked.
    execute_process(COMMAND ${ZRT_MINGW_GXX_DRIVER} -print-file-name=${_dll}
                    OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${_path}")
      get_filename_component(_path "${_path}" REALPATH)
    endif()
    if(NOT IS_ABSOLUTE "${_path}" OR NOT EXISTS "${_path}")
      message(FATAL_ERROR "MinGW runtime ${_dll} not found by ${ZRT_MINGW_GXX_DRIVER} -print-file-name "
                          "(packages gcc-mingw-w64-x86-64-posix-runtime, mingw-w64-x86-64-dev)")
    endif()
    list(APPEND _zrt_runtime_dlls "${_path}")
  endforeach()
  file(COPY ${_zrt_runtime_dlls} DESTINATION ${CMAKE_BINARY_DIR}/bin)
endif()
