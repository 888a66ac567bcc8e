// The leak checker's defaults in the sanitized build, linked into every program of the suite
// (its tests too): a program that draws a picture, with the pictures linked in or through the
// picture module it opens, has Fontconfig under Pango, which keeps what it read of the fonts for
// the life of the process and lets go of parts of it unreferenced; the checker passes over it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
