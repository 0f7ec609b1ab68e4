# Tests of view controllers, navigation, presentation, alerts and tables.
mirvoda_test(kit_controller_tests
  SOURCES
    ControllerLifecycleTest.cpp
    GeometryTest.cpp
    TransitionTest.cpp
  LINK kit
  GUI
  LABELS kit
)

mirvoda_test(kit_table_tests
  SOURCES
    TableViewTest.cpp
    HorizontalTableViewTest.cpp
  LINK kit
  GUI
  LABELS kit
)

mirvoda_test(kit_screenshot_tests
  SOURCES
    ScreenshotTest.cpp
    FrameCheckTest.cpp
  LINK kit
  GUI
  LABELS kit
)

mirvoda_test(kit_alert_tests
  SOURCES
    AlertViewTest.cpp
  LINK kit
  GUI
  LABELS kit
)
