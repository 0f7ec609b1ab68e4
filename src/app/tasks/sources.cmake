# Tasks, questionnaires and surveys, added to the app library (included after it is defined).
target_sources(app PRIVATE
  tasks/TareaReglas.cpp tasks/EncuestaRespuestas.cpp tasks/ComentarioTarea.cpp tasks/TareaConsultas.cpp tasks/TareaEscrituras.cpp
  tasks/TareaContenido.cpp tasks/ZHTarea.cpp tasks/ZEncuesta.cpp tasks/ZTareaDetail.cpp tasks/TareaDetailFrames.cpp tasks/ZTareaList.cpp tasks/TaskScreens.cpp
  tasks/ZTCRespuestas.cpp tasks/ZTCuestionario.cpp tasks/ZTPreguntas.cpp tasks/EncuestaContenido.cpp tasks/TareaCeldas.cpp
)
target_link_libraries(app PUBLIC pkg_cmkt)
