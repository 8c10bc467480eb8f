// The texts a fuzz target has already met, and checked or passed over by the same choice (Chosen,
// below). Opening what a save wrote and saving it again depends on that text alone (every key the
// program writes is in it), so a text met once needs no second check: most inputs leave the program's values as they were and save
// the same text, and a target that checked it every time would spend most of its time on it. Texts
// are known by a 64-bit hash, which two different texts share too seldom to matter; the set is
// bounded, and starts again when full.
#pragma once

#include <functional>
#include <string_view>
#include <unordered_set>

class Verified {
  public:
    // True the first time a text is offered (it is to be checked), false after.
    bool IsNew(std::string_view text) {
        if (seen_.size() >= kLimit) seen_.clear();
        return seen_.insert(std::hash<std::string_view>{}(text)).second;
    }

  private:
    static constexpr size_t kLimit = 1 << 16;
    std::unordered_set<size_t> seen_;
};

// Whether a check that costs as much as a start of the program, or a whole open and save, is made for
// this new text. The corpus run makes every check for every text. Under libFuzzer, where nearly every
// input saves a text not met before, a check is made for one text in `oneIn`; the text's hash chooses
// it (`check` tells the checks of one target apart, so that each chooses other texts), so that an input
// that fails a check fails it again when run alone.
inline bool Chosen(std::string_view text, unsigned oneIn, unsigned check) {
#ifdef QX_LIBFUZZER
    return (std::hash<std::string_view>{}(text) >> (8 + 6 * check)) % oneIn == 0;
#else
    (void)text;
    (void)oneIn;
    (void)check;
    return true;
#endif
}
