/*
 * Runs HTTP requests on one worker thread and hands the replies back on the thread that calls
 * Poll. Get queues a Transfer in incoming and wakes the worker; the worker starts it, drives it
 * through curl's multi interface and moves it to completed, where Poll picks it up and runs its
 * callback. One mutex guards both queues, while transfers under way belong to the worker alone.
 * Requests not yet delivered when the client is destroyed are dropped without a callback.
 */
#include "backends/desktop/CurlWebClient.h"

// libcurl is opened on the worker thread when the client starts, not linked: its
// two dozen dependent libraries would otherwise load before the first frame.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/SharedLibrary.h"

namespace velkora::platform {

namespace {

// One request from Get to its callback. curl keeps raw pointers to this object and to its error
// buffer, so it lives behind a unique_ptr: moving it between queues does not change its address.
struct Transfer {
  std::string url;
  WebHeaders headers;
  std::function<void(const WebResponse&)> done;
  WebResponse response;
  CURL* easy = nullptr;
  curl_slist* header_list = nullptr;
  char error_buffer[CURL_ERROR_SIZE] = {};
  // Copied from the settings in Get, so the worker never reads settings_ itself.
  size_t max_body = 0;
  double timeout_seconds = 15;
  bool too_long = false;
};

// Collects the body up to max_body: with a limit of 1000 and 900 bytes held, a chunk of 200 is
// refused whole. too_long lets Finish name the real cause instead of a write error.
size_t OnBody(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t bytes = size * n;
  if (t->response.body.size() + bytes > t->max_body) {
    t->too_long = true;
    return 0;  // makes curl stop with a write error
  }
  t->response.body.append(data, bytes);
  return bytes;
}

size_t OnHeader(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  // curl's header data is not null-terminated, so the length must come from size * n.
  std::string_view line(data, size * n);
  // A new status line (after a redirect) starts a new set of headers.
  if (line.rfind("HTTP/", 0) == 0) t->response.date_header.clear();
  if (line.size() > 5 && (line[0] == 'D' || line[0] == 'd') &&
      (line.substr(1, 4) == "ate:" || line.substr(1, 4) == "ATE:")) {
    std::string_view v = line.substr(5);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == '\r' || v.back() == '\n' || v.back() == ' '))
      v.remove_suffix(1);
    t->response.date_header = std::string(v);
  }
  // Anything but the full length would make curl abort the transfer.
  return size * n;
}

// The few libcurl functions the client calls, found in the shared library.
struct CurlApi {
  CURLcode (*global_init)(long);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURLMcode (*multi_poll)(CURLM*, curl_waitfd[], unsigned int, int, int*);
  CURLMcode (*multi_wakeup)(CURLM*);
  CURLMcode (*multi_cleanup)(CURLM*);
};

// Opened once per process (and never closed); nullptr with `error` set when the
// library or one of its functions is missing.
const CurlApi* LoadCurl(std::string& error) {
  // call_once makes other callers wait until loading is over; from then on these statics are only
  // read.
  static std::once_flag once;
  static CurlApi api;
  static const CurlApi* loaded = nullptr;
  static std::string load_error;
  std::call_once(once, [] {
    SharedLibrary lib;
    if (lib.Open("libcurl.so.4")) {
      lib.Find(api.global_init, "curl_global_init");
      lib.Find(api.easy_init, "curl_easy_init");
      lib.Find(api.easy_setopt, "curl_easy_setopt");
      lib.Find(api.easy_getinfo, "curl_easy_getinfo");
      lib.Find(api.easy_cleanup, "curl_easy_cleanup");
      lib.Find(api.easy_strerror, "curl_easy_strerror");
      lib.Find(api.slist_append, "curl_slist_append");
      lib.Find(api.slist_free_all, "curl_slist_free_all");
      lib.Find(api.multi_init, "curl_multi_init");
      lib.Find(api.multi_add_handle, "curl_multi_add_handle");
      lib.Find(api.multi_remove_handle, "curl_multi_remove_handle");
      lib.Find(api.multi_perform, "curl_multi_perform");
      lib.Find(api.multi_info_read, "curl_multi_info_read");
      lib.Find(api.multi_poll, "curl_multi_poll");
      lib.Find(api.multi_wakeup, "curl_multi_wakeup");
      lib.Find(api.multi_cleanup, "curl_multi_cleanup");
    }
    if (!lib.complete()) {
      // loaded stays null, so a partly filled api is never handed out.
      load_error = lib.error();
      return;
    }
    // Must come before any handle is made; call_once ensures it runs a single time.
    api.global_init(CURL_GLOBAL_DEFAULT);
    loaded = &api;
  });
  error = load_error;
  return loaded;
}

}  // namespace

