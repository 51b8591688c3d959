// The game's sound rules: global volume formulas, distance volume, playing
// samples (levels, limits, the play screen's fade), the sample table's
// exceptions, looping-sound controllers, and music track selection with the
// built-in tracks exposed only while they play. Mixed on a loopback device.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/scramble.h"
#include "game/services/audio.h"
#include "game/state/state.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "tests/audio_fixture.h"
#include "tests/project_fixture.h"

namespace {

// This id becomes the active project, so projectFilePath(kProject, ...) names the folder that the
// music tests expect to be searched.
constexpr uint32_t kProject = 7;

// Value-initialises each global the sound code reads, so that state left by one test cannot carry
// into the next.
void resetAudioState() {
    g.audio = AudioState{};
    g.settings = Settings{};
    g.music = MusicTracks{};
    g.project.activeProjectId = kProject;
}


// The TempInstall member is built before SetUp runs, so the samples are written into its working
// folder. If writing the samples or starting the device fails, ASSERT ends the test. TearDown
// stops the device before it resets the state.
class AudioPlay : public ::testing::Test {
protected:
    TempInstall install;
    void SetUp() override {
        resetAudioState();
        ASSERT_TRUE(writeToneSamples());
        ASSERT_TRUE(startAudio(true));
    }
    void TearDown() override {
        stopAudio();
        resetAudioState();
    }
};

}  // namespace

// The expected values fit 10000 x (180 - a) / 180, truncated and clamped to the range 0..10000.
// For example, a = 60 gives 6666.67, which becomes 6666, and a = 179 gives 55. A negative
// attenuation gives full volume.
TEST(AudioVolume, AttenuationAndMusicLevelFormulas) {
    struct Attenuated {
        int attenuation, volume;
    } attenuated[] = {{0, 10000}, {1, 9944}, {60, 6666}, {90, 5000}, {179, 55}, {180, 0}, {200, 0}, {-18, 10000}};
    for (const Attenuated& c : attenuated) EXPECT_EQ(c.volume, attenuationVolume(c.attenuation)) << c.attenuation;

    // Level 63 is full volume and 64 is clamped to it. Other levels scale by level/63, and the
    // attenuation factor follows. For example, level 32 gives 5079, and level 32 with attenuation
    // 45 gives 5079 x 135/180 = 3809.25, which becomes 3809. Levels of 0 or below are silent.
    struct Music {
        int level, attenuation, volume;
    } music[] = {{63, 0, 10000}, {64, 0, 10000}, {32, 0, 5079}, {32, 45, 3809}, {10, 0, 1587},
                 {63, 90, 5000}, {0, 0, 0},      {63, 180, 0},  {-5, 0, 0}};
    for (const Music& c : music) EXPECT_EQ(c.volume, musicLevelVolume(c.level, c.attenuation)) << c.level << " " << c.attenuation;
}

TEST(AudioVolume, DistanceVolumeFallsBySoundLevelPerCell) {
    resetAudioState();
    g.audio.listenerX = 300;
    g.audio.listenerY = 300;
    // The listener stands at pixel (300, 300), which is cell (10, 10), so each cell is 30 px. The
    // volume is soundLevel x (100 - cells x falloff)/100, truncated and not clamped. For example,
    // 26 cells at falloff 4 gives 252 x -4/100, which becomes -10.
    struct Case {
        int soundLevel, cellX, cellY;
        float falloff;
        int volume;
    } cases[] = {
        {252, 10, 10, 1.0f, 252},    // at the character
        {252, 13, 14, 1.0f, 239},    // 150 px = 5 cells: 95 x 2.52
        {252, 13, 14, 2.0f, 226},    // twice the falloff: 90 x 2.52
        {252, 7, 6, 1.0f, 239},      // the same distance up and to the left
        {100, 13, 14, 1.0f, 95},
        {252, 35, 10, 4.0f, 0},      // 25 cells at falloff 4 = 100/f
        {252, 36, 10, 4.0f, -10},
        {0, 10, 10, 1.0f, 0},
    };
    for (const Case& c : cases) {
        g.settings.soundLevel = c.soundLevel;
        EXPECT_EQ(c.volume, distanceVolume(c.cellX, c.cellY, c.falloff)) << c.cellX << "," << c.cellY << " f" << c.falloff;
    }
}

