#pragma once
/* The encrypting SQLite's page cipher arithmetic on libsodium: the same ChaCha20 stream and Poly1305 tags as the
 * library's portable code (same file format), from libsodium's vector code chosen for the processor at run time.
 * The page functions of the build's copy of the amalgamation call these. */
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* XORs `n` bytes at `data` with the IETF ChaCha20 stream of `key` and `nonce` from block `counter`. */
void mirvoda_chacha20_xor(void* data, size_t n, const uint8_t key[32], const uint8_t nonce[12], uint32_t counter);
/* The Poly1305 tag of `n` bytes at `msg` under the one-time `key`. */
void mirvoda_poly1305(const uint8_t* msg, size_t n, const uint8_t key[32], uint8_t tag[16]);

#ifdef __cplusplus
}
#endif
