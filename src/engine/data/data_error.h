#pragma once

#include <stdexcept>
#include <string>

namespace gm {

// A data file (scene, template, designer values) or a driver request that cannot be used as
// it stands. The message names the file or request and the entry at fault.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace gm
