# Special agreements: the dashboard of a point of sale's agreements, its pages and tabs, the condition
# details and the earlier agreements screen; added to the app library.
target_sources(app PRIVATE
  agreements/AgreementRules.cpp agreements/AgreementReading.cpp agreements/AgreementScreens.cpp
  agreements/AgreementTab.cpp agreements/PDVAAEEGeneralInformation.cpp agreements/PDVAAEEImportes.cpp
  agreements/PDVAAEERentabilidad.cpp agreements/PDVAAEEHeaderController.cpp agreements/PDVAAEEDataController.cpp
  agreements/PDVAAEEDetails.cpp agreements/PDVAAEEDetailsCell.cpp agreements/PDVAAEEController.cpp
  agreements/CustomCellBackgroundView.cpp agreements/RoundedCorners.cpp agreements/AgreementImages.cpp
  agreements/PDVAAEEViewController.cpp agreements/PDVAAEEHeaderView.cpp agreements/PDVAAEEDataView.cpp
  ${PROJECT_SOURCE_DIR}/assets/images/agreements.qrc
)
set_source_files_properties(${PROJECT_SOURCE_DIR}/assets/images/agreements.qrc PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
