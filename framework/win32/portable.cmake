# The pieces of the windows half that need no windows, built natively as well (so that their tests also run
# natively and under the sanitizers). In the windows build they are part of sources.cmake and its tests.
target_sources(zl_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PrintPreviewLayout.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/ProfileRecentFileList.cpp)
zl_test(framework_win32_portable_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/CmdTargetTest.cpp ${CMAKE_CURRENT_LIST_DIR}/tests/GeometryTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/PrintPreviewLayoutTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/RecentFileListTest.cpp
  LIBS zl_framework)
