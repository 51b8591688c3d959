// The game's sound over the platform audio layer: sample table and its
// exceptions, play functions, distance volume, global volumes, looping-sound
// controllers and music track selection. Every field is in g.audio.
#include "game/services/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/scramble.h"
#include "game/services/settings.h"
#include "game/state/state.h"
#include "platform/audio.h"
#include "platform/files.h"

namespace {

// Samples that differ from the default of 3 playbacks without looping.
struct SampleException {
    uint8_t sample;
    uint8_t maxPlaybacks;
    bool loop;
};

// The table is searched in full for each sample, so if a sample were listed twice the later entry
// would win. The field is uint8_t, so every sample listed must fit in a byte.
constexpr SampleException kSampleExceptions[] = {
    {kSoundPushStone, 1, true},        {kSoundSoftWind, 1, true},        {kSoundBarrierField, 1, true},
    {kSoundHazardWarning, 1, true},    {kSoundJungleInsects, 1, true},   {kSoundMachineRunning, 1, true},
    {kSoundNightCrickets, 1, true},    {kSoundLightStoneRolling, 1, true}, {kSoundBubblingLava, 1, true},
    {kSoundIceSliding, 1, true},       {kSoundHeavyStoneRolling, 1, true}, {kSoundPushHeavyStones, 1, true},
    {kSoundLabMachines, 1, true},      {kSoundCraneMotor, 1, true},      {kSoundHowlingWind, 1, true},
    {kSoundVolcanoFire, 1, true},      {kSoundLiftMotor, 1, true},       {kSoundPushLightStone, 1, true},
    {kSoundBeltMotor, 1, true},        {kSoundCaveDrips, 1, true},       {kSoundFlowingWater, 1, true},
    {kSoundPlatformMotor, 3, true},
    {kSoundLandingEcho, 6, false},
    {kSoundShutter, 1, false},         {kSoundEditorDialog, 1, false},   {kSoundObjectPicked, 1, false},
    {kSoundObjectPut, 1, false},       {kSoundEditorRefused, 1, false},  {kSoundObjectDeleted, 1, false},
    {kSoundLinkMade, 1, false},        {kSoundLevelLocked, 1, false},    {kSoundLevelUnlocked, 1, false},
};

// The sample and fade step of each looping-sound controller, in LoopSound order.
struct LoopSoundInfo {
    int sample;
    // Subtracted from the controller's 0..1 volume on each loopSoundsFrame call. At 0.2 a volume
    // of 1.0 reaches 0 in about five calls; the ice sound's 0.02 takes about fifty.
    float fadeStep;
};

constexpr float kFadeStep = 0.2f;
// Indexed by controller number, so the entries must stay in the same order as the controller
// constants.
constexpr LoopSoundInfo kLoopSounds[kLoopSoundCount] = {
    {kSoundHeavyStoneRolling, kFadeStep}, {kSoundLightStoneRolling, kFadeStep}, {kSoundIceSliding, 0.02f},
    {kSoundBarrierField, kFadeStep},      {kSoundLiftMotor, kFadeStep},         {kSoundBeltMotor, kFadeStep},
    {kSoundPlatformMotor, kFadeStep},     {kSoundTremor, kFadeStep},            {kSoundPushStone, kFadeStep},
    {kSoundHazardWarning, kFadeStep},     {kSoundMachineRunning, kFadeStep},    {kSoundHowlingWind, kFadeStep},
    {kSoundSoftWind, kFadeStep},          {kSoundJungleInsects, kFadeStep},     {kSoundVolcanoFire, kFadeStep},
    {kSoundLabMachines, kFadeStep},       {kSoundFlowingWater, kFadeStep},      {kSoundBubblingLava, kFadeStep},
    {kSoundCaveDrips, kFadeStep},         {kSoundNightCrickets, kFadeStep},
};

// The push sound's samples; its fade-out and stop end all three together.
constexpr int kMovementSamples[] = {kSoundPushStone, kSoundPushHeavyStones, kSoundPushLightStone};

struct GroundSound {
    int groundKind;
    int loop;     // a stone controller, or -1
    int sample;   // a sample of the movement controller, when loop is -1
};

// Ground kinds not listed fall back to the movement controller with kDefaultMovementSample. The
// scan keeps the last match, so the kinds should stay unique.
constexpr GroundSound kGroundSounds[] = {
    {9, kLoopHeavyStoneRolling, 0}, {12, kLoopLightStoneRolling, 0}, {4, kLoopIceSliding, 0},
    {6, -1, kSoundPushLightStone},  {7, -1, kSoundPushLightStone},   {11, -1, kSoundPushLightStone},
    {8, -1, kSoundPushHeavyStones},
};
constexpr int kDefaultMovementSample = kSoundPushStone;

// Attenuation 0 gives full volume and 180 gives none. Values past 180 would give a negative
// volume, which the volume functions clamp to 0.
constexpr int kMaxAttenuation = 180;
constexpr int kMaxGlobalVolume = 10000;
// 10000 / 63 as the nearest float: music level 63 is full volume.
constexpr double kMusicLevelStep = 158.73016357421875;

// An index outside the table gives 0, and playSample treats a 0 handle as nothing to play and
// returns 0.
uint32_t sampleHandle(int n) {
    return (n >= 0 && n < kSampleTableSize) ? g.audio.samples[n] : 0;
}

// Only the first kLoadedSampleCount slots are filled. Each file name is the zero-padded index, so
// sample 7 loads "data\sounds\w07.wav"; a sample with no exception gets kDefaultPlaybacks and no
// loop flag.
void loadSampleTable() {
    for (int n = 0; n < kLoadedSampleCount; ++n) {
        int playbacks = kDefaultPlaybacks;
        uint32_t flags = 0;
        for (const SampleException& e : kSampleExceptions) {
            if (e.sample != n) continue;
            playbacks = e.maxPlaybacks;
            flags = e.loop ? uint32_t(plat::kSampleLoop) : 0u;
        }
        char path[kPathSize];
        snprintf(path, sizeof path, "data\\sounds\\w%.2d.wav", n);
        g.audio.samples[n] = plat::loadSample(path, playbacks, flags);
    }
}

// Keeps g.audio's copy of the global volume in step with what the platform was given.
void applyStreamVolume(int v) {
    g.audio.streamVolume = v;
    plat::setStreamVolume(v);
}

void applySampleVolume(int v) {
    g.audio.sampleVolume = v;
    plat::setSampleVolume(v);
}

// Opens and plays one music file; remembers it as the music's file.
bool playMusicFile(const char* path, bool loop) {
    // On failure musicStream and musicFile are left as they were. The name stored at 114 is cut to
    // the size of musicFile.
    if (!plat::openMusic(path, loop)) return false;
    plat::playMusic();
    g.audio.musicStream = 1;
    snprintf(g.audio.musicFile, sizeof g.audio.musicFile, "%s", path);
    return true;
}

// Exposes built-in track n and plays it. A track that exposes but does not
// decode is hidden again at once, so no playable file is left behind.
bool playBuiltInTrack(int n, bool loop) {
    // If the track cannot be exposed, nothing is opened and the current track stays as it was.
    if (!exposeMusicTrack(g.music, n)) return false;
    char path[kPathSize];
    snprintf(path, sizeof path, "%s", musicTrackPath(n, "ogg"));
    if (!playMusicFile(path, loop)) {
        hideMusicTrack(g.music, n);
        return false;
    }
    g.audio.currentTrack = n;
    // A cleared projectTrack tells stopMusic to hide this track again when it ends.
    g.audio.projectTrack = 0;
    return true;
}

// Tries the project's own files of track n, MP3 before OGG. A file that is
// there but does not decode gives way to the next choice.
bool playProjectTrack(int n) {
    // For n = 3 the choices are "music\k03.mp3", then "music\k03.ogg", inside the active project.
    // Project tracks are always looped, and projectTrack = 1 keeps stopMusic from hiding anything.
    for (const char* ext : {"mp3", "ogg"}) {
        char relative[32];
        snprintf(relative, sizeof relative, "music\\k%.2d.%s", n, ext);
        char path[kPathSize];
        snprintf(path, sizeof path, "%s", projectFilePath(g.project.activeProjectId, relative));
        if (!plat::fileExists(path) || !playMusicFile(path, true)) continue;
        g.audio.currentTrack = n;
        g.audio.projectTrack = 1;
        return true;
    }
    return false;
}

void setLoopVolume(LoopController& c, float volume) {
    c.volume = volume;
    // The stored volume keeps the value given, but the channel is never sent less than 0.
    plat::setChannelVolume(c.channel, std::max(volume, 0.0f));
}

void stopMovementSamples() {
    for (int s : kMovementSamples) plat::stopSample(sampleHandle(s));
}

// Stops a controller at once: volume 0, its sample (or the three push
// sounds) stopped, channel and fading flag cleared.
void stopLoop(int loop) {
    LoopController& c = g.audio.loops[loop];
    setLoopVolume(c, 0.0f);
    // The movement controller may be playing any of the three push samples, so all three are
    // stopped rather than one table entry.
    if (loop == kLoopMovement)
        stopMovementSamples();
    else
        plat::stopSample(sampleHandle(kLoopSounds[loop].sample));
    c.channel = 0;
    c.fading = 0;
}

bool validLoop(int loop) { return loop >= 0 && loop < kLoopSoundCount; }

}  // namespace

