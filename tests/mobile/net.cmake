# Transport, protocol messages and the data vault.
mirvoda_test(mobile_net_tests IN mobile_suites
  SOURCES
    net/EndpointTest.cpp net/HttpClientTest.cpp
    wire/WireValueTest.cpp wire/WireMessagesTest.cpp wire/ResendByRequestKindTest.cpp wire/SyncStreamTest.cpp wire/RowFrameReadingTest.cpp wire/FramePipeTest.cpp
    vault/DataVaultTest.cpp vault/KeyDerivationTest.cpp vault/SetAsideCopiesTest.cpp
  LINK mobile
  COST 6
)
mirvoda_built_program_define(_vault_key_exe mobile_suites MIRVODA_VAULT_KEY_EXE mirvoda-vault-key)
set_source_files_properties(vault/KeyDerivationTest.cpp PROPERTIES COMPILE_DEFINITIONS "${_vault_key_exe}")
