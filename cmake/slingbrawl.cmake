# Helpers shared by every module's CMakeLists.txt.

function(sb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(SB_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12 at -O3 reports string concatenation (-Wrestrict) and Bullet's inlined maths
    # (-Wmaybe-uninitialized) falsely; they stay visible as warnings but do not fail the build.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=maybe-uninitialized)
    endif()
  endif()
endfunction()

# sb_add_library(name DIRS dir... DEPS target...)
# A static library of every .cpp directly inside the given folders (relative to the calling
# CMakeLists.txt). Headers are included from the project root: "engine/core/time.hpp".
function(sb_add_library name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(srcs)
  foreach(d ${A_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    # A module still being written: an empty library keeps the tree configurable.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  sb_warnings(${name})
endfunction()

# sb_add_test(name SOURCES f.cpp... DEPS target...)
# One GoogleTest executable; every TEST becomes a ctest entry. Tests run with the working directory
# set to the build folder and SB_ASSETS_DIR pointing at the project's assets.
function(sb_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT A_SOURCES)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE SB_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
                                             SB_BUILD_ASSETS_DIR="${PROJECT_BINARY_DIR}/assets")
  sb_warnings(${name})
  if(SB_SANITIZE)
    # The sanitizers' settings are built into each test (no environment needed, so a test run by
    # hand behaves as under ctest).
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/sanitizer_options.cpp)
    if(A_DEPS MATCHES "sb_sdl|sb_audio_sdl")
      target_compile_definitions(${name} PRIVATE SB_SANITIZE_NO_LEAK_CHECK)
    endif()
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS "${A_LABELS}"
                       ENVIRONMENT "SB_ASSETS_DIR=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# Adds every immediate sub-folder of the calling folder that has a CMakeLists.txt.
function(sb_add_subfolders)
  file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(l ${lists})
    get_filename_component(d ${l} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()

# sb_add_bench(name SOURCES f.cpp... DEPS target...)
# A Google Benchmark executable, run by `make bench`.
function(sb_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT A_SOURCES)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE SB_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  sb_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY SB_BENCHES ${name})
endfunction()
