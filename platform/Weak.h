#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace orchard {

// Tells the handles to one object or component whether it is still there. It is made in one block
// of memory with what it watches, just before it, so an object or component costs one allocation;
// the block is let go once its target has been freed and no handle holds it. A game's handles stay
// on the thread that plays it, so the count needs no atomics.
class LifeToken {
public:
    // Room for a target of `size` bytes, behind a fresh token.
    static void* makeRoom(size_t size) {
        void* block = ::operator new(room + size);
        new (block) LifeToken;
        return static_cast<char*>(block) + room;
    }
    // The token in front of a target made in makeRoom's room.
    static LifeToken* of(void* target) {
        return std::launder(reinterpret_cast<LifeToken*>(static_cast<char*>(target) - room));
    }
    // The target made in this room has been freed.
    static void freeRoom(void* target) {
        LifeToken* token = of(target);
        token->isAlive = false;
        token->holdsTarget = false;
        if (token->handles == 0) {
            token->release();
        }
    }

    bool alive() const { return isAlive; }
    // The target is destroyed: its handles report it gone from now on, though it is freed later.
    void end() { isAlive = false; }

    void hold() { ++handles; }
    void letGo() {
        if (--handles == 0 && !holdsTarget) {
            release();
        }
    }

private:
    static constexpr size_t room = alignof(std::max_align_t);

    void release() {
        this->~LifeToken();
        ::operator delete(this);
    }

    uint32_t handles = 0;
    bool isAlive = true;
    bool holdsTarget = true;
};

static_assert(sizeof(LifeToken) <= alignof(std::max_align_t));

// A handle to a game object or component that tells when its target is gone, so nothing in
// the game ever holds a pointer that can dangle.
template <class T> class Weak {
public:
    Weak() = default;
    Weak(T* target, LifeToken* token) : target(target), token(token) {
        if (token) {
            token->hold();
        }
    }
    Weak(const Weak& other) : Weak(other.target, other.token) {}
    Weak(Weak&& other) noexcept : target(other.target), token(std::exchange(other.token, nullptr)) {}
    Weak& operator=(const Weak& other) {
        Weak copy(other);
        swap(copy);
        return *this;
    }
    Weak& operator=(Weak&& other) noexcept {
        Weak moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~Weak() {
        if (token) {
            token->letGo();
        }
    }

    T* get() const { return token && token->alive() ? target : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Weak& other) const { return get() == other.get(); }

private:
    void swap(Weak& other) noexcept {
        std::swap(target, other.target);
        std::swap(token, other.token);
    }

    T* target = nullptr;
    LifeToken* token = nullptr;
};

} // namespace orchard
