# The calibration views: the live view's tare and sensor check, and the "传感器检查" dialog
# with its map of the plate, for the live plate and for a recording.
find_package(Qt5 5.15 REQUIRED COMPONENTS Widgets)
add_library(tessaly_calibration_views STATIC
  ${CMAKE_CURRENT_LIST_DIR}/LivePlateChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordingSensorCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SensorHealthDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SensorHealthDialog.ui
  ${CMAKE_CURRENT_LIST_DIR}/SensorMapWidget.cpp)
set_target_properties(tessaly_calibration_views PROPERTIES AUTOMOC ON AUTOUIC ON)
target_include_directories(tessaly_calibration_views PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(tessaly_calibration_views PUBLIC tessaly_calibration_core
                      tessaly_acquisition_session tessaly_data_files_core Qt5::Widgets)
