// The rules of the in-cell edit box that need no window: which face an edit type shows, the keyword
// lists and how a text picks an entry, and the key filter of the number fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace EditBoxRules {

enum class Face { Unchanged, OnOff, TextField, List };

// The face that writing the type shows; Unchanged for 0 and types outside 1 to 17.
Face FaceFor(int32_t type);

// The entries of a list type (5 to 17), in their order and spelling; empty for other types.
const std::vector<std::string>& ListEntries(int32_t type);

// The index of the entry that `text` selects in a list type, letter case ignored, or -1.
int MatchEntry(int32_t type, std::string_view text);

// Whether a typed character passes the filter of the text field. Backspace, tab, line feed, Enter
// and Esc always pass; integers take digits and signs, reals also "." and "E"/"e".
bool KeyPasses(int32_t type, char16_t key);

// A pasted text as typing it would leave it: the text without the line end a copied cell carries, or
// nothing when typing it would refuse one of its characters ("12abc" in a number field), so that a
// paste cannot put into the field what the keys keep out of it.
std::optional<std::u16string> PastedText(int32_t type, std::u16string_view text);

// The ON/OFF panel's double-click: "ON" becomes "OFF", anything else "ON".
inline std::string ToggleOnOff(std::string_view text) {
    return text == "ON" ? "OFF" : "ON";
}

}  // namespace EditBoxRules
