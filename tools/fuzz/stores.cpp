// Any text, as a store that is read, changed, written and read again.

#include "runtime/store.h"
#include "tools/driver/device_log.h"
#include "tools/fuzz/target.h"
#include "tools/random_player/memory_storage.h"

namespace brivomar {

void fuzz(std::string_view input) {
    MemoryStorage storage;
    storage.contents["store"] = input;
    DeviceLog log;
    const StoreLayout layout{"store", {{FirstRun::Empty, {{"score", 0}, {"nick", "GUEST"}}}}};
    GameStore before(storage, log, layout);
    before.open();
    before.save("added", before.number("score") + 1);

    // Whatever was read is written so that it reads the same.
    log.traces.clear();
    GameStore after(storage, log, layout);
    after.open();
    require(log.traces.empty() && after.number("added") == before.number("added"));
    require(after.text("nick") == before.text("nick"));
    require(after.numbers("progress1") == before.numbers("progress1"));
}

}  // namespace brivomar