int soundLevel() { return g.settings.soundLevel; }
int musicLevel() { return g.settings.musicLevel; }
int musicAttenuation() { return g.settings.musicAttenuation; }
int soundAttenuation() { return g.settings.soundAttenuation; }

int attenuationVolume(int attenuation) {
    // The fraction is computed in float before truncating. For example, attenuation 45 gives 0.75,
    // so 7500. Attenuation 60 gives 0.6666667f, so 6666. Negative attenuation would exceed 10000
    // and is clamped.
    float part = float(kMaxAttenuation - attenuation) / float(kMaxAttenuation);
    double v = std::trunc(double(part) * 10000.0);
    return int(std::clamp(v, 0.0, double(kMaxGlobalVolume)));
}

int musicLevelVolume(int level, int attenuation) {
    float part = float(kMaxAttenuation - attenuation) / float(kMaxAttenuation);
    // Level 63 gives trunc(10000.0003) = 10000 and level 32 gives 5079. Attenuation then scales
    // that, so level 63 with attenuation 90 gives 5000.
    double full = std::trunc(double(level) * kMusicLevelStep);
    double v = std::trunc(double(part) * full);
    return int(std::clamp(v, 0.0, double(kMaxGlobalVolume)));
}

// ---- Start and end ----

bool startAudio(bool loopback) {
    AudioState& a = g.audio;
    // Calling again while open succeeds without reloading anything.
    if (a.audioOn) return true;
    // audioOn must be set before the loads and volume resets below, since each of them returns
    // early while audio is off.
    a.audioOn = plat::openAudio(loopback) ? 1 : 0;
    if (!a.audioOn) return false;
    loadSampleTable();
    // Clearing the count first makes "wa00.wav" take extra index 0.
    a.extraSampleCount = 0;
    loadExtraSample("data\\sounds\\wa00.wav");
    resetMusicVolume();
    resetSoundVolume();
    a.projectTrack = 0;
    return true;
}

