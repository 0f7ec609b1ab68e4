# Shared domain helpers and interface widgets, added to the app library (included after it is defined).
target_sources(app PRIVATE
  common/Utils.cpp common/UtilsQueries.cpp common/SameNameRows.cpp common/PdVItemSeleccionado.cpp common/ZURLSession.cpp common/NSDateHelper.cpp common/ZDecimalFormatter.cpp common/ZDecimalReader.cpp common/ColumnRules.cpp
  common/CoveredControls.cpp common/ZImages.cpp common/ZColorSelector.cpp common/ZColor.cpp common/ZLabel.cpp common/ZUIButton.cpp
  common/DCRoundSwitch.cpp common/DCRoundSwitchToggleLayer.cpp common/DCRoundSwitchOutlineLayer.cpp
  common/DCRoundSwitchKnobLayer.cpp
  common/ZLocalViewController.cpp common/SearchBarCustomBackground.cpp
  common/Common.cpp common/CustomCellBackground.cpp common/CustomFlatHeader.cpp common/CustomHeader.cpp
  common/TableUtils.cpp common/LoadingScreenViewController.cpp
  common/ZCustoSelect.cpp common/ZPickerViewController.cpp common/ZCustoObjSelect.cpp common/ObjetivosActividad.cpp
  common/CoolButton.cpp common/CustomFooter.cpp common/GradientView.cpp common/ShadowedTableView.cpp
  common/ClearLabelsCellView.cpp common/ZtableViewCell.cpp common/ZtableViewCellView.cpp common/ZIndicatorCell.cpp common/ZViewCategory.cpp
  common/MESegmentedControl.cpp common/PackageDataWorker.cpp common/PackageDataWorkerTestHook.cpp common/PackageDataWorkerTogether.cpp common/PointOfSaleWrites.cpp common/LaneWrite.cpp common/TypedDrafts.cpp common/ScreenModel.cpp common/ReadFailure.cpp common/ReadField.cpp common/DashboardJumps.cpp
  common/KeptEdit.cpp common/MenuPopover.cpp common/AskedDeletion.cpp common/GoneNotice.cpp common/StoredRowKey.cpp common/GoneRowDrafts.cpp
  ${PROJECT_SOURCE_DIR}/assets/images/images.qrc
)
target_link_libraries(app PUBLIC pkg_mirvo pkg_joq00)
set_target_properties(app PROPERTIES AUTORCC ON)
# Generated resource code is left out of the unity batches.
set_source_files_properties(${PROJECT_SOURCE_DIR}/assets/images/images.qrc PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
