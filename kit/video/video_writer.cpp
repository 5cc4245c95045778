/*
 * Forwards each writer call to an encoder behind the module's C table and turns its 1 or 0 into a
 * bool with an error text. The first successful create in Open supplies the encoder, which later
 * Opens reuse and the destructor gives back to the same module.
 */
#include "kit/video/video_writer.h"

#include "kit/video/video_module.h"

CVideoWriter::CVideoWriter() = default;

CVideoWriter::CVideoWriter(const VideoModuleTable* given) : module(given), moduleGiven(true) {}

CVideoWriter::~CVideoWriter() {
    if (encoder) module->destroy(encoder);
}

const std::string& CVideoWriter::Error() const {
    return error;
}

bool CVideoWriter::Result(int succeeded) {
    if (succeeded) return true;
    // The text is copied because the module's pointer is valid only until the encoder's next call.
    error = module->error(encoder);
    return false;
}

bool CVideoWriter::NotOpen() {
    error = "the writer is not open";
    return false;
}

bool CVideoWriter::Open(int descriptor, const std::string& name, const VideoFormat& format) {
    if (!encoder) {
        if (!moduleGiven) module = VideoModule(&error);
        // A null table passed to the constructor also ends here, with no loader message to show.
        if (!module) {
            if (error.empty()) error = "no video module";
            return false;
        }
        encoder = module->create();
        if (!encoder) {
            error = "out of memory";
            return false;
        }
    }
    return Result(module->open(encoder, descriptor, name.c_str(), &format));
}

bool CVideoWriter::AddFrame(const std::uint32_t* pixels) {
    if (!encoder) return NotOpen();
    return Result(module->addFrame(encoder, pixels));
}

bool CVideoWriter::AddSound(const std::int16_t* samples, int frames) {
    if (!encoder) return NotOpen();
    return Result(module->addSound(encoder, samples, frames));
}

bool CVideoWriter::Finish() {
    if (!encoder) return NotOpen();
    return Result(module->finish(encoder));
}
