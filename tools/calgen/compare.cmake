# Runs calgen and compares its output with the committed tables: the rows
# (calgen) and the jie minutes (calgen --jie-minutes).
# Arguments: -DCALGEN=<program> -DSOURCE_DIR=<top of the sources> -DOUT_DIR=<dir>
include(${CMAKE_CURRENT_LIST_DIR}/../regenerate_compare.cmake)
regenerate_compare("${CALGEN}" ${OUT_DIR}/tables.inc ${SOURCE_DIR}/calendar/tables.inc)
regenerate_compare("${CALGEN};--jie-minutes" ${OUT_DIR}/jie_minutes.inc
                   ${SOURCE_DIR}/calendar/jie_minutes.inc)
