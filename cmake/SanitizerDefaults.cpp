// Linked into every executable of a sanitizer build: leaks inside system libraries that Qt loads
// (font configuration, the session bus) are not ours to mend.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";
}
