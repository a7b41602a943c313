#pragma once

#include <libdeflate.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace slidora_test {

using Bytes = std::vector<std::uint8_t>;

inline void putBigEndian32(Bytes& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// One chunk: length, type, data and a CRC that matches them.
inline Bytes chunk(const char* type, const Bytes& data)
{
    Bytes out;
    putBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian32(out, libdeflate_crc32(0, out.data() + 4, data.size() + 4));
    return out;
}

inline Bytes header(std::uint32_t width, std::uint32_t height, std::uint8_t colour, std::uint8_t depth = 8,
                    std::uint8_t interlace = 0)
{
    Bytes data;
    putBigEndian32(data, width);
    putBigEndian32(data, height);
    data.insert(data.end(), {depth, colour, 0, 0, interlace});
    return data;
}

inline Bytes zlib(const Bytes& raw)
{
    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    Bytes out(libdeflate_zlib_compress_bound(c, raw.size()));
    out.resize(libdeflate_zlib_compress(c, raw.data(), raw.size(), out.data(), out.size()));
    libdeflate_free_compressor(c);
    return out;
}

// A PNG file of the given chunks (each made with chunk()).
inline Bytes pngOf(const std::vector<Bytes>& chunks)
{
    Bytes out = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    for (const Bytes& c : chunks) out.insert(out.end(), c.begin(), c.end());
    return out;
}

// A PNG file whose image data, `raw`, is given as it is stored (each row
// its filter byte, then its bytes), split into `parts` IDAT chunks.
inline Bytes pngWithRows(std::uint32_t width, std::uint32_t height, std::uint8_t colour, const Bytes& raw,
                         std::size_t parts = 1)
{
    const Bytes packed = zlib(raw);
    std::vector<Bytes> chunks = {chunk("IHDR", header(width, height, colour))};
    const std::size_t step = (packed.size() + parts - 1) / parts;
    for (std::size_t at = 0; at < packed.size(); at += step) {
        const std::size_t end = std::min(packed.size(), at + step);
        chunks.push_back(chunk("IDAT", Bytes(packed.begin() + static_cast<std::ptrdiff_t>(at),
                                             packed.begin() + static_cast<std::ptrdiff_t>(end))));
    }
    chunks.push_back(chunk("IEND", {}));
    return pngOf(chunks);
}

// A PNG file as stb_image_write writes it, every row with `filter` (0 to 4;
// -1 lets it choose row by row).
inline Bytes stbPng(const Bytes& pixels, int width, int height, int channels, int filter)
{
    Bytes out;
    stbi_write_force_png_filter = filter;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<const std::uint8_t*>(data);
            static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes, bytes + size);
        },
        &out, width, height, channels, pixels.data(), width * channels);
    stbi_write_force_png_filter = -1;
    return out;
}

// Bytes that look like art: runs of a few colours with some noise.
inline Bytes artBytes(std::size_t count, std::uint32_t seed)
{
    Bytes out(count);
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        out[i] = (state >> 28) < 3 ? static_cast<std::uint8_t>(state >> 20) : static_cast<std::uint8_t>((i / 7) * 37);
    }
    return out;
}

} // namespace slidora_test
