/*
 * Loads the client's pictures and fonts into maps and hands out their handles by file stem or
 * number. The loaders fill the maps from the resource folders, and CutNamedSprites then adds
 * squares cut from pictures in guiImages, so it has to follow LoadGuiImages. The getters share
 * Lookup, which also stores what it fails to find; a later load replaces such an entry, because
 * loading assigns.
 */
#include "client/base/resources.h"

#include <map>

#include "client/base/file_list.h"
#include "common/asset_names.h"
#include "kit/core/error_log.h"
#include "kit/core/folders.h"
#include "kit/draw/font.h"
#include "kit/draw/graphics.h"

namespace {
std::map<std::string, ChipSheet> chips;
std::map<std::string, int> guiImages;
std::map<std::string, int> backgrounds;
std::map<int, int> fonts;

struct FontSpec {
    int number;
    int size;
    int thickness;
};
constexpr FontSpec kFonts[] = {{0, 16, 6}, {1, 32, 6}, {2, 48, 6},
                               {3, 13, 6}, {4, 20, 6}, {5, 13, 9}};

template <typename Registry>
void LoadSingleImages(const std::string& folder, Registry& registry) {
    FileList files;
    files.Search(folder, "*.png", true);
    // Exhausted is asked after Next, so the path returned on running out is not loaded. Of two
    // files with one stem, the one found later wins.
    for (std::string path = files.Next(); !files.Exhausted(); path = files.Next()) {
        int handle = LoadGraph(path, false);
        if (handle != -1) registry[FileStem(path)] = handle;
    }
}

// A name never registered is added with the "nothing" handle, so it is looked up once.
template <typename Registry>
const typename Registry::mapped_type& Lookup(Registry& registry,
                                             const typename Registry::key_type& key,
                                             const typename Registry::mapped_type& missing) {
    // try_emplace leaves an existing entry alone. The reference stays good while other names are
    // added, since map nodes do not move, but not past ClearResourceRegistry.
    return registry.try_emplace(key, missing).first->second;
}

int GuiImageByStem(const std::string& stem) {
    return Lookup(guiImages, stem, 0);
}
}  // namespace

bool LoadFonts() {
    // The font file is registered first because the handles below ask for its face by name.
    if (AddFontResourceExA(ResPath(kFontFile)) <= 0) {
        ErrorLogAdd("フォント読み込み失敗");
        return false;
    }
    ChangeFont(kFontFace);
    ChangeFontType(DX_FONTTYPE_ANTIALIASING);
    for (const FontSpec& font : kFonts) {
        fonts[font.number] =
            CreateFontToHandle(kFontFace, font.size, font.thickness, DX_FONTTYPE_ANTIALIASING);
    }
    return true;
}

void LoadChipImages() {
    FileList files;
    files.Search(ResPath(kChipFolder), "*.png", true);
    for (std::string path = files.Next(); !files.Exhausted(); path = files.Next()) {
        ChipSheet pieces{};
        // The sheet is cut 2 across and 10 down in pieces of 16 by 16 pixels, an area of 32 by
        // 160. The 20 pieces fill a ChipSheet exactly.
        if (LoadDivGraph(path, 20, 2, 10, 16, 16, pieces.data(), false) != -1) {
            chips[FileStem(path)] = pieces;
        }
    }
}

void LoadGuiImages() {
    LoadSingleImages(ResPath(kGuiFolder), guiImages);
}

void LoadBackgroundImages() {
    LoadSingleImages(ResPath(kBackgroundFolder), backgrounds);
}

void CutNamedSprites() {
    for (const SubImage& cut : kNamedSubImages) {
        // Cuts share the map with whole images, so a cut named like an image would replace it.
        guiImages[cut.name] =
            DerivationGraph(cut.x, cut.y, cut.size, cut.size, GuiImageByStem(cut.source));
    }
}

void LoadFontsAndPictures() {
    LoadFonts();
    LoadChipImages();
    LoadGuiImages();
    LoadBackgroundImages();
    CutNamedSprites();
}

const ChipSheet& ChipPieces(const std::string& name) {
    static const ChipSheet kNone{};
    return Lookup(chips, name, kNone);
}

int GuiImage(const ImageAsset& image) {
    return GuiImageByStem(image.stem);
}

int GuiImage(const SubImage& cut) {
    return GuiImageByStem(cut.name);
}

int BackgroundImage(const ImageAsset& image) {
    return Lookup(backgrounds, image.stem, 0);
}

int FontHandle(int number) {
    return Lookup(fonts, number, 0);
}

void ClearResourceRegistry() {
    chips.clear();
    guiImages.clear();
    backgrounds.clear();
    fonts.clear();
}
