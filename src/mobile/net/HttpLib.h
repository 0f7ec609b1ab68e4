#pragma once
// The one place that configures the HTTP library. Every user includes this header instead of <httplib.h>,
// so that all our translation units see the declarations the installed library was compiled with
// (TLS through OpenSSL, gzip and brotli bodies); the guards keep the values the build may already pass.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT 1
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT 1
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT 1
#endif

#include <httplib.h>
