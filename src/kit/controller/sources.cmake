# Sources of this area, relative to src/kit.
list(APPEND KIT_SOURCES
  controller/Animation.cpp
  controller/Autoresizing.cpp
  controller/BarButton.cpp
  controller/BarButtonItem.cpp
  controller/ModalPresentation.cpp
  controller/NavigationBar.cpp
  controller/NavigationController.cpp
  controller/NavigationItem.cpp
  controller/PopoverController.cpp
  controller/PopoverView.cpp
  controller/SplitViewController.cpp
  controller/TapObserver.cpp
  controller/Theme.cpp
  controller/TransitionOverlay.cpp
  controller/ViewController.cpp
  controller/ViewTag.cpp
  controller/ViewTransition.cpp
)
