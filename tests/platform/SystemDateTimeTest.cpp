#include "platform/native/SystemDateTime.h"

#include <gtest/gtest.h>

namespace orchard {
namespace {

// Catches the classic struct tm slips: years counted from 1900 and months from zero.
TEST(SystemDateTime, NowIsAValidPresentDayTime) {
    LocalDateTime now = SystemDateTime().now();
    EXPECT_TRUE(isValid(now)) << formatDateTime(now, "yyyy-MM-dd HH:mm:ss");
    EXPECT_GE(now.year, 2024);
}

} // namespace
} // namespace orchard
