# Warnings for our own targets only; third-party headers come in as system includes.
function(qx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wno-missing-field-initializers)
  # GCC 12 reports std::string concatenation in optimised builds as overlapping memcpy (GCC bug
  # 105329), a false positive inside the standard library.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# Precompiled headers for a target with enough C++ sources to repay compiling them once
# (QX_PCH=OFF builds without them, to check that every source includes what it uses).
option(QX_PCH "Precompile the common headers of larger targets" ON)
function(qx_precompile target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(QX_PCH AND count GREATER_EQUAL 3)
    target_precompile_headers(${target} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/pch/Precompiled.h>")
  endif()
endfunction()

# A static library built from every source file of its folder.
function(qx_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  qx_warnings(${name})
  qx_precompile(${name})
endfunction()

# The library of one folder of the layers: every .cpp and .h of the calling folder (and .qrc of a
# window folder). A folder without a .cpp yet is an INTERFACE library that passes its links on, so
# that the layers above can link it today and the first .cpp dropped into the folder makes it a static
# library at the next build (the globs run the configuration again). A plain library is one of
# QX_ALL_LIBRARIES, which the fuzz targets and benchmarks link; a WINDOW library is not, so that they
# stay without Widgets.
function(qx_folder_library name)
  cmake_parse_arguments(ARG "WINDOW" "" "LINK" ${ARGN})
  set(patterns *.cpp *.h)
  if(ARG_WINDOW)
    list(APPEND patterns *.qrc)
  endif()
  list(TRANSFORM patterns PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  file(GLOB cpp CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(cpp)
    qx_library(${name} SOURCES ${sources} LINK ${ARG_LINK})
  else()
    add_library(${name} INTERFACE ${sources})
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
  endif()
  if(NOT ARG_WINDOW)
    set_property(GLOBAL APPEND PROPERTY QX_ALL_LIBRARIES ${name})
  endif()
endfunction()

# A GoogleTest executable registered with CTest. One that paints brings the chart tests' application
# object (GuiApplication.cpp), which pins the fonts (tests/common/TestFonts.h): its tests carry the
# label "text" of the tests that draw or measure text, which ./test runs a second time with another
# font as "Arial".
function(qx_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_SOURCES MATCHES "/GuiApplication\\.cpp(;|$)")
    list(APPEND properties LABELS text)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE QX_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QX_LOCPATH="${QX_LOCPATH}")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  qx_warnings(${name})
  target_compile_definitions(${name} PRIVATE QX_PCH_GTEST)
  qx_precompile(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# A Qt Test executable registered with CTest under the offscreen platform; its main pins the fonts
# (every one shows windows, so every one carries the label "text").
function(qx_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} Qt6::Test)
  target_compile_definitions(${name} PRIVATE QX_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QX_LOCPATH="${QX_LOCPATH}")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  qx_warnings(${name})
  qx_precompile(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS text)
endfunction()

# The tests of one library: every .cpp of the calling folder, when there are any and the library
# exists.
function(qx_library_tests name library)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources AND TARGET ${library})
    qx_gtest(${name} SOURCES ${sources} LINK ${library} ${ARGN})
  endif()
endfunction()

# The tests of one window library: every .cpp and .h of the calling folder as one Qt Test executable
# (the folder's tests bring their main), when there are any and the library exists.
function(qx_window_tests name library)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources AND TARGET ${library})
    qx_qtest(${name} SOURCES ${sources} LINK ${library} ${ARGN})
    # Screenshot tests write their pictures here.
    target_compile_definitions(${name} PRIVATE QX_BINARY_DIR="${CMAKE_BINARY_DIR}")
  endif()
endfunction()
