// The address sanitizer's defaults for the libFuzzer builds of the targets; an ASAN_OPTIONS given
// when a target runs still decides.
//
// Freed memory waits in a quarantine before it is handed out again, so that a use after free is
// caught. Its default of 256 MB means that every input works on memory no recent input touched: the
// targets spent more time faulting pages in and filling them than reading their files. 32 MB keeps
// what the last dozens of inputs freed (a target frees about 1 MB an input), which still catches a use
// after free within an input, and halves the time an input takes.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=32";
}