// State shared by the worker and the threads that call the client. The worker sets curl and multi
// once, under the mutex, before set_up becomes true.
struct CurlWebClient::Impl {
  const CurlApi* curl = nullptr;
  CURLM* multi = nullptr;  // set by the worker once libcurl is open
  std::thread worker;
  std::mutex mutex;
  std::condition_variable ready;                    // the worker has set up (or failed)
  bool set_up = false;                              // guarded by mutex
  std::deque<std::unique_ptr<Transfer>> incoming;   // guarded by mutex
  std::deque<std::unique_ptr<Transfer>> completed;  // guarded by mutex
  std::atomic<bool> stopping{false};

  void Wake() {
    std::lock_guard lock(mutex);
    // multi_wakeup ends a multi_poll in progress, or the next one if none is running, so a request
    // queued just before the poll does not wait out its timeout.
    if (multi) curl->multi_wakeup(multi);
    // Reaches the worker when it is waiting in FailAll, where there is no multi handle to wake.
    ready.notify_all();
  }

  // Without libcurl every request ends at once as a network error with the reason.
  void FailAll(const std::string& error) {
    std::unique_lock lock(mutex);
    // The lock is released only inside wait, so no request can slip in between clearing incoming
    // and waiting.
    while (!stopping) {
      for (auto& t : incoming) {
        t->response.network_error = true;
        t->response.error = error;
        completed.push_back(std::move(t));
      }
      incoming.clear();
      ready.wait(lock, [&] { return stopping || !incoming.empty(); });
    }
  }

  void Start(std::unique_ptr<Transfer>& t, std::deque<std::unique_ptr<Transfer>>& active) {
    const CurlApi& c = *curl;
    CURL* e = c.easy_init();
    t->easy = e;
    c.easy_setopt(e, CURLOPT_URL, t->url.c_str());
    // Limits both the first address and the redirects to HTTP and HTTPS; at most five redirects
    // are followed.
    c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    c.easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which does not work in a program with several
    // threads.
    c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Seconds to milliseconds: 15 becomes 15000. The limit covers the whole transfer.
    c.easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t->timeout_seconds * 1000));
    c.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    c.easy_setopt(e, CURLOPT_ERRORBUFFER, t->error_buffer);
    c.easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    c.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    c.easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    c.easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    c.easy_setopt(e, CURLOPT_PRIVATE, t.get());
    for (const auto& [name, value] : t->headers) {
      t->header_list = c.slist_append(t->header_list, (name + ": " + value).c_str());
    }
    // curl does not copy the list, so it must live until Finish or the end of Run frees it.
    if (t->header_list != nullptr) c.easy_setopt(e, CURLOPT_HTTPHEADER, t->header_list);
    c.multi_add_handle(multi, e);
    active.push_back(std::move(t));
  }

  // Takes the handle and code as values, because the message they came from is no longer valid
  // once the handle is removed from multi.
  void Finish(CURL* e, CURLcode code, std::deque<std::unique_ptr<Transfer>>& active) {
    const CurlApi& c = *curl;
    for (auto it = active.begin(); it != active.end(); ++it) {
      if ((*it)->easy != e) continue;
      std::unique_ptr<Transfer> t = std::move(*it);
      active.erase(it);
      if (code == CURLE_OK) {
        // An HTTP error such as 404 also comes here, with its status and body; only a failed
        // transfer counts as a network error.
        c.easy_getinfo(e, CURLINFO_RESPONSE_CODE, &t->response.status);
      } else {
        t->response.network_error = true;
        // A partly received body is not passed on.
        t->response.body.clear();
        t->response.error = t->too_long                  ? std::string("reply body too long")
                            : t->error_buffer[0] != '\0' ? std::string(t->error_buffer)
                                                         : std::string(c.easy_strerror(code));
      }
      // The handle must leave multi before it is cleaned up, and the header list may go only after
      // that.
      c.multi_remove_handle(multi, e);
      c.easy_cleanup(e);
      c.slist_free_all(t->header_list);
      t->easy = nullptr;
      t->header_list = nullptr;
      std::lock_guard lock(mutex);
      completed.push_back(std::move(t));
      return;
    }
  }

  void Run() {
    std::string error;
    const CurlApi* api = LoadCurl(error);
    CURLM* m = api ? api->multi_init() : nullptr;
    {
      // Published under the mutex because Wake reads multi from other threads.
      std::lock_guard lock(mutex);
      curl = api;
      multi = m;
      set_up = true;
    }
    ready.notify_all();
    if (!m) {
      FailAll(error.empty() ? std::string("libcurl cannot start a transfer") : error);
      return;
    }
    const CurlApi& c = *curl;
    std::deque<std::unique_ptr<Transfer>> active;
    while (!stopping) {
      std::deque<std::unique_ptr<Transfer>> fresh;
      {
        std::lock_guard lock(mutex);
        // Takes the whole queue at once, so the lock is not held while transfers are started.
        fresh.swap(incoming);
      }
      for (auto& t : fresh) Start(t, active);
      int running = 0;
      c.multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = c.multi_info_read(multi, &left)) {
        if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result, active);
      }
      // Sleeps until there is network activity, a wake-up or one second has passed; the loop then
      // looks at stopping and incoming again.
      c.multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers cut off by shutdown are released here; the multi handle itself is left for the
    // destructor.
    for (auto& t : active) {
      c.multi_remove_handle(multi, t->easy);
      c.easy_cleanup(t->easy);
      c.slist_free_all(t->header_list);
    }
  }
};

