/*
 * Loads sounds into two maps from file stem to handle and plays them. Music goes through the
 * shared MusicState: PlayMusic sets the current and previous tracks, and UpdateMusicFade moves
 * their volumes frame by frame, while tracks let go by FadeOutAllMusic step down in a separate
 * list. Effects are queued as copies of the loaded sound, and UpdateSoundEffectsAround starts,
 * places, watches and finally frees them. The player's levels are multiplied in last, just before
 * a volume reaches the sound library.
 */
#include "client/sound/sound_registry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "client/base/file_list.h"
#include "client/base/frame_state.h"
#include "kit/core/error_log.h"
#include "kit/core/random.h"
#include "kit/sound/sound.h"

namespace {

constexpr int kCrossfadeVolume = 128;  // music volume at the end of a crossfade
constexpr int kImmediateVolume = 160;  // music started without a crossfade
// A crossfade takes about 600 calls of UpdateMusicFade.
constexpr double kCrossfadeStep = 1.0 / 600;
constexpr int kEffectVolume = 128;  // an effect's volume factor 1.0
// Placed effects, relative to the screen centre.
constexpr double kScreenCentreX = 400;
constexpr double kScreenCentreY = 300;
constexpr double kPanDeadZone = 40;
constexpr double kFullPanDistance = 600;  // beyond the dead zone
constexpr double kFullPan = 10000;
constexpr double kFadeDistance = 300;
// An ended instance lingers this many frames before it is freed.
constexpr int kEndFrames = 3;

std::map<std::string, int> musicRegistry;
std::map<std::string, int> effectRegistry;
MusicState music;
std::vector<SoundInstance> instances;  // in start order
// The player's volumes as factors; 1.0 leaves every volume as the game sets it.
double musicLevel = 1.0;
double effectsLevel = 1.0;
// The volume each track was last given before the music level, so a change of level applies at
// once to what is sounding.
std::map<int, double> trackVolumes;
void SetTrackVolume(int track, double volume) {
    trackVolumes[track] = volume;
    // Rounding up keeps a quiet track from dropping to 0 too early: 128 at level 0.1 is 12.8 and
    // is set as 13.
    ChangeVolumeSoundMem(static_cast<int>(std::ceil(volume * musicLevel)), track);
}

// Nothing is remembered here, unlike for tracks: placed effects are set again every frame, and the
// others once, just before they start.
void SetEffectVolume(int handle, double volume) {
    ChangeVolumeSoundMem(static_cast<int>(std::ceil(volume * effectsLevel)), handle);
}

// Tracks let go with FadeOutAllMusic, each stepping down to silence and then stopped.
struct FadingTrack {
    int handle;
    double volume;
    double step;
};
std::vector<FadingTrack> fadingOut;
constexpr int kFadeOutFrames = 12;

void ForgetFadeOut(int track) {
    std::erase_if(fadingOut, [&](const FadingTrack& fading) { return fading.handle == track; });
}

// A track let go at 160 loses about 13.3 a call and is silent after about 12 calls. Finished
// entries are removed in a second pass, so the list does not change while it is being walked.
void StepFadeOuts() {
    for (FadingTrack& fading : fadingOut) {
        fading.volume = std::max(0.0, fading.volume - fading.step);
        SetTrackVolume(fading.handle, fading.volume);
        if (fading.volume <= 0) StopSoundMem(fading.handle);
    }
    std::erase_if(fadingOut, [](const FadingTrack& fading) { return fading.volume <= 0; });
}

void LoadFolder(FileList& list, std::map<std::string, int>& registry, const std::string& kind) {
    for (std::string path = list.Next(); !list.Exhausted(); path = list.Next()) {
        std::string stem = FileStem(path);
        int handle = LoadSoundMem(path, 3, -1);
        registry.emplace(stem, handle);  // the first file of a stem wins, even a failed one
        if (handle == -1) ErrorLogAdd("▽OOPS▽ " + kind + ": " + stem + " を読み込めない！\n");
    }
}

// Gives -1 both for an unknown name and for a file that failed to load.
int Lookup(const std::map<std::string, int>& registry, const std::string& name) {
    auto found = registry.find(name);
    return found == registry.end() ? -1 : found->second;
}

void StopTrack(int handle) {
    if (handle != -1) StopSoundMem(handle);
}

// Only queues the effect. It starts in the next UpdateSoundEffectsAround, so that its volume and
// pan are set before it is heard.
void StartEffect(const std::string& name, double x, double y, double volume, double pitch,
                 double pitchSpread, bool placed) {
    if (frameState.offstageRun) return;
    auto found = effectRegistry.find(name);
    if (found == effectRegistry.end()) return;
    // A spread of 0.2 multiplies the pitch by something between 0.8 and 1.2.
    if (pitchSpread > 0) pitch *= 1 + CosmeticRandomRange(-pitchSpread, pitchSpread);
    SoundInstance instance;
    // A copy for each start lets the same effect overlap itself, each copy with its own pan,
    // volume and rate.
    instance.handle = DuplicateSoundMem(found->second, 3);
    instance.x = x;
    instance.y = y;
    instance.volume = volume;
    instance.pitch = pitch;
    instance.placed = placed;
    instances.push_back(instance);
}

// Pan grows with the square of the distance beyond the dead zone; loudness falls beyond the
// fade distance.
double PlaceInstance(const SoundInstance& instance, double cameraX, double cameraY) {
    double dx = instance.x - (cameraX + kScreenCentreX);
    double dy = instance.y - (cameraY + kScreenCentreY);
    double distance = std::sqrt(dx * dx + dy * dy);
    double pan = 0;
    if (std::abs(dx) > kPanDeadZone) {
        // With dx at 340 the reach is 0.5 and the pan 2500; at 640 it is 1 and the pan is the full
        // 10000. Beyond that the clamp below holds it. The sign of dx picks the side.
        double reach = (std::abs(dx) - kPanDeadZone) / kFullPanDistance;
        pan = std::copysign(std::ceil(reach * reach * kFullPan), dx);
    }
    SetPanSoundMem(static_cast<int>(std::clamp(pan, -kFullPan, kFullPan)), instance.handle);
    double volume = instance.volume * kEffectVolume;
    if (distance > kFadeDistance) {
        // The volume is unchanged up to 300 away, halved at 600 and a fifth at 900.
        double beyond = (distance - kFadeDistance) / kFadeDistance;
        volume /= beyond * beyond + 1;
    }
    return volume;
}

// The volume and rate must be set before PlaySoundMem, or the first moment would sound with the
// wrong ones. Placed effects are set again each frame because the camera may move.
void ServiceInstance(SoundInstance& instance, double cameraX, double cameraY) {
    if (instance.placed) {
        SetEffectVolume(instance.handle, PlaceInstance(instance, cameraX, cameraY));
    } else if (!instance.started) {
        SetEffectVolume(instance.handle, instance.volume * kEffectVolume);
    }
    if (!instance.started) {
        double rate = GetFrequencySoundMem(instance.handle) * instance.pitch;
        SetFrequencySoundMem(static_cast<int>(std::floor(rate + 0.5)), instance.handle);
        PlaySoundMem(instance.handle, DX_PLAYTYPE_BACK, true);
        instance.started = true;
    } else if (CheckSoundMem(instance.handle) != 1) {
        instance.endCount = 1;
    }
}

}  // namespace

