// Input scripts for headless play: which keys are held on which frame.
// A script is a list of lines "N KEY[+KEY...]" (hold the keys for N frames)
// or "N -" (N frames with no key); # starts a comment. The format is
// described for authors in docs/input-script.md.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ScriptStep {
    uint32_t frames = 0;
    std::vector<int> keys;   // virtual-key codes held during those frames
};

struct InputScript {
    std::vector<ScriptStep> steps;
    uint32_t totalFrames() const;
};

// The virtual-key code of a key name of the format, or -1.
int scriptKeyCode(const std::string& name);
// The name of a virtual-key code, or nullptr when the format has none.
const char* scriptKeyName(int code);
// Every code the format names, in the order of its key table.
std::vector<int> scriptKeyCodes();
// The script as text that parseInputScript reads back to the same steps.
std::string formatInputScript(const InputScript& script);

// Parses a script; on failure error holds "line N: reason".
bool parseInputScript(const std::string& text, InputScript& out, std::string& error);

// Plays a script one frame at a time: keys() injects the keys of the next
// frame (releasing the keys of the previous one) and tells whether the
// script had a frame left.
struct ScriptPlayer {
    const InputScript* script = nullptr;
    size_t step = 0;
    uint32_t frameInStep = 0;
    std::vector<int> held;
    bool nextFrame();
    void releaseAll();
};
