# The request handler and storage without the HTTP layer, relative to server/src. The library and
# the fuzzer (an instrumented build of its own) both compile these.
set(ORVANA_SERVER_HANDLER_SOURCES
  Api.cpp ApiShared.cpp ClientCalls.cpp GroupCalls.cpp ObjectCalls.cpp
  Crypto.cpp Mailer.cpp PostgresDatabase.cpp ResetPage.cpp Schema.cpp SqliteDatabase.cpp TokenCache.cpp)
