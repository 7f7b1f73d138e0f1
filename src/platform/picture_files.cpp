// Picture files: what a file is, the size it decodes at, and its decoding. The size is read the
// way the decoder that will decode the file reads it: a PNG's by the PNG library's own header
// reader, a JPEG's by the JPEG library's, the same libraries that then decode it. A reader of our
// own would follow other rules than theirs (which chunk comes first, where a marker may stand),
// and a file could show it one size and the decoder another.
//
// A picture costs about what its own pixels cost to decode, and no more: the parts of a file that
// make a decoder work without making pixels are bounded before the decoder starts, or while it
// runs.
#include "platform/platform_internal.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio> // jpeglib.h wants FILE declared first

#include <jpeglib.h>
#include <png.h>

namespace {

// Pictures are decoded only when the size the decoder will find in their header is one the game
// can hold: a header claiming 30000 x 30000 pixels would otherwise have gigabytes set aside (and
// cleared) before the decoder finds the data missing. A side is shorter than 32768 pixels: the
// software renderer turns and mirrors a stretched picture in 16.16 fixed point, where a longer
// side overflows and it reads outside the picture.
constexpr long long MaxPicturePixels = 1LL << 25; // 8192 x 4096
constexpr long long MaxPictureSide = 32767;
constexpr long long MaxPictureFileBytes = 1LL << 28;

// A progressive JPEG is decoded a scan at a time, each scan a pass over every block of the
// components it names, and nothing in the format bounds the scans: a file that repeats its last
// scan a thousand times costs a thousand passes. Their number says little of their cost, though: a
// scan of one coefficient costs a fraction of one of all 63, and a picture sent a scan a
// coefficient, 64 scans a component or 128 with every coefficient refined, decodes in about twice
// the time of the usual ten scans. So the work is bounded, not the scans. Every scan adds, for each
// component in it, the component's blocks times the coefficients it decodes in a block (all 64 in a
// sequential scan) plus JpegBlockPassCost: passing over a block costs about what three coefficients
// cost to refine, however few the scan holds, and so ten thousand scans of one coefficient cost
// what they take. The work may reach, for every block of the picture, what a scan a coefficient and
// a scan to refine each spend: 128 x (1 + 3). A baseline picture spends 67, the usual progression
// 163 to 209, a scan a band of coefficients about 125, and the usual progression with its last scan
// sent 40 times more 1946. Spent whole the costliest way, on scans of the DC coefficients alone
// (8192 x 4096 pixels in three full components, the usual progression and 87 DC scans more), the
// budget decodes in up to about 5.5 times the usual progression's time, on a smooth picture whose
// usual scans cost least; the game takes 2.7 times as long to reach its title on a noisy picture,
// up to about 4 times on a smooth one. An arithmetic-coded pass costs two to four times a
// Huffman-coded one (a DC pass 84 ns a block against 22) and counts twice: a scan a coefficient
// still fits, and the costliest file of that coding stays within about three times its usual
// progression, where counted once it took almost five.
constexpr long long JpegBlockPassCost = 3;
constexpr long long JpegArithmeticPassWeight = 2;
constexpr long long JpegWorkPerPictureBlock = 2 * 64 * (1 + JpegBlockPassCost);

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

// Keeps of a PNG only the chunks its decoder reads pixels from: the critical ones, which it must
// see to decode the file or to refuse it, and the transparency chunk. Texts, colour profiles and
// the rest change no pixel the game draws, yet the PNG library inflates and keeps every
// compressed text (up to a thousand of nearly 8 MB each) before the first row; dropped, they are
// never read. False when a chunk before the pixels claims more bytes than the file holds: the
// image library reads such a chunk over and over without end, so the file must never reach a
// decoder. From the pixels on, the decoder itself reads what it needs and refuses what it finds
// missing, and it stops with the stream (DecodePng): a file cut short or left without its end
// after that keeps what it holds, as the image library reads nothing past the stream either.
bool KeepDecodedChunks(std::vector<Uint8>& b) {
    const size_t size = b.size();
    size_t at = 8, kept = 8;
    bool pixelsSeen = false;
    while (at + 12 <= size) {
        const size_t length = BigEndian(b.data(), at, 4);
        if (length > size - at - 12) break;
        const Uint8* type = b.data() + at + 4;
        pixelsSeen = pixelsSeen || SDL_memcmp(type, "IDAT", 4) == 0;
        if ((type[0] & 0x20) == 0 || SDL_memcmp(type, "tRNS", 4) == 0) {
            SDL_memmove(b.data() + kept, b.data() + at, 12 + length);
            kept += 12 + length;
        }
        at += 12 + length;
        if (SDL_memcmp(type, "IEND", 4) == 0) break;
    }
    b.resize(kept);
    return pixelsSeen;
}

struct MemoryReader {
    const Uint8* Bytes;
    size_t Size;
    size_t At;
};

void ReadFromMemory(png_structp png, MemoryReader& m, png_bytep out, png_size_t count) {
    if (count > m.Size - m.At) png_error(png, "read past the end");
    SDL_memcpy(out, m.Bytes + m.At, count);
    m.At += count;
}

void PngRead(png_structp png, png_bytep out, png_size_t count) {
    ReadFromMemory(png, *static_cast<MemoryReader*>(png_get_io_ptr(png)), out, count);
}

// Errors and warnings say nothing: a picture that cannot be read is simply not loaded.
void PngFail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngWarn(png_structp, png_const_charp) {}

// Nothing in these functions between setjmp and the jumps back to it may need destroying.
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

// Deflate makes at most 258 bytes of two bits, 1032 of a byte: a stream shorter than its rows
// over that ratio cannot hold them, and the decoder would set the whole picture aside before it
// found them missing.
constexpr long long MaxDeflateRatio = 1032;

long long CompressedPixelBytes(const Uint8* b, size_t size) {
    long long bytes = 0;
    for (size_t at = 8; at + 12 <= size;) {
        const size_t length = BigEndian(b, at, 4);
        if (SDL_memcmp(b + at + 4, "IDAT", 4) == 0) bytes += static_cast<long long>(length);
        at += 12 + length;
    }
    return bytes;
}

// What the rows inflate to: each row of each interlace pass, a filter byte in front.
long long InflatedRowBytes(png_structp png, png_infop info) {
    const long long w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    const long long bits = static_cast<long long>(png_get_bit_depth(png, info)) * png_get_channels(png, info);
    auto rows = [&](long long width, long long height) { return height * (1 + (width * bits + 7) / 8); };
    if (png_get_interlace_type(png, info) == PNG_INTERLACE_NONE) return rows(w, h);
    long long bytes = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const long long pw = PNG_PASS_COLS(w, pass), ph = PNG_PASS_ROWS(h, pass);
        if (pw > 0 && ph > 0) bytes += rows(pw, ph);
    }
    return bytes;
}

