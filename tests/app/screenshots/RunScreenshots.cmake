# The orvana binary's --screenshots option: the shipped gallery step list writes one picture per
# language and capture, and a bad step list is refused with the step named.
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${ORVANA}" --content "${CONTENT}" --screenshots "${CONTENT}/Screenshots/Gallery.json"
                        --out "${WORK}/shots" --scene Gallery --size 320x180
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}\n${err}")
endif()
foreach(lang en cs ar)
  foreach(name Gallery GalleryForm GalleryWhite)
    if(NOT EXISTS "${WORK}/shots/SS/320x180/${lang}/${name}.png")
      message(FATAL_ERROR "missing ${lang}/${name}.png\n${err}")
    endif()
  endforeach()
endforeach()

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
