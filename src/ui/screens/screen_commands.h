#pragma once

namespace glimmor::screen_command {

// The codes the front screens post to the application widget (their parent).
inline constexpr int ReturnToMenu = 10;
inline constexpr int Quit = 11;
inline constexpr int Play = 12;
inline constexpr int EditWorld = 13;

}  // namespace glimmor::screen_command
