#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/charset.h"
#include "editors/editor_base.h"
#include "ui/dialogs/dialog_slot.h"
#include "ui/dialogs/file_dialog.h"

namespace glimmor {

struct EditorContext;

// The codes of the charset editor's own dialogs, posted back to it.
enum CharsetEditorCode : int {
    OpenSaveCharset = 10,  // "Switch CharSet": "&save charset"
    OpenLoadCharset = 11,  // "Switch CharSet": "&load charset"
    SaveCharset = 12,      // "Save CharSet": "&save charset"
    CharsetChosen = 13,    // "Load CharSet": the chosen name
};

// What the cursor does to the pixels it passes while drawing.
enum class CharsetDrawMode { Off = 0, Set = 1, Clear = 2 };

// The "EDITOR : CHARSET" screen: the 256 glyphs of the world font (display slot 1)
// in a grid, the selected glyph enlarged with a pixel cursor, and glyph edits made
// in place in that slot. Every edit is copied into the World's charset as well, so
// saving the world keeps it; a font equal to the built-in one is stored there as all
// zero, the world's "no charset of its own". The top-bar commands are plain letters.
class CharsetEditor : public EditorBase {
public:
    CharsetEditor(DisplayDevice& display, EditorContext& context);
    ~CharsetEditor() override;

    bool onMessage(DisplayDevice& display, Message& message) override;

    // The selected glyph's code, row * 32 + column.
    int selectedGlyph() const { return glyphRow_ * kGridColumns + glyphColumn_; }
    int pixelX() const { return pixelX_; }
    int pixelY() const { return pixelY_; }
    CharsetDrawMode drawMode() const { return drawMode_; }
    const std::string& fileName() const { return fileName_; }
    Dialog* switchDialog() const { return switchDialog_.get(); }
    Dialog* saveDialog() const { return saveDialog_.get(); }
    FileDialog* loadDialog() const { return loadDialog_.get(); }

    static constexpr int kGridColumns = 32;
    static constexpr int kGridRows = 8;

private:
    using GlyphRows = std::array<std::uint8_t, kGlyphRows>;

    void editorKey(DisplayDevice& display) override;
    // The letter keys of the frame; answers whether the screen needs drawing again.
    bool glyphCommand(DisplayDevice& display);
    // TAB, SPACE, PGUP/PGDN and the arrows; answers whether the screen needs drawing again.
    bool cursorKey(DisplayDevice& display);
    // While drawing, the pixel under the cursor takes the mode's value; answers whether it changed.
    bool drawUnderCursor(DisplayDevice& display);

    GlyphRows glyph(DisplayDevice& display) const;
    void setGlyph(DisplayDevice& display, const GlyphRows& rows);
    bool pixelSet(DisplayDevice& display) const;
    void setPixel(DisplayDevice& display, bool on);
    // After the world font changed: the World's charset follows it and every cell is drawn again.
    void fontChanged(DisplayDevice& display);

    void openSwitchDialog();
    void openSaveDialog();
    void openLoadDialog();
    void saveFont(DisplayDevice& display);
    void loadFont(DisplayDevice& display, const std::string& name);
    void draw(DisplayDevice& display);

    CharsetDrawMode drawMode_ = CharsetDrawMode::Off;
    int glyphColumn_ = 0;
    int glyphRow_ = 0;
    int pixelX_ = 0;  // 0 is the leftmost pixel, bit 7 of the row byte
    int pixelY_ = 0;
    GlyphRows copyBuffer_{};
    DialogSlot<Dialog> switchDialog_{*this};
    DialogSlot<FileDialog> loadDialog_{*this};
    DialogSlot<Dialog> saveDialog_{*this};
    std::string fileName_;
};

}  // namespace glimmor
