# The library as applications use it: every module library below the demonstration in
# one shared library, libtavro.so, installed with its headers under include/tavro/, a
# CMake package (find_package(tavro) gives tavro::tavro) and a pkg-config file
# (tavro.pc); and the programs tavro and tavroxl in bin/.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TAVRO_VERSION ${PROJECT_VERSION})
set(TAVRO_SOVERSION ${PROJECT_VERSION_MAJOR})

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
set(version_script ${PROJECT_SOURCE_DIR}/cmake/package/tavro.map)
target_link_options(tavro_shared PRIVATE -Wl,--no-undefined "-Wl,--version-script=${version_script}")
set_property(TARGET tavro_shared APPEND PROPERTY LINK_DEPENDS ${version_script})
# An application includes "tavro/dialog/relatorio.h": only the one folder tavro/ comes
# into its include path. C++20 at least, as a usage requirement: a newer level stays.
target_include_directories(tavro_shared INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_compile_features(tavro_shared INTERFACE cxx_std_20)

# The public headers: those of the library's folders, without the tests' own, their
# includes of one another written as "tavro/...".
set(header_dirs platform runtime console engine frontend spreadsheet dialog)
set(public_headers "")
foreach(dir ${header_dirs})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/${dir}/*.h ${PROJECT_SOURCE_DIR}/${dir}/*.inc)
  list(FILTER headers EXCLUDE REGEX "/testing/")
  list(APPEND public_headers ${headers})
endforeach()
string(REPLACE ";" "|" header_dirs_regex "${header_dirs}")
install(CODE "
  set(source \"${PROJECT_SOURCE_DIR}\")
  set(destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_INCLUDEDIR}/tavro\")
  foreach(header ${public_headers})
    file(READ \${source}/\${header} text)
    string(REGEX REPLACE \"#include \\\"(${header_dirs_regex})/\" \"#include \\\"tavro/\\\\1/\" text \"\${text}\")
    get_filename_component(folder \${destination}/\${header} DIRECTORY)
    file(MAKE_DIRECTORY \${folder})
    file(WRITE \${destination}/\${header} \"\${text}\")
    message(STATUS \"Installing: \${destination}/\${header}\")
  endforeach()
")

install(TARGETS tavro tavroxl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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
