# Runs bench_soak (EXE) with ARGS and checks its exit status (STATUS) and that its
# output contains EXPECT.
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "bench_soak exited with ${status}, expected ${STATUS}")
endif()
string(FIND "${out}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "bench_soak did not say: ${EXPECT}")
endif()