// The test stops the device SetUp started, spoils some files, then starts it again so the load
// sees them. Sample 5 is deleted, sample 6 is cut down to 6 bytes, and sample 118 is valid but
// outside the loaded range. Unloaded and out-of-range indices all play nothing. Attenuation 90
// gives a stream volume of 5000, and attenuation 45 gives 10000 x 135/180 = 7500.
TEST_F(AudioPlay, StartLoadsTheTableAndAppliesTheGlobalVolumes) {
    stopAudio();
    plat::deleteFile(samplePath(5));
    writeFileBytes(samplePath(6), std::vector<uint8_t>{'R', 'I', 'F', 'F', 1, 2});
    writeFileBytes(samplePath(118), wav16(sineTone(100, 22050, 441.0, 1000), 1, 22050));
    g.settings.musicAttenuation = 90;
    g.settings.soundAttenuation = 45;
    ASSERT_TRUE(startAudio(true));
    EXPECT_NE(0u, g.audio.samples[0]);
    EXPECT_NE(0u, g.audio.samples[117]);
    EXPECT_EQ(0u, g.audio.samples[5]) << "missing file";
    EXPECT_EQ(0u, g.audio.samples[6]) << "damaged file";
    EXPECT_EQ(0u, g.audio.samples[118]) << "118 and 119 are never loaded";
    EXPECT_EQ(0u, playSound(5));
    EXPECT_EQ(0u, playSound(6));
    EXPECT_EQ(0u, playSound(-1));
    EXPECT_EQ(0u, playSound(500));
    EXPECT_EQ(5000, g.audio.streamVolume);
    EXPECT_EQ(7500, g.audio.sampleVolume);

    // The single extra entry comes from wa00.wav. Loading the same path again returns its existing
    // index. A missing file still takes the next index, with an empty handle.
    EXPECT_EQ(1, g.audio.extraSampleCount);
    EXPECT_NE(0u, g.audio.extraSamples[0]);
    EXPECT_EQ(0, loadExtraSample("data\\sounds\\wa00.wav")) << "the same file keeps its entry";
    EXPECT_EQ(1, loadExtraSample("data\\sounds\\wa01.wav"));
    EXPECT_EQ(0u, g.audio.extraSamples[1]) << "missing, yet its index is kept";
    EXPECT_EQ(2, g.audio.extraSampleCount);
    EXPECT_NE(0u, playExtraSample(0, kSoundRate, 200));

    // The music level is combined with the attenuation already set. resetMusicVolume goes back to
    // the attenuation alone.
    setMusicLevel(32);
    EXPECT_EQ(2539, g.audio.streamVolume);   // trunc(0.5 x 5079)
    resetMusicVolume();
    EXPECT_EQ(5000, g.audio.streamVolume);
}

// 2205 frames are 50 ms at the mix rate. The render of two quarter seconds that follows lets the
// quarter-second tone end before the next measurement.
TEST_F(AudioPlay, PlayedSoundIsHeardAndVolumeAbove255IsFull) {
    EXPECT_NE(0u, playSound(0));
    EXPECT_GT(leftPeak(renderMix(2205)), 4000);
    renderMix(kQuarterSecond * 2);

    uint32_t ch = playSoundAtVolume(0, 255);
    int full = leftPeak(renderMix(2205));
    plat::stopChannel(ch);
    // Volumes above 255 are clamped to a channel volume of 1.0, so the peak must match the one
    // measured at 255 to within 2%.
    ch = playSoundAtVolume(0, 1000);
    EXPECT_FLOAT_EQ(1.0f, plat::channelVolume(ch));
    EXPECT_NEAR(full, leftPeak(renderMix(2205)), 0.02 * full);
    plat::stopChannel(ch);

    // The global sample volume from the sound attenuation halves it.
    g.settings.soundAttenuation = 90;
    // The new attenuation only takes effect through resetSoundVolume. Attenuation 90 gives 5000 of
    // 10000, which halves the peak, with a 4% tolerance.
    resetSoundVolume();
    playSoundAtVolume(0, 255);
    EXPECT_NEAR(full / 2, leftPeak(renderMix(2205)), 0.04 * full);
}

