# Installing the lessons into a desktop, and the Debian package built from that.
#
#   cmake --install build --prefix /usr/local   programs, menu entries, metainfo, icons,
#                                               manual pages
#   cd build && cpack -G DEB                    kansuu-lessons_<version>-<revision>_<arch>.deb
#
# Included from the top-level CMakeLists.txt after the lessons and tools, so
# their targets exist here. The lessons come from lessons.txt (see
# cmake/Lessons.cmake): each gets its program, its icons, and its menu entry,
# metainfo and manual pages made from its words (cmake/Words.cmake). The test programs
# under tests/ are never installed: nothing there calls install().

include(GNUInstallDirs)

set(LESSONS_ICON_SIZES 48 64 256)

# The icons are drawn by tools/drawicons at build time into build/icons/, one
# set for each lesson, named by its ID: that ID ties the menu entry (ID.desktop),
# the icon (ID.png, ID.svg) and the metainfo (<id>) together.
set(lessons_icon_dir ${CMAKE_BINARY_DIR}/icons)
set(lessons_icon_files)
set(lessons_icon_args)
foreach(name IN LISTS LESSONS)
  set(id ${LESSON_${name}_ID})
  list(APPEND lessons_icon_args ${name}=${id})
  foreach(size IN LISTS LESSONS_ICON_SIZES)
    list(APPEND lessons_icon_files ${lessons_icon_dir}/${id}-${size}.png)
  endforeach()
  list(APPEND lessons_icon_files ${lessons_icon_dir}/${id}.svg)
