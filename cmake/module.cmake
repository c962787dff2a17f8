# tavro_include_own(TARGET SCOPE [SUBFOLDER])
# A target sees only its own headers and those of the targets it links: its include
# folder in the build tree holds links to the headers of its own folder (or of SUBFOLDER
# in it), at the same path, and the folders of its dependencies come with them. So an
# include of a higher layer, or of a module's testing/ from its shipped code, is not found.
function(tavro_include_own target scope)
  set(source ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 2)
    set(source ${source}/${ARGV2})
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${source})
  set(stage ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${stage})
  file(MAKE_DIRECTORY ${stage}/${folder})
  # Globbed at every build: a new header is linked in by the re-configure it starts.
  file(GLOB headers CONFIGURE_DEPENDS ${source}/*.h ${source}/*.inc)
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${stage}/${folder}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${stage}>)
endfunction()

# tavro_module(NAME [DEPS targets...])
# One static library per folder from its *.cpp files; the *_test.cpp files beside them
# make one GoogleTest program, registered with CTest. What tests share (fixtures, fakes,
# readers of output) stands in the folder's testing/ subfolder and makes NAME_testing,
# which is never shipped; it brings the testing libraries of the module's dependencies.
# Without BUILD_TESTING only the library is made.
function(tavro_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  list(FILTER srcs EXCLUDE REGEX "_test\\.cpp$")
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  set_property(GLOBAL APPEND PROPERTY TAVRO_LIBRARIES ${name})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    set_property(GLOBAL APPEND PROPERTY TAVRO_MODULES ${name})
    tavro_include_own(${name} PUBLIC)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    tavro_include_own(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  if(NOT BUILD_TESTING)
    return()
  endif()
  file(GLOB testing_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testing/*.cpp)
  if(testing_srcs)
    add_library(${name}_testing STATIC ${testing_srcs})
    set(scope PUBLIC)
    set_property(GLOBAL APPEND PROPERTY TAVRO_LIBRARIES ${name}_testing)
  else()
    add_library(${name}_testing INTERFACE)
    set(scope INTERFACE)
  endif()
  tavro_include_own(${name}_testing ${scope} testing)
  target_link_libraries(${name}_testing ${scope} ${name} GTest::gmock)
  foreach(dep ${M_DEPS})
    if(TARGET ${dep}_testing)
      target_link_libraries(${name}_testing ${scope} ${dep}_testing)
    endif()
  endforeach()
  if(tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name}_testing GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name}_tests PRIVATE
      TAVRO_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TAVRO_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${name}_tests
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES LABELS ${name}
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