TEST_F(AudioPlay, SilentVolumesStartNothing) {
    g.settings.soundLevel = 0;
    EXPECT_EQ(0u, playSound(0));
    EXPECT_EQ(0u, playSoundAtVolume(0, 0));
    EXPECT_EQ(0u, playSoundAtVolume(0, -20));
    // 64 is the same threshold as the fixture's noise floor.
    EXPECT_LT(leftPeak(renderMix(2205)), 64);

    // At 100/f cells from the character the distance volume reaches 0.
    g.settings.soundLevel = 252;
    g.audio.listenerX = 0;
    g.audio.listenerY = 0;
    // The listener is at pixel (0, 0), so cell n on either axis is n cells away. The silent cell
    // is 100/f; for example, f = 20 gives 5. The rate variant is placed three cells farther out
    // and must also be silent. One cell nearer at f = 20 leaves 20% of 252, which is heard.
    struct Case {
        float falloff;
        int silentCell;
    } cases[] = {{1.0f, 100}, {4.0f, 25}, {2.0f, 50}, {20.0f, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(0u, playSoundAtCell(2, c.silentCell, 0, c.falloff)) << c.falloff;
        EXPECT_EQ(0u, playSoundAtCellWithRate(2, 0, c.silentCell + 3, 30000, c.falloff)) << c.falloff;
        uint32_t ch = playSoundAtCell(2, c.silentCell - 1, 0, c.falloff);
        EXPECT_NE(0u, ch) << "one cell nearer is heard, f " << c.falloff;
        plat::stopChannel(ch);
    }
}

TEST_F(AudioPlay, PlayScreenFadeScalesEveryVolume) {
    // With the fade on, the volume is fade/255 x volume, truncated. A fade level of 0 drives every
    // volume to 0, so no channel starts.
    g.audio.onPlayScreen = 1;
    g.audio.playFadeLevel = 128;
    uint32_t ch = playSoundAtVolume(0, 200);   // trunc(128 / 255 x 200) = 100
    EXPECT_FLOAT_EQ(100 / 255.0f, plat::channelVolume(ch));
    g.audio.playFadeLevel = 0;
    EXPECT_EQ(0u, playSoundAtVolume(1, 200));
    g.audio.onPlayScreen = 0;
    ch = playSoundAtVolume(1, 200);
    EXPECT_FLOAT_EQ(200 / 255.0f, plat::channelVolume(ch)) << "the fade applies only on the play screen";
}

// Each case plays the sample as many times as it has playbacks and expects distinct channels.
// After two quarter seconds, only looping samples are still playing. stopSample clears the
// sample's channels so the next case starts empty.
TEST_F(AudioPlay, SampleTableSetsPlaybacksAndLooping) {
    struct Case {
        int sample, playbacks;
        bool loops;
    } cases[] = {{0, 3, false}, {4, 1, true},   {14, 3, true},  {54, 6, false},
                 {106, 1, false}, {116, 1, false}, {117, 1, true}, {73, 1, true}};
    for (const Case& c : cases) {
        std::vector<uint32_t> channels;
        for (int i = 0; i < c.playbacks; ++i) channels.push_back(playSound(c.sample));
        for (int i = 0; i < c.playbacks; ++i)
            for (int j = 0; j < i; ++j) EXPECT_NE(channels[i], channels[j]) << c.sample;
        // One more play than it has playbacks replaces the oldest.
        EXPECT_EQ(channels[0], playSound(c.sample)) << c.sample;
        renderMix(2 * kQuarterSecond);
        EXPECT_EQ(c.loops, plat::channelPlaying(channels[0])) << c.sample;
        plat::stopSample(g.audio.samples[c.sample]);
    }
}

TEST_F(AudioPlay, RateDoublesThePitch) {
    // The first play is at the sample's own rate of 22050. At 44100 the same samples run twice as
    // fast, so over 4410 frames there should be about twice the roughly 88 crossings, within 6.
    uint32_t ch = playSample(g.audio.samples[0], 22050, 255);
    int normal = leftZeroCrossings(renderMix(4410));
    plat::stopChannel(ch);
    playSoundAtCellWithRate(0, 0, 0, 44100, 1.0f);
    int doubled = leftZeroCrossings(renderMix(4410));
    EXPECT_NEAR(2 * normal, doubled, 6);
}

// While loopingSoundsOn is 0, stopLoopingSounds does nothing. Once it is set, it silences plain,
// extra and controller channels alike, then clears the flag and the controller's channel.
TEST_F(AudioPlay, StopLoopingSoundsStopsEverySampleOnlyWhileOn) {
    uint32_t looping = playSound(4);
    uint32_t plain = playSound(0);
    uint32_t extra = playExtraSample(0, kSoundRate, 255);
    stopLoopingSounds();
    EXPECT_TRUE(plat::channelPlaying(looping)) << "looping sounds were not on";
    g.audio.loopingSoundsOn = 1;
    startLoopSound(kLoopBarrierField, 200);
    stopLoopingSounds();
    for (uint32_t ch : {looping, plain, extra, g.audio.loops[kLoopBarrierField].channel}) EXPECT_FALSE(plat::channelPlaying(ch));
    EXPECT_EQ(0, g.audio.loopingSoundsOn);
    EXPECT_EQ(0u, g.audio.loops[kLoopBarrierField].channel);
}

TEST_F(AudioPlay, LoopControllerStartsUpdatesAndFadesOut) {
    startLoopSound(kLoopBarrierField, 200);
    uint32_t ch = g.audio.loops[kLoopBarrierField].channel;
    ASSERT_TRUE(plat::channelPlaying(ch));
    EXPECT_FLOAT_EQ(200 / 255.0f, plat::channelVolume(ch));
    // A second start on the same controller keeps its channel and only changes the volume.
    startLoopSound(kLoopBarrierField, 100);
    EXPECT_EQ(ch, g.audio.loops[kLoopBarrierField].channel);
    EXPECT_FLOAT_EQ(100 / 255.0f, plat::channelVolume(ch));

    startLoopSound(kLoopBarrierField, 255);
    fadeOutLoopSound(kLoopBarrierField);
    // Each loopSoundsFrame lowers a fading controller by 0.2 of full volume.
    const float expected[] = {0.8f, 0.6f, 0.4f, 0.2f};
    for (float v : expected) {
        loopSoundsFrame();
        EXPECT_NEAR(v, plat::channelVolume(ch), 1e-5) << v;
        EXPECT_TRUE(plat::channelPlaying(ch));
    }
    // Silent on the fifth frame (or the sixth when the float steps leave a crumb), stopped on the next.
    int frames = 4;
    while (plat::channelPlaying(ch) && frames < 10) {
        loopSoundsFrame();
        ++frames;
    }
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 7);
    EXPECT_EQ(0u, g.audio.loops[kLoopBarrierField].channel);

    // Sample 55 fades ten times slower; asked for again it comes back.
    startLoopSound(kLoopIceSliding, 255);
    uint32_t slow = g.audio.loops[kLoopIceSliding].channel;
    fadeOutLoopSound(kLoopIceSliding);
    // Ten frames take off only 0.2, which is 0.02 per frame. Starting the sound again cancels the
    // fade and restores full volume.
    for (int i = 0; i < 10; ++i) loopSoundsFrame();
    EXPECT_NEAR(0.8f, plat::channelVolume(slow), 1e-4);
    startLoopSound(kLoopIceSliding, 255);
    EXPECT_FLOAT_EQ(1.0f, plat::channelVolume(slow));
    loopSoundsFrame();
    EXPECT_FLOAT_EQ(1.0f, plat::channelVolume(slow)) << "no longer fading";
}

