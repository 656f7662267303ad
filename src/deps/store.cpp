// Stand-in; replaced by the dependency store.
#include "deps/store.h"
namespace ardvex::deps {
void for_each_target(const std::function<void(const std::string&, const std::vector<std::string>&)>&) {}
}  // namespace ardvex::deps
