// Files replaced on one writer thread, so that the flush of each file to disk is not
// waited for on the game's thread. The bytes are given whole: what reaches the disk is
// the state at the moment of the call, whenever the writer gets to it.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/common/regular_files.h"
#include "platform/files.h"

namespace tavorin {

namespace platform {

namespace {

struct QueuedWrite {
  std::string path;
  std::shared_ptr<const std::string> bytes;
};

class FileWriter {
 public:
  ~FileWriter() { stop(); }

  void queue(std::string path, std::shared_ptr<const std::string> bytes) {
    std::lock_guard<std::mutex> held(mutex_);
    // A write of the same file not yet begun is out of date: the new bytes take its place.
    auto queued = std::find_if(queue_.begin(), queue_.end(),
                               [&](const QueuedWrite& w) { return w.path == path; });
    if (queued != queue_.end()) {
      queued->bytes = std::move(bytes);
      return;
    }
    queue_.push_back({std::move(path), std::move(bytes)});
    pending_.store(true);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_one();
  }

  void finish() {
    if (!pending_.load()) return;
    std::unique_lock<std::mutex> held(mutex_);
    idle_.wait(held, [this] { return queue_.empty() && writing_.empty(); });
  }

  bool pending_for(const std::string& path) {
    if (!pending_.load()) return false;
    std::lock_guard<std::mutex> held(mutex_);
    return writing_ == path || std::any_of(queue_.begin(), queue_.end(),
                                           [&](const QueuedWrite& w) { return w.path == path; });
  }

  // Whether a queued or running write goes to a file of this name (the last component
  // of a script name, letters in either case), in whatever folder.
  bool pending_named(std::string_view name) {
    if (!pending_.load()) return false;
    auto named = [&](const std::string& path) {
      std::string_view base(path);
      base.remove_prefix(std::min(base.size(), base.rfind('/') + 1));
      return base.size() == name.size() &&
             std::equal(base.begin(), base.end(), name.begin(), [](char a, char b) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(a) == lower(b);
             });
    };
    std::lock_guard<std::mutex> held(mutex_);
    return (!writing_.empty() && named(writing_)) ||
           std::any_of(queue_.begin(), queue_.end(),
                       [&](const QueuedWrite& w) { return named(w.path); });
  }

  std::vector<std::string> take_failures() {
    std::lock_guard<std::mutex> held(mutex_);
    return std::exchange(failures_, {});
  }

  void stop() {
    {
      std::lock_guard<std::mutex> held(mutex_);
      stopping_ = true;
      wake_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> held(mutex_);
    stopping_ = false;
  }

 private:
  // Every write queued before a stop is still made.
  void run() {
    std::unique_lock<std::mutex> held(mutex_);
    for (;;) {
      wake_.wait(held, [this] { return !queue_.empty() || stopping_; });
      if (queue_.empty()) return;
      QueuedWrite write = std::move(queue_.front());
      queue_.pop_front();
      writing_ = write.path;
      held.unlock();
      bool written = replace_file_now(write.path, *write.bytes);
      held.lock();
      if (!written) failures_.push_back(write.path);
      writing_.clear();
      if (queue_.empty()) {
        pending_.store(false);
        idle_.notify_all();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<QueuedWrite> queue_;
  std::string writing_;  // the path being written now, empty between writes
  std::vector<std::string> failures_;
  std::atomic<bool> pending_{false};
  bool stopping_ = false;
  std::thread thread_;
};

FileWriter& writer() {
  static FileWriter the_writer;
  return the_writer;
}

}  // namespace

void queue_file_write(std::string path, std::string bytes) {
  writer().queue(std::move(path), std::make_shared<const std::string>(std::move(bytes)));
}

void queue_file_write(std::string path, std::shared_ptr<const std::string> bytes) {
  writer().queue(std::move(path), std::move(bytes));
}

void finish_file_writes() { writer().finish(); }

void finish_file_writes_to(const std::string& path) {
  if (writer().pending_for(path)) writer().finish();
}

void finish_file_writes_named(std::string_view name) {
  if (writer().pending_named(name)) writer().finish();
}

std::vector<std::string> failed_file_writes() { return writer().take_failures(); }

void stop_file_writer() { writer().stop(); }

}  // namespace platform

}  // namespace tavorin
