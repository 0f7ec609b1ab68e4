# Sources of this area, relative to src/kit.
list(APPEND KIT_SOURCES
  controls/ActivityIndicatorView.cpp
  controls/BadgeView.cpp
  controls/BarItemButton.cpp
  controls/Button.cpp
  controls/CollectionView.cpp
  controls/Control.cpp
  controls/DatePicker.cpp
  controls/ImageView.cpp
  controls/Label.cpp
  controls/PickerView.cpp
  controls/ProgressView.cpp
  controls/ScrollView.cpp
  controls/SearchBar.cpp
  controls/SegmentedControl.cpp
  controls/Switch.cpp
  controls/TextField.cpp
  controls/TextLimit.cpp
  controls/TextView.cpp
  controls/Toolbar.cpp
)
