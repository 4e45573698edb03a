# Runs a benchmark program that must end failing (exit status 1) with a figure
# line matching EXPECTED that says NOT MEASURED:
#   cmake -DPROGRAM=<program> "-DARGS=<arg>;<arg>" "-DEXPECTED=<regex>" -P fails_unmeasured.cmake
# A crash is no such ending: its status is not 1.
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "${PROGRAM} ended with '${status}', not 1:\n${out}${err}")
endif()
if(NOT out MATCHES "figure  ${EXPECTED}  NOT MEASURED \\(")
  message(FATAL_ERROR "no line 'figure  ${EXPECTED}  NOT MEASURED (...)' in:\n${out}")
endif()
