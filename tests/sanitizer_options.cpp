// Settings of the sanitizer build (`make test SANITIZE=1`), compiled into every test.

// Undefined behaviour fails the test instead of printing a line nobody reads.
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

#ifdef SB_SANITIZE_NO_LEAK_CHECK
// Tests on a real window or audio device load SDL's D-Bus and the GL driver, which keep
// allocations to the end and unload before the leak check can name them: leak checking is off
// there (every other check stays on), and on everywhere else.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
