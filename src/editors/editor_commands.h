#pragma once

namespace glimmor {

// The world editor's command codes: 10..16 are posted to it by the editors' top bars
// (Alt+W, N, L, S, Q, or the plain letters), the rest come back from its own dialogs.
enum WorldEditorCode : int {
    OpenWorldMenu = 10,
    NewWorld = 11,
    OpenLoadWorld = 12,
    WorldChosen = 13,
    OpenSaveWorld = 14,
    SaveWorld = 15,
    AskQuit = 16,
    QuitWithoutSaving = 17,
    SaveBeforeQuit = 18,
    SaveAndQuit = 19,
    ShowBoards = 20,
    ShowObjects = 21,
    ShowCommands = 22,
    CloseWorldMenu = 23,
    ShowCharset = 24,
    ShowConfig = 25,
    ShowTracks = 26,
    RecoverAutosave = 27,
    DiscardAutosave = 28,
};

}  // namespace glimmor
