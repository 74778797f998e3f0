# lessons_core_tests(OUT): the GoogleTest programs that run on the forms core alone
# or on the headless backend, read from the lesson_test() calls of the native build's
# test folders, so that the browser's build (tests/web/node/) compiles each of them
# too. Each entry of OUT is "NAME|KIND|LIBS|SOURCES", KIND CORE or HEADLESS, LIBS and
# SOURCES separated by commas, SOURCES absolute. Only calls on one line are read.
# The tests of what is remembered between runs are left out: they read and write the
# machine's folders, and the browser keeps no settings in files.
function(lessons_core_tests out)
  set(found)
  foreach(folder IN ITEMS forms teacher balldrop train)
    set(list_file ${PROJECT_SOURCE_DIR}/tests/${folder}/CMakeLists.txt)
    if(NOT EXISTS ${list_file})
      continue()
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
    file(STRINGS ${list_file} calls REGEX "^lesson_test\\(.*\\)$")
    foreach(call IN LISTS calls)
      if(NOT call MATCHES "^lesson_test\\(([A-Za-z0-9_]+) ([^)]*) (CORE|HEADLESS)( LIBS ([^)]*))?\\)$")
        continue()
      endif()
      set(name ${CMAKE_MATCH_1})
      if(name STREQUAL "forms_remembered_tests")
        continue()
      endif()
      set(kind ${CMAKE_MATCH_3})
      string(REPLACE " " "," libs "${CMAKE_MATCH_5}")
      string(REPLACE " " ";" sources "${CMAKE_MATCH_2}")
      list(TRANSFORM sources PREPEND ${PROJECT_SOURCE_DIR}/tests/${folder}/)
      list(JOIN sources "," sources)
      list(APPEND found "${name}|${kind}|${libs}|${sources}")
    endforeach()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
