# kelvo_test(<name> <source> LIBS <libraries...>)
# Adds one test file to its folder's test program: every tests/<folder> links
# into a single GoogleTest executable <folder>_tests, so a clean build links a
# handful of programs instead of one per file. CTest runs each program in
# KELVO_TEST_SHARDS shards (GoogleTest's own sharding), so the folders still
# spread over every core. <name> stays the file's own label: run one file with
#   <folder>_tests --gtest_filter='<Suite>.*'
set(KELVO_TEST_SHARDS 4 CACHE STRING "CTest shards per folder test program")
set(KELVO_TEST_CONFIG ${CMAKE_BINARY_DIR}/test-config)

function(kelvo_test name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY KELVO_TEST_SOURCES ${source})
  set_property(DIRECTORY APPEND PROPERTY KELVO_TEST_LIBS ${ARG_LIBS})
  get_property(pending DIRECTORY PROPERTY KELVO_TEST_PENDING)
  if(NOT pending)
    set_property(DIRECTORY PROPERTY KELVO_TEST_PENDING TRUE)
    cmake_language(DEFER CALL kelvo_folder_test_program)
  endif()
endfunction()

# Runs once at the end of a tests/<folder>/CMakeLists.txt.
function(kelvo_folder_test_program)
  find_package(GTest REQUIRED)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(program ${folder}_tests)
  get_property(sources DIRECTORY PROPERTY KELVO_TEST_SOURCES)
  get_property(libs DIRECTORY PROPERTY KELVO_TEST_LIBS)
  list(REMOVE_DUPLICATES libs)
  add_executable(${program} ${sources})
  # Test files compile eight to a unit: most of their time goes to the same
  # headers. A folder whose files share names in their unnamed namespaces,
  # or rely on being a program's only file, sets KELVO_TEST_SEPARATE_FILES.
  if(NOT KELVO_TEST_SEPARATE_FILES)
    set_target_properties(${program} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # A unit includes its test files, and GCC warns of a fixture in the
    # unnamed namespace of an included file as if a header shared it.
    target_compile_options(${program} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  target_link_libraries(${program} PRIVATE ${libs} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${program} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # The data folder and the folder for pictures, so that the program finds
  # and leaves its files in the same places when run by hand from anywhere
  # (test_folders.h).
  target_compile_definitions(${program} PRIVATE KELVO_TEST_DATA_FOLDER="${PROJECT_SOURCE_DIR}/tests/data"
                                                KELVO_TEST_PICTURE_FOLDER="${CMAKE_CURRENT_BINARY_DIR}")
  math(EXPR last "${KELVO_TEST_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(test ${program}_${shard})
    # Each shard keeps its registry hives and other settings in a folder of
    # its own, emptied before the run, never in the user's or the system's.
    set(config ${KELVO_TEST_CONFIG}/${test})
    add_test(NAME ${test} COMMAND ${program})
    set_tests_properties(${test} PROPERTIES
      FIXTURES_REQUIRED kelvo_test_config
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;GTEST_TOTAL_SHARDS=${KELVO_TEST_SHARDS};GTEST_SHARD_INDEX=${shard};XDG_CONFIG_HOME=${config}/user;XDG_CONFIG_DIRS=${config}/system")
  endforeach()
endfunction()
