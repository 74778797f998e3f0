# A lesson's words: the short file NAME/words.txt of its own texts, from which
# its menu entry, its metainfo and its manual pages are made. Each of those is
# written once, as a template in packaging/, for every lesson:
#   lesson.desktop.in        the menu entry ID.desktop
#   lesson.metainfo.xml.in   the metainfo ID.metainfo.xml, with releases.xml in it
#   lesson.1.in              the manual page COMMAND.1
#   lesson.ja.1.in           the Japanese manual page COMMAND.ja.1
#
# lessons_make_words(NAME) writes the four files into build/words/NAME/ and sets
#   LESSON_<name>_WORDS        that folder, or empty when the words are not whole
#   LESSON_<name>_WORDS_FAULT  then, the sentence that says what is missing
# A lesson without whole words still builds and runs; only its package cannot
# be made (cmake/Packaging.cmake).

# Each key a words file may hold, and which of them it must.
set(lessons_words_required
  name name_ja summary summary_ja description description_ja screenshot screenshot_ja caption_ja
  keywords keywords_ja manual_about manual_about_ja manual_controls manual_controls_ja manual_keys manual_keys_ja)
set(lessons_words_optional
  comment comment_ja generic generic_ja category
  manual_teacher_note manual_teacher_note_ja manual_files manual_files_ja)

# What the pages say of files when a lesson says nothing of its own.
set(lessons_words_default_manual_files
  "Beyond its settings, the lesson reads no files of its own, and writes only the\npictures saved with Ctrl+S or printed to a file with Ctrl+P, where their dialogs\nput them.")
set(lessons_words_default_manual_files_ja
  "教材が読むファイルは、設定のほかにはありません。\n書くのは Ctrl+S で保存する絵と Ctrl+P でファイルに印刷する絵だけで、ダイアログで選んだところに書きます。")

