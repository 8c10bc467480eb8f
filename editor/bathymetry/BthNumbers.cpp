#include "BthNumbers.h"

#include <cfloat>
#include <cmath>

#include "NumberText.h"

namespace BthNumbers {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

bool Parse(std::string_view text, float& value, bool blankIsZero) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    value = 0;
    if (text.empty()) return blankIsZero;
    // The whole text is one decimal number; the "&H" and "&O" integers of the card fields are not.
    if (text.front() == '&') return false;
    const qx::ScannedNumber number = qx::ScanNumber(text);
    if (!number.found || number.end != text.size()) return false;
    if (!std::isfinite(number.value) || std::fabs(number.value) > FLT_MAX) return false;
    value = static_cast<float>(number.value);
    return true;
}

}  // namespace BthNumbers
