#pragma once

#include <memory>
#include <string>

#include "editors/shell/world_editor_fixture.h"
#include "editors/tracker/tracker_editor.h"
#include "support/screen_expect.h"
#include "world/track.h"

namespace glimmor::testing_editors {

// The world editor switched to the tracker, with helpers to make tracks and to show one
// through "Switch Tracks" as the user does.
class TrackerTest : public WorldEditorTest {
public:
    using WorldEditorTest::shell;
    using WorldEditorTest::world;
    TrackerEditor& tracker() { return *dynamic_cast<TrackerEditor*>(shell()->trackerEditor()); }

protected:
    void SetUp() override {
        WorldEditorTest::SetUp();
        choose('t');
        ASSERT_EQ(shell()->currentEditor(), shell()->trackerEditor());
    }

    Track& addTrack(const std::string& name, int measures = 1) {
        auto track = std::make_unique<Track>();
        track->name = name;
        for (int i = 1; i < measures; ++i) track->measures.append(std::make_unique<Measure>());
        return *world().tracks.add(std::move(track));
    }

    // Alt+B, the track's row (below "(None)"), ENTER.
    void show(const std::string& name) {
        const Track* track = world().tracks.find(name);
        ASSERT_NE(track, nullptr) << name;
        alt('b');
        ASSERT_NE(tracker().switchDialog(), nullptr);
        for (int i = 0; i < world().tracks.count() / 6 + 1; ++i) press(key::PgUp);
        for (int i = 0; i <= world().tracks.indexOf(track); ++i) press(key::Down);
        enter();
        ASSERT_EQ(tracker().switchDialog(), nullptr);
        ASSERT_EQ(tracker().currentTrackName(), name);
    }

    // A new track of that many measures, shown.
    Track& showNew(const std::string& name, int measures = 1) {
        Track& track = addTrack(name, measures);
        show(name);
        return track;
    }

    // After changing cells behind the screen's back.
    void redraw() {
        tracker().post(MessageType::Redraw);
        frames();
    }

    const TrackCursor& cursor() {
        const TrackCursor* c = tracker().cursorOf(tracker().currentTrackName());
        static const TrackCursor none{-1, -1, -1, -1};
        return c ? *c : none;
    }

    void withKeyHeld(int held, int scancode, int character = 0) {
        driver.hold(held);
        press(scancode, character);
        driver.release(held);
    }
    void ctrl(int scancode) { withKeyHeld(key::LControl, scancode); }
    void shifted(int scancode) { driver.shift(scancode); }

    // In an open value dialog: RIGHT `n` times on the selected field.
    void raise(int n) {
        for (int i = 0; i < n; ++i) press(key::Right);
    }
    void accept() { type("a"); }

    // "Info": replaces the name in the field, keeps it and closes the dialog.
    void rename(const std::string& name) {
        alt('i');
        ASSERT_NE(tracker().renameDialog(), nullptr);
        enter();
        for (int i = 0; i < 40; ++i) driver.queue(key::Del);
        driver.untilIdle();
        type(name);
        enter();
        esc();
        ASSERT_EQ(tracker().renameDialog(), nullptr);
    }
};

}  // namespace glimmor::testing_editors
