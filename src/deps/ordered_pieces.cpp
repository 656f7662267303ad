#include "deps/ordered_pieces.h"

#include <algorithm>
#include <utility>

namespace ardvex::deps {

OrderedPieces::OrderedPieces(unsigned threads, Emit emit) : emit_(std::move(emit)) {
  if (threads <= 1) return;
  // The writer has a thread of its own; the makers share the rest. Laying out lines costs
  // less than writing them: a few makers keep the writer busy, and each piece more on its
  // way holds a buffer of its own (pieces are made into the buffers of those handed on, so
  // that the pieces' memory is these few buffers, however many pieces there are).
  const unsigned makers = std::clamp(threads - 1, 1u, 3u);
  limit_ = static_cast<size_t>(makers) + 2;
  for (unsigned i = 0; i < makers; ++i) makers_.emplace_back([this] { make_pieces(); });
  writer_ = std::thread([this] { hand_on(); });
}

OrderedPieces::~OrderedPieces() {
  // Left by an exception of the caller: what is on its way is dropped.
  {
    std::lock_guard<std::mutex> hold(mutex_);
    failed_ = true;
  }
  end_threads();
}

bool OrderedPieces::add(Make make) {
  if (!writer_.joinable()) {
    if (failed_) return false;
    try {
      std::string text;
      make(text);
      emit_(text);
    } catch (...) {
      failure_ = std::current_exception();
      failed_ = true;
      return false;
    }
    return true;
  }
  std::unique_lock<std::mutex> hold(mutex_);
  room_.wait(hold, [&] { return failed_ || pieces_.size() < limit_; });
  if (failed_) return false;
  pieces_.push_back(Piece{std::move(make), {}, false});
  hold.unlock();
  work_.notify_one();
  return true;
}

void OrderedPieces::finish() {
  end_threads();  // the writer hands on every piece before it ends
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void OrderedPieces::end_threads() {
  if (!writer_.joinable()) return;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    ending_ = true;
  }
  work_.notify_all();
  ready_.notify_all();
  room_.notify_all();
  writer_.join();
  for (std::thread& maker : makers_) maker.join();
  makers_.clear();
}

void OrderedPieces::make_pieces() {
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    work_.wait(hold, [&] { return failed_ || ending_ || unstarted_ < pieces_.size(); });
    if (failed_ || unstarted_ >= pieces_.size()) {
      if (failed_ || ending_) return;
      continue;
    }
    // A deque keeps its elements in place while pieces are added at the back and the
    // writer takes them off the front only once done.
    Piece& piece = pieces_[unstarted_++];
    Make make = std::move(piece.make);
    std::string text;
    if (!spare_.empty()) {
      text = std::move(spare_.back());
      spare_.pop_back();
    }
    hold.unlock();
    try {
      make(text);
    } catch (...) {
      // Out of memory, say: it ends the handing on as what emit throws does, and reaches
      // the caller from finish() (never the end of the program on this thread).
      fail(std::current_exception());
      return;
    }
    hold.lock();
    piece.text = std::move(text);
    piece.done = true;
    if (&piece == &pieces_.front()) ready_.notify_one();
  }
}

void OrderedPieces::hand_on() {
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    ready_.wait(hold, [&] {
      return failed_ || (!pieces_.empty() && pieces_.front().done) || (ending_ && pieces_.empty());
    });
    if (failed_ || pieces_.empty()) return;
    std::string text = std::move(pieces_.front().text);
    pieces_.pop_front();
    --unstarted_;
    hold.unlock();
    room_.notify_one();
    try {
      emit_(text);
    } catch (...) {
      fail(std::current_exception());
      return;
    }
    text.clear();
    hold.lock();
    if (spare_.size() < limit_) spare_.push_back(std::move(text));
  }
}

void OrderedPieces::fail(std::exception_ptr failure) {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    if (!failure_) failure_ = std::move(failure);  // the first one counts
    failed_ = true;
  }
  room_.notify_all();
  work_.notify_all();
  ready_.notify_all();
}

}  // namespace ardvex::deps
