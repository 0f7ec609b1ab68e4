# Commercial terms of a point of sale (QELT edition outside production): the home with its summaries, the
# condition list with its table, editor and pickers, the discount thresholds; added to the app library.
target_sources(app PRIVATE
  commterms/CommTermsRules.cpp commterms/CTLookup.cpp commterms/CTChrome.cpp commterms/CTEnvio.cpp commterms/CTEscritura.cpp
  commterms/CTAcuerdosModel.cpp commterms/ZCTMAAEE.cpp commterms/ZCTMCoCo.cpp commterms/ZCommTermsMain.cpp commterms/ZCTData.cpp
  commterms/ZCTContainer.cpp commterms/CTItemModel.cpp commterms/CTListModel.cpp commterms/ZCTItem.cpp commterms/ZCommTerms.cpp commterms/CTUmbralesModel.cpp commterms/ZCTUmbrales.cpp
  commterms/CTUmbralesFrames.cpp
  commterms/ZCTUmbralComment.cpp commterms/CommTermsScreens.cpp commterms/CTImages.cpp
  ${PROJECT_SOURCE_DIR}/assets/images/commterms.qrc
)
set_source_files_properties(${PROJECT_SOURCE_DIR}/assets/images/commterms.qrc PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