// After its last row the decoder still reads to the end of the compressed stream, the checksum
// of the chunk that holds that end among it, as the image library's decoder does; a file whose
// end is damaged there is refused by both. A real stream ends within a few bytes of its rows, so
// that end takes at most one more read of the stream (8 KB) and the checksum and header of a
// chunk on either side of it. A stream that goes on past that holds more than its picture, which
// no encoder writes, and the PNG library would inflate all of it, a thousand times its size: the
// decoder is stopped there, the rows already whole, and what the stream holds beyond is not read.
constexpr size_t PngReadAfterRows = 8192 + 2 * 12;

// A PNG's decoding. It lives in the caller of the function that sets the jump back (ReadPng), so
// that all the decoding changes is still known, by the C rules, once the decoder has jumped.
struct PngDecoding {
    MemoryReader Reader;
    png_infop Info = nullptr;
    bool ReadingRows = false;
    size_t ReadAfterRows = 0;
    // Every row made, and the decoder either read on to the end of their stream or was stopped
    // past the end a real stream has (PngReadToTheStreamsEnd).
    bool Whole = false;
    SDL_Surface* Surface = nullptr; // set aside for the picture, and kept even when it is freed
};

// True once the decoder has made the last row of the last pass.
bool PngRowsDecoded(png_structp png, const PngDecoding& d) {
    return d.ReadingRows && (png_get_interlace_type(png, d.Info) == PNG_INTERLACE_NONE
                                 ? png_get_current_row_number(png) >= png_get_image_height(png, d.Info)
                                 : png_get_current_pass_number(png) >= 7);
}

// Reads for the decoder, and stops it, by an error, once it has read after the rows what the end
// of a real stream takes (PngReadAfterRows).
void PngReadToTheStreamsEnd(png_structp png, png_bytep out, png_size_t count) {
    auto& d = *static_cast<PngDecoding*>(png_get_io_ptr(png));
    if (PngRowsDecoded(png, d)) {
        if (count > PngReadAfterRows - d.ReadAfterRows) {
            d.Whole = true;
            png_error(png, "the stream runs on past its rows");
        }
        d.ReadAfterRows += count;
    }
    ReadFromMemory(png, d.Reader, out, count);
}

