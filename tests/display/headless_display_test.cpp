/*
 * Drives a HeadlessScreen frame by frame and checks what widgets are told about input and what
 * reaches the screen. Keys, wheel, buttons and pointer are set on the display, runFrame hands them
 * to an InputProbe, and the probe's lists hold one answer for each frame. The drawing tests
 * instead call composeAndDraw, whose result is the number of cells redrawn, or count presents to
 * see when a picture is shown. The last tests compare palette and colour scheme values with fixed
 * numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "display/colour_scheme.h"
#include "display/key_codes.h"
#include "display/palette.h"
#include "ui/framework/drawing.h"
#include "ui/framework/headless_screen.h"

namespace glimmor {
namespace {

// Records what the display answered in each frame.
class InputProbe : public Widget {
public:
    // Takes the focus at once, so that onKey is called without any set-up by the test.
    InputProbe() { focusSelf(); }
    void onKey(DisplayDevice& d) override {
        keys.push_back(d.keyCode());
        chars.push_back(d.typedChar());
        wheels.push_back(d.wheelDelta());
        // Asked a second time in the same frame, to show that reading the wheel does not use it
        // up.
        wheelsAgain.push_back(d.wheelDelta());
        // Asking is optional because it matters to the display: a click nobody asks for is
        // dropped, as a test below checks.
        if (askClick) clicks.push_back(d.mouseClick());
        rows.push_back(d.mouseRow());
        if (consume) d.consumeKey();
    }
    bool onMessage(DisplayDevice&, Message&) override { return true; }
    std::vector<int> keys, chars, wheels, wheelsAgain, clicks, rows;
    bool askClick = true;
    bool consume = false;
};

class Headless : public ::testing::Test {
protected:
    HeadlessScreen display;
    // Must stay below display, which its initializer uses. The root owns the probe.
    InputProbe* probe = display.root().attach(std::make_unique<InputProbe>());
};

// A key code holds the character in the low byte and the scancode above it, so Left without a
// character is key::Left << 8. Three ways of queuing give four keys, and the fifth frame finds
// none and answers 0.
TEST_F(Headless, OneKeyPerFrameAndWideCharactersBecomeCaret) {
    display.typeText("ab");
    display.pressKey(key::Q, 0x263a);  // a character above 255
    display.pressKey(key::Left, 0);
    display.runFrames(5);
    EXPECT_EQ(probe->keys,
              (std::vector<int>{'a' | key::A << 8, 'b' | key::B << 8, '^' | key::Q << 8, key::Left << 8, 0}));
    EXPECT_EQ(probe->chars, (std::vector<int>{'a', 'b', '^', 0, 0}));
}

// The probe was attached first and is called first; had it not consumed the key, the later one
// would see the same code.
TEST_F(Headless, ConsumedKeyIsGoneForLaterHandlersOfTheSameFrame) {
    auto* later = display.root().attach(std::make_unique<InputProbe>());
    probe->consume = true;
    display.typeText("z");
    display.runFrame();
    EXPECT_EQ(probe->keys.back(), 'z' | key::Z << 8);
    EXPECT_EQ(later->keys.back(), 0);
}

TEST_F(Headless, WheelIsSeenInOneFrameWithTheSameValueByEveryCaller) {
    display.turnWheel(1);  // growing z scrolls up: negative
    display.runFrames(2);
    EXPECT_EQ(probe->wheels, (std::vector<int>{-2, 0}));
    EXPECT_EQ(probe->wheelsAgain, probe->wheels);
}

// The frames are: held, held, released, idle. The click comes in the third one, with 4 as the
// higher of 1 and 4.
TEST_F(Headless, ClickIsReportedOnceOnReleaseAndOnlyWhileSomebodyAsks) {
    display.setButtons(1 | 4);  // several held: the highest wins
    display.runFrame();
    display.runFrame();
    display.setButtons(0);
    display.runFrames(2);
    EXPECT_EQ(probe->clicks, (std::vector<int>{0, 0, 4, 0}));

    // A whole press and release passes while nobody asks. The click must not be kept for the frame
    // in which asking starts again.
    probe->askClick = false;
    display.setButtons(1);
    display.runFrame();
    display.setButtons(0);
    display.runFrame();
    probe->askClick = true;
    display.runFrame();
    EXPECT_EQ(probe->clicks.back(), 0);
}

TEST_F(Headless, AltEnterTogglesOncePerPressAndForgetsHeldKeys) {
    EXPECT_FALSE(display.fullScreen());
    // 25 text rows of 14 pixels make 350.
    EXPECT_EQ(display.screenPixels().height, 350);
    const int before = display.modeSwitches();
    display.holdKey(key::Alt);
    display.holdKey(key::Enter);
    display.runFrame();
    EXPECT_TRUE(display.fullScreen());
    EXPECT_EQ(display.modeSwitches(), before + 1);
    EXPECT_FALSE(display.isKeyDown(key::Alt));  // the switch forgot them
    display.runFrame();
    display.holdKey(key::AltGr);
    display.holdKey(key::Enter);
    // The first of these frames switches and forgets the held keys, so the other two find no
    // Alt+Enter. AltGr counts as Alt here.
    display.runFrames(3);  // held across frames: still one switch
    EXPECT_EQ(display.modeSwitches(), before + 2);
    EXPECT_FALSE(display.fullScreen());
}

TEST_F(Headless, FullScreenCentresTheTextAreaAndMouseRowFollows) {
    display.toggleGraphicsMode();
    ASSERT_TRUE(display.fullScreen());
    // The 350 pixel text area is centred in 480 lines: (480 - 350) / 2 = 65.
    EXPECT_EQ(display.textTop(), 65);
    struct Case {
        int y, row;
    } cases[] = {{65, 0}, {65 + 14, 1}, {60, 0}, {65 + 14 * 24 + 13, 24}};
    // Rows count from the text top: the last case is y = 414, and (414 - 65) / 14 rounds down to
    // 24. At y = 60 the pointer is above the text and gets row 0.
    for (const Case& c : cases) {
        display.movePointer(0, c.y);
        display.runFrame();
        EXPECT_EQ(probe->rows.back(), c.row) << c.y;
    }
    const IndexedBitmap screen = display.screenPixels();
    EXPECT_EQ(screen.width, 640);
    EXPECT_EQ(screen.height, 480);
}

TEST_F(Headless, FailedModeSwitchKeepsRunningWithoutAScreen) {
    display.failModeSwitches(true);
    display.toggleGraphicsMode();
    // Taken after the failed switch, so only the frames that follow are compared.
    const int presents = display.presents();
    display.typeText("k");
    display.runFrames(2);
    EXPECT_EQ(probe->keys.front(), 'k' | key::K << 8);
    EXPECT_EQ(display.presents(), presents);  // nothing is shown on a screen that is not there
    display.failModeSwitches(false);
    // The toggle after the failed one leads back to the window, not to full screen.
    display.toggleGraphicsMode();
    EXPECT_FALSE(display.fullScreen());
}

TEST_F(Headless, RenderRedrawsOnlyChangedCells) {
    Widget* w = display.root().attach(std::make_unique<Widget>());
    w->setGeometry(80, 25, 0, 0);
    w->setViewport(80, 25, 0, 0);
    fillRect(w->surface, 0, 0, 80, 25, ' ', 0x1f);
    EXPECT_EQ(display.composeAndDraw(), 80 * 25);
    EXPECT_EQ(display.composeAndDraw(), 0);
    putText(w->surface, 3, 4, "hi", 0x1f);
    EXPECT_EQ(display.composeAndDraw(), 2);
    // Forgets what is on the screen, so every cell is drawn again although none has changed.
    display.invalidateAll();
    EXPECT_EQ(display.composeAndDraw(), 80 * 25);
    EXPECT_EQ(display.textAt(3, 4, 2), "hi");

    // Changes made straight to a widget's fields are seen too, not only drawing.
    Widget* top = w->attach(std::make_unique<Widget>());
    top->setGeometry(2, 1, 0, 0);
    top->setViewport(2, 1, 0, 0);
    fillRect(top->surface, 0, 0, 2, 1, '#', 0x4e);
    EXPECT_EQ(display.composeAndDraw(), 2);
    // Columns 0 and 1, which the widget leaves, are not redrawn: the count is 2 for columns 10 and
    // 11, not 4.
    top->x = 10;
    EXPECT_EQ(display.composeAndDraw(), 2);  // only the cells it now covers
    EXPECT_EQ(display.textAt(10, 0, 2), "##");
    top->surface.cellAt(0, 0)->character = 'z';
    EXPECT_EQ(display.composeAndDraw(), 1);
    EXPECT_EQ(display.textAt(10, 0, 2), "z#");
}

TEST_F(Headless, StillScreenIsShownOnceASecondAndAnyChangeAtOnce) {
    Widget* w = display.root().attach(std::make_unique<Widget>());
    w->setGeometry(80, 25, 0, 0);
    w->setViewport(80, 25, 0, 0);
    display.runFrame();
    int shown = display.presents();
    // The frame above was shown, so the count to the next refresh starts there: one frame fewer
    // than kRefreshFrames shows nothing and the next one does.
    display.runFrames(CellDisplay::kRefreshFrames - 1);
    EXPECT_EQ(display.presents(), shown);
    display.runFrame();
    EXPECT_EQ(display.presents(), shown + 1);

    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a redrawn cell", [&] { putText(w->surface, 3, 4, "hi", 0x1f); }},
        {"the pointer moved", [&] { display.movePointer(100, 30); }},
        {"a new mode", [&] { display.toggleGraphicsMode(); }},
        {"the mode back", [&] { display.toggleGraphicsMode(); }},
    };
    // The order of the table matters: the last case undoes the mode switch of the one before it.
    // Each change must give exactly one more present, and the three still frames after it none,
    // which holds as long as they stay short of the refresh.
    for (const Case& c : cases) {
        display.runFrame();
        shown = display.presents();
        c.change();
        display.runFrame();
        EXPECT_EQ(display.presents(), shown + 1) << c.what;
        display.runFrames(3);
        EXPECT_EQ(display.presents(), shown + 1) << c.what << ", then still";
    }
}

TEST_F(Headless, ChangesBelowAHiddenWidgetShowOnceItIsShownAgain) {
    auto make = [](Widget& parent, int w, int h, int x, int y, char fill) {
        Widget* c = parent.attach(std::make_unique<Widget>());
        c->setGeometry(w, h, x, y);
        c->setViewport(w, h, 0, 0);
        fillRect(c->surface, 0, 0, w, h, static_cast<std::uint8_t>(fill), 0x1f);
        return c;
    };
    Widget* panel = make(display.root(), 10, 3, 0, 0, 'p');
    // Placed relative to the panel, at its row 1 and columns 1 to 4, which leaves a 'p' on either
    // side.
    Widget* inner = make(*panel, 4, 1, 1, 1, 'i');
    display.composeAndDraw();
    EXPECT_EQ(display.textAt(0, 1, 6), "piiiip");

    // Hiding the panel takes its child off the screen as well, so the new text is not drawn until
    // the panel returns.
    panel->visible = false;
    putText(inner->surface, 0, 0, "NEW!", 0x1f);  // changed while hidden
    EXPECT_EQ(display.composeAndDraw(), 0);       // the root's old cells stay
    panel->visible = true;
    EXPECT_EQ(display.composeAndDraw(), 4);
    EXPECT_EQ(display.textAt(0, 1, 6), "pNEW!p");

    // A new default charset of the parent is a change for its inherited cells.
    inner->surface.cellAt(0, 0)->charset = kInheritCharset;
    // Settles the change of the cell itself, so the next count comes from the new default alone.
    display.composeAndDraw();
    panel->surface.defaultCharset = 2;
    // Only the inheriting cell follows the parent. It is cell (0, 0) of the inner widget, shown at
    // (1, 1) on the screen.
    EXPECT_EQ(display.composeAndDraw(), 1);
    EXPECT_EQ(display.cellAt(1, 1).charset, 2);
}

TEST(Palette, SixteenColoursAndTheirSixBitForm) {
    EXPECT_EQ(kPalette[5].r, 96);
    EXPECT_EQ(kPalette[6].g, 64);
    EXPECT_EQ(kPalette[8].b, 80);
    // The six-bit form is the eight-bit value divided by four and rounded down: 255 gives 63 and
    // 160 gives 40.
    EXPECT_EQ(sixBit(255), 63);
    EXPECT_EQ(sixBit(160), 40);
    EXPECT_EQ(sixBit(80), 20);
}

TEST(ColourSchemeDefaults, RolesAndCombinations) {
    // Fills the shared colourScheme, which the checks below read, so it has to come first.
    setDefaultColours();
    EXPECT_EQ(colourScheme.dialogTitle, 0xf1);
    EXPECT_EQ(colourScheme.dialogBody, 0x1f);
    // Button colours are kept as a background part and a text part that are joined with OR to make
    // an attribute.
    EXPECT_EQ(colourScheme.buttonBgSelected | colourScheme.buttonText, 0xe0);
    EXPECT_EQ(colourScheme.buttonBg | colourScheme.buttonAccel, 0xfc);
    // The key attribute alternates with the index: even ones get 0x70, odd ones 0x30.
    EXPECT_EQ(hintKeyAttr(0), 0x70);
    EXPECT_EQ(hintKeyAttr(1), 0x30);
    EXPECT_EQ(hintKeyAttr(2), 0x70);
    EXPECT_EQ(hintLabelAttr(), 0x1f);
    EXPECT_EQ(hintLabelAttr(true), 0x1e);
    struct Case {
        int index;
        Attr token;
    } tokens[] = {{0, 0},     {2, 0x0a}, {4, 0x0e},  {7, 0x0e},  {8, 0x0b},  {9, 0x0c},
                  {11, 0x8f}, {20, 0},   {22, 0x8f}, {26, 0x07}, {27, 0x0f}, {36, 0x0f}};
    for (const Case& c : tokens) EXPECT_EQ(colourScheme.tokenColours[c.index], c.token) << c.index;
    struct Kind {
        int index;
        Attr word;
    } kinds[] = {{1, 0xcf},  {3, 0x6f},  {4, 0x3f},  {5, 0x8f},  {7, 0x0a},  {31, 0x0a},
                 {32, 0x0d}, {45, 0x0a}, {46, 0x0c}, {47, 0x0b}, {48, 0x0d}, {63, 0},
                 {64, 0x4f}, {80, 0x0e}, {88, 0x4e}, {96, 0x4d}};
    for (const Kind& k : kinds) EXPECT_EQ(colourScheme.wordClassColours[k.index], k.word) << k.index;
    EXPECT_EQ(colourScheme.trackerCellColours[6], 0x0e);
}

}  // namespace
}  // namespace glimmor
