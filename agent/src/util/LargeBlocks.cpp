/*
 * Serves each request of at least one huge page, with alignment no stricter than a huge page, from
 * an anonymous mapping aligned to the huge-page size. Every other request goes to the standard
 * new/delete resource. do_allocate and do_deallocate choose their branch from the same bytes and
 * alignment, so callers must give back the values they allocated with.
 */
#include "util/LargeBlocks.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace vorn {

namespace {

constexpr std::size_t huge_page_bytes = std::size_t(2) << 20;

// Rounds up to a multiple of huge_page_bytes: 3 MiB gives 4 MiB, and 2 MiB stays 2 MiB.
std::size_t whole_pages(std::size_t bytes) {
    return (bytes + huge_page_bytes - 1) / huge_page_bytes * huge_page_bytes;
}

class LargeBlockResource : public std::pmr::memory_resource {
private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        if (bytes < huge_page_bytes || alignment > huge_page_bytes) {
            return std::pmr::new_delete_resource()->allocate(bytes, alignment);
        }
        // A mapping one page larger than needed, trimmed to whole pages on a page boundary.
        const std::size_t size = whole_pages(bytes);
        void* const mapped = ::mmap(nullptr, size + huge_page_bytes, PROT_READ | PROT_WRITE,
                                    MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) {
            throw std::bad_alloc();
        }
        const auto start = reinterpret_cast<std::uintptr_t>(mapped);
        // This is the first huge-page boundary at or after start; the spare page in the mapping
        // makes sure size bytes still fit after it.
        const std::uintptr_t aligned = (start + huge_page_bytes - 1) / huge_page_bytes * huge_page_bytes;
        if (aligned > start) {
            ::munmap(mapped, aligned - start);
        }
        // Whatever lies past the block goes back: with start 1 MiB past a boundary, head and tail
        // are 1 MiB each; with start on a boundary, the whole spare 2 MiB is the tail.
        if (const std::size_t tail = start + size + huge_page_bytes - (aligned + size)) {
            ::munmap(reinterpret_cast<void*>(aligned + size), tail);
        }
        // Where the system offers no huge pages, ordinary pages serve as well.
        ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
        return reinterpret_cast<void*>(aligned);
    }

    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
        if (bytes < huge_page_bytes || alignment > huge_page_bytes) {
            std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
            return;
        }
        ::munmap(block, whole_pages(bytes));
    }

    // A resource equals only itself, so memory must be returned to this one object.
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

} // namespace

std::pmr::memory_resource* large_blocks() {
    static LargeBlockResource resource;
    return &resource;
}

} // namespace vorn
