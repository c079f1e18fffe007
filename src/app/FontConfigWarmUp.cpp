// Arabic keyboard — the system's font configuration, read while Qt sets up.
#include "app/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <future>
#include <utility>

namespace {
// A future of std::async waits for its thread when destroyed, so an exit
// before finish() cannot leave the read running.
std::future<void> &reading() {
    static std::future<void> future;
    return future;
}
} // namespace

void FontConfigWarmUp::begin() {
    static bool begun = false;
    if (std::exchange(begun, true))
        return;
    // fontconfig publishes its first configuration atomically: were Qt to
    // ask for it before finish(), it would read one of its own, not a
    // half-read one.
    reading() = std::async(std::launch::async, [] { FcInit(); });
}

void FontConfigWarmUp::finish() {
    if (reading().valid())
        reading().get();
}
