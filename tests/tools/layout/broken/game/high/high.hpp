#pragma once
// Game code that reaches past the low library's face into its internals.
#include "engine/low/low.hpp"
#include "engine/low/detail/inner.hpp"
