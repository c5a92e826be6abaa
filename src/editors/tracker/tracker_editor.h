#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/name_hash.h"
#include "editors/editor_base.h"
#include "editors/tracker/track_cells.h"
#include "editors/tracker/track_player.h"
#include "ui/dialogs/confirm_dialog.h"
#include "ui/dialogs/dialog_slot.h"
#include "world/track.h"

namespace glimmor {

struct EditorContext;

// The codes of the tracker's own dialogs, posted back to it.
enum TrackerCode : int {
    TrackChosen = 11,          // "Switch Tracks": the chosen name
    ClearTrackChosen = 12,     // "Clear Track?": "&yes"
    DeleteMeasureChosen = 13,  // "Delete Measure?": "&yes"
    DuplicateChosen = 14,      // "Duplicate Measures": "&accept"
    VolumeChosen = 15,
    TempoChosen = 16,
    DecayChosen = 17,
    SwingChosen = 18,
};

// The "EDITOR : TRACKER" screen: one measure of the current track as a grid of four
// voices by sixteen steps, with a cursor each track keeps for itself. Notes, drums,
// waveforms and marks are typed at the cursor; a measure or one voice can be copied
// and pasted; measures are inserted, deleted and duplicated; volume, tempo, decay and
// swing marks are entered in small number dialogs. F1 plays the cursor's measure and
// F2 the track from there to its end, showing the step being heard.
class TrackerEditor : public EditorBase {
public:
    TrackerEditor(DisplayDevice& display, EditorContext& context);
    ~TrackerEditor() override;

    // Every message is dealt with here.
    bool onMessage(DisplayDevice& display, Message& message) override;
    // The dialogs close; the cursors and the clipboard stay, since they go by name.
    void worldReplaced() override;

    const std::string& currentTrackName() const { return currentTrackName_; }
    // The remembered cursor of a track name; none before the track was first shown.
    const TrackCursor* cursorOf(std::string_view name) const;
    const Measure& clipboard() const { return clipboard_; }
    Dialog* switchDialog() const { return switchDialog_.get(); }
    Dialog* renameDialog() const { return renameDialog_.get(); }
    Dialog* valueDialog() const { return valueDialog_.get(); }
    ConfirmDialog* confirmDialog() const { return confirmDialog_.get(); }
    bool playing() const { return player_.playing(); }

private:
    struct NameLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return compareIgnoreCase(a, b) < 0; }
    };

    void editorKey(DisplayDevice& display) override;
    // The Alt commands; answers whether the key was one.
    bool commandKey(DisplayDevice& display);
    // The editing keys on the current measure; answers whether anything changed.
    bool editKey(DisplayDevice& display, Track& track, TrackCursor& cursor);
    // Writes a cell at the cursor and moves on one step.
    void enter(Measure& measure, TrackCursor& cursor, TrackCell cell);
    bool moveKey(DisplayDevice& display, Track& track, TrackCursor& cursor);
    // F1 and F2, and while playing every frame and key; answers whether the frame's key
    // was taken.
    bool playKey(DisplayDevice& display);

    Track* currentTrack() const;
    // The current track's cursor, made at the start of the track when it has none yet.
    TrackCursor& cursorOf(const Track& track);

    void openRenameDialog();
    void closeRenameDialog();
    void openConfirm(std::string_view title, int yesCode);
    void openValueDialog(std::string_view title, int code);
    void openDuplicateDialog();
    // The result of a dialog that acts on the cursor's measure.
    void measureResult(int code);

    void draw();
    void drawStatic();
    void drawDynamic();

    std::string currentTrackName_;
    std::map<std::string, TrackCursor, NameLess> cursors_;
    Measure clipboard_;
    int dialogValue_ = 0;
    int dialogValue2_ = 0;
    // The rename dialog edits a copy; it becomes the track's name when the dialog closes.
    std::string renameText_;
    DialogSlot<Dialog> renameDialog_{*this};
    DialogSlot<Dialog> switchDialog_{*this};
    DialogSlot<Dialog> valueDialog_{*this};
    DialogSlot<ConfirmDialog> confirmDialog_{*this};
    TrackPlayer player_;
    // Frames left of the "No sound device" notice.
    int soundNoticeFrames_ = 0;
};

}  // namespace glimmor
