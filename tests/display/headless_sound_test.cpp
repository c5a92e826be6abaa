// The headless display's sound stream asks for blocks at the pace the real one does.
#include <gtest/gtest.h>

#include <span>

#include "display/headless_display.h"

namespace glimmor {
namespace {

TEST(HeadlessSound, AsksForABlockOnceAFramesWorthOfSamplesIsDue) {
    HeadlessDisplay display;
    ASSERT_TRUE(display.startSound());
    int asked = 0;
    const SoundFill fill = [&](std::span<std::int16_t> block) {
        ASSERT_EQ(block.size(), static_cast<std::size_t>(kSoundBlock));
        ++asked;
        for (std::int16_t& s : block) s = static_cast<std::int16_t>(asked);
    };
    // Fed at the start of every frame for 10 s: the two blocks of the new stream, then
    // 882 samples a frame.
    for (int frame = 0; frame < 500; ++frame) {
        display.feedSound(fill);
        display.pollInput();
    }
    EXPECT_EQ(asked, (2 * kSoundBlock + 499 * 882) / kSoundBlock);
    ASSERT_EQ(display.soundHeard().size(), static_cast<std::size_t>(asked) * kSoundBlock);
    EXPECT_EQ(display.soundHeard().back(), asked);

    // A stream not fed for a while holds no more than its two blocks.
    for (int frame = 0; frame < 20; ++frame) display.pollInput();
    const int before = asked;
    for (int call = 0; call < 5; ++call) display.feedSound(fill);
    EXPECT_EQ(asked, before + 2);

    display.stopSound();
    for (int i = 0; i < 5; ++i) display.pollInput();
    display.feedSound(fill);
    EXPECT_EQ(asked, before + 2);
}

TEST(HeadlessSound, WithoutADeviceNothingStartsOrIsAskedFor) {
    HeadlessDisplay display;
    display.setSoundDevice(false);
    EXPECT_FALSE(display.startSound());
    for (int i = 0; i < 5; ++i) display.pollInput();
    display.feedSound([](std::span<std::int16_t>) { ADD_FAILURE() << "asked for samples"; });
    EXPECT_TRUE(display.soundHeard().empty());
}

}  // namespace
}  // namespace glimmor
