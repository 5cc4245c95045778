// Gameplay costs per frame: four joined players digging down a generated map on pads, with the
// effects list kept at 300 live objects. The world step (every object's update and the contact
// pass) and the whole frame with the world's drawing on the headless software renderer.
// Run from the build folder (it reads run/res).
#include <benchmark/benchmark.h>

#include "bench/headless_game.h"
#include "client/base/frame_state.h"
#include "client/input/input.h"
#include "client/players/player.h"
#include "client/world/map_draw.h"
#include "client/world/mine_dust.h"
#include "client/world/object_lists.h"
#include "kit/core/random.h"
#include "kit/draw/graphics.h"
#include "kit/system/system.h"

namespace {

constexpr int kPlayers = 4;
constexpr int kLiveEffects = 300;

CPlayer* team[kPlayers];

// A new run with four players joined, each holding Down and Dig on its pad.
void StartRun() {
    map.NewMap();
    map.drawCameraY = map.cameraY;
    frameState.scene = ScenePlay;
    for (CPlayer* player : team) {
        player->Reset();
        player->Join();
        const InputDevice* pad = player->input;
        for (int action : {ActionDown, ActionDig}) padHold[pad->pad][pad->buttons[action]] = 1;
    }
}

// Tops the effects up to the target with dust grains around the players.
void KeepEffects() {
    int live = static_cast<int>(effects.size() + pendingEffects.size());
    for (int i = 0; live < kLiveEffects; ++i, ++live) {
        const CPlayer* player = team[i % kPlayers];
        auto* grain = new CMineDust(0x904615, 8, player->x, player->y);
        grain->vx = (i % 7) - 3;
        grain->vy = -3;
        grain->ay = 0.2;
        AddEffect(grain);
    }
}

void HoldPads() {
    for (CPlayer* player : team) {
        const InputDevice* pad = player->input;
        for (int action : {ActionDown, ActionDig}) ++padHold[pad->pad][pad->buttons[action]];
    }
}

// The offline camera rule of the play scene.
void FollowDeepest() {
    if (map.reachedRow < 0) return;
    if (map.cameraY < map.deepestY - 384) map.cameraY += (map.deepestY - 384 - map.cameraY) / 15;
    map.drawCameraY = map.drawCameraY * 0.9 + map.cameraY * 0.1;
}

void WorldStep() {
    HoldPads();
    KeepEffects();
    UpdateObjects();
    ContactPass();
    FollowDeepest();
}

void BM_WorldStep(benchmark::State& state) {
    StartRun();
    for (auto _ : state) WorldStep();
    state.counters["row"] = map.reachedRow;
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_WorldStepAndDrawing(benchmark::State& state) {
    StartRun();
    for (auto _ : state) {
        WorldStep();
        map.DrawBackground();
        map.DrawMap();
        DrawObjects();
        map.DrawLightOverlay();
        DrawObjectOverlays();
    }
    state.counters["row"] = map.reachedRow;
}
BENCHMARK(BM_WorldStepAndDrawing)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::StartHeadlessGame()) return 1;
    SRand(1);
    CreateInputDevices(kPlayers);
    for (int index = 0; index < kPlayers; ++index) {
        team[index] = new CPlayer(index);
        AddActor(team[index]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    KitEnd();
    return 0;
}
