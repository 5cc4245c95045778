/*
 * Encodes pictures and 16-bit stereo sound into an MP4 or WebM file written through a descriptor
 * the caller supplies. Open picks the container and encoders by name, opens both streams and
 * writes the header; AddFrame and AddSound then convert their input, encode it and pass finished
 * packets to the muxer, which interleaves the two streams. Finish flushes what the encoders hold
 * and writes the trailer, after which no more input is accepted. State owns the library objects
 * and keeps the last error text; destroying it frees them without finishing the file.
 */
#include "kit/video/ffmpeg/video_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "kit/video/ffmpeg/av_error.h"

namespace {

constexpr int kChannels = 2;
constexpr int kIoBufferBytes = 1 << 16;
// A key picture every two seconds: a player can seek in the shared video.
constexpr int kKeyFrameSeconds = 2;
// Encoders whose frame size is free still get frames of this many samples.
constexpr int kFreeAudioFrame = 1024;

// What each container carries. The encoders are Debian's libavcodec's own names.
struct Recipe {
    VideoContainer kind;
    const char* container;
    const char* videoEncoder;
    const char* audioEncoder;
    std::int64_t audioBitRate;
};
constexpr Recipe kRecipes[] = {
    {VideoContainer::Mp4, "mp4", "libx264", "aac", 160000},
    {VideoContainer::Webm, "webm", "libvpx-vp9", "libopus", 128000},
};
// VP9's real-time mode needs a target rate; pixel art at 800 x 600 looks clean at this one.
constexpr std::int64_t kVp9BitRate = 3000000;

// Gives null when no row matches the container kind found for the name, which Open reports as an
// unsupported ending.
const Recipe* RecipeOf(const std::string& name) {
    const VideoContainer kind = VideoContainerOf(name);
    for (const Recipe& recipe : kRecipes) {
        if (recipe.kind == kind) return &recipe;
    }
    return nullptr;
}

// The container writes through these into the caller's descriptor.
int WriteToDescriptor(void* opaque, std::uint8_t* bytes, int count) {
    const int descriptor = *static_cast<int*>(opaque);
    int done = 0;
    // A single write may take only part of the data. If 40000 of 65536 bytes go out, the next pass
    // sends the remaining 25536 from offset 40000.
    while (done < count) {
        const ssize_t written =
            ::write(descriptor, bytes + done, static_cast<size_t>(count - done));
        if (written < 0 && errno == EINTR) continue;
        // A write of zero bytes need not set errno, so EIO stands in; otherwise the result could
        // be 0 and not read as an error.
        if (written <= 0) return AVERROR(errno ? errno : EIO);
        done += static_cast<int>(written);
    }
    return done;
}

std::int64_t SeekDescriptor(void* opaque, std::int64_t offset, int whence) {
    const int descriptor = *static_cast<int*>(opaque);
    // This request asks for the file's size and must not move the position. Other calls are real
    // seeks, as when the MP4 muxer goes back to fill in a size, so the descriptor has to be
    // seekable.
    if (whence & AVSEEK_SIZE) {
        struct stat info {};
        return fstat(descriptor, &info) == 0 ? info.st_size : AVERROR(errno);
    }
    // AVSEEK_FORCE is a flag of the library's own that lseek does not know, so it is masked out.
    const off_t at = lseek(descriptor, offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : at;
}

}  // namespace

// Everything one encoder holds. The pointers start null and the destructor copes with that, so an
// Open that fails halfway needs no cleanup of its own.
struct CVideoEncoder::State {
    std::string error;
    VideoFormat format;
    // Not closed here: the caller keeps it open until Finish returns. The I/O context holds this
    // field's address, so the State must stay in place while io exists.
    int descriptor = -1;
    bool headerWritten = false;
    bool finished = false;
    AVFormatContext* container = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVAudioFifo* fifo = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    // Pictures and samples sent so far serve directly as timestamps, because each encoder's time
    // base is one picture or one sample.
    std::int64_t picturesSent = 0;
    std::int64_t samplesSent = 0;
    int audioFrameSize = kFreeAudioFrame;
    std::vector<std::uint8_t*> converted;  // the resampler's output planes
    int convertedCapacity = 0;

