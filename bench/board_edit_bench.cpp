// Selection, undo and stamps on the largest board (240 x 100, 1500 objects with code and
// params): recording a step when the board changed and when it did not, restoring a step, a
// flood select of the whole board, a quarter turn of the whole board as a pasted block, and
// the glyph turn table of a charset of one's own. The goal is each within 10 % of the 20 ms
// frame (2 ms); each is also shown against one plain copy of the board's tiles measured in
// the same run.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "display/default_font.h"
#include "editors/boards/clipboard.h"
#include "editors/boards/glyph_turns.h"
#include "editors/boards/selection_mask.h"
#include "editors/boards/undo_history.h"
#include "large_content.h"
#include "median_timer.h"
#include "world/board.h"
#include "world/object_type.h"

namespace glimmor {
namespace {

constexpr double kGoalMs = 2.0;

// The largest board as a full world has it: walls every few tiles and 1500 Tigers spread over
// the whole board, each with three params and a script of a few lines.
struct LargeBoard {
    Board board;
    ObjectType solid{"Solid", 3, 219, 0x1F};
    ObjectType tiger{"Tiger", 2, 32, 0x00};

    LargeBoard() {
        GameObject* t = tiger.members.append(std::make_unique<GameObject>("Tiger", 37, 227, 0x0B));
        t->params.set("Intelligence", 8);
        t->params.set("FiringRate", 8);
        t->params.set("FiringType", 0);
        t->code = "@tiger\n:touch\n#IF ALIGNED\n\xFA#SEND shoot\n#END\n/n/n?e\n#WALK SEEK\n:shoot\n#end\n";
        bench::fillLargeBoard(board, solid, tiger);
    }

    // Flips the bottom-right tile, the last one a comparison reaches.
    void change() {
        Tile& last = board.tiles().back();
        last.glyph = static_cast<std::uint8_t>(last.glyph ^ 1);
    }
};

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

// The baseline: one plain copy of the board's tiles into a buffer of the same size.
void BM_PlainTileCopy(benchmark::State& state) {
    LargeBoard large;
    std::vector<Tile> copy(large.board.tiles().size());
    bench::runTimed(state, kGoalMs, [&] {
        std::copy(large.board.tiles().begin(), large.board.tiles().end(), copy.begin());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    });
}

// A step after each change; once the history is full, the oldest step goes each time.
void BM_RecordChanged(benchmark::State& state) {
    LargeBoard large;
    const std::size_t heapBefore = heapInUse();
    UndoHistory history;
    history.reset(large.board);
    for (int i = 0; i < UndoHistory::kMostSnapshots; ++i) {
        large.change();
        history.record(large.board);
    }
    const std::size_t heapFull = heapInUse();
    bool recorded = true;
    bench::runTimed(state, kGoalMs, [&] {
        large.change();
        recorded = history.record(large.board) && recorded;
    });
    if (!recorded) state.SkipWithError("a changed board was not recorded");
    state.counters["steps"] = history.count();
    state.counters["history_bytes"] = static_cast<double>(history.bytes());
    state.counters["history_heap_bytes"] = static_cast<double>(heapFull - heapBefore);
}

// The board equals the last step: the comparison runs through every tile and object.
void BM_RecordUnchanged(benchmark::State& state) {
    LargeBoard large;
    UndoHistory history;
    history.reset(large.board);
    bool recorded = false;
    bench::runTimed(state, kGoalMs, [&] { recorded = history.record(large.board) || recorded; });
    if (recorded) state.SkipWithError("an unchanged board was recorded");
}

// Undo and redo in turn, each restoring the whole board with new copies of its objects.
void BM_UndoRestore(benchmark::State& state) {
    LargeBoard large;
    UndoHistory history;
    history.reset(large.board);
    large.change();
    history.record(large.board);
    bool back = true;
    bool moved = true;
    bench::runTimed(state, kGoalMs, [&] {
        moved = (back ? history.undo(large.board) : history.redo(large.board)) && moved;
        back = !back;
    });
    if (!moved) state.SkipWithError("an undo or redo did not move");
    if (large.board.objectCount() != kMaxBoardObjects) state.SkipWithError("objects were lost");
}

// A region of look-alike tiles that covers the whole board, from a cleared mask.
void BM_FloodWholeBoard(benchmark::State& state) {
    Board board;
    board.setSize(240, 100);
    SelectionMask mask;
    bench::runTimed(state, kGoalMs, [&] {
        mask.clear();
        floodSelect(board, 120, 50, mask);
    });
    if (mask.count() != 240 * 100) state.SkipWithError("the flood missed tiles");
}

// The whole board copied as one block with 1500 Pushers (a Direction each, whose glyph
// follows it), turned a quarter clockwise as the z key does: the turn table for the world's
// charset is built and every cell moves.
void BM_TurnLargeBlock(benchmark::State& state) {
    LargeBoard large;
    ObjectType pusher{"Pusher", 2, 32, 0x00};
    GameObject* p = pusher.members.append(std::make_unique<GameObject>("Pusher", 35, 16, 0x1F));
    p->params.set("Direction", 2);
    p->code = "#end\n";
    bench::fillLargeBoard(large.board, large.solid, pusher);
    SelectionMask all;
    all.markRectangle(0, 0, 239, 99);
    Clipboard clipboard;
    clipboard.copySelection(large.board, all);
    ClipBlock& block = *clipboard.block(0);
    const Charset noCharset{};
    bench::runTimed(state, kGoalMs, [&] { block.turn(Turn::Clockwise, GlyphTurns(noCharset)); });
    int objects = 0;
    for (int r = 0; r < block.height(); ++r)
        for (int c = 0; c < block.width(); ++c) objects += block.cell(c, r).firstMember() ? 1 : 0;
    if (objects != kMaxBoardObjects) state.SkipWithError("objects were lost");
    state.counters["objects"] = objects;
}

// A charset of one's own (the default font with the letters drawn mirrored): every glyph
// is compared with the default font and looked up by its mirrored bitmaps.
void BM_GlyphTurnsOwnCharset(benchmark::State& state) {
    Charset font = kDefaultFont;
    for (int g = 'A'; g <= 'Z'; ++g)
        for (int row = 0; row < kGlyphRows; ++row) {
            std::uint8_t& b = font[static_cast<std::size_t>(g * kGlyphRows + row)];
            std::uint8_t m = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (b & (1 << bit)) m = static_cast<std::uint8_t>(m | (0x80 >> bit));
            b = m;
        }
    std::uint8_t sum = 0;
    bench::runTimed(state, kGoalMs, [&] {
        const GlyphTurns turns(font);
        sum = static_cast<std::uint8_t>(sum + turns.turned('A', Turn::FlipAcross));
        benchmark::DoNotOptimize(sum);
    });
}

BENCHMARK(BM_PlainTileCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoRestore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloodWholeBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnLargeBlock)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlyphTurnsOwnCharset)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glimmor

#include "ratio_report.h"

int main(int argc, char** argv) {
    // For information beside the 2 ms goal (of_goal): each against one plain copy of the tiles.
    return glimmor::bench::runWithRatios(argc, argv,
                                         {{"BM_RecordChanged", "BM_PlainTileCopy", 0},
                                          {"BM_RecordUnchanged", "BM_PlainTileCopy", 0},
                                          {"BM_UndoRestore", "BM_PlainTileCopy", 0},
                                          {"BM_FloodWholeBoard", "BM_PlainTileCopy", 0},
                                          {"BM_TurnLargeBlock", "BM_PlainTileCopy", 0},
                                          {"BM_GlyphTurnsOwnCharset", "BM_PlainTileCopy", 0}});
}
