// The platform sound layer on a loopback device: WAV loading, channel volume
// and rate as heard in the mix, playback limits, the music decoders with
// looping, pause and resume, and the Ogg Vorbis encoder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/encoders.h"
#include "platform/files.h"
#include "tests/audio_fixture.h"
#include "tests/project_fixture.h"

namespace {

class PlatformAudio : public ::testing::Test {
protected:
    TempInstall install;
    void SetUp() override { ASSERT_TRUE(plat::openAudio(true)); }
    void TearDown() override { plat::closeAudio(); }

    // A 441 Hz tone (50 samples a period at 22050 Hz) as a loaded sample.
    uint32_t toneSample(double seconds, int maxPlaybacks = 3, uint32_t flags = 0) {
        writeFileBytes("tone.wav", wav16(sineTone(int(seconds * 22050), 22050, 441.0, 16000), 1, 22050));
        return plat::loadSample("tone.wav", maxPlaybacks, flags);
    }
    uint32_t play(uint32_t sample, float volume = 1.0f, int rate = 22050) {
        uint32_t ch = plat::sampleChannel(sample);
        plat::setChannelVolume(ch, volume);
        plat::setChannelRate(ch, rate);
        plat::playChannel(ch);
        return ch;
    }
};

}  // namespace

// Each bad case below is a copy of good16 with one field of its canonical 44-byte WAV header
// changed or cut, so only that field differs from a file that loads.
TEST_F(PlatformAudio, LoadsPcmWavsAndRefusesDamagedOnes) {
    std::vector<uint8_t> good16 = wav16(sineTone(2000, 11025, 300.0, 8000), 1, 11025);
    std::vector<uint8_t> stereo16 = wav16(sineTone(2000, 44100, 300.0, 8000), 2, 44100);
    std::vector<uint8_t> mono8 = wav8(std::vector<uint8_t>(3000, 128), 1, 8000);
    std::vector<uint8_t> truncatedData = good16;
    truncatedData.resize(good16.size() / 2);   // the data chunk claims more than is there
    std::vector<uint8_t> notRiff = good16;
    std::memcpy(notRiff.data(), "RIFX", 4);
    std::vector<uint8_t> floatFormat = good16;
    // Offset 20 is the format tag, 22 the channel count, 24 the sample rate and 34 the bits per
    // sample; each is set to a value the loader must reject.
    floatFormat[20] = 3;
    std::vector<uint8_t> bits24 = good16;
    bits24[34] = 24;
    std::vector<uint8_t> threeChannels = good16;
    threeChannels[22] = 3;
    std::vector<uint8_t> zeroRate = good16;
    std::memset(&zeroRate[24], 0, 4);
    std::vector<uint8_t> noData(good16.begin(), good16.begin() + 36);
    std::vector<uint8_t> headerOnly(good16.begin(), good16.begin() + 20);
    std::vector<uint8_t> hugeFmt = good16;
    // Bytes 16 and 19 make the fmt chunk size 0x7F0000FF, far past the end of the file, so a
    // reader that trusted it would run beyond the data.
    hugeFmt[16] = 0xFF;
    hugeFmt[19] = 0x7F;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool loads;
    } cases[] = {
        {"16-bit mono", good16, true},          {"16-bit stereo", stereo16, true},
        {"8-bit mono", mono8, true},            {"short data chunk", truncatedData, true},
        {"not RIFF", notRiff, false},           {"float samples", floatFormat, false},
        {"24 bits", bits24, false},             {"three channels", threeChannels, false},
        {"rate 0", zeroRate, false},            {"no data chunk", noData, false},
        {"cut in the header", headerOnly, false}, {"format chunk past the end", hugeFmt, false},
        {"empty file", {}, false},
    };
    // The same file name is reused for every case, and freeSample also receives handle 0 for
    // refused files, so freeing 0 must do nothing.
    for (const Case& c : cases) {
        writeFileBytes("s.wav", c.bytes);
        uint32_t h = plat::loadSample("s.wav", 3, 0);
        EXPECT_EQ(c.loads, h != 0) << c.name;
        plat::freeSample(h);
    }
    EXPECT_EQ(0u, plat::loadSample("missing.wav", 3, 0));
    // Handle 0 stands for a failed load, so every call that takes a sample must tolerate it.
    EXPECT_EQ(0u, plat::sampleChannel(0));
}