TEST_F(AudioPlay, LevelControllersStopOnlyTheirOwnSample) {
    // Each controller starts at the given level or updates its volume if already running. A level
    // of 0 stops only that controller's channel and clears it, and a later nonzero level starts a
    // fresh channel.
    setLoopSoundLevel(kLoopHowlingWind, 200);
    setLoopSoundLevel(kLoopSoftWind, 150);
    setLoopSoundLevel(kLoopHazardWarning, 100);
    uint32_t a = g.audio.loops[kLoopHowlingWind].channel, b = g.audio.loops[kLoopSoftWind].channel,
             c = g.audio.loops[kLoopHazardWarning].channel;
    setLoopSoundLevel(kLoopSoftWind, 180);
    EXPECT_FLOAT_EQ(180 / 255.0f, plat::channelVolume(b));
    setLoopSoundLevel(kLoopHowlingWind, 0);
    EXPECT_FALSE(plat::channelPlaying(a));
    EXPECT_TRUE(plat::channelPlaying(b));
    EXPECT_TRUE(plat::channelPlaying(c));
    EXPECT_EQ(0u, g.audio.loops[kLoopHowlingWind].channel);
    setLoopSoundLevel(kLoopHowlingWind, 90);
    EXPECT_TRUE(plat::channelPlaying(g.audio.loops[kLoopHowlingWind].channel)) << "starts again";
}

