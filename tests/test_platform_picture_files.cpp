// Picture files decoded with their costs bounded: every real picture decodes to exactly what the
// image library makes of it, and the parts of a file that make a decoder work without making
// pixels (scans repeated without end, texts, rows a file does not hold) are never worked through.
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "png_chunks.h"
#include "temp_folder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio> // jpeglib.h wants FILE declared first

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = ProgramTempFolder().File(name);
    WriteFileBytes(path, bytes);
    return path;
}

// Some colour that changes in both directions and from pixel to pixel, so that every block of a
// JPEG holds detail.
Uint8 Sample(int x, int y, int c) {
    return static_cast<Uint8>((x * 37 + y * 11 + c * 85 + ((x * y) % 7) * 19) & 0xFF);
}

struct JpegShape {
    int Width = 43, Height = 29;
    int Components = 3; // 1 grey, 3 colour, 4 CMYK
    bool Progressive = false;
    bool Arithmetic = false;
    bool RgbColours = false; // colours stored as RGB rather than YCbCr
    int LumaSampling = 2;    // horizontal and vertical
    int Restart = 0;         // restart interval in MCU rows
    // The scans as an encoder is told to write them; none: a single scan, or the encoder's own
    // progression.
    std::vector<jpeg_scan_info> Scans = {};
};

std::string EncodeJpeg(const JpegShape& shape) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&jpeg, &out, &size);
    jpeg.image_width = static_cast<JDIMENSION>(shape.Width);
    jpeg.image_height = static_cast<JDIMENSION>(shape.Height);
    jpeg.input_components = shape.Components;
    jpeg.in_color_space = shape.Components == 1 ? JCS_GRAYSCALE : shape.Components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, 85, TRUE);
    if (shape.RgbColours) jpeg_set_colorspace(&jpeg, JCS_RGB);
    if (shape.Components == 3 && !shape.RgbColours) {
        jpeg.comp_info[0].h_samp_factor = shape.LumaSampling;
        jpeg.comp_info[0].v_samp_factor = shape.LumaSampling;
    }
    jpeg.arith_code = shape.Arithmetic ? TRUE : FALSE;
    jpeg.restart_in_rows = shape.Restart;
    if (shape.Progressive) jpeg_simple_progression(&jpeg);
    if (!shape.Scans.empty()) {
        jpeg.scan_info = shape.Scans.data();
        jpeg.num_scans = static_cast<int>(shape.Scans.size());
    }
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(shape.Width * shape.Components));
    while (jpeg.next_scanline < jpeg.image_height) {
        const int y = static_cast<int>(jpeg.next_scanline);
        for (int x = 0; x < shape.Width; ++x)
            for (int c = 0; c < shape.Components; ++c)
                row[static_cast<size_t>(x * shape.Components + c)] = Sample(x, y, c);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    jpeg_destroy_compress(&jpeg);
    free(out);
    return bytes;
}

// The file with its last scan given again and again, each copy one more scan the decoder works
// through over the whole picture.
std::string RepeatLastScan(const std::string& jpeg, int copies) {
    const size_t scan = jpeg.rfind("\xFF\xDA");
    const size_t end = jpeg.rfind("\xFF\xD9");
    std::string out = jpeg.substr(0, end);
    for (int i = 0; i < copies; ++i) out += jpeg.substr(scan, end - scan);
    return out + "\xFF\xD9";
}

SDL_Surface* LibraryDecode(const std::string& path, SDL_Surface* (*decoder)(SDL_RWops*)) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* s = rw ? decoder(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    return s;
}

SDL_Surface* GameDecode(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return platform::DecodePicture(path, error ? 0 : static_cast<long long>(size));
}

// Both decoded alike: the same size, pixel format, pixels, colour key and palette (or both
// refused). Both are freed.
void ExpectSameSurfaces(SDL_Surface* ours, SDL_Surface* theirs, const char* what) {
    EXPECT_EQ(ours != nullptr, theirs != nullptr) << what;
    if (ours && theirs) {
        EXPECT_EQ(ours->w, theirs->w) << what;
        EXPECT_EQ(ours->h, theirs->h) << what;
        EXPECT_EQ(ours->format->format, theirs->format->format) << what;
        const int bytes = ours->w * ours->format->BytesPerPixel;
        int differing = 0;
        for (int y = 0; y < std::min(ours->h, theirs->h) && ours->format->format == theirs->format->format;
             ++y)
            differing += SDL_memcmp(static_cast<Uint8*>(ours->pixels) + y * ours->pitch,
                                    static_cast<Uint8*>(theirs->pixels) + y * theirs->pitch, bytes) != 0;
        EXPECT_EQ(differing, 0) << what << ": rows that differ";
        Uint32 ourKey = 0, theirKey = 0;
        EXPECT_EQ(SDL_GetColorKey(ours, &ourKey), SDL_GetColorKey(theirs, &theirKey)) << what;
        EXPECT_EQ(ourKey, theirKey) << what << ": colour key";
        const SDL_Palette* ourPalette = ours->format->palette;
        const SDL_Palette* theirPalette = theirs->format->palette;
        EXPECT_EQ(ourPalette != nullptr, theirPalette != nullptr) << what;
        if (ourPalette && theirPalette) {
            EXPECT_EQ(ourPalette->ncolors, theirPalette->ncolors) << what;
        }
        if (ourPalette && theirPalette && ourPalette->ncolors == theirPalette->ncolors) {
            EXPECT_EQ(SDL_memcmp(ours->format->palette->colors, theirs->format->palette->colors,
                                 sizeof(SDL_Color) * static_cast<size_t>(ours->format->palette->ncolors)),
                      0)
                << what;
        }
    }
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
}

void ExpectSameDecoding(const std::string& path, SDL_Surface* (*decoder)(SDL_RWops*), const char* what) {
    ExpectSameSurfaces(GameDecode(path), LibraryDecode(path, decoder), what);
}

TEST(PictureFiles, JpegsDecodeAsTheImageLibraryDecodesThem) {
    struct Case {
        const char* What;
        JpegShape Shape;
    };
    const Case cases[] = {
        {"baseline, chroma halved both ways", {}},
        {"baseline, full chroma", {.LumaSampling = 1}},
        {"grey", {.Components = 1}},
        {"CMYK", {.Components = 4}},
        {"colours stored as RGB", {.RgbColours = true}},
        {"progressive", {.Progressive = true}},
        {"progressive grey", {.Components = 1, .Progressive = true}},
        {"progressive CMYK", {.Components = 4, .Progressive = true}},
        {"arithmetic", {.Arithmetic = true}},
        {"arithmetic progressive", {.Progressive = true, .Arithmetic = true}},
        {"restart markers every row", {.Restart = 1}},
        {"one pixel", {.Width = 1, .Height = 1}},
        {"a wide strip", {.Width = 1000, .Height = 3, .Progressive = true}},
    };
    for (const Case& c : cases) {
        const std::string jpeg = EncodeJpeg(c.Shape);
        ExpectSameDecoding(Write("shape.jpg", jpeg), IMG_LoadJPG_RW, c.What);
        // Cut short, the rest of the picture is decoded as if the end marker stood there.
        ExpectSameDecoding(Write("cut.jpg", jpeg.substr(0, jpeg.size() * 2 / 3)), IMG_LoadJPG_RW, c.What);
    }
}

