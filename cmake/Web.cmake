# The browser build: configured with emscripten's toolchain (emcmake), in build-web/
# for ./run.sh web and in the main build's web/ for the tests. It builds the lessons'
# pages, each one self-contained .html, and the programs the web tests run.

# Debian's emcc finds its JavaScript tools only through NODE_PATH.
set(lessons_node_path "NODE_PATH=/usr/share/nodejs")
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${lessons_node_path})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env ${lessons_node_path})
set(CMAKE_EXECUTABLE_SUFFIX ".js")

# Debian's own Python, which has fontTools.
find_program(LESSONS_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(LESSONS_NODE node REQUIRED)

include(cmake/Lessons.cmake)

add_library(lessons_warnings INTERFACE)
target_compile_options(lessons_warnings INTERFACE -Wall -Wextra)

# Exceptions thrown by JavaScript: the lessons' End and runtime errors unwind through
# stacks that ASYNCIFY suspended and resumed, which binaryen 108 cannot do with
# WebAssembly's own exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sASYNCIFY "-sASYNCIFY_IMPORTS=['lessons_web_yield']" -sALLOW_MEMORY_GROWTH=1
  -sASYNCIFY_STACK_SIZE=262144)

add_subdirectory(forms)

set(LESSONS_WEB_DIR ${PROJECT_SOURCE_DIR}/forms/web)
set(LESSONS_WEB_TOOLS ${PROJECT_SOURCE_DIR}/tools/web)