TEST_F(AudioPlay, MovementSoundFollowsTheGround) {
    // A sound level of 204 gives 204/255 = 0.8. Ground kinds without a sample of their own fall
    // back to sample 4 on the movement controller.
    g.settings.soundLevel = 204;
    struct Case {
        int groundKind, loop, sample;
    } cases[] = {{9, kLoopHeavyStoneRolling, 58}, {12, kLoopLightStoneRolling, 52}, {4, kLoopIceSliding, 55}, {6, kLoopMovement, 86},
                 {7, kLoopMovement, 86}, {11, kLoopMovement, 86}, {8, kLoopMovement, 61}, {0, kLoopMovement, 4},
                 {1, kLoopMovement, 4},  {30, kLoopMovement, 4}};
    for (const Case& c : cases) {
        startMovementSound(c.groundKind);
        uint32_t ch = g.audio.loops[c.loop].channel;
        EXPECT_TRUE(plat::channelPlaying(ch)) << c.groundKind;
        EXPECT_FLOAT_EQ(0.8f, plat::channelVolume(ch)) << c.groundKind;
        EXPECT_EQ(0, g.audio.loops[c.loop].fading);
        // Each of these samples has a single playback: its channel is the one handed out again.
        EXPECT_EQ(plat::sampleChannel(g.audio.samples[c.sample]), ch) << c.groundKind;
        stopMovementSound();
        // Samples 58, 52 and 55 belong to other controllers, so they are stopped by hand to leave
        // nothing behind for the next case.
        for (int s : {58, 52, 55}) plat::stopSample(g.audio.samples[s]);
    }
}

TEST_F(AudioPlay, MovementFadeAndStopEndAllThreePushSounds) {
    // Starting the push sound on ground 6 must stop the 61 and 4 plays already running. The fade
    // then takes six frames to end both sample 86 and the sample-4 play started afterwards.
    uint32_t on61 = playSound(61);
    uint32_t on4 = playSound(4);
    startMovementSound(6);
    uint32_t on86 = g.audio.loops[kLoopMovement].channel;
    EXPECT_FALSE(plat::channelPlaying(on4)) << "one push sound at a time";
    EXPECT_FALSE(plat::channelPlaying(on61));
    on4 = playSound(4);
    fadeOutMovementSound();
    for (int i = 0; i < 5; ++i) loopSoundsFrame();
    EXPECT_TRUE(plat::channelPlaying(on86));
    loopSoundsFrame();
    for (uint32_t ch : {on4, on86}) EXPECT_FALSE(plat::channelPlaying(ch));

    // stopMovementSound ends the push sounds at once and clears the controller's channel.
    startMovementSound(8);
    uint32_t push = g.audio.loops[kLoopMovement].channel;
    on4 = playSound(4);
    stopMovementSound();
    EXPECT_FALSE(plat::channelPlaying(push));
    EXPECT_FALSE(plat::channelPlaying(on4));
    EXPECT_EQ(0u, g.audio.loops[kLoopMovement].channel);
}

