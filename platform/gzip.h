// gzip streams in memory through zlib: the compressed entries of a project
// pack. The bytes written are those zlib's own gzip file writer produces for
// the same level, so a stream packed here and one packed with gzopen("wb9")
// are the same file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// Compresses n bytes at the given level (1..9) into one complete gzip stream.
bool gzipBytes(const uint8_t* data, size_t n, int level, std::vector<uint8_t>& out);

enum class GunzipResult { Ok, Invalid, TooLarge };
// Unpacks a gzip stream (one member or several one after the other) into out.
// Invalid: not a gzip stream, damaged, cut short or followed by other bytes.
// TooLarge: it would unpack to more than maxBytes (out is then cleared).
GunzipResult gunzipBytes(const uint8_t* data, size_t n, size_t maxBytes, std::vector<uint8_t>& out);

}  // namespace plat