# The browser's clock and pump, which every web program links.
add_library(forms_web_pump STATIC ${LESSONS_WEB_DIR}/web_clock.cpp)
target_include_directories(forms_web_pump PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(forms_web_pump PRIVATE lessons_warnings)
target_link_options(forms_web_pump INTERFACE
  "SHELL:--js-library ${LESSONS_WEB_DIR}/host.js"
  "SHELL:--pre-js ${LESSONS_WEB_DIR}/pump.js"
  "SHELL:--pre-js ${LESSONS_WEB_DIR}/elements.js"
  "SHELL:--pre-js ${LESSONS_WEB_DIR}/teacher.js"
  "SHELL:--pre-js ${LESSONS_WEB_DIR}/page.js"
  "-sEXPORTED_FUNCTIONS=['_main','_lessons_web_run']"
  # host.js calls these; emscripten 3.1.6 (Debian 12) always has them, newer ones
  # (3.1.69, Debian 13) only when asked for.
  "-sEXPORTED_RUNTIME_METHODS=['lengthBytesUTF8','stringToUTF8','UTF8ToString']")
set_property(TARGET forms_web_pump APPEND PROPERTY INTERFACE_LINK_DEPENDS
  ${LESSONS_WEB_DIR}/host.js ${LESSONS_WEB_DIR}/pump.js ${LESSONS_WEB_DIR}/elements.js ${LESSONS_WEB_DIR}/teacher.js
  ${LESSONS_WEB_DIR}/page.js)

# The fonts the pages show their text in: IPA P Gothic cut down to the characters of
# the lessons and of the forms layer, at its own widths, at the layout's and narrowed
# (tools/web/font.py), each under a name of its own, with its licence.
set(lessons_web_faces "Kansuu P Gothic" KansuuPGothic "Kansuu P Gothic Layout" KansuuPGothicLayout
  "Kansuu P Gothic Narrow" KansuuPGothicNarrow)
set(LESSONS_WEB_FONT)
set(LESSONS_WEB_FONT_ARGS)
while(lessons_web_faces)
  list(POP_FRONT lessons_web_faces family file)
  list(APPEND LESSONS_WEB_FONT ${CMAKE_BINARY_DIR}/fonts/${file}.woff2)
  list(APPEND LESSONS_WEB_FONT_ARGS "--font" "${family}=${CMAKE_BINARY_DIR}/fonts/${file}.woff2")
endwhile()
set(LESSONS_WEB_FONT_LICENCE ${CMAKE_BINARY_DIR}/IPA_Font_License_Agreement_v1.0.txt)
file(GLOB_RECURSE lessons_web_texts CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/forms/*.cpp ${PROJECT_SOURCE_DIR}/forms/*.h ${PROJECT_SOURCE_DIR}/forms/*.js)
foreach(name IN LISTS LESSONS)
  file(GLOB lesson_texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${name}/*.cpp ${PROJECT_SOURCE_DIR}/${name}/*.h)
  list(APPEND lessons_web_texts ${lesson_texts})
endforeach()
set(LESSONS_IPA_FONT /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf)
add_custom_command(OUTPUT ${LESSONS_WEB_FONT} ${LESSONS_WEB_FONT_LICENCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
  COMMAND ${LESSONS_WEB_PYTHON} ${LESSONS_WEB_TOOLS}/font.py ${LESSONS_IPA_FONT} ${CMAKE_BINARY_DIR}/fonts
    ${lessons_web_texts}
  COMMAND ${LESSONS_WEB_PYTHON} ${LESSONS_WEB_TOOLS}/licence.py /usr/share/doc/fonts-ipafont-gothic/copyright
    ${LESSONS_WEB_FONT_LICENCE}
  DEPENDS ${LESSONS_WEB_TOOLS}/font.py ${LESSONS_WEB_TOOLS}/licence.py ${LESSONS_IPA_FONT} ${lessons_web_texts}
  COMMENT "Cutting the lessons' font")
add_custom_target(lessons_web_font DEPENDS ${LESSONS_WEB_FONT} ${LESSONS_WEB_FONT_LICENCE})

# lessons_web_page(TARGET PROGRAM OUT TITLE [LESSON name] [PICTURES file...]): OUT, one
# .html with the program's script and WebAssembly, the font and the pictures inside
# it; a lesson's page is titled from its own folder instead.
function(lessons_web_page target program out title)
  cmake_parse_arguments(ARG "" "LESSON" "PICTURES" ${ARGN})
  set(titled --title ${title})
  set(title_sources)
  if(ARG_LESSON)
    set(titled --lesson ${PROJECT_SOURCE_DIR}/${ARG_LESSON})
    set(title_sources ${LESSONS_WEB_TOOLS}/index.py ${PROJECT_SOURCE_DIR}/${ARG_LESSON}/layout.h
      ${PROJECT_SOURCE_DIR}/${ARG_LESSON}/words.txt)
  endif()
  set(pictures)
  foreach(picture IN LISTS ARG_PICTURES)
    list(APPEND pictures --picture ${picture})
  endforeach()
  set(page_sources ${LESSONS_WEB_DIR}/page.html ${LESSONS_WEB_DIR}/page.css ${LESSONS_WEB_DIR}/boot.js)
  add_custom_command(OUTPUT ${out}
    COMMAND ${LESSONS_WEB_PYTHON} ${LESSONS_WEB_TOOLS}/page.py
      ${titled} --program $<TARGET_FILE:${program}> ${LESSONS_WEB_FONT_ARGS}
      --licence ${LESSONS_WEB_FONT_LICENCE} --web ${LESSONS_WEB_DIR} ${pictures} --out ${out}
    DEPENDS ${program} ${LESSONS_WEB_TOOLS}/page.py ${page_sources} ${LESSONS_WEB_FONT} ${ARG_PICTURES} ${title_sources}
    COMMENT "Packing ${out}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${out})
endfunction()

# The web backend: the core's parts as the page's elements and canvases, the host with
# the teacher's controls, and the application that runs a lesson in the page.
add_library(forms_web STATIC
  ${LESSONS_WEB_DIR}/application.cpp
  ${LESSONS_WEB_DIR}/buttons.cpp
  ${LESSONS_WEB_DIR}/element.cpp
  ${LESSONS_WEB_DIR}/figures.cpp
  ${LESSONS_WEB_DIR}/labels.cpp
  ${LESSONS_WEB_DIR}/native_part.cpp
  ${LESSONS_WEB_DIR}/reader.cpp
  ${LESSONS_WEB_DIR}/surfaces.cpp
  ${LESSONS_WEB_DIR}/teacher.cpp
  ${LESSONS_WEB_DIR}/texts.cpp
  ${LESSONS_WEB_DIR}/web_host.cpp
  ${LESSONS_WEB_DIR}/windowless.cpp
)
target_link_libraries(forms_web PUBLIC forms_core forms_web_pump PRIVATE lessons_warnings)

# Each lesson's page: the lesson's own sources, the same the desktop builds, on the
# core and this backend, with the pictures its layout names (and their @2x and @3x
# copies) inside the page.
set(lessons_web_pages)
set(lessons_web_index_args)
foreach(name IN LISTS LESSONS)
  list(APPEND lessons_web_index_args ${name})
  file(GLOB lesson_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${name}/*.cpp)
  add_executable(${name} ${lesson_sources})
  target_link_libraries(${name} PRIVATE forms_web lessons_warnings)
  file(STRINGS ${PROJECT_SOURCE_DIR}/${name}/layout.h picture_rows REGEX "\\.picture = \"")
  set(pictures)
  foreach(picture_row IN LISTS picture_rows)
    string(REGEX MATCH "\\.picture = \"([^\"]+)\"" found "${picture_row}")
    set(picture ${CMAKE_MATCH_1})
    string(REGEX REPLACE "\\.[^.]+$" "" stem ${picture})
    string(REGEX MATCH "\\.[^.]+$" extension ${picture})
    foreach(suffix "" "@2x" "@3x")
      if(EXISTS ${PROJECT_SOURCE_DIR}/assets/${stem}${suffix}${extension})
        list(APPEND pictures ${PROJECT_SOURCE_DIR}/assets/${stem}${suffix}${extension})
      endif()
    endforeach()
  endforeach()
  lessons_web_page(${name}_page ${name} ${CMAKE_BINARY_DIR}/${name}.html "" LESSON ${name} PICTURES ${pictures})
  list(APPEND lessons_web_pages ${name}_page)
endforeach()
add_custom_target(lessons_web_index ALL
  COMMAND ${LESSONS_WEB_PYTHON} ${LESSONS_WEB_TOOLS}/index.py ${CMAKE_BINARY_DIR}/index.html ${PROJECT_SOURCE_DIR}
    ${lessons_web_index_args}
  DEPENDS ${LESSONS_WEB_TOOLS}/index.py ${LESSONS_WEB_FONT_LICENCE}
  BYPRODUCTS ${CMAKE_BINARY_DIR}/index.html
  COMMENT "Writing the index of the lessons' pages")
if(lessons_web_pages)
  add_dependencies(lessons_web_index ${lessons_web_pages})
endif()

add_subdirectory(tests/web/programs)
# The core's tests under node, where GoogleTest's sources are installed (the tests'
# set-up installs them; the pages alone do not need them).
if(EXISTS /usr/src/googletest/CMakeLists.txt)
  add_subdirectory(tests/web/node)
endif()
