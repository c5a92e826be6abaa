#pragma once

namespace glimmor {

// The command codes the Application takes in its queue: the title and play screens
// and the world editor post them to it.
enum AppCommand : int {
    AppReturnToMenu = 10,
    AppQuit = 11,
    AppPlay = 12,
    AppEditWorld = 13,
};

}  // namespace glimmor
