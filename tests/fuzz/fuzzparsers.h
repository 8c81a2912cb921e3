#pragma once

#include <cstddef>
#include <cstdint>

// Feeds one input to everything that reads page text from the network: the
// code page 932 decoder, comment removal, the pattern test and the three
// layout parsers (with group listings that return canned rows).
void fuzzParsers(const uint8_t *data, size_t size);
