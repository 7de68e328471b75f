# Configures SOURCE as on a machine without GoogleTest and Google Benchmark, every option at its default, and builds
# bank; the test and benchmark targets must then fail, saying what to install.
set(build "${CMAKE_CURRENT_BINARY_DIR}/without-test-packages")
# A fresh configure every time; the objects stay, so later runs compile only what changed.
file(REMOVE "${build}/CMakeCache.txt")
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)

function(run expect_ what_)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
  if((expect_ STREQUAL "succeed" AND NOT status EQUAL 0) OR (expect_ STREQUAL "fail" AND status EQUAL 0))
    message(FATAL_ERROR "${what_} should ${expect_} (exit ${status}):\n${log}")
  endif()
  set(log "${log}" PARENT_SCOPE)
endfunction()

function(expect_message target_ message_)
  run(fail "building ${target_}" "${CMAKE_COMMAND}" --build "${build}" --target ${target_})
  string(FIND "${log}" "${message_}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "building ${target_} should say \"${message_}\":\n${log}")
  endif()
endfunction()

run(succeed "the configure" "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${build}" -G "${GENERATOR}"
    "-DCMAKE_CXX_COMPILER=${CXX}" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
run(succeed "building bank" "${CMAKE_COMMAND}" --build "${build}" --target bank --parallel ${jobs})
# `make test` builds the default targets: it must stop with the message, not run a part of the tests.
expect_message(all "GoogleTest was not found: install libgtest-dev and libgmock-dev")
expect_message(bank_tests "GoogleTest was not found: install libgtest-dev and libgmock-dev")
expect_message(bank_bench "Google Benchmark was not found: install libbenchmark-dev")