    ~State() {
        // The planes share one allocation that starts at the first pointer, so freeing that one
        // frees them all.
        if (converted.size() && converted[0]) av_freep(&converted[0]);
        av_packet_free(&packet);
        av_frame_free(&sound);
        av_frame_free(&picture);
        if (fifo) av_audio_fifo_free(fifo);
        swr_free(&resampler);
        sws_freeContext(scaler);
        avcodec_free_context(&audio);
        avcodec_free_context(&video);
        if (container) avformat_free_context(container);
        if (io) {
            // The library may have replaced the buffer given in Open, so the context's current
            // pointer is freed. The context does not free its buffer itself.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    // Always returns false, so callers can record an error and leave in one statement. A code of 0
    // means there is no library error to append.
    bool Fail(const std::string& what, int code = 0) {
        error = code ? what + ": " + AvError(code) : what;
        return false;
    }

    // Moves every packet the encoder has ready into the file.
    bool Drain(AVCodecContext* encoder, AVStream* stream) {
        for (;;) {
            const int got = avcodec_receive_packet(encoder, packet);
            // EAGAIN means the encoder wants more input before it yields another packet; EOF means
            // it has been flushed and is empty. Both are normal ends here.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return Fail("encoding failed", got);
            // Writing the header may change the stream's time base, so it is read for each packet.
            // With WebM's millisecond ticks, picture 3 at 30 frames per second goes from 3 to 100.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves the packet blank, so the same one
            // can be reused on the next pass.
            const int written = av_interleaved_write_frame(container, packet);
            if (written < 0) return Fail("writing the video failed", written);
        }
    }

    // Sends one frame and collects at once whatever packets are ready. A null frame starts the
    // flush, after which the encoder accepts no more frames.
    bool Encode(AVCodecContext* encoder, AVStream* stream, AVFrame* frame) {
        const int sent = avcodec_send_frame(encoder, frame);
        if (sent < 0) return Fail("encoding failed", sent);
        return Drain(encoder, stream);
    }

    bool OpenVideo(const Recipe& recipe) {
        const AVCodec* codec = avcodec_find_encoder_by_name(recipe.videoEncoder);
        if (!codec) return Fail(std::string("no video encoder ") + recipe.videoEncoder);
        video = avcodec_alloc_context3(codec);
        if (!video) return Fail("out of memory");
        video->width = format.width;
        video->height = format.height;
        video->pix_fmt = AV_PIX_FMT_YUV420P;
        video->time_base = AVRational{1, format.framesPerSecond};
        video->framerate = AVRational{format.framesPerSecond, 1};
        video->gop_size = kKeyFrameSeconds * format.framesPerSecond;
        // Such containers store the codec headers once in their own header rather than in the
        // stream. The flag has to be set before the encoder is opened.
        if (container->oformat->flags & AVFMT_GLOBALHEADER)
            video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* options = nullptr;
        if (codec->id == AV_CODEC_ID_H264) {
            // Faster than the game plays on a small machine, and sharp enough for pixel art.
            av_dict_set(&options, "preset", "veryfast", 0);
            av_dict_set(&options, "crf", "20", 0);
        } else {
            video->bit_rate = kVp9BitRate;
            av_dict_set(&options, "deadline", "realtime", 0);
            av_dict_set(&options, "cpu-used", "8", 0);
            av_dict_set(&options, "row-mt", "1", 0);
        }
        const int opened = avcodec_open2(video, codec, &options);
        av_dict_free(&options);
        if (opened < 0) return Fail("the video encoder did not start", opened);
        videoStream = avformat_new_stream(container, nullptr);
        if (!videoStream) return Fail("out of memory");
        videoStream->time_base = video->time_base;
        videoStream->avg_frame_rate = video->framerate;
        // Copied only after the encoder is open, since opening it fills in the codec headers that
        // the container needs.
        const int copied = avcodec_parameters_from_context(videoStream->codecpar, video);
        if (copied < 0) return Fail("the video stream did not start", copied);
        // Input and output sizes are equal, so only the pixel format changes: BGRA becomes planar
        // YUV with colour at half resolution in both directions.
        scaler = sws_getContext(format.width, format.height, AV_PIX_FMT_BGRA, format.width,
                                format.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                                nullptr);
        picture = av_frame_alloc();
        if (!scaler || !picture) return Fail("out of memory");
        picture->format = video->pix_fmt;
        picture->width = format.width;
        picture->height = format.height;
        const int buffered = av_frame_get_buffer(picture, 0);
        return buffered >= 0 || Fail("out of memory", buffered);
    }

    bool OpenAudio(const Recipe& recipe) {
        const AVCodec* codec = avcodec_find_encoder_by_name(recipe.audioEncoder);
        if (!codec) return Fail(std::string("no audio encoder ") + recipe.audioEncoder);
        audio = avcodec_alloc_context3(codec);
        if (!audio) return Fail("out of memory");
        audio->sample_rate = format.sampleRate;
        av_channel_layout_default(&audio->ch_layout, kChannels);
        // Takes the first sample format the encoder lists; the resampler and the FIFO below are
        // set up to match it.
        audio->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
        audio->bit_rate = recipe.audioBitRate;
        audio->time_base = AVRational{1, format.sampleRate};
        if (container->oformat->flags & AVFMT_GLOBALHEADER)
            audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        const int opened = avcodec_open2(audio, codec, nullptr);
        if (opened < 0) return Fail("the audio encoder did not start", opened);
        // A frame size of 0 means the encoder takes any length, and the default stays.
        if (audio->frame_size > 0) audioFrameSize = audio->frame_size;
        audioStream = avformat_new_stream(container, nullptr);
        if (!audioStream) return Fail("out of memory");
        audioStream->time_base = audio->time_base;
        const int copied = avcodec_parameters_from_context(audioStream->codecpar, audio);
        if (copied < 0) return Fail("the audio stream did not start", copied);
        AVChannelLayout stereo{};
        av_channel_layout_default(&stereo, kChannels);
        // The sample rate is the same on both sides, so this changes only the sample format and
        // its layout, and the number of samples stays the same.
        const int made =
            swr_alloc_set_opts2(&resampler, &audio->ch_layout, audio->sample_fmt, format.sampleRate,
                                &stereo, AV_SAMPLE_FMT_S16, format.sampleRate, 0, nullptr);
        if (made < 0 || swr_init(resampler) < 0) return Fail("the sound converter did not start");
        // The size is only a starting point; the FIFO grows when a write needs more room.
        fifo = av_audio_fifo_alloc(audio->sample_fmt, kChannels, audioFrameSize);
        sound = av_frame_alloc();
        if (!fifo || !sound) return Fail("out of memory");
        return true;
    }

    // Encodes one frame of held samples: a whole one, or at the end what is left.
    bool EncodeHeldSound(int frames) {
        // Drops this frame's hold on the previous buffer, which the encoder may still be using. It
        // also resets the fields, so they are all set again below.
        av_frame_unref(sound);
        sound->nb_samples = frames;
        sound->format = audio->sample_fmt;
        sound->sample_rate = format.sampleRate;
        av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout);
        const int buffered = av_frame_get_buffer(sound, 0);
        if (buffered < 0) return Fail("out of memory", buffered);
        if (av_audio_fifo_read(fifo, reinterpret_cast<void**>(sound->data), frames) != frames)
            return Fail("the sound buffer failed");
        sound->pts = samplesSent;
        samplesSent += frames;
        return Encode(audio, audioStream, sound);
    }
};

CVideoEncoder::CVideoEncoder() : state(std::make_unique<State>()) {}
CVideoEncoder::~CVideoEncoder() = default;

const std::string& CVideoEncoder::Error() const {
    return state->error;
}

bool CVideoEncoder::Open(int descriptor, const std::string& name, const VideoFormat& format) {
    State& s = *state;
    // The container stays set after a later step fails, so an encoder that got that far cannot be
    // opened again.
    if (s.container) return s.Fail("the writer is already open");
    const Recipe* recipe = RecipeOf(name);
    if (!recipe) return s.Fail("a video's name must end in .mp4 or .webm");
    // Both rates become denominators of time bases, so zero must be refused before any encoder is
    // set up.
    if (format.width <= 0 || format.height <= 0 || format.framesPerSecond <= 0 ||
        format.sampleRate <= 0)
        return s.Fail("a video needs a size, a frame rate and a sample rate");
    // The libraries' own reports would bury the progress line; failures come back as errors.
    av_log_set_level(AV_LOG_ERROR);
    s.format = format;
    s.descriptor = descriptor;
    const int allocated =
        avformat_alloc_output_context2(&s.container, nullptr, recipe->container, nullptr);
    if (allocated < 0 || !s.container) return s.Fail("no container for " + name, allocated);
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferBytes));
    if (!buffer) return s.Fail("out of memory");
    s.io = avio_alloc_context(buffer, kIoBufferBytes, 1, &s.descriptor, nullptr, WriteToDescriptor,
                              SeekDescriptor);
    if (!s.io) {
        // No context owns the buffer yet, so the destructor would not free it.
        av_free(buffer);
        return s.Fail("out of memory");
    }
    s.container->pb = s.io;
    // No random identifiers or library versions in the file: one replay gives one video.
    s.container->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_BITEXACT;
    s.packet = av_packet_alloc();
    if (!s.packet) return s.Fail("out of memory");
    if (!s.OpenVideo(*recipe) || !s.OpenAudio(*recipe)) return false;
    // Both streams must exist by now, as the header describes them. Only its success lets
    // AddFrame, AddSound and Finish run.
    const int header = avformat_write_header(s.container, nullptr);
    if (header < 0) return s.Fail("writing the video failed", header);
    s.headerWritten = true;
    return true;
}

