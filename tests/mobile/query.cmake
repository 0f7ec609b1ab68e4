# Query objects, the match language and the Spanish text rules, over the test package's classes.
mirvoda_test(mobile_query_tests IN mobile_suites
  SOURCES query/SpanishTextTest.cpp query/MatchExpressionTest.cpp query/QueryTest.cpp
  LINK mbo_test
)
