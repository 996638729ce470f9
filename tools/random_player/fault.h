#pragma once

#include <stdexcept>

namespace brivomar {

/// The app broke a rule that must hold whatever is done to it.
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace brivomar
