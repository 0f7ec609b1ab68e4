# Persistence runtime against raw SQLite doing the same work in the same run (prints "ratio"):
# applying delivered rows, materialising a finder's rows into objects, recording and submitting changes.
file(GLOB _ben_models CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/runtime/models/*.mbo)
mbogen_package(mbo_bench PACKAGE ${CMAKE_CURRENT_SOURCE_DIR}/runtime/models/package.mbo MODELS ${_ben_models})
add_executable(runtime_bench runtime/RuntimeBench.cpp)
target_link_libraries(runtime_bench PRIVATE mbo_bench)
mirvoda_target_defaults(runtime_bench)
