#include "SodiumPageCipher.h"

#include <pthread.h>
#include <sodium.h>

static pthread_once_t started = PTHREAD_ONCE_INIT;

/* Picks the implementations for this processor; until it runs, libsodium uses its portable ones. Were it to fail
 * (no random source), those portable ones still give the same stream and tags, only slower. */
static void start(void) {
    const int ready = sodium_init();
    (void)ready;
}

void mirvoda_chacha20_xor(void* data, size_t n, const uint8_t key[32], const uint8_t nonce[12], uint32_t counter) {
    pthread_once(&started, start);
    unsigned char* bytes = data;
    /* A page's counter comes from its random nonce and may pass 2^32 within the page. The file format wraps it to 0
     * in its 32 bits, and libsodium ends the process on a stream that would pass it: the rest runs from block 0. */
    const uint64_t untilWrap = (((uint64_t)1 << 32) - counter) * 64;
    if ((uint64_t)n > untilWrap) {
        crypto_stream_chacha20_ietf_xor_ic(bytes, bytes, untilWrap, nonce, counter, key);
        bytes += untilWrap;
        n -= (size_t)untilWrap;
        counter = 0;
    }
    crypto_stream_chacha20_ietf_xor_ic(bytes, bytes, n, nonce, counter, key);
}

void mirvoda_poly1305(const uint8_t* msg, size_t n, const uint8_t key[32], uint8_t tag[16]) {
    pthread_once(&started, start);
    crypto_onetimeauth_poly1305(tag, msg, n, key);
}
