/*
 * Looks a host name up on a detached thread, so that the caller waits no longer than its bound for
 * a slow name server. Caller and thread share one record: the thread fills in the result and sets
 * the flag under the mutex, then wakes the caller. The numeric check asks no name server.
 */
#include "platform/HostLookup.h"

#include "platform/Sockets.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace dbs {

namespace {

// Shared by the caller and the lookup's thread, which may outlive the caller's wait.
struct Lookup {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    HostAddresses result;
};

HostAddresses Resolve(const std::string& host) {
    if (!SocketsReady())
        return {HostAddresses::Outcome::Failed, {}};
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // With one socket type, getaddrinfo does not list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const int error = ::getaddrinfo(host.c_str(), nullptr, &hints, &list);
    HostAddresses result;
    if (error != 0) {
        result.outcome = error == EAI_NONAME || error == EAI_NODATA
                             ? HostAddresses::Outcome::NotFound
                         : error == EAI_AGAIN ? HostAddresses::Outcome::NoAnswer
                                              : HostAddresses::Outcome::Failed;
        return result;
    }
    for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
        char text[NI_MAXHOST] = {};
        if (::getnameinfo(entry->ai_addr, static_cast<socklen_t>(entry->ai_addrlen), text,
                          sizeof text, nullptr, 0, NI_NUMERICHOST) == 0)
            result.addresses.emplace_back(text);
    }
    ::freeaddrinfo(list);
    result.outcome =
        result.addresses.empty() ? HostAddresses::Outcome::NotFound : HostAddresses::Outcome::Found;
    return result;
}

} // namespace

bool IsNumericAddress(const std::string& host) {
    unsigned char buffer[sizeof(in6_addr)];
    return ::inet_pton(AF_INET, host.c_str(), buffer) == 1 ||
           ::inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

HostAddresses LookUpHost(const std::string& host, std::chrono::milliseconds bound) {
    const auto lookup = std::make_shared<Lookup>();
    // The thread holds its own copies of the pointer and the name, so both outlive a caller that
    // gave up.
    std::thread([lookup, host] {
        // Resolved before the mutex is taken: wait_for must lock it again to return, so a lookup
        // under the lock would hold the caller past the bound.
        HostAddresses result = Resolve(host);
        const std::lock_guard lock(lookup->mutex);
        lookup->result = std::move(result);
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();
    std::unique_lock lock(lookup->mutex);
    // The flag is tested before the first wait, so an answer that came early is not missed.
    if (!lookup->done.wait_for(lock, bound, [&] { return lookup->finished; }))
        return {HostAddresses::Outcome::NoAnswer, {}};
    return lookup->result;
}

} // namespace dbs
