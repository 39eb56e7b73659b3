# add_project_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [DEPENDS target...] [LABELS label...])
# One GoogleTest executable, registered with CTest as one test that runs in the build folder.
# Tests include what they share from tests/support as "support/NAME.h". The label tsan marks a
# test that starts threads of its own (the terrain analysis thread): scripts/test runs those
# under ThreadSanitizer too.
function(add_project_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;DEPENDS;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        PROJECT_SOURCE_DIR_PATH="${PROJECT_SOURCE_DIR}"
        TEST_BINARY_DIR_PATH="${CMAKE_CURRENT_BINARY_DIR}")
    if(T_DEPENDS)
        add_dependencies(${name} ${T_DEPENDS})
    endif()
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    if(T_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()

# add_folder_tests(PREFIX LIBS lib1 lib2 [EXCEPT folder...])
# One test program PREFIX_<folder> for each subfolder of the current folder that holds .cpp files,
# so that a new folder of tests, or a renamed one, is never left out.
function(add_folder_tests prefix)
    cmake_parse_arguments(T "" "" "LIBS;EXCEPT" ${ARGN})
    file(GLOB folders LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(folder ${folders})
        get_filename_component(area ${folder} NAME)
        if(IS_DIRECTORY ${folder} AND NOT area IN_LIST T_EXCEPT)
            file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
            if(sources)
                add_project_test(${prefix}_${area} SOURCES ${sources} LIBS ${T_LIBS})
            endif()
        endif()
    endforeach()
endfunction()
