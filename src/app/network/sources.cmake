# Network reachability: the checks asked before every exchange with the server, the watch loop and the return of the
# network; the lowest base area, standing on the foundation only.
target_sources(app PRIVATE network/ZNetworkUtils.cpp network/NetworkReturn.cpp)
