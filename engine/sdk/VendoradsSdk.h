#pragma once
#include <functional>
#include <string>

namespace eng {

// Stand-in for the engine vendor's ad SDK. It keeps one ad loaded per placement by
// itself; the result of a show arrives on a worker thread.
class VendoradsSdk {
public:
    enum class ShowResult { Finished, Skipped, Failed };
    struct ShowOptions {
        std::function<void(ShowResult)> resultCallback;
    };

    static void Initialize(const std::string& gameId, bool testMode);
    static bool IsInitialized();
    static bool testMode();
    // An empty placement name means the default placement.
    static bool IsReady(const std::string& placement = "");
    static void Show(const std::string& placement, const ShowOptions& options);

    static void Reset();
};

}  // namespace eng
