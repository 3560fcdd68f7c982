#pragma once
// Shared libraries opened when first needed rather than at program start: the video and vector
// picture libraries bring a hundred more libraries with them, and loading those before main is
// most of what a cold start costs.

#include <dlfcn.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace Orvana::Media {

class LazyLibraries {
public:
    // Opens every library named (by its versioned file name); Ok() says whether all opened.
    LazyLibraries(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                const char* why = dlerror();
                _error = why ? why : std::string("cannot open ") + name;
                return;
            }
            _handles.push_back(handle);
        }
    }
    // The libraries stay open: decoder threads and the libraries' own exit handlers use them to
    // the end of the process.
    LazyLibraries(const LazyLibraries&) = delete;
    LazyLibraries& operator=(const LazyLibraries&) = delete;

    // Sets `function` to the symbol `name` from the first library that has it.
    template <class F> bool Find(F*& function, const char* name) {
        for (void* handle : _handles)
            if (void* symbol = dlsym(handle, name)) {
                std::memcpy(&function, &symbol, sizeof symbol);
                return true;
            }
        if (_error.empty()) _error = std::string("no function ") + name + " in the libraries";
        return false;
    }

    bool Ok() const { return _error.empty(); }
    const std::string& Error() const { return _error; }

private:
    std::vector<void*> _handles;
    std::string _error;
};

} // namespace Orvana::Media
