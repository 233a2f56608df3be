# The browser build's libraries: compiled with emscripten by web/build-libs.sh into SB_WEB_PREFIX,
# and offered under the same target names the desktop build gets from Debian, so no module's
# CMakeLists.txt needs to know which one it is.
set(SB_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "The browser build's libraries")
if(NOT EXISTS "${SB_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser libraries in ${SB_WEB_PREFIX}: run web/build-libs.sh (make web does)")
endif()

# Exceptions are thrown and caught (JSON parsing, the file system); emscripten turns them off
# unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# A routine that awaits another hands over to it with a tail call (symmetric transfer); every
# browser with WebGL 2 that is still updated runs WebAssembly tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# Its libc++ has only <experimental/coroutine> (engine/core/coroutine.hpp), which clang 14 flags
# as going away in clang 15 at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(sb_web_library target)
  cmake_parse_arguments(A "" "" "LIBS;INCLUDES;DEFINES;LINK" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${A_LIBS})
    list(APPEND libs "${SB_WEB_PREFIX}/lib/lib${l}.a")
  endforeach()
  set(includes)
  foreach(i ${A_INCLUDES})
    list(APPEND includes "${SB_WEB_PREFIX}/${i}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${libs};${A_LINK}"
    INTERFACE_COMPILE_DEFINITIONS "${A_DEFINES}")
endfunction()

# The page is one thread: platform workers run their tasks inline.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
sb_web_library(glm::glm INCLUDES include)
sb_web_library(nlohmann_json::nlohmann_json INCLUDES include)
sb_web_library(CLI11::CLI11 INCLUDES include)
sb_web_library(fmt::fmt INCLUDES include DEFINES FMT_HEADER_ONLY=1)
sb_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES include)
sb_web_library(Freetype::Freetype LIBS freetype INCLUDES include/freetype2)
sb_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES include/SDL2 include)
sb_web_library(OpenGL::GL LINK "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
sb_web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath INCLUDES include/bullet)
sb_web_library(PkgConfig::SDL2_MIXER LIBS SDL2_mixer INCLUDES include/SDL2)

add_library(sb_stb INTERFACE)
target_include_directories(sb_stb SYSTEM INTERFACE "${SB_WEB_PREFIX}/include/stb")
