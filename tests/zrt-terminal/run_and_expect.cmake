# Runs a program and checks its exit code as well as its output, which ctest's
# PASS_REGULAR_EXPRESSION alone would not: a program that printed the line and
# then crashed at exit would pass.
#   cmake -DEMULATOR=wine -DPROGRAM=... -DARGS="a;b" -DPASS=regex -DFAIL=regex -P run_and_expect.cmake
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGS}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
message("${err}")
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "exit code ${code}, expected 0")
endif()
if(FAIL AND "${out}${err}" MATCHES "${FAIL}")
  message(FATAL_ERROR "a failure was printed: ${CMAKE_MATCH_0}")
endif()
if(NOT "${out}" MATCHES "${PASS}")
  message(FATAL_ERROR "no output line matches ${PASS}")
endif()
