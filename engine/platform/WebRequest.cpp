/*
 * Sends HTTP requests and hands their answers to the main-thread queue. SendWebRequest packs a
 * copy of the request, a shared operation object and the callback into a Job; natively a worker
 * thread performs it with libcurl, in the browser the page's own fetch does. Either way Complete
 * posts a function that fills in the operation and calls the listeners, so the network side does
 * not touch the operation itself. Shutdown cuts running transfers short, and their answers go
 * through the same queue.
 */
#include "engine/platform/WebRequest.h"

#include <algorithm>
#include <atomic>
#include <set>

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstdio>
#else
#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif

#include "engine/platform/MainThread.h"

namespace eng {

namespace {

std::string Lower(std::string s) {
    // std::tolower is defined only for unsigned char values and EOF, hence the parameter type.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsWebAddress(const std::string& url) {
    const std::string l = Lower(url.substr(0, 8));
    return l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0;
}

// One "Name: value" line of an answer's head into the lower-cased header map.
void AddHeaderLine(const std::string& line, std::map<std::string, std::string>& headers) {
    const auto colon = line.find(':');
    // Lines without a colon, such as the blank one that ends the head, are skipped.
    if (colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        const auto first = value.find_first_not_of(" \t");
        const auto last = value.find_last_not_of(" \t\r\n");
        value = first == std::string::npos ? "" : value.substr(first, last - first + 1);
        // A name that comes again overwrites the earlier value, so a final answer's header
        // replaces the same one from a redirect.
        headers[Lower(line.substr(0, colon))] = value;
    }
}

// One request on its way. It holds its own copy of the WebRequest, so the caller's may go away
// before the transfer starts.
struct Job {
    WebRequest request;
    std::shared_ptr<WebRequestAsyncOperation> op;
    WebRequest::Completion done;
};

// Moves the callback and the response into the posted function, so the caller may destroy the job
// as soon as this returns. The operation is held by shared pointer and outlives a caller who
// dropped it.
void Complete(Job& job, WebResponse res) {
    auto op = job.op;
    auto done = std::move(job.done);
    MainThread::Post([op, done, res = std::move(res)]() mutable {
        // The fields are filled before anyone is told, so `done` and then `completed` both see a
        // finished operation.
        op->response = std::move(res);
        op->progress = 1.0f;
        op->isDone = true;
        if (done) done(op->response);
        op->completed.Invoke(op.get());
    });
}

#ifndef __EMSCRIPTEN__

// The number of queued requests that can be in transfer at once; further jobs wait in the queue.
constexpr int kWorkers = 2;

// Called by libcurl for each piece of the body as it arrives. Returning anything but the full byte
// count would end the transfer with an error.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    AddHeaderLine(std::string(data, size * count), *static_cast<std::map<std::string, std::string>*>(user));
    return size * count;
}

// The sockets of running transfers, so that Shutdown can cut them.
struct Sockets {
    std::mutex mutex;
    std::set<curl_socket_t> open;
    bool aborting = false;
};
Sockets& Live() {
    static Sockets s;
    return s;
}

// The flag test and the insert share one lock, so when AbortTransfers sets the flag a socket is
// either already in the set or will be refused.
curl_socket_t OnOpenSocket(void*, curlsocktype, curl_sockaddr* addr) {
    auto& live = Live();
    std::lock_guard lock(live.mutex);
    if (live.aborting) return CURL_SOCKET_BAD;
    const curl_socket_t fd = ::socket(addr->family, addr->socktype | SOCK_CLOEXEC, addr->protocol);
    if (fd != CURL_SOCKET_BAD) live.open.insert(fd);
    return fd;
}

int OnCloseSocket(void*, curl_socket_t fd) {
    auto& live = Live();
    {
        std::lock_guard lock(live.mutex);
        // Taken out of the set before the close: afterwards the system may give the same number to
        // another descriptor, which AbortTransfers would then shut down.
        live.open.erase(fd);
    }
    return ::close(fd);
}

int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& live = Live();
    std::lock_guard lock(live.mutex);
    // A non-zero result makes libcurl abandon the transfer.
    return live.aborting ? 1 : 0;
}

void AbortTransfers(bool abort) {
    auto& live = Live();
    std::lock_guard lock(live.mutex);
    live.aborting = abort;
    // The sockets are shut down, not closed: libcurl still owns them and closes them through
    // OnCloseSocket, while pending reads and writes on them end.
    if (abort)
        for (const curl_socket_t fd : live.open) ::shutdown(fd, SHUT_RDWR);
}

