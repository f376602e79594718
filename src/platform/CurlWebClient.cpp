/*
 * Runs HTTP GETs on one worker thread through a curl multi handle and hands the replies back on
 * the thread that calls Poll. Get queues a Transfer and wakes the worker, which starts it, drives
 * it and moves it to the completed queue; Poll then runs its callback. The mutex guards just the
 * two queues, because a Transfer has one owner at a time as it moves between them.
 */
#include "platform/CurlWebClient.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace velkora::platform {

namespace {

// Stays at one heap address while curl works on it: curl keeps raw pointers to this object, its
// error buffer and its header list until the handle is cleaned up.
struct Transfer {
  std::string url;
  WebHeaders headers;
  std::function<void(const WebResponse&)> done;
  WebResponse response;
  CURL* easy = nullptr;
  curl_slist* header_list = nullptr;
  char error_buffer[CURL_ERROR_SIZE] = {};
  size_t max_body = 0;
  bool too_long = false;
};

size_t OnBody(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t bytes = size * n;
  // The size is tested before appending, so the body never grows past max_body. The flag lets
  // Finish tell this stop from other write errors.
  if (t->response.body.size() + bytes > t->max_body) {
    t->too_long = true;
    return 0;  // makes curl stop with a write error
  }
  t->response.body.append(data, bytes);
  return bytes;
}

size_t OnHeader(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  // curl passes a length and no terminating zero, so the line must be read through a sized view.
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
  // Returning any other count would make curl abort the transfer.
  return size * n;
}

std::once_flag g_curl_init;

}  // namespace

struct CurlWebClient::Impl {
  Settings settings;
  CURLM* multi = nullptr;
  std::thread worker;
  std::mutex mutex;
  std::deque<std::unique_ptr<Transfer>> incoming;   // guarded by mutex
  std::deque<std::unique_ptr<Transfer>> completed;  // guarded by mutex
  std::atomic<bool> stopping{false};

  // Worker thread only. Takes the transfer over from the caller and leaves it in `active`, where
  // Finish finds it by its easy handle.
  void Start(std::unique_ptr<Transfer>& t, std::deque<std::unique_ptr<Transfer>>& active) {
    CURL* e = curl_easy_init();
    t->easy = e;
    t->max_body = settings.max_body_bytes;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which do not mix with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.timeout_seconds * 1000));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error_buffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    for (const auto& [name, value] : t->headers) {
      t->header_list = curl_slist_append(t->header_list, (name + ": " + value).c_str());
    }
    if (t->header_list != nullptr) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->header_list);
    curl_multi_add_handle(multi, e);
    active.push_back(std::move(t));
  }

  // Moves the transfer that owns `e` from `active` to `completed`. An HTTP error such as 404 still
  // arrives as CURLE_OK with its status; network_error is for transfers that curl itself gave up.
  void Finish(CURL* e, CURLcode code, std::deque<std::unique_ptr<Transfer>>& active) {
    for (auto it = active.begin(); it != active.end(); ++it) {
      if ((*it)->easy != e) continue;
      std::unique_ptr<Transfer> t = std::move(*it);
      active.erase(it);
      if (code == CURLE_OK) {
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &t->response.status);
      } else {
        t->response.network_error = true;
        // Drops a partly received body, so a failed reply carries no text that could pass for a
        // whole one.
        t->response.body.clear();
        // The length limit comes first, since curl would report it as a mere write error; next
        // curl's detailed message, then its general text for the code.
        t->response.error = t->too_long                  ? std::string("reply body too long")
                            : t->error_buffer[0] != '\0' ? std::string(t->error_buffer)
                                                         : std::string(curl_easy_strerror(code));
      }
      // The handle leaves the multi handle before its cleanup, and the header list is freed last
      // because the handle still refers to it until then.
      curl_multi_remove_handle(multi, e);
      curl_easy_cleanup(e);
      curl_slist_free_all(t->header_list);
      t->easy = nullptr;
      t->header_list = nullptr;
      std::lock_guard lock(mutex);
      completed.push_back(std::move(t));
      return;
    }
  }

  void Run() {
    std::deque<std::unique_ptr<Transfer>> active;
    while (!stopping) {
      std::deque<std::unique_ptr<Transfer>> fresh;
      {
        std::lock_guard lock(mutex);
        // Swapping keeps the lock short: Get never waits while transfers are being set up.
        fresh.swap(incoming);
      }
      for (auto& t : fresh) Start(t, active);
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result, active);
      }
      // Sleeps until there is network activity, a wakeup or one second has passed. A wakeup sent
      // just before this call still ends it at once, so a new request is not left waiting.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& t : active) {
      curl_multi_remove_handle(multi, t->easy);
      curl_easy_cleanup(t->easy);
      curl_slist_free_all(t->header_list);
    }
  }
};

CurlWebClient::CurlWebClient() : CurlWebClient(Settings{}) {}

CurlWebClient::CurlWebClient(Settings settings) : impl_(std::make_unique<Impl>()) {
  // curl's global setup must come before its other calls and runs once per process, however many
  // clients are created.
  std::call_once(g_curl_init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  impl_->settings = settings;
  impl_->multi = curl_multi_init();
  // Started last, because the worker reads settings and multi without a lock.
  impl_->worker = std::thread([this] { impl_->Run(); });
}

// The flag is set before the wakeup so that the worker sees it on waking. The multi handle may go
// only after the join; requests still unfinished then end without a callback.
CurlWebClient::~CurlWebClient() {
  impl_->stopping = true;
  curl_multi_wakeup(impl_->multi);
  impl_->worker.join();
  curl_multi_cleanup(impl_->multi);
}

void CurlWebClient::Get(const std::string& url, const WebHeaders& headers,
                        std::function<void(const WebResponse&)> done) {
  auto t = std::make_unique<Transfer>();
  t->url = url;
  t->headers = headers;
  t->done = std::move(done);
  {
    std::lock_guard lock(impl_->mutex);
    impl_->incoming.push_back(std::move(t));
  }
  curl_multi_wakeup(impl_->multi);
}

void CurlWebClient::Poll() {
  std::deque<std::unique_ptr<Transfer>> ready;
  {
    std::lock_guard lock(impl_->mutex);
    // Callbacks run after the lock is released, so one may call Get, which takes the same mutex.
    // They run in order of completion, not of request.
    ready.swap(impl_->completed);
  }
  for (auto& t : ready) {
    if (t->done) t->done(t->response);
  }
}

}  // namespace velkora::platform
