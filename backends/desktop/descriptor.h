/*
 * Closes a file descriptor at the end of its owner's scope. Copying is barred, since two owners
 * would close the same number twice.
 */
#pragma once

#include <unistd.h>

namespace brivomar {

/// Owns what `open` answered.
class Descriptor {
public:
    explicit Descriptor(int number) : number(number) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (isOpen()) ::close(number);
    }

    bool isOpen() const { return number >= 0; }
    int get() const { return number; }

private:
    int number;
};

}  // namespace brivomar
