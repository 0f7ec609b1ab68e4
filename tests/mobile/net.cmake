# Transport, protocol messages and the data vault.
mirvoda_test(mobile_net_tests IN mobile_suites
  SOURCES
    net/EndpointTest.cpp net/HttpClientTest.cpp
    wire/WireValueTest.cpp wire/WireMessagesTest.cpp wire/ResendByRequestKindTest.cpp wire/SyncStreamTest.cpp wire/RowFrameReadingTest.cpp wire/FramePipeTest.cpp
    vault/DataVaultTest.cpp vault/KeyDerivationTest.cpp vault/SetAsideCopiesTest.cpp
  LINK mobile
  COST 6
)
# The vault key's helper, relative to the test's folder (an absolute build-folder path would keep the object from the
# cache of a clone in another folder).
set_source_files_properties(vault/KeyDerivationTest.cpp PROPERTIES COMPILE_DEFINITIONS
  MIRVODA_VAULT_KEY_EXE="$<PATH:RELATIVE_PATH,$<TARGET_FILE:mirvoda-vault-key>,$<TARGET_FILE_DIR:mobile_suites>>")
add_dependencies(mobile_suites mirvoda-vault-key)
