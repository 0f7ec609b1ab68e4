# Support screens, the resynchronization rules and the deduplication request, added to the app library.
target_sources(app PRIVATE
  support/DeduplicacionOp.cpp
  support/ZSincListener.cpp support/ZSincContadores.cpp support/ResincronizacionPaquetes.cpp
  support/ZSoporteTextos.cpp support/ZSoporte.cpp
  support/ZSincronizacionServicios.cpp support/ZSincronizacionProceso.cpp support/ZSincronizacion.cpp
)
target_link_libraries(app PUBLIC pkg_cmkt)