// What the image library makes of a PNG's transparency chunk: a palette whose listed alphas are
// all opaque but one clear entry keys that entry out, and one whose listed alphas are all opaque
// shows as if it had no chunk; any other palette has its alphas made a channel. Every other colour
// type keys the chunk's colour.
enum class PngSeeThrough { Nothing, ColourKey, AlphaChannel };

PngSeeThrough SeeThroughOf(png_structp png, png_infop info, int colourType, int& paletteKey,
                           png_color_16p& colour) {
    png_bytep alphas = nullptr;
    int count = 0;
    png_get_tRNS(png, info, &alphas, &count, &colour);
    if (colourType != PNG_COLOR_TYPE_PALETTE) return PngSeeThrough::ColourKey;
    int clear = -1;
    for (int i = 0; i < count; ++i) {
        if (alphas[i] == 255) continue;
        if (alphas[i] != 0 || clear >= 0) return PngSeeThrough::AlphaChannel;
        clear = i;
    }
    paletteKey = clear;
    return clear >= 0 ? PngSeeThrough::ColourKey : PngSeeThrough::Nothing;
}

// Decodes the picture into d.Surface, as the image library decodes one: 16-bit samples cut to 8,
// rows packed a pixel a byte, grey widened, a lone transparent colour made the surface's colour
// key and other transparency an alpha channel, in the same surface formats. It returns when the
// decoder jumps back, on an error or when it is stopped after the rows, or when the decoding
// ends by itself, the last row read to the end of its stream. Nothing here between setjmp and the
// jumps back may need destroying.
void ReadPng(png_structp png, PngDecoding& d) {
    if (setjmp(png_jmpbuf(png)) != 0) return;
    png_set_read_fn(png, &d, PngReadToTheStreamsEnd);
    png_read_info(png, d.Info);
    if (InflatedRowBytes(png, d.Info) >
        CompressedPixelBytes(d.Reader.Bytes, d.Reader.Size) * MaxDeflateRatio + MaxDeflateRatio)
        png_error(png, "the rows are not in the file");
    const int fileColourType = png_get_color_type(png, d.Info);
    png_set_strip_16(png);
    const int passes = png_set_interlace_handling(png);
    png_set_packing(png);
    if (fileColourType == PNG_COLOR_TYPE_GRAY) png_set_expand(png);
    PngSeeThrough seeThrough = PngSeeThrough::Nothing;
    int paletteKey = 0;
    png_color_16p keyColour = nullptr;
    if (png_get_valid(png, d.Info, PNG_INFO_tRNS)) {
        seeThrough = SeeThroughOf(png, d.Info, fileColourType, paletteKey, keyColour);
        if (seeThrough == PngSeeThrough::AlphaChannel) png_set_expand(png);
    }
    if (fileColourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_read_update_info(png, d.Info);
    // Colour channels lie in memory as R, G, B(, A); one or two channels take a palette.
    const int channels = png_get_channels(png, d.Info);
    std::array<Uint32, 4> masks{};
    if (channels >= 3) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
        masks = {0x000000FF, 0x0000FF00, 0x00FF0000, channels == 4 ? 0xFF000000 : 0};
#else
        const int shift = channels == 4 ? 0 : 8;
        masks = {0xFF000000 >> shift, 0x00FF0000 >> shift, 0x0000FF00 >> shift, 0x000000FF >> shift};
#endif
    }
    d.Surface = SDL_CreateRGBSurface(0, static_cast<int>(png_get_image_width(png, d.Info)),
                                     static_cast<int>(png_get_image_height(png, d.Info)),
                                     png_get_bit_depth(png, d.Info) * channels, masks[0], masks[1], masks[2],
                                     masks[3]);
    if (!d.Surface) png_error(png, "no surface");
    if (seeThrough == PngSeeThrough::ColourKey) {
        const Uint32 keyed =
            fileColourType == PNG_COLOR_TYPE_PALETTE
                ? static_cast<Uint32>(paletteKey)
                : SDL_MapRGB(d.Surface->format, static_cast<Uint8>(keyColour->red),
                             static_cast<Uint8>(keyColour->green), static_cast<Uint8>(keyColour->blue));
        SDL_SetColorKey(d.Surface, SDL_TRUE, keyed);
    }
    d.ReadingRows = true;
    auto* pixels = static_cast<Uint8*>(d.Surface->pixels);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < d.Surface->h; ++y)
            png_read_row(png, pixels + static_cast<size_t>(y) * static_cast<size_t>(d.Surface->pitch),
                         nullptr);
    d.Whole = true;
}

