#pragma once

#include <cstddef>
#include <cstdint>

// Feeds one input to everything that reads page text from the network: the
// code page 932 decoder, comment removal, the pattern test, the first-page
// classification and the four page readers, whose entries then go through
// the acceptance step and into CSV lines.
void fuzzParsers(const uint8_t *data, size_t size);
