// Answers of the remote-configuration server: a status, a Retry-After and a body, as a
// broken or hostile server sends them. The fetch succeeds, fails or throttles, and every
// value then reads as each type without trouble.
#include <cstring>

#include "engine/core/GlobalState.h"
#include "engine/platform/MainThread.h"
#include "engine/sdk/FirebaseRemoteConfig.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    fuzz::UseDataDir();
    const long statuses[] = {200, 204, 299, 429, 500, 301, 0};
    const long status = statuses[data[0] % 7];
    // The Retry-After runs up to the first newline after the status byte.
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const size_t restSize = size - 1;
    const void* nl = std::memchr(rest, '\n', restSize);
    const size_t headerSize = nl ? static_cast<size_t>(static_cast<const char*>(nl) - rest) : 0;
    const std::string retryAfter(rest, headerSize);
    const std::string body(rest + headerSize, restSize - headerSize);

    auto& config = eng::FirebaseRemoteConfig::DefaultInstance();
    config.Reset();
    config.SetDefaultsAsync({{"force_update", "false"}, {"latest_version", ""}});
    config.FinishFetch({}, status, body, data[0] & 0x80 ? "refused" : "", retryAfter);
    config.ActivateAsync();
    for (const char* key : {"force_update", "latest_version", "x"}) {
        const eng::ConfigValue v = config.GetValue(key);
        (void)v.BooleanValue();
        (void)v.LongValue();
        (void)v.DoubleValue();
    }
    (void)config.Info().ThrottledEndTime.ToString();
    eng::MainThread::Reset();
    return 0;
}
