// What the long operations share: the work of one operation spread over 100
// timer ticks of the progress dialog, and running the steps to the end for
// callers without a dialog.
#pragma once
#include <cstddef>
#include <functional>

// A step returns 1..99 while it works, 100 when done, above 100 an error.
constexpr int kStepDone = 100;
// The first code of a failure after the new project folder was made; from
// here on the half-made folder is deleted.
constexpr int kStepFolderFailed = 101;

// Items of an operation (entries of a walk, projects of a maintenance)
// divided over 100 ticks: a share per tick, recomputed from what remains, and
// everything still left on the last tick.
struct TickShare {
    size_t total = 0;
    size_t done = 0;
    int tick = 0;
    size_t share = 0;

    void start(size_t items) {
        total = items;
        done = 0;
        tick = 0;
        share = items / 99;
    }
    // Items to handle in this tick.
    size_t take() const {
        size_t left = total - done;
        return tick >= 99 || share > left ? left : share;
    }
    // Marks the tick's items handled; returns the tick count (100 at the end).
    int advance(size_t handled) {
        done += handled;
        tick += 1;
        if (tick < 100 && done < total) share = (total - done) / static_cast<size_t>(100 - tick);
        return tick;
    }
};

// Calls step until it returns 100 or more; onProgress sees every value below.
inline int runStepsToEnd(const std::function<int()>& step, const std::function<void(int)>& onProgress = {}) {
    for (;;) {
        int v = step();
        if (v >= kStepDone) return v;
        if (onProgress) onProgress(v);
    }
}