void stopAudio() {
    // Music is stopped and every track hidden even when audio is already off, so no exposed track
    // outlives this call.
    stopMusic();
    hideAllMusicTracks(g.music);
    AudioState& a = g.audio;
    if (!a.audioOn) return;
    plat::closeAudio();
    a.audioOn = 0;
    std::fill(std::begin(a.samples), std::end(a.samples), 0u);
    std::fill(std::begin(a.extraSamples), std::end(a.extraSamples), 0u);
    a.extraSampleCount = 0;
    a.loopingSoundsOn = 0;
    for (LoopController& c : a.loops) c = LoopController{};
}

void pauseAllSound() {
    if (g.audio.audioOn) plat::pauseAudio();
}

void resumeAllSound() {
    if (g.audio.audioOn) plat::resumeAudio();
}

void updateMusic() {
    if (g.audio.audioOn) plat::updateAudio();
}

// ---- Samples ----

int loadExtraSample(const char* path) {
    AudioState& a = g.audio;
    // Paths are compared as strings, so loading the same path again returns its first index
    // without reloading. A full table gives -1.
    if (!a.audioOn || !path) return -1;
    for (int i = 0; i < a.extraSampleCount; ++i)
        if (std::strcmp(a.extraSamplePaths[i], path) == 0) return i;
    if (a.extraSampleCount >= kMaxExtraSamples) return -1;
    int i = a.extraSampleCount++;
    snprintf(a.extraSamplePaths[i], sizeof a.extraSamplePaths[i], "%s", path);
    // A missing file keeps its entry with a null handle, so the indexes stay fixed.
    a.extraSamples[i] = plat::loadSample(path, kExtraSamplePlaybacks, 0);
    return i;
}

