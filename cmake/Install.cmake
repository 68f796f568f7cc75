# What `cmake --install` lays out. Both builds: the sdk, the contract a host or
# another module compiles against (its headers and static libraries). The
# Windows build also: the program people run with everything it loads beside
# it, as scripts/package zips it, and the demo it plays.

include(GNUInstallDirs)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/sdk/include/ZenroUtility DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
foreach(part host kernel util keys)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/sdk/${part} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
          FILES_MATCHING PATTERN "*.h")
endforeach()
install(TARGETS zrt_util zenro_utility zrt_kernel zrt_keys ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

if(WIN32)
  install(TARGETS zrt-terminal ZRTTools ZrAfx HXCtrls
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
          LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR}
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES ${_zrt_runtime_dlls} DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/examples/demo.txt ${PROJECT_SOURCE_DIR}/packaging/README-windows.txt
          DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
