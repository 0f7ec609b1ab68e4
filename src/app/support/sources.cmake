# Support screens, the resynchronization rules and the deduplication request, added to the app library.
target_sources(app PRIVATE
  support/DeduplicacionOp.cpp
)
