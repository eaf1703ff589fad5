include(GoogleTest)

if(CORVANE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

# A fuzzing build instruments every target for libFuzzer's coverage and
# checks it with the sanitizers; only the harnesses link libFuzzer itself.
if(CORVANE_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=all -g)
    add_link_options(-fsanitize=address,undefined)
endif()

# Warnings and includes for every target of the project. Narrowing
# conversions are warned about everywhere; test.sh builds with
# CORVANE_WERROR, so that a new warning fails the build there.
#
# corvane_configure_target(<target> [PUBLISH <folder>...])
#
# A library names the folders whose headers are its own (relative to the
# source root, without their sub-folders). Only those headers are published:
# each is linked into an include tree of the target's own under the build
# folder, and that tree is all that a target linking it sees. A header of a
# library one does not link, whether a higher layer or a Qt-side library,
# is then not found and the build stops. A target without PUBLISH (a
# program or a test) sees the whole source tree; it sits on top.
function(corvane_configure_target target)
    cmake_parse_arguments(ARG "" "" "PUBLISH" ${ARGN})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
        if(CORVANE_WERROR)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    endif()
    if(NOT ARG_PUBLISH)
        target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
        return()
    endif()
    set(root ${PROJECT_BINARY_DIR}/published/${target})
    file(REMOVE_RECURSE ${root})
    foreach(folder IN LISTS ARG_PUBLISH)
        file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
        file(MAKE_DIRECTORY ${root}/${folder})
        foreach(header IN LISTS headers)
            get_filename_component(name ${header} NAME)
            file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
        endforeach()
    endforeach()
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

# corvane_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI])
#
# A GoogleTest program. Core tests are listed one case at a time in CTest;
# a GUI test needs an X display (test.sh runs CTest under xvfb-run) and is
# registered as one entry, since listing its cases would already need the
# display.
function(corvane_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    corvane_configure_target(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE CORVANE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
                                               CORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    if(ARG_GUI)
        add_test(NAME ${name} COMMAND ${name})
        # Windows on one display compete for the keyboard focus: GUI
        # programs run one at a time.
        set(gui_environment "LIBGL_ALWAYS_SOFTWARE=1;QT_QPA_PLATFORM=xcb")
        if(CORVANE_SANITIZE)
            list(APPEND gui_environment "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/app/lsan.supp")
        endif()
        set_tests_properties(${name} PROPERTIES LABELS gui RUN_SERIAL TRUE ENVIRONMENT "${gui_environment}")
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}." NO_PRETTY_VALUES)
    endif()
endfunction()
