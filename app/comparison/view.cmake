# The subject's record in the program: the history page with its trend chart and the comparison
# page, on one central tab.
add_library(tessaly_comparison_views STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ComparisonPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComparisonPage.ui
  ${CMAKE_CURRENT_LIST_DIR}/SubjectHistoryPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SubjectHistoryPage.ui
  ${CMAKE_CURRENT_LIST_DIR}/SubjectRecordView.cpp)
set_target_properties(tessaly_comparison_views PROPERTIES AUTOMOC ON AUTOUIC ON)
target_include_directories(tessaly_comparison_views PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(tessaly_comparison_views PUBLIC tessaly_comparison_painters
  tessaly_reports_core tessaly_acquisition_views Qt5::Widgets)
