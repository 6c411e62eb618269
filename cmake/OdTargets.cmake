# One library target per source folder: every .cpp in the folder belongs to it. Static, or
# shared with OD_SHARED_LIBS (see the option).
#
# A library's headers are reachable only through it: each target gets its own include folder in
# the build tree holding links to its own headers under their source paths, so
# #include "engine/core/Object.h" compiles only in targets that link engine_core. DEPS are the
# libraries whose headers this one includes; an undeclared one fails the compile or the link.
# od_library(<target> <folder> [DEPS <targets...>])
function(od_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  get_filename_component(dir "${CMAKE_CURRENT_SOURCE_DIR}/${folder}" ABSOLUTE)
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${dir}/*.h")
  set(stage "${CMAKE_BINARY_DIR}/include/${target}")
  file(REMOVE_RECURSE "${stage}")
  foreach(header ${headers})
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${header}")
    get_filename_component(link_dir "${stage}/${rel}" DIRECTORY)
    file(MAKE_DIRECTORY "${link_dir}")
    file(CREATE_LINK "${header}" "${stage}/${rel}" SYMBOLIC)
  endforeach()
  if(sources)
    if(OD_SHARED_LIBS)
      add_library(${target} SHARED ${sources})
      target_link_options(${target} PRIVATE "-Wl,--no-undefined")
    else()
      add_library(${target} STATIC ${sources})
    endif()
    target_include_directories(${target} PUBLIC "${stage}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${stage}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# A GoogleTest executable from every .cpp of a test folder, registered with CTest. REGISTER
# names the layer whose components, loaders and backends its main registers (none, engine,
# framework or game); DEPS the libraries it tests. Tests may include anything of the tree, but
# link only what they name.
# od_test_suite(<target> <folder> LABEL <label> REGISTER <layer> [DEPS <targets...>])
function(od_test_suite target folder)
  cmake_parse_arguments(ARG "" "LABEL;REGISTER" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE od_test_main_${ARG_REGISTER} ${ARG_DEPS})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${ARG_LABEL}
    ENVIRONMENT "OD_RESOURCES=${CMAKE_SOURCE_DIR}/resources")
endfunction()
