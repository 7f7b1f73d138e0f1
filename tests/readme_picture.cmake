# The README's picture is what the command the README gives under it makes today. The command is
# read from README.md and run from the project root as written, but with this build's runner and
# the shot sent to OUT in the build folder; then the two pictures are compared pixel by pixel.
#
#   cmake -DSOURCE=ROOT -DRUNNER=orv-run -DDIFF=orv-picture-diff -DOUT=FILE.png -P readme_picture.cmake
set(remake "remake it with `bash scripts/screenshot` (it runs the README's command), look at it and commit it")
file(READ ${SOURCE}/README.md readme)
string(REGEX MATCH "`build/orv-run ([^`]*--shot screenshot\\.png[^`]*)`" found "${readme}")
separate_arguments(args UNIX_COMMAND "${CMAKE_MATCH_1}")
list(FIND args screenshot.png shot)
if(NOT found OR shot LESS 1)
    message(FATAL_ERROR "README.md gives no `build/orv-run ... --shot screenshot.png` command for its picture")
endif()
list(REMOVE_AT args ${shot})
list(INSERT args ${shot} ${OUT})
message(STATUS "README's command: build/orv-run ${CMAKE_MATCH_1}")
execute_process(COMMAND ${RUNNER} ${args} WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS ${OUT})
    message(FATAL_ERROR "the README's command did not make its picture (exit ${rc})")
endif()
execute_process(COMMAND ${DIFF} ${OUT} ${SOURCE}/screenshot.png RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "screenshot.png is not what the README's command makes today (${OUT}): ${remake}")
endif()
