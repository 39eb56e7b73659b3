# add_project_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [DEPENDS target...])
# One GoogleTest executable, registered with CTest as one test that runs in the build folder.
function(add_project_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
    target_compile_definitions(${name} PRIVATE
        PROJECT_SOURCE_DIR_PATH="${PROJECT_SOURCE_DIR}"
        TEST_BINARY_DIR_PATH="${CMAKE_CURRENT_BINARY_DIR}")
    if(T_DEPENDS)
        add_dependencies(${name} ${T_DEPENDS})
    endif()
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
