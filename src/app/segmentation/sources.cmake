# A point of sale's segmentation, sales fronts and volume potential: rules, panels and pickers.
target_sources(app PRIVATE
  segmentation/ZSegmentacionRules.cpp segmentation/ZSegmentPicker.cpp segmentation/ZSegmentacion.cpp segmentation/SegmentationModel.cpp segmentation/SegmentationStore.cpp
  segmentation/SegmentationScreens.cpp segmentation/ZVPCalculos.cpp segmentation/ZVPOrden.cpp segmentation/ZVPLineas.cpp segmentation/VolumenPotencialCell.cpp
  segmentation/VolumenPotencialHeaderCell.cpp segmentation/ZVTData.cpp segmentation/ZVPTotals.cpp segmentation/ZVolumePotential.cpp segmentation/VolumePotentialModel.cpp segmentation/VolumePotentialStore.cpp
  segmentation/ZVPItemRules.cpp segmentation/ZVContainer.cpp segmentation/ZVPItem.cpp segmentation/InformeVentasCell.cpp segmentation/ZVTInforme.cpp
  segmentation/ZFrenteSegmentationNCRules.cpp segmentation/ZCambioFrenteRules.cpp segmentation/ZCambioFrenteVistas.cpp segmentation/OpcionesFrenteNC.cpp segmentation/ZCambioFrenteNC.cpp segmentation/ZFrenteSegmentationNC.cpp segmentation/FrentesNCMostrados.cpp
  segmentation/FrentesCerveza.cpp segmentation/ZCambioFrente.cpp segmentation/PVQuestionStore.cpp segmentation/PVSegmSimulation.cpp
)