TEST_F(PlatformAudio, PlayedSampleIsHeardAtItsVolume) {
    uint32_t s = toneSample(1.0);
    ASSERT_NE(0u, s);
    // Nothing has been played yet; 64 is the noise floor used by every silence check in these
    // tests.
    EXPECT_LT(leftPeak(renderMix(2205)), 64) << "silence before anything plays";
    uint32_t ch = play(s);
    int full = leftPeak(renderMix(4410));
    EXPECT_GT(full, 4000);
    plat::stopChannel(ch);

    // The channel's volume and the global sample volume multiply.
    struct Case {
        float channel;
        int global;
        double ratio;
    } cases[] = {{0.5f, 10000, 0.5}, {1.0f, 5000, 0.5}, {0.5f, 5000, 0.25}, {1.0f, 0, 0.0}};
    for (const Case& c : cases) {
        plat::setSampleVolume(c.global);
        uint32_t h = play(s, c.channel);
        int peak = leftPeak(renderMix(4410));
        EXPECT_NEAR(c.ratio * full, peak, 0.04 * full + 64) << c.channel << " " << c.global;
        plat::stopChannel(h);
    }
}

TEST_F(PlatformAudio, RateAboveTheSampleRateRaisesPitchAndShortensTheSound) {
    uint32_t s = toneSample(0.5);
    ASSERT_NE(0u, s);
    uint32_t ch = play(s, 1.0f, 22050);
    // At 44100 frames a second, which the 0.2 s comment implies for 8820 frames, a 441 Hz tone
    // crosses zero twice a period: 2 × 441 × 0.2 = 176.4.
    int normal = leftZeroCrossings(renderMix(8820));
    EXPECT_NEAR(2 * 441 / 5, normal, 6);   // 441 Hz for 0.2 s
    plat::stopChannel(ch);

    ch = play(s, 1.0f, 44100);
    int doubled = leftZeroCrossings(renderMix(8820));
    EXPECT_NEAR(2 * normal, doubled, 8);
    // 0.5 s of sample at double speed is over after 0.25 s.
    renderMix(2205 + 441);
    // At double rate 8820 + 2646 = 11466 frames have been mixed, past the 11025 frames (0.25 s)
    // that 0.5 s of sample lasts.
    EXPECT_FALSE(plat::channelPlaying(ch));

    ch = play(s, 1.0f, 22050);
    renderMix(13230);
    // 13230 frames is 0.3 s, still inside the 0.5 s tone at its own rate.
    EXPECT_TRUE(plat::channelPlaying(ch)) << "at its own rate it still plays after 0.3 s";
}

TEST_F(PlatformAudio, BusyPlaybacksGiveWayOldestFirst) {
    uint32_t one = toneSample(1.0, 1);
    uint32_t a = play(one);
    // With maxPlaybacks 1, asking again hands back the busy channel, and the check below shows it
    // is stopped when handed back.
    uint32_t b = plat::sampleChannel(one);
    EXPECT_EQ(a, b) << "a single playback is replaced";
    EXPECT_FALSE(plat::channelPlaying(b)) << "and starts again from the beginning when played";

    uint32_t two = toneSample(1.0, 2);
    uint32_t first = play(two);
    // The 100 mixed frames give the two playbacks different start times, so "oldest" is well
    // defined.
    renderMix(100);
    uint32_t second = play(two);
    EXPECT_NE(first, second);
    EXPECT_EQ(first, plat::sampleChannel(two)) << "the one that started longest ago";
    // Replaying first makes it the newest start, so second becomes the oldest and is chosen next.
    plat::playChannel(first);
    EXPECT_EQ(second, plat::sampleChannel(two));
    plat::playChannel(second);
    // A stopped channel is preferred over the oldest busy one.
    plat::stopChannel(first);
    EXPECT_EQ(first, plat::sampleChannel(two)) << "a stopped playback is free";
}

