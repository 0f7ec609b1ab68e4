# Sources of this area, relative to src/kit.
list(APPEND KIT_SOURCES
  alert/AlertCenter.cpp
  alert/AlertTestHook.cpp
  alert/AlertView.cpp
  alert/AlertWidget.cpp
)
