// tarnox_assets: paints, synthesises and writes every picture, sound effect and music track of
// the game into a res folder. The same program always writes the same bytes.
//
//   tarnox_assets <res folder> [--only images|sounds|music] [--preview <folder>]
//   tarnox_assets --icons <folder>
//
// --icons writes the window icon's art, enlarged pixel for pixel, as the desktop's icon theme
// wants it: <folder>/<N>x<N>/apps/icon.png for each size (the install names it for the game).
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "common/asset_names.h"
#include "tools/asset_generator/art.h"
#include "tools/asset_generator/files/audio_files.h"
#include "tools/asset_generator/paint/preview.h"
#include "tools/asset_generator/sound/music_tracks.h"
#include "tools/asset_generator/sound/sound_effects.h"
#include "tools/asset_generator/sprites/hud_images.h"

namespace {
// Vorbis quality of the music: about 110 kbit/s for stereo, plenty for synthesised tones.
constexpr double kMusicQuality = 0.3;

bool WriteAll(const std::vector<NamedImage>& images, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const NamedImage& entry : images)
        if (!WritePng(entry.image, (folder / (entry.stem + ".png")).string())) {
            std::fprintf(stderr, "tarnox_assets: cannot write %s/%s.png\n", folder.c_str(),
                         entry.stem.c_str());
            return false;
        }
    return true;
}

bool WriteImages(const std::filesystem::path& res, const std::string& preview) {
    std::vector<NamedImage> chips = PaintChipSheets();
    std::vector<NamedImage> gui = PaintInterfaceImages();
    std::vector<NamedImage> backgrounds = PaintBackgrounds();
    if (!WriteAll(chips, res / "chip") || !WriteAll(gui, res / "gui") ||
        !WriteAll(backgrounds, res / "bg"))
        return false;
    if (preview.empty()) return true;
    std::filesystem::create_directories(preview);
    return WriteChipPreview(chips, preview + "/chips.png") &&
           WritePicturePreview(gui, 2, preview + "/gui.png") &&
           WritePicturePreview(backgrounds, 2, preview + "/backgrounds.png");
}
bool WriteSounds(const std::filesystem::path& res, const std::string& preview) {
    std::filesystem::path folder = res / "se";
    std::filesystem::create_directories(folder);
    std::vector<NamedSound> sounds = SynthesizeSoundEffects();
    for (const NamedSound& sound : sounds)
        if (!WriteWav(sound.samples, (folder / (sound.stem + ".wav")).string())) {
            std::fprintf(stderr, "tarnox_assets: cannot write %s.wav\n", sound.stem.c_str());
            return false;
        }
    if (preview.empty()) return true;
    std::vector<SoundPreviewEntry> entries;
    for (const NamedSound& sound : sounds) entries.push_back({sound.stem, &sound.samples});
    std::filesystem::create_directories(preview);
    return WriteSoundPreview(entries, 0.005, preview + "/sounds.png");
}

struct MusicTrack {
    const char* stem;
    Song (*compose)();
};
const MusicTrack kMusicTracks[] = {{kMusicSurface, ComposeSurfaceTheme},
                                   {kMusicShallowCaves, ComposeShallowCaves},
                                   {kMusicDeep, ComposeDeep}};

bool WriteMusicTrack(const MusicTrack& track, const std::filesystem::path& folder,
                     const std::string& preview) {
    Stereo music = RenderSong(track.compose());
    if (!WriteOggVorbis(music, kMusicQuality,
                        (folder / (std::string(track.stem) + ".ogg")).string())) {
        std::fprintf(stderr, "tarnox_assets: cannot write %s.ogg\n", track.stem);
        return false;
    }
    return preview.empty() || WriteSoundPreview({{track.stem, &music.left}}, 0.1,
                                                preview + "/music_" + track.stem + ".png");
}

// 48 is the smallest size desktops must find; the others are whole multiples of the art.
constexpr int kIconSizes[] = {32, 48, 64, 128, 256};

// The art enlarged by the largest whole factor that fits, centred: pixels stay crisp, and a size
// between two multiples gets a clear margin.
Image IconAtSize(const Image& art, int size) {
    Image enlarged = art.Enlarged(size / art.Width());
    Image icon(size, size);
    icon.Paste(enlarged, (size - enlarged.Width()) / 2, (size - enlarged.Height()) / 2);
    return icon;
}

bool WriteIcons(const std::filesystem::path& folder) {
    Image icon = PaintWindowIcon();
    for (int size : kIconSizes) {
        std::filesystem::path apps =
            folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(apps);
        if (!WritePng(IconAtSize(icon, size), (apps / "icon.png").string())) {
            std::fprintf(stderr, "tarnox_assets: cannot write %s/icon.png\n", apps.c_str());
            return false;
        }
    }
    return true;
}

// The music is by far the slowest part: each track is rendered and encoded on a thread of its
// own while the pictures and effects are made. The tracks share nothing, so the bytes do not
// depend on the order the threads run in.
std::vector<std::future<bool>> StartMusic(const std::filesystem::path& res,
                                          const std::string& preview) {
    std::filesystem::path folder = res / "bgm";
    std::filesystem::create_directories(folder);
    if (!preview.empty()) std::filesystem::create_directories(preview);
    std::vector<std::future<bool>> jobs;
    for (const MusicTrack& track : kMusicTracks)
        jobs.push_back(std::async(std::launch::async, [&track, folder, preview] {
            try {
                return WriteMusicTrack(track, folder, preview);
            } catch (const std::exception& e) {  // a fault in a score or chart
                std::fprintf(stderr, "tarnox_assets: %s: %s\n", track.stem, e.what());
                return false;
            }
        }));
    return jobs;
}
}  // namespace

int main(int argc, char** argv) {
    std::string res, only, preview, icons;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
            only = argv[++i];
        else if (!std::strcmp(argv[i], "--preview") && i + 1 < argc)
            preview = argv[++i];
        else if (!std::strcmp(argv[i], "--icons") && i + 1 < argc)
            icons = argv[++i];
        else if (argv[i][0] != '-' && res.empty())
            res = argv[i];
        else {
            std::fprintf(stderr, "tarnox_assets: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (!icons.empty() && res.empty() && only.empty() && preview.empty()) {
        try {
            return WriteIcons(icons) ? 0 : 1;
        } catch (const std::exception& e) {  // a folder that cannot be made
            std::fprintf(stderr, "tarnox_assets: %s\n", e.what());
            return 1;
        }
    }
    if (res.empty() || !icons.empty() ||
        (!only.empty() && only != "images" && only != "sounds" && only != "music")) {
        std::fprintf(stderr,
                     "usage: tarnox_assets <res folder> [--only images|sounds|music] "
                     "[--preview <folder>]\n"
                     "       tarnox_assets --icons <folder>\n");
        return 2;
    }
    bool ok = true;
    std::vector<std::future<bool>> music;
    try {  // a folder that cannot be made, or a fault in a score or chart
        if (only.empty() || only == "music") music = StartMusic(res, preview);
        if (only.empty() || only == "images") ok = WriteImages(res, preview) && ok;
        if (only.empty() || only == "sounds") ok = WriteSounds(res, preview) && ok;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarnox_assets: %s\n", e.what());
        ok = false;
    }
    for (std::future<bool>& job : music) ok = job.get() && ok;
    return ok ? 0 : 1;
}
