# Web single sign-on and the requests made behind it, added to the app library.
target_sources(app PRIVATE
  sso/URLError.cpp sso/SSOSession.cpp sso/SSONotificationHelper.cpp sso/ZQLoginOperation.cpp
  sso/SSOTaskHelper.cpp sso/GetParametrizacionBotellaOp.cpp
)
