#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace eng {

// What came back from a web request. `error` is set when no HTTP answer arrived
// (refused, timed out, bad address); an HTTP error status leaves it empty.
struct WebResponse {
    long status = 0;
    std::string body;
    std::string error;
    std::map<std::string, std::string> headers;  // names lower-cased

    bool isNetworkError() const { return !error.empty(); }
    bool isHttpError() const { return error.empty() && (status < 200 || status >= 300); }
    // Ended without an error: an answer with a 2xx status.
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    std::string Header(const std::string& name) const;
};

class WebRequestAsyncOperation : public AsyncOperation {
public:
    WebResponse response;
};

// An HTTP(S) request run with libcurl. SendWebRequest runs it on a worker thread and
// completes on the main thread (through MainThread); without threads it runs at once
// and still completes from the main-thread queue. Only http:// and https:// addresses.
class WebRequest {
public:
    static WebRequest Get(std::string url);
    static WebRequest Post(std::string url, std::string body, const std::string& contentType = "application/json");

    std::string method = "GET";
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    double timeoutSeconds = 10.0;

    void SetRequestHeader(const std::string& name, const std::string& value) { headers.emplace_back(name, value); }

    using Completion = std::function<void(const WebResponse&)>;
    // The operation's isDone, response and `completed` are set on the main thread.
    std::shared_ptr<WebRequestAsyncOperation> SendWebRequest(Completion onDone = {}) const;
    // Blocks until the answer (the synchronous fallback).
    WebResponse SendSync() const;

    // Worker threads on (default) or off (everything synchronous).
    static void SetThreaded(bool threaded);
    static bool threaded();
    // Cuts the running requests short (they complete with an error) and stops the workers.
    static void Shutdown();
};

}  // namespace eng
