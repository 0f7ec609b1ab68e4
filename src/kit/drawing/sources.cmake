# Sources of this area, relative to src/kit.
list(APPEND KIT_SOURCES
  drawing/Color.cpp
  drawing/Fonts.cpp
  drawing/Images.cpp
  drawing/LayerEffect.cpp
  drawing/LayerStyle.cpp
  drawing/Painter.cpp
  drawing/TextColor.cpp
  drawing/ViewAnimation.cpp
)
