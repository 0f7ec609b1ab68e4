# Tests of controls, drawing, gestures, web view, map view and the gallery.
find_package(Qt6 REQUIRED COMPONENTS Test)

mirvoda_test(kit_gesture_tests
  SOURCES GestureTest.cpp DragControllerTest.cpp
  LINK kit Qt6::Test
  GUI
  LABELS kit
)

mirvoda_test(kit_drawing_tests
  SOURCES DrawingTest.cpp ViewAnimationTest.cpp LabelTest.cpp kit_test_images.qrc
  LINK kit Qt6::Test
  GUI
  LABELS kit
)
set_target_properties(kit_drawing_tests PROPERTIES AUTORCC ON)

