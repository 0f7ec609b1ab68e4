# Persistence runtime and business-object generator: values, metadata, package databases, the
# pending-change state machine, finders, replay records, key generators, and mbogen's checks.
# The test-only models (one class of each kind) are generated like the real packages.
file(GLOB _mbo_test_models CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/models/*.mbo)
mbogen_package(mbo_test PACKAGE ${CMAKE_CURRENT_SOURCE_DIR}/models/package.mbo MODELS ${_mbo_test_models}
               SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/models/SUP_TSTORDER.partial.cpp)

mirvoda_test(mobile_runtime_tests IN mobile_suites
  SOURCES
    runtime/ValuesTest.cpp runtime/MetadataTest.cpp runtime/DatabaseTest.cpp runtime/StateMachineTest.cpp
    runtime/VisibilityTest.cpp runtime/DeliveredRowsTest.cpp runtime/BindingMemoTest.cpp runtime/OperationHeaderTest.cpp runtime/SubmissionTest.cpp runtime/ReplayTest.cpp runtime/WriterCacheTest.cpp runtime/UnfinishedFillsTest.cpp
    runtime/FinderTest.cpp runtime/KeyGeneratorTest.cpp runtime/LogRecordTest.cpp runtime/DatabaseClassTest.cpp
    runtime/ConcurrencyTest.cpp runtime/GeneratorTest.cpp runtime/DurableUnitTest.cpp runtime/SubmittedRowsTest.cpp runtime/EncryptionTest.cpp
    runtime/WriteLockTest.cpp runtime/PageCipherTest.cpp
  LINK mbo_test pkg_cmkt pkg_joq00
  COST 7
)
mirvoda_built_program_define(_mbogen_exe mobile_suites MBOGEN_EXECUTABLE mbogen)
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/runtime/GeneratorTest.cpp PROPERTIES COMPILE_DEFINITIONS
  "${_mbogen_exe}")
# The page cipher's files as an earlier build wrote them, beside the test executable (a source of its own would
# leave its unity batch), and the portable cipher code it is compared with.
foreach(_sample encrypted-16384.db encrypted-1024.db)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/data/${_sample} ${CMAKE_CURRENT_BINARY_DIR}/data/${_sample} COPYONLY)
endforeach()
target_link_libraries(mobile_suites PRIVATE sqlite3mc_portable_cipher)
