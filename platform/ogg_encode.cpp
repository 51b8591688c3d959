// Ogg Vorbis encoding with libvorbisenc: interleaved 16-bit PCM in, a whole
// .ogg file image out. The stream serial number is fixed, so the same input
// always gives the same bytes (the asset generator and tests rely on it).
// Not here: the JPEG functions of encoders.h.
#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "platform/encoders.h"

namespace plat {

namespace {

constexpr int kStreamSerial = 0x4B5A4C42;
constexpr size_t kChunkFrames = 1024;

void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

bool encodeOggVorbis(const int16_t* pcm, size_t frames, int channels, int rate, float quality,
                     std::vector<uint8_t>& out) {
    out.clear();
    if ((frames > 0 && !pcm) || channels < 1 || channels > 8 || rate < 1 || rate > 200000) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, std::clamp(quality, -0.1f, 1.0f)) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kStreamSerial);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // The headers stand on pages of their own, before the first audio page.
    while (ogg_stream_flush(&stream, &page)) appendPage(out, page);

    size_t done = 0;
    bool ended = false;
    while (!ended) {
        if (done < frames) {
            size_t n = std::min(kChunkFrames, frames - done);
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = float(pcm[(done + i) * size_t(channels) + size_t(c)]) / 32768.0f;
            vorbis_analysis_wrote(&dsp, int(n));
            done += n;
        } else {
            // Zero frames written marks the end of the stream.
            vorbis_analysis_wrote(&dsp, 0);
            ended = true;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) appendPage(out, page);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page)) appendPage(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

}  // namespace plat
