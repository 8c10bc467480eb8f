// One start-up of the imaging layer, and the registry of the objects that hold imaging resources
// under it.
//
// The layer needs nothing started on this platform, but the token keeps the contract its users
// rely on: every image, renderer and pen set takes a live token and refuses to work without one,
// and when the token goes, every user still registered is cleared (last registered first) before
// the token reads 0. Users hold the token through a shared pointer; the registry holds plain
// pointers to its users and never keeps one alive. A user unregisters itself when it is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// What the token clears at shut-down.
class cGDIpTokenUser {
  public:
    virtual void Clear() = 0;

  protected:
    ~cGDIpTokenUser() = default;
};

class cGDIpToken {
  public:
    // Starts the layer; `start` false makes a token that was never started (Token reads 0).
    explicit cGDIpToken(bool start = true);
    ~cGDIpToken();
    cGDIpToken(const cGDIpToken&) = delete;
    cGDIpToken& operator=(const cGDIpToken&) = delete;

    static std::shared_ptr<cGDIpToken> Start() { return std::make_shared<cGDIpToken>(); }

    // Non-zero while the layer runs for this token.
    uint32_t Token() const { return token_; }

    // Registers a user once; nothing for null or one already registered.
    void AddUser(cGDIpTokenUser* user);
    // Unregisters; nothing when the user is not registered.
    void RemoveUser(cGDIpTokenUser* user);

    // Clears every registered user, last first, and stops: Token reads 0 afterwards.
    void Shutdown();

  private:
    uint32_t token_ = 0;
    std::vector<cGDIpTokenUser*> users_;
};

// A token that is there and running.
inline bool IsLive(const std::shared_ptr<cGDIpToken>& token) {
    return token && token->Token() != 0;
}
