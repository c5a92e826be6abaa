/*
 * Holds the interface's colours as one global set of attribute bytes, with the background in the
 * high nibble and the foreground in the low one. Drawing code reads the roles from colourScheme at
 * the time it draws, so a changed role shows up only in what is drawn afterwards. The two inline
 * helpers combine half-filled roles into complete attributes for key hints.
 */
#pragma once

#include <array>
#include <cstdint>

namespace glimmor {

using Attr = std::uint8_t;

// The default tables in the source file address their entries by number, so a changed count needs
// the runs there checked against it.
inline constexpr int kTokenColourCount = 37;
inline constexpr int kWordClassColourCount = 97;
inline constexpr int kTrackerCellColourCount = 7;

std::array<Attr, kTokenColourCount> defaultTokenColours();
std::array<Attr, kWordClassColourCount> defaultWordClassColours();

// Every colour the interface draws with, as attribute bytes. Roles holding only
// a foreground are ORed with roles holding only a background.
struct ColourScheme {
    // Shared interface roles.
    Attr titleShade = 0x10;
    Attr panel = 0x1f;
    Attr panelHeading = 0x1d;
    Attr dialogTitle = 0xf1;
    Attr dialogBody = 0x1f;
    Attr scrollFrame = 0x1f;
    // The text and accent roles leave the high nibble 0 and the two backgrounds leave the low
    // nibble 0, so an OR keeps both halves: 0xe0 | 0x0c gives 0xec.
    Attr buttonText = 0x00;
    Attr buttonBg = 0xf0;
    Attr buttonBgSelected = 0xe0;
    Attr buttonAccel = 0x0c;
    Attr fieldSeparatorActive = 0x8c;
    Attr fieldIdle = 0x07;
    Attr fieldActive = 0x8f;
    // The two cursor attributes are each other with the nibbles swapped, 0x5d against 0xd5, so
    // changing from one to the other inverts the cell. codeCursorAlt and codeCursor form the same
    // kind of pair.
    Attr textCursorAlt = 0x5d;
    Attr textCursor = 0xd5;
    Attr fileListEntry = 0x0f;
    Attr fileListHeading = 0xf0;
    Attr fileListSelected = 0x7f;
    Attr pickerFrame = 0x0f;
    Attr hintKeyFg = 0x00;
    Attr hintKeyBg = 0x70;
    Attr hintKeyBgAlt = 0x30;
    Attr hintLabelFg = 0x0f;
    Attr hintLabelHighlight = 0x0e;
    Attr hintLabelBg = 0x10;

    // Editor roles.
    Attr boardBackdrop = 0x01;
    Attr boardTitle = 0x8f;
    Attr boardCursor = 0x0f;
    Attr libraryHeading = 0x0c;
    Attr libraryKeyFg = 0x00;
    Attr libraryKeyBg = 0x70;
    Attr libraryKeyBgAlt = 0x30;
    Attr libraryLabelFg = 0x0f;
    Attr libraryLabelFgAlt = 0x0e;
    Attr libraryLabelBg = 0x00;
    Attr listEntry = 0x0f;
    Attr listSelected = 0x8f;
    Attr codeCursorAlt = 0x2a;
    Attr codeCursor = 0xa2;
    Attr codeArea = 0x0f;
    Attr codeMargin = 0x8f;
    std::array<Attr, kTokenColourCount> tokenColours = defaultTokenColours();
    std::array<Attr, kWordClassColourCount> wordClassColours = defaultWordClassColours();
    Attr typeCursor = 0x0f;
    Attr charsetTitle = 0xf5;
    Attr charsetBackground = 0x5f;
    Attr charsetPixel = 0x0f;
    Attr charsetPixelCursor = 0x2a;

    // Tracker roles.
    Attr trackerTrackHeading = 0xb1;
    Attr trackerTrackName = 0x1b;
    Attr trackerMeasureHeading = 0xe6;
    Attr trackerMeasureText = 0x6e;
    Attr trackerViewHeading = 0xa2;
    Attr trackerVoiceLabel = 0x2a;
    Attr trackerKeysHeading = 0xf8;
    Attr trackerKeysText = 0x8c;
    Attr trackerKeysUpper = 0xf0;
    Attr trackerKeysLower = 0x0f;
    Attr trackerDrumsHeading = 0xd5;
    Attr trackerDrumsText = 0x5d;
    Attr trackerDrumsKeys = 0x0f;
    Attr trackerOctaveHeading = 0xc4;
    Attr trackerOctaveText = 0x4c;
    Attr trackerCurrentHeading = 0xf3;
    Attr trackerCurrentLabel = 0x3f;
    Attr trackerCurrentValue = 0x0a;
    // The row backgrounds leave the low nibble free for a foreground role: 0x80 | 0x0a gives 0x8a,
    // colour 10 on colour 8.
    Attr trackerRowBg = 0x00;
    Attr trackerRowBgMarked = 0x80;
    Attr trackerNoteFg = 0x0a;
    Attr trackerParamFg = 0x02;
    // Foregrounds only. A shorter list would still compile and leave the last entries 0, which is
    // black.
    std::array<Attr, kTrackerCellColourCount> trackerCellColours = {0x06, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e};
    Attr trackerDrumFg = 0x07;
};

// The process-wide scheme; the display's initialise sets the defaults.
extern ColourScheme colourScheme;
void setDefaultColours();

// Key hints: (key background | hintKeyFg) for the key, (hintLabelBg | label fg) for the label.
inline Attr hintKeyAttr(int row) {
    // Neighbouring rows get different key backgrounds: with the defaults row 6 gives 0x70 and row
    // 7 gives 0x30.
    return static_cast<Attr>((row % 2 == 0 ? colourScheme.hintKeyBg : colourScheme.hintKeyBgAlt) |
                             colourScheme.hintKeyFg);
}
inline Attr hintLabelAttr(bool highlighted = false) {
    // With the defaults a plain label is 0x10 | 0x0f = 0x1f and a highlighted one 0x1e.
    return static_cast<Attr>(colourScheme.hintLabelBg |
                             (highlighted ? colourScheme.hintLabelHighlight : colourScheme.hintLabelFg));
}

}  // namespace glimmor
