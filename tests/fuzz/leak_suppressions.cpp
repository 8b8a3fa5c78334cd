// fontconfig leaks a few bytes of its own while it parses its configuration files, once
// per process; LeakSanitizer would count that against the first input that needs a font.
// Our own code is not hidden by this.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
