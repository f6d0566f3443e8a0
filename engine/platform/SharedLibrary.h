// A shared library opened while the game runs rather than linked into it, and its functions by name.
#pragma once

#include <string>

namespace engine {

class SharedLibrary {
public:
    // Opens `file` (a name the dynamic linker looks up, such as "libcurl.so.4"); Error() tells why
    // when it did not open. The library stays loaded for the rest of the process.
    explicit SharedLibrary(const char* file);

    // Points `function` at the library's function `name`; one that is missing leaves it null, and
    // the first such name is told by Error().
    template <class Function>
    void Find(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(Symbol(name));
    }

    // Empty while the library is open and every function asked for was found.
    const std::string& Error() const { return error_; }

private:
    void* Symbol(const char* name);

    std::string file_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace engine
