# Sources of this area, relative to src/kit.
list(APPEND KIT_SOURCES
  map/MapView.cpp
)
