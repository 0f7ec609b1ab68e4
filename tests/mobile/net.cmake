# Transport, protocol messages and the data vault.
mirvoda_test(mobile_net_tests IN mobile_suites
  SOURCES
    net/EndpointTest.cpp net/HttpClientTest.cpp
    wire/WireValueTest.cpp wire/WireMessagesTest.cpp wire/ResendByRequestKindTest.cpp wire/SyncStreamTest.cpp wire/RowFrameReadingTest.cpp wire/FramePipeTest.cpp
    vault/DataVaultTest.cpp vault/SetAsideCopiesTest.cpp
  LINK mobile
  COST 6
)
