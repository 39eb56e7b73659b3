#pragma once

namespace vorn {

// Start-up routines that exercise the tech tree, the string utilities and the ini reader and
// writer. They check nothing: they only log what they produce (and test_ini writes
// "bwapi-data/test.ini"). The module runs them in this order at every game start.
void test_dependencies();
void test_trim();
void test_split_key_value();
// Throws the ini reader's error (after logging its text) and the ini writer's error.
void test_ini();
void test_split_path();
void test_split_extension();

// All six in order; the first exception ends the run and goes on to the caller.
void run_self_tests();

} // namespace vorn
