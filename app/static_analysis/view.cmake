# The static analysis view; it paints with the static analysis painters and the unit painters.
add_library(tessaly_static_analysis_views STATIC
  ${CMAKE_CURRENT_LIST_DIR}/forcePlateStaticDataAnalysis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/forcePlateStaticDataAnalysis.ui)
set_target_properties(tessaly_static_analysis_views PROPERTIES AUTOMOC ON AUTOUIC ON)
target_include_directories(tessaly_static_analysis_views PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(tessaly_static_analysis_views PUBLIC tessaly_acquisition_views
                      tessaly_static_analysis_painters tessaly_calibration_painters
                      tessaly_data_files_core)