namespace {

// A temporary installation with built-in tracks hidden as .kzm files with
// old file times, recorded by the start-up scan, and the project's music folder.
class AudioMusic : public AudioPlay {
protected:
    std::vector<uint8_t> ogg;
    plat::FileTimes before{};
    void SetUp() override {
        AudioPlay::SetUp();
        // A half-second 300 Hz tone. It serves both as the project's .ogg and as the body of every
        // hidden built-in track.
        ogg = oggTone(0.5, 22050, 300.0);
        // The start-up scan stops at the first missing track, so all of them are there.
        for (int track = 0; track < kMusicTrackCount; ++track) {
            std::vector<uint8_t> hidden = ogg;
            // Only the first kMusicHeaderSize bytes are swapped for the hidden header; the rest of
            // the encoded data is kept.
            std::memcpy(hidden.data(), kHiddenMusicHeader, kMusicHeaderSize);
            writeFileBytes(musicTrackPath(track, "kzm"), hidden);
            // Both times, in nanoseconds, are set to the same old value. This lets the test notice
            // if a file is rewritten while it is exposed and hidden again.
            plat::FileTimes old{1500000000LL * 1000000000LL, 1500000000LL * 1000000000LL};
            ASSERT_TRUE(plat::setFileTimes(musicTrackPath(track, "kzm"), old));
        }
        // Track 3's times are read before the scan so that expectAllHidden can compare against
        // them.
        ASSERT_TRUE(plat::getFileTimes(musicTrackPath(3, "kzm"), before));
        scanMusicTracks(g.music);
        ASSERT_TRUE(plat::makeFolder(projectFilePath(kProject, "music")));
    }
    void writeProjectTrack(const char* name, const std::vector<uint8_t>& bytes) {
        writeFileBytes(projectFilePath(kProject, name), bytes);
    }
    // Every built-in track is hidden and keeps its recorded times.
    void expectAllHidden() {
        // No .ogg file may remain and no exposed flag may be set for any track. Only track 3, the
        // one most tests play, also has its times and header checked.
        for (int track = 0; track < kMusicTrackCount; ++track) {
            EXPECT_FALSE(plat::fileExists(musicTrackPath(track, "ogg"))) << track;
            EXPECT_FALSE(g.music.exposed[track]) << track;
        }
        plat::FileTimes after{};
        ASSERT_TRUE(plat::getFileTimes(musicTrackPath(3, "kzm"), after));
        EXPECT_EQ(before.modifyNs, after.modifyNs);
        std::vector<uint8_t> bytes = readFileBytes(musicTrackPath(3, "kzm"));
        ASSERT_GE(bytes.size(), size_t(kMusicHeaderSize));
        EXPECT_EQ(0, std::memcmp(bytes.data(), kHiddenMusicHeader, kMusicHeaderSize));
    }
};

}  // namespace

// The steps delete the preferred file one at a time, so each step shows the next choice: project
// .mp3, then project .ogg, then the built-in track. projectTrack is 1 only for project files.
TEST_F(AudioMusic, ProjectMp3ThenProjectOggThenBuiltInTrack) {
    writeProjectTrack("music\\k03.mp3", silentMp3(40));
    writeProjectTrack("music\\k03.ogg", ogg);
    struct Step {
        const char* removeFirst;
        std::string file;
        uint8_t projectTrack;
    } steps[] = {
        {nullptr, projectFilePath(kProject, "music\\k03.mp3"), 1},
        {"music\\k03.mp3", projectFilePath(kProject, "music\\k03.ogg"), 1},
        {"music\\k03.ogg", musicTrackPath(3, "ogg"), 0},
    };
    for (const Step& s : steps) {
        if (s.removeFirst) plat::deleteFile(projectFilePath(kProject, s.removeFirst));
        playMusicTrack(3);
        EXPECT_EQ(s.file, g.audio.musicFile);
        EXPECT_EQ(3, g.audio.currentTrack);
        EXPECT_EQ(s.projectTrack, g.audio.projectTrack);
        EXPECT_TRUE(plat::musicPlaying());
        // A second of mixing outlasts the half-second .ogg, so it is still playing only if it
        // loops.
        renderMix(kMixRate);
        EXPECT_TRUE(plat::musicPlaying()) << "loops past its end: " << s.file;
        EXPECT_EQ(s.projectTrack == 0, plat::fileExists(musicTrackPath(3, "ogg"))) << "exposed only when built in";
        // Stopping sets currentTrack to -1 and hides the built-in file again.
        stopMusic();
        EXPECT_FALSE(plat::musicPlaying());
        EXPECT_EQ(-1, g.audio.currentTrack);
        expectAllHidden();
    }
}

TEST_F(AudioMusic, ProjectFilesServeOnlyTracksOneToTen) {
    writeProjectTrack("music\\k00.mp3", silentMp3(40));
    // The menu track plays the built-in track 0 even though a project k00.mp3 exists.
    playMusicTrack(kMenuTrack);
    EXPECT_EQ(std::string(musicTrackPath(0, "ogg")), g.audio.musicFile);
    EXPECT_EQ(0, g.audio.projectTrack);
    // A new track stops the old one first, hiding it again.
    playMusicTrack(14);
    EXPECT_FALSE(plat::fileExists(musicTrackPath(0, "ogg")));
    EXPECT_TRUE(g.music.exposed[14]);
    // Shutting the device down also leaves every track hidden.
    stopAudio();
    EXPECT_EQ(0, g.audio.audioOn);
    expectAllHidden();
}

