# Runs the soak twice with one seed: what the screens and dialogs saw must be the same,
# or a kept seed would not show its fault again.
foreach(run 1 2)
  execute_process(COMMAND ${SOAK} --seed ${SEED} --frames ${FRAMES} OUTPUT_VARIABLE out RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "soak run ${run} failed (${result}):\n${out}")
  endif()
  # Everything but the timings and the memory.
  string(REGEX REPLACE "soak seed [^\n]*\n" "" out "${out}")
  string(REGEX REPLACE "memory \\(RSS\\)[^\n]*\n" "" out "${out}")
  set(seen${run} "${out}")
endforeach()
if(NOT seen1 STREQUAL seen2)
  message(FATAL_ERROR "one seed, two runs:\n${seen1}\n---\n${seen2}")
endif()
message("${seen1}")