TEST_F(PlatformAudio, LoopingSampleKeepsPlaying) {
    // A 0.1 s tone looped through 22050 frames (0.5 s) must wrap several times; only the last 2000
    // values are checked for sound.
    uint32_t looping = toneSample(0.1, 1, plat::kSampleLoop);
    uint32_t ch = play(looping);
    std::vector<int16_t> mix = renderMix(22050);
    EXPECT_TRUE(plat::channelPlaying(ch));
    EXPECT_GT(leftPeak(std::vector<int16_t>(mix.end() - 2000, mix.end())), 4000);
    // Stopping by sample handle also stops the channel that was playing it.
    plat::stopSample(looping);
    EXPECT_FALSE(plat::channelPlaying(ch));
}

TEST_F(PlatformAudio, PauseSilencesEverythingUntilResumed) {
    uint32_t s = toneSample(0.2, 1, plat::kSampleLoop);
    uint32_t ch = play(s);
    writeFileBytes("m.ogg", oggTone(0.5, 22050, 300.0));
    ASSERT_TRUE(plat::openMusic("m.ogg", true));
    plat::playMusic();
    // Pause comes after both sources have started, and the following checks show it silences the
    // mix without clearing either one's playing state.
    plat::pauseAudio();
    EXPECT_LT(leftPeak(renderMix(4410)), 64);
    EXPECT_TRUE(plat::channelPlaying(ch)) << "a paused channel still counts as playing";
    EXPECT_TRUE(plat::musicPlaying());
    plat::resumeAudio();
    // Both sources resume from the paused state without being started again.
    EXPECT_GT(leftPeak(renderMix(4410)), 4000);
}

TEST_F(PlatformAudio, OggMusicStreamsLoopsAndEnds) {
    writeFileBytes("once.ogg", oggTone(0.5, 22050, 300.0));
    ASSERT_TRUE(plat::openMusic("once.ogg", false));
    plat::playMusic();
    EXPECT_TRUE(plat::musicPlaying());
    // 11025 frames is 0.25 s, inside the 0.5 s stream; the next 22050 bring the total to 0.75 s,
    // past its end.
    EXPECT_GT(leftPeak(renderMix(11025)), 2000);
    renderMix(22050);
    EXPECT_FALSE(plat::musicPlaying()) << "without looping the stream ends";

    ASSERT_TRUE(plat::openMusic("once.ogg", true));
    plat::playMusic();
    std::vector<int16_t> mix = renderMix(3 * kMixRate);
    EXPECT_TRUE(plat::musicPlaying());
    // 3 s of mixing covers about six passes of the 0.5 s stream, so sound in the last 8820 frames
    // shows looping.
    EXPECT_GT(leftPeak(std::vector<int16_t>(mix.end() - 8820, mix.end())), 2000) << "heard again after 3 s";

    // The mixer ramps a gain change over its first few hundred samples.
    plat::setStreamVolume(0);
    mix = renderMix(8820);
    // Only the second half of the window is checked, leaving out the ramp from the previous gain.
    EXPECT_LT(leftPeak(std::vector<int16_t>(mix.end() - 4410, mix.end())), 64);
    plat::stopMusic();
    EXPECT_FALSE(plat::musicPlaying());
}

