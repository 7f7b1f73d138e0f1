// PNG files taken apart into their chunks and put together again, for tests that make files
// whose chunks are damaged, cut or out of place.
#pragma once

#include <string>
#include <vector>

struct PngChunk {
    std::string Type, Data;
    bool WrongChecksum = false;
};

// The chunks of a PNG after its signature, as far as whole chunk headers go; a chunk cut short
// keeps what the file holds of its data.
std::vector<PngChunk> PngChunks(const std::string& png);
// A number as a PNG writes it: four bytes, the highest first.
std::string BigEndian32(unsigned long v);
// The signature and the chunks, each with its length and checksum (a wrong one where asked).
std::string PngOf(const std::vector<PngChunk>& chunks);
