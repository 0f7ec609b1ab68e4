# Marketing actions: the follow-up of a confirmed action and the action screens; added to the app library.
target_sources(app PRIVATE
  actions/ActionReplayRules.cpp
  actions/AccionCabecera.cpp actions/AccionReglas.cpp actions/ActionScreens.cpp
  actions/ZAccionDetalle.cpp actions/ZAccionPrincipal.cpp actions/ZAccionesConsultas.cpp
  actions/ZAComentario.cpp actions/ZAEstado.cpp actions/ZAFiltroEstado.cpp actions/ZAListaActivaciones.cpp
  actions/ZAMFormato.cpp actions/ZASelector.cpp actions/ZAgrupAccion.cpp actions/ZCabeceraAccion.cpp
  actions/ZCeldaAccionCell.cpp actions/ZContenedorAcciones.cpp
  actions/ZFiltroAccion.cpp
)
