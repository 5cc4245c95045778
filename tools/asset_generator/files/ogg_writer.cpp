/*
 * Encodes stereo samples to an Ogg Vorbis file with libvorbisenc. Samples go to the encoder in
 * chunks; finished blocks become packets, packets gather into Ogg pages, and Drain writes the
 * pages out. A single ok flag carries the first failure through the loops, so encoding stops early
 * but the cleanup at the end still runs.
 */
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

#include "tools/asset_generator/files/audio_files.h"

namespace {
constexpr int kStreamSerial = 0x54524e58;  // fixed, so every run writes the same bytes

bool WritePage(FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, f) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, f) == static_cast<size_t>(page.body_len);
}

// Moves every finished page from the stream to the file; flush forces out a partial page.
bool Drain(FILE* f, ogg_stream_state& stream, bool flush) {
    ogg_page page;
    // pageout hands over a page once enough data has gathered, while flush also gives up a
    // part-filled one. The page points into the stream's own memory, so it's written before the
    // next call.
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
        if (!WritePage(f, page)) return false;
    return true;
}
}  // namespace

bool WriteOggVorbis(const Stereo& music, double quality, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    // When the encoder refuses these settings, dsp, block and stream stay uninitialised, so their
    // cleanup sits inside the ok branch.
    bool ok = vorbis_encode_init_vbr(&info, 2, kSampleRate, static_cast<float>(quality)) == 0;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    if (ok) {
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, kStreamSerial);
        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        // Vorbis wants audio to begin on a fresh page, hence the flush before any samples are
        // encoded.
        ok = Drain(f, stream, true);  // the headers stand on pages of their own

        // Turns whatever the encoder has gathered into packets and pages.
        auto encodePending = [&] {
            while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
                // With no packet passed here, the block goes through the bitrate manager, which
                // then gives out the packets.
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                ogg_packet packet;
                while (ok && vorbis_bitrate_flushpacket(&dsp, &packet)) {
                    ogg_stream_packetin(&stream, &packet);
                    ok = Drain(f, stream, false);
                }
            }
        };
        const size_t chunk = 4096;
        for (size_t at = 0; ok && at < music.left.size(); at += chunk) {
            // The last chunk may be short: 10000 samples go as 4096, 4096 and 1808. The right
            // channel must be at least as long as the left, whose size drives the loop.
            size_t count = std::min(chunk, music.left.size() - at);
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                buffer[0][i] = static_cast<float>(music.left[at + i]);
                buffer[1][i] = static_cast<float>(music.right[at + i]);
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            encodePending();
        }
        // Without this zero-length write the encoder would hold back its last blocks and not mark
        // the final packet.
        vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
        encodePending();
        ok = ok && Drain(f, stream, true);
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // fclose comes first so that the file is closed even after a failure; it also reports buffered
    // data that couldn't be written.
    return std::fclose(f) == 0 && ok;
}
