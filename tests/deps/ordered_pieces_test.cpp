// Pieces made on worker threads come out whole and in the order they were asked for; what
// the receiver throws stops the rest and comes back to the caller.
#include "deps/ordered_pieces.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ardvex::deps {
namespace {

// Piece k: its number, then k % 7 spaces of work (later pieces often finish first).
OrderedPieces::Make piece(int k) {
  return [k](std::string& out) {
    if (k % 5 == 0) std::this_thread::yield();
    // Appended: the text given is empty, though its room may be that of an earlier piece.
    out += std::to_string(k) + std::string(static_cast<size_t>(k % 7), ' ') + ";";
  };
}

// Pieces 0 to count - 1, one after the other.
std::string first_pieces(int count) {
  std::string text;
  for (int k = 0; k < count; ++k) {
    std::string one;
    piece(k)(one);
    text += one;
  }
  return text;
}

TEST(OrderedPieces, InTheOrderAskedForOnAnyNumberOfThreads) {
  const std::string want = first_pieces(500);
  for (unsigned threads : {1u, 2u, 8u}) {
    SCOPED_TRACE(threads);
    std::string got;
    std::vector<std::thread::id> emitters;
    OrderedPieces pieces(threads, [&](std::string& text) {
      got += text;
      if (emitters.empty() || emitters.back() != std::this_thread::get_id())
        emitters.push_back(std::this_thread::get_id());
    });
    for (int k = 0; k < 500; ++k) ASSERT_TRUE(pieces.add(piece(k)));
    pieces.finish();
    EXPECT_EQ(got, want);
    EXPECT_EQ(emitters.size(), 1u);  // one thread hands them all on
  }
}

TEST(OrderedPieces, WhatTheReceiverThrowsEndsTheRestAndReachesTheCaller) {
  for (unsigned threads : {1u, 8u}) {
    SCOPED_TRACE(threads);
    std::string got;
    OrderedPieces pieces(threads, [&](std::string& text) {
      if (text.rfind("20", 0) == 0) throw std::runtime_error("full");
      got += text;
    });
    int added = 0;
    while (added < 10000 && pieces.add(piece(added))) ++added;
    EXPECT_LT(added, 10000);  // the caller was told to stop
    EXPECT_THROW(pieces.finish(), std::runtime_error);
    const std::string want = first_pieces(20);
    EXPECT_EQ(got, want);  // everything before the failing piece, nothing after it
  }
}

TEST(OrderedPieces, WhatAMakerThrowsReachesTheCaller) {
  // Out of memory while a piece is laid out on a worker: the caller hears of it, with
  // nothing after the failing piece handed on.
  for (unsigned threads : {1u, 8u}) {
    SCOPED_TRACE(threads);
    std::string got;
    OrderedPieces pieces(threads, [&](std::string& text) { got += text; });
    int added = 0;
    while (added < 10000 && pieces.add(added == 20 ? OrderedPieces::Make([](std::string&) {
      throw std::bad_alloc();
    }) : piece(added)))
      ++added;
    EXPECT_LT(added, 10000);
    EXPECT_THROW(pieces.finish(), std::bad_alloc);
    const std::string want = first_pieces(20);
    EXPECT_EQ(want.compare(0, got.size(), got), 0) << got;
  }
}

}  // namespace
}  // namespace ardvex::deps
