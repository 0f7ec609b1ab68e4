# Tests of controls, drawing, gestures, web view, map view and the gallery.
find_package(Qt6 REQUIRED COMPONENTS Test)

mirvoda_test(kit_gesture_tests IN kit_input_suites
  SOURCES GestureTest.cpp DragControllerTest.cpp
  LINK kit Qt6::Test
  GUI
  LABELS kit
)

# The test images, compiled once for the suites that draw them.
add_library(kit_test_images OBJECT kit_test_images.qrc)
target_link_libraries(kit_test_images PRIVATE Qt6::Core)
set_target_properties(kit_test_images PROPERTIES AUTORCC ON)

mirvoda_test(kit_drawing_tests IN kit_input_suites
  SOURCES DrawingTest.cpp ViewAnimationTest.cpp LabelTest.cpp
  LINK kit Qt6::Test kit_test_images
  GUI
  LABELS kit
)

mirvoda_test(kit_controls_tests IN kit_input_suites
  SOURCES ControlsTest.cpp TextInputTest.cpp PickerTest.cpp ScrollingTest.cpp FingerScrollingTest.cpp TableReloadInPlaceTest.cpp
  LINK kit Qt6::Test
  GUI
  LABELS kit
)

mirvoda_test(kit_map_tests IN kit_input_suites
  SOURCES MapViewTest.cpp
  LINK kit Qt6::Test
  GUI
  LABELS kit
)

if(TARGET kit_web)
  mirvoda_test(kit_web_tests
    SOURCES WebViewTest.cpp
    LINK kit_web Qt6::Test PkgConfig::HTTPLIB
    GUI
    LABELS kit web
  )
  mirvoda_web_engine_test(kit_web_tests)
endif()

mirvoda_test(kit_gallery_tests IN kit_input_suites
  SOURCES GalleryTest.cpp
  LINK kit Qt6::Test kit_test_images
  GUI
  LABELS kit gallery
)

