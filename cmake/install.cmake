# The library as applications use it: every module library below the demonstration in
# one shared library, libtavro.so, installed with its headers, a CMake package
# (find_package(tavro) gives tavro::tavro) and a pkg-config file (tavro.pc).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TAVRO_VERSION 5.4.0)
set(TAVRO_SOVERSION 5)

get_property(modules GLOBAL PROPERTY TAVRO_MODULES)
list(REMOVE_ITEM modules demo)

# The modules' object files, whole: the library keeps every routine, also those no other
# module calls. Linking the module archives as well brings in what they link outside the
# project; nothing of the archives themselves is taken twice, as the objects define it all.
set(objects "")
foreach(module ${modules})
  list(APPEND objects $<TARGET_OBJECTS:${module}>)
endforeach()
add_library(tavro_shared SHARED ${objects})
set_target_properties(tavro_shared PROPERTIES OUTPUT_NAME tavro EXPORT_NAME tavro LINKER_LANGUAGE CXX
                      VERSION ${TAVRO_VERSION} SOVERSION ${TAVRO_SOVERSION})
target_link_libraries(tavro_shared PRIVATE ${modules})
target_link_options(tavro_shared PRIVATE -Wl,--no-undefined)
target_include_directories(tavro_shared INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/tavro>)
target_compile_features(tavro_shared INTERFACE cxx_std_20)

# The public headers: those of the library's folders, without the tests' own.
set(header_dirs platform runtime console engine frontend spreadsheet dialog)
foreach(dir ${header_dirs})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${dir}/*.h)
  foreach(header ${headers})
    if(header MATCHES "/testing/")
      continue()
    endif()
    get_filename_component(sub ${header} DIRECTORY)
    install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tavro/${sub})
  endforeach()
endforeach()

install(TARGETS tavro_shared EXPORT tavroTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/tavro)
install(EXPORT tavroTargets NAMESPACE tavro:: DESTINATION ${package_dir})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/package/tavroConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/package/tavroConfig.cmake INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/tavroConfigVersion.cmake
                                 VERSION ${TAVRO_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/tavroConfig.cmake ${PROJECT_BINARY_DIR}/package/tavroConfigVersion.cmake
        DESTINATION ${package_dir})
# The prefix relative to the .pc file, so that an installed tree can move.
set(pc_prefix "\${pcfiledir}")
string(REPLACE "/" ";" pc_depth "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
foreach(unused ${pc_depth})
  string(APPEND pc_prefix "/..")
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/cmake/package/tavro.pc.in ${PROJECT_BINARY_DIR}/package/tavro.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/tavro.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
