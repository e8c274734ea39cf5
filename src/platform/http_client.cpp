/*
 * Runs HTTP GET and POST requests on libcurl's multi interface, so that many can progress while
 * the caller's loop goes on. start checks and configures a request, then either adds it to the
 * multi handle or files it as refused; both outcomes reach the caller through the callback, run
 * from pump. pump advances the transfers, queues the finished ones and dispatches their callbacks,
 * while wait_for_answers does the first two steps and leaves the callbacks to pump. A map owns the
 * transfers by id and the ready queue holds ids alone, so a cancelled entry can simply be erased.
 */
#include "platform/http_client.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <string_view>
#include <unordered_map>

#include "platform/curl_library.h"

namespace zintara::platform {
namespace {

// Only called once the library is loaded (HttpClient::Impl::open).
const CurlLibrary& curl() {
  return *LoadCurl();
}

struct CurlUrlDeleter {
  void operator()(CURLU* url) const { curl().url_cleanup(url); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;

std::string url_part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  // A part the URL does not have is reported as an error code and ends up as an empty string here.
  if (curl().url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
  std::string result(text);
  // libcurl allocated the text, so it goes back through curl_free rather than the program's own
  // free.
  curl().free(text);
  return result;
}

struct UrlCheck {
  std::string problem;  // empty when the URL may be fetched
  std::string log_form;
};

// The log form keeps scheme, host, port and path: user name, password and
// query may carry credentials or tokens.
UrlCheck check_url(const std::string& url) {
  UrlCheck check;
  // Set before parsing, so a URL that cannot be parsed is never logged in its raw form.
  check.log_form = "<unreadable URL>";
  CurlUrl parsed(curl().url());
  // c_str() would end at an embedded NUL, and a shorter URL than the one given would be checked.
  // Unsupported schemes are let through the parser so that they get the more exact message below.
  if (!parsed || url.find('\0') != std::string::npos ||
      curl().url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
          CURLUE_OK) {
    check.problem = "not an absolute URL";
    return check;
  }
  for (CURLUPart part : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS, CURLUPART_QUERY,
                         CURLUPART_FRAGMENT}) {
    curl().url_set(parsed.get(), part, nullptr, 0);
  }
  check.log_form = url_part(parsed.get(), CURLUPART_URL);
  std::string scheme = url_part(parsed.get(), CURLUPART_SCHEME);
  // The lambda takes unsigned char because tolower is undefined for negative char values.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") {
    check.problem = "only http and https URLs are accepted";
  }
  return check;
}

// Accepts the characters HTTP allows in a header name. Space, colon and line breaks are not among
// them, so a name cannot run into its value or start another line.
bool is_token_char(unsigned char c) {
  return std::isalnum(c) ||
         std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Values are never quoted in the problem text: they may be secrets.
std::string check_headers(const std::vector<HttpClient::Header>& headers) {
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const auto& header = headers[i];
    if (header.name.empty() || !std::all_of(header.name.begin(), header.name.end(), [](char c) {
          return is_token_char(static_cast<unsigned char>(c));
        })) {
      // The bad name is identified by its position, counted from 1, instead of being copied into
      // the message.
      return "header " + std::to_string(i + 1) + " has an invalid name";
    }
    // The explicit length 3 keeps the NUL in the search set; as a plain C string the set would end
    // before it. A line break in a value would otherwise begin a new header line.
    if (header.value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
      return "the value of header \"" + header.name + "\" holds a line break or NUL";
    }
  }
  return {};
}

// One request from start until just before its callback runs. libcurl holds pointers to this
// object and its buffers, so it must stay at one address: copying is deleted, and moving the
// owning unique_ptr leaves the object in place.
struct Transfer {
  HttpClient::RequestId id = 0;
  std::string method;
  std::string log_url;
  std::string request_body;  // libcurl reads POST data from here, not a copy
  HttpClient::Callback callback;
  HttpClient::Response response;
  std::size_t max_bytes = 0;
  std::chrono::milliseconds timeout{};
  bool too_large = false;
  bool in_multi = false;
  bool refused = false;  // logged when refused, not again when answered
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char error_buffer[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    // The easy handle goes first because it still refers to the header list. A handle that was
    // added to the multi handle must have been removed before this runs.
    if (easy != nullptr) curl().easy_cleanup(easy);
    if (headers != nullptr) curl().slist_free_all(headers);
  }
};

std::size_t write_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // The body never grows past max_bytes, so the subtraction cannot wrap. With a limit of 100 and
  // 90 bytes held, 10 more fit and 11 abort the transfer.
  if (bytes > transfer->max_bytes - transfer->response.body.size()) {
    transfer->too_large = true;
    return 0;  // anything short of `bytes` aborts the transfer
  }
  transfer->response.body.append(data, bytes);
  return bytes;
}

bool append_header(curl_slist*& list, const std::string& line) {
  curl_slist* grown = curl().slist_append(list, line.c_str());
  // On failure libcurl leaves the old list intact, and `list` still points to it, so the Transfer
  // destructor can free it.
  if (grown == nullptr) return false;
  list = grown;
  return true;
}

// Sets up the easy handle; returns a problem text, empty on success.
std::string configure(Transfer& t, const HttpClient::Request& request) {
  // The handle is stored in the transfer at once, so the early returns below leak nothing.
  t.easy = curl().easy_init();
  if (t.easy == nullptr) return "libcurl could not create a transfer";
  CURL* e = t.easy;

  // An empty value is written "Name;" (libcurl drops "Name:" headers).
  for (const auto& header : request.headers) {
    const std::string line =
        header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
    if (!append_header(t.headers, line)) return "out of memory for the headers";
  }

  bool ok = true;
  // A single failure sticks: later successes do not turn `ok` back to true.
  auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
  set(curl().easy_setopt(e, CURLOPT_URL, request.url.c_str()));
  set(curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
  set(curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
  set(curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L));
  set(curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
  set(curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
  set(curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
  set(curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t.timeout.count())));
  set(curl().easy_setopt(
      e, CURLOPT_CONNECTTIMEOUT_MS,
      static_cast<long>(std::min(t.timeout, HttpClient::kConnectTimeout).count())));
  set(curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.max_bytes)));
  set(curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, static_cast<curl_write_callback>(&write_body)));
  set(curl().easy_setopt(e, CURLOPT_WRITEDATA, static_cast<void*>(&t)));
  set(curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t.error_buffer));
  set(curl().easy_setopt(e, CURLOPT_PRIVATE, static_cast<void*>(&t)));
  // "Expect:" with nothing after the colon makes libcurl leave that header out. It must be
  // appended before the list is handed over below, since the first append to an empty list creates
  // its head.
  if (request.method == "POST") {
    // libcurl would otherwise wait for "100 Continue" before larger bodies.
    if (!append_header(t.headers, "Expect:")) return "out of memory for the headers";
    // Copied before its address is passed on, because CURLOPT_POSTFIELDS keeps the pointer and the
    // request is gone once start returns.
    t.request_body = request.body;
    set(curl().easy_setopt(e, CURLOPT_POST, 1L));
    set(curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                           static_cast<curl_off_t>(t.request_body.size())));
    set(curl().easy_setopt(e, CURLOPT_POSTFIELDS, t.request_body.data()));
  } else {
    set(curl().easy_setopt(e, CURLOPT_HTTPGET, 1L));
  }
  set(curl().easy_setopt(e, CURLOPT_HTTPHEADER, t.headers));
  return ok ? std::string() : "libcurl refused an option";
}

