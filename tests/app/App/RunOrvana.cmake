# Runs the orvana binary and checks its exit status and output.
#   -DORVANA=<binary> -DCONTENT=<content folder> -DWORK=<scratch folder> -DCASE=<name>
# Cases: headless (a clean run), broken-asset, broken-scene, missing-scene, help, version,
# bad-option, bad-theme, no-display. Each run has its own data and configuration folders.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(content "${CONTENT}")
set(args --headless --frames 90)
set(expect_status 0)
set(expect_output "")
set(unset "")

if(CASE MATCHES "^broken-")
  file(COPY "${CONTENT}/" DESTINATION "${WORK}/content")
  set(content "${WORK}/content")
endif()
if(CASE STREQUAL "headless")
  set(expect_output "Scene \"Main\" loaded")
elseif(CASE STREQUAL "broken-asset")
  file(WRITE "${content}/Resources/AppSystems.asset" "{ \"type\": \"AppSystems\", \"SaveSystem\": ")
  set(expect_status 2)
  set(expect_output "AppSystems.asset")
elseif(CASE STREQUAL "broken-scene")
  # The main scene is loaded by the splash after start-up: the run stops at that point.
  file(WRITE "${content}/Scenes/Main.scene" "{ \"objects\": [ { \"name\": \"Main\", \"components\": [ { \"type\": \"NoSuchComponent\" } ] } ] }")
  set(expect_status 2)
  set(expect_output "Main.scene")
elseif(CASE STREQUAL "broken-page")
  # A page that the id set refers to: the id set cannot load.
  file(WRITE "${content}/Resources/Modules/Waves/Lenses.asset" "{ \"type\": \"DefaultPageData\", \"Layout\": [ { \"$type\": \"Nope\" } ] }")
  set(args --headless --frames 5)
  set(expect_status 2)
  set(expect_output "Lenses.asset")
elseif(CASE STREQUAL "missing-scene")
  set(args --headless --frames 5 --scene Nowhere)
  set(expect_status 2)
  set(expect_output "no scene \"Nowhere\"")
elseif(CASE STREQUAL "help")
  set(args --help)
  set(expect_output "Usage: orvana")
elseif(CASE STREQUAL "version")
  set(args --version)
  set(expect_output "orvana ")
elseif(CASE STREQUAL "bad-theme")
  # A stored theme outside the known modes: logged, replaced by the default, and the run goes on.
  file(WRITE "${WORK}/config/orvana/preferences.json" "{\"CurrentColorMode\": 7}")
  set(args --headless --frames 30 --scene Gallery) # the gallery paints with the theme
  set(expect_output "Ignoring the stored colour mode 7")
elseif(CASE STREQUAL "no-display")
  # Not asked for --headless, and no display to open a window on.
  set(args --frames 5)
  set(unset --unset=DISPLAY --unset=WAYLAND_DISPLAY)
  set(expect_output "orvana: no display found, so running offscreen")
elseif(CASE STREQUAL "bad-option")
  set(args --frames many)
  set(expect_status 64)
  set(expect_output "--frames needs a number")
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env ${unset} "XDG_DATA_HOME=${WORK}/data" "XDG_CONFIG_HOME=${WORK}/config" "${ORVANA}" --content "${content}" ${args}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
set(all "${out}${err}")
if(NOT status STREQUAL "${expect_status}")
  message(FATAL_ERROR "orvana exited with ${status}, expected ${expect_status}\n${all}")
endif()
if(expect_output AND NOT all MATCHES "${expect_output}")
  message(FATAL_ERROR "the output lacks \"${expect_output}\":\n${all}")
endif()
if(all MATCHES "Segmentation|Aborted|terminate called")
  message(FATAL_ERROR "orvana crashed:\n${all}")
endif()
if(CASE STREQUAL "bad-theme")
  file(READ "${WORK}/config/orvana/preferences.json" stored)
  if(NOT stored MATCHES "\"CurrentColorMode\": *1")
    message(FATAL_ERROR "the stored theme was not replaced by the default:\n${stored}")
  endif()
endif()
message(STATUS "${CASE}: status ${status}\n${all}")
