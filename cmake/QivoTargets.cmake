# Precompiled headers are built once per kind and shared by every target of that kind: each one
# is a few hundred megabytes, so one per target would fill the disk of a build machine.
# qivo_pch_host(NAME <target> HEADERS ... LIBS ...)
function(qivo_pch_host)
  cmake_parse_arguments(Q "" "NAME" "HEADERS;LIBS" ${ARGN})
  add_library(${Q_NAME} OBJECT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Empty.cpp)
  target_link_libraries(${Q_NAME} PRIVATE ${Q_LIBS})
  target_precompile_headers(${Q_NAME} PRIVATE ${Q_HEADERS})
endfunction()

# Unity builds (QIVO_UNITY): each library and test folder is compiled in batches of sources,
# which saves most of the compiler start-up and header work of a folder of small screens.
# scripts/unity-batches writes the batches when the build is configured: sources that each
# define a name for themselves (in an unnamed namespace, static, or a macro) go to different
# batches, and a source that defines a name the target's headers declare is compiled on its own.
# A clash it cannot see is listed by hand in cmake/UnityOptOut.cmake. A batch includes its
# sources by their paths from the top of the tree, so that it is the same text in every clone.
include(${CMAKE_CURRENT_LIST_DIR}/UnityOptOut.cmake)
find_program(QIVO_PYTHON python3)
function(qivo_unity target)
  if(NOT QIVO_UNITY OR NOT QIVO_PYTHON)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY QIVO_UNITY_TARGETS ${target})
  target_compile_options(${target} PRIVATE -iquote ${PROJECT_SOURCE_DIR}
                         # g++ takes a batch's sources for headers and warns that a test class
                         # derives from a fixture in an unnamed namespace; in a source of its own
                         # that is what the fixture is for.
                         $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# qivo_unity_batches(): writes the batches of every target qivo_unity() named, in one run of the
# script (a process takes half a second to start on a busy build machine). Called once, at the
# end of the top-level CMakeLists.txt.
function(qivo_unity_batches)
  get_property(targets GLOBAL PROPERTY QIVO_UNITY_TARGETS)
  if(NOT targets)
    return()
  endif()
  set(spec "")
  foreach(target ${targets})
    get_target_property(dir ${target} BINARY_DIR)
    string(APPEND spec "target ${target} ${dir}/${target}_unity\n")
    get_target_property(srcs ${target} SOURCES)
    get_target_property(srcdir ${target} SOURCE_DIR)
    foreach(src ${srcs})
      if(NOT IS_ABSOLUTE ${src})
        set(src ${srcdir}/${src})
      endif()
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
      if(NOT rel IN_LIST QIVO_UNITY_OPT_OUT)
        string(APPEND spec "src ${src}\n")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/unity-spec.txt "${spec}")
  execute_process(COMMAND ${QIVO_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/unity-batches ${PROJECT_SOURCE_DIR}
                          ${QIVO_UNITY_BATCH_SIZE} ${PROJECT_BINARY_DIR}/unity-spec.txt
                  OUTPUT_VARIABLE lines COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" lines "${lines}")
  foreach(line ${lines})
    if(line MATCHES "^target (.*)$")
      set(target ${CMAKE_MATCH_1})
    elseif(line MATCHES "^batch (.*)$")
      target_sources(${target} PRIVATE ${CMAKE_MATCH_1})
    elseif(line MATCHES "^in (.*)$")
      set_source_files_properties(${CMAKE_MATCH_1} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    endif()
  endforeach()
endfunction()

# qivo_library(NAME <target> DIR <folder> [WIDGETS] [LIBS ...])
# One static library per source folder. Sources are collected from the folder
# (not its subfolders), so adding a unit needs no change here.
function(qivo_library)
  cmake_parse_arguments(Q "WIDGETS" "NAME;DIR" "LIBS;SUBDIRS" ${ARGN})
  set(globs ${Q_DIR}/*.cpp ${Q_DIR}/*.h)
  foreach(sub ${Q_SUBDIRS})
    list(APPEND globs ${Q_DIR}/${sub}/*.cpp ${Q_DIR}/${sub}/*.h)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${globs})
  if(NOT srcs)
    set(srcs ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Empty.cpp)
  endif()
  add_library(${Q_NAME} STATIC ${srcs})
  target_include_directories(${Q_NAME} PUBLIC ${QIVO_SOURCE_DIR} ${Q_DIR})
  target_link_libraries(${Q_NAME} PUBLIC ${Q_LIBS})
  qivo_unity(${Q_NAME})
  if(Q_WIDGETS)
    target_precompile_headers(${Q_NAME} REUSE_FROM qivo_pch_widgets)
  else()
    target_precompile_headers(${Q_NAME} REUSE_FROM qivo_pch_core)
  endif()
endfunction()

# qivo_test(NAME <target> DIR <folder> LIBS ... [WIDGETS] [SHARDS <n> | PROCESS_PER_TEST] TIMEOUT <s>)
# One GoogleTest executable per test folder, registered with CTest in n shards (GoogleTest's
# own sharding; 1 when not given): each shard runs its part of the folder's tests in one process,
# so that the suite does not start a process, and an application, for every test, and the
# shards of a large folder run side by side. CTest names them <Folder>.<i>of<n>, so that
# `ctest -R Common` selects one folder; one test runs with the executable's --gtest_filter.
# A folder whose tests install the program's own wiring, which stays for the life of the
# process, runs each test in a process of its own (<Folder>.<Suite>.<Test>).
# A folder without WIDGETS tests the widget-free libraries: its executable is part of the target
# qivo_widget_free_tests and its tests carry the CTest label widget-free (the sanitizer stage of
# CI builds and runs those). A folder whose code reads the helpdesk mode is part of the target
# qivo_helpdesk_tests and its tests carry the label helpdesk (CI runs those in the helpdesk build).
# TIMEOUT is the time limit of each CTest entry (a shard, or one test of a folder that runs a process
# a test) in the default build, a few times its usual length; QIVO_TEST_TIMEOUT_SCALE multiplies it
# (the sanitizer build's tests run several times slower). A test past its limit is ended and fails.
function(qivo_test)
  cmake_parse_arguments(Q "WIDGETS;PROCESS_PER_TEST" "NAME;DIR;SHARDS;TIMEOUT" "LIBS" ${ARGN})
  if(NOT Q_TIMEOUT)
    message(FATAL_ERROR "qivo_test(${Q_NAME}): give the tests' TIMEOUT")
  endif()
  math(EXPR timeout "${Q_TIMEOUT} * ${QIVO_TEST_TIMEOUT_SCALE}")
  file(GLOB srcs CONFIGURE_DEPENDS ${Q_DIR}/*.cpp ${Q_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(${Q_NAME} ${srcs})
  target_link_libraries(${Q_NAME} PRIVATE ${Q_LIBS} qivo_testsupport GTest::gtest)
  qivo_unity(${Q_NAME})
  if(Q_WIDGETS)
    target_link_libraries(${Q_NAME} PRIVATE qivo_testsupport_gui)
    target_precompile_headers(${Q_NAME} REUSE_FROM qivo_pch_test_widgets)
    set(labels "")
  else()
    target_link_libraries(${Q_NAME} PRIVATE qivo_testsupport_core)
    target_precompile_headers(${Q_NAME} REUSE_FROM qivo_pch_test_core)
    add_dependencies(qivo_widget_free_tests ${Q_NAME})
    set(labels widget-free)
  endif()
  get_filename_component(folder ${Q_DIR} NAME)
  # A folder whose code or tests read the helpdesk mode behaves otherwise in the helpdesk build:
  # its tests carry the label "helpdesk", and CI runs them in that build too.
  file(GLOB_RECURSE code ${PROJECT_SOURCE_DIR}/Source/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/Source/${folder}/*.h)
  foreach(src ${srcs} ${code})
    file(STRINGS ${src} found REGEX "HelpdeskMode|HelpdeskStaffMode|QIVO_HELPDESK" LIMIT_COUNT 1)
    if(found)
      list(APPEND labels helpdesk)
      add_dependencies(qivo_helpdesk_tests ${Q_NAME})
      break()
    endif()
  endforeach()
  if(Q_PROCESS_PER_TEST)
    gtest_discover_tests(${Q_NAME} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${folder}." DISCOVERY_TIMEOUT ${timeout}
                         PROPERTIES LABELS "${labels}" TIMEOUT ${timeout})
    return()
  endif()
  if(NOT Q_SHARDS)
    set(Q_SHARDS 1)
  endif()
  math(EXPR last "${Q_SHARDS} - 1")
  foreach(i RANGE ${last})
    math(EXPR n "${i} + 1")
    add_test(NAME ${folder}.${n}of${Q_SHARDS} COMMAND ${Q_NAME})
    set_tests_properties(${folder}.${n}of${Q_SHARDS} PROPERTIES LABELS "${labels}" TIMEOUT ${timeout} ENVIRONMENT
                         "GTEST_TOTAL_SHARDS=${Q_SHARDS};GTEST_SHARD_INDEX=${i}")
  endforeach()
endfunction()

# qivo_moc_where_needed(): moc runs only for the targets with a source that needs it. A target
# whose sources have no Qt meta-object macro gets no moc step, which in a fresh build folder
# reads every header of the target, and no moc output to compile. Called once, at the end of the
# top-level CMakeLists.txt, over every target of the build; the build is configured again by
# every `make`, so a class that becomes a Qt object is seen.
function(qivo_moc_where_needed)
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_directory_property(subdirs DIRECTORY ${dir} SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_directory_property(targets DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(automoc ${target} AUTOMOC)
      get_target_property(srcs ${target} SOURCES)
      if(NOT automoc OR NOT srcs)
        continue()
      endif()
      set(needed OFF)
      foreach(src ${srcs})
        if(NOT IS_ABSOLUTE ${src})
          set(src ${dir}/${src})
        endif()
        if(EXISTS ${src})
          file(STRINGS ${src} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
          if(found)
            set(needed ON)
            break()
          endif()
        endif()
      endforeach()
      if(NOT needed)
        set_target_properties(${target} PROPERTIES AUTOMOC OFF)
      endif()
    endforeach()
  endwhile()
endfunction()

# qivo_module(NAME <target> FILE <name> DIR <folder> INCLUDES <folders> LIBS ... [USERS <targets>])
# A module the program opens when it first needs it (ProgramModules.h): the code over the
# network, printing and cipher libraries, so that the start loads none of them. Built as
# lib/qivo/libqivo-<name>.so one folder up from every program, test and benchmark (each of those
# sits one folder below the build's top), installed so beside bin/. Only its entry function is
# exported, and it may use nothing of the program (checked at link time outside the sanitizer
# builds, whose runtime the executable provides). USERS are the libraries whose code opens it:
# whatever links them has the module built first.
function(qivo_module)
  cmake_parse_arguments(Q "" "NAME;FILE;DIR" "INCLUDES;LIBS;USERS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${Q_DIR}/*.cpp ${Q_DIR}/*.h)
  add_library(${Q_NAME} MODULE ${srcs})
  target_include_directories(${Q_NAME} PRIVATE ${QIVO_SOURCE_DIR} ${Q_INCLUDES})
  target_link_libraries(${Q_NAME} PRIVATE ${Q_LIBS})
  set_target_properties(${Q_NAME} PROPERTIES
    OUTPUT_NAME qivo-${Q_FILE}
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib/qivo
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # The fuzz targets' coverage instrumentation needs the fuzzer's runtime, which only their
  # executables link; the modules are left uninstrumented.
  get_target_property(options ${Q_NAME} COMPILE_OPTIONS)
  if(options)
    list(REMOVE_ITEM options -fsanitize=fuzzer-no-link)
    set_target_properties(${Q_NAME} PROPERTIES COMPILE_OPTIONS "${options}")
  endif()
  if(NOT QIVO_SANITIZE AND NOT QIVO_FUZZ)
    target_link_options(${Q_NAME} PRIVATE -Wl,-z,defs)
  endif()
  foreach(user ${Q_USERS})
    add_dependencies(${user} ${Q_NAME})
  endforeach()
  install(TARGETS ${Q_NAME} LIBRARY DESTINATION lib/qivo)
endfunction()
