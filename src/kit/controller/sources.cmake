# Sources of this area, relative to src/kit.
list(APPEND KIT_SOURCES
  controller/Animation.cpp
  controller/BarButtonItem.cpp
)