endforeach()
add_custom_command(
  OUTPUT ${lessons_icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${lessons_icon_dir}
  COMMAND drawicons ${lessons_icon_dir} ${lessons_icon_args}
  DEPENDS drawicons ${PROJECT_SOURCE_DIR}/lessons.txt
  COMMENT "Drawing the lesson icons"
  VERBATIM)
add_custom_target(lesson_icons ALL DEPENDS ${lessons_icon_files})

# Each program carries its desktop ID and its icons, so that its window shows
# the icon of its menu entry and a taskbar or dock can tie the two together
# (forms/qt/application.cpp reads them from :/lesson/). They are an object library
# in this folder, where the icons are drawn, linked into the lesson's program.
foreach(name IN LISTS LESSONS)
  set(id ${LESSON_${name}_ID})
  set(identity_dir ${CMAKE_BINARY_DIR}/identity/${name})
  file(CONFIGURE OUTPUT ${identity_dir}/desktop-id CONTENT "${id}\n")
  set_source_files_properties(${identity_dir}/desktop-id PROPERTIES QT_RESOURCE_ALIAS desktop-id)
  set(files ${identity_dir}/desktop-id)
  foreach(size IN LISTS LESSONS_ICON_SIZES)
    set(png ${lessons_icon_dir}/${id}-${size}.png)
    set_source_files_properties(${png} PROPERTIES QT_RESOURCE_ALIAS icons/${size}.png)
    list(APPEND files ${png})
  endforeach()
  add_library(${name}_identity OBJECT)
  qt_add_resources(${name}_identity ${name}_identity PREFIX /lesson FILES ${files})
  target_link_libraries(${name} PRIVATE ${name}_identity)
endforeach()

# A lesson's manual pages, COMMAND.1 and, in Japanese, COMMAND.ja.1, are
# installed compressed, as Debian's manual pages are.
# man reads a page under ja/ with groff's Japanese rules, which break lines
# between Japanese characters.
set(lessons_manual_dir ${CMAKE_BINARY_DIR}/manuals)
set(lessons_manual_files)
function(lessons_gzip source output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${lessons_manual_dir}
    # -n: no file name or time stamp inside, so the same page packs the same.
    COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" gzip ${source} ${output}
    DEPENDS ${source}
    VERBATIM)
endfunction()

# Stripping the lesson programs on the way into the package: the same
# sections go as when Debian's own tools strip a package (the debugging
# information, the compiler's .comment and .note). A plain `cmake --install`
# leaves them whole; `cmake --install --strip` and CPack strip.
install(CODE [[
  function(lessons_strip strip program)
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(
        COMMAND ${strip} --remove-section=.comment --remove-section=.note --strip-unneeded
                "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${program}"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endfunction()
]])

include(${PROJECT_SOURCE_DIR}/cmake/Words.cmake)
foreach(name IN LISTS LESSONS)
  set(id ${LESSON_${name}_ID})
  set(command ${LESSON_${name}_COMMAND})
  # The program keeps its lesson's name in the build and takes COMMAND's when
  # installed.
  install(PROGRAMS $<TARGET_FILE:${name}> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${command})
  install(CODE "lessons_strip([[${CMAKE_STRIP}]] [[${CMAKE_INSTALL_BINDIR}/${command}]])")
  foreach(size IN LISTS LESSONS_ICON_SIZES)
    install(FILES ${lessons_icon_dir}/${id}-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${id}.png)
  endforeach()
  install(FILES ${lessons_icon_dir}/${id}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

  # The menu entry, metainfo and manual pages, made from the lesson's words.
  # Without them the lesson builds and runs, but its package cannot be made.
  lessons_make_words(${name})
  set(words ${LESSON_${name}_WORDS})
  if(NOT words)
    set(fault "The lesson ${name} has no menu entry, metainfo or manual pages: ${LESSON_${name}_WORDS_FAULT}")
    message(WARNING "${fault}. It builds and runs, but its package cannot be made until its words are written; "
      "the README's \"Adding a lesson\" says what they are.")
    install(CODE "message(FATAL_ERROR [==[${fault}, so the package cannot be made.]==])")
    continue()
  endif()
  install(FILES ${words}/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${words}/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  lessons_gzip(${words}/${command}.1 ${lessons_manual_dir}/${command}.1.gz)
  lessons_gzip(${words}/${command}.ja.1 ${lessons_manual_dir}/${command}.ja.1.gz)
  list(APPEND lessons_manual_files ${lessons_manual_dir}/${command}.1.gz ${lessons_manual_dir}/${command}.ja.1.gz)
  install(FILES ${lessons_manual_dir}/${command}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${lessons_manual_dir}/${command}.ja.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1
          RENAME ${command}.1.gz)
endforeach()

# The package's changelog, packaging/changelog, where Debian's tools look for
# it. It is the changelog of the package, not of a separate upstream, hence
# changelog.Debian.gz.
set(lessons_changelog ${lessons_manual_dir}/changelog.Debian.gz)
lessons_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${lessons_changelog})
add_custom_target(lesson_manuals ALL DEPENDS ${lessons_manual_files} ${lessons_changelog})
install(FILES ${lessons_changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kansuu-lessons)

# What lintian is told to pass over, each with its reason in the file.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kansuu-lessons)

# The licence, where Debian's tools look for a package's copyright.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kansuu-lessons RENAME copyright)

# The Debian package. dpkg-shlibdeps (from dpkg-dev) works out the library
# packages the programs link against (Qt's Widgets, and PrintSupport for printing
# the window); the font and the toolkit's Japanese translations are read at run
# time, not linked, so they are named by hand: without the font the Japanese text
# shows as boxes, without the translations the desktop's dialogs are in English.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kansuu-lessons)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${LESSONS_PACKAGE_REVISION})
set(CPACK_PACKAGE_VENDOR "Lessons Team")
set(CPACK_PACKAGE_CONTACT "Lessons Team <lessons@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom lessons on functions: free fall and motion graphs")
# CPack indents each line of the long description for the control file.
set(CPACK_PACKAGE_DESCRIPTION [[
Two small programs for a maths lesson on functions, in Japanese.
In the free-fall lesson a ball dropped beside a leaning tower falls
5t^2 metres in t seconds, with a ruler, printed times and distances
and a marker every second. In the motion-graph lesson a train speeds
up from rest, alone or beside a runner or a car at a steady speed,
while its distance-time graph is drawn point by point on graph paper.
Both appear in the desktop's application menu under Education.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The default build keeps debugging information; a school's machines do not
# need it in the package (see lessons_strip above).
set(CPACK_STRIP_FILES ON)
include(CPack)
