/*
 * Opens a finished video file through FFmpeg and measures what is in it. The stream headers give
 * the codecs, size and rates; then one pass over the packets counts the pictures, tracks their
 * time span and decodes the sound for its length and peak. Pictures are counted by packet and not
 * decoded. A single Reader holds the FFmpeg objects for the whole call, and its destructor
 * releases them on each way out.
 */
#include "kit/video/ffmpeg/video_probe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/video/ffmpeg/av_error.h"

namespace {

// The loudest sample of a decoded frame, as a share of full scale.
double FramePeak(const AVFrame& frame) {
    // Planar formats keep each channel in its own plane, packed ones interleave them in one. A
    // stereo frame of 1024 samples is scanned as 2 planes of 1024 values, or as 1 plane of 2048.
    const int channels = frame.ch_layout.nb_channels;
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const bool planar = av_sample_fmt_is_planar(format);
    const int planes = planar ? channels : 1;
    const int perPlane = planar ? frame.nb_samples : frame.nb_samples * channels;
    double peak = 0;
    for (int plane = 0; plane < planes; ++plane) {
        for (int i = 0; i < perPlane; ++i) {
            double value = 0;
            // The packed equivalent is switched on, so one case serves both the planar and the
            // interleaved form. Dividing 16-bit values by 32768 maps -32768 to exactly full scale.
            switch (av_get_packed_sample_fmt(format)) {
                case AV_SAMPLE_FMT_FLT:
                    value = reinterpret_cast<const float*>(frame.extended_data[plane])[i];
                    break;
                case AV_SAMPLE_FMT_S16:
                    value = reinterpret_cast<const std::int16_t*>(frame.extended_data[plane])[i] /
                            32768.0;
                    break;
                default:
                    return peak;  // formats the writer never makes
            }
            peak = std::max(peak, std::fabs(value));
        }
    }
    return peak;
}

struct Reader {
    AVFormatContext* container = nullptr;
    AVCodecContext* audio = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    // The free calls accept members that are still null, so an early return at any stage is
    // covered. Reader must not be copied, or both copies would free the same objects.
    ~Reader() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&audio);
        avformat_close_input(&container);
    }
};

// A packet may yield no frame, one or several, so the decoder is drained until it wants more input
// or has ended. nb_samples counts per channel, which lets the total be divided by the sample rate
// alone.
void TakeDecodedSound(Reader& reader, VideoFileFacts* facts, long long* samples) {
    while (avcodec_receive_frame(reader.audio, reader.frame) >= 0) {
        *samples += reader.frame->nb_samples;
        facts->audioPeak = std::max(facts->audioPeak, FramePeak(*reader.frame));
    }
}

}  // namespace

bool ReadVideoFileFacts(const std::string& path, VideoFileFacts* facts, std::string* why) {
    *facts = VideoFileFacts{};
    // The decoders' notes on trimmed samples are no failures; failures come back in why.
    av_log_set_level(AV_LOG_ERROR);
    Reader reader;
    int result = avformat_open_input(&reader.container, path.c_str(), nullptr, nullptr);
    if (result < 0) {
        *why = "cannot open: " + AvError(result);
        return false;
    }
    result = avformat_find_stream_info(reader.container, nullptr);
    if (result < 0) {
        *why = "no streams found: " + AvError(result);
        return false;
    }
    const int videoIndex =
        av_find_best_stream(reader.container, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex < 0) {
        *why = "no picture stream";
        return false;
    }
    const AVStream* video = reader.container->streams[videoIndex];
    facts->videoCodec = avcodec_get_name(video->codecpar->codec_id);
    facts->width = video->codecpar->width;
    facts->height = video->codecpar->height;
    facts->framesPerSecond = av_q2d(video->avg_frame_rate);

    // Sound is optional: a negative index leaves the sound facts at their defaults and
    // reader.audio null, and no packet's stream index can match it below.
    const int audioIndex =
        av_find_best_stream(reader.container, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    reader.packet = av_packet_alloc();
    reader.frame = av_frame_alloc();
    if (!reader.packet || !reader.frame) {
        *why = "out of memory";
        return false;
    }
    if (audioIndex >= 0) {
        const AVCodecParameters* parameters = reader.container->streams[audioIndex]->codecpar;
        facts->audioCodec = avcodec_get_name(parameters->codec_id);
        facts->sampleRate = parameters->sample_rate;
        facts->channels = parameters->ch_layout.nb_channels;
        const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
        reader.audio = decoder ? avcodec_alloc_context3(decoder) : nullptr;
        if (!reader.audio || avcodec_parameters_to_context(reader.audio, parameters) < 0 ||
            avcodec_open2(reader.audio, decoder, nullptr) < 0) {
            *why = "the sound stream cannot be decoded";
            return false;
        }
    }

    // The two limits start crossed, so the first timestamp replaces both. If no picture has one
    // they stay crossed, and the check after the loop leaves videoSeconds at 0.
    std::int64_t firstStart = std::numeric_limits<std::int64_t>::max();
    std::int64_t lastEnd = std::numeric_limits<std::int64_t>::min();
    long long samples = 0;
    while (av_read_frame(reader.container, reader.packet) >= 0) {
        if (reader.packet->stream_index == videoIndex) {
            ++facts->videoFrames;
            // Packets come in decoding order, which can differ from display order, hence the
            // minimum and maximum. Timestamps 0, 3, 1, 2 of duration 1 give a span from 0 to 4.
            const std::int64_t start = reader.packet->pts;
            if (start != AV_NOPTS_VALUE) {
                firstStart = std::min(firstStart, start);
                lastEnd = std::max(lastEnd, start + reader.packet->duration);
            }
        } else if (reader.packet->stream_index == audioIndex &&
                   avcodec_send_packet(reader.audio, reader.packet) >= 0) {
            TakeDecodedSound(reader, facts, &samples);
        }
        av_packet_unref(reader.packet);
    }
    // A null packet tells the decoder that the input has ended; it then hands out the frames it
    // still holds, which would otherwise be missing from the length.
    if (reader.audio && avcodec_send_packet(reader.audio, nullptr) >= 0) {
        TakeDecodedSound(reader, facts, &samples);
    }
    // Timestamps count in units of the stream's time base: a span of 15360 at 1/15360 is 1 second.
    if (lastEnd > firstStart)
        facts->videoSeconds = (lastEnd - firstStart) * av_q2d(video->time_base);
    if (facts->sampleRate > 0)
        facts->audioSeconds = static_cast<double>(samples) / facts->sampleRate;
    return true;
}