TEST(PictureFiles, TheSampleGamesPicturesDecodeAsTheImageLibraryDecodesThem) {
    const std::string folder = std::string(ORV_GAME_DIR) + "/Kv/img/";
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool jpeg = entry.path().extension() == ".jpg";
        if (!jpeg && entry.path().extension() != ".png") continue;
        ExpectSameDecoding(entry.path().string(), jpeg ? IMG_LoadJPG_RW : IMG_LoadPNG_RW, name.c_str());
        ++pictures;
    }
    EXPECT_GT(pictures, 0) << folder;
}

// One scan of a script: the components by their place in the picture, the band of coefficients
// from first to last, and the bits of precision given before and left for later.
jpeg_scan_info Scan(std::vector<int> components, int first, int last, int before = 0, int after = 0) {
    jpeg_scan_info scan{};
    scan.comps_in_scan = static_cast<int>(components.size());
    for (size_t i = 0; i < components.size(); ++i) scan.component_index[i] = components[i];
    scan.Ss = first;
    scan.Se = last;
    scan.Ah = before;
    scan.Al = after;
    return scan;
}

std::vector<int> EveryComponent(int components) {
    std::vector<int> all;
    for (int c = 0; c < components; ++c) all.push_back(c);
    return all;
}

// The DC coefficients of every component in one scan, then for each component a scan for every band
// of AC coefficients; a band ends at each of lastOfBand.
std::vector<jpeg_scan_info> BandScans(int components, const std::vector<int>& lastOfBand) {
    std::vector<jpeg_scan_info> scans = {Scan(EveryComponent(components), 0, 0)};
    for (int c = 0; c < components; ++c)
        for (size_t band = 0; band < lastOfBand.size(); ++band)
            scans.push_back(Scan({c}, band == 0 ? 1 : lastOfBand[band - 1] + 1, lastOfBand[band]));
    return scans;
}

// A scan for every coefficient; refined: every one first without its lowest bit, then a scan for
// every coefficient again with that bit.
std::vector<jpeg_scan_info> CoefficientScans(int components, bool refined) {
    std::vector<jpeg_scan_info> scans;
    for (int pass = 0; pass < (refined ? 2 : 1); ++pass) {
        const int before = refined && pass == 1 ? 1 : 0, after = refined && pass == 0 ? 1 : 0;
        scans.push_back(Scan(EveryComponent(components), 0, 0, before, after));
        for (int c = 0; c < components; ++c)
            for (int k = 1; k < 64; ++k) scans.push_back(Scan({c}, k, k, before, after));
    }
    return scans;
}

// Every file an encoder writes decodes, however many scans it sends its coefficients in: a band or
// a coefficient a scan, and each coefficient refined in a second scan. A file that makes the
// decoder pass over its blocks far more often than that, its last scan repeated or ten thousand
// scans of one coefficient, is refused before it is worked through.
TEST(PictureFiles, JpegsThatWorkBeyondAnyEncodersAreRefused) {
    const std::string colour = EncodeJpeg({.Progressive = true});
    const std::string grey = EncodeJpeg({.Components = 1, .Progressive = true});
    const std::string baseline = EncodeJpeg({});
    const std::vector<int> twelveBands = {1, 2, 3, 5, 8, 12, 17, 23, 31, 40, 51, 63};
    const std::vector<int> nineteenBands = {1,  2,  3,  4,  5,  6,  8,  10, 12, 15,
                                            18, 21, 25, 29, 34, 40, 47, 55, 63};
    const std::vector<int> twentyBands = {1,  2,  3,  4,  5,  6,  8,  10, 12, 15,
                                          18, 21, 25, 29, 34, 40, 46, 52, 58, 63};
    const int w = 64, h = 48;
    const std::string greyByCoefficient =
        EncodeJpeg({.Width = w, .Height = h, .Components = 1, .Scans = CoefficientScans(1, false)});
    struct Case {
        const char* What;
        std::string Bytes;
        bool Loads;
    };
    const Case cases[] = {
        {"colour, as encoded (10 scans)", colour, true},
        {"colour, 14 scans more", RepeatLastScan(colour, 14), false},
        {"colour, 40 scans more", RepeatLastScan(colour, 40), false},
        {"colour, 1000 scans more", RepeatLastScan(colour, 1000), false},
        {"grey, as encoded (6 scans)", grey, true},
        {"grey, 30 scans more", RepeatLastScan(grey, 30), false},
        {"baseline, its one scan 40 times more", RepeatLastScan(baseline, 40), false},
        {"the committed file of repeated scans",
         ReadFileBytes(std::string(ORV_FIXTURES) + "/pictures/repeated_scans.jpg"), false},
        {"grey, a scan a band (13 scans)",
         EncodeJpeg({.Width = w, .Height = h, .Components = 1, .Scans = BandScans(1, twelveBands)}), true},
        {"grey, a scan a band (20 scans)",
         EncodeJpeg({.Width = w, .Height = h, .Components = 1, .Scans = BandScans(1, nineteenBands)}), true},
        {"colour, a scan a band (61 scans)",
         EncodeJpeg({.Width = w, .Height = h, .Scans = BandScans(3, twentyBands)}), true},
        {"grey, a scan a coefficient (64 scans)", greyByCoefficient, true},
        {"colour, a scan a coefficient (190 scans)",
         EncodeJpeg({.Width = w, .Height = h, .Scans = CoefficientScans(3, false)}), true},
        {"grey, a scan a coefficient and one to refine each (128 scans)",
         EncodeJpeg({.Width = w, .Height = h, .Components = 1, .Scans = CoefficientScans(1, true)}), true},
        {"colour, a scan a coefficient and one to refine each (380 scans)",
         EncodeJpeg({.Width = w, .Height = h, .Scans = CoefficientScans(3, true)}), true},
        {"full colour, a scan a coefficient and one to refine each (380 scans)",
         EncodeJpeg({.Width = w, .Height = h, .LumaSampling = 1, .Scans = CoefficientScans(3, true)}), true},
        {"arithmetic, a scan a coefficient (190 scans)",
         EncodeJpeg({.Width = w, .Height = h, .Arithmetic = true, .Scans = CoefficientScans(3, false)}),
         true},
        {"arithmetic, a scan a band (61 scans)",
         EncodeJpeg({.Width = w, .Height = h, .Arithmetic = true, .Scans = BandScans(3, twentyBands)}), true},
        // Arithmetic decoding passes over a block at two to four times the cost.
        {"arithmetic, a scan a coefficient and one to refine each (380 scans)",
         EncodeJpeg({.Width = w, .Height = h, .Arithmetic = true, .Scans = CoefficientScans(3, true)}),
         false},
        {"arithmetic progressive, 40 scans more",
         RepeatLastScan(EncodeJpeg({.Progressive = true, .Arithmetic = true}), 40), false},
        {"grey, ten thousand scans of one coefficient", RepeatLastScan(greyByCoefficient, 10000 - 64), false},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.Bytes.empty()) << c.What;
        const std::string path = Write("scans.jpg", c.Bytes);
        if (c.Loads) {
            ExpectSameDecoding(path, IMG_LoadJPG_RW, c.What);
            continue;
        }
        SDL_Surface* s = GameDecode(path);
        EXPECT_EQ(s, nullptr) << c.What;
        SDL_FreeSurface(s);
    }
}

