# Runs the orvana binary in a real window on a virtual display and checks that it drew there
# (no fall-back to offscreen drawing) and ended cleanly.
#   -DXVFB_RUN=<xvfb-run> -DORVANA=<binary> -DWORK=<scratch folder> -DSCENE=<scene>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${XVFB_RUN}" -a -s "-noreset -screen 0 1400x900x24" "${ORVANA}" --scene "${SCENE}" --frames 60
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
set(all "${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "orvana exited with ${status}:\n${all}")
endif()
foreach(expected "Drawing in a window" "Scene \"${SCENE}\" loaded" "Ran 60 frames")
  string(FIND "${all}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing \"${expected}\" in the output:\n${all}")
  endif()
endforeach()
