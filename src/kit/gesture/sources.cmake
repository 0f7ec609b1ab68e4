# Sources of this area, relative to src/kit.
list(APPEND KIT_SOURCES
  gesture/DragController.cpp
  gesture/FlickMotion.cpp
  gesture/GestureDispatcher.cpp
  gesture/GestureRecognizer.cpp
  gesture/GestureTimer.cpp
  gesture/LongPressGestureRecognizer.cpp
  gesture/PanGestureRecognizer.cpp
  gesture/PinchGestureRecognizer.cpp
  gesture/SwipeGestureRecognizer.cpp
  gesture/TapGestureRecognizer.cpp
  gesture/VelocityTracker.cpp
  gesture/WheelTravel.cpp
)
