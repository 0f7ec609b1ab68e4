#include "mobile/entity/ObjectArena.h"

#include <algorithm>
#include <limits>
#include <new>

namespace mobile {

namespace {
constexpr std::size_t kFirstBlock = 8 * 1024;
// Below the sizes whose release makes the C allocator give memory back to the system at once (64 KB and
// more): a list freed and the next one read would otherwise fault its pages in again, block by block.
constexpr std::size_t kLargestBlock = 32 * 1024;

constexpr std::size_t kSlotAlign = ObjectArena::kSlotAlign;
constexpr std::size_t slotRounded(std::size_t n) { return (n + kSlotAlign - 1) / kSlotAlign * kSlotAlign; }
}  // namespace

// The builder's hold on its current block stands for every object it will place there: each object gives back
// one when it dies, and the builder settles the count once, when it lets the block go (no locked add per object).
constexpr std::size_t kBuilderHold = std::numeric_limits<std::size_t>::max() / 2;

struct ObjectArena::Block {
    std::atomic<std::size_t> holds{kBuilderHold};
    std::size_t size = 0, used = 0;
    std::size_t placed = 0;  // the builder's alone
    std::byte* data() { return reinterpret_cast<std::byte*>(this) + slotRounded(sizeof(Block)); }
};

ObjectArena::~ObjectArena() {
    if (current_) drop(current_, kBuilderHold - current_->placed);
}

void ObjectArena::drop(Block* b, std::size_t holds) noexcept {
    if (b->holds.fetch_sub(holds, std::memory_order_acq_rel) == holds) {
        b->~Block();
        ::operator delete(static_cast<void*>(b));
    }
}

// Each allocation is [its block][the object][its values]: the block is found again from the object.
void* ObjectArena::take(std::size_t bytes, std::size_t align) {
    if (align > kSlotAlign) throw std::bad_alloc();
    const std::size_t objectBytes = slotRounded(bytes);
    const std::size_t need = kSlotAlign + objectBytes + slotRounded(valueBytes_);
    if (!current_ || current_->size - current_->used < need) {
        nextSize_ = nextSize_ ? std::min(nextSize_ * 2, kLargestBlock) : kFirstBlock;
        const std::size_t size = std::max(nextSize_ - slotRounded(sizeof(Block)), need);
        Block* b = new (::operator new(slotRounded(sizeof(Block)) + size)) Block;
        b->size = size;
        if (current_) drop(current_, kBuilderHold - current_->placed);
        current_ = b;
    }
    std::byte* at = current_->data() + current_->used;
    current_->used += need;
    ++current_->placed;
    *reinterpret_cast<Block**>(at) = current_;
    std::byte* object = at + kSlotAlign;
    if (place_) {
        place_->memory = valueBytes_ ? object + objectBytes : nullptr;
        place_ = nullptr;
    }
    return object;
}

void ObjectArena::release(void* p) noexcept { drop(*reinterpret_cast<Block**>(static_cast<std::byte*>(p) - kSlotAlign), 1); }

}  // namespace mobile
