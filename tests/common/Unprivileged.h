// Runs a piece of a test as a user whom permissions bind. File permissions do not bind root, so a
// test that needs a folder the user cannot write runs that piece in a child process that has given
// up root for the "nobody" account; run by anyone else, the piece runs as it is.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

struct UnprivilegedUser {
    uid_t uid;
    gid_t gid;
};

// The user the piece runs as: "nobody" under root, else the user running the tests.
inline UnprivilegedUser Unprivileged() {
    if (::geteuid() != 0) return {::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    return nobody ? UnprivilegedUser{nobody->pw_uid, nobody->pw_gid} : UnprivilegedUser{65534, 65534};
}

// Runs `piece` as Unprivileged(); true when it returned true. The child reports its own failures on
// the standard error stream.
inline bool RunUnprivileged(const std::function<bool()>& piece) {
    if (::geteuid() != 0) return piece();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const UnprivilegedUser user = Unprivileged();
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) ::_exit(2);
        const bool ok = piece();
        std::fflush(nullptr);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
