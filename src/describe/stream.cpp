// Opening description files as text streams.
#include "describe/stream.h"

#include "platform/services.h"

namespace ardvex::describe {

std::unique_ptr<InputStream> open_input_file(platform::Services& os, std::string_view name) {
  std::unique_ptr<platform::File> file =
      os.open(name, platform::OpenMode::read_regular);
  // Tested before wrapping, so a stream is never built around a null file.
  if (!file) return nullptr;
  // Ownership of the file moves into the stream, which the caller then owns; the local pointer is
  // empty afterwards.
  return std::make_unique<InputStream>(std::move(file), kPieceLength);
}

std::unique_ptr<InputStream> open_standard_input(platform::Services& os) {
  std::unique_ptr<platform::File> file = os.open_standard_input();
  if (!file) return nullptr;
  return std::make_unique<InputStream>(std::move(file), kPieceLength);
}

}  // namespace ardvex::describe
