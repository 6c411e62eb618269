# Runs the game on command lines that must be refused: each stops with exit code 2 and a
# message naming the flag, before anything starts (the data folder it was given is never made).
#   cmake -DGAME=<exe> -DWORK=<dir> -P CommandLine.cmake
file(REMOVE_RECURSE "${WORK}")
set(data "${WORK}/data")
# Each case: the arguments as a shell would split them, then '|', then what the message names.
set(cases
  "--map abc|--map"
  "--map 99|--map"
  "--check-maps --maps Map1,nowhere|--maps"
  "--check-maps --seeds a,b|--seeds"
  "--window 12|--window"
  "--window axb|--window"
  "--render-scale foo|--render-scale"
  "--data-dir|--data-dir"
  "--frames nan|--frames"
  "--frames inf|--frames"
  "--frames -1|--frames"
  "--frames 1e19|--frames"
  "--seed nan|--seed"
  "--seed -1|--seed"
  "--seed 1e19|--seed"
  "--fixed-dt inf|--fixed-dt"
  "--fixed-dt -1|--fixed-dt"
  "--screenshot x.png --at-frame nan|--at-frame"
  "--screenshot x.png --at-frame -1|--at-frame"
  "--no-such-flag|--no-such-flag"
  "stray|stray"
)
set(failures "")
foreach(c IN LISTS cases)
  string(FIND "${c}" "|" bar REVERSE)
  string(SUBSTRING "${c}" 0 ${bar} line)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${c}" ${after} -1 named)
  separate_arguments(args UNIX_COMMAND "${line}")
  if(NOT line STREQUAL "--data-dir")
    list(APPEND args --data-dir "${data}")
  endif()
  execute_process(COMMAND "${GAME}" --headless ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 30)
  string(FIND "${err}" "${named}" at)
  if(NOT code EQUAL 2 OR at EQUAL -1 OR EXISTS "${data}")
    string(APPEND failures "  ${line}: exit ${code}, said: ${err}${out}\n")
  endif()
endforeach()

# And the ones that print and leave.
execute_process(COMMAND "${GAME}" --help RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "--list-maps" OR NOT out MATCHES "--window WxH")
  string(APPEND failures "  --help: exit ${code}, said: ${out}${err}\n")
endif()
execute_process(COMMAND "${GAME}" --list-maps RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "position +id +name" OR NOT out MATCHES "\n1 +[0-9]+ +[A-Z]")
  string(APPEND failures "  --list-maps: exit ${code}, said: ${out}${err}\n")
endif()

if(failures)
  message(FATAL_ERROR "command lines handled wrongly:\n${failures}")
endif()
