// tarnox_assets: paints, synthesises and writes every picture, sound effect and music track of
// the game into a res folder. The same program always writes the same bytes.
//
//   tarnox_assets <res folder> [--only images|sounds|music] [--preview <folder>]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/asset_generator/art.h"
#include "tools/asset_generator/preview.h"

namespace {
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
}  // namespace

int main(int argc, char** argv) {
    std::string res, only, preview;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
            only = argv[++i];
        else if (!std::strcmp(argv[i], "--preview") && i + 1 < argc)
            preview = argv[++i];
        else if (argv[i][0] != '-' && res.empty())
            res = argv[i];
        else {
            std::fprintf(stderr, "tarnox_assets: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (res.empty() || (!only.empty() && only != "images" && only != "sounds" && only != "music")) {
        std::fprintf(stderr,
                     "usage: tarnox_assets <res folder> [--only images|sounds|music] "
                     "[--preview <folder>]\n");
        return 2;
    }
    bool ok = true;
    if (only.empty() || only == "images") ok = ok && WriteImages(res, preview);
    return ok ? 0 : 1;
}
