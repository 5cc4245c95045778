#pragma once
// The game's fonts and pictures on the headless kit, an empty map under the sky in Play and
// nobody online: for tests that draw players and look at the back buffer.
#include "client/base/frame_state.h"
#include "client/base/resources.h"
#include "client/input/input.h"
#include "client/players/player_online.h"
#include "client/world/map_draw.h"
#include "tests/client/game_fonts_fixture.h"

class DrawnWorld : public GameFontsTest {
  protected:
    // padCount pads besides the keyboard sets.
    void SetUpWorld(int padCount) {
        GameFontsTest::SetUp();
        LoadGuiImages();
        CutNamedSprites();
        map.CMap::InitBlockTable();
        map.CMap::ClearMap();
        map.drawCameraX = 0;
        map.drawCameraY = -480;
        frameState = FrameState{};
        frameState.scene = ScenePlay;
        playerOnline = PlayerOnlineLink{};
        CreateInputDevices(padCount);
    }
    void TearDown() override {
        frameState = FrameState{};
        GameFontsTest::TearDown();
    }
};
