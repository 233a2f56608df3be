#pragma once
// The low library's internals.
