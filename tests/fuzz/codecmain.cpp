/*
 * libFuzzer entry point: passes each input to fuzzCodec, returns zero.
 */
#include "fuzzcodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzCodec(data, size);
    return 0;
}
