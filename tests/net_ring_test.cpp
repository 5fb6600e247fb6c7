// Consoles as separate processes: three find each other, match, link in a
// ring and pass 10,000 records each under 10% datagram loss, none lost or
// doubled; two bounce messages over one link; in a rendezvous folder and
// over UDP on the loopback interface, where a console that cannot take its
// port or names no peer says what to do and plays on with its wireless
// switch off, and two that claim one node say so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

#include "net_consoles.h"
#include "shell_run.h"
#include "temp_dir.h"

namespace {

std::string Work(const std::string& name) {
  return testsupport::TempDir() + "net_" + name + "_" + std::to_string(getpid());
}

// Where the consoles meet: a rendezvous folder (""), or UDP at this
// loopback address.
class NetMedia : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "[::1]" && !testsupport::HasIpv6Loopback()) GTEST_SKIP() << "no ::1 here";
  }
  std::string Work(const std::string& name) const {
    const std::string h = GetParam();
    return ::Work(name + (h.empty() ? "" : h == "[::1]" ? "_udp6" : "_udp4"));
  }
};

TEST_P(NetMedia, ThreeConsolesPassTenThousandRecordsRoundARingUnderLoss) {
  std::string work = Work("ring");
  auto runs = testsupport::RunConsoles(std::string(AC_TEST_BIN_DIR) + "/testmod", work, 3, "netring", 10000,
                                       "loss=0.1,dup=0.02,reorder=0.05,partial=0.1,seed=3", GetParam());
  ASSERT_EQ(runs.size(), 3u);
  for (int n = 0; n < 3; ++n) {
    const auto& r = runs[size_t(n)];
    EXPECT_EQ(r.status, 0) << "node " << n << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find("ring node " + std::to_string(n) + " records 10000 bad 0 sender 0"), std::string::npos)
        << r.out;
  }
  std::filesystem::remove_all(work);
}

TEST_P(NetMedia, TwoConsolesBounceMessagesOverALink) {
  std::string work = Work("ping");
  auto runs =
      testsupport::RunConsoles(std::string(AC_TEST_BIN_DIR) + "/testmod", work, 2, "netping", 200, "", GetParam());
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].status, 0) << runs[0].out << runs[0].err;
  EXPECT_EQ(runs[1].status, 0) << runs[1].out << runs[1].err;
  EXPECT_NE(runs[1].out.find("link round trips per second"), std::string::npos) << runs[1].out;
  std::filesystem::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Media, NetMedia, testing::Values("", "127.0.0.1", "[::1]"),
                         [](const testing::TestParamInfo<const char*>& p) {
                           const std::string h = p.param;
                           return h.empty() ? "Folder" : h == "[::1]" ? "UdpIpv6" : "UdpIpv4";
                         });

// The test module in `mode` with these options, in `work`; its files named
// after `name`.
testsupport::ShellResult RunOne(const std::string& work, const std::string& name, const std::string& options,
                                const std::string& mode) {
  std::filesystem::create_directories(work + "/disc");
  std::ofstream(work + "/args_" + name, std::ios::binary) << mode << '\0' << 200;
  return testsupport::RunShell("cd " + testsupport::Quoted(work) + " && timeout 60 " +
                                   testsupport::Quoted(std::string(AC_TEST_BIN_DIR) + "/testmod") +
                                   " --headless --disc disc --memstick ms_" + name + " --args args_" + name + " " +
                                   options,
                               work + "/err_" + name);
}

TEST(NetProcesses, AConsoleThatCannotPlayOverUdpSaysWhatToDoAndPlaysOnWithItsSwitchOff) {
  const std::string work = Work("udp_errors");
  const std::vector<int> ports = testsupport::FreeUdpPorts(3);
  ASSERT_EQ(ports.size(), 3u);
  const std::string p0 = std::to_string(ports[0]), p1 = std::to_string(ports[1]), p2 = std::to_string(ports[2]);
  // Another program holds the first port.
  const int held = socket(AF_INET6, SOCK_DGRAM, 0);
  ASSERT_GE(held, 0);
  int off = 0;
  setsockopt(held, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
  sockaddr_in6 a{};
  a.sin6_family = AF_INET6;
  a.sin6_port = htons(uint16_t(ports[0]));
  a.sin6_addr = in6addr_any;
  ASSERT_EQ(bind(held, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  struct Case {
    std::string options, said;
    int wlan;
  };
  for (const Case& c : {
           Case{"--net udp:" + p1 + " --net-peer 127.0.0.1:" + p2, "", 1},
           Case{"--net udp:" + p1,
                "testmod: net: --net udp:" + p1 +
                    " names no peer: add --net-peer HOST:PORT for each console to play with (its machine's address "
                    "and the port its --net udp: took); this console plays on with its wireless switch off\n",
                0},
           Case{"--net udp:" + p0 + " --net-peer 127.0.0.1:" + p2,
                "testmod: net: UDP port " + p0 +
                    " is taken by another program (another console on this machine?): start this console with "
                    "another --net udp:PORT and give the other player that port; this console plays on with its "
                    "wireless switch off\n",
                0},
       }) {
    const testsupport::ShellResult r = RunOne(work, "wlan", c.options, "wlan");
    EXPECT_EQ(r.status, 0) << c.options << "\n" << r.err;
    EXPECT_EQ(r.out, "wireless switch " + std::to_string(c.wlan) + "\n") << c.options;
    EXPECT_EQ(testsupport::NetComplaints(r.err), c.said) << c.options;
  }
  close(held);
  std::filesystem::remove_all(work);
}

// Two consoles both left at node 0 naming each other, and one that names
// its own port: each is told on standard error, and the two never link.
TEST(NetProcesses, TwoConsolesThatClaimOneNodeOverUdpAreBothToldSo) {
  const std::string work = Work("udp_claims");
  const std::vector<int> ports = testsupport::FreeUdpPorts(3);
  ASSERT_EQ(ports.size(), 3u);
  const std::string p0 = std::to_string(ports[0]), p1 = std::to_string(ports[1]), p2 = std::to_string(ports[2]);
  testsupport::ShellResult r[3];
  {
    const std::string each = "--frames 90 --node 0 --net udp:";
    std::thread self([&] { r[2] = RunOne(work, "self", each + p2 + " --net-peer 127.0.0.1:" + p2, "netping"); });
    std::thread other([&] { r[1] = RunOne(work, "b", each + p1 + " --net-peer 127.0.0.1:" + p0, "netping"); });
    r[0] = RunOne(work, "a", each + p0 + " --net-peer 127.0.0.1:" + p1, "netping");
    other.join();
    self.join();
  }
  for (int n = 0; n < 2; ++n) {
    const std::string other = n == 0 ? p1 : p0;
    EXPECT_EQ(testsupport::NetComplaints(r[n].err),
              "net: node 0 is claimed by this console and by the console at 127.0.0.1:" + other +
                  " (--net-peer 127.0.0.1:" + other +
                  "): give each console its own --node; until then neither takes the other's datagrams\n")
        << n;
    EXPECT_EQ(r[n].out.find("round trips"), std::string::npos);
  }
  EXPECT_EQ(testsupport::NetComplaints(r[2].err),
            "net: the peer 127.0.0.1:" + p2 +
                " is this console itself: name the other console's address and port with --net-peer\n");
  std::filesystem::remove_all(work);
}

}  // namespace