bool LoadMusic(const std::string& folder) {
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMPRESS);  // tracks stay compressed in memory
    FileList list;
    list.Search(folder, "*.ogg", true);
    LoadFolder(list, musicRegistry, "BGM");
    // The data type is a global setting of the library; without this reset, sounds loaded later
    // would be kept compressed too.
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
    return true;
}

bool LoadSoundEffects(const std::string& folder) {
    FileList list;
    list.Search(folder, "*.wav", true);
    list.Search(folder, "*.ogg", false);  // appended, so a .wav of the same stem wins
    LoadFolder(list, effectRegistry, "SE");
    return true;
}

void PlayMusic(MusicName name, bool crossfade) {
    if (frameState.offstageRun) return;
    auto found = musicRegistry.find(name.c_str());
    if (found == musicRegistry.end()) return;
    int track = found->second;
    if (track == music.currentTrack) return;
    // Without this, StepFadeOuts would go on lowering the track and then stop it while it is
    // current again.
    ForgetFadeOut(track);  // it starts again from its beginning
    if (crossfade) {
        // Only two tracks can take part in a crossfade, so one still fading from an earlier change
        // is cut off. If it is the track now wanted, it becomes the current one instead.
        if (music.previousTrack != track) StopTrack(music.previousTrack);
        music.previousTrack = music.currentTrack;
        music.fadeLevel = 1.0;
        music.currentTrack = track;
        // Starts silent; UpdateMusicFade raises it from the next call on.
        SetTrackVolume(track, 0);
    } else {
        StopTrack(music.previousTrack);
        StopTrack(music.currentTrack);
        music.previousTrack = -1;
        music.fadeLevel = 0;
        music.currentTrack = track;
        SetTrackVolume(track, kImmediateVolume);
    }
    PlaySoundMem(track, DX_PLAYTYPE_LOOP, true);
}

