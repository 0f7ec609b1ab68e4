# Split-view shell, home pane and navigation history, added to the app library (included after it is defined).
target_sources(app PRIVATE
  shell/AppServices.cpp shell/ShellScreens.cpp shell/ShellImages.cpp shell/ShellViews.cpp shell/ShellNavigation.cpp
  shell/ZChangeController.cpp shell/ZNavigationController.cpp shell/ZNavViewController.cpp
  shell/MGSlideAnimatedTransitioning.cpp shell/MGNavigationTransitioningDelegate.cpp
  shell/ZStatusConnect.cpp shell/ZStatusContainer.cpp shell/ZStatusControlView.cpp
  shell/HistoryJump.cpp shell/AgendaReturn.cpp shell/RestartFileSelection.cpp shell/ZRestart.cpp
  shell/ZDetailViewController.cpp shell/DetailViewController.cpp shell/DetailViewControllerStatus.cpp
  shell/RootViewController.cpp shell/RootViewControllerOverlay.cpp shell/MainInterface.cpp
  shell/HomeListCells.cpp shell/HomeAlertList.cpp shell/HomeTaskList.cpp shell/HomeNoticeList.cpp
  shell/ZActivationListController.cpp shell/ZPDVGeneric.cpp shell/HiddenColumnMenu.cpp
  shell/MenuColumnList.cpp shell/HeaderMenuController.cpp shell/CommentPanel.cpp shell/CuadroMandoOwner.cpp
  ${PROJECT_SOURCE_DIR}/assets/images/shell.qrc
)
# The activation list reads the marketing package.
target_link_libraries(app PUBLIC pkg_cmkt)
set_source_files_properties(${PROJECT_SOURCE_DIR}/assets/images/shell.qrc PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
