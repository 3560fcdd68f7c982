# The orvana binary's --screenshots option: the shipped gallery step list (which names its own
# scene) writes one picture per language and capture and prints each file; the pictures are the
# same whatever the user's stored theme, which the driver neither reads nor changes; a bad step
# list is refused with the step named.
file(REMOVE_RECURSE "${WORK}")
set(names Gallery GalleryForm GalleryWhite)
foreach(run white dark)
  # The user's own preferences: opposite themes, left alone by both runs.
  if(run STREQUAL "white")
    set(stored "{\"CurrentColorMode\": 0, \"CurrentOverrideColorMode\": 1}")
  else()
    set(stored "{\"CurrentColorMode\": 1, \"CurrentOverrideColorMode\": 0}")
  endif()
  file(WRITE "${WORK}/user-${run}/config/orvana/preferences.json" "${stored}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "XDG_CONFIG_HOME=${WORK}/user-${run}/config"
                          "XDG_DATA_HOME=${WORK}/user-${run}/data"
                          "${ORVANA}" --content "${CONTENT}" --screenshots "${CONTENT}/Screenshots/Gallery.json"
                          --out "${WORK}/shots-${run}" --size 320x180
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}\n${err}")
  endif()
  foreach(lang en cs ar)
    foreach(name ${names})
      set(file "${WORK}/shots-${run}/SS/320x180/${lang}/${name}.png")
      if(NOT EXISTS "${file}")
        message(FATAL_ERROR "missing ${lang}/${name}.png\n${err}")
      endif()
      string(FIND "${out}" "${file}" printed)
      if(printed EQUAL -1)
        message(FATAL_ERROR "${file} was written but not printed:\n${out}")
      endif()
    endforeach()
  endforeach()
  file(READ "${WORK}/user-${run}/config/orvana/preferences.json" after)
  if(NOT after STREQUAL stored)
    message(FATAL_ERROR "the user's preferences changed:\n${after}")
  endif()
  if(EXISTS "${WORK}/user-${run}/data")
    message(FATAL_ERROR "the run wrote into the user's data folder")
  endif()
endforeach()
foreach(lang en cs ar)
  foreach(name ${names})
    file(SHA256 "${WORK}/shots-white/SS/320x180/${lang}/${name}.png" a)
    file(SHA256 "${WORK}/shots-dark/SS/320x180/${lang}/${name}.png" b)
    if(NOT a STREQUAL b)
      message(FATAL_ERROR "${lang}/${name}.png differs between two runs of the same step list")
    endif()
  endforeach()
endforeach()

# --prefs: the driver runs on the given preferences, and its theme switch is stored there.
file(WRITE "${WORK}/prefs.json" "{\"CurrentColorMode\": 1}")
execute_process(COMMAND "${ORVANA}" --content "${CONTENT}" --screenshots "${CONTENT}/Screenshots/Gallery.json"
                        --out "${WORK}/shots-prefs" --size 320x180 --prefs "${WORK}/prefs.json"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ "${WORK}/prefs.json" after)
if(NOT rc EQUAL 0 OR NOT after MATCHES "\"CurrentColorMode\": *0")
  message(FATAL_ERROR "--prefs: exit ${rc}, preferences now ${after}\n${err}")
endif()

file(WRITE "${WORK}/bad.json" "[{\"type\": \"Wait\", \"Frames\": 1}, {\"type\": \"Teleport\"}]")
execute_process(COMMAND "${ORVANA}" --content "${CONTENT}" --screenshots "${WORK}/bad.json" --out "${WORK}/bad"
                        --scene Gallery
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "step 2 \\(Teleport\\): unknown step type")
  message(FATAL_ERROR "bad step list: exit ${rc}\n${err}")
endif()

execute_process(COMMAND "${ORVANA}" --screenshots "${WORK}/bad.json" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 64 OR NOT err MATCHES "--out")
  message(FATAL_ERROR "missing --out: exit ${rc}\n${err}")
endif()
