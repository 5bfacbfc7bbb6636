/// Keeps the leak check to this program's own leaks.
#ifdef __SANITIZE_ADDRESS__

/// Keeps libraries loaded. The graphics driver is otherwise unloaded before the leak check, which then takes all that
/// its globals pointed to for lost.
extern "C" int dlclose(void*)
{
    return 0;
}

/// The sanitizer guesses the extent of a loaded library's thread-local block from its address. Where a block happens
/// to start 16 bytes into a page it guesses wrong, and the leak check then crashes.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

/// SDL does not free the error that it gets where there is no message bus.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

#endif