struct PngShape {
    int Width = 11, Height = 7;
    int ColourType = PNG_COLOR_TYPE_RGB;
    int Depth = 8;
    bool Interlaced = false;
    bool Transparency = false;   // a tRNS chunk: palette alphas, or a grey or RGB colour key
    bool OneClearColour = false; // with a palette, every alpha opaque but one clear
    // With a palette, the alphas the chunk lists (none: one an entry, 0, 17, 34 ...).
    std::vector<int> Alphas = {};
    std::array<int, 3> Key = {3, 3, 3}; // the grey (the first) or RGB colour keyed out
    int Colours = 16;                   // palette entries
    bool Flat = false;                  // every sample 0, which deflate packs at its highest ratio
    bool Noise = false;                 // samples that deflate cannot pack, so the rows take many reads
    int Texts = 0;                      // compressed texts of a megabyte each, before the pixels
};

// Samples no pattern runs through.
Uint8 NoiseSample(size_t i, int y) {
    Uint32 v = static_cast<Uint32>(i) * 2654435761u ^ static_cast<Uint32>(y) * 40503u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    return static_cast<Uint8>(v >> 15);
}

void PngWriteToString(png_structp png, png_bytep data, png_size_t size) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}
void PngFlush(png_structp) {}

std::string EncodePng(const PngShape& shape) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return "";
    }
    png_set_write_fn(png, &out, PngWriteToString, PngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(shape.Width), static_cast<png_uint_32>(shape.Height),
                 shape.Depth, shape.ColourType, shape.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(16);
    std::vector<png_byte> alphas(16);
    for (int i = 0; i < 16; ++i) {
        palette[static_cast<size_t>(i)] = {Sample(i, 0, 0), Sample(i, 1, 1), Sample(i, 2, 2)};
        alphas[static_cast<size_t>(i)] =
            static_cast<png_byte>(shape.OneClearColour ? (i == 5 ? 0 : 255) : i * 17);
    }
    int listed = shape.Colours;
    if (!shape.Alphas.empty()) {
        listed = static_cast<int>(shape.Alphas.size());
        for (int i = 0; i < listed; ++i)
            alphas[static_cast<size_t>(i)] = static_cast<png_byte>(shape.Alphas[static_cast<size_t>(i)]);
    }
    if (shape.ColourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), shape.Colours);
    png_color_16 key{};
    key.red = key.gray = static_cast<png_uint_16>(shape.Key[0]);
    key.green = static_cast<png_uint_16>(shape.Key[1]);
    key.blue = static_cast<png_uint_16>(shape.Key[2]);
    if (shape.Transparency)
        png_set_tRNS(png, info, alphas.data(), shape.ColourType == PNG_COLOR_TYPE_PALETTE ? listed : 0, &key);
    const std::string text(1 << 20, 'a');
    std::vector<png_text> texts(static_cast<size_t>(shape.Texts));
    for (int i = 0; i < shape.Texts; ++i) {
        png_text& t = texts[static_cast<size_t>(i)];
        t.compression = i % 2 ? PNG_ITXT_COMPRESSION_zTXt : PNG_TEXT_COMPRESSION_zTXt;
        t.key = const_cast<char*>("Comment");
        t.text = const_cast<char*>(text.c_str());
        t.text_length = i % 2 ? 0 : text.size();
        t.itxt_length = i % 2 ? text.size() : 0;
    }
    if (shape.Texts) png_set_text(png, info, texts.data(), shape.Texts);
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    const size_t rowBytes = (static_cast<size_t>(shape.Width * channels * shape.Depth) + 7) / 8;
    std::vector<std::vector<png_byte>> rows(static_cast<size_t>(shape.Height),
                                            std::vector<png_byte>(rowBytes));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < shape.Height; ++y) {
        for (size_t i = 0; i < rowBytes; ++i)
            rows[static_cast<size_t>(y)][i] = shape.Flat ? 0
                                              : shape.ColourType == PNG_COLOR_TYPE_PALETTE && shape.Depth == 8
                                                  ? Sample(static_cast<int>(i), y, 0) % shape.Colours
                                              : shape.Noise ? NoiseSample(i, y)
                                                            : Sample(static_cast<int>(i), y, 0);
        pointers.push_back(rows[static_cast<size_t>(y)].data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<std::string> ChunkTypes(const std::vector<Uint8>& png) {
    std::vector<std::string> types;
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length =
            (size_t{png[at]} << 24) | (size_t{png[at + 1]} << 16) | (size_t{png[at + 2]} << 8) | png[at + 3];
        types.emplace_back(reinterpret_cast<const char*>(png.data() + at + 4), 4);
        at += 12 + length;
    }
    return types;
}

// Texts and the other chunks that hold no pixel are dropped before the decoder starts; what is
// decoded, transparency and all, is what the image library makes of the whole file.
TEST(PictureFiles, PngsDecodeAsTheImageLibraryDecodesThemWithoutTheirTexts) {
    struct Case {
        const char* What;
        PngShape Shape;
    };
    const Case cases[] = {
        {"RGB", {}},
        {"RGB with a colour key", {.Transparency = true}},
        {"RGBA", {.ColourType = PNG_COLOR_TYPE_RGBA}},
        {"16-bit RGBA", {.ColourType = PNG_COLOR_TYPE_RGBA, .Depth = 16}},
        {"interlaced", {.Interlaced = true}},
        {"interlaced 16-bit grey", {.ColourType = PNG_COLOR_TYPE_GRAY, .Depth = 16, .Interlaced = true}},
        {"4-bit grey with a key", {.ColourType = PNG_COLOR_TYPE_GRAY, .Depth = 4, .Transparency = true}},
        {"palette with alphas", {.ColourType = PNG_COLOR_TYPE_PALETTE, .Transparency = true}},
        {"4-bit palette with alphas",
         {.ColourType = PNG_COLOR_TYPE_PALETTE, .Depth = 4, .Transparency = true}},
        {"grey and alpha", {.ColourType = PNG_COLOR_TYPE_GRAY_ALPHA}},
        {"1-bit grey", {.ColourType = PNG_COLOR_TYPE_GRAY, .Depth = 1}},
        {"2-bit grey", {.ColourType = PNG_COLOR_TYPE_GRAY, .Depth = 2}},
        {"8-bit grey", {.ColourType = PNG_COLOR_TYPE_GRAY}},
        {"8-bit grey with a key", {.ColourType = PNG_COLOR_TYPE_GRAY, .Transparency = true}},
        {"16-bit RGB with a key", {.Depth = 16, .Transparency = true}},
        {"interlaced 16-bit RGBA", {.ColourType = PNG_COLOR_TYPE_RGBA, .Depth = 16, .Interlaced = true}},
        {"palette of 8 colours", {.ColourType = PNG_COLOR_TYPE_PALETTE, .Colours = 8}},
        {"palette with one clear colour",
         {.ColourType = PNG_COLOR_TYPE_PALETTE, .Transparency = true, .OneClearColour = true}},
        {"interlaced palette with one clear colour",
         {.ColourType = PNG_COLOR_TYPE_PALETTE,
          .Interlaced = true,
          .Transparency = true,
          .OneClearColour = true}},
        {"a single pixel", {.Width = 1, .Height = 1}},
        {"a single interlaced pixel", {.Width = 1, .Height = 1, .Interlaced = true}},
        {"2048 x 1024 of one colour, packed as tightly as deflate packs",
         {.Width = 2048, .Height = 1024, .ColourType = PNG_COLOR_TYPE_RGBA, .Flat = true}},
        {"RGB with texts", {.Texts = 3}},
        {"palette with alphas and texts",
         {.ColourType = PNG_COLOR_TYPE_PALETTE, .Transparency = true, .Texts = 4}},
    };
    for (const Case& c : cases) {
        const std::string png = EncodePng(c.Shape);
        ASSERT_FALSE(png.empty()) << c.What;
        ExpectSameDecoding(Write("shape.png", png), IMG_LoadPNG_RW, c.What);
        std::vector<Uint8> bytes(png.begin(), png.end());
        long long w = 0, h = 0;
        ASSERT_EQ(platform::PictureHeader(bytes, w, h), platform::PictureFormat::Png) << c.What;
        EXPECT_EQ(w, c.Shape.Width) << c.What;
        std::vector<std::string> expected = {"IHDR"};
        if (c.Shape.ColourType == PNG_COLOR_TYPE_PALETTE) expected.push_back("PLTE");
        if (c.Shape.Transparency) expected.push_back("tRNS");
        std::vector<std::string> kept = ChunkTypes(bytes);
        ASSERT_GE(kept.size(), 3u) << c.What;
        EXPECT_EQ(kept.back(), "IEND") << c.What;
        kept.pop_back();
        while (kept.back() == "IDAT") kept.pop_back();
        EXPECT_EQ(kept, expected) << c.What;
    }
    // The committed file of texts: three of them, each a megabyte inflated.
    const std::string fixture = std::string(ORV_FIXTURES) + "/pictures/text_chunks.png";
    std::vector<Uint8> bytes;
    for (char ch : ReadFileBytes(fixture)) bytes.push_back(static_cast<Uint8>(ch));
    EXPECT_EQ(ChunkTypes(bytes), (std::vector<std::string>{"IHDR", "zTXt", "iTXt", "zTXt", "IDAT", "IEND"}));
    long long w = 0, h = 0;
    EXPECT_EQ(platform::PictureHeader(bytes, w, h), platform::PictureFormat::Png);
    EXPECT_EQ(ChunkTypes(bytes), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    ExpectSameDecoding(fixture, IMG_LoadPNG_RW, "text_chunks.png");
}

// What follows a PNG's rows in WithStreamAfterRows.
enum class AfterRows {
    Zeros,      // in the same stream, packed a thousand to one
    Noise,      // in the same stream, samples deflate cannot pack
    WrongChunk, // zeros, from a few bytes past the last the rows need, in an IDAT of a wrong checksum
};

// The PNG again, its compressed rows followed by `extra` bytes that no row takes.
// A PNG's compressed stream, all its IDATs together.
std::string StreamOf(const std::vector<PngChunk>& chunks) {
    std::string stream;
    for (const PngChunk& c : chunks)
        if (c.Type == "IDAT") stream += c.Data;
    return stream;
}

std::string Inflated(const std::string& deflated) {
    std::string inflated;
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    z.avail_in = static_cast<uInt>(deflated.size());
    for (int status = Z_OK; status == Z_OK;) {
        std::array<Bytef, 1 << 16> out{};
        z.next_out = out.data();
        z.avail_out = out.size();
        status = inflate(&z, Z_NO_FLUSH);
        inflated.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
    }
    inflateEnd(&z);
    return inflated;
}

// Where the rows' own bits end in a stream: inflated only as far as the rows, it has read this much.
size_t RowsEndIn(const std::string& deflated, size_t rowBytes) {
    z_stream z{};
    inflateInit(&z);
    std::string out(rowBytes, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    z.avail_in = static_cast<uInt>(deflated.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    inflate(&z, Z_NO_FLUSH);
    const size_t end = z.total_in;
    inflateEnd(&z);
    return end;
}

std::string WithStreamAfterRows(const std::string& png, size_t extra, AfterRows after) {
    std::vector<PngChunk> chunks = PngChunks(png);
    const std::string rows = Inflated(StreamOf(chunks));
    std::string stream = rows;
    for (size_t i = 0; i < extra; ++i)
        stream += static_cast<char>(after == AfterRows::Noise ? NoiseSample(i, -1) : 0);
    std::string deflated(compressBound(stream.size()), '\0');
    uLongf size = deflated.size();
    compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(stream.data()),
              stream.size(), 9);
    deflated.resize(size);
    const size_t rowsEnd = std::min<size_t>(RowsEndIn(deflated, rows.size()) + 8, deflated.size());
    const bool apart = after == AfterRows::WrongChunk;
    std::vector<PngChunk> result;
    for (const PngChunk& c : chunks) {
        if (c.Type != "IDAT") {
            result.push_back(c);
        } else if (result.back().Type != "IDAT") {
            result.push_back({"IDAT", apart ? deflated.substr(0, rowsEnd) : deflated});
            if (apart) result.push_back({"IDAT", deflated.substr(rowsEnd), true});
        }
    }
    return PngOf(result);
}

// The PNG in memory decoded as the game decodes it, with what the decoding cost.
SDL_Surface* DecodePngCounted(const std::string& png, platform::PngDecodeWork& work) {
    std::vector<Uint8> bytes(png.begin(), png.end());
    long long w = 0, h = 0;
    work = {};
    if (platform::PictureHeader(bytes, w, h) != platform::PictureFormat::Png) return nullptr;
    return platform::DecodePng(bytes.data(), bytes.size(), &work);
}

// A PNG is decoded as far as the end a real stream has after its last row and no further: a stream
// that runs on after the rows (which the PNG library would inflate to its end, a thousand times the
// file's size) decodes to what the image library makes of it, and the decoder reads at most two
// reads (16 KB) and two chunk headers of what follows the rows: the rest of the read that made the
// last row, and one more. Noisy rows take many reads, so that a decoder that stopped a pass or a row
// early would show it. A file whose compressed rows are too few to make its picture is refused,
// as the image library refuses it, and before its picture is set aside.
TEST(PictureFiles, PngsAreDecodedAsFarAsTheirLastRow) {
    struct Case {
        const char* What;
        PngShape Shape;
    };
    const Case cases[] = {
        {"RGB", {.Width = 64, .Height = 64}},
        {"interlaced RGBA",
         {.Width = 64, .Height = 48, .ColourType = PNG_COLOR_TYPE_RGBA, .Interlaced = true}},
        {"palette with one clear colour",
         {.ColourType = PNG_COLOR_TYPE_PALETTE, .Transparency = true, .OneClearColour = true}},
        {"2-bit grey, interlaced", {.ColourType = PNG_COLOR_TYPE_GRAY, .Depth = 2, .Interlaced = true}},
        {"a single pixel", {.Width = 1, .Height = 1}},
        {"noisy RGB", {.Width = 160, .Height = 120, .Noise = true}},
        {"noisy interlaced RGBA",
         {.Width = 160, .Height = 120, .ColourType = PNG_COLOR_TYPE_RGBA, .Interlaced = true, .Noise = true}},
    };
    constexpr size_t NoiseAfterRows = 1 << 20;
    for (const Case& c : cases) {
        const std::string whole = Write("whole.png", EncodePng(c.Shape));
        ExpectSameDecoding(
            Write("run_on.png", WithStreamAfterRows(ReadFileBytes(whole), 4 << 20, AfterRows::Zeros)),
            IMG_LoadPNG_RW, c.What);
        const std::string noisy = WithStreamAfterRows(ReadFileBytes(whole), NoiseAfterRows, AfterRows::Noise);
        ExpectSameDecoding(Write("noisy_run_on.png", noisy), IMG_LoadPNG_RW, c.What);
        platform::PngDecodeWork work;
        SDL_Surface* decoded = DecodePngCounted(noisy, work);
        EXPECT_NE(decoded, nullptr) << c.What;
        SDL_FreeSurface(decoded);
        EXPECT_LE(work.BytesRead, noisy.size() - NoiseAfterRows + (16 << 10) + 24) << c.What;
        // What follows the rows, apart in a chunk of its own that fails its checksum, refuses the
        // file, as it does in the image library.
        ExpectSameDecoding(
            Write("apart.png", WithStreamAfterRows(ReadFileBytes(whole), 4 << 20, AfterRows::WrongChunk)),
            IMG_LoadPNG_RW, c.What);
        EXPECT_EQ(GameDecode(ProgramTempFolder().File("apart.png")), nullptr) << c.What;
    }
    // The committed file: 64 x 64 pixels, then 16 MB of zeros in 16 KB of stream.
    const std::string fixture = std::string(ORV_FIXTURES) + "/pictures/stream_after_rows.png";
    ExpectSameDecoding(fixture, IMG_LoadPNG_RW, "stream_after_rows.png");
    // A header of 8192 x 4096 over the rows of a single pixel, and a stream cut after half its rows.
    std::vector<PngChunk> claimsMore = PngChunks(EncodePng({.Width = 1, .Height = 1}));
    claimsMore[0].Data.replace(0, 8, BigEndian32(8192) + BigEndian32(4096));
    std::vector<PngChunk> halfRows = PngChunks(EncodePng({.Width = 64, .Height = 64}));
    halfRows[1].Data.resize(halfRows[1].Data.size() / 2);
    for (const auto& [what, chunks, setAside] : {std::tuple{"8192 x 4096 over a pixel", claimsMore, false},
                                                 std::tuple{"half its rows", halfRows, true}}) {
        ASSERT_EQ(chunks[1].Type, "IDAT") << what;
        const std::string path = Write("short.png", PngOf(chunks));
        ExpectSameDecoding(path, IMG_LoadPNG_RW, what);
        EXPECT_EQ(GameDecode(path), nullptr) << what;
        platform::PngDecodeWork work;
        EXPECT_EQ(DecodePngCounted(PngOf(chunks), work), nullptr) << what;
        EXPECT_EQ(work.SetAside, setAside) << what;
    }
}

// A PNG loads whatever follows the end of its compressed stream, as the image library loads it:
// the decoder reads nothing after the checksum of the chunk the stream ends in, so a file whose
// end chunk is missing or cut, or whose chunks after the stream are cut or damaged, decodes as its
// whole twin. What the decoder does read is judged as the library judges it: every chunk the
// stream runs through, the one it ends in among them, must pass its checksum, while the stream's
// own check at its very end, read after the rows, is not held against it.
TEST(PictureFiles, PngsLoadWhateverFollowsTheirStream) {
    struct Base {
        const char* What;
        PngShape Shape;
    };
    const Base bases[] = {
        {"palette with one clear colour",
         {.ColourType = PNG_COLOR_TYPE_PALETTE, .Transparency = true, .OneClearColour = true}},
        {"RGB", {.Width = 64, .Height = 64}},
        {"interlaced grey",
         {.Width = 33, .Height = 20, .ColourType = PNG_COLOR_TYPE_GRAY, .Interlaced = true}},
        {"noisy RGB in many IDATs", {.Width = 96, .Height = 96, .Noise = true}},
    };
    for (const Base& base : bases) {
        const std::string whole = EncodePng(base.Shape);
        const std::vector<PngChunk> chunks = PngChunks(whole);
        ASSERT_EQ(chunks.back().Type, "IEND") << base.What;
        const std::vector<PngChunk> ended(chunks.begin(), chunks.end() - 1);
        const std::string pixels = PngOf(ended); // every chunk up to the end chunk
        const std::string stream = StreamOf(chunks);
        auto withAfter = [&](std::vector<PngChunk> after) {
            std::vector<PngChunk> all = ended;
            all.insert(all.end(), after.begin(), after.end());
            return all;
        };
        const std::string text = std::string("Comment\0", 8) + std::string(200, 'a');
        const std::string junk(5000, '\x55');
        // The stream in two IDATs, its last three bytes (of its own check) in the second.
        std::vector<PngChunk> lastApart;
        for (const PngChunk& c : chunks) {
            if (c.Type != "IDAT") {
                lastApart.push_back(c);
            } else if (lastApart.back().Type != "IDAT") {
                lastApart.push_back({"IDAT", stream.substr(0, stream.size() - 3)});
                lastApart.push_back({"IDAT", stream.substr(stream.size() - 3)});
            }
        }
        const size_t rowsChunk = lastApart.size() - 3, lastChunk = lastApart.size() - 2;
        std::vector<PngChunk> rowsWrong = lastApart, lastWrong = lastApart, checkWrong = lastApart;
        rowsWrong[rowsChunk].WrongChecksum = true;
        lastWrong[lastChunk].WrongChecksum = true;
        checkWrong[lastChunk].Data.back() ^= 1;
        struct Case {
            std::string What;
            std::string Bytes;
            bool Loads;
        };
        const Case cases[] = {
            {"whole", whole, true},
            {"no end chunk", pixels, true},
            {"its end chunk cut short", whole.substr(0, whole.size() - 5), true},
            {"its end chunk's header cut short", whole.substr(0, whole.size() - 10), true},
            {"a text cut short after the pixels",
             PngOf(withAfter({{"tEXt", text}})).substr(0, pixels.size() + 40), true},
            {"a text after the pixels that claims more than the file holds",
             pixels + BigEndian32(1 << 30) + "tEXt" + text, true},
            {"an IDAT of a wrong checksum after the end of the stream",
             PngOf(withAfter({{"IDAT", junk, true}, {"IEND", ""}})), true},
            {"two IDATs of wrong checksums after the end of the stream",
             PngOf(withAfter({{"IDAT", junk, true}, {"IDAT", junk, true}, {"IEND", ""}})), true},
            {"an IDAT after the end of the stream that claims more than the file holds",
             pixels + BigEndian32(1 << 30) + "IDAT" + junk, true},
            {"the stream's last bytes in an IDAT of their own", PngOf(lastApart), true},
            {"the stream's last bytes apart, the IDAT before them of a wrong checksum", PngOf(rowsWrong),
             false},
            {"the stream's last bytes apart in an IDAT of a wrong checksum", PngOf(lastWrong), false},
            {"the stream's last bytes apart, its own check wrong", PngOf(checkWrong), true},
        };
        for (const Case& c : cases) {
            const std::string what = std::string(base.What) + ", " + c.What;
            const std::string path = Write("ending.png", c.Bytes);
            SDL_Surface* ours = GameDecode(path);
            SDL_Surface* theirs = LibraryDecode(path, IMG_LoadPNG_RW);
            EXPECT_EQ(ours != nullptr, c.Loads) << what;
            ExpectSameSurfaces(ours, theirs, what.c_str());
        }
    }
}

// A palette's alphas listed in a transparency chunk of `count` entries: every one opaque but
// those given.
std::vector<int> AlphasOf(int count, std::initializer_list<std::pair<int, int>> except) {
    std::vector<int> alphas(static_cast<size_t>(count), 255);
    for (auto [entry, alpha] : except)
        if (entry < count) alphas[static_cast<size_t>(entry)] = alpha;
    return alphas;
}

// A grey that every depth can hold, two bytes apart at 16 bits.
int GreyKey(int depth) {
    return depth == 16 ? 0x0102 : (1 << depth) - 1 - depth / 4;
}

// Every colour type at every depth, and every shape of transparency, plain and interlaced, decodes
// as the image library decodes it: a palette with one clear entry keys it, one whose listed alphas are all
// opaque (all its entries or the first few) has no key and no alpha channel, two clear entries or a
// translucent one make an alpha channel; grey and RGB pictures key the chunk's colour, each channel its own.
TEST(PictureFiles, PngTransparencyDecodesAsTheImageLibraryDecodesIt) {
    struct Case {
        std::string What;
        PngShape Shape;
    };
    std::vector<Case> cases;
    for (bool interlaced : {false, true}) {
        const std::string laid = interlaced ? " interlaced" : "";
        for (int depth : {1, 2, 4, 8}) {
            const int colours = std::min(16, 1 << depth);
            const struct {
                const char* What;
                bool Listed;
                std::vector<int> Alphas;
            } palettes[] = {
                {"no transparency", false, {}},
                {"one clear entry", true, AlphasOf(colours, {{1, 0}})},
                {"every entry opaque", true, AlphasOf(colours, {})},
                {"the first entries opaque", true, AlphasOf(std::max(1, colours / 2), {})},
                {"two clear entries", true, AlphasOf(colours, {{0, 0}, {1, 0}})},
                {"one translucent entry", true, AlphasOf(colours, {{1, 128}})},
                // At the edges of translucent: next to opaque, last of all, and next to clear.
                {"one entry at 254", true, AlphasOf(colours, {{1, 254}})},
                {"the last entry at 254", true, AlphasOf(colours, {{colours - 1, 254}})},
                {"one entry at 1", true, AlphasOf(colours, {{1, 1}})},
            };
            for (const auto& p : palettes)
                cases.push_back({std::to_string(depth) + "-bit" + laid + " palette, " + p.What,
                                 {.ColourType = PNG_COLOR_TYPE_PALETTE,
                                  .Depth = depth,
                                  .Interlaced = interlaced,
                                  .Transparency = p.Listed,
                                  .Alphas = p.Alphas,
                                  .Colours = colours}});
        }
        for (int depth : {1, 2, 4, 8, 16})
            cases.push_back({std::to_string(depth) + "-bit" + laid + " grey keyed",
                             {.ColourType = PNG_COLOR_TYPE_GRAY,
                              .Depth = depth,
                              .Interlaced = interlaced,
                              .Transparency = true,
                              .Key = {GreyKey(depth), 0, 0}}});
        // Every other colour type at every depth it comes in, with no chunk, at widths that end
        // a row inside a byte and leave interlace passes empty.
        const std::pair<int, std::vector<int>> depthsOf[] = {{PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}},
                                                             {PNG_COLOR_TYPE_RGB, {8, 16}},
                                                             {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}},
                                                             {PNG_COLOR_TYPE_RGBA, {8, 16}}};
        for (const auto& [type, depths] : depthsOf)
            for (int depth : depths)
                for (int width : {1, 11, 33})
                    cases.push_back(
                        {"colour type " + std::to_string(type) + ", " + std::to_string(depth) + "-bit" +
                             laid + ", " + std::to_string(width) + " wide",
                         {.Width = width, .ColourType = type, .Depth = depth, .Interlaced = interlaced}});
        cases.push_back({"8-bit" + laid + " RGB keyed (1, 2, 3)",
                         {.Interlaced = interlaced, .Transparency = true, .Key = {1, 2, 3}}});
        cases.push_back(
            {"16-bit" + laid + " RGB keyed (0x0102, 0x0304, 0x0506)",
             {.Depth = 16, .Interlaced = interlaced, .Transparency = true, .Key = {0x0102, 0x0304, 0x0506}}});
    }
    for (const Case& c : cases) {
        const std::string png = EncodePng(c.Shape);
        ASSERT_FALSE(png.empty()) << c.What;
        ExpectSameDecoding(Write("transparency.png", png), IMG_LoadPNG_RW, c.What.c_str());
    }
}

// A PNG is refused when a chunk its decoder reads, up to the last of its pixels, fails its
// checksum, as the image library refuses it; a transparency chunk that fails is dropped, as the
// library drops it, and the chunks it never reads (texts, the end) are not checked.
TEST(PictureFiles, PngsThatFailTheirChecksumsDecodeAsTheImageLibraryDecodesThem) {
    const std::string plain = EncodePng({.Width = 64, .Height = 64});
    const std::string keyed =
        EncodePng({.ColourType = PNG_COLOR_TYPE_PALETTE, .Transparency = true, .OneClearColour = true});
    // Noise takes many IDATs of 8 KB.
    const std::string many = EncodePng({.Width = 96, .Height = 96, .Noise = true});
    const std::vector<PngChunk> manyChunks = PngChunks(many);
    ASSERT_GT(std::count_if(manyChunks.begin(), manyChunks.end(),
                            [](const PngChunk& k) { return k.Type == "IDAT"; }),
              2);
    std::vector<PngChunk> withText = PngChunks(plain);
    withText.insert(withText.begin() + 1, {"tEXt", std::string("Comment\0a", 9)});
    struct Case {
        const char* What;
        std::vector<PngChunk> Chunks;
        std::string Type; // the chunk of a wrong checksum
        bool Last;        // the last chunk of that type, rather than the first
        bool Loads;
    };
    const Case cases[] = {
        {"its only IDAT", PngChunks(plain), "IDAT", false, false},
        {"the first of many IDATs", manyChunks, "IDAT", false, false},
        {"the last of many IDATs", manyChunks, "IDAT", true, false},
        {"the header", PngChunks(plain), "IHDR", false, false},
        {"the palette", PngChunks(keyed), "PLTE", false, false},
        {"the transparency chunk", PngChunks(keyed), "tRNS", false, true},
        {"a text", withText, "tEXt", false, true},
        {"the end", PngChunks(plain), "IEND", false, true},
    };
    for (const Case& c : cases) {
        std::vector<PngChunk> chunks = c.Chunks;
        std::vector<size_t> ofType;
        for (size_t i = 0; i < chunks.size(); ++i)
            if (chunks[i].Type == c.Type) ofType.push_back(i);
        ASSERT_FALSE(ofType.empty()) << c.What;
        chunks[c.Last ? ofType.back() : ofType.front()].WrongChecksum = true;
        const std::string path = Write("checksum.png", PngOf(chunks));
        ExpectSameDecoding(path, IMG_LoadPNG_RW, c.What);
        SDL_Surface* s = GameDecode(path);
        EXPECT_EQ(s != nullptr, c.Loads) << c.What;
        SDL_FreeSurface(s);
    }
    // The committed file: 8 x 8 pixels in one IDAT that fails its checksum.
    const std::string fixture = std::string(ORV_FIXTURES) + "/pictures/pixels_checksum.png";
    ExpectSameDecoding(fixture, IMG_LoadPNG_RW, "pixels_checksum.png");
    EXPECT_EQ(GameDecode(fixture), nullptr);
}

// Every bound on a picture stands where it says: a picture of 8192 x 4096 pixels loads and one row
// or column more is refused, and a file whose compressed rows are one byte more than deflate's
// highest ratio can make of them is refused before its picture is set aside, where one at that
// ratio is set aside and then found short, as the image library finds it.
TEST(PictureFiles, PicturesAtTheEdgeOfEveryBound) {
    for (const auto& [w, h, loads] : {std::tuple{8192, 4096, true}, std::tuple{4096, 8192, true},
                                      std::tuple{8192, 4097, false}, std::tuple{4097, 8192, false}}) {
        const std::string what = std::to_string(w) + " x " + std::to_string(h);
        const std::string png =
            EncodePng({.Width = w, .Height = h, .ColourType = PNG_COLOR_TYPE_GRAY, .Depth = 1, .Flat = true});
        SDL_Surface* s = GameDecode(Write("edge.png", png));
        EXPECT_EQ(s != nullptr, loads) << what;
        if (s) {
            EXPECT_EQ(s->w, w) << what;
            EXPECT_EQ(s->h, h) << what;
        }
        SDL_FreeSurface(s);
    }
    // The stream of a single grey pixel under a header one row wide: its rows inflate to the width
    // and a filter byte.
    std::vector<PngChunk> chunks =
        PngChunks(EncodePng({.Width = 1, .Height = 1, .ColourType = PNG_COLOR_TYPE_GRAY}));
    ASSERT_EQ(chunks[1].Type, "IDAT");
    const long long most = static_cast<long long>(chunks[1].Data.size()) * 1032 + 1032;
    for (const auto& [rowBytes, setAside] : {std::pair{most, true}, std::pair{most + 1, false}}) {
        chunks[0].Data.replace(0, 4, BigEndian32(static_cast<unsigned long>(rowBytes - 1)));
        const std::string what = "rows of " + std::to_string(rowBytes) + " bytes";
        platform::PngDecodeWork work;
        EXPECT_EQ(DecodePngCounted(PngOf(chunks), work), nullptr) << what;
        EXPECT_EQ(work.SetAside, setAside) << what;
        ExpectSameDecoding(Write("ratio.png", PngOf(chunks)), IMG_LoadPNG_RW, what.c_str());
    }
    // After the rows the decoder reads at most what the end of a real stream takes: one read of 8 KB
    // and two chunk headers (8216 bytes). Here the whole stream lies in the first read of its IDAT
    // (8192 bytes), followed in the chunk by bytes no row takes, so that to the chunk's checksum the
    // decoder reads the rest of the chunk and the checksum. Made to fail that checksum, a chunk of
    // 16404 bytes refuses the file, as it does in the image library; a byte longer, the checksum
    // lies past what the decoder reads, and the picture, whole, loads.
    const std::vector<PngChunk> plain = PngChunks(EncodePng({.Width = 64, .Height = 64}));
    ASSERT_EQ(plain.size(), 3u);
    ASSERT_LT(plain[1].Data.size(), 8192u);
    for (const auto& [chunkBytes, loads] :
         {std::pair{size_t{16404}, false}, std::pair{size_t{16405}, true}}) {
        const std::string padded = plain[1].Data + std::string(chunkBytes - plain[1].Data.size(), '\0');
        const std::string what = "an IDAT of " + std::to_string(chunkBytes) + " bytes";
        const std::string path = Write("padded.png", PngOf({plain[0], {"IDAT", padded, true}, plain[2]}));
        SDL_Surface* s = GameDecode(path);
        EXPECT_EQ(s != nullptr, loads) << what;
        SDL_FreeSurface(s);
        if (!loads) ExpectSameDecoding(path, IMG_LoadPNG_RW, what.c_str());
    }
    // A file of 256 MB, a small picture and then nothing the decoder reads, loads; a byte more is
    // refused before anything is read.
    const std::string small = EncodePng({});
    for (const auto& [bytes, loads] : {std::pair{1LL << 28, true}, std::pair{(1LL << 28) + 1, false}}) {
        const std::string path = Write("large.png", small);
        std::error_code error;
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(bytes), error);
        ASSERT_FALSE(error) << bytes << " bytes";
        SDL_Surface* s = GameDecode(path);
        EXPECT_EQ(s != nullptr, loads) << bytes << " bytes";
        SDL_FreeSurface(s);
    }
}

