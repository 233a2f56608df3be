#pragma once
// A low library that reaches up into the game: the check must name this line.
#include "engine/low/detail/inner.hpp"
#include "game/high/high.hpp"