void EnsureCurl() {
    // Both workers may arrive here together; initialisation of a local static runs once and makes
    // the other thread wait.
    static const bool once = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)once;
}

// Runs one transfer to its end on the calling thread. Workers use it, and so do SendSync and
// unthreaded sending. Failures come back in `error`, not as exceptions of its own.
WebResponse Perform(const WebRequest& req) {
    WebResponse res;
    if (!IsWebAddress(req.url)) {
        res.error = "Not a web address: " + req.url;
        return res;
    }
    EnsureCurl();
    CURL* curl = curl_easy_init();
    if (!curl) {
        res.error = "Couldn't start a web request";
        return res;
    }
    curl_slist* headerList = nullptr;
    for (const auto& [name, value] : req.headers) headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
    // libcurl writes into this buffer during the transfer, so it has to stay alive until the
    // handle is done with it.
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same schemes, since IsWebAddress has seen only the first address.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The limit covers the whole transfer, connecting included: 2.5 seconds becomes 2500 ms. Zero
    // means no overall limit to libcurl.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(req.timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(req.timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &res.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &res.headers);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Shutdown cuts running transfers short: their sockets are shut, and the progress
    // check stops anything still connecting.
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, OnOpenSocket);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, OnCloseSocket);
    // libcurl calls the progress function only when this option is 0.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    if (headerList) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    if (req.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl keeps the pointer and does not copy the body, so `req` must outlive the
        // transfer. The explicit size lets the body contain null bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, req.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
    } else if (req.method != "GET") {
        // This changes only the verb that is sent; a body, when there is one, still has to be set
        // through the POST fields.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, req.method.c_str());
        if (!req.body.empty()) {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, req.body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
        }
    }
    const CURLcode code = curl_easy_perform(curl);
    // Only a transfer that broke off is an error here. A 404 ends with CURLE_OK: its status and
    // body are kept and `error` is not set.
    if (code != CURLE_OK) {
        res.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
        // Whatever part of the body had arrived is dropped, so a failed request does not pass for
        // a short answer.
        res.body.clear();
    } else {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &res.status);
    }
    // The handle uses the list without copying it, so it is freed only after the transfer.
    curl_slist_free_all(headerList);
    curl_easy_cleanup(curl);
    return res;
}

// A job queue with its threads, which start at the first Push and again at the first Push after a
// Stop.
class Workers {
public:
    // The main-thread queue must outlive the workers that post to it.
    Workers() { (void)MainThread::pending(); }
    ~Workers() { Stop(); }

    void Push(Job job) {
        std::lock_guard lock(mutex_);
        if (threads_.empty()) {
            // Clears what an earlier Stop left set; otherwise the new threads could leave as soon
            // as the queue was empty.
            stopping_ = false;
            for (int i = 0; i < kWorkers; ++i) threads_.emplace_back([this] { Run(); });
        }
        jobs_.push_back(std::move(job));
        cv_.notify_one();
    }

    // Returns once the queue is drained, as Run leaves only when no job is left. The lock is
    // released before the joins because the workers need it to finish.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        cv_.notify_all();
        for (auto& t : threads_) t.join();
        threads_.clear();
    }

private:
    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return;  // stopping, nothing left
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Done outside the lock, so a slow transfer holds up neither Push nor the other
            // worker.
            Complete(job, Perform(job.request));
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Job> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

Workers& W() {
    static Workers w;
    return w;
}
std::atomic<bool> g_threaded{true};

#else

// In the browser a request is the page's own fetch: it runs beside the game without a thread,
// and its end is handed to the main-thread queue like a worker's.
struct Fetch {
    Job job;
    // headerList points into these strings and the request uses both after StartFetch has
    // returned, so they live with the fetch.
    std::vector<std::string> headerText;
    std::vector<const char*> headerList;
    emscripten_fetch_t* fetch = nullptr;
};

// The fetches that have started and not yet ended.
std::set<Fetch*>& Running() {
    static std::set<Fetch*> running;
    return running;
}

