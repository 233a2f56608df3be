# The layout check: the include lines of the tree must follow the library graph CMake builds.
#
#   cmake -DSB_ROOT=<source folder> -DSB_GRAPH=<build folder>/library_graph.cmake -P check_layout.cmake
#
# The graph (written at configure time by sb_write_library_graph) says which folders each library
# builds and which libraries it depends on. The check fails, naming the file and line, when
#   - a library builds a folder outside the folder that declares it (one library per folder);
#   - two libraries depend on each other, directly or through others;
#   - a library depends on one of a higher layer (engine < platform < game < app, tools < bench);
#   - a file includes a header of a library its own library does not depend on (an arrow that
#     runs up or sideways past the graph);
#   - code outside the engine (game/, app/, platform/, tools/) includes an engine module's
#     internals (engine/<module>/detail/): it sees each module's face only.
# It reads only source files and the graph, so it runs in a second from the test suite.
cmake_minimum_required(VERSION 3.25)

if(NOT SB_ROOT OR NOT SB_GRAPH)
  message(FATAL_ERROR "check_layout: give -DSB_ROOT=<source folder> and -DSB_GRAPH=<library graph>")
endif()
if(NOT EXISTS ${SB_GRAPH})
  message(FATAL_ERROR "check_layout: no library graph at ${SB_GRAPH} (configure the build first)")
endif()
include(${SB_GRAPH})

set(problems)
macro(problem text)
  list(APPEND problems "${text}")
endmacro()

# The layer of a folder: what may depend on what.
function(layer_of path out)
  string(REGEX MATCH "^[^/]+" top "${path}")
  if(top STREQUAL "engine")
    set(n 1)
  elseif(top STREQUAL "platform")
    set(n 2)
  elseif(top STREQUAL "game")
    set(n 3)
  elseif(top STREQUAL "app" OR top STREQUAL "tools")
    set(n 4)
  else()
    set(n 5)
  endif()
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# Folder -> library.
foreach(lib ${SB_LIBRARIES})
  foreach(dir ${SB_DIRS_${lib}})
    if(DEFINED owner_${dir} AND NOT owner_${dir} STREQUAL lib)
      problem("${dir} is built by both ${owner_${dir}} and ${lib}")
    endif()
    set(owner_${dir} ${lib})
    set(home "${SB_HOME_${lib}}")
    if(NOT dir STREQUAL home AND NOT dir MATCHES "^${home}/")
      problem("${lib} (declared in ${home}/CMakeLists.txt) builds ${dir}, a folder that is not its own")
    endif()
  endforeach()
endforeach()

# The folder's library, or that of the nearest folder above it that has one ("" when none).
function(owner_of dir out)
  set(d "${dir}")
  while(d)
    if(DEFINED owner_${d})
      set(${out} ${owner_${d}} PARENT_SCOPE)
      return()
    endif()
    string(FIND "${d}" "/" slash REVERSE)
    if(slash LESS 0)
      break()
    endif()
    string(SUBSTRING "${d}" 0 ${slash} d)
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Every library's dependencies, direct and through others; a cycle shows as a library in its own.
foreach(lib ${SB_LIBRARIES})
  set(seen)
  set(todo ${SB_DEPS_${lib}})
  while(todo)
    list(POP_FRONT todo d)
    if(d IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${d})
    list(APPEND todo ${SB_DEPS_${d}})
  endwhile()
  set(reach_${lib} ${seen})
  if(lib IN_LIST seen)
    problem("${lib} depends on itself through its dependencies (${SB_DEPS_${lib}}): a cycle")
  endif()
  list(GET SB_DIRS_${lib} 0 first)
  layer_of("${first}" mine)
  foreach(d ${SB_DEPS_${lib}})
    if(NOT DEFINED SB_DIRS_${d})
      continue()
    endif()
    list(GET SB_DIRS_${d} 0 theirs_dir)
    layer_of("${theirs_dir}" theirs)
    if(theirs GREATER mine)
      problem("${lib} (${first}) depends on ${d} (${theirs_dir}), which sits in a layer above it")
    endif()
  endforeach()
endforeach()

# Include lines.
file(GLOB_RECURSE sources RELATIVE ${SB_ROOT}
     ${SB_ROOT}/engine/*.cpp ${SB_ROOT}/engine/*.hpp ${SB_ROOT}/engine/*.h
     ${SB_ROOT}/platform/*.cpp ${SB_ROOT}/platform/*.hpp ${SB_ROOT}/platform/*.h
     ${SB_ROOT}/game/*.cpp ${SB_ROOT}/game/*.hpp ${SB_ROOT}/game/*.h
     ${SB_ROOT}/app/*.cpp ${SB_ROOT}/app/*.hpp ${SB_ROOT}/app/*.h
     ${SB_ROOT}/tools/*.cpp ${SB_ROOT}/tools/*.hpp ${SB_ROOT}/tools/*.h
     ${SB_ROOT}/bench/*.cpp ${SB_ROOT}/bench/*.hpp ${SB_ROOT}/bench/*.h)
set(checked 0)
foreach(src ${sources})
  get_filename_component(dir "${src}" DIRECTORY)
  owner_of("${dir}" lib)
  set(face_only FALSE)
  if(src MATCHES "^(game|app|platform|tools)/")
    set(face_only TRUE)
  endif()
  file(STRINGS ${SB_ROOT}/${src} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  if(NOT lines)
    continue()
  endif()
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    math(EXPR checked "${checked} + 1")
    set(why "")
    if(face_only AND header MATCHES "^engine/[^/]+/detail/")
      set(why "includes ${header}, an engine module's internals")
    elseif(lib)
      get_filename_component(hdir "${header}" DIRECTORY)
      owner_of("${hdir}" theirs)
      if(theirs AND NOT theirs STREQUAL lib AND NOT theirs IN_LIST reach_${lib})
        set(why "includes ${header} of ${theirs}, which ${lib} does not depend on")
      endif()
    endif()
    if(why)
      # The line number, for the message: the file is read whole only when something is wrong.
      file(READ ${SB_ROOT}/${src} text)
      string(FIND "${text}" "${line}" at)
      string(SUBSTRING "${text}" 0 ${at} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks n)
      math(EXPR n "${n} + 1")
      problem("${src}:${n}: ${why}")
    endif()
  endforeach()
endforeach()

list(LENGTH SB_LIBRARIES nlibs)
list(LENGTH sources nfiles)
if(problems)
  list(LENGTH problems count)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "check_layout: ${count} problem(s) in ${nfiles} files and ${nlibs} libraries:\n  ${text}")
endif()
message(STATUS "check_layout: ${checked} include lines in ${nfiles} files follow the graph of ${nlibs} libraries")
