# The engine sees only its own headers: its include root is a folder in the build tree that holds
# nothing but a link to engine/, so an engine file that includes a game header ("core/...",
# "src/...") does not compile. The game and the tests also see the project root and src/.
set(ZINTRA_ENGINE_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/engine-include)
file(MAKE_DIRECTORY ${ZINTRA_ENGINE_INCLUDE_ROOT})
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/engine ${ZINTRA_ENGINE_INCLUDE_ROOT}/engine SYMBOLIC)

# zintra_module(NAME DIR [DEPS ...]): a static library of every .cpp file in DIR.
# Headers are included from their root ("engine/core/GameObject.h", "core/ObjectPool.h").
function(zintra_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE full)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${full})
  if(relative MATCHES "^engine(/|$)")
    set(include_dirs ${ZINTRA_ENGINE_INCLUDE_ROOT})
  else()
    set(include_dirs ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    # A module of headers only still takes part in the dependency graph.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${include_dirs})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${include_dirs})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE zintra_warnings)
endfunction()

# zintra_test(NAME DIR [DEPS ...] [PROPERTIES ...]): one GoogleTest executable of every .cpp file
# in DIR; PROPERTIES are more test properties of its cases.
function(zintra_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zintra_test_main zintra_warnings)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "ZINTRA_DATA_DIR=${CMAKE_SOURCE_DIR}/data" ${ARG_PROPERTIES})
endfunction()