uint32_t playExtraSample(int index, int rate, int volume) {
    // Checked against the number loaded, not the table's capacity.
    if (index < 0 || index >= g.audio.extraSampleCount) return 0;
    return playSample(g.audio.extraSamples[index], rate, volume);
}

uint32_t playSample(uint32_t handle, int rate, int volume) {
    const AudioState& a = g.audio;
    if (!a.audioOn || handle == 0) return 0;
    // On the play screen the volume is scaled by playFadeLevel out of 255. For example, fade 128
    // and volume 200 give int(100.39) = 100.
    if (a.onPlayScreen) volume = int(a.playFadeLevel / 255.0 * volume);
    // A sound faded or attenuated to nothing is not started at all, so it
    // takes no playback away from one that is heard.
    if (volume <= 0) return 0;
    uint32_t channel = plat::sampleChannel(handle);
    if (!channel) return 0;
    // Volume is on a 0..255 scale, so 255 or more plays at full channel volume.
    plat::setChannelVolume(channel, std::clamp(volume / 255.0f, 0.0f, 1.0f));
    plat::setChannelRate(channel, rate);
    plat::playChannel(channel);
    return channel;
}

// The sound setting is used directly as the 0..255 volume.
uint32_t playSound(int n) { return playSample(sampleHandle(n), kSoundRate, soundLevel()); }

uint32_t playSoundAtVolume(int n, int volume) { return playSample(sampleHandle(n), kSoundRate, volume); }

uint32_t playSoundAtCell(int n, int cellX, int cellY, float falloff) {
    return playSoundAtCellWithRate(n, cellX, cellY, kSoundRate, falloff);
}

uint32_t playSoundAtCellWithRate(int n, int cellX, int cellY, int rate, float falloff) {
    if (!g.audio.audioOn) return 0;
    return playSample(sampleHandle(n), rate, distanceVolume(cellX, cellY, falloff));
}

int distanceVolume(int cellX, int cellY, float falloff) {
    // The listener position is in the units of kCellSize times a cell index, so the distance d
    // ends up in cells times falloff.
    double dx = std::abs(double(g.audio.listenerX) - kCellSize * double(cellX));
    double dy = std::abs(double(g.audio.listenerY) - kCellSize * double(cellY));
    double d = std::sqrt(dx * dx + dy * dy) * double(falloff) / double(kCellSize);
    // A sound at the listener plays at soundLevel. For example, a listener at (0,0), cell (3,4)
    // and falloff 10 give d = 50, so soundLevel 200 becomes 100. Beyond 100/falloff cells the
    // result is negative, and playSample drops the sound.
    return int(std::trunc((100.0 - d) * (soundLevel() / 100.0)));
}

void stopLoopingSounds() {
    AudioState& a = g.audio;
    if (!a.audioOn || !a.loopingSoundsOn) return;
    // Every loaded sample and extra sample is stopped, not only the looping ones, and all
    // controllers are reset.
    for (uint32_t s : a.samples) plat::stopSample(s);
    for (int i = 0; i < a.extraSampleCount; ++i) plat::stopSample(a.extraSamples[i]);
    for (LoopController& c : a.loops) c = LoopController{};
    a.loopingSoundsOn = 0;
}

// ---- Global volumes ----

void setMusicLevel(int level) {
    // Combines the music level with the music attenuation, unlike resetMusicVolume at 306, which
    // uses attenuation alone.
    if (g.audio.audioOn) applyStreamVolume(musicLevelVolume(level, musicAttenuation()));
}

void resetMusicVolume() {
    if (g.audio.audioOn) applyStreamVolume(attenuationVolume(musicAttenuation()));
}

void resetSoundVolume() {
    if (g.audio.audioOn) applySampleVolume(attenuationVolume(soundAttenuation()));
}

// ---- Music ----

void playMusicTrack(int n) {
    if (!g.audio.audioOn) return;
    // Stopping first hides the previous built-in track before another is exposed.
    stopMusic();
    setMusicLevel(musicLevel());
    // Only numbers in the project range look for project files; if those are missing or fail to
    // decode, the built-in track is played instead.
    if (n >= kFirstProjectTrack && n <= kLastProjectTrack && playProjectTrack(n)) return;
    playBuiltInTrack(n, true);
}

