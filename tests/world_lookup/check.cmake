# Only the facades that by design act on the current world (the calls game code makes like a player
# of the engine: Time, Input, Screen, Physics2D, SceneManager, GameObject::Find, Resources, ...) call
# World::Current(); everything else takes its world from its object, its service or its caller.
# -DSOURCE_DIR=... (the checkout)
cmake_minimum_required(VERSION 3.25)
set(facades
  engine/core/World.cpp
  engine/core/GameObject.cpp
  engine/core/GameObject.h
  engine/core/Scene.cpp
  engine/core/Screen.h
  engine/core/Time.cpp
  engine/input/Input.h
  engine/physics/Physics2D.cpp
  engine/tween/Tween.cpp
  engine/ui/EventSystem.h
  engine/assets/Resources.cpp
  engine/render/Camera.cpp
  engine/render/RenderService.h
  src/audio/Sound.cpp
  src/ranking/NCMBClient.cpp)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp
     ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(offenders)
foreach(file ${sources})
  if(file IN_LIST facades)
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "World::Current\\(\\)")
  if(lines)
    list(APPEND offenders ${file})
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " listed)
  message(FATAL_ERROR "these files reach the current world instead of the one they are given (their object's "
                      "GetWorld(), a service's own world, a World& argument):\n  ${listed}\n"
                      "a new facade that acts on the current world by design joins the list in "
                      "${CMAKE_CURRENT_LIST_FILE}")
endif()
message(STATUS "World::Current() only in the facades")
