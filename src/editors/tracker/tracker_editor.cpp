/*
 * Runs the tracker screen, turning keys into edits of the current track and drawing its measure,
 * octave and levels. A key is offered first to playback, then to the Alt commands, then to
 * editing, and changes ask for a Redraw message instead of drawing at once. The confirm and value
 * dialogs only post a code; the track changes later, once onMessage has closed the dialog and
 * measureResult has looked up the track and measure again. The current track is kept as a name and
 * found anew on each use, and each track name has its own cursor.
 */
#include "editors/tracker/tracker_editor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "editors/editor_context.h"
#include "editors/tracker/track_list.h"
#include "ui/dialogs/name_prompt.h"
#include "ui/framework/drawing.h"
#include "ui/list_editor/named_list_editor.h"
#include "ui/widgets/button.h"
#include "ui/widgets/label.h"
#include "ui/widgets/number_field.h"
#include "world/world.h"

namespace glimmor {

namespace {

constexpr std::uint8_t kFullBlock = 219;

// The cell of a voice and step starts at column 10 + 3 * step and row 6 + 2 * voice, so step 15 of
// voice 3 starts at column 55, row 12, inside the "Tracker View" box.
constexpr int kGridColumn = 10;
constexpr int kGridRow = 6;
constexpr int kCellWidth = 3;

// Typed characters of the note keys by semitone, C of the octave to C of the next.
constexpr std::string_view kNoteKeys = "e4r5ty7u8i9op";
// The same keys with Shift on a US keyboard, in the same order, so that an index means the same
// semitone in both strings: '7' and '&' are both at index 6. Keep the two in step when changing
// either.
constexpr std::string_view kSecondFormNoteKeys = "E$R%TY&U*I(OP";

struct NoteKey {
    std::uint8_t type;
    // Counted from the C of the cursor's octave, 0 to 12; 12 is the C of the next octave.
    int semitone;
};

std::optional<NoteKey> noteKey(int typed) {
    // The range is checked before the cast, since a larger code could turn into a note character:
    // 357 would become 'e' in an 8-bit char.
    if (typed <= 0 || typed > 127) return std::nullopt;
    const char c = static_cast<char>(typed);
    if (const auto i = kNoteKeys.find(c); i != std::string_view::npos) return NoteKey{4, static_cast<int>(i)};
    // A key found here gives a cell of type 6 instead of 4, with the pitch counted the same way.
    if (const auto i = kSecondFormNoteKeys.find(c); i != std::string_view::npos)
        return NoteKey{6, static_cast<int>(i)};
    return std::nullopt;
}

// Keys that type a cell of a fixed type and value: drums and waveforms.
struct ValueKey {
    char typed;
    std::uint8_t type;
    std::int16_t value;
};
// The value is not the digit on the key: '0' writes drum 3 and '3' writes drum 4. editKey looks at
// the note keys first, so a character added here must not be in the note strings.
constexpr std::array<ValueKey, 7> kValueKeys{{
    {'1', 1, 1},  // bass drum
    {'2', 1, 2},  // snare
    {'0', 1, 3},  // hi-hat
    {'3', 1, 4},  // clap
    {'h', 7, 1},  // square
    {'j', 7, 0},  // saw-tooth
    {'k', 7, 2},  // triangle
}};

// A key that opens a number dialog. Letter case matters ('v' and 'V' differ), and the code is what
// the accept button posts and what markTypeOf later turns into a cell type.
struct ValueDialogKey {
    char typed;
    const char* title;
    int code;
};
constexpr std::array<ValueDialogKey, 4> kValueDialogKeys{{
    {'v', "Volume", VolumeChosen},
    {'m', "Tempo", TempoChosen},
    {'V', "Decay", DecayChosen},
    {'M', "Swing", SwingChosen},
}};

// The cell type each value dialog's result writes at the cursor.
constexpr std::uint8_t markTypeOf(int code) {
    // Only the four value dialog codes get here, because measureResult handles the others itself;
    // the default is therefore SwingChosen. A new value dialog needs its own case, or it would
    // write type 9.
    switch (code) {
        case VolumeChosen:
            return 3;
        case TempoChosen:
            return 2;
        case DecayChosen:
            return 8;
        default:
            return 9;
    }
}

// The minimum tempo and maximum swing are applied when the dialog is accepted, as one number field
// with the limit kMaxMark serves all four marks.
constexpr int kMinTempo = 10;
constexpr int kMaxSwing = 9;
constexpr int kMaxMark = 99;
// Limits both fields of the duplicate dialog, so one command asks for at most 64 * 64 = 4096
// copied measures.
constexpr int kMaxDuplicate = 64;

// "No sound device" stays two seconds.
constexpr int kSoundNoticeFrames = 100;

// The one-voice clipboard marks the cells past its first voice with this type.
constexpr std::uint8_t kNoCellType = 255;

enum class PanelAction { None, SwitchTracks, RenameTrack, ClearTrack };

// Alt+B, Alt+I and Alt+Z open the editor's dialogs; the other rows name the grid's
// editing keys, which editKey reads.
constexpr std::array<PanelCommand<PanelAction>, 9> kHints{{
    {{6, 61, " B ", "Switch Tracks", false}, key::B, 0, PanelAction::SwitchTracks},
    {{7, 61, " I ", "Info", true}, key::I, 0, PanelAction::RenameTrack},
    {{7, 70, " Z ", "Clear", false}, key::Z, 0, PanelAction::ClearTrack},
    {{12, 61, " HOME/END ", "Start/End of", false}},
    {{14, 61, " PGUP/PGDN ", "Previous/Next", true}},
    {{16, 61, " INSERT/Delete ", "Add/Remove", false}},
    {{18, 61, " F5/F7 ", "Copy/Paste", true}},
    {{21, 61, " F1 ", "Measure", false}},
    {{22, 61, " F2 ", "Track", true}},
}};

constexpr std::array<int, 3> kShadeRows{5, 10, 19};

// A titled box. Row y holds the title and counts towards the height, so the body has height - 1
// rows. The role is a pointer to a member, looked up in the colour scheme at each drawing, which
// lets the table be constant while the colours can change.
struct Box {
    int x;
    int y;
    int width;
    int height;
    const char* title;
    Attr ColourScheme::*role;
};

constexpr std::array<Box, 7> kBoxes{{
    {0, 0, 44, 3, "Current Track", &ColourScheme::trackerTrackHeading},
    {45, 0, 15, 3, "Measure", &ColourScheme::trackerMeasureHeading},
    {0, 4, 60, 11, "Tracker View", &ColourScheme::trackerViewHeading},
    {0, 16, 24, 9, "Keyboard Inputs", &ColourScheme::trackerKeysHeading},
    {25, 16, 35, 5, "Drum & Other Inputs", &ColourScheme::trackerDrumsHeading},
    {25, 22, 23, 3, "Currect Octave", &ColourScheme::trackerOctaveHeading},
    {49, 22, 11, 3, "Current", &ColourScheme::trackerCurrentHeading},
}};

struct Text {
    int x;
    int y;
    const char* text;
    Attr ColourScheme::*role;
    // ORed with the row background.
    bool onRow = false;
};

constexpr std::array<Text, 21> kTexts{{
    {47, 1, "0000 / 0000", &ColourScheme::trackerMeasureText},
    {2, 6, "Voice 1", &ColourScheme::trackerVoiceLabel},
    {2, 8, "Voice 2", &ColourScheme::trackerVoiceLabel},
    {2, 10, "Voice 3", &ColourScheme::trackerVoiceLabel},
    {2, 12, "Voice 4", &ColourScheme::trackerVoiceLabel},
    {2, 17, " * * IMPORTANT! * * ", &ColourScheme::trackerKeysText},
    {2, 18, "  press these keys  ", &ColourScheme::trackerKeysText},
    {2, 19, " 4  5    7  8  9    ", &ColourScheme::trackerKeysUpper},
    {2, 20, "e  r  t y  u  i  o p", &ColourScheme::trackerKeysLower},
    {2, 21, " to get these notes ", &ColourScheme::trackerKeysText},
    {2, 22, " C# D#   F# G# A#   ", &ColourScheme::trackerKeysUpper},
    {2, 23, "C  D  E F  G  A  B C", &ColourScheme::trackerKeysLower},
    {51, 20, "VOL", &ColourScheme::trackerDrumsText},
    {55, 20, "MPM", &ColourScheme::trackerDrumsText},
    {26, 17, " 0 1 2 3  x  .  h  j  k  v   m   ", &ColourScheme::trackerDrumsKeys},
    {26, 18, "---------------------------------", &ColourScheme::trackerDrumsText},
    {26, 19, "  DRUMS   xx ", &ColourScheme::trackerDrumFg, true},
    {39, 19, ".. ", &ColourScheme::trackerNoteFg, true},
    {42, 19, "SQ ST TR v## m## ", &ColourScheme::trackerParamFg, true},
    {51, 24, "VOL", &ColourScheme::trackerCurrentLabel},
    {55, 24, "MPM", &ColourScheme::trackerCurrentLabel},
}};

// The two parts are joined by OR, so a foreground must leave the background bits at zero. A
// foreground of 0 gives the bare row background.
Attr onRow(Attr foreground, bool marked) {
    const ColourScheme& c = colourScheme;
    return static_cast<Attr>(foreground | (marked ? c.trackerRowBgMarked : c.trackerRowBg));
}

bool eitherDown(DisplayDevice& display, int left, int right) {
    return display.isKeyDown(left) || display.isKeyDown(right);
}

// Guards every cell access by cursor: the step may be 16 after a value dialog, and a move to the
// left can make it -1 until wrapStep runs.
bool stepInMeasure(const TrackCursor& cursor) {
    return cursor.step >= 0 && cursor.step < kMeasureSteps;
}

// Past either end of the measure the cursor goes on in the neighbouring one, or
// stops at the end when there is none.
void wrapStep(const Track& track, TrackCursor& cursor) {
    // For example, step -1 in measure 2 becomes step 15 of measure 1, but in measure 0 it becomes
    // step 0. The cursor crosses one measure at most, however far past the end the step is.
    if (cursor.step < 0) {
        cursor.step = 0;
        if (cursor.measure > 0) {
            --cursor.measure;
            cursor.step = kMeasureSteps - 1;
        }
    } else if (cursor.step >= kMeasureSteps) {
        cursor.step = kMeasureSteps - 1;
        if (cursor.measure + 1 < track.measures.count()) {
            ++cursor.measure;
            cursor.step = 0;
        }
    }
}

// The measure counter ("0003 / 0012") ends at column 57 of the "Measure" box, whose row
// runs from column 45 to 59. Numbers of five digits or more grow it to the left into the
// box's blank columns, then to the right; what is wider than the box is cut at its edge.
constexpr int kCounterRight = 57;
constexpr int kCounterBoxLeft = 45;
constexpr int kCounterBoxRight = 59;

void putMeasureCounter(CellSurface& surface, int measure, int count, Attr attr) {
    std::string text = zeroPadded(measure, 4) + " / " + zeroPadded(count, 4);
    // "0003 / 0012" has 11 characters and starts at 58 - 11 = 47. Two numbers of six digits make
    // 15 characters, which would start at 43; they start at 45 instead and just reach column 59.
    const int start = std::max(kCounterBoxLeft, kCounterRight + 1 - static_cast<int>(text.size()));
    text.resize(std::min(text.size(), static_cast<std::size_t>(kCounterBoxRight + 1 - start)));
    putText(surface, start, 1, text, attr);
}

// A note, drum or value key: it writes a cell at the cursor.
bool isCellKey(int typed) {
    // Must name the same keys as the cell branches of editKey. A key missing here would not be
    // wrapped first, so at step 16 it would write no cell and only move the cursor on.
    if (typed == 'x' || typed == '.' || noteKey(typed)) return true;
    const auto typedIs = [typed](const auto& k) { return k.typed == typed; };
    return std::any_of(kValueKeys.begin(), kValueKeys.end(), typedIs) ||
           std::any_of(kValueDialogKeys.begin(), kValueDialogKeys.end(), typedIs);
}

}  // namespace

TrackerEditor::TrackerEditor(DisplayDevice& display, EditorContext& context)
    : EditorBase(display, context, "EDITOR : TRACKER", CommandKeys::Alt),
      currentTrackName_(kNoItemName),
      player_(display) {}

TrackerEditor::~TrackerEditor() = default;

// Only looks: a name without a cursor gives nullptr, whereas the overload for a track creates one.
const TrackCursor* TrackerEditor::cursorOf(std::string_view name) const {
    const auto it = cursors_.find(name);
    return it == cursors_.end() ? nullptr : &it->second;
}

TrackCursor& TrackerEditor::cursorOf(const Track& track) {
    auto it = cursors_.find(std::string_view(track.name));
    if (it == cursors_.end()) it = cursors_.emplace(track.name, TrackCursor{}).first;
    // A cursor outlives its track: a loaded world or a new track of the same name may
    // hold fewer measures. Left past the end, it would show nothing and take no key, so
    // it comes back to the track's last measure (every track holds one at least).
    TrackCursor& cursor = it->second;
    // The inner max keeps the upper bound from becoming -1 for a track without measures, as
    // std::clamp is undefined when its upper bound is below the lower.
    cursor.measure = std::clamp(cursor.measure, 0, std::max(track.measures.count() - 1, 0));
    return cursor;
}

// Null when no track has the current name, for instance after it was deleted in the switch dialog,
// so callers must test the result.
Track* TrackerEditor::currentTrack() const {
    return context_.world.tracks.find(currentTrackName_);
}

void TrackerEditor::editorKey(DisplayDevice& display) {
    if (playKey(display)) return;
    if (commandKey(display)) return;
    Track* track = currentTrack();
    if (!track) return;
    TrackCursor& cursor = cursorOf(*track);
    // editKey and moveKey use the measure without testing it, so this check has to come first.
    if (!track->measures.at(cursor.measure) || display.keyCode() == 0) return;
    // Kept to find cursor moves that editKey does not report: a key it does not know returns
    // false, yet wrapStep may still take the cursor from step 16 to the next measure, which needs
    // a redraw.
    const TrackCursor before = cursor;
    // A cell typed while the cursor rests past the measure lands where the wrap takes it.
    if (!stepInMeasure(cursor) && isCellKey(display.typedChar())) wrapStep(*track, cursor);
    const bool changed = editKey(display, *track, cursor);
    // Any key brings a cursor left past the measure by a value dialog back into it.
    wrapStep(*track, cursor);
    if (changed || cursor != before) post(MessageType::Redraw);
}

bool TrackerEditor::playKey(DisplayDevice& display) {
    // Counts down on every call, with or without a key, and stops at 0. It therefore posts one
    // Redraw when the time is up, which removes the notice from the panel.
    if (soundNoticeFrames_ > 0 && --soundNoticeFrames_ == 0) post(MessageType::Redraw);
    if (player_.playing()) {
        // Any key stops the playing and does nothing else.
        if (display.keyCode() != 0) {
            display.consumeKey();
            player_.stop();
        } else {
            const PlayPosition before = player_.heard();
            player_.frame();
            // The same step is still sounding, so there is nothing new to draw. When frame() has
            // just ended the playing, the code goes on to the Redraw, which brings the cursor back
            // into the grid.
            if (player_.playing() && player_.heard() == before) return false;
        }
        post(MessageType::Redraw);
        return true;
    }
    const int scancode = display.scancode();
    if (scancode != key::F1 && scancode != key::F2) return false;
    Track* track = currentTrack();
    if (!track || !track->measures.at(cursorOf(*track).measure)) return false;
    display.consumeKey();
    const int measures = scancode == key::F1 ? 1 : track->measures.count();
    // The key is used up even when no sound device answers; the notice is then the only effect.
    if (!player_.start(*track, cursorOf(*track).measure, measures)) soundNoticeFrames_ = kSoundNoticeFrames;
    post(MessageType::Redraw);
    return true;
}

bool TrackerEditor::commandKey(DisplayDevice& display) {
    switch (takePanelCommand(display, kHints, true, false)) {
        case PanelAction::SwitchTracks:
            openSwitchDialog(switchDialog_,
                             std::make_unique<TrackList>(TrackChosen, currentTrackName_, context_.world));
            return true;
        case PanelAction::RenameTrack:
            openRenameDialog();
            return true;
        case PanelAction::ClearTrack:
            // The track is tested here because openConfirm does not do so; openRenameDialog makes
            // its own test.
            if (currentTrack()) openConfirm("Clear Track?", ClearTrackChosen);
            return true;
        case PanelAction::None:
            break;
    }
    return forwardAltCommand(display);
}

// Returns true for each key it consumes, even one without effect, such as '-' in octave 0.
// Function keys are tested by scancode before the typed characters, and what is left goes to
// moveKey.
bool TrackerEditor::editKey(DisplayDevice& display, Track& track, TrackCursor& cursor) {
    Measure& measure = *track.measures.at(cursor.measure);
    const int scancode = display.scancode();
    const int typed = display.typedChar();
    const bool shift = eitherDown(display, key::LShift, key::RShift);
    const bool ctrl = eitherDown(display, key::LControl, key::RControl);

    // The forms with Shift and Ctrl must be tested before plain F5, which would otherwise take
    // them too. With both held, Shift wins.
    if (scancode == key::F5 && shift) {
        // The voice goes into the first 16 cells whichever voice it came from, and the cells after
        // them get the marker. Copying a whole measure overwrites those markers again.
        for (int step = 0; step < kMeasureSteps; ++step)
            clipboard_.cells[static_cast<std::size_t>(step)] = measure.cell(cursor.voice, step);
        for (std::size_t i = kMeasureSteps; i < clipboard_.cells.size(); ++i)
            clipboard_.cells[i].type = kNoCellType;
    } else if (scancode == key::F5 && ctrl) {
        openDuplicateDialog();
    } else if (scancode == key::F5) {
        clipboard_ = measure;
    } else if (scancode == key::F7) {
        // One cell past the first voice is enough to tell the two kinds of copy apart. A single
        // voice is pasted into the cursor's voice, so a copy of voice 1 can go into voice 3.
        if (clipboard_.cells[kMeasureSteps].type == kNoCellType) {
            for (int step = 0; step < kMeasureSteps; ++step)
                measure.cell(cursor.voice, step) = clipboard_.cells[static_cast<std::size_t>(step)];
        } else {
            measure = clipboard_;
        }
    } else if (scancode == key::Insert) {
        // The new measure goes after the current one and the cursor stays where it is.
        track.measures.insertAt(cursor.measure + 1, std::make_unique<Measure>());
    } else if (scancode == key::Del) {
        // Only asks; measureResult removes the measure after a yes. For the last remaining measure
        // the key is consumed without a question.
        if (track.measures.count() > 1) openConfirm("Delete Measure?", DeleteMeasureChosen);
    } else if (typed == '-') {
        if (cursor.octave > 0) --cursor.octave;
    } else if (typed == '=') {
        if (cursor.octave < kTopOctave) ++cursor.octave;
    } else if (const std::optional<NoteKey> note = noteKey(typed)) {
        // The C above the top octave would be past the highest note.
        if (note->semitone == 12 && cursor.octave >= kTopOctave) return false;
        // Values count semitones from C of octave 0: '4' in octave 4 gives 4 * 12 + 1 = 49, which
        // is "C#4", and 'p' in octave 3 gives 3 * 12 + 12 = 48, the C of octave 4.
        enter(measure, cursor,
              TrackCell{note->type, static_cast<std::int16_t>(cursor.octave * 12 + note->semitone)});
    } else if (const auto* valueKey = std::find_if(kValueKeys.begin(), kValueKeys.end(),
                                                   [typed](const ValueKey& k) { return k.typed == typed; });
               valueKey != kValueKeys.end()) {
        enter(measure, cursor, TrackCell{valueKey->type, valueKey->value});
    } else if (typed == 'x') {
        // Only the type is replaced; the cell's old value stays in it. The same holds for '.' and
        // Backspace.
        if (stepInMeasure(cursor)) measure.cell(cursor.voice, cursor.step).type = 5;
        ++cursor.step;
    } else if (typed == '.') {
        if (stepInMeasure(cursor)) measure.cell(cursor.voice, cursor.step).type = 0;
        ++cursor.step;
    } else if (const auto* dialogKey =
                   std::find_if(kValueDialogKeys.begin(), kValueDialogKeys.end(),
                                [typed](const ValueDialogKey& k) { return k.typed == typed; });
               dialogKey != kValueDialogKeys.end()) {
        // Nothing is written yet and the cursor stays: measureResult does both on accept.
        openValueDialog(dialogKey->title, dialogKey->code);
    } else {
        return moveKey(display, track, cursor);
    }
    display.consumeKey();
    return true;
}

bool TrackerEditor::moveKey(DisplayDevice& display, Track& track, TrackCursor& cursor) {
    const bool ctrl = eitherDown(display, key::LControl, key::RControl);
    const int last = track.measures.count() - 1;
    switch (display.scancode()) {
        case key::Backspace:
            // Steps back first, then clears the cell it lands on. From step 16 after a value
            // dialog this clears step 15, the cell just written. At step 0 nothing happens, and
            // the previous measure is not entered.
            if (cursor.step > 0) {
                --cursor.step;
                if (stepInMeasure(cursor))
                    track.measures.at(cursor.measure)->cell(cursor.voice, cursor.step).type = 0;
            }
            break;
        // Without Ctrl these two keys move within the measure; with Ctrl they change the measure
        // and keep the step.
        case key::Home:
            (ctrl ? cursor.measure : cursor.step) = 0;
            break;
        case key::End:
            if (ctrl)
                cursor.measure = last;
            else
                cursor.step = kMeasureSteps - 1;
            break;
        case key::Left:
            // May give -1, just as Right may give 16. No check is needed here because editorKey
            // calls wrapStep straight after, which carries the cursor into the neighbouring
            // measure.
            --cursor.step;
            break;
        case key::Right:
            ++cursor.step;
            break;
        case key::Up:
            if (cursor.voice > 0) --cursor.voice;
            break;
        case key::Down:
            if (cursor.voice < kTrackVoices - 1) ++cursor.voice;
            break;
        case key::PgUp:
            if (cursor.measure > 0) --cursor.measure;
            break;
        case key::PgDn:
            if (cursor.measure < last) ++cursor.measure;
            break;
        default:
            return false;
    }
    display.consumeKey();
    return true;
}

// Writes the cell and moves one step on. After step 15 the step is 16 until wrapStep in editorKey
// moves it to the next measure.
void TrackerEditor::enter(Measure& measure, TrackCursor& cursor, TrackCell cell) {
    if (stepInMeasure(cursor)) measure.cell(cursor.voice, cursor.step) = cell;
    ++cursor.step;
}

void TrackerEditor::openRenameDialog() {
    const Track* track = currentTrack();
    if (!track) return;
    // A member and not a local, because the prompt works on it after this function has returned
    // and closeRenameDialog reads the result.
    renameText_ = track->name;
    renameDialog_.open(makeNamePrompt(
        {.title = currentTrackName_, .maxLength = 32, .width = 20, .noSpaces = true, .escLabel = "Exit"},
        renameText_));
}

void TrackerEditor::closeRenameDialog() {
    // Runs for Dismissed as well as Cancelled, so either way of leaving the prompt applies the
    // text. The track must be found by its old name before currentTrackName_ changes, and that
    // name changes only if the rename succeeds.
    renameDialog_.close();
    Track* track = currentTrack();
    // The world refuses a name another track already has (letter case ignored), so
    // every name keeps finding its own track; the track then keeps its old name.
    if (track && context_.world.tracks.rename(track, renameText_)) currentTrackName_ = track->name;
}

void TrackerEditor::openConfirm(std::string_view title, int yesCode) {
    // The other code is Dismissed, which onMessage answers by closing the dialog, so only a yes
    // reaches measureResult.
    confirmDialog_.open(
        std::make_unique<ConfirmDialog>(title, yesCode, static_cast<int>(MessageType::Dismissed)));
}

namespace {

constexpr int kFieldWidth = 5;

}  // namespace

void TrackerEditor::openValueDialog(std::string_view title, int code) {
    // The field is bound to this member, which has to live as long as the dialog. The duplicate
    // dialog uses the same member, so each opening sets it afresh.
    dialogValue_ = 0;
    auto dialog = std::make_unique<Dialog>(title);
    dialog->addItem(std::make_unique<NumberField>(kMaxMark, kFieldWidth, IntValue::bind(dialogValue_)));
    dialog->addItem(std::make_unique<Button>("&accept", code));
    dialog->addFormHints("Cancel");
    valueDialog_.open(std::move(dialog));
}

void TrackerEditor::openDuplicateDialog() {
    dialogValue_ = 4;
    dialogValue2_ = 1;
    auto dialog = std::make_unique<Dialog>("Duplicate Measures");
    dialog->addItem(std::make_unique<Label>("Number of Measures"));
    dialog->addItem(std::make_unique<NumberField>(kMaxDuplicate, kFieldWidth, IntValue::bind(dialogValue_)));
    dialog->newLine();
    dialog->addItem(std::make_unique<Label>("Number of Copies"));
    dialog->addItem(std::make_unique<NumberField>(kMaxDuplicate, kFieldWidth, IntValue::bind(dialogValue2_)));
    dialog->newLine();
    dialog->addItem(std::make_unique<Button>("&accept", DuplicateChosen));
    dialog->addFormHints("Cancel");
    valueDialog_.open(std::move(dialog));
}

bool TrackerEditor::onMessage(DisplayDevice&, Message& message) {
    switch (message.type()) {
        case static_cast<int>(MessageType::Dismissed):
        case static_cast<int>(MessageType::Cancelled): {
            const Dialog* dialog = message.popPointer<Dialog>();
            // The sender is found by comparing pointers. Rename comes first because closing it
            // also applies the name; the others are tried in turn until one reports that the
            // dialog was its own.
            if (dialog && dialog == renameDialog_.get())
                closeRenameDialog();
            else
                switchDialog_.close(dialog) || valueDialog_.close(dialog) || confirmDialog_.close(dialog);
            break;
        }
        case static_cast<int>(MessageType::Redraw):
            draw();
            break;
        case TrackChosen: {
            // The name is popped before close gets the same message, and is used only when close
            // reports success.
            std::string name = message.popText();
            if (switchDialog_.close(message)) currentTrackName_ = std::move(name);
            break;
        }
        case ClearTrackChosen:
        case DeleteMeasureChosen:
            if (confirmDialog_.close(message)) measureResult(message.type());
            break;
        case DuplicateChosen:
        case VolumeChosen:
        case TempoChosen:
        case DecayChosen:
        case SwingChosen:
            // The result counts only if this dialog was really closed by the message; the typed
            // numbers are still in dialogValue_ and dialogValue2_ afterwards.
            if (valueDialog_.close(message)) measureResult(message.type());
            break;
        default:
            break;
    }
    return true;
}

void TrackerEditor::measureResult(int code) {
    Track* track = currentTrack();
    if (!track) return;
    TrackCursor& cursor = cursorOf(*track);
    Measure* measure = track->measures.at(cursor.measure);
    // The track or the measure went while the dialog was open: it only closes.
    if (!measure) return;
    switch (code) {
        case ClearTrackChosen:
            track->clear();
            // The old measure may no longer exist after clearing. The voice goes back to 0 and the
            // octave to 3 as well.
            cursor = TrackCursor{};
            break;
        case DeleteMeasureChosen:
            // A track keeps at least one measure.
            if (track->measures.count() < 2) break;
            track->measures.remove(measure);
            // The cursor stays on the measure that moved up into the gap. Removing the last of six
            // leaves five, so measure 5 becomes min(5, 4) = 4.
            cursor.measure = std::min(cursor.measure, track->measures.count() - 1);
            break;
        case DuplicateChosen:
            // With the preset 4 and 1 at measure 2, measures 2 to 5 are followed by one copy of
            // themselves.
            duplicateMeasures(*track, cursor.measure, dialogValue_, dialogValue2_);
            break;
        default: {
            int value = dialogValue_;
            // A typed 5 becomes tempo 10, and in the next line a swing of 50 becomes 9; volume and
            // decay are stored as typed.
            if (code == TempoChosen) value = std::max(value, kMinTempo);
            if (code == SwingChosen) value = std::min(value, kMaxSwing);
            // The step is not wrapped here: the next key does it.
            if (stepInMeasure(cursor))
                measure->cell(cursor.voice, cursor.step) =
                    TrackCell{markTypeOf(code), static_cast<std::int16_t>(value)};
            // A mark accepted at step 15 leaves the cursor at 16, where no cell is highlighted. A
            // note typed next goes to step 0 of the following measure, if there is one.
            ++cursor.step;
            break;
        }
    }
}

// The track name and the cursors are kept, so a track of the same name in the new world opens at
// the old place, with the measure limited by cursorOf.
void TrackerEditor::worldReplaced() {
    player_.stop();
    // Nothing of the old records may be reached through an open dialog; a rename
    // typed for a track of the old world is dropped with it.
    renameDialog_.close();
    switchDialog_.close();
    valueDialog_.close();
    confirmDialog_.close();
}

void TrackerEditor::draw() {
    // The order matters: the fixed part fills the boxes that the changing part then writes into.
    drawStatic();
    drawDynamic();
}

void TrackerEditor::drawStatic() {
    const ColourScheme& c = colourScheme;
    drawPanel(8);
    for (const int row : kShadeRows) shadeBar(surface, 62, row, c.titleShade, '-');
    drawPanelHints(surface, kHints);
    putText(surface, 66, 11, "MEASURE", c.panelHeading);
    putText(surface, 66, 20, "LISTEN TO", c.panelHeading);
    if (soundNoticeFrames_ > 0) putText(surface, 61, 23, "No sound device", c.panelHeading);

    // Boxes come before texts, since their fill would cover the labels.
    for (const Box& box : kBoxes) {
        const Attr attr = c.*box.role;
        fillRect(surface, box.x, box.y, box.width, 1, ' ', attr);
        putText(surface, box.x + 2, box.y, box.title, attr);
        fillRect(surface, box.x, box.y + 1, box.width, box.height - 1, kFullBlock, attr);
    }
    for (const Text& text : kTexts) {
        const Attr role = c.*text.role;
        putText(surface, text.x, text.y, text.text, text.onRow ? onRow(role, false) : role);
    }
    // The octave markers stand on the box's edges.
    putCell(surface, 25, 23, '-', c.trackerOctaveText);
    putCell(surface, 47, 23, '+', c.trackerOctaveText);
    // Blanks the row for the two levels. Without a track drawDynamic returns before writing them,
    // and the row stays empty.
    fillRect(surface, 50, 23, 9, 1, ' ', c.trackerCurrentValue);
}

void TrackerEditor::drawDynamic() {
    const ColourScheme& c = colourScheme;
    // The blank row covers columns 1 to 42; a name starts at column 2, so 41 characters just fill
    // it.
    fillRect(surface, 1, 1, 42, 1, ' ', c.trackerTrackName);
    // A name read from a file may be longer than the row.
    putText(surface, 2, 1, std::string_view(currentTrackName_).substr(0, 41), c.trackerTrackName);

    const Track* track = currentTrack();
    if (!track) return;
    const TrackCursor& cursor = cursorOf(*track);
    // While playing, the measure and the step being heard stand in for the cursor.
    const bool playing = player_.playing();
    const PlayPosition heard = player_.heard();
    const int shownMeasure = playing ? heard.measure : cursor.measure;
    const auto marked = [&](int voice, int step) {
        // While playing, the whole column of the step is marked in all voices; otherwise a single
        // cell is.
        return playing ? step == heard.step : voice == cursor.voice && step == cursor.step;
    };
    const Measure* measure = track->measures.at(shownMeasure);
    if (!measure) return;

    for (int voice = 0; voice < kTrackVoices; ++voice) {
        for (int step = 0; step < kMeasureSteps; ++step) {
            const std::optional<CellLook> look = cellLook(measure->cell(voice, step), step);
            // A cell without a text still shows its blank columns, so the cursor shows on it.
            const Attr attr = onRow(look ? look->foreground : Attr{0}, marked(voice, step));
            const int column = kGridColumn + kCellWidth * step;
            const int row = kGridRow + 2 * voice;
            fillRect(surface, column, row, kCellWidth, 1, ' ', attr);
            if (look) putText(surface, column, row, look->text, attr);
        }
    }

    putMeasureCounter(surface, shownMeasure + 1, track->measures.count(), c.trackerMeasureText);

    for (int octave = 0; octave <= kTopOctave; ++octave) {
        // Three columns for each octave: octave 6 starts at 26 + 18 = 44 and ends at 46, just
        // before the '+' at column 47.
        const std::string text = ' ' + std::to_string(octave) + ' ';
        putText(surface, 26 + 3 * octave, 23, text,
                onRow(c.trackerCellColours[static_cast<std::size_t>(octave)], octave == cursor.octave));
    }

    // Taken at the cursor even while playing, so these values do not follow the step being heard.
    const Levels levels = currentLevels(*track, cursor);
    putText(surface, 51, 23, markText('v', levels.volume, 1), c.trackerCurrentValue);
    putText(surface, 55, 23, markText('m', levels.tempo, 1), c.trackerCurrentValue);
}

}  // namespace glimmor
