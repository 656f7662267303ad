// The dependency store in the virtual file: name nodes, dependency lists, target records
// and the target chain of the run.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ardvex::deps {

// Walks the target chain in order: each target's name and its dependency names.
void for_each_target(
    const std::function<void(const std::string& target, const std::vector<std::string>& deps)>& visit);

}  // namespace ardvex::deps