std::string LittleEndian(long long v, int bytes) {
    std::string b;
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return b;
}

// A BMP with the 40-byte header, a palette of the colours given, and the pixel bytes as they are.
std::string Bmp(int w, int h, int bits, int compression, int colours, const std::string& pixels) {
    const int offset = 14 + 40 + 4 * colours;
    std::string b = "BM" + LittleEndian(offset + static_cast<long long>(pixels.size()), 4) +
                    LittleEndian(0, 4) + LittleEndian(offset, 4);
    b += LittleEndian(40, 4) + LittleEndian(w, 4) + LittleEndian(h, 4) + LittleEndian(1, 2) +
         LittleEndian(bits, 2) + LittleEndian(compression, 4) +
         LittleEndian(static_cast<long long>(pixels.size()), 4) + LittleEndian(2835, 4) +
         LittleEndian(2835, 4) + LittleEndian(colours, 4) + LittleEndian(0, 4);
    for (int i = 0; i < colours; ++i) b += LittleEndian(0x102030 * (i + 1), 4);
    return b + pixels;
}

std::string SavedBmp(SDL_Surface* s) {
    const std::string path = ProgramTempFolder().File("saved.bmp");
    EXPECT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return ReadFileBytes(path);
}

// A BMP whose file cannot hold the rows its header claims is refused before its picture is set
// aside; one that holds them, run-length ones of any size among them, decodes as the image
// library decodes it, and so does one that lacks only the last row's padding.
TEST(PictureFiles, BmpsThatCannotHoldTheirRowsAreRefused) {
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 24, SDL_PIXELFORMAT_RGB24);
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 10, 20, 30));
    SDL_FillRect(argb, nullptr, SDL_MapRGBA(argb->format, 10, 20, 30, 128));
    // 4-bit rows of 5 pixels: 3 bytes, padded to 4.
    const std::string fourBit =
        Bmp(5, 3, 4, 0, 16, std::string("\x01\x23\x40\0\x45\x67\x80\0\x89\xAB\xC0\0", 12));
    // Run-length rows: four of colour 1, then two of 0 and two of 1, then the end.
    const std::string rle = Bmp(4, 2, 8, 1, 2, std::string("\x04\x01\0\0\x02\0\x02\x01\0\x01", 10));
    const std::string rleLarge = Bmp(4000, 4000, 8, 1, 2, std::string("\0\x01", 2));
    struct Case {
        const char* What;
        std::string Bytes;
        bool Judged; // the judge lets it reach the decoder
    };
    const std::string rgbFile = SavedBmp(rgb), argbFile = SavedBmp(argb);
    const Case cases[] = {
        {"24-bit", rgbFile, true},
        {"24-bit without the last row's padding", rgbFile.substr(0, rgbFile.size() - 1), true},
        {"24-bit without its last row", rgbFile.substr(0, rgbFile.size() - 16), false},
        {"24-bit, header only", rgbFile.substr(0, 54), false},
        {"32-bit with bit fields", argbFile, true},
        {"32-bit with bit fields, a pixel short", argbFile.substr(0, argbFile.size() - 4), false},
        {"4-bit", fourBit, true},
        {"4-bit without the last row's padding", fourBit.substr(0, fourBit.size() - 1), true},
        {"4-bit, a byte of the last row short", fourBit.substr(0, fourBit.size() - 2), false},
        {"run-length", rle, true},
        {"run-length, 4000 x 4000 of one colour", rleLarge, true},
        {"run-length of 4-bit rows, 4000 x 4000 of one colour",
         Bmp(4000, 4000, 4, 2, 2, std::string("\0\x01", 2)), true},
        // Compressions the decoder does not know: it reads them as plain rows.
        {"compression 4 with its rows", Bmp(5, 3, 24, 4, 0, rgbFile.substr(54)), true},
        {"compression 4, 8192 x 4096 without rows", Bmp(8192, 4096, 24, 4, 0, ""), false},
        {"compression 5, 8192 x 4096 without rows", Bmp(8192, 4096, 24, 5, 0, ""), false},
        {"compression 7, 8192 x 4096 without rows", Bmp(8192, 4096, 8, 7, 2, ""), false},
        {"compression 0xFFFFFFFF, 8192 x 4096 without rows", Bmp(8192, 4096, 32, -1, 0, ""), false},
        {"the committed file of 8192 x 4096 without rows",
         ReadFileBytes(std::string(ORV_FIXTURES) + "/pictures/rows_missing.bmp"), false},
    };
    for (const Case& c : cases) {
        ASSERT_GT(c.Bytes.size(), 26u) << c.What;
        std::vector<Uint8> bytes(c.Bytes.begin(), c.Bytes.end());
        long long w = 0, h = 0;
        EXPECT_EQ(platform::PictureHeader(bytes, w, h) == platform::PictureFormat::Bmp, c.Judged) << c.What;
        ExpectSameDecoding(Write("shape.bmp", c.Bytes), IMG_LoadBMP_RW, c.What);
    }
}

} // namespace
