# The point-of-sale filter: its values, its form and the channel picker, shared by the list and the actions.
target_sources(app PRIVATE pdvfilters/PVFilterValues.cpp pdvfilters/PVFilterForm.cpp pdvfilters/PVHorecaFilter.cpp)
