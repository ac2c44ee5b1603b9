// Under AddressSanitizer, freed memory is filled with a byte that is no
// pointer: FLTK's own library is not instrumented, so a use after free
// inside it (a timeout that fires on a deleted widget) reads these bytes as
// pointers and stops the test where the sanitizer alone would not see it.
// ASAN_OPTIONS set in the environment still apply over these.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
  return "max_free_fill_size=4096:free_fill_byte=85";
}
#endif
