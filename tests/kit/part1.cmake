# Tests of view controllers, navigation, presentation, alerts and tables.
mirvoda_test(kit_controller_tests IN kit_gui_suites
  SOURCES
    ControllerLifecycleTest.cpp
    GeometryTest.cpp
    TransitionTest.cpp
  LINK kit
  GUI
  LABELS kit
)

mirvoda_test(kit_table_tests IN kit_gui_suites
  SOURCES
    TableViewTest.cpp
    HorizontalTableViewTest.cpp
  LINK kit
  GUI
  LABELS kit
)

mirvoda_test(kit_screenshot_tests IN kit_gui_suites
  SOURCES
    ScreenshotTest.cpp
    FrameCheckTest.cpp
  LINK kit
  GUI
  LABELS kit
)

mirvoda_test(kit_alert_tests IN kit_gui_suites
  SOURCES
    AlertViewTest.cpp
  LINK kit
  GUI
  LABELS kit
)
