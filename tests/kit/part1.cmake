# Tests of view controllers, navigation, presentation, alerts and tables.
mirvoda_test(kit_controller_tests
  SOURCES
    ControllerLifecycleTest.cpp
    GeometryTest.cpp
  LINK kit
  GUI
  LABELS kit
)
