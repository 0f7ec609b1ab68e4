# The point-of-sale list: its rules, the local query, the list screen and its registration.
target_sources(app PRIVATE
  pdv/PVSections.cpp pdv/PVRowRules.cpp pdv/PVQueryCriteria.cpp pdv/PVListQuery.cpp pdv/PVListRows.cpp pdv/PVNameSearch.cpp pdv/PVRowFacts.cpp pdv/PVRoleReads.cpp
  pdv/PVFilterContent.cpp
  pdv/PVControllerMultiSelect.cpp pdv/PVServerSearch.cpp pdv/PVDownload.cpp pdv/PVWaitOverlay.cpp pdv/PVDisappearance.cpp pdv/PVListState.cpp pdv/PVListRead.cpp pdv/PVRootView.cpp pdv/PdvScreens.cpp
)
