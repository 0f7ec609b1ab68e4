# Fails when a file of src/app leaves the main thread by a way of its own instead of the package worker, which
# binds the caller's databases, logs failures and answers only while the owner lives.
# Run as: cmake -DAPP_DIR=<src/app> -DALLOWED=<allow-list> -P CheckWorkerPath.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/AllowList.cmake")

set(worker common/PackageDataWorker.h common/PackageDataWorker.cpp)
# Every way to start a thread or queue work on one, as written in C++ and Qt.
set(starts
    "performInBackground[ \t]*\\("
    "std::j?thread[ \t]*[({]"
    "std::j?thread[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*[({]"
    "std::async[ \t]*\\("
    "new[ \t]+QThread[ \t(;]"
    "QThread::create"
    "public[ \t]+QThread([ \t{,]|$)"
    "pthread_create"
    "QThreadPool"
    "QtConcurrent")
list(JOIN starts "|" pattern)

read_allow_list("${ALLOWED}" "^src/app/")

set(faults "")
file(GLOB_RECURSE sources RELATIVE "${APP_DIR}" "${APP_DIR}/*.h" "${APP_DIR}/*.cpp")
list(SORT sources)
foreach(file IN LISTS worker)
  if(NOT file IN_LIST sources)
    # A wrong folder or a moved helper would otherwise pass with nothing read.
    message(FATAL_ERROR "src/app/${file} not found under ${APP_DIR}")
  endif()
endforeach()
foreach(source IN LISTS sources)
  if(source IN_LIST worker)
    continue()
  endif()
  file_has_code_matching("${APP_DIR}/${source}" "${pattern}" found)
  if(found)
    fault_unless_allowed("src/app/${source}" "starts work off the main thread without PackageDataWorker")
  endif()
endforeach()

report_rule_faults("Work leaves the main thread outside the package worker (listed above)"
                   "src/app leaves the main thread through the package worker only")