void startIntroMusic(int n) {
    if (!g.audio.audioOn) return;
    stopMusic();
    setMusicLevel(musicLevel());
    // Intro music plays once and never looks for project files.
    playBuiltInTrack(n, false);
}

void stopMusic() {
    AudioState& a = g.audio;
    // The platform is only told to stop while a track is current. The state is cleared in every
    // case, and currentTrack -1 means no track.
    if (a.audioOn && a.currentTrack != -1) plat::stopMusic();
    a.musicStream = 0;
    int t = a.currentTrack;
    // Project files were never exposed, so only a built-in track still marked exposed is hidden.
    if (!a.projectTrack && t >= 0 && t < kMusicTrackCount && g.music.exposed[t]) hideMusicTrack(g.music, t);
    a.currentTrack = -1;
    a.musicFile[0] = 0;
}

// ---- Looping-sound controllers ----

void startLoopSound(int loop, int v) {
    if (!g.audio.audioOn || !validLoop(loop)) return;
    LoopController& c = g.audio.loops[loop];
    // A controller whose channel has stopped is started again from scratch. If playSample gives 0
    // (volume 0 or no channel), channel stays 0 but the level is still stored.
    if (!plat::channelPlaying(c.channel)) {
        c.channel = playSample(sampleHandle(kLoopSounds[loop].sample), kSoundRate, v);
        c.level = v;
        // Level 128 gives volume 0.502, on the 0..1 scale that loopSoundsFrame reduces.
        c.volume = v / 255.0f;
        c.fading = 0;
    } else if (v != c.level || c.fading) {
        // A fading sound asked for again comes back to its level, even the same one.
        c.level = v;
        setLoopVolume(c, v / 255.0f);
        c.fading = 0;
    }
}

void fadeOutLoopSound(int loop) {
    if (!g.audio.audioOn || !validLoop(loop)) return;
    LoopController& c = g.audio.loops[loop];
    // Only marks the controller; the ramp itself happens in loopSoundsFrame, and a controller with
    // no channel is left alone.
    if (c.channel) c.fading = 1;
}

void setLoopSoundLevel(int loop, int v) {
    if (!g.audio.audioOn || !validLoop(loop)) return;
    // Level 0 stops the sound at once instead of fading it.
    if (v == 0) {
        stopLoop(loop);
        return;
    }
    startLoopSound(loop, v);
}

void loopSoundsFrame() {
    if (!g.audio.audioOn) return;
    for (int loop = 0; loop < kLoopSoundCount; ++loop) {
        LoopController& c = g.audio.loops[loop];
        if (!c.fading || !c.channel) continue;
        // A controller is stopped on the call after its volume reaches 0, so one frame passes at
        // silence before its channel is freed.
        if (c.volume <= 0.0f) {
            stopLoop(loop);
            continue;
        }
        setLoopVolume(c, std::max(c.volume - kLoopSounds[loop].fadeStep, 0.0f));
    }
}

void startMovementSound(int groundKind) {
    if (!g.audio.audioOn) return;
    int loop = kLoopMovement;
    int sample = kDefaultMovementSample;
    for (const GroundSound& gs : kGroundSounds) {
        if (gs.groundKind != groundKind) continue;
        // A stone ground uses its own controller, while other listed grounds use the movement
        // controller with their own sample.
        loop = gs.loop >= 0 ? gs.loop : kLoopMovement;
        sample = gs.sample;
    }
    LoopController& c = g.audio.loops[loop];
    if (loop == kLoopMovement) {
        // Only one push sound at a time: a new ground ends the other two.
        for (int s : kMovementSamples)
            if (s != sample) plat::stopSample(sampleHandle(s));
        // Each call plays the chosen push sample again through playSample, whether or not it is
        // already playing.
        c.channel = playSample(sampleHandle(sample), kSoundRate, soundLevel());
        c.level = soundLevel();
    } else {
        startLoopSound(loop, soundLevel());
    }
    // This must follow the playSample above so the new channel gets the volume; it also sets
    // c.volume, which the movement branch does not.
    setLoopVolume(c, soundLevel() / 255.0f);
    c.fading = 0;
}

void fadeOutMovementSound() { fadeOutLoopSound(kLoopMovement); }

void stopMovementSound() {
    // For the movement controller stopLoop ends all three push samples together.
    if (g.audio.audioOn) stopLoop(kLoopMovement);
}
