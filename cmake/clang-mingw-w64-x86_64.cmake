# Cross-compiling for 64-bit Windows with clang 14 and lld, against Debian's
# MinGW-w64 headers and libraries and the C++ runtime of its GCC (posix
# threads). Both compilers' binaries then load the same libstdc++-6.dll,
# libgcc_s_seh-1.dll and libwinpthread-1.dll, so objects and exceptions cross
# between clang-built and GCC-built DLLs (jsoncpp's is GCC-built).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZRT_MINGW_TRIPLE x86_64-w64-mingw32)
set(ZRT_MINGW_SYSROOT /usr/${ZRT_MINGW_TRIPLE})

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET x86_64-w64-windows-gnu)
set(CMAKE_CXX_COMPILER_TARGET x86_64-w64-windows-gnu)
# llvm-windres preprocesses with the clang beside it. It ignores
# "#pragma code_page(65001)", so the scripts' encoding, UTF-8 for every .rc of
# the tree, is given on its command line.
set(CMAKE_RC_COMPILER /usr/lib/llvm-14/bin/llvm-windres)
set(CMAKE_RC_FLAGS_INIT "--target=pe-x86-64 --codepage=65001")

# GCC's runtime folder (/usr/lib/gcc/x86_64-w64-mingw32/12-posix): Debian's
# version name there ("12-posix") is not one clang 14 recognises, so clang
# neither finds the C++ headers nor the runtime's import libraries by itself.
# The GCC driver says where they are.
set(ZRT_MINGW_GXX ${ZRT_MINGW_TRIPLE}-g++-posix)
execute_process(COMMAND ${ZRT_MINGW_GXX} -print-libgcc-file-name
                OUTPUT_VARIABLE _zrt_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE _zrt_status ERROR_QUIET)
if(NOT _zrt_status EQUAL 0 OR NOT IS_ABSOLUTE "${_zrt_libgcc}" OR NOT EXISTS "${_zrt_libgcc}")
  message(FATAL_ERROR "${ZRT_MINGW_GXX} did not name its libgcc.a; the clang build uses its runtime "
                      "(package g++-mingw-w64-x86-64-posix): run scripts/setup")
endif()
get_filename_component(ZRT_MINGW_GCC_DIR "${_zrt_libgcc}" DIRECTORY)
set(_zrt_cxx_headers ${ZRT_MINGW_GCC_DIR}/include/c++)
if(NOT EXISTS ${_zrt_cxx_headers}/${ZRT_MINGW_TRIPLE}/bits/c++config.h)
  message(FATAL_ERROR "libstdc++'s headers for ${ZRT_MINGW_TRIPLE} are missing under ${_zrt_cxx_headers}")
endif()

# --sysroot keeps the host's /usr/include out of the search; libstdc++'s
# headers stand in for clang's defaults, in GCC's order.
set(CMAKE_C_FLAGS_INIT "--sysroot=${ZRT_MINGW_SYSROOT}")
set(CMAKE_CXX_FLAGS_INIT "--sysroot=${ZRT_MINGW_SYSROOT} -stdlib++-isystem ${_zrt_cxx_headers}")
string(APPEND CMAKE_CXX_FLAGS_INIT " -stdlib++-isystem ${_zrt_cxx_headers}/${ZRT_MINGW_TRIPLE}")
string(APPEND CMAKE_CXX_FLAGS_INIT " -stdlib++-isystem ${_zrt_cxx_headers}/backward")
# GCC's runtime, linked as DLLs as the GCC driver links it for C++; GCC links
# winpthread always, clang only when asked (-pthread).
set(_zrt_link "-fuse-ld=lld-14 -rtlib=libgcc -stdlib=libstdc++ -pthread -L${ZRT_MINGW_GCC_DIR}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_zrt_link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_zrt_link}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${_zrt_link}")

set(CMAKE_FIND_ROOT_PATH ${ZRT_MINGW_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