// The surface's palette as the image library fills it: a grey ramp for grey pictures, the file's
// own colours for palette ones.
void CopyPngPalette(png_structp png, png_infop info, SDL_Surface* surface) {
    SDL_Palette* palette = surface->format->palette;
    if (!palette) return;
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_GRAY) {
        palette->ncolors = 256;
        for (int i = 0; i < 256; ++i)
            palette->colors[i] = {static_cast<Uint8>(i), static_cast<Uint8>(i), static_cast<Uint8>(i), 255};
    } else if (count > 0) {
        palette->ncolors = count;
        for (int i = 0; i < count; ++i)
            palette->colors[i] = {colours[i].red, colours[i].green, colours[i].blue, palette->colors[i].a};
    }
}

} // namespace

// A PNG decoded as the image library decodes one, as far as the end of its stream and no further,
// and a file whose compressed rows could not hold its picture is refused before the picture is
// set aside.
SDL_Surface* platform::DecodePng(const Uint8* b, size_t size, PngDecodeWork* work) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarn);
    if (!png) return nullptr;
    PngDecoding d{{b, size, 0}, png_create_info_struct(png)};
    if (d.Info) ReadPng(png, d);
    SDL_Surface* surface = d.Surface;
    if (surface && !d.Whole) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    if (surface) CopyPngPalette(png, d.Info, surface);
    if (work) *work = {d.Reader.At, d.Surface != nullptr};
    png_destroy_read_struct(&png, d.Info ? &d.Info : nullptr, nullptr);
    return surface;
}

