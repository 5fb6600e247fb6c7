// Consoles as separate processes: three find each other, match, link in a
// ring and pass 10,000 records each under 10% datagram loss, none lost or
// doubled; two bounce messages over one link.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "net_consoles.h"
#include "temp_dir.h"

namespace {

std::string Work(const std::string& name) {
  return testsupport::TempDir() + "net_" + name + "_" + std::to_string(getpid());
}

TEST(NetProcesses, ThreeConsolesPassTenThousandRecordsRoundARingUnderLoss) {
  std::string work = Work("ring");
  auto runs = testsupport::RunConsoles(std::string(AC_TEST_BIN_DIR) + "/testmod", work, 3, "netring", 10000,
                                       "loss=0.1,dup=0.02,reorder=0.05,partial=0.1,seed=3");
  ASSERT_EQ(runs.size(), 3u);
  for (int n = 0; n < 3; ++n) {
    const auto& r = runs[size_t(n)];
    EXPECT_EQ(r.status, 0) << "node " << n << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find("ring node " + std::to_string(n) + " records 10000 bad 0 sender 0"), std::string::npos)
        << r.out;
  }
  std::filesystem::remove_all(work);
}

// The same over UDP on the loopback interface: each console on a port of
// its own, naming the other two.
TEST(NetProcesses, ThreeConsolesPassTenThousandRecordsRoundARingOverUdpUnderLoss) {
  std::string work = Work("ring_udp");
  auto runs = testsupport::RunConsoles(std::string(AC_TEST_BIN_DIR) + "/testmod", work, 3, "netring", 10000,
                                       "loss=0.1,dup=0.02,reorder=0.05,partial=0.1,seed=3", "127.0.0.1");
  ASSERT_EQ(runs.size(), 3u);
  for (int n = 0; n < 3; ++n) {
    const auto& r = runs[size_t(n)];
    EXPECT_EQ(r.status, 0) << "node " << n << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find("ring node " + std::to_string(n) + " records 10000 bad 0 sender 0"), std::string::npos)
        << r.out;
  }
  std::filesystem::remove_all(work);
}

TEST(NetProcesses, TwoConsolesBounceMessagesOverALink) {
  std::string work = Work("ping");
  auto runs = testsupport::RunConsoles(std::string(AC_TEST_BIN_DIR) + "/testmod", work, 2, "netping", 200, "");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].status, 0) << runs[0].out << runs[0].err;
  EXPECT_EQ(runs[1].status, 0) << runs[1].out << runs[1].err;
  EXPECT_NE(runs[1].out.find("link round trips per second"), std::string::npos) << runs[1].out;
  std::filesystem::remove_all(work);
}

// Over UDP at the IPv6 loopback address.
TEST(NetProcesses, TwoConsolesBounceMessagesOverALinkOverUdpAtTheIpv6Loopback) {
  if (!testsupport::HasIpv6Loopback()) GTEST_SKIP() << "no ::1 on this machine";
  std::string work = Work("ping_udp");
  auto runs = testsupport::RunConsoles(std::string(AC_TEST_BIN_DIR) + "/testmod", work, 2, "netping", 200, "", "[::1]");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].status, 0) << runs[0].out << runs[0].err;
  EXPECT_EQ(runs[1].status, 0) << runs[1].out << runs[1].err;
  EXPECT_NE(runs[1].out.find("link round trips per second"), std::string::npos) << runs[1].out;
  std::filesystem::remove_all(work);
}

}  // namespace
