#include "deps/makefile_stream.h"

#include <algorithm>
#include <cstring>

#include "diag/report.h"

namespace ardvex::deps {

MakefileStream::MakefileStream(platform::Services& os, const diag::Reporter& reporter,
                               const MakefileHostFacts& facts, const std::string& name, const OldMakefile& old,
                               const MakefileFrame& frame)
    : os_(os), reporter_(reporter), facts_(facts), name_(name), old_(old), frame_(frame), reader_(os, name) {
  offset_ = static_cast<long long>(frame.kept.size());
  comparing_ = old.existed;
}

void MakefileStream::add(std::string_view bytes) {
  if (in_place_ || bytes.empty()) return;
  if (comparing_) {
    size_t same = 0;
    while (same < bytes.size()) {
      const std::string_view old = reader_.read(offset_ + static_cast<long long>(same), bytes.size() - same);
      if (old.empty()) break;  // the old content ends here
      const std::string_view now = bytes.substr(same, old.size());
      if (std::memcmp(old.data(), now.data(), old.size()) == 0) {
        same += old.size();
        continue;
      }
      same += static_cast<size_t>(std::mismatch(old.begin(), old.end(), now.begin()).first - old.begin());
      break;
    }
    offset_ += static_cast<long long>(same);
    bytes.remove_prefix(same);
    if (bytes.empty()) return;
    start_writing();
    if (in_place_) return;
  } else if (!out_) {
    start_writing();
    if (in_place_) return;
  }
  out_->write(bytes);
  offset_ += static_cast<long long>(bytes.size());
}

void MakefileStream::start_writing() {
  comparing_ = false;
  out_ = begin_replacement(os_, reporter_, facts_, name_, old_, frame_.replaced_block);
  if (!out_) {
    in_place_ = true;
    reader_.close();  // the makefile is read and written again as a whole
    return;
  }
  out_->write(frame_.kept);
  // The bytes after kept found equal so far: the old makefile's, copied.
  for (long long at = static_cast<long long>(frame_.kept.size()); at < offset_;) {
    const std::string_view part = reader_.read(at, static_cast<size_t>(offset_ - at));
    if (part.empty())
      diag::fatal_exit(5, diag::Msg::MkfCantUpdateReason, name_,
                       diag::text(diag::Msg::MkfChangedMeanwhile));
    out_->write(part);
    at += static_cast<long long>(part.size());
  }
}

MakefileStream::Outcome MakefileStream::finish() {
  if (in_place_) return Outcome::in_place;
  if (comparing_) {
    // The new content is all equal to the old one's start: unchanged if the old ends too.
    const bool same = reader_.read(offset_, 1).empty();
    if (!same) start_writing();
    reader_.close();
    if (same) return Outcome::unchanged;
    if (in_place_) return Outcome::in_place;
  } else if (!out_) {
    start_writing();
    if (in_place_) return Outcome::in_place;
  }
  reader_.close();  // before the rename: nothing of the old makefile stays open
  out_->finish();
  return Outcome::written;
}

}  // namespace ardvex::deps
