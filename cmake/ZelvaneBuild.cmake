# Build settings shared by every target, and the helpers that add libraries, tests and benchmarks.
include_guard(GLOBAL)
enable_testing()

set(ZL_WINDOWS OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(ZL_WINDOWS ON)
endif()

add_library(zl_options INTERFACE)
target_include_directories(zl_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(zl_options INTERFACE -Wall -Wextra -Wno-unused-parameter -fno-fast-math)
if(ZL_WINDOWS)
  target_compile_definitions(zl_options INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                             _WIN32_WINNT=0x0601 WINVER=0x0601)
endif()
if(ZL_SANITIZE STREQUAL "address")
  target_compile_options(zl_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(zl_options INTERFACE -fsanitize=address,undefined)
elseif(ZL_SANITIZE STREQUAL "fuzzer")
  target_compile_options(zl_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(zl_options INTERFACE -fsanitize=address,undefined)
elseif(ZL_SANITIZE STREQUAL "thread")
  target_compile_options(zl_options INTERFACE -fsanitize=thread)
  target_link_options(zl_options INTERFACE -fsanitize=thread)
endif()

# TinyXML: Debian's library natively; compiled from Debian's source package for windows.
if(ZL_WINDOWS)
  set(ZL_TINYXML_DIR ${PROJECT_SOURCE_DIR}/.deps/tinyxml CACHE PATH "TinyXML sources (scripts/setup.sh)")
  add_library(zl_tinyxml STATIC ${ZL_TINYXML_DIR}/tinyxml.cpp ${ZL_TINYXML_DIR}/tinystr.cpp
              ${ZL_TINYXML_DIR}/tinyxmlerror.cpp ${ZL_TINYXML_DIR}/tinyxmlparser.cpp)
  target_compile_definitions(zl_tinyxml PUBLIC TIXML_USE_STL)
  target_include_directories(zl_tinyxml SYSTEM PUBLIC ${ZL_TINYXML_DIR})
  target_compile_options(zl_tinyxml PRIVATE -w)
else()
  find_path(ZL_TINYXML_INCLUDE tinyxml.h REQUIRED)
  find_library(ZL_TINYXML_LIB tinyxml REQUIRED)
  add_library(zl_tinyxml INTERFACE)
  target_compile_definitions(zl_tinyxml INTERFACE TIXML_USE_STL)
  target_include_directories(zl_tinyxml SYSTEM INTERFACE ${ZL_TINYXML_INCLUDE})
  target_link_libraries(zl_tinyxml INTERFACE ${ZL_TINYXML_LIB})
endif()

# GoogleTest: Debian's natively; built from /usr/src/googletest for windows.
if(ZL_WINDOWS)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()

if(ZL_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# The C++ runtime DLLs of the cross compiler sit beside the programs so that Wine finds them.
if(ZL_WINDOWS)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT EXISTS "${dll_path}")
      file(GLOB dll_path /usr/x86_64-w64-mingw32/lib/${dll} /usr/lib/gcc/x86_64-w64-mingw32/*-posix/${dll})
      list(GET dll_path 0 dll_path)
    endif()
    file(COPY ${dll_path} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  endforeach()
endif()

# The supplied data files become the program's data folder in the build tree.
file(MAKE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/AppData)
add_custom_target(zl_appdata ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data/AppData
          ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/AppData
  COMMENT "data folder")

# zl_library(NAME SOURCES ... [LIBS ...]): a static library of the project.
function(zl_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC zl_options ${A_LIBS})
endfunction()

# zl_dll_exports(TARGET PREFIX): TARGET, a DLL of the windows build, exports what its headers mark PREFIX_API (its
# export header): it is built with PREFIX_BUILDING, and every module that links it sees PREFIX_SHARED. Natively
# neither is set and the macro is empty. The DLL is listed for zl_check_dll_links.
function(zl_dll_exports target prefix)
  target_compile_definitions(${target} PRIVATE ${prefix}_BUILDING INTERFACE ${prefix}_SHARED)
  set_property(GLOBAL APPEND PROPERTY ZL_DLL_TARGETS ${target})
endfunction()

# zl_holds_globals(TARGET): TARGET is a static library with globals of its own (the settings, the language texts),
# which must be linked into exactly one module: never into a DLL, whose copy would be a second one.
function(zl_holds_globals target)
  set_property(GLOBAL APPEND PROPERTY ZL_GLOBAL_TARGETS ${target})
endfunction()

# Fails the configuration when a DLL links, directly or through other libraries, a library holding globals.
function(zl_check_dll_links)
  get_property(dlls GLOBAL PROPERTY ZL_DLL_TARGETS)
  get_property(globals GLOBAL PROPERTY ZL_GLOBAL_TARGETS)
  foreach(dll ${dlls})
    set(pending ${dll})
    set(seen "")
    while(pending)
      list(POP_FRONT pending library)
      if(library IN_LIST seen OR NOT TARGET ${library})
        continue()
      endif()
      list(APPEND seen ${library})
      if(library IN_LIST globals)
        message(FATAL_ERROR "${dll} links ${library}, which holds globals: link it into the program alone")
      endif()
      get_target_property(links ${library} LINK_LIBRARIES)
      get_target_property(interface ${library} INTERFACE_LINK_LIBRARIES)
      foreach(link ${links} ${interface})
        if(link AND NOT link MATCHES "NOTFOUND$")
          list(APPEND pending ${link})
        endif()
      endforeach()
    endwhile()
  endforeach()
endfunction()

# zl_test(NAME SOURCES ... [LIBS ...] [LABELS ...] [GUI]): one GoogleTest program, one CTest entry.
# Tests run with the bin folder as working directory, so they find AppData and the fake driver libraries.
function(zl_test name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE zl_options ${A_LIBS} GTest::gtest_main GTest::gmock)
  if(ZL_WINDOWS)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:zl_test_crash_guard>)
  endif()
  add_dependencies(${name} zl_appdata)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  set(labels ${A_LABELS})
  if(A_GUI)
    list(APPEND labels gui)
    # Programs with windows share one display: one at a time, so screenshots show only their own windows.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK zl_display)
  endif()
  if(labels)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# zl_benchmark(NAME SOURCES ... [LIBS ...]): a Google Benchmark program (native only).
function(zl_benchmark name)
  if(NOT ZL_BENCHMARKS OR ZL_WINDOWS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE zl_options ${A_LIBS} benchmark::benchmark)
  set_property(GLOBAL APPEND PROPERTY ZL_BENCHMARK_TARGETS ${name})
endfunction()

# zl_fuzzer(NAME SOURCES ... [LIBS ...] [SEEDS dir]): a libFuzzer target (clang, native only), named fuzz_*;
# the seed folder (relative to the calling folder) starts its corpus.
function(zl_fuzzer name)
  if(NOT ZL_FUZZERS OR ZL_WINDOWS)
    return()
  endif()
  cmake_parse_arguments(A "" "SEEDS" "SOURCES;LIBS" ${ARGN})
  if(A_SEEDS)
    file(WRITE ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}.seeds "${CMAKE_CURRENT_SOURCE_DIR}/${A_SEEDS}")
  endif()
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE zl_options ${A_LIBS})
  set_property(GLOBAL APPEND PROPERTY ZL_FUZZER_TARGETS ${name})
endfunction()

# zl_screenshots(TEST PREFIX): the test program saves its pictures in <build>/screenshots (ZL_SCREENSHOT_DIR);
# once it has run, those whose names begin with PREFIX are turned into PNG files. Test programs of one folder that
# share a prefix share one conversion, which runs after all of them.
function(zl_screenshots test prefix)
  set(screenshots ${CMAKE_BINARY_DIR}/screenshots)
  target_compile_definitions(${test} PRIVATE ZL_SCREENSHOT_DIR=L"${screenshots}")
  string(MAKE_C_IDENTIFIER "screenshots_${prefix}" fixture)
  set_property(TEST ${test} APPEND PROPERTY FIXTURES_SETUP ${fixture})
  find_program(ZL_CONVERT convert)
  get_property(converted DIRECTORY PROPERTY ZL_SCREENSHOT_FIXTURES)
  if(ZL_CONVERT AND NOT fixture IN_LIST converted)
    set_property(DIRECTORY APPEND PROPERTY ZL_SCREENSHOT_FIXTURES ${fixture})
    add_test(NAME ${test}_png
             COMMAND sh -c "for f in '${screenshots}'/${prefix}*.bmp; do [ -f \"$f\" ] || continue; '${ZL_CONVERT}' \"$f\" \"\${f%.bmp}.png\" && rm -f \"$f\"; done")
    set_tests_properties(${test}_png PROPERTIES FIXTURES_CLEANUP ${fixture})
  endif()
endfunction()
