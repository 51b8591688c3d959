// Input scripts: parsing with line-numbered errors and the player that
// injects each frame's keys through the platform's key injection.
#include "game/play/input_script.h"

#include <algorithm>
#include <sstream>

#include "common/quoted.h"
#include "platform/video.h"

namespace {

struct KeyName {
    const char* name;
    int code;
};
// Names are matched exactly, case included, and the first matching entry wins. This order is also
// the order scriptKeyCodes returns.
constexpr KeyName kKeyNames[] = {
    {"Left", plat::kKeyLeft},   {"Right", plat::kKeyRight}, {"Up", plat::kKeyUp},   {"Down", plat::kKeyDown},
    {"Space", plat::kKeySpace}, {"Enter", plat::kKeyEnter}, {"Esc", plat::kKeyEscape}, {"Tab", plat::kKeyTab},
    {"Backspace", plat::kKeyBackspace}, {"F1", plat::kKeyF1}, {"F2", plat::kKeyF2}, {"F3", plat::kKeyF3},
    {"F4", plat::kKeyF4},       {"F5", plat::kKeyF5},       {"F6", plat::kKeyF6},   {"F7", plat::kKeyF7},
    {"F8", plat::kKeyF8},       {"F9", plat::kKeyF9},       {"F10", plat::kKeyF10}, {"F11", plat::kKeyF11},
    {"F12", plat::kKeyF12},     {"1", plat::kKey1},         {"2", plat::kKey2},     {"3", plat::kKey3},
    {"Q", plat::kKeyQ},         {"Ctrl", plat::kKeyLeftCtrl}, {"W", plat::kKeyW},   {"A", plat::kKeyA},
    {"S", plat::kKeyS},         {"D", plat::kKeyD},         {"U", plat::kKeyU},     {"Plus", plat::kKeyNumpadPlus},
    // What recorded attempts need besides: the right Ctrl (both Ctrl keys
    // together switch pushing with Ctrl), I, and the numpad's 1-3.
    {"RCtrl", plat::kKeyRightCtrl}, {"I", plat::kKeyI},   {"Num1", plat::kKeyNumpad1}, {"Num2", plat::kKeyNumpad2},
    {"Num3", plat::kKeyNumpad3},
};
// This is the upper bound of a step's frame count. The parser also uses it to stop adding digits
// before the value could overflow.
constexpr uint32_t kMaxStepFrames = 1000000;

std::string lineError(int line, const std::string& why) { return "line " + std::to_string(line) + ": " + why; }

}  // namespace

// The frames are summed in 64 bits and saturate at 0xFFFFFFFF, so a hand-built script whose total
// exceeds 32 bits does not wrap.
uint32_t InputScript::totalFrames() const {
    uint64_t n = 0;
    for (const ScriptStep& s : steps) n += s.frames;
    return n > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(n);
}

// This is a linear search that returns -1 for any name not in the table.
int scriptKeyCode(const std::string& name) {
    for (const KeyName& k : kKeyNames)
        if (name == k.name) return k.code;
    return -1;
}

const char* scriptKeyName(int code) {
    for (const KeyName& k : kKeyNames)
        if (code == k.code) return k.name;
    return nullptr;
}

std::vector<int> scriptKeyCodes() {
    std::vector<int> codes;
    for (const KeyName& k : kKeyNames) codes.push_back(k.code);
    return codes;
}

// Codes without a name are dropped, and a step left with no keys prints "-". For example, 5 frames
// of Left and Space become "5 Left+Space".
std::string formatInputScript(const InputScript& script) {
    std::string out;
    for (const ScriptStep& s : script.steps) {
        out += std::to_string(s.frames) + " ";
        std::string keys;
        for (int k : s.keys) {
            const char* name = scriptKeyName(k);
            if (!name) continue;
            if (!keys.empty()) keys += "+";
            keys += name;
        }
        out += keys.empty() ? "-" : keys;
        out += "\n";
    }
    return out;
}

// Everything from # onwards is removed from each line, and a line left with no word is skipped.
// Otherwise the line needs exactly two words, a count and the keys. out is written only when the
// whole text parses.
bool parseInputScript(const std::string& text, InputScript& out, std::string& error) {
    InputScript result;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        const size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::string count, keys, extra;
        if (!(words >> count)) continue;
        if (!(words >> keys)) {
            error = lineError(line, "expected a frame count and keys (or -)");
            return false;
        }
        if (words >> extra) {
            error = lineError(line, "unexpected " + quotedInput(extra) + " after the keys");
            return false;
        }
        uint64_t n = 0;
        for (char c : count) {
            // The check runs before each digit, so n is at most 1000000 when it is multiplied and
            // cannot overflow. Signs are rejected, and leading zeros pass: "007" gives 7.
            if (c < '0' || c > '9' || n > kMaxStepFrames) {
                error = lineError(line, quotedInput(count) + " is not a frame count (1-1000000)");
                return false;
            }
            n = n * 10 + static_cast<uint64_t>(c - '0');
        }
        // This catches 0 and a last digit that pushed the count past the limit, for example
        // "1000001".
        if (n < 1 || n > kMaxStepFrames) {
            error = lineError(line, quotedInput(count) + " is not a frame count (1-1000000)");
            return false;
        }
        ScriptStep step;
        step.frames = static_cast<uint32_t>(n);
        if (keys != "-") {
            size_t start = 0;
            while (true) {
                // Names are split on +, so an empty piece, as in "Left++Up" or a trailing +, is
                // reported as an unknown key.
                const size_t plus = keys.find('+', start);
                const std::string name = keys.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
                const int code = scriptKeyCode(name);
                if (code < 0) {
                    error = lineError(line, "unknown key " + quotedInput(name));
                    return false;
                }
                // A repeated name is kept once, in the order of its first mention.
                if (std::find(step.keys.begin(), step.keys.end(), code) == step.keys.end()) step.keys.push_back(code);
                if (plus == std::string::npos) break;
                start = plus + 1;
            }
        }
        result.steps.push_back(step);
    }
    // A script without a step would play nothing, and an outcome printed
    // after it would look like a played level.
    if (result.steps.empty()) {
        // A line count of 0 means the text had no line at all.
        error = line == 0 ? "the script is empty: it needs at least one step \"N KEYS\" or \"N -\""
                          : "the script has no step, only comments and empty lines: it needs at least one step "
                            "\"N KEYS\" or \"N -\"";
        return false;
    }
    out = std::move(result);
    return true;
}

bool ScriptPlayer::nextFrame() {
    // Finished steps, including any hand-built step of 0 frames, are skipped before the keys are
    // chosen.
    while (script && step < script->steps.size() && frameInStep >= script->steps[step].frames) {
        ++step;
        frameInStep = 0;
    }
    const bool more = script && step < script->steps.size();
    // Past the end, or without a script, the wanted set is empty, so every held key is released
    // and false is returned.
    const std::vector<int> want = more ? script->steps[step].keys : std::vector<int>{};
    // Releases are injected before presses, and only changes are injected, so a key held across
    // two steps gets no release and re-press.
    for (int k : held)
        if (std::find(want.begin(), want.end(), k) == want.end()) plat::injectKey(k, false);
    for (int k : want)
        if (std::find(held.begin(), held.end(), k) == held.end()) plat::injectKey(k, true);
    held = want;
    if (more) ++frameInStep;
    return more;
}

// Every key the player injected as down is released, and the held list is emptied.
void ScriptPlayer::releaseAll() {
    for (int k : held) plat::injectKey(k, false);
    held.clear();
}