void fill_response(Transfer& t, CURLcode result) {
  auto& response = t.response;
  if (result == CURLE_OK) {
    long status = 0;
    curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    // A nonzero status counts as an answer, 404 and 500 included, and leaves `error` empty. Zero
    // falls through to the clean-up at the end.
    if (status != 0) return;
    response.error = "no HTTP status in the answer";
  } else if (t.too_large || result == CURLE_FILESIZE_EXCEEDED) {
    // Tested ahead of the general case, because a stop by write_body would otherwise read as a
    // write error. The other code means libcurl itself found the size over the limit.
    response.error = "response larger than " + std::to_string(t.max_bytes) + " bytes";
  } else {
    // The error buffer is usually more specific than the code's general text, but libcurl may
    // leave it empty.
    const std::string detail = t.error_buffer[0] != '\0'
                                   ? std::string(t.error_buffer)
                                   : std::string(curl().easy_strerror(result));
    if (result == CURLE_OPERATION_TIMEDOUT) {
      response.timed_out = true;
      response.error =
          "timed out after " + std::to_string(t.timeout.count()) + " ms (" + detail + ")";
    } else {
      response.error = detail;
    }
  }
  // Any failure drops the partly received body, so a response has either a status or an error.
  response.status = 0;
  response.body.clear();
}

}  // namespace