// Tracks in fadingOut are no longer known to music, so they have to be stopped separately. This
// works during an offstage run as well.
void StopAllMusic() {
    for (const FadingTrack& fading : fadingOut) StopTrack(fading.handle);
    fadingOut.clear();
    StopTrack(music.previousTrack);
    StopTrack(music.currentTrack);
    music.previousTrack = -1;
    music.currentTrack = -1;
}

void FadeOutAllMusic() {
    if (frameState.offstageRun) return;
    for (int track : {music.previousTrack, music.currentTrack}) {
        if (track == -1) continue;
        ForgetFadeOut(track);
        // Starts from the volume last set, before the player's level, so a track caught halfway
        // through a crossfade at 64 fades from 64 without a jump.
        double volume = trackVolumes.count(track) ? trackVolumes[track] : kImmediateVolume;
        fadingOut.push_back({track, volume, volume / kFadeOutFrames});
    }
    music.previousTrack = -1;
    music.currentTrack = -1;
    music.fadeLevel = 0;
}

void UpdateMusicFade() {
    if (frameState.offstageRun) return;
    StepFadeOuts();
    // A level of 0 means no crossfade is running, which leaves a track started at once at its 160.
    if (music.fadeLevel <= 0) return;
    music.fadeLevel -= kCrossfadeStep;
    if (music.previousTrack != -1) {
        SetTrackVolume(music.previousTrack, music.fadeLevel * kCrossfadeVolume);
    }
    // The two volumes always add up to 128 before the player's level: at a fadeLevel of 0.25 the
    // old track has 32 and the new one 96.
    SetTrackVolume(music.currentTrack, (1 - music.fadeLevel) * kCrossfadeVolume);
    if (music.fadeLevel <= 0) {
        music.fadeLevel = 0;
        StopTrack(music.previousTrack);
    }
}

// steps must not be 0. With 5 of 10 the level is 0.5, and a track at 160 is set to 80. Tracks in
// fadingOut take the new level at their next step.
void SetSoundLevels(int musicSteps, int effectsSteps, int steps) {
    musicLevel = static_cast<double>(musicSteps) / steps;
    effectsLevel = static_cast<double>(effectsSteps) / steps;
    for (int track : {music.previousTrack, music.currentTrack}) {
        if (track != -1 && trackVolumes.count(track)) SetTrackVolume(track, trackVolumes[track]);
    }
}

void PlaySound(SoundName name, double volume, double pitch, double pitchSpread) {
    StartEffect(name.c_str(), 0, 0, volume, pitch, pitchSpread, false);
}

void PlaySoundAt(SoundName name, double x, double y, double volume, double pitch,
                 double pitchSpread) {
    StartEffect(name.c_str(), x, y, volume, pitch, pitchSpread, true);
}

void UpdateSoundEffectsAround(double cameraX, double cameraY) {
    if (frameState.offstageRun) return;
    // The copy is deleted in the same test that drops its entry, so each handle is freed once and
    // not used again.
    std::erase_if(instances, [](const SoundInstance& instance) {
        if (instance.endCount < kEndFrames) return false;
        DeleteSoundMem(instance.handle);
        return true;
    });
    for (SoundInstance& instance : instances) {
        if (instance.endCount > 0) {
            ++instance.endCount;
        } else {
            ServiceInstance(instance, cameraX, cameraY);
        }
    }
}

const MusicState& CurrentMusic() {
    return music;
}

int MusicHandle(MusicName name) {
    return Lookup(musicRegistry, name.c_str());
}

int EffectHandle(SoundName name) {
    return Lookup(effectRegistry, name.c_str());
}

const std::vector<SoundInstance>& SoundInstances() {
    return instances;
}

void ClearSoundRegistry() {
    // Stopping needs the handles, so it comes before the sounds are deleted and the maps emptied.
    StopAllMusic();
    for (const SoundInstance& instance : instances) DeleteSoundMem(instance.handle);
    instances.clear();
    for (const auto& [name, handle] : musicRegistry) DeleteSoundMem(handle);
    for (const auto& [name, handle] : effectRegistry) DeleteSoundMem(handle);
    musicRegistry.clear();
    effectRegistry.clear();
    music = MusicState{};
    trackVolumes.clear();
    fadingOut.clear();
    musicLevel = effectsLevel = 1.0;
}
