/*
 * Splits PNG bytes into typed chunks and joins chunks back into a PNG. Each CRC is computed with
 * zlib over type and data, or complemented when a chunk asks for a wrong checksum.
 */
#include "png_chunks.h"

#include <zlib.h>

std::string BigEndian32(unsigned long v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

std::vector<PngChunk> PngChunks(const std::string& png) {
    std::vector<PngChunk> chunks;
    // Reading starts past the 8-byte signature; each chunk takes 12 bytes beyond its data (length,
    // type, CRC), and a trailing partial chunk is ignored.
    for (size_t at = 8; at + 12 <= png.size();) {
        const auto* b = reinterpret_cast<const unsigned char*>(png.data() + at);
        const size_t length = (size_t{b[0]} << 24) | (size_t{b[1]} << 16) | (size_t{b[2]} << 8) | b[3];
        chunks.push_back({png.substr(at + 4, 4), png.substr(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

std::string PngOf(const std::vector<PngChunk>& chunks) {
    std::string png("\x89PNG\r\n\x1A\n", 8);
    for (const PngChunk& c : chunks) {
        const std::string typed = c.Type + c.Data;
        const uLong crc =
            crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
        png += BigEndian32(c.Data.size()) + typed + BigEndian32(c.WrongChecksum ? ~crc : crc);
    }
    return png;
}