namespace {

struct JpegFailure {
    jpeg_error_mgr Manager;
    std::jmp_buf Back;
};

void JpegFail(j_common_ptr c) {
    std::longjmp(reinterpret_cast<JpegFailure*>(c->err)->Back, 1);
}
void JpegMessage(j_common_ptr, int) {}
void JpegOutput(j_common_ptr) {}

void StartJpeg(jpeg_decompress_struct& jpeg, JpegFailure& failure) {
    jpeg.err = jpeg_std_error(&failure.Manager);
    failure.Manager.error_exit = JpegFail;
    failure.Manager.output_message = JpegOutput;
}

bool JpegSize(const Uint8* b, size_t size, long long& w, long long& h) {
    jpeg_decompress_struct jpeg{};
    JpegFailure failure{};
    StartJpeg(jpeg, failure);
    failure.Manager.emit_message = JpegMessage;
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

// The blocks of a component as a scan of every component lays them out: whole MCUs over the
// picture, each h x v blocks of the component. A scan of the component alone covers no more.
long long JpegBlocks(const jpeg_decompress_struct& jpeg, const jpeg_component_info& c) {
    const long long mcuWidth = 8LL * jpeg.max_h_samp_factor, mcuHeight = 8LL * jpeg.max_v_samp_factor;
    return (jpeg.image_width + mcuWidth - 1) / mcuWidth * c.h_samp_factor *
           ((jpeg.image_height + mcuHeight - 1) / mcuHeight) * c.v_samp_factor;
}

long long JpegPictureBlocks(const jpeg_decompress_struct& jpeg) {
    long long blocks = 0;
    for (int i = 0; i < jpeg.num_components; i++) blocks += JpegBlocks(jpeg, jpeg.comp_info[i]);
    return blocks;
}

// The work of one component's pass in a scan over coefficients first..last: a progressive scan
// decodes the band it names, a sequential one whole blocks whatever it names (the decoder takes
// such a scan for a full one).
long long JpegPassWork(const jpeg_decompress_struct& jpeg, long long blocks, int first, int last) {
    const long long coefficients = jpeg.progressive_mode ? std::clamp(last - first + 1, 1, 64) : 64;
    return blocks * (coefficients + JpegBlockPassCost) * (jpeg.arith_code ? JpegArithmeticPassWeight : 1);
}

struct JpegWorkBound {
    jpeg_progress_mgr Manager;
    long long Budget;
    long long Spent;
    int ScansSpent; // the scans whose work is in Spent
};

// Called as the decoder takes in each row of every scan: a scan's work is added when its header
// has been read, before any of its data is decoded, and past the budget the file is given up.
void JpegSpendScans(j_common_ptr c) {
    const auto* jpeg = reinterpret_cast<j_decompress_ptr>(c);
    auto* bound = reinterpret_cast<JpegWorkBound*>(c->progress);
    if (jpeg->input_scan_number == bound->ScansSpent) return;
    bound->ScansSpent = jpeg->input_scan_number;
    for (int i = 0; i < jpeg->comps_in_scan; i++)
        bound->Spent += JpegPassWork(*jpeg, JpegBlocks(*jpeg, *jpeg->cur_comp_info[i]), jpeg->Ss, jpeg->Se);
    if (bound->Spent > bound->Budget) JpegFail(c);
}

// The blocks of the component a scan names by this id, or -1 when the picture has none (the
// decoder refuses such a scan); of ids given twice, the larger.
long long JpegBlocksOf(const jpeg_decompress_struct& jpeg, int id) {
    long long blocks = -1;
    for (int i = 0; i < jpeg.num_components; i++)
        if (jpeg.comp_info[i].component_id == id)
            blocks = std::max(blocks, JpegBlocks(jpeg, jpeg.comp_info[i]));
    return blocks;
}

// The work of a JPEG's scans, summed over the file as its decoder will meet them, their components
// found among those the decoder read from the header: a marker is an FF, any fill FFs and a code
// other than 0; a segment with a length is passed over whole; the coded data after a scan's header
// runs to the next marker other than a restart. Summed before decoding, a file of too much work is
// given up before the coefficients of the whole picture are set aside; the decoder's progress
// monitor bounds it all the same. The sum stops once it passes the budget, and at a scan header
// the decoder would refuse.
long long JpegWork(const jpeg_decompress_struct& jpeg, const Uint8* b, size_t size, long long budget) {
    long long work = 0;
    size_t at = 2;
    while (at < size && work <= budget) {
        if (b[at++] != 0xFF) continue;
        while (at < size && b[at] == 0xFF) at++;
        if (at >= size) break;
        const Uint8 code = b[at++];
        if (code < 0xC0 || (code >= 0xD0 && code <= 0xD7)) continue; // stuffed, restart or no segment
        if (code == 0xD8 || code == 0xD9 || at + 2 > size) break;    // the end, or a second start
        const size_t length = BigEndian(b, at, 2);
        if (code == 0xDA) {
            // Components, each an id and its tables, then the first and last coefficient.
            const size_t components = at + 2 < size ? b[at + 2] : 0;
            if (components < 1 || components > 4 || length != 2 * components + 6 || length > size - at) break;
            const Uint8* scan = b + at + 3;
            for (size_t i = 0; i < components; i++) {
                const long long blocks = JpegBlocksOf(jpeg, scan[2 * i]);
                if (blocks < 0) return work;
                work += JpegPassWork(jpeg, blocks, scan[2 * components], scan[2 * components + 1]);
            }
        }
        at += std::max<size_t>(length, 2);
    }
    return work;
}

// A JPEG decoded as the image library decodes one (colour pictures as 24-bit RGB, four-component
// ones as their raw 32-bit samples, a file cut short ended as if its end marker were there),
// with the work of its scans bounded.
SDL_Surface* DecodeJpeg(const Uint8* b, size_t size) {
    jpeg_decompress_struct jpeg{};
    JpegFailure failure{};
    JpegWorkBound bound{};
    StartJpeg(jpeg, failure);
    bound.Manager.progress_monitor = JpegSpendScans;
    SDL_Surface* volatile surface = nullptr;
    if (setjmp(failure.Back) == 0) {
        jpeg_create_decompress(&jpeg);
        jpeg_mem_src(&jpeg, b, static_cast<unsigned long>(size));
        jpeg_read_header(&jpeg, TRUE);
        bound.Budget = JpegWorkPerPictureBlock * JpegPictureBlocks(jpeg);
        if (JpegWork(jpeg, b, size, bound.Budget) > bound.Budget)
            JpegFail(reinterpret_cast<j_common_ptr>(&jpeg));
        const bool raw = jpeg.num_components == 4;
        jpeg.out_color_space = raw ? JCS_CMYK : JCS_RGB;
        jpeg.quantize_colors = FALSE;
        jpeg.progress = &bound.Manager;
        // A file of many scans is read whole here, before its picture is set aside.
        jpeg_start_decompress(&jpeg);
        surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(jpeg.output_width),
                                                 static_cast<int>(jpeg.output_height), 0,
                                                 raw ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB24);
        while (surface && jpeg.output_scanline < jpeg.output_height) {
            JSAMPROW row = static_cast<Uint8*>(surface->pixels) +
                           static_cast<size_t>(jpeg.output_scanline) * static_cast<size_t>(surface->pitch);
            jpeg_read_scanlines(&jpeg, &row, 1);
        }
        if (surface) jpeg_finish_decompress(&jpeg);
    } else if (surface) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    jpeg_destroy_decompress(&jpeg);
    return surface;
}

// True when a BMP holds every row its header claims. Uncompressed rows are read one after the
// other from where the header says they start, each padded to four bytes but the last; a file that
// ends before them would have the whole picture set aside and read before it is refused.
bool BmpRowsInFile(const Uint8* b, size_t size, bool core, long long w, long long h) {
    if (!core && size < 34) return true; // the decoder refuses the header itself
    const long long compression = core ? 0 : LittleEndian(b, 30, 4);
    // Run-length rows hold no fixed size; the decoder reads every other compression as plain rows.
    if (compression == 1 || compression == 2) return true;
    const long long bits = LittleEndian(b, core ? 24 : 28, 2);
    const long long offset = LittleEndian(b, 10, 4);
    const long long start = offset > 0 ? offset : 26;
    const long long lastRow = (w * bits + 7) / 8;
    const long long row = (lastRow + 3) / 4 * 4;
    return static_cast<long long>(size) >= start + (h - 1) * row + lastRow;
}

} // namespace

