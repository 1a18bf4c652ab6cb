# Installs the build into a temporary prefix outside the build tree, runs the
# installed game from another working directory, and validates what a desktop
# and a software centre read. Needs desktop-file-validate, appstreamcli and man.
#   cmake -DBUILD=<build dir> -DVERSION=<project version> -P InstalledTree.cmake
set(tmp "$ENV{TMPDIR}")
if(NOT tmp)
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 10 tag)
set(PREFIX ${tmp}/deadlanes-install-${tag})

function(fail message)
  file(REMOVE_RECURSE ${PREFIX})
  message(FATAL_ERROR "${message}")
endfunction()

# run(EXPECT code [ENV var=value...] ARGS ...): runs the installed game from an
# empty folder with DEADLANES_ASSETS unset unless given; sets OUT and ERR.
function(run)
  cmake_parse_arguments(R "" "EXPECT" "ENV;ARGS" ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DEADLANES_ASSETS ${R_ENV} ${PREFIX}/bin/deadlanes ${R_ARGS}
                  WORKING_DIRECTORY ${PREFIX}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL R_EXPECT)
    fail("installed deadlanes ${R_ARGS}: exit ${rc}, expected ${R_EXPECT}\n${out}\n${err}")
  endif()
  set(OUT "${out}" PARENT_SCOPE)
  set(ERR "${err}" PARENT_SCOPE)
endfunction()

function(check_tool name)
  find_program(tool_${name} ${name})
  if(NOT tool_${name})
    fail("${name} is not installed (scripts/install-deps.sh installs it)")
  endif()
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("cmake --install failed:\n${out}\n${err}")
endif()
file(MAKE_DIRECTORY ${PREFIX}/elsewhere)

# The usual layout.
file(GLOB desktop ${PREFIX}/share/applications/*.desktop)
file(GLOB metainfo ${PREFIX}/share/metainfo/*.metainfo.xml)
list(LENGTH desktop desktops)
list(LENGTH metainfo metainfos)
if(NOT desktops EQUAL 1 OR NOT metainfos EQUAL 1)
  fail("expected one desktop entry and one metainfo file, found: ${desktop} ${metainfo}")
endif()
get_filename_component(app_id ${desktop} NAME)
string(REGEX REPLACE "\\.desktop$" "" app_id "${app_id}")
foreach(path bin/deadlanes share/deadlanes/loc/en.json share/deadlanes/items/catalogue.json
             share/metainfo/${app_id}.metainfo.xml share/man/man6/deadlanes.6.gz)
  if(NOT EXISTS ${PREFIX}/${path})
    fail("not installed: ${path}")
  endif()
endforeach()
foreach(size 16 22 24 32 48 64 128 256 512)
  if(NOT EXISTS ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${app_id}.png)
    fail("no ${size}x${size} icon named ${app_id}")
  endif()
endforeach()
file(STRINGS ${desktop} icon_line REGEX "^Icon=")
if(NOT icon_line STREQUAL "Icon=${app_id}")
  fail("the desktop entry's ${icon_line} is not the installed icon ${app_id}")
endif()

# The installed game runs on its own data, from anywhere.
run(EXPECT 0 ARGS --headless --frames 30 --seed 3 --data-dir ${PREFIX}/home)
file(READ ${PREFIX}/home/deadlanes.log log)
string(FIND "${log}" "game data in ${PREFIX}/share/deadlanes" at)
if(at LESS 0)
  fail("the installed game did not use its installed data:\n${log}")
endif()
run(EXPECT 0 ARGS --version)
if(NOT OUT MATCHES "^deadlanes ${VERSION} \\(commit ([0-9a-f]+(-dirty)?|unknown)\\)\n$")
  fail("--version printed '${OUT}'")
endif()

# Without its data it says so in one line and stops; DEADLANES_ASSETS stands in.
file(RENAME ${PREFIX}/share/deadlanes ${PREFIX}/share/moved)
run(EXPECT 1 ARGS --headless --frames 5 --data-dir ${PREFIX}/home)
if(NOT ERR MATCHES "^deadlanes: no game data in [^\n]*\n$")
  fail("a missing data folder should be one line on stderr, got:\n${ERR}")
endif()
run(EXPECT 0 ENV DEADLANES_ASSETS=${PREFIX}/share/moved ARGS --headless --frames 5 --data-dir ${PREFIX}/home)
file(RENAME ${PREFIX}/share/moved ${PREFIX}/share/deadlanes)

# What desktops and software centres check.
check_tool(desktop-file-validate)
execute_process(COMMAND ${tool_desktop-file-validate} ${desktop} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR out OR err)
  fail("desktop-file-validate ${desktop}:\n${out}${err}")
endif()
check_tool(appstreamcli)
execute_process(COMMAND ${tool_appstreamcli} validate --no-net --no-color ${metainfo}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("appstreamcli validate --no-net ${metainfo}:\n${out}${err}")
endif()
file(READ ${metainfo} meta)
if(NOT meta MATCHES "<release version=\"([^\"]+)\"" OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
  fail("the metainfo's newest release is '${CMAKE_MATCH_1}', the project is ${VERSION}: add the release")
endif()
check_tool(man)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                        ${tool_man} --warnings -E UTF-8 -l ${PREFIX}/share/man/man6/deadlanes.6.gz
                RESULT_VARIABLE rc OUTPUT_VARIABLE page ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR err OR NOT page MATCHES "deadlanes prefs")
  fail("man deadlanes(6) does not read cleanly:\n${err}")
endif()

file(REMOVE_RECURSE ${PREFIX})
