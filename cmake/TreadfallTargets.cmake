# Sources are globbed so that adding a file needs no CMake edit; CONFIGURE_DEPENDS re-globs.
function(tf_glob_sources out dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Our own code: includes rooted at src/, every warning an error.
function(tf_own_code target)
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    # The warnings are enforced by the GCC builds; clang's own in the fuzz build only inform.
    if(NOT TF_BUILD_FUZZ)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    # GCC 12's optimised builds report false overlaps in std::string concatenation (GCC bug
    # 105329); the warning says nothing about our code there.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
endfunction()

# One test program per area; every test in it carries the area's label.
#   tf_add_test_area(LABEL DIRS dir... LIBS lib... [NEEDS_PROGRAM] [NO_LEAK_CHECK])
function(tf_add_test_area label)
    cmake_parse_arguments(ARG "NEEDS_PROGRAM;NO_LEAK_CHECK" "" "DIRS;LIBS" ${ARGN})
    # scripts/test --quick LABEL builds one area; ctest then lists only what was built.
    if(TF_TEST_AREAS AND NOT label IN_LIST TF_TEST_AREAS)
        return()
    endif()
    set(sources)
    foreach(dir ${ARG_DIRS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        return()
    endif()
    set(target test_${label})
    add_executable(${target} ${sources} ${TF_TEST_SUPPORT_SOURCES})
    tf_own_code(${target})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE
        TF_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TF_BINARY_DIR="${CMAKE_BINARY_DIR}"
        TF_TREADFALL_EXE="$<TARGET_FILE:treadfall>")
    if(ARG_NEEDS_PROGRAM)
        add_dependencies(${target} treadfall) # these tests run the program itself
    endif()
    # Parametrised tests are named by their instantiation's names or indices, never by the
    # bytes of a parameter the test does not print (they change from run to run). Listing a
    # sanitizer build's tests can take over a minute on a loaded machine; a timeout there
    # fails the build, so it is generous.
    set(environment)
    if(ARG_NO_LEAK_CHECK)
        set(environment ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0")
    endif()
    gtest_discover_tests(${target} PROPERTIES LABELS ${label} ${environment} DISCOVERY_TIMEOUT 300
        NO_PRETTY_VALUES)
    # Tests that run the program need it built, also when only this test program is asked for.
    foreach(source ${sources})
        file(STRINGS ${source} uses_program REGEX "TF_TREADFALL_EXE" LIMIT_COUNT 1)
        if(uses_program)
            add_dependencies(${target} treadfall)
            break()
        endif()
    endforeach()
endfunction()

# One engine area as a library: tf_<name> from the sources under dir (an interface target while
# the area has no sources yet).
#   tf_area_library(name dir DEPS target... [EXCLUDE regex])
function(tf_area_library name dir)
    cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
    tf_glob_sources(sources ${dir})
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    if(sources)
        add_library(tf_${name} STATIC ${sources})
        tf_own_code(tf_${name})
        target_link_libraries(tf_${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(tf_${name} INTERFACE)
        target_include_directories(tf_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(tf_${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()
