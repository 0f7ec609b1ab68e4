# Alert and notice screens, added to the app library.
target_sources(app PRIVATE
  alerts/AlertRules.cpp alerts/NoticeRules.cpp alerts/AlertLookups.cpp alerts/AlertCardFacts.cpp alerts/AlertCardPage.cpp alerts/FormSheets.cpp alerts/AlertRowCell.cpp
  alerts/MultipleListViewController.cpp alerts/MainTableViewController.cpp
  alerts/ZHDetail.cpp alerts/ZAlertRespon.cpp alerts/ZHResultContainer.cpp alerts/ZAResultContainer.cpp
  alerts/ZAlertDetail.cpp alerts/ZAlertExpandList.cpp alerts/AlertExpandListModel.cpp alerts/AlertHeaderFacts.cpp alerts/AlertDetailModel.cpp alerts/AlertSheetWrites.cpp alerts/ZAlertList.cpp alerts/AlertListModel.cpp alerts/ZAlertHistory.cpp
  alerts/ZHAviso.cpp alerts/NoticeDetailModel.cpp alerts/ZAvisoDetail.cpp alerts/AlertSheetFrames.cpp alerts/NoticeSheetFrames.cpp alerts/ZAvisoList.cpp alerts/AlertScreens.cpp
)
