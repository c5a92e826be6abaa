#pragma once

namespace glimmor {

// The blink of every cursor: a 50-frame cycle (one second), shown one way in its first
// half and the other way in its second.
class Blink {
public:
    static constexpr int kHalfFrames = 25;

    // One frame on; answers whether the cursor changed its look (redraw it).
    bool tick() {
        if (++frame_ >= 2 * kHalfFrames) frame_ = 0;
        return frame_ == 0 || frame_ == kHalfFrames;
    }
    bool firstHalf() const { return frame_ < kHalfFrames; }
    // Back to the start of the first half.
    void restart() { frame_ = 0; }

private:
    int frame_ = 0;
};

}  // namespace glimmor