// An entry in `transfers` is either in the multi handle, with in_multi set, or finished or
// refused, with its id in `ready`. An id in `ready` may outlive its entry after a cancel.
struct HttpClient::Impl {
  bool opened = false;
  CURLM* multi = nullptr;
  std::size_t max_bytes = kMaxResponseBytes;
  RequestId next_id = 1;
  std::unordered_map<RequestId, std::unique_ptr<Transfer>> transfers;
  std::deque<RequestId> ready;  // finished, callback not yet run

  // libcurl and the transfer set come with the first request; false when
  // either is not to be had (logged once).
  bool open() {
    if (!opened) {
      // Set before the attempt, so a failure is not tried or logged again with each request.
      opened = true;
      if (LoadCurl() != nullptr) {
        multi = curl().multi_init();
        if (multi == nullptr) spdlog::error("HTTP: libcurl could not create a transfer set");
      }
    }
    return multi != nullptr;
  }

  // Order matters: easy handles leave the multi handle, are then destroyed with their transfers,
  // and the multi handle goes last. Callbacks still outstanding are not run.
  ~Impl() {
    for (auto& [id, transfer] : transfers) {
      if (transfer->in_multi) curl().multi_remove_handle(multi, transfer->easy);
    }
    transfers.clear();
    if (multi != nullptr) curl().multi_cleanup(multi);
  }

  // A refused request is queued like a finished one, so its callback comes from a later dispatch
  // and not from inside start.
  void refuse(std::unique_ptr<Transfer> t, const std::string& problem) {
    spdlog::warn("HTTP {} {} refused: {}", t->method, t->log_url, problem);
    t->refused = true;
    t->response.error = "request refused: " + problem;
    ready.push_back(t->id);
    transfers.emplace(t->id, std::move(t));
  }

  void collect_finished() {
    int left = 0;
    while (CURLMsg* message = curl().multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      const CURLcode result = message->data.result;  // `message` dies with the removal
      CURL* easy = message->easy_handle;
      char* owner = nullptr;
      // CURLINFO_PRIVATE gives back the Transfer pointer stored by configure, but as a char
      // pointer, hence the casts below.
      curl().easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
      curl().multi_remove_handle(multi, easy);
      auto* t = static_cast<Transfer*>(static_cast<void*>(owner));
      t->in_multi = false;
      fill_response(*t, result);
      ready.push_back(t->id);
    }
  }

  // Runs only what was ready on entry, so a callback that keeps starting
  // refused requests cannot hold the frame in this loop.
  void dispatch() {
    for (std::size_t count = ready.size(); count > 0 && !ready.empty(); --count) {
      const RequestId id = ready.front();
      ready.pop_front();
      auto found = transfers.find(id);
      if (found == transfers.end()) continue;  // cancelled after it finished
      // Taken out of the map before the callback runs, so the callback may call start or cancel,
      // and pending no longer counts this request.
      std::unique_ptr<Transfer> t = std::move(found->second);
      transfers.erase(found);
      const Response response = std::move(t->response);
      if (!response.error.empty()) {
        if (!t->refused)
          spdlog::warn("HTTP {} {} failed: {}", t->method, t->log_url, response.error);
      } else {
        spdlog::debug("HTTP {} {} answered {} ({} bytes)", t->method, t->log_url, response.status,
                      response.body.size());
      }
      // The callback and the response are locals by now, so the transfer and its libcurl handle
      // are released before the caller's code runs.
      Callback callback = std::move(t->callback);
      t.reset();
      if (callback) callback(response);
    }
  }
};

HttpClient::HttpClient(std::size_t max_response_bytes) : impl_(std::make_unique<Impl>()) {
  impl_->max_bytes = max_response_bytes;
}

// Defined here, where Impl is a complete type, as the unique_ptr needs that to delete it.
HttpClient::~HttpClient() = default;

