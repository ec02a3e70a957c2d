#pragma once

// The engine with the scene objects it runs: its loop, queue and routines
// (engine_core.h) and the game objects, components and scenes (game_object.h).
#include "platform/engine/engine_core.h"
#include "platform/engine/game_object.h"
