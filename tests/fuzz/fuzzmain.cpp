/*
 * libFuzzer entry point: passes each input to fuzzParsers, returns zero.
 */
#include "fuzzparsers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzParsers(data, size);
    return 0;
}
