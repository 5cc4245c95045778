// The video module's entry point: the encoder behind the plain C table the game resolves after
// loading the module. Nothing else of the module is visible outside it.
#include "kit/video/ffmpeg/video_encoder.h"
#include "kit/video/video_module_api.h"

struct VideoEncoderHandle {
    CVideoEncoder encoder;
};

namespace {

// No exception may cross into the game, which was not built to catch one from here.
template <typename Call>
int Guarded(VideoEncoderHandle* handle, Call call) {
    try {
        return call(handle->encoder) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

VideoEncoderHandle* Create() {
    try {
        return new VideoEncoderHandle;
    } catch (...) {
        return nullptr;
    }
}

void Destroy(VideoEncoderHandle* handle) {
    delete handle;
}

int Open(VideoEncoderHandle* handle, int descriptor, const char* name, const VideoFormat* format) {
    return Guarded(handle, [&](CVideoEncoder& e) { return e.Open(descriptor, name, *format); });
}

int AddFrame(VideoEncoderHandle* handle, const std::uint32_t* pixels) {
    return Guarded(handle, [&](CVideoEncoder& e) { return e.AddFrame(pixels); });
}

int AddSound(VideoEncoderHandle* handle, const std::int16_t* samples, int frames) {
    return Guarded(handle, [&](CVideoEncoder& e) { return e.AddSound(samples, frames); });
}

int Finish(VideoEncoderHandle* handle) {
    return Guarded(handle, [&](CVideoEncoder& e) { return e.Finish(); });
}

const char* Error(const VideoEncoderHandle* handle) {
    return handle->encoder.Error().c_str();
}

constexpr VideoModuleTable kTable = {
    kVideoModuleVersion, Create, Destroy, Open, AddFrame, AddSound, Finish, Error,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const VideoModuleTable* TarnoxVideoModule() {
    return &kTable;
}
