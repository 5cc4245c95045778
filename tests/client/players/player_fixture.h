#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "client/base/frame_state.h"
#include "client/input/input.h"
#include "client/players/player.h"
#include "client/players/player_online.h"
#include "client/world/map_draw.h"
#include "client/world/object_lists.h"
#include "kit/core/folders.h"

// An empty, lit-enough world in Play on Normal, with two keyboard devices and nobody online.
// Players made here stand on the cells the test builds. The save folder is a scratch folder of
// the test's own: a player's first hints are written to settings.ini as they are shown.
struct PlayerWorld : testing::Test {
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tarnox_player_world_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        saveFolder = pattern;
        FolderPlan plan;
        plan.save = saveFolder.string();
        UseFolders(plan);
        map.CMap::InitBlockTable();
        map.CMap::ClearMap();
        map.difficulty = 1;
        map.explosionMode = 0;
        map.remoteHitMode = 0;
        map.drawCameraX = 0;
        map.drawCameraY = -480;
        frameState = FrameState{};
        frameState.scene = ScenePlay;
        playerOnline = PlayerOnlineLink{};
        CreateInputDevices(0);
        keyHold.fill(0);
    }
    void TearDown() override {
        for (auto* list : {&effects, &pendingEffects}) {
            for (CObject* object : *list) delete object;
            list->clear();
        }
        UseFolders(FolderPlan{});
        if (!saveFolder.empty()) std::filesystem::remove_all(saveFolder);
    }

    // A joined player of index whose centre is at (x, y), past its start-up invulnerability.
    static std::unique_ptr<CPlayer> Joined(int index, double x, double y) {
        auto player = std::make_unique<CPlayer>(index);
        player->joined = true;
        player->invulnerable = 0;
        player->x = x;
        player->y = y;
        return player;
    }
    // A row of a block across the inner columns.
    static void Floor(int row, BlockId id = Stone) {
        for (int column = 1; column < kMapWidth - 1; ++column) map.SetBlock(column, row, id);
    }
    // Holds (or releases) an action on the first keyboard set; a new hold reads 1, then counts.
    static void Hold(int action, bool down = true) {
        int& counter = keyHold[keySets[0][action]];
        counter = down ? counter + 1 : 0;
    }
    static int Effects() { return static_cast<int>(pendingEffects.size() + effects.size()); }

    std::filesystem::path saveFolder;
};

// The centre y of a player standing on the top of row.
constexpr double StandingY(int row) {
    return row * CellSize - 14;
}
