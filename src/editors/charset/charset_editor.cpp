/*
 * Edits the world font glyph by glyph, directly in the display slot that holds it. A key goes from
 * editorKey to the panel letters, then to the cursor keys, and last to the draw mode, which may
 * paint the pixel the cursor now stands on. Glyph edits end in setGlyph, and a loaded font
 * replaces the whole slot; both then call fontChanged, which brings the World's copy into line, so
 * that call must follow the change. Dialogs answer through messages: onMessage first closes the
 * slot concerned and then starts the next step. Drawing happens on a posted Redraw.
 */
#include "editors/charset/charset_editor.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "display/colour_scheme.h"
#include "display/default_font.h"
#include "display/display_device.h"
#include "display/glyphs.h"
#include "display/key_codes.h"
#include "editors/editor_context.h"
#include "ui/dialogs/name_prompt.h"
#include "ui/dialogs/notice_dialog.h"
#include "ui/framework/drawing.h"
#include "ui/widgets/button.h"
#include "world/resource_files.h"
#include "world/resource_stream.h"
#include "world/world.h"

namespace glimmor {

namespace {

// Restore reads its glyphs from this slot; edits go to the world font's slot, so the two must stay
// different.
constexpr int kInterfaceFontSlot = 0;
constexpr int kWorldFontSlot = 1;

// The grid's top left cell. Starting at 4 leaves room for the selection frame, which reaches one
// cell beyond the grid on each side: columns 3 to 36 and rows 3 to 12.
constexpr int kGridX = 4;
constexpr int kGridY = 4;
// The grid shows every glyph white on black, whatever the colour scheme.
constexpr std::uint8_t kGridAttr = 0x0f;
// The enlarged glyph: two cells a pixel.
constexpr int kPixelsX = 40;
constexpr int kPixelsY = 4;
// Columns 0 to 59 are cleared for the glyph work; the key hints begin at column 61.
constexpr int kWorkWidth = 60;

// Stands for a set pixel in the enlarged glyph; a clear one is a space, so only its background
// shows.
constexpr std::uint8_t kFullBlock = 219;

// Offsets are counted from the selected glyph's cell. The piece at 0, 0 is left out of the table,
// because it would cover the glyph itself.
struct FramePiece {
    int dx;
    int dy;
    std::uint8_t character;
};

// Code-page-437 box pieces around the selected glyph.
constexpr std::array<FramePiece, 8> kFrame{{
    {-1, -1, 218},
    {0, -1, 196},
    {1, -1, 191},
    {-1, 0, 179},
    {1, 0, 179},
    {-1, 1, 192},
    {0, 1, 196},
    {1, 1, 217},
}};

// None means that no panel letter was pressed, and glyphCommand then leaves the key to cursorKey.
enum class GlyphAction { None, SwitchCharset, Copy, Paste, Invert, Restore };

// The letters act on the glyph; the rows from ARROWS down name the keys cursorKey reads.
constexpr std::array<PanelCommand<GlyphAction>, 10> kHints{{
    {{6, 61, " B ", "Switch CharSet", false}, 0, 'b', GlyphAction::SwitchCharset},
    {{8, 61, " C ", "Copy", false}, 0, 'c', GlyphAction::Copy},
    {{8, 70, " P ", "Paste", true, false, 19}, 0, 'p', GlyphAction::Paste},
    {{9, 61, " I ", "Invert", true, false, 19}, 0, 'i', GlyphAction::Invert},
    {{10, 61, " R ", "Restore", false, false, 19}, 0, 'r', GlyphAction::Restore},
    {{12, 61, " ARROWS ", "Move the cursor", false}},
    {{14, 61, " SPACEBAR ", "Toggle pixel", true, false, 19}},
    {{16, 61, " TAB ", "Toggle draw mode", false}},
    {{18, 61, " ALT + ARROWS ", "Select a char", true, false, 19}},
    {{20, 61, " PGUP/PGDN ", "Select a char", false}},
}};

// One bar above the hints, one between the charset switch and the glyph commands, and one before
// the key names; they must move along with the rows in kHints.
constexpr std::array<int, 3> kShadeRows{5, 7, 11};

// Steps within 0..size-1, wrapping at both ends.
int wrapped(int value, int step, int size) {
    // The remainder of a negative number is negative in C++, hence the added size: 0 with step -1
    // and size 32 gives -1, then 31. The second remainder brings values that were not negative
    // back into range.
    return ((value + step) % size + size) % size;
}

// Pixels count from the left, bits from the right: x 0 gives 0x80, x 3 gives 0x10 and x 7 gives
// 0x01. An x above 7 would give an empty mask.
std::uint8_t pixelMask(int x) {
    return static_cast<std::uint8_t>(0x80u >> x);
}

}  // namespace

CharsetEditor::CharsetEditor(DisplayDevice& display, EditorContext& context)
    : EditorBase(display, context, "EDITOR : CHARSET", CommandKeys::Letter) {}

CharsetEditor::~CharsetEditor() = default;

// A key taken by forwardCommand reaches neither the glyph commands nor the cursor. All changes of
// one call share a single Redraw message.
void CharsetEditor::editorKey(DisplayDevice& display) {
    bool redraw = false;
    if (!forwardCommand(display)) redraw = glyphCommand(display) || cursorKey(display);
    // A dialog opened by the key has the keys from now on, and drawing waits for it.
    if (!dialogHasKeys()) redraw = drawUnderCursor(display) || redraw;
    if (redraw) post(MessageType::Redraw);
}

// Copy and the switch dialog answer false because they change no glyph, so this screen needs no
// new drawing for them.
bool CharsetEditor::glyphCommand(DisplayDevice& display) {
    switch (takePanelCommand(display, kHints, false, true)) {
        case GlyphAction::SwitchCharset:
            openSwitchDialog();
            return false;
        case GlyphAction::Copy:
            copyBuffer_ = glyph(display);
            return false;
        case GlyphAction::Paste:
            // Until something has been copied the buffer is all zero, so Paste then clears the
            // glyph.
            setGlyph(display, copyBuffer_);
            return true;
        // Flips all eight bits of each row, so 0x3c becomes 0xc3; a second Invert brings the glyph
        // back.
        case GlyphAction::Invert: {
            GlyphRows rows = glyph(display);
            for (std::uint8_t& row : rows) row = static_cast<std::uint8_t>(~row);
            setGlyph(display, rows);
            return true;
        }
        // Takes the glyph of the same code from the interface font. This is no undo: earlier edits
        // made in this session or stored in the world are not brought back.
        case GlyphAction::Restore: {
            const Charset& interfaceFont = display.charsetSlot(kInterfaceFontSlot);
            GlyphRows rows;
            std::copy_n(interfaceFont.begin() + selectedGlyph() * kGlyphRows, kGlyphRows, rows.begin());
            setGlyph(display, rows);
            return true;
        }
        case GlyphAction::None:
            break;
    }
    return false;
}

bool CharsetEditor::cursorKey(DisplayDevice& display) {
    const int scancode = display.scancode();
    switch (scancode) {
        // The mode is the opposite of the pixel under the cursor, so drawUnderCursor changes that
        // pixel within the same key press: starting on a set pixel clears it and goes on clearing.
        case key::Tab:
            if (drawMode_ != CharsetDrawMode::Off)
                drawMode_ = CharsetDrawMode::Off;
            else
                drawMode_ = pixelSet(display) ? CharsetDrawMode::Clear : CharsetDrawMode::Set;
            break;
        // While a draw mode is on, drawUnderCursor runs right after this and gives the pixel the
        // mode's value again, so the toggle lasts only with the mode off.
        case key::Space:
            setPixel(display, !pixelSet(display));
            break;
        // Steps through the codes in one run, across row ends: 31 goes on to 32, which is column 0
        // of row 1, and one step back from 0 is 255, column 31 of row 7.
        case key::PgUp:
        case key::PgDn: {
            const int code = wrapped(selectedGlyph(), scancode == key::PgUp ? -1 : 1, kGlyphCount);
            glyphColumn_ = code % kGridColumns;
            glyphRow_ = code / kGridColumns;
            break;
        }
        case key::Left:
        case key::Right:
        case key::Up:
        case key::Down: {
            const int dx = scancode == key::Left ? -1 : scancode == key::Right ? 1 : 0;
            const int dy = scancode == key::Up ? -1 : scancode == key::Down ? 1 : 0;
            // With Alt the arrows move in the grid and each axis wraps by itself, so going right
            // from code 31 leads to 0 and not to 32. The pixel cursor keeps its place, and an
            // active draw mode paints there in the newly selected glyph.
            if (display.isKeyDown(key::Alt) || display.isKeyDown(key::AltGr)) {
                glyphColumn_ = wrapped(glyphColumn_, dx, kGridColumns);
                glyphRow_ = wrapped(glyphRow_, dy, kGridRows);
            } else {
                pixelX_ = wrapped(pixelX_, dx, kCellPixelWidth);
                pixelY_ = wrapped(pixelY_, dy, kGlyphRows);
            }
            break;
        }
        default:
            // Returns before consumeKey, so a key that means nothing here is left unconsumed.
            return false;
    }
    display.consumeKey();
    return true;
}

// A pixel that already has the wanted value ends the call early, which spares copying the font to
// the World and repainting all cells when nothing changes.
bool CharsetEditor::drawUnderCursor(DisplayDevice& display) {
    if (drawMode_ == CharsetDrawMode::Off) return false;
    const bool want = drawMode_ == CharsetDrawMode::Set;
    if (pixelSet(display) == want) return false;
    setPixel(display, want);
    return true;
}

// Hands out a copy of the rows, which lie one glyph after another in the font: code 2 begins at
// byte 2 * kGlyphRows. Changing the copy has no effect until it goes through setGlyph.
CharsetEditor::GlyphRows CharsetEditor::glyph(DisplayDevice& display) const {
    const Charset& font = display.charsetSlot(kWorldFontSlot);
    GlyphRows rows;
    std::copy_n(font.begin() + selectedGlyph() * kGlyphRows, kGlyphRows, rows.begin());
    return rows;
}

void CharsetEditor::setGlyph(DisplayDevice& display, const GlyphRows& rows) {
    Charset& font = display.charsetSlot(kWorldFontSlot);
    std::copy(rows.begin(), rows.end(), font.begin() + selectedGlyph() * kGlyphRows);
    fontChanged(display);
}

bool CharsetEditor::pixelSet(DisplayDevice& display) const {
    return (glyph(display)[static_cast<std::size_t>(pixelY_)] & pixelMask(pixelX_)) != 0;
}

void CharsetEditor::setPixel(DisplayDevice& display, bool on) {
    GlyphRows rows = glyph(display);
    std::uint8_t& row = rows[static_cast<std::size_t>(pixelY_)];
    // Only the cursor's bit changes: with pixelX_ 7, switching off turns 0x81 into 0x80.
    row = static_cast<std::uint8_t>(on ? row | pixelMask(pixelX_) : row & ~pixelMask(pixelX_));
    setGlyph(display, rows);
}

void CharsetEditor::fontChanged(DisplayDevice& display) {
    const Charset& font = display.charsetSlot(kWorldFontSlot);
    // All zero is the world file's "no charset of its own", so an unedited (or fully
    // restored) world saves exactly as it did before.
    if (font == kDefaultFont)
        context_.world.charset.fill(0);
    else
        context_.world.charset = font;
    display.invalidateAll();
}

bool CharsetEditor::onMessage(DisplayDevice& display, Message& message) {
    switch (message.type()) {
        case static_cast<int>(MessageType::Dismissed):
        case static_cast<int>(MessageType::Cancelled): {
            const Dialog* dialog = message.popPointer<Dialog>();
            // At most one slot gives up its dialog: the chain stops at the first close that
            // succeeds.
            switchDialog_.close(dialog) || loadDialog_.close(dialog) || saveDialog_.close(dialog);
            break;
        }
        case static_cast<int>(MessageType::Redraw):
            draw(display);
            break;
        case OpenSaveCharset:
            if (switchDialog_.close(message)) openSaveDialog();
            break;
        case OpenLoadCharset:
            if (switchDialog_.close(message)) openLoadDialog();
            break;
        case SaveCharset:
            if (saveDialog_.close(message)) saveFont(display);
            break;
        case CharsetChosen: {
            // The name is held in a string of its own, so it no longer depends on the dialog that
            // the next step closes.
            const std::string name = message.popText();
            // An empty name: the folder had nothing to choose.
            if (loadDialog_.close(message) && !name.empty()) loadFont(display, name);
            break;
        }
        default:
            break;
    }
    return true;
}

void CharsetEditor::openSwitchDialog() {
    auto dialog = std::make_unique<Dialog>("Switch CharSet");
    dialog->addItem(std::make_unique<Button>("&save charset", OpenSaveCharset));
    dialog->addItem(std::make_unique<Button>("&load charset", OpenLoadCharset));
    dialog->addFormHints("Exit");
    switchDialog_.open(std::move(dialog));
}

void CharsetEditor::openSaveDialog() {
    // Proposes a name from CharSet0 to CharSet255. It must be set before the prompt is built on
    // fileName_, the same string saveFont later uses as the file name.
    fileName_ = "CharSet" + std::to_string(std::rand() % 256);
    saveDialog_.open(
        makeNamePrompt({.title = "Save CharSet", .button = "&save charset", .code = SaveCharset}, fileName_));
}

void CharsetEditor::openLoadDialog() {
    auto dialog = std::make_unique<FileDialog>("Load CharSet", CharsetChosen);
    dialog->fileList().addDirectory("CHARSETS", resourcePattern(ResourceKind::CharsetFile));
    loadDialog_.open(std::move(dialog));
}

// Writes the font from the display slot and not the World's copy, which is all zero when the font
// equals the built-in one.
void CharsetEditor::saveFont(DisplayDevice& display) {
    // A name that would leave the resources folder is refused by the stream: nothing is written.
    ResourceStream stream(ResourceKind::CharsetFile);
    if (std::string why; !writeCharsetFile(stream, fileName_, display.charsetSlot(kWorldFontSlot), &why))
        showNotice(*this, saveFailure(stream.shownName(fileName_), why));
}

void CharsetEditor::loadFont(DisplayDevice& display, const std::string& name) {
    ResourceStream stream(ResourceKind::CharsetFile);
    // A file that cannot be read, or is not exactly one glyph table, changes nothing.
    std::string why;
    const std::optional<Charset> font = readCharsetFile(stream, name, &why);
    if (!font) {
        showNotice(*this, loadFailure(stream.shownName(name), why));
        return;
    }
    fileName_ = name;
    // The slot must hold the new font before fontChanged copies it to the World. Redraw is posted
    // here because a load comes from a message and does not pass through editorKey.
    installCharset(&*font, display, kWorldFontSlot);
    fontChanged(display);
    post(MessageType::Redraw);
}

void CharsetEditor::draw(DisplayDevice& display) {
    const ColourScheme& c = colourScheme;
    drawPanel(-1);
    fillRect(surface, 0, 0, kWorkWidth, surface.height(), ' ', c.charsetBackground);
    fillRect(surface, 0, 0, kWorkWidth, 1, ' ', c.charsetTitle);
    putText(surface, 2, 0, "Editing Char: " + std::to_string(selectedGlyph()), c.charsetTitle);

    for (int code = 0; code < kGlyphCount; ++code) {
        // The cell names the world font's slot, so the grid shows edited glyphs as they are. Code
        // 33 lands at column 5, row 5.
        if (Cell* cell = surface.cellAt(kGridX + code % kGridColumns, kGridY + code / kGridColumns))
            *cell = Cell{static_cast<std::uint8_t>(code), kGridAttr, kWorldFontSlot};
    }
    // Drawn after the grid, since the frame covers the neighbouring glyphs.
    const int frameX = kGridX + glyphColumn_;
    const int frameY = kGridY + glyphRow_;
    for (const FramePiece& piece : kFrame)
        putCell(surface, frameX + piece.dx, frameY + piece.dy, piece.character, c.charsetBackground);

    const GlyphRows rows = glyph(display);
    for (int py = 0; py < kGlyphRows; ++py) {
        for (int px = 0; px < kCellPixelWidth; ++px) {
            const bool set = (rows[static_cast<std::size_t>(py)] & pixelMask(px)) != 0;
            const std::uint8_t attr = px == pixelX_ && py == pixelY_ ? c.charsetPixelCursor : c.charsetPixel;
            const std::uint8_t character = set ? kFullBlock : ' ';
            // Each pixel fills two cells side by side: px 3 takes columns 46 and 47.
            putCell(surface, kPixelsX + 2 * px, kPixelsY + py, character, attr);
            putCell(surface, kPixelsX + 2 * px + 1, kPixelsY + py, character, attr);
        }
    }

    for (const int row : kShadeRows) shadeBar(surface, 62, row, c.titleShade, '-');
    drawPanelHints(surface, kHints);
}

}  // namespace glimmor
