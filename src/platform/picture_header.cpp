// What a picture file is and the size it decodes at. The size is read the way the decoder that
// will decode the file reads it: a PNG's by the PNG library's own header reader, a JPEG's by the
// JPEG library's, the same libraries that then decode it. A reader of our own would follow other
// rules than theirs (which chunk comes first, where a marker may stand), and a file could show it
// one size and the decoder another.
#include "platform/platform_internal.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h wants FILE declared first

#include <jpeglib.h>
#include <png.h>

namespace {

unsigned BigEndian(const Uint8* b, size_t at, int bytes) {
    unsigned v = 0;
    for (int i = 0; i < bytes; i++) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

long long LittleEndian(const Uint8* b, size_t at, int bytes) {
    unsigned v = 0;
    for (int i = bytes - 1; i >= 0; i--) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return bytes == 4 ? static_cast<Sint32>(v) : static_cast<long long>(v);
}

// True when every chunk of a PNG lies inside the file up to its end chunk. The decoder reads a
// chunk that claims more bytes than the file holds over and over without end, so such a file must
// never reach it.
bool PngChunksWhole(const Uint8* b, size_t size) {
    size_t at = 8;
    while (at + 12 <= size) {
        const size_t length = BigEndian(b, at, 4);
        if (length > size - at - 12) return false;
        if (SDL_memcmp(b + at + 4, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return false;
}

struct MemoryReader {
    const Uint8* Bytes;
    size_t Size;
    size_t At;
};

void PngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* m = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > m->Size - m->At) png_error(png, "read past the end");
    SDL_memcpy(out, m->Bytes + m->At, count);
    m->At += count;
}

// Errors and warnings say nothing: a picture that cannot be read is simply not loaded.
void PngFail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngWarn(png_structp, png_const_charp) {}

// Nothing in these two functions between setjmp and the jumps back to it may need destroying.
bool PngSize(const Uint8* b, size_t size, long long& w, long long& h) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarn);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{b, size, 0};
    volatile bool read = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &reader, PngRead);
        png_read_info(png, info);
        w = png_get_image_width(png, info);
        h = png_get_image_height(png, info);
        read = true;
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return read;
}

struct JpegFailure {
    jpeg_error_mgr Manager;
    std::jmp_buf Back;
};

void JpegFail(j_common_ptr c) {
    std::longjmp(reinterpret_cast<JpegFailure*>(c->err)->Back, 1);
}
void JpegMessage(j_common_ptr, int) {}
void JpegOutput(j_common_ptr) {}

bool JpegSize(const Uint8* b, size_t size, long long& w, long long& h) {
    jpeg_decompress_struct jpeg{};
    JpegFailure failure{};
    jpeg.err = jpeg_std_error(&failure.Manager);
    failure.Manager.error_exit = JpegFail;
    failure.Manager.emit_message = JpegMessage;
    failure.Manager.output_message = JpegOutput;
    volatile bool read = false;
    if (setjmp(failure.Back) == 0) {
        jpeg_create_decompress(&jpeg);
        jpeg_mem_src(&jpeg, b, static_cast<unsigned long>(size));
        if (jpeg_read_header(&jpeg, TRUE) == JPEG_HEADER_OK) {
            w = jpeg.image_width;
            h = jpeg.image_height;
            read = true;
        }
    }
    jpeg_destroy_decompress(&jpeg);
    return read;
}

} // namespace

platform::PictureFormat platform::PictureHeader(const Uint8* b, size_t size, long long& w, long long& h) {
    static const Uint8 png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && SDL_memcmp(b, png, 8) == 0)
        return PngChunksWhole(b, size) && PngSize(b, size, w, h) ? PictureFormat::Png : PictureFormat::None;
    if (size >= 26 && b[0] == 'B' && b[1] == 'M') {
        // The header sits at a fixed place, read there by the decoder too; the oldest form keeps
        // 16-bit sizes.
        const bool core = LittleEndian(b, 14, 4) == 12;
        w = core ? LittleEndian(b, 18, 2) : LittleEndian(b, 18, 4);
        h = core ? LittleEndian(b, 20, 2) : LittleEndian(b, 22, 4);
        if (h < 0) h = -h; // rows stored top-down
        return PictureFormat::Bmp;
    }
    if (size >= 4 && b[0] == 0xFF && b[1] == 0xD8)
        return JpegSize(b, size, w, h) ? PictureFormat::Jpeg : PictureFormat::None;
    return PictureFormat::None;
}
