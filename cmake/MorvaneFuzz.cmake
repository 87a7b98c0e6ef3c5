# libFuzzer harnesses (clang). With MORVANE_FUZZ on, every target is built with the address and
# undefined-behaviour sanitizers and the fuzzer's coverage hooks; each harness links libFuzzer.
#
# morvane_fuzzer(NAME SOURCES ... LIBS ... CORPUS folder): one harness, its seeds in
# tests/fuzz/corpus/<folder>. It registers two CTest tests: NAME.replay runs every seed once,
# NAME.fuzz fuzzes for MORVANE_FUZZ_SECONDS from the seeds (new inputs go to the build folder).

set(MORVANE_FUZZ_SECONDS 30 CACHE STRING "How long each fuzzer runs under CTest")
set(MORVANE_FUZZ_CORPORA ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus)

if(MORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "MORVANE_FUZZ needs clang (use the 'fuzz' preset)")
  endif()
  set(MORVANE_SANITIZERS address,undefined)
  target_compile_options(morvane_policy INTERFACE
    -fsanitize=fuzzer-no-link,${MORVANE_SANITIZERS} -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  target_link_options(morvane_policy INTERFACE -fsanitize=${MORVANE_SANITIZERS})
  add_custom_target(fuzzers)
  enable_testing()
endif()

function(morvane_fuzzer name)
  if(NOT MORVANE_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS} morvane_policy)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  add_dependencies(fuzzers ${name})

  set(seeds ${MORVANE_FUZZ_CORPORA}/${F_CORPUS})
  set(found ${CMAKE_CURRENT_BINARY_DIR}/found/${name})
  set(artifacts ${CMAKE_CURRENT_BINARY_DIR}/artifacts)
  file(MAKE_DIRECTORY ${found} ${artifacts})
  add_test(NAME ${name}.replay
    COMMAND ${name} -runs=0 -artifact_prefix=${artifacts}/${name}- ${seeds})
  add_test(NAME ${name}.fuzz
    COMMAND ${name} -max_total_time=${MORVANE_FUZZ_SECONDS} -print_final_stats=1
            -artifact_prefix=${artifacts}/${name}- ${found} ${seeds})
  set_tests_properties(${name}.replay ${name}.fuzz PROPERTIES LABELS fuzz)
  set_tests_properties(${name}.fuzz PROPERTIES TIMEOUT 600)
endfunction()
