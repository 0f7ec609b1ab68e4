# The point-of-sale detail panels, added to the app library (included after it is defined).
target_sources(app PRIVATE
  pdvpanels/PVOriginEntries.cpp pdvpanels/PVOtherForm.cpp pdvpanels/PVContactRules.cpp pdvpanels/PVCommentRules.cpp
  pdvpanels/PVActivityTexts.cpp pdvpanels/PVPanelCells.cpp pdvpanels/PVPanelImages.cpp pdvpanels/PVPanelRights.cpp
  pdvpanels/PVGeneralDataSend.cpp pdvpanels/PVContactPerson.cpp
  pdvpanels/PVStatus.cpp pdvpanels/PVOrigin.cpp pdvpanels/PVOther.cpp pdvpanels/PVComment.cpp
  pdvpanels/PVContact.cpp pdvpanels/PVContactDetail.cpp pdvpanels/PVGIHeader.cpp pdvpanels/PVGeneralInformation.cpp
  pdvpanels/PVActivities.cpp pdvpanels/PVActivityHistory.cpp pdvpanels/PVActivations.cpp
  pdvpanels/PVActivityCardContent.cpp pdvpanels/PVActivityCard.cpp pdvpanels/PVLastActivity.cpp pdvpanels/PVNextActivity.cpp
  pdvpanels/PdvPanelScreens.cpp
  ${PROJECT_SOURCE_DIR}/assets/images/pdvpanels.qrc
)
set_source_files_properties(${PROJECT_SOURCE_DIR}/assets/images/pdvpanels.qrc PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
