// Buffered reading of text files. The file is read in binary in blocks; pieces
// are cut from the block so that the position of every delivered character stays known
// (file position of the block's end minus what is still undelivered).
#include "platform/text_stream.h"

#include "platform/services.h"

namespace ardvex::platform {

namespace {
constexpr char kCtrlZ = 0x1A;
constexpr size_t kBlockSize = 4096;
}  // namespace

TextStream::TextStream(std::unique_ptr<File> file, size_t piece_length)
    : file_(std::move(file)), piece_length_(piece_length) {
  long long position = file_ ? file_->seek(0, 1) : -1;
  seekable_ = position >= 0 ? 1 : 0;
  file_pos_ = position >= 0 ? position : 0;
}

TextStream::~TextStream() = default;

bool TextStream::fill() {
  if (ended_ || !file_) return false;
  if (next_ > 0) {
    buffer_.erase(0, next_);
    next_ = 0;
  }
  size_t old_size = buffer_.size();
  buffer_.resize(old_size + kBlockSize);
  long count = file_->read(buffer_.data() + old_size, kBlockSize);
  if (count <= 0) {
    buffer_.resize(old_size);
    if (count < 0) failed_ = true;
    ended_ = true;
    return false;
  }
  buffer_.resize(old_size + static_cast<size_t>(count));
  file_pos_ += count;
  return true;
}

bool TextStream::read_piece(std::string& out) {
  size_t taken = 0;
  if (at_ctrl_z_) return false;
  while (taken < piece_length_) {
    if (next_ >= buffer_.size() && !fill()) break;
    char c = buffer_[next_];
    if (c == kCtrlZ) {
      // Nothing from a Ctrl-Z on is part of the text file; the character stays
      // undelivered so that the position remains exact.
      at_ctrl_z_ = true;
      break;
    }
    out.push_back(c);
    ++next_;
    ++taken;
    if (c == '\n') break;
  }
  return taken > 0;
}

bool TextStream::seekable() { return seekable_ == 1; }

long long TextStream::tell() {
  if (!seekable()) return -1;
  return file_pos_ - static_cast<long long>(buffer_.size() - next_);
}

bool TextStream::seek(long long position) {
  if (!seekable() || !file_) return false;
  long long reached = file_->seek(position, 0);
  if (reached != position) return false;
  buffer_.clear();
  next_ = 0;
  file_pos_ = position;
  ended_ = false;
  at_ctrl_z_ = false;
  return true;
}

void TextStream::close() {
  if (file_) file_->close();
  file_.reset();
}

}  // namespace ardvex::platform
