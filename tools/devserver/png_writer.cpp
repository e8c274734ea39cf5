/*
 * Builds a PNG in memory from raw RGBA pixels. encode_png puts a filter byte before each row,
 * deflates the rows with zlib as one block, and wraps the header, the data and the end mark with
 * put_chunk. put_chunk relies on put_u32 for the big-endian numbers that PNG uses.
 */
#include "devserver/png_writer.h"

#include <zlib.h>

#include <stdexcept>

namespace zintara::devserver {

namespace {

void put_u32(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v >> 24);
  out += static_cast<char>(v >> 16);
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}

// The length counts `data` alone, while the CRC covers the type and the data. `type` must hold at
// least 4 characters. An empty `data` still gives a 12-byte chunk: length 0, type, CRC.
void put_chunk(std::string& out, const char* type, const std::string& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  put_u32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                static_cast<uInt>(body.size()))));
}

}  // namespace

std::string encode_png(int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    throw std::invalid_argument("encode_png: the pixels do not match the size");
  }
  // Each row starts with filter type 0 (none).
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // A 2x1 picture gives 1 + 8 = 9 raw bytes.
  std::string raw;
  raw.reserve((row + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    raw.append(reinterpret_cast<const char*>(rgba.data()) + static_cast<std::size_t>(y) * row, row);
  }
  // compressBound gives the worst-case size; compress2 then overwrites packed_size with the size
  // used, and the resize below drops the rest.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packed_size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("encode_png: compression failed");
  }
  packed.resize(packed_size);

  std::string header;
  put_u32(header, static_cast<std::uint32_t>(width));
  put_u32(header, static_cast<std::uint32_t>(height));
  header += '\x08';  // 8 bits per channel
  header += '\x06';  // RGBA
  // Compression method, filter method and interlacing, all 0; they bring the header to its 13
  // bytes.
  header += std::string(3, '\0');

  std::string png = "\x89PNG\r\n\x1a\n";
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", packed);
  put_chunk(png, "IEND", {});
  return png;
}

}  // namespace zintara::devserver
