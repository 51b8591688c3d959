// The sanitizer build must stop on the first report, or a test that runs
// into undefined behaviour would pass with a message nobody reads. Only the
// sanitizer build (KZ_SANITIZE) has this test.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

namespace {

#ifdef KZ_SANITIZED
// Read through volatile, so the compiler cannot fold the sum away.
volatile int largest = INT_MAX;
int addOne(int v) { return v + 1; }

TEST(Sanitizers, SignedOverflowEndsTheProgram) {
    EXPECT_DEATH(
        {
            const int sum = addOne(largest);
            std::printf("%d\n", sum);
        },
        "signed integer overflow");
}
#endif

}  // namespace