CurlWebClient::CurlWebClient() : CurlWebClient(Settings{}) {}

CurlWebClient::CurlWebClient(Settings settings)
    : settings_(settings), impl_(std::make_unique<Impl>()) {
  impl_->worker = std::thread([this] { impl_->Run(); });
}

// Affects later calls of Get only. There is no lock, so call it on the same thread as Get.
void CurlWebClient::set_settings(Settings settings) {
  settings_ = settings;
}

CurlWebClient::~CurlWebClient() {
  {
    // The worker's set-up must be over before it can be woken for the last time.
    std::unique_lock lock(impl_->mutex);
    impl_->ready.wait(lock, [&] { return impl_->set_up; });
  }
  // Set before Wake, which takes the mutex: a worker in FailAll either sees the flag before it
  // waits or gets the notification.
  impl_->stopping = true;
  impl_->Wake();
  impl_->worker.join();
  // Only after the join, since the worker uses multi until it ends.
  if (impl_->multi) impl_->curl->multi_cleanup(impl_->multi);
}

// Returns without waiting for the network; done runs later, inside Poll.
void CurlWebClient::Get(const std::string& url, const WebHeaders& headers,
                        std::function<void(const WebResponse&)> done) {
  auto t = std::make_unique<Transfer>();
  // The settings as they are now, read here on the caller's thread.
  t->max_body = settings_.max_body_bytes;
  t->timeout_seconds = settings_.timeout_seconds;
  t->url = url;
  t->headers = headers;
  t->done = std::move(done);
  {
    std::lock_guard lock(impl_->mutex);
    impl_->incoming.push_back(std::move(t));
  }
  // Called after the lock is released, because Wake locks the same mutex, which is not recursive.
  impl_->Wake();
}

void CurlWebClient::Poll() {
  std::deque<std::unique_ptr<Transfer>> ready;
  {
    std::lock_guard lock(impl_->mutex);
    // Callbacks run without the lock, so one may call Get itself. Replies that complete meanwhile
    // wait for the next Poll.
    ready.swap(impl_->completed);
  }
  for (auto& t : ready) {
    if (t->done) t->done(t->response);
  }
}

}  // namespace velkora::platform
