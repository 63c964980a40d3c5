# Shared build settings and the helpers every folder uses.

set(INKPEEK_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough -Werror)
# GCC 12 at -O3 reports a false -Wrestrict inside std::string's own copying
# when strings are joined with + (GCC bug 105329, fixed in GCC 13); it fires
# on correct code all over, so it stays a warning there, not an error.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND INKPEEK_WARNINGS -Wno-error=restrict)
endif()

if(INKPEEK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # The instrumentation makes GCC see uninitialised reads inside the
  # standard library that are not there (std::regex, std::function).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# A distribution's build: the compiler and linker flags that Debian's
# packages are built with (hardening: fortified functions, stack protector,
# read-only relocations), from dpkg-buildflags.
option(INKPEEK_DEBIAN_BUILD_FLAGS "Compile and link with the flags of dpkg-buildflags" OFF)
if(INKPEEK_DEBIAN_BUILD_FLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND dpkg-buildflags --get ${kind} OUTPUT_VARIABLE flags_${kind}
      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  string(APPEND CMAKE_CXX_FLAGS " ${flags_CPPFLAGS} ${flags_CXXFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${flags_LDFLAGS}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${flags_LDFLAGS}")
endif()

# Fuzzing: every library gets coverage instrumentation and the sanitizers;
# only the fuzz targets link libFuzzer's main.
if(INKPEEK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "INKPEEK_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# inkpeek_add_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# Makes the target inkpeek_<name> with the alias inkpeek::<name>. Headers are
# included from src/ by their folder path ("quad/parseQuadFile.h").
function(inkpeek_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(inkpeek_${name} STATIC ${ARG_SOURCES})
    target_include_directories(inkpeek_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(inkpeek_${name} PRIVATE ${INKPEEK_WARNINGS})
    target_link_libraries(inkpeek_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    set_target_properties(inkpeek_${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  else()
    add_library(inkpeek_${name} INTERFACE)
    target_include_directories(inkpeek_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(inkpeek_${name} INTERFACE ${ARG_DEPS})
  endif()
  add_library(inkpeek::${name} ALIAS inkpeek_${name})
endfunction()

# inkpeek_add_module(<target> <name> SOURCES...)
# One of the private shared modules (platform/io/RuntimeLibrary.h): lib<name>.so,
# installed in the package's private folder. For the folders after
# platform/io, which sets that folder and the interface modules are checked
# against.
function(inkpeek_add_module target name)
  add_library(${target} SHARED ${ARGN})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${INKPEEK_WARNINGS})
  target_compile_definitions(${target} PRIVATE INKPEEK_DRAWING_INTERFACE="${INKPEEK_DRAWING_INTERFACE}")
  # Only the entry point is exported. Every library is bound when the module
  # loads, so that a missing function fails there, not at the first picture.
  target_link_options(${target} PRIVATE LINKER:-z,now LINKER:--as-needed)
  # A module whose tables call nothing of the C library itself would lose
  # libc to --as-needed, and a shared object that names no libc is a fault to
  # Debian.
  target_link_options(${target} PRIVATE LINKER:--push-state,--no-as-needed,-lc,--pop-state)
  # Everything it calls is in the libraries it names (a sanitizer's runtime
  # is the program's, so not there).
  if(NOT INKPEEK_SANITIZE AND NOT INKPEEK_FUZZ)
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
  endif()
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name} NO_SONAME ON
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    # Beside the program in the build folder, where it looks first.
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  # Not a program: no execute permission.
  install(TARGETS ${target} LIBRARY DESTINATION ${INKPEEK_DRAWING_MODULE_DIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

# inkpeek_add_test(<name> SOURCES ... DEPS ...)
# One GoogleTest program per subsystem, registered with CTest test by test.
function(inkpeek_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  # GoogleTest's macros declare names that test code shadows harmlessly.
  target_compile_options(test_${name} PRIVATE ${INKPEEK_WARNINGS} -Wno-shadow)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Linked, not loaded: a test finds the modules' entry points in itself
  # wherever it runs (through weak references, which do not count as a use
  # for --as-needed).
  if(TARGET inkpeek_draw)
    target_link_libraries(test_${name} PRIVATE inkpeek_draw inkpeek_text_module inkpeek_unicode inkpeek_colour)
    target_link_options(test_${name} PRIVATE LINKER:--no-as-needed)
  endif()
  target_compile_definitions(test_${name} PRIVATE
    INKPEEK_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    INKPEEK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60)
endfunction()

# inkpeek_add_benchmark(<name> SOURCES ... DEPS ...)
# A Google Benchmark program, built as bench_<name>; not run by the tests.
function(inkpeek_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_compile_options(bench_${name} PRIVATE ${INKPEEK_WARNINGS})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  if(TARGET inkpeek_draw)
    target_link_libraries(bench_${name} PRIVATE inkpeek_draw inkpeek_text_module inkpeek_unicode inkpeek_colour)
    target_link_options(bench_${name} PRIVATE LINKER:--no-as-needed)
  endif()
endfunction()
