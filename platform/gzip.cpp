// zlib's deflate and inflate with the gzip wrapper (window bits 15 + 16), the
// same settings its gzip file functions use.
#include "platform/gzip.h"

#include <zlib.h>

namespace plat {

bool gzipBytes(const uint8_t* data, size_t n, int level, std::vector<uint8_t>& out) {
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    out.resize(deflateBound(&zs, static_cast<uLong>(n)) + 32);
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(n);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const size_t produced = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        out.clear();
        return false;
    }
    out.resize(produced);
    return true;
}

GunzipResult gunzipBytes(const uint8_t* data, size_t n, size_t maxBytes, std::vector<uint8_t>& out) {
    out.clear();
    if (n < 18 || data[0] != 0x1f || data[1] != 0x8b) return GunzipResult::Invalid;
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK) return GunzipResult::Invalid;
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(n);
    // Grows the output in steps, never past the limit plus one byte (the byte
    // that tells the stream is too large).
    size_t have = 0;
    GunzipResult result = GunzipResult::Invalid;
    for (;;) {
        if (have == out.size()) {
            if (out.size() > maxBytes) {
                result = GunzipResult::TooLarge;
                break;
            }
            size_t grow = out.size() < (1u << 16) ? (1u << 16) : out.size();
            size_t next = out.size() + grow;
            if (next > maxBytes + 1) next = maxBytes + 1;
            out.resize(next);
        }
        zs.next_out = out.data() + have;
        zs.avail_out = static_cast<uInt>(out.size() - have);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        have = out.size() - zs.avail_out;
        if (have > maxBytes) {
            result = GunzipResult::TooLarge;
            break;
        }
        if (rc == Z_STREAM_END) {
            if (zs.avail_in == 0) {
                result = GunzipResult::Ok;
                break;
            }
            // Another member follows; it must be a gzip stream too.
            if (zs.avail_in < 18 || zs.next_in[0] != 0x1f || zs.next_in[1] != 0x8b || inflateReset(&zs) != Z_OK)
                break;
            continue;
        }
        if (rc == Z_BUF_ERROR && zs.avail_out != 0) break;  // input ended inside the stream
        if (rc != Z_OK && rc != Z_BUF_ERROR) break;
    }
    inflateEnd(&zs);
    if (result != GunzipResult::Ok) {
        out.clear();
        out.shrink_to_fit();
        return result;
    }
    out.resize(have);
    return result;
}

}  // namespace plat
