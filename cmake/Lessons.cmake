# Reads lessons.txt, the one list of lessons, into
#   LESSONS                  the lessons' names, in the list's order
#   LESSON_<name>_COMMAND    the name each is installed under
#   LESSON_<name>_ID         the desktop ID of each
#   LESSON_<name>_CAPTION    its one-line caption
# and adds each lesson's folder to the build. Everything else that differs from
# lesson to lesson (install rules, icons, tests, the packaging checks) loops
# over LESSONS.

set(LESSONS)
file(STRINGS ${PROJECT_SOURCE_DIR}/lessons.txt lessons_lines ENCODING UTF-8)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/lessons.txt)
foreach(line IN LISTS lessons_lines)
  if(line MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  if(NOT line MATCHES "^([a-z][a-z0-9_]*)[ \t]+([a-z][a-z0-9_-]*)[ \t]+([A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+)[ \t]+([^ \t].*)$")
    message(FATAL_ERROR "lessons.txt: cannot read this line as NAME COMMAND ID CAPTION:\n  ${line}")
  endif()
  set(name ${CMAKE_MATCH_1})
  if(name IN_LIST LESSONS)
    message(FATAL_ERROR "lessons.txt: the lesson ${name} is listed twice")
  endif()
  list(APPEND LESSONS ${name})
  set(LESSON_${name}_COMMAND ${CMAKE_MATCH_2})
  set(LESSON_${name}_ID ${CMAKE_MATCH_3})
  set(LESSON_${name}_CAPTION "${CMAKE_MATCH_5}")
endforeach()
if(NOT LESSONS)
  message(FATAL_ERROR "lessons.txt lists no lesson")
endif()

# The browser build makes each lesson's page itself (cmake/Web.cmake).
foreach(name IN LISTS LESSONS)
  if(EMSCRIPTEN)
    break()
  endif()
  add_subdirectory(${name})
  if(NOT TARGET ${name})
    message(FATAL_ERROR "lessons.txt lists ${name}, but ${name}/CMakeLists.txt makes no program of that name")
  endif()
endforeach()

# lessons_write_programs(FILE): once the whole build is read, writes to FILE the
# programs the project ships (lessons_shipped_targets below), one a line. Those are
# lesson programs, listed or not: the packaging checks hold them against the list,
# so a lesson added to the build by hand but missing from lessons.txt, and so from
# the package, is caught.
function(lessons_write_programs file)
  # A deferred call reads its arguments when it runs, so the path is written in now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL lessons_write_programs_now [[${file}]])")
endfunction()

function(lessons_write_programs_now file)
  lessons_shipped_targets(targets)
  set(programs)
  foreach(target IN LISTS targets)
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    list(APPEND programs "${target} ${folder}")
  endforeach()
  list(JOIN programs "\n" text)
  file(WRITE ${file} "${text}\n")
endfunction()

# lessons_shipped_targets(OUT): the programs the project ships, as targets: every
# executable made outside tools/ (the build's own), tests/ and bench/, however deep.
# Whatever reads it must run once the folders that make them are read.
function(lessons_shipped_targets out)
  set(dir ${PROJECT_SOURCE_DIR})
  if(ARGC GREATER 1)
    set(dir ${ARGV1})
  endif()
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    if(NOT subdir MATCHES "^${PROJECT_SOURCE_DIR}/(tests|bench|tools)(/|$)")
      lessons_shipped_targets(more ${subdir})
      list(APPEND found ${more})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