HttpClient::RequestId HttpClient::start(Request request, Callback callback) {
  auto t = std::make_unique<Transfer>();
  t->id = impl_->next_id++;
  t->method = request.method;
  t->callback = std::move(callback);
  // A request can lower the client's limit but not raise it: with a client limit of 1000, 200
  // stays 200, 5000 becomes 1000 and 0 means 1000.
  t->max_bytes =
      request.max_bytes != 0 ? std::min(request.max_bytes, impl_->max_bytes) : impl_->max_bytes;
  const RequestId id = t->id;

  // Comes before the URL check, which itself parses with libcurl.
  if (!impl_->open()) {
    t->log_url = "<unchecked URL>";
    impl_->refuse(std::move(t), "libcurl is not available");
    return id;
  }
  const UrlCheck url = check_url(request.url);
  t->log_url = url.log_form;
  std::string problem = url.problem;
  // The comparison is case-sensitive, so "get" is refused. The first problem found is the one
  // reported.
  if (problem.empty() && request.method != "GET" && request.method != "POST") {
    problem = "only GET and POST are supported";
  }
  if (problem.empty()) problem = check_headers(request.headers);
  if (!problem.empty()) {
    impl_->refuse(std::move(t), problem);
    return id;
  }

  if (request.method == "GET" && !request.body.empty()) {
    spdlog::warn("HTTP GET {}: a body was given; it is not sent", t->log_url);
  }
  t->timeout = request.timeout;
  // libcurl takes a timeout of 0 as no limit at all, so zero must not reach it.
  if (t->timeout <= std::chrono::milliseconds::zero()) {
    spdlog::warn("HTTP {} {}: timeout of {} ms is not positive; using {} ms", t->method, t->log_url,
                 t->timeout.count(), kDefaultTimeout.count());
    t->timeout = kDefaultTimeout;
  }

  problem = configure(*t, request);
  if (problem.empty()) {
    if (CURLMcode code = curl().multi_add_handle(impl_->multi, t->easy); code != CURLM_OK) {
      problem = curl().multi_strerror(code);
    }
  }
  if (!problem.empty()) {
    impl_->refuse(std::move(t), problem);
    return id;
  }
  // Set only after the add succeeded, since this flag decides whether the handle is later removed
  // from the multi handle.
  t->in_multi = true;
  spdlog::debug("HTTP {} {} started", t->method, t->log_url);
  impl_->transfers.emplace(id, std::move(t));
  return id;
}

// False for an unknown id and for one whose callback has run or is running. After true, the
// callback will not be run.
bool HttpClient::cancel(RequestId id) {
  auto found = impl_->transfers.find(id);
  if (found == impl_->transfers.end()) return false;
  Transfer& t = *found->second;
  // The handle has to leave the multi handle before the erase below destroys it.
  if (t.in_multi) curl().multi_remove_handle(impl_->multi, t.easy);
  spdlog::debug("HTTP {} {} cancelled", t.method, t.log_url);
  impl_->transfers.erase(found);  // a finished id left in `ready` is skipped
  return true;
}

void HttpClient::pump() {
  // Null until the first request opens the library, and for good if that fails. Dispatch runs
  // regardless, so refusals are still delivered.
  if (impl_->multi != nullptr) {
    int running = 0;
    if (CURLMcode code = curl().multi_perform(impl_->multi, &running); code != CURLM_OK) {
      spdlog::error("HTTP: advancing the transfers failed: {}", curl().multi_strerror(code));
    }
    impl_->collect_finished();
  }
  impl_->dispatch();
}

std::size_t HttpClient::pending() const {
  // Includes finished and refused requests whose callbacks have not run yet.
  return impl_->transfers.size();
}

// Returns true once nothing is in flight. The answers then sit in `ready` until pump runs their
// callbacks.
bool HttpClient::wait_for_answers(std::chrono::milliseconds limit) {
  auto in_flight = [this] {
    return std::any_of(impl_->transfers.begin(), impl_->transfers.end(),
                       [](const auto& entry) { return entry.second->in_multi; });
  };
  if (impl_->multi == nullptr) return !in_flight();
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int running = 0;
    if (CURLMcode code = curl().multi_perform(impl_->multi, &running); code != CURLM_OK) {
      spdlog::error("HTTP: advancing the transfers failed: {}", curl().multi_strerror(code));
      return !in_flight();
    }
    impl_->collect_finished();
    if (!in_flight()) return true;
    const auto now = std::chrono::steady_clock::now();
    // Tested after a round of work, so even a limit of 0 advances the transfers once.
    if (now >= deadline) return false;
    // Rounded up, because 0.4 ms cut to 0 would make the loop spin until the deadline. The poll
    // below sleeps at most 50 ms at a time: with 120 ms left it gets 50, with 20 left it gets 20.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    // Sleeps until a socket has something or curl's own timer is due.
    curl().multi_poll(impl_->multi, nullptr, 0, static_cast<int>(std::min<long long>(left, 50)),
                      nullptr);
  }
}

}  // namespace zintara::platform
