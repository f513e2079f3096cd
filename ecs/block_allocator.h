#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

// Under the address sanitizer every block goes back to the heap at once, so a use after release
// is reported as such and kept blocks are not taken for leaks.
#if defined(__SANITIZE_ADDRESS__)
#define OSTRUM_KEEP_FREED_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OSTRUM_KEEP_FREED_BLOCKS 0
#endif
#endif
#ifndef OSTRUM_KEEP_FREED_BLOCKS
#define OSTRUM_KEEP_FREED_BLOCKS 1
#endif

namespace OstrumEcs {

// Freed blocks of one size, kept for the next allocation of that size. Entities and components
// come and go by the thousand in a battle, each one block (object and reference counts together);
// reusing blocks keeps the heap off those paths. Up to about 256 KB is kept per size. The runtime
// is used from the main thread only. Blocks of a larger alignment than new gives by default (so an
// object starts on a cache line) come from the aligned new.
template <std::size_t Size, std::size_t Align = __STDCPP_DEFAULT_NEW_ALIGNMENT__>
class FreeBlocks {
    static_assert(Size >= sizeof(void*));
    static constexpr bool OVER_ALIGNED = Align > __STDCPP_DEFAULT_NEW_ALIGNMENT__;

    static void* New() {
        if constexpr (OVER_ALIGNED) return ::operator new(Size, std::align_val_t(Align));
        else return ::operator new(Size);
    }
    static void Delete(void* p) noexcept {
        if constexpr (OVER_ALIGNED) ::operator delete(p, std::align_val_t(Align));
        else ::operator delete(p);
    }

public:
    static void* Take() {
        if (!OSTRUM_KEEP_FREED_BLOCKS || !head_) return New();
        Block* block = head_;
        head_ = block->next;
        --count_;
        return block;
    }
    static void Give(void* p) noexcept {
        if (!OSTRUM_KEEP_FREED_BLOCKS || count_ >= MAX_KEPT) {
            Delete(p);
            return;
        }
        Block* block = static_cast<Block*>(p);
        block->next = head_;
        head_ = block;
        ++count_;
    }

private:
    struct Block {
        Block* next;
    };
    static constexpr std::size_t MAX_KEPT = Size >= 4096 ? 64 : (256 * 1024) / Size;
    static inline constinit Block* head_ = nullptr;
    static inline constinit std::size_t count_ = 0;
};

// Allocates single objects from FreeBlocks, for std::allocate_shared; arrays and over-aligned
// types from the heap.
template <class T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(FreeBlocks<sizeof(T)>::Take());
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            ::operator delete(p, std::align_val_t(alignof(T)));
            return;
        }
        if (n != 1) ::operator delete(p);
        else FreeBlocks<sizeof(T)>::Give(p);
    }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept {
        return true;
    }
};

// make_shared through the block pool.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(BlockAllocator<T>{}, std::forward<Args>(args)...);
}

} // namespace OstrumEcs
