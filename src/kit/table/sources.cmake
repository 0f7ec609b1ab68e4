# Sources of this area, relative to src/kit.
list(APPEND KIT_SOURCES
  table/FingerScroll.cpp
  table/HorizontalTableView.cpp
  table/TableCellLayers.cpp
  table/TableLayout.cpp
  table/TableSectionView.cpp
  table/TableView.cpp
  table/TableViewCell.cpp
  table/TableViewController.cpp
  table/TableViewInteraction.cpp
  table/TableViewReload.cpp
  table/ValueRowLayout.cpp
)
