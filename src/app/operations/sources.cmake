# Pending business-object changes: comparison, counts, no-op purge and submission order, the intents that carry a
# user's action written in several stores, and what the client tells of itself; added to the app library.
target_sources(app PRIVATE
  operations/ZMBOController.cpp operations/PendingKinds.cpp operations/ZOperaciones.cpp
  operations/PendingSubmissionOrder.cpp operations/ZMBOControllerSubmission.cpp operations/ClientServices.cpp
  operations/Intents.cpp
)
