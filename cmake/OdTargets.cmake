# One library target per source folder: every .cpp in the folder belongs to it. Static, or
# shared with OD_SHARED_LIBS (see the option).
# od_library(<target> <folder> [DEPS <targets...>])
function(od_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(sources)
    if(OD_SHARED_LIBS)
      add_library(${target} SHARED ${sources})
    else()
      add_library(${target} STATIC ${sources})
    endif()
    set_property(GLOBAL APPEND PROPERTY OD_LIBS ${target})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# A GoogleTest executable from every .cpp of a test folder, registered with CTest.
# od_test_suite(<target> <folder> LABEL <label> [DEPS <targets...>])
function(od_test_suite target folder)
  cmake_parse_arguments(ARG "" "LABEL" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  add_executable(${target} ${sources})
  od_link_all(${target} ${ARG_DEPS} od_test_support GTest::gtest GTest::gmock)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${ARG_LABEL}
    ENVIRONMENT "OD_RESOURCES=${CMAKE_SOURCE_DIR}/resources")
endfunction()

# Links every library of the project whole, so that components and assets that register
# themselves at start-up are present even when no code names them: static ones inside
# --whole-archive, shared ones with --no-as-needed so that each is loaded.
function(od_link_all target)
  get_property(libs GLOBAL PROPERTY OD_LIBS)
  if(OD_SHARED_LIBS)
    target_link_options(${target} PRIVATE "-Wl,--no-as-needed")
    target_link_libraries(${target} PRIVATE ${libs} ${ARGN})
    return()
  endif()
  set(whole "")
  foreach(lib ${libs})
    list(APPEND whole "$<TARGET_FILE:${lib}>")
  endforeach()
  target_link_libraries(${target} PRIVATE "-Wl,--whole-archive" ${whole} "-Wl,--no-whole-archive" ${libs} ${ARGN})
  add_dependencies(${target} ${libs})
endfunction()