bool CVideoEncoder::AddFrame(const std::uint32_t* pixels) {
    State& s = *state;
    if (!s.headerWritten || s.finished) return s.Fail("the writer is not open");
    // The encoder may still refer to the last picture's buffer; this gives the frame a new one in
    // that case, so that queued pictures are not overwritten.
    const int made = av_frame_make_writable(s.picture);
    if (made < 0) return s.Fail("out of memory", made);
    const std::uint8_t* planes[] = {reinterpret_cast<const std::uint8_t*>(pixels)};
    // Rows are tightly packed at four bytes a pixel: a width of 800 gives 3200 bytes a row.
    const int strides[] = {s.format.width * 4};
    sws_scale(s.scaler, planes, strides, 0, s.format.height, s.picture->data, s.picture->linesize);
    s.picture->pts = s.picturesSent++;
    return s.Encode(s.video, s.videoStream, s.picture);
}

bool CVideoEncoder::AddSound(const std::int16_t* samples, int frames) {
    State& s = *state;
    if (!s.headerWritten || s.finished) return s.Fail("the writer is not open");
    if (frames <= 0) return true;
    // The conversion buffer is replaced only when a call brings more frames than any before it. A
    // frame here is one sample for each channel.
    if (frames > s.convertedCapacity) {
        if (s.converted.size() && s.converted[0]) av_freep(&s.converted[0]);
        s.converted.assign(kChannels, nullptr);
        const int allocated = av_samples_alloc(s.converted.data(), nullptr, kChannels, frames,
                                               s.audio->sample_fmt, 0);
        if (allocated < 0) return s.Fail("out of memory", allocated);
        s.convertedCapacity = frames;
    }
    const auto* input = reinterpret_cast<const std::uint8_t*>(samples);
    const int got = swr_convert(s.resampler, s.converted.data(), frames, &input, frames);
    if (got < 0) return s.Fail("the sound converter failed", got);
    if (av_audio_fifo_write(s.fifo, reinterpret_cast<void**>(s.converted.data()), got) != got)
        return s.Fail("out of memory");
    // Encodes whole frames only and keeps the rest for the next call. With a frame size of 1024
    // and calls of 800, the first encodes nothing; the second reaches 1600, encodes one and leaves
    // 576.
    while (av_audio_fifo_size(s.fifo) >= s.audioFrameSize) {
        if (!s.EncodeHeldSound(s.audioFrameSize)) return false;
    }
    return true;
}

bool CVideoEncoder::Finish() {
    State& s = *state;
    if (!s.headerWritten || s.finished) return s.Fail("the writer is not open");
    // Set before the work starts, so a Finish that fails cannot be repeated.
    s.finished = true;
    // The last short frame of sound is encoded as it is: the file's sound ends with the picture.
    const int left = av_audio_fifo_size(s.fifo);
    if (left > 0 && !s.EncodeHeldSound(left)) return false;
    // The encoders may hold back pictures and sound, so both are flushed before the trailer closes
    // the file.
    if (!s.Encode(s.video, s.videoStream, nullptr) || !s.Encode(s.audio, s.audioStream, nullptr))
        return false;
    const int trailer = av_write_trailer(s.container);
    if (trailer < 0) return s.Fail("writing the video failed", trailer);
    avio_flush(s.io);
    // Catches a failed write that the library recorded on the I/O context without returning it
    // from an earlier call.
    if (s.io->error < 0) return s.Fail("writing the video failed", s.io->error);
    return true;
}