platform::PictureFormat platform::PictureHeader(std::vector<Uint8>& bytes, long long& w, long long& h) {
    static const Uint8 png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const Uint8* b = bytes.data();
    const size_t size = bytes.size();
    if (size >= 8 && SDL_memcmp(b, png, 8) == 0)
        return KeepDecodedChunks(bytes) && PngSize(bytes.data(), bytes.size(), w, h) ? PictureFormat::Png
                                                                                     : PictureFormat::None;
    if (size >= 26 && b[0] == 'B' && b[1] == 'M') {
        // The header sits at a fixed place, read there by the decoder too; the oldest form keeps
        // 16-bit sizes.
        const bool core = LittleEndian(b, 14, 4) == 12;
        w = core ? LittleEndian(b, 18, 2) : LittleEndian(b, 18, 4);
        h = core ? LittleEndian(b, 20, 2) : LittleEndian(b, 22, 4);
        if (h < 0) h = -h; // rows stored top-down
        if (w > 0 && h > 0 && w <= MaxPictureSide && h <= MaxPictureSide &&
            !BmpRowsInFile(b, size, core, w, h))
            return PictureFormat::None;
        return PictureFormat::Bmp;
    }
    if (size >= 4 && b[0] == 0xFF && b[1] == 0xD8)
        return JpegSize(b, size, w, h) ? PictureFormat::Jpeg : PictureFormat::None;
    return PictureFormat::None;
}

SDL_Surface* platform::DecodePicture(const std::string& file, long long fileSize) {
    if (fileSize <= 0 || fileSize > MaxPictureFileBytes) return nullptr;
    std::vector<Uint8> bytes(static_cast<size_t>(fileSize));
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    const bool read = SDL_RWread(rw, bytes.data(), 1, bytes.size()) == bytes.size();
    SDL_RWclose(rw);
    long long w = 0, h = 0;
    const PictureFormat format = read ? PictureHeader(bytes, w, h) : PictureFormat::None;
    if (format == PictureFormat::None || w <= 0 || h <= 0 || w > MaxPictureSide || h > MaxPictureSide ||
        w * h > MaxPicturePixels)
        return nullptr;
    if (format == PictureFormat::Jpeg) return DecodeJpeg(bytes.data(), bytes.size());
    if (format == PictureFormat::Png) return DecodePng(bytes.data(), bytes.size());
    // The decoder of the format that was judged, and no other: the image library's own choice by
    // the first bytes could take a file that reads as a JPEG for a drawing in another format.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!memory) return nullptr;
    SDL_Surface* decoded = IMG_LoadBMP_RW(memory);
    SDL_RWclose(memory);
    return decoded;
}