TEST_F(PlatformAudio, MusicDecoderChosenByContentAndBadFilesRefused) {
    std::vector<uint8_t> ogg = oggTone(0.3, 22050, 300.0);
    std::vector<uint8_t> hidden = ogg;
    // Overwriting the first 13 bytes removes the Ogg capture pattern while the rest of the stream
    // stays intact; cut keeps only 60 bytes.
    std::memcpy(hidden.data(), "PR_HZAPF_NDWS", 13);
    std::vector<uint8_t> cut(ogg.begin(), ogg.begin() + 60);
    std::string text = "not a sound at all, just some words of text";
    struct Case {
        const char* path;
        std::vector<uint8_t> bytes;
        bool opens;
    } cases[] = {
        {"silent.mp3", silentMp3(40), true},
        {"ogg_named.mp3", ogg, true},
        {"mp3_named.ogg", silentMp3(40), true},
        {"hidden.kzm", hidden, false},
        {"hidden.ogg", hidden, false},
        {"cut.ogg", cut, false},
        {"text.mp3", std::vector<uint8_t>(text.begin(), text.end()), false},
        {"empty.ogg", {}, false},
    };
    // The names pair Ogg and MP3 content with the wrong extension, so passing cases show the
    // decoder is chosen from the bytes.
    for (const Case& c : cases) {
        writeFileBytes(c.path, c.bytes);
        EXPECT_EQ(c.opens, plat::openMusic(c.path, true)) << c.path;
        plat::playMusic();
        // After a refused open musicPlaying must be false even though the previous case left a
        // stream playing, so a failed open leaves no stream to play.
        EXPECT_EQ(c.opens, plat::musicPlaying()) << c.path;
        renderMix(4410);
    }
    EXPECT_FALSE(plat::openMusic("missing.ogg", true));

    // The silent MP3 decodes to silence and loops on.
    ASSERT_TRUE(plat::openMusic("silent.mp3", true));
    plat::playMusic();
    // Two seconds of silent MP3 is mixed; staying playing afterwards shows it loops rather than
    // ends.
    EXPECT_LT(leftPeak(renderMix(2 * kMixRate)), 64);
    EXPECT_TRUE(plat::musicPlaying());
}

TEST_F(PlatformAudio, EveryCallIsHarmlessWithoutADevice) {
    writeFileBytes("t.wav", wav16(sineTone(2000, 22050, 441.0, 8000), 1, 22050));
    writeFileBytes("m.ogg", oggTone(0.2, 22050, 300.0));
    // TearDown calls closeAudio again, so a second close must be harmless; handles 1 and 17 below
    // were never loaded.
    plat::closeAudio();
    EXPECT_FALSE(plat::audioOpen());
    EXPECT_EQ(0u, plat::loadSample("t.wav", 3, 0));
    EXPECT_EQ(0u, plat::sampleChannel(1));
    plat::setChannelVolume(17, 1.0f);
    plat::setChannelRate(17, 44100);
    plat::playChannel(17);
    EXPECT_FALSE(plat::channelPlaying(17));
    plat::stopSample(1);
    EXPECT_FALSE(plat::openMusic("m.ogg", true));
    plat::playMusic();
    plat::updateAudio();
    EXPECT_FALSE(plat::musicPlaying());
    plat::pauseAudio();
    plat::resumeAudio();
    int16_t out[8];
    // Four frames of two interleaved channels fill the eight values; false means nothing was
    // rendered without a device.
    EXPECT_FALSE(plat::renderLoopback(out, 4));
}

// No fixture is used: encoding runs without an audio device.
TEST(PlatformAudioEncoder, OggVorbisIsDeterministicAndChecksItsInput) {
    std::vector<int16_t> pcm = sineTone(8000, 22050, 500.0, 10000);
    std::vector<uint8_t> a, b;
    ASSERT_TRUE(plat::encodeOggVorbis(pcm.data(), pcm.size(), 1, 22050, 0.3f, a));
    ASSERT_TRUE(plat::encodeOggVorbis(pcm.data(), pcm.size(), 1, 22050, 0.3f, b));
    // Two encodes of the same input with the same quality give byte-identical output.
    EXPECT_EQ(a, b);
    ASSERT_GT(a.size(), 100u);
    // An Ogg page starts with "OggS", stream structure version 0 and header type 2, which marks
    // the first page of a stream.
    EXPECT_EQ(0, std::memcmp(a.data(), "OggS\0\x02", 6));

    std::vector<uint8_t> out;
    EXPECT_FALSE(plat::encodeOggVorbis(nullptr, 10, 1, 22050, 0.3f, out));
    EXPECT_FALSE(plat::encodeOggVorbis(pcm.data(), pcm.size(), 0, 22050, 0.3f, out));
    EXPECT_FALSE(plat::encodeOggVorbis(pcm.data(), pcm.size(), 1, 0, 0.3f, out));
    // The same out vector passes through three refused calls, so none of them may write to it.
    EXPECT_TRUE(out.empty());
}
