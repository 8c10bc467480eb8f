/*
 * Issues token numbers from one process-wide counter, keeps each token's registered users, and on
 * Shutdown or destruction clears them in reverse order of registration before the token reads 0.
 */
#include "cGDIpToken.h"

#include <algorithm>

namespace {
uint32_t next_token = 0;
}

cGDIpToken::cGDIpToken(bool start) {
    if (start) {
        // On wrap-around the counter skips 0, so a started token never reads as stopped.
        if (++next_token == 0) ++next_token;  // 0 means "not running"
        token_ = next_token;
    }
}

cGDIpToken::~cGDIpToken() {
    Shutdown();
}

void cGDIpToken::AddUser(cGDIpTokenUser* user) {
    if (!user || std::find(users_.begin(), users_.end(), user) != users_.end()) return;
    users_.push_back(user);
}

void cGDIpToken::RemoveUser(cGDIpTokenUser* user) {
    const auto it = std::find(users_.begin(), users_.end(), user);
    if (it != users_.end()) users_.erase(it);
}

void cGDIpToken::Shutdown() {
    if (token_ == 0) return;
    // A user's Clear may unregister it; take the list first.
    std::vector<cGDIpTokenUser*> users;
    // Swapping empties the registry before any Clear runs, so a user that calls RemoveUser from
    // Clear does not change the list being walked.
    users.swap(users_);
    for (auto it = users.rbegin(); it != users.rend(); ++it) (*it)->Clear();
    token_ = 0;
}
