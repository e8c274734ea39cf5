/*
 * Stores the core pointer twice, resolving the concrete type once at construction.
 */
#include "game/core/game_state.h"

#include "game/core/in_game_imp.h"

namespace zintara {

GameState::GameState(InGame& game)
    : _game(&game), _gameInstance(dynamic_cast<InGame_Imp*>(&game)) {}

}  // namespace zintara
