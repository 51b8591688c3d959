// The sanitizer build must stop on the first report, or a test that runs
// into undefined behaviour would pass with a message nobody reads. Only the
// sanitizer build (KZ_SANITIZE) has this test.
#include <gtest/gtest.h>

#include <climits>

namespace {

#ifdef KZ_SANITIZED
int addOne(volatile int v) { return v + 1; }

TEST(Sanitizers, SignedOverflowEndsTheProgram) {
    EXPECT_DEATH(
        {
            volatile int sum = addOne(INT_MAX);
            (void)sum;
        },
        "signed integer overflow");
}
#endif

}  // namespace
