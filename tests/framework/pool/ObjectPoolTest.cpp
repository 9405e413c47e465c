// The two plain-object pools share one contract; each case runs on both.

#include <gtest/gtest.h>

#include <memory>

#include "framework/pool/ObjectPool.h"
#include "framework/pool/OtherObjectPool.h"

namespace {

// Counts its disposals in a static, which lets one typed test check that both pools cache up to
// their limit, dispose of the surplus and return the last released object first.
struct Buffer {
    static inline int disposed = 0;
    int uses = 0;
    void Dispose() { ++disposed; }
};

template <class Pool>
class PlainPoolTest : public ::testing::Test {
protected:
    // The counter is shared by the runs for both pool types, so each run has to start from zero.
    PlainPoolTest() { Buffer::disposed = 0; }
};

using Pools = ::testing::Types<Vantor::ObjectPool<Buffer>, Vantor::OtherObjectPool<Buffer>>;
TYPED_TEST_SUITE(PlainPoolTest, Pools);

TYPED_TEST(PlainPoolTest, KeepsUpToMaxCacheSizeDisposesTheRestAndIsLifo) {
    TypeParam pool(2);
    auto a = pool.Acquire();
    auto b = pool.Acquire();
    auto c = pool.Acquire();
    // The addresses are noted now because Release takes over the pointers.
    Buffer* rawA = a.get();
    Buffer* rawB = b.get();
    pool.Release(std::move(a));
    pool.Release(std::move(b));
    pool.Release(std::move(c));
    // Null is ignored: it is neither cached nor disposed of.
    pool.Release(nullptr);
    EXPECT_EQ(Buffer::disposed, 1);
    EXPECT_EQ(pool.CachedCount(), 2);

    auto first = pool.Acquire();
    auto second = pool.Acquire();
    auto third = pool.Acquire();
    EXPECT_EQ(first.get(), rawB);
    EXPECT_EQ(second.get(), rawA);
    EXPECT_NE(third.get(), nullptr);
    EXPECT_EQ(Buffer::disposed, 1);
}

}  // namespace
