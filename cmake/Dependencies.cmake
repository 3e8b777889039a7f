# Every dependency is a Debian package that scripts/setup installs; nothing is downloaded here.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(STB REQUIRED stb)

# Recast/Detour ship no CMake or pkg-config files on Debian; find them by hand.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
    find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(tf_recast INTERFACE)
target_include_directories(tf_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(tf_recast INTERFACE
    ${RECAST_DetourCrowd_LIBRARY} ${RECAST_Detour_LIBRARY} ${RECAST_Recast_LIBRARY})

# What the engine core needs; each area adds its own library (see CMakeLists.txt).
add_library(tf_deps_engine INTERFACE)
add_library(tf::deps_engine ALIAS tf_deps_engine)
target_include_directories(tf_deps_engine SYSTEM INTERFACE ${STB_INCLUDE_DIRS})
target_link_libraries(tf_deps_engine INTERFACE glm::glm nlohmann_json::nlohmann_json Threads::Threads)
target_compile_definitions(tf_deps_engine INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

# What the OpenGL backend adds.
add_library(tf_deps_render INTERFACE)
add_library(tf::deps_render ALIAS tf_deps_render)
target_link_libraries(tf_deps_render INTERFACE PkgConfig::EPOXY)
