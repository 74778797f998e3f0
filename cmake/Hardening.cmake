# Release builds, the ones the package is made from, are hardened the way
# Debian builds its own packages: the compiler and linker flags come from
# dpkg-buildflags with every hardening feature on (fortified functions, stack
# protector, read-only relocations bound at start-up, position-independent
# executables). Debug and sanitizer builds are left as they are: the
# sanitizers and _FORTIFY_SOURCE get in each other's way.
option(LESSONS_HARDEN "Harden release builds with the flags of dpkg-buildflags" ON)

set(lessons_release_types Release RelWithDebInfo MinSizeRel)
set(LESSONS_HARDENED OFF)
if(NOT LESSONS_HARDEN OR LESSONS_SANITIZE OR NOT CMAKE_BUILD_TYPE IN_LIST lessons_release_types)
  return()
endif()

find_program(LESSONS_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT LESSONS_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "dpkg-buildflags (Debian package dpkg-dev) is needed to harden a release build; "
                      "install it, or configure with -DLESSONS_HARDEN=OFF")
endif()

# dpkg-buildflags maps the folder it runs in to "." in the debugging
# information, so it runs in the source tree, as it would in a package build.
function(lessons_buildflags var flag)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${LESSONS_DPKG_BUILDFLAGS} --get ${flag}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  # The optimisation and debugging levels are the build type's.
  separate_arguments(value UNIX_COMMAND "${value}")
  list(FILTER value EXCLUDE REGEX "^-(O[0-9sgz]?|g[0-9]?)$")
  set(${var} ${value} PARENT_SCOPE)
endfunction()

lessons_buildflags(cppflags CPPFLAGS)
lessons_buildflags(cxxflags CXXFLAGS)
lessons_buildflags(ldflags LDFLAGS)
# Debian's compiler makes position-independent executables by default; saying
# so keeps it true with any other compiler too.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
set(LESSONS_HARDENED ON)
message(STATUS "Hardened with dpkg-buildflags: ${cppflags} ${cxxflags} ${ldflags}")
