# Network reachability: the checks asked before every exchange with the server and the watch loop; the lowest
# base area, standing on the foundation only.
target_sources(app PRIVATE network/ZNetworkUtils.cpp)
