/*
 * Opens a library and looks up its functions, keeping the first failure as text, so a caller can
 * make several lookups and check Error() once after the last.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* file) : file_(file) {
    handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = "cannot load " + file_ + (why ? std::string(" (") + why + ")" : std::string());
    }
}

void* SharedLibrary::Symbol(const char* name) {
    if (!handle_) return nullptr;
    void* symbol = dlsym(handle_, name);
    if (!symbol && error_.empty()) error_ = file_ + " has no " + name;
    return symbol;
}

}  // namespace engine
