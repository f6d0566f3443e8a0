# The install tree test (see CMakeLists.txt): cmake -DBUILD_DIR= -DPREFIX= -DAPP_ID= -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} OUTPUT_QUIET
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result})")
endif()

foreach(path bin/zintra share/zintra/data/scenes share/zintra/data/settings share/applications/${APP_ID}.desktop
             share/metainfo/${APP_ID}.metainfo.xml share/icons/hicolor/256x256/apps/${APP_ID}.png
             share/icons/hicolor/48x48/apps/${APP_ID}.png)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "the install tree lacks ${path}")
  endif()
endforeach()
file(GLOB sounds ${PREFIX}/share/zintra/sounds/*.wav)
if(NOT sounds)
  message(FATAL_ERROR "the install tree has no sounds in share/zintra/sounds")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
foreach(check "${DESKTOP_FILE_VALIDATE};${PREFIX}/share/applications/${APP_ID}.desktop"
              "${APPSTREAMCLI};validate;--no-net;${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml")
  execute_process(COMMAND ${check} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0 OR out MATCHES "(^|\n)(E|W):")
    message(FATAL_ERROR "${check}:\n${out}")
  endif()
endforeach()

# The installed game on its own: no data or sound folder named, started away from the source tree.
set(run_dir ${PREFIX}/run)
file(MAKE_DIRECTORY ${run_dir})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ZINTRA_DATA_DIR --unset=ZINTRA_SOUND_DIR
                        --unset=ZINTRA_USERDIR ${PREFIX}/bin/zintra --headless --seconds 1 --userdir ${run_dir}/user
                WORKING_DIRECTORY ${run_dir} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${result}):\n${out}")
endif()
if(out MATCHES "no sound clips|cannot|error")
  message(FATAL_ERROR "the installed game complained:\n${out}")
endif()
message(STATUS "installed game ran:\n${out}")
