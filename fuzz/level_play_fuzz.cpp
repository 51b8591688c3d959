// A level text imported into the project and then played. The input is a
// level text, optionally followed by a zero byte and damage records of six
// bytes each (object index, word index 0-53 of its 216-byte record, a 32-bit
// little-endian value) that are written over the saved object table, as a
// damaged or hand-edited object file would hold them. An accepted level is
// started the way the game starts it and played for a few hundred frames
// with keys held; nothing it holds may fault the play arithmetic.
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/level/level_files.h"
#include "game/level/level_text.h"
#include "game/state/state.h"

namespace {

constexpr int kFuzzLevel = 0;
constexpr size_t kDamageRecordBytes = 6;
constexpr int kRecordWords = static_cast<int>(sizeof(ObjectRecord) / 4);
constexpr int kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28, kSpace = 0x20, kSwitch = 0x09;

// Writes the damage records over the object table held in g.level.
void applyDamage(const uint8_t* data, size_t size) {
    for (size_t at = 0; at + kDamageRecordBytes <= size; at += kDamageRecordBytes) {
        const int index = data[at];
        const int word = data[at + 1] % kRecordWords;
        int32_t value;
        std::memcpy(&value, data + at + 2, sizeof value);
        std::memcpy(reinterpret_cast<uint8_t*>(&g.level.objects[index]) + word * 4, &value, sizeof value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PlayTest& install = fuzzInstall();
    const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t textSize = zero ? static_cast<size_t>(zero - data) : size;
    const std::string text(reinterpret_cast<const char*>(data), textSize);
    std::string error;
    if (!importLevelIntoProject(kFuzzLevel, text, error)) {
        if (error.empty()) fuzzFailure("a refused text without a message");
        return 0;
    }
    if (zero) {
        applyDamage(zero + 1, size - textSize - 1);
        saveObjects(kFuzzLevel);
    }

    // Statistics and records stay as they are: only the play is under test.
    g.play.noWrites = 1;
    install.requestLevel(kFuzzLevel);
    // Which keys are held depends on the text, so that different levels are
    // walked differently; every character gets a turn through Tab.
    const unsigned pick = static_cast<unsigned>(textSize % 4);
    install.frames(40);
    install.frames(70, {pick & 1 ? kLeft : kRight});
    install.frames(30, {kUp});
    install.frames(40, {pick & 2 ? kRight : kLeft, kDown});
    install.frames(2, {kSwitch});
    install.frames(60, {kSpace, pick ? kRight : kUp});
    install.frames(2, {kSwitch});
    install.frames(60, {kLeft});
    return 0;
}
