#pragma once

#include <cstddef>
#include <cstdint>

// Feeds one input to the code page 932 codec both ways and to the query
// encoding, and aborts when the ASCII range does not pass through as it is.
void fuzzCodec(const uint8_t *data, size_t size);