TEST_F(AudioMusic, UndecodableOrMissingTracksPlayNothingAndLeaveNothingExposed) {
    // A damaged project MP3 gives way to the next choice.
    writeProjectTrack("music\\k03.mp3", std::vector<uint8_t>(500, 0x55));
    // The project has no k03.ogg here, so a damaged .mp3 falls through to the built-in track.
    playMusicTrack(3);
    EXPECT_EQ(std::string(musicTrackPath(3, "ogg")), g.audio.musicFile);
    EXPECT_TRUE(plat::musicPlaying());

    // Track 5 exists in no form: the previous music stops and nothing plays.
    plat::deleteFile(musicTrackPath(5, "kzm"));
    playMusicTrack(5);
    EXPECT_FALSE(plat::musicPlaying());
    EXPECT_EQ(-1, g.audio.currentTrack);
    expectAllHidden();

    // A built-in track that does not decode is hidden again at once.
    std::vector<uint8_t> broken(ogg.begin(), ogg.begin() + 40);
    std::memcpy(broken.data(), kHiddenMusicHeader, kMusicHeaderSize);
    writeFileBytes(musicTrackPath(14, "kzm"), broken);
    playMusicTrack(14);
    EXPECT_FALSE(plat::musicPlaying());
    EXPECT_EQ(-1, g.audio.currentTrack);
    EXPECT_FALSE(plat::fileExists(musicTrackPath(14, "ogg")));
    EXPECT_FALSE(g.music.exposed[14]);
}

TEST_F(AudioMusic, IntroMusicPlaysOnceAtTheMusicLevel) {
    // With the default attenuation, level 32 gives 10000 x 32/63, which becomes 5079.
    g.settings.musicLevel = 32;
    startIntroMusic(3);
    EXPECT_EQ(5079, g.audio.streamVolume);
    EXPECT_TRUE(plat::fileExists(musicTrackPath(3, "ogg")));
    EXPECT_TRUE(plat::musicPlaying());
    EXPECT_GT(leftPeak(renderMix(4410)), 500);
    // After another second, the half-second track has ended and has not restarted.
    renderMix(kMixRate);
    EXPECT_FALSE(plat::musicPlaying()) << "the intro track does not loop";
    stopMusic();
    expectAllHidden();
}

TEST_F(AudioMusic, NothingHappensWithoutADevice) {
    // With the device off, every call must be a no-op. The looping and play-screen flags are set
    // so their branches are reached too. The stream volume 1234 must survive unchanged, no
    // controller may hold a channel, and nothing may be exposed.
    stopAudio();
    ASSERT_EQ(0, g.audio.audioOn);
    g.audio.loopingSoundsOn = 1;
    g.audio.onPlayScreen = 1;
    EXPECT_EQ(0u, playSample(1, 22050, 255));
    EXPECT_EQ(0u, playSound(0));
    EXPECT_EQ(0u, playSoundAtVolume(0, 255));
    EXPECT_EQ(0u, playSoundAtCell(0, 0, 0, 1.0f));
    EXPECT_EQ(0u, playSoundAtCellWithRate(0, 0, 0, 44100, 1.0f));
    EXPECT_EQ(-1, loadExtraSample("data\\sounds\\wa00.wav"));
    EXPECT_EQ(0u, playExtraSample(0, 22050, 255));
    startLoopSound(kLoopBarrierField, 200);
    setLoopSoundLevel(kLoopHowlingWind, 200);
    fadeOutLoopSound(kLoopBarrierField);
    loopSoundsFrame();
    startMovementSound(6);
    fadeOutMovementSound();
    stopMovementSound();
    stopLoopingSounds();
    for (const LoopController& c : g.audio.loops) EXPECT_EQ(0u, c.channel);
    g.audio.streamVolume = 1234;
    setMusicLevel(10);
    resetMusicVolume();
    resetSoundVolume();
    EXPECT_EQ(1234, g.audio.streamVolume);
    playMusicTrack(3);
    startIntroMusic(14);
    updateMusic();
    pauseAllSound();
    resumeAllSound();
    EXPECT_EQ(-1, g.audio.currentTrack);
    EXPECT_FALSE(plat::musicPlaying());
    stopMusic();
    expectAllHidden();
}
