# Runs bitlens over a fixed sample of values in several ways and compares the SHA-256 of each
# output with the one recorded when the 32-bit readings were last meant to change: the readings
# of a 32-bit value stay byte for byte as they are, whatever is added around them.
#   cmake -DBITLENS=path/to/bitlens -DDATA=tests/data -P readings_unchanged_test.cmake
# Each run: its name, then its arguments, split by "|".
set(runs
  "print|--print"
  "json|--json"
  "json_q_fields|--json|--q|8.24|--field|7:4|--field|31:24"
  "print_order_layout|--print|--order|badc|--layout|${DATA}/gpio.layout"
  "formats|--format|hex,c,c-unsigned,unsigned,signed,c-binary,c-bytes,c-bytes-be,c-string,c-float,c-float-hex,json"
)
if(NOT RECORD)
  include(${DATA}/readings_unchanged.cmake)
endif()
foreach(run IN LISTS runs)
  string(REPLACE "|" ";" parts "${run}")
  list(GET parts 0 name)
  list(SUBLIST parts 1 -1 arguments)
  execute_process(COMMAND ${BITLENS} ${arguments} INPUT_FILE ${DATA}/values_32.txt
                  OUTPUT_VARIABLE output ERROR_QUIET)
  string(SHA256 hash "${output}")
  if(RECORD)
    message("set(expected_${name} ${hash})")
  elseif(NOT hash STREQUAL expected_${name})
    message(SEND_ERROR "${name}: the output changed (SHA-256 ${hash}, recorded ${expected_${name}})")
  endif()
endforeach()
