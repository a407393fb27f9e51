#include "clientlib/mysql.h"

#include "clientlib/ClientLibraryFile.h"
#include "clientlib/ClientThread.h"
#include "platform/Paths.h"

#include <array>
#include <string>

namespace dbs {

LibraryHandle ClientLibraryHandle = nullptr;
std::uint8_t ClientLibraryStatus = ClientLibraryNotLoaded;

#define DBS_DEFINE_BINDING(name) client_binding::name name = nullptr;
DBS_CLIENT_LIBRARY_ENTRY_POINTS(DBS_DEFINE_BINDING)
#undef DBS_DEFINE_BINDING

namespace {

// On 32-bit Windows the library's functions clear their arguments from the stack themselves
// (__stdcall, the STDCALL of mysql.h); a binding of the C convention would leave the stack
// wrong after every call. Elsewhere the word means nothing and the checks hold trivially.
template <typename> inline constexpr bool kStdcall = false;
template <typename R, typename... A> inline constexpr bool kStdcall<R(STDCALL*)(A...)> = true;
#define DBS_CHECK_CONVENTION(name)                                                                 \
    static_assert(kStdcall<client_binding::name>, #name " is not bound as STDCALL");
DBS_CLIENT_LIBRARY_ENTRY_POINTS(DBS_CHECK_CONVENTION)
#undef DBS_CHECK_CONVENTION
#if defined(_WIN32) && defined(__i386__)
static_assert(!kStdcall<void (*)()>, "STDCALL is not __stdcall on 32-bit Windows");
#endif

// Whether a ClientLibraryModule exists, which the first connection loads the library for.
bool LoadRequested = false;

// The entry points that the database access layer calls.
constexpr const char* kCalledEntryPoints[] = {
    "mysql_init",  "mysql_real_connect",  "mysql_errno", "mysql_error",       "mysql_select_db",
    "mysql_query", "mysql_get_host_info", "mysql_close", "mysql_free_result",
};

// A library without one of the called entry points would have the layer call a null
// binding; it is treated as no client library at all.
LibraryHandle KeepIfUsable(LibraryHandle library) {
    for (const char* name : kCalledEntryPoints) {
        if (LibrarySymbol(library, name) == nullptr) {
            CloseLibrary(library);
            return nullptr;
        }
    }
    return library;
}

// A bare name: in the program's directory first, then by the system's search (on Windows
// that of the program's folder and the system's, never the current folder or PATH).
LibraryHandle OpenByName(const std::string& name) {
    if (LastPathDelimiter(name) == std::string::npos) {
        if (LibraryHandle beside = KeepIfUsable(OpenLibraryBesideProgram(name)))
            return beside;
    }
    return KeepIfUsable(OpenLibrary(name));
}

LibraryHandle OpenClientLibrary(const char* name) {
    if (name != nullptr)
        return OpenByName(name);
    // The library beside the program first, then the system's search, then the versioned
    // names that Linux distributions install.
    if (LibraryHandle library = OpenByName(kClientLibraryFileName))
        return library;
    for (const char* versioned : kClientLibrarySystemNames) {
        if (LibraryHandle library = KeepIfUsable(OpenLibrary(versioned)))
            return library;
    }
    return nullptr;
}

template <typename Binding> bool Bind(Binding& binding, const char* name) {
    binding = reinterpret_cast<Binding>(LibrarySymbol(ClientLibraryHandle, name));
    return binding != nullptr;
}

} // namespace

std::uint8_t LoadClientLibrary(const char* name) {
    FreeClientLibrary();
    ClientLibraryHandle = OpenClientLibrary(name);
    if (ClientLibraryHandle == nullptr) {
        ClientLibraryStatus = ClientLibraryLoadFailed;
        return ClientLibraryStatus;
    }
    ClientLibraryStatus = ClientLibraryComplete;
    // Every entry point is looked up, also after one is missing.
#define DBS_BIND(name)                                                                             \
    if (!Bind(name, #name))                                                                        \
        ClientLibraryStatus = ClientLibraryEntryPointMissing;
    DBS_CLIENT_LIBRARY_ENTRY_POINTS(DBS_BIND)
#undef DBS_BIND
    return ClientLibraryStatus;
}

void FreeClientLibrary() {
    // No call may run into the library, nor a thread of its calls end, once it is gone.
    EndClientThreads();
    // The library's own global state (set up by its first mysql_init) is released the way the
    // C API asks before the code that owns it goes away; unloaded, it could no longer be.
    using LibraryEnd = void(STDCALL*)();
    if (auto end =
            reinterpret_cast<LibraryEnd>(LibrarySymbol(ClientLibraryHandle, "mysql_server_end")))
        end();
    CloseLibrary(ClientLibraryHandle);
    ClientLibraryHandle = nullptr;
    ClientLibraryStatus = ClientLibraryNotLoaded;
    // A binding into an unloaded library would lead into unmapped memory.
#define DBS_CLEAR_BINDING(name) name = nullptr;
    DBS_CLIENT_LIBRARY_ENTRY_POINTS(DBS_CLEAR_BINDING)
#undef DBS_CLEAR_BINDING
}

void LoadClientLibraryWhenNeeded() {
    if (LoadRequested && ClientLibraryStatus == ClientLibraryNotLoaded)
        (void)LoadClientLibrary(nullptr);
}

ClientLibraryModule::ClientLibraryModule() {
    LoadRequested = true;
}

ClientLibraryModule::~ClientLibraryModule() {
    LoadRequested = false;
    FreeClientLibrary();
}

} // namespace dbs
