# Compiles each case with only the engine's include root, the way an engine library is built, and
# checks that engine headers resolve while game headers do not.
# -DCOMPILER=... -DINCLUDE_ROOT=... -DCASES=... (the folder of this file)
function(compile file result_var)
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${INCLUDE_ROOT} ${CASES}/${file}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${result_var}_error "${error}" PARENT_SCOPE)
endfunction()

compile(EngineHeader.cpp engine)
if(NOT engine EQUAL 0)
  message(FATAL_ERROR "an engine header does not compile from the engine's include root:\n${engine_error}")
endif()
foreach(file GameHeader.cpp SourceRootHeader.cpp)
  compile(${file} game)
  if(game EQUAL 0)
    message(FATAL_ERROR "${file}: a game header compiles from the engine's include root")
  endif()
  if(NOT game_error MATCHES "No such file")
    message(FATAL_ERROR "${file} failed for another reason than a missing header:\n${game_error}")
  endif()
endforeach()
message(STATUS "engine include root: engine headers only")
