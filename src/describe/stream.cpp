// Buffered reading of description files. The file is read in binary in blocks; pieces
// are cut from the block so that the position of every delivered character stays known
// (file position of the block's end minus what is still undelivered).
#include "describe/stream.h"

#include "platform/services.h"

namespace ardvex::describe {

namespace {
constexpr char kCtrlZ = 0x1A;
constexpr size_t kBlockSize = 4096;
}  // namespace

InputStream::InputStream(std::unique_ptr<platform::File> file) : file_(std::move(file)) {
  long long position = file_ ? file_->seek(0, 1) : -1;
  seekable_ = position >= 0 ? 1 : 0;
  file_pos_ = position >= 0 ? position : 0;
}

InputStream::~InputStream() = default;

bool InputStream::fill() {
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

bool InputStream::read_piece(std::string& out) {
  size_t taken = 0;
  if (at_ctrl_z_) return false;
  while (taken < kPieceLength) {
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

bool InputStream::seekable() { return seekable_ == 1; }

long long InputStream::tell() {
  if (!seekable()) return -1;
  return file_pos_ - static_cast<long long>(buffer_.size() - next_);
}

bool InputStream::seek(long long position) {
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

void InputStream::close() {
  if (file_) file_->close();
  file_.reset();
}

std::unique_ptr<InputStream> open_input_file(std::string_view name) {
  std::unique_ptr<platform::File> file =
      platform::services().open(name, platform::OpenMode::read_regular);
  if (!file) return nullptr;
  return std::make_unique<InputStream>(std::move(file));
}

std::unique_ptr<InputStream> open_standard_input() {
  std::unique_ptr<platform::File> file = platform::services().open_standard_input();
  if (!file) return nullptr;
  return std::make_unique<InputStream>(std::move(file));
}

}  // namespace ardvex::describe
