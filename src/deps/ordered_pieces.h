// Text made in pieces on worker threads and handed on in the order the pieces were asked
// for, on a thread of its own: the caller goes on preparing the next pieces while earlier
// ones are made and written. With one thread everything happens at once on the caller's
// thread, in the same order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ardvex::deps {

class OrderedPieces {
 public:
  using Make = std::function<void(std::string&)>;
  using Emit = std::function<void(std::string&)>;
  // threads counts the caller's own: 1 or 0 runs each piece at once. emit gets the pieces
  // in order, one at a time, on one thread; what it (or a make) throws ends the handing on
  // and is thrown again by finish().
  OrderedPieces(unsigned threads, Emit emit);
  ~OrderedPieces();
  OrderedPieces(const OrderedPieces&) = delete;
  OrderedPieces& operator=(const OrderedPieces&) = delete;

  // The next piece, made by make into an empty string (one whose room an earlier piece
  // used: the pieces on their way share a few buffers). Waits while a few pieces are on
  // their way (they hold memory). False once emit or a make has thrown: the caller stops
  // asking (the piece may be lost).
  bool add(Make make);
  // Waits until every piece is handed on, then throws again what emit threw.
  void finish();

 private:
  struct Piece {
    Make make;
    std::string text;
    bool done = false;
  };
  void make_pieces();
  void hand_on();
  void end_threads();
  // Called on a thread of the pieces: notes what was thrown and stops every thread.
  void fail(std::exception_ptr failure);

  Emit emit_;
  std::mutex mutex_;
  std::condition_variable work_;   // a piece to make, or the end
  std::condition_variable ready_;  // the first piece is made, or the end
  std::condition_variable room_;   // a piece was handed on
  std::deque<Piece> pieces_;       // not handed on yet, in order
  std::vector<std::string> spare_;  // texts handed on, emptied: their room serves the next pieces
  size_t unstarted_ = 0;           // pieces_ index of the first piece nobody makes yet
  size_t limit_ = 0;
  bool ending_ = false;  // no more pieces come
  bool failed_ = false;  // emit threw
  std::exception_ptr failure_;
  std::vector<std::thread> makers_;
  std::thread writer_;
};

}  // namespace ardvex::deps