// Serves success and failure alike: an HTTP error such as 404 arrives with its status and is
// treated as an answer, while status 0 means there was none.
void OnFetchEnd(emscripten_fetch_t* f) {
    auto* job = static_cast<Fetch*>(f->userData);
    WebResponse res;
    if (f->status == 0) {
        // Refused, unreachable, timed out or turned away by the browser: no HTTP answer.
        res.error = "No answer from " + job->job.request.url;
    } else {
        res.status = f->status;
        if (f->data) res.body.assign(f->data, static_cast<size_t>(f->numBytes));
        // One byte more than the length, for the terminating null.
        std::string head(emscripten_fetch_get_response_headers_length(f) + 1, '\0');
        head.resize(emscripten_fetch_get_response_headers(f, head.data(), head.size()));
        size_t from = 0;
        while (from < head.size()) {
            size_t end = head.find('\n', from);
            // The last line may lack its newline; it then runs to the end of the text.
            if (end == std::string::npos) end = head.size();
            AddHeaderLine(head.substr(from, end - from), res.headers);
            from = end + 1;
        }
    }
    Running().erase(job);
    Complete(job->job, std::move(res));
    // The body was copied out above, so the fetch and its buffer can go now.
    emscripten_fetch_close(f);
    delete job;
}

// The Fetch lives on the heap because the request goes on after this returns; OnFetchEnd gets it
// back through userData and deletes it.
void StartFetch(Job job) {
    auto* fetch = new Fetch{std::move(job), {}, {}, nullptr};
    const WebRequest& req = fetch->job.request;
    if (!IsWebAddress(req.url)) {
        WebResponse res;
        res.error = "Not a web address: " + req.url;
        Complete(fetch->job, std::move(res));
        delete fetch;
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "%s", req.method.c_str());
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(req.timeoutSeconds * 1000.0);
    attr.onsuccess = OnFetchEnd;
    attr.onerror = OnFetchEnd;
    attr.userData = fetch;
    for (const auto& [name, value] : req.headers) {
        fetch->headerText.push_back(name);
        fetch->headerText.push_back(value);
    }
    // Pointers are taken only after the last string is in: a growing vector moves its strings and
    // would leave earlier pointers dangling.
    for (const std::string& h : fetch->headerText) fetch->headerList.push_back(h.c_str());
    // The list reads name, value, name, value, and a null pointer ends it.
    fetch->headerList.push_back(nullptr);
    attr.requestHeaders = fetch->headerList.data();
    if (!req.body.empty()) {
        attr.requestData = req.body.data();
        attr.requestDataSize = req.body.size();
    }
    Running().insert(fetch);
    fetch->fetch = emscripten_fetch(&attr, req.url.c_str());
}

#endif

}  // namespace

std::string WebResponse::Header(const std::string& name) const {
    // The keys were stored in lower case, so the name is lowered too. A missing header and an
    // empty one both give an empty string.
    auto it = headers.find(Lower(name));
    return it == headers.end() ? std::string() : it->second;
}

WebRequest WebRequest::Get(std::string url) {
    WebRequest r;
    r.url = std::move(url);
    return r;
}

WebRequest WebRequest::Post(std::string url, std::string body, const std::string& contentType) {
    WebRequest r;
    r.method = "POST";
    r.url = std::move(url);
    r.body = std::move(body);
    r.SetRequestHeader("Content-Type", contentType);
    return r;
}

std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest(Completion onDone) const {
    auto op = std::make_shared<WebRequestAsyncOperation>();
    Job job{*this, op, std::move(onDone)};
#ifdef __EMSCRIPTEN__
    StartFetch(std::move(job));
#else
    if (g_threaded) {
        W().Push(std::move(job));
    } else {
        // The transfer blocks the caller here, yet the answer is still delivered through the
        // main-thread queue.
        Complete(job, Perform(job.request));
    }
#endif
    return op;
}

#ifdef __EMSCRIPTEN__
// The page's main thread must never wait on the network.
WebResponse WebRequest::SendSync() const {
    WebResponse res;
    res.error = "Blocking web requests are not available in the browser";
    return res;
}

// There are no worker threads to switch in the browser, so the setting is ignored.
void WebRequest::SetThreaded(bool) {}
bool WebRequest::threaded() { return false; }
void WebRequest::Shutdown() {
    const std::set<Fetch*> running = std::move(Running());
    Running().clear();
    for (Fetch* f : running) {
        WebResponse res;
        res.error = "Cut short: the game is closing";
        Complete(f->job, std::move(res));
        emscripten_fetch_close(f->fetch);
        delete f;
    }
}
#else
WebResponse WebRequest::SendSync() const { return Perform(*this); }

void WebRequest::SetThreaded(bool threaded) { g_threaded = threaded; }
bool WebRequest::threaded() { return g_threaded; }
void WebRequest::Shutdown() {
    // The flag goes up first, so running transfers break off and queued ones fail when they ask
    // for a socket; Stop then need not wait out their timeouts. It is lowered last, when no worker
    // is left, so that later requests can connect again.
    AbortTransfers(true);
    W().Stop();
    AbortTransfers(false);
}
#endif

}  // namespace eng