# The day of the newest release, as the manual pages give it: the date of the
# changelog's newest entry, "Tue, 22 Dec 2026 12:00:00 +0000".
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog lessons_changelog_dates REGEX "^ -- " ENCODING UTF-8)
list(GET lessons_changelog_dates 0 lessons_changelog_date)
if(NOT lessons_changelog_date MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry's date cannot be read: ${lessons_changelog_date}")
endif()
set(lessons_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND lessons_months ${CMAKE_MATCH_2} lessons_month)
math(EXPR lessons_month "${lessons_month} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH "${lessons_month}" length)
if(length EQUAL 1)
  set(lessons_month 0${lessons_month})
endif()
set(lessons_day ${CMAKE_MATCH_1})
string(LENGTH "${lessons_day}" length)
if(length EQUAL 1)
  set(lessons_day 0${lessons_day})
endif()
set(LESSONS_RELEASE_DATE ${CMAKE_MATCH_3}-${lessons_month}-${lessons_day})

# A template's line that holds only an optional text the lesson leaves out
# is dropped: its placeholder is filled with this mark, and the mark's line goes.
set(lessons_words_dropped "(dropped line)")

# lessons_words_read(FILE): sets words_keys, the keys FILE holds, and
# words_<key> for each, a key's words being its lines up to the next [key]
# without the blank ones around them. Sets words_fault when it cannot be read.
# The text is taken line by line as a string, never as a CMake list, so that
# the ";" of keywords and the "\" of roff stay as they are.
macro(lessons_words_read file)
  file(READ ${file} words_text)
  set(words_keys "")
  set(words_fault "")
  set(words_key "")
  while(NOT words_text STREQUAL "")
    string(FIND "${words_text}" "\n" words_end)
    if(words_end EQUAL -1)
      set(words_line "${words_text}")
      set(words_text "")
    else()
      string(SUBSTRING "${words_text}" 0 ${words_end} words_line)
      math(EXPR words_end "${words_end} + 1")
      string(SUBSTRING "${words_text}" ${words_end} -1 words_text)
    endif()
    if(words_line MATCHES "^#")
      continue()
    elseif(words_line MATCHES "^\\[([a-z]+( [a-z]+)*)\\]$")
      string(REPLACE " " "_" words_key "${CMAKE_MATCH_1}")
      if(words_key IN_LIST words_keys)
        set(words_fault "[${CMAKE_MATCH_1}] comes twice")
      endif()
      list(APPEND words_keys ${words_key})
      set(words_${words_key} "")
    elseif(words_key STREQUAL "")
      if(NOT words_line STREQUAL "")
        set(words_fault "it has text before its first [key]: ${words_line}")
      endif()
    else()
      string(APPEND words_${words_key} "${words_line}\n")
    endif()
  endwhile()
  foreach(words_key IN LISTS words_keys)
    string(REGEX REPLACE "^\n+" "" words_${words_key} "${words_${words_key}}")
    string(REGEX REPLACE "\n+$" "" words_${words_key} "${words_${words_key}}")
  endforeach()
endmacro()

# XML's own characters in a text of the metainfo.
function(lessons_words_xml var)
  string(REPLACE "&" "&amp;" text "${${var}}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# Fills in TEMPLATE (in packaging/) and writes OUTPUT when it has changed.
function(lessons_words_fill template output)
  file(READ ${PROJECT_SOURCE_DIR}/packaging/${template} text)
  string(CONFIGURE "${text}" text @ONLY)
  string(REPLACE "${lessons_words_dropped}\n" "" text "${text}")
  set(old "")
  if(EXISTS ${output})
    file(READ ${output} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${output} "${text}")
  endif()
endfunction()

function(lessons_make_words lesson)
  set(source ${PROJECT_SOURCE_DIR}/${lesson}/words.txt)
  set(LESSON_${lesson}_WORDS "" PARENT_SCOPE)
  set(LESSON_${lesson}_WORDS_FAULT "" PARENT_SCOPE)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  if(NOT EXISTS ${source})
    set(LESSON_${lesson}_WORDS_FAULT "${lesson}/words.txt is missing" PARENT_SCOPE)
    return()
  endif()
  lessons_words_read(${source})
  if(words_fault)
    set(LESSON_${lesson}_WORDS_FAULT "${lesson}/words.txt cannot be read: ${words_fault}" PARENT_SCOPE)
    return()
  endif()
  set(missing "")
  foreach(key IN LISTS lessons_words_required)
    if(NOT key IN_LIST words_keys OR words_${key} STREQUAL "")
      string(REPLACE "_" " " key "${key}")
      list(APPEND missing "[${key}]")
    endif()
  endforeach()
  if(missing)
    list(JOIN missing " " missing)
    set(LESSON_${lesson}_WORDS_FAULT "${lesson}/words.txt has nothing under ${missing}" PARENT_SCOPE)
    return()
  endif()
  foreach(key IN LISTS words_keys)
    if(NOT key IN_LIST lessons_words_required AND NOT key IN_LIST lessons_words_optional)
      string(REPLACE "_" " " key "${key}")
      message(WARNING "${lesson}/words.txt: [${key}] is none of the keys the build reads; "
        "the README's \"Adding a lesson\" lists them")
    endif()
  endforeach()

  # The template's own names: the lesson's from lessons.txt, then its words.
  set(NAME ${lesson})
  set(COMMAND ${LESSON_${lesson}_COMMAND})
  string(TOUPPER "${COMMAND}" COMMAND_UPPER)
  set(ID ${LESSON_${lesson}_ID})
  set(CAPTION "${LESSON_${lesson}_CAPTION}")
  set(RELEASE_DATE ${LESSONS_RELEASE_DATE})
  set(all_keys ${lessons_words_required} ${lessons_words_optional})
  foreach(key IN LISTS all_keys)
    set(${key} "${words_${key}}")
  endforeach()
  # A desktop entry's values and the metainfo's short texts are one line each.
  foreach(key IN ITEMS name name_ja summary summary_ja comment comment_ja generic generic_ja
                      category keywords keywords_ja screenshot screenshot_ja caption_ja)
    string(REPLACE "\n" " " ${key} "${${key}}")
  endforeach()
  foreach(key IN ITEMS comment comment_ja)
    if(${key} STREQUAL "")
      string(REPLACE "comment" "summary" from ${key})
      set(${key} "${${from}}")
    endif()
  endforeach()
  foreach(key IN ITEMS manual_files manual_files_ja)
    if(${key} STREQUAL "")
      set(${key} "${lessons_words_default_${key}}")
    endif()
  endforeach()

  # The menu entry.
  if(generic STREQUAL "" OR generic_ja STREQUAL "")
    set(DESKTOP_GENERIC "${lessons_words_dropped}")
  else()
    set(DESKTOP_GENERIC "GenericName=${generic}\nGenericName[ja]=${generic_ja}")
  endif()
  set(DESKTOP_CATEGORIES "Education;")
  set(METAINFO_CATEGORIES "    <category>Education</category>")
  string(REGEX REPLACE " *; *" ";" category "${category}")
  foreach(item IN LISTS category)
    string(APPEND DESKTOP_CATEGORIES "${item};")
    string(APPEND METAINFO_CATEGORIES "\n    <category>${item}</category>")
  endforeach()
  # Keywords, where the lesson has them, in the menu entry and the metainfo.
  set(METAINFO_KEYWORDS "")
  foreach(lang IN ITEMS "" _ja)
    string(REGEX REPLACE " *; *" ";" list "${keywords${lang}}")
    string(REGEX REPLACE ";$" "" list "${list}")
    set(key "Keywords")
    set(attribute "")
    if(lang STREQUAL "_ja")
      set(key "Keywords[ja]")
      set(attribute " xml:lang=\"ja\"")
    endif()
    if(list STREQUAL "")
      set(DESKTOP_KEYWORDS${lang} "${lessons_words_dropped}")
    else()
      set(DESKTOP_KEYWORDS${lang} "${key}=${list};")
    endif()
    foreach(keyword IN LISTS list)
      lessons_words_xml(keyword)
      list(APPEND METAINFO_KEYWORDS "    <keyword${attribute}>${keyword}</keyword>")
    endforeach()
  endforeach()
  if(METAINFO_KEYWORDS STREQUAL "")
    set(METAINFO_KEYWORDS "${lessons_words_dropped}")
  else()
    list(JOIN METAINFO_KEYWORDS "\n" METAINFO_KEYWORDS)
    set(METAINFO_KEYWORDS "  <keywords>\n${METAINFO_KEYWORDS}\n  </keywords>")
  endif()

  # The metainfo's texts, with XML's characters written as XML writes them.
  foreach(key IN ITEMS name name_ja summary summary_ja description description_ja screenshot screenshot_ja)
    set(xml_${key} "${${key}}")
    lessons_words_xml(xml_${key})
  endforeach()
  foreach(key IN ITEMS description description_ja)
    string(REPLACE "\n" "\n      " xml_${key} "      ${xml_${key}}")
  endforeach()
  file(READ ${PROJECT_SOURCE_DIR}/packaging/releases.xml RELEASES)
  string(REGEX REPLACE "\n+$" "" RELEASES "${RELEASES}")

  # The manual pages: the teacher's note under the teacher's keys, and the
  # other lessons' pages to see also.
  foreach(lang IN ITEMS "" _ja)
    if(manual_teacher_note${lang} STREQUAL "")
      set(manual_teacher_note${lang} "${lessons_words_dropped}")
    else()
      set(manual_teacher_note${lang} ".PP\n${manual_teacher_note${lang}}")
    endif()
  endforeach()
  set(others "")
  foreach(other IN LISTS LESSONS)
    if(NOT other STREQUAL lesson)
      list(APPEND others ".BR ${LESSON_${other}_COMMAND} (1)")
    endif()
  endforeach()
  if(others)
    list(JOIN others ",\n" others)
    set(SEE_ALSO ".SH SEE ALSO\n${others}")
    set(SEE_ALSO_JA ".SH 関連項目\n${others}")
  else()
    set(SEE_ALSO "${lessons_words_dropped}")
    set(SEE_ALSO_JA "${lessons_words_dropped}")
  endif()

  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/docs/${lesson}.png)
    message(WARNING "The lesson ${lesson} has no screenshot docs/${lesson}.png, which its metainfo shows; "
      "tools/screenshots.py takes it from the real window")
  endif()

  set(out ${CMAKE_BINARY_DIR}/words/${lesson})
  file(MAKE_DIRECTORY ${out})
  # The metainfo template reads the XML forms of the texts.
  foreach(key IN ITEMS name name_ja summary summary_ja description description_ja screenshot screenshot_ja)
    set(${key} "${xml_${key}}")
  endforeach()
  lessons_words_fill(lesson.metainfo.xml.in ${out}/${ID}.metainfo.xml)
  foreach(key IN ITEMS name name_ja)
    set(${key} "${words_${key}}")
    string(REPLACE "\n" " " ${key} "${${key}}")
  endforeach()
  lessons_words_fill(lesson.desktop.in ${out}/${ID}.desktop)
  lessons_words_fill(lesson.1.in ${out}/${COMMAND}.1)
  lessons_words_fill(lesson.ja.1.in ${out}/${COMMAND}.ja.1)
  set(LESSON_${lesson}_WORDS ${out} PARENT_SCOPE)
endfunction()

set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/packaging/lesson.desktop.in ${PROJECT_SOURCE_DIR}/packaging/lesson.metainfo.xml.in
  ${PROJECT_SOURCE_DIR}/packaging/lesson.1.in ${PROJECT_SOURCE_DIR}/packaging/lesson.ja.1.in
  ${PROJECT_SOURCE_DIR}/packaging/releases.xml)
