// Settings stores for tests: one read from a text, and the keys of a section in file order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "IniStore.h"

inline IniStore StoreOf(std::string_view text) {
    IniStore store;
    EXPECT_TRUE(store.LoadText(text));
    return store;
}

inline std::vector<std::string> KeysOf(const IniStore& store, std::string_view section) {
    std::vector<std::string> keys;
    for (const IniSection& s : store.Sections())
        if (s.Name() == section)
            for (int i = 0; i < s.Count(); ++i) keys.push_back(s.Key(i));
    return keys;
}
